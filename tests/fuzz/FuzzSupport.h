// Ground of the fuzz targets: a scratch drive C: on a fresh host folder, and the input
// taken apart into texts.
#pragma once

#include "services/Edition.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The host folder behind drive C:. The first call writes a drive map over it (C: fixed,
// Windows folder C:\WINDOWS), points GKLINK_DRIVES at it and loads it as the process's map.
const std::filesystem::path& ScratchC();
// The edition the targets run as: the first program's settings file and error log.
extern const StEDITION FUZZ_EDITION;
// Empties drive C: again.
void ClearScratchC();
// The input split at NUL bytes into nMax texts (missing ones empty); further NUL bytes
// are dropped, so that every text is also a C string.
std::vector<std::string> SplitInput(const std::uint8_t* pData, std::size_t nSize, std::size_t nMax);
// Stops the run as a finding when an expectation of a target does not hold.
void FuzzCheck(bool bHolds, const char* szWhat);
