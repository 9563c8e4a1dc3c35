// Shared ground of the export tests: a C: drive on a fresh host folder, and export contexts.
#pragma once

#include "services/DataMgr.h"
#include "services/Edition.h"

#include <filesystem>

namespace gk_test {

// The edition the export tests run as: the first program's error log name.
extern const StEDITION EDITION;

// The host folder that C:\ maps onto. The first call writes the drive map and points
// GKLINK_DRIVES at it; call it before anything uses the drive map.
const std::filesystem::path& DriveC();
// An empty host folder for C:\<szName> (an earlier one is removed with its content).
std::filesystem::path FreshFolder(const char* szName);

// An export context with a company name, a period and a corporate kind.
StDATAINFO MakeInfo(const char* szCompany, LONG lStart, LONG lEnd, BYTE bCorpKind);

} // namespace gk_test
