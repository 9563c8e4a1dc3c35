// The settings file of the remembered output paths: one line per key, the key (ending in
// ':') immediately followed by the path and a line feed, in CP932.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <string_view>

// Larger settings files are not read: thousands of users and data fit well below it.
inline constexpr std::size_t SETTINGS_FILE_MAX = 8 << 20;

// A key ends with its one ':' and holds no line break: anything else could read as a
// line of another key.
BOOL IsSettingsKey(std::string_view key);

// The path of the first line that begins with the key into szPath (MAX_PATH + 1 bytes),
// without the CR of a line that ends in CR LF. FALSE when the file cannot be read, no
// line has the key, or its path does not fit.
BOOL LoadSettingsPath(const char* szFile, std::string_view key, char* szPath);
// Drops every line of the key and appends the key's new line; the file is replaced whole
// or left as it was (FALSE). A path that could not be read back is refused.
BOOL SaveSettingsPath(const char* szFile, std::string_view key, std::string_view path);
