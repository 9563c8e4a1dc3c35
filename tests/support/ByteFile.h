// Whole files as bytes, and the comparison of bytes that names the first difference.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The whole file; empty when it does not exist or cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Replaces the file with the bytes, making its folder; throws std::runtime_error when the
// bytes are not all written.
void WriteFileBytes(const std::filesystem::path& path, std::string_view svBytes);

// Empty when the bytes are the expected ones; else where they first differ (offset, line
// and column counted from 1 after LF) and the bytes around it on both sides, escaped.
std::string ByteDifference(std::string_view svActual, std::string_view svExpected);
// ByteDifference of the whole file, named with its path.
std::string FileDifference(const std::filesystem::path& path, std::string_view svExpected);
