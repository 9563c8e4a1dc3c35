// CP932 text to and from the UTF-16 that the system's windows hold.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

// A byte sequence that is no CP932 text gives an empty string.
std::wstring WideFromCp932(std::string_view cp932);
// FALSE when a character has no CP932 form (the user typed it into a program of this
// code page); strCp932 is then empty.
BOOL Cp932FromWide(std::wstring_view wide, std::string& strCp932);
