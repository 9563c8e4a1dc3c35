// The Dovrane edition: its announcement to the link library and its two file names.
#include "app/ProgramEdition.h"

const StEDITION G_EDITION = {ClSysEnvMgr::APP_DOVRANE, "Dovrane.env", "DovlogSysErr.txt"};
