// What tells the three programs apart. The program hands its edition (app/editions/) to
// the dialog and the export as a value; tests pass their own.
#pragma once

#include "services/SysEnvMgr.h"

struct StEDITION {
    ClSysEnvMgr::_AppType eAppType; // announced with ClAccConnect::SetAppType
    const char* szSettingsFile;     // remembered output paths, e.g. "Dovrane.env"
    const char* szErrLogFile;       // error log beside the output, e.g. "DovlogSysErr.txt"
};

// The asset type file, written beside every asset data file as the error log is.
inline constexpr char SZ_ASSETTYPE_FILE[] = "syurui.SSC";
