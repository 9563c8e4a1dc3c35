// The box of each host for when no sink is installed. Internal to platform.
#pragma once

#include "platform/WinTypes.h"

// Returns IDOK, IDYES or IDNO, as MessageBox does.
int HostMessageBox(const char* szText, const char* szCaption, UINT uType);
