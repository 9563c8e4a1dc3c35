// The program's one application object and its entry point.
#include "app/CommandLine.h"
#include "app/ExportApp.h"
#include "app/ProgramEdition.h"
#include "platform/DriveMap.h"

#include <cstdio>
#include <string>

namespace {
ClExportApp theApp(G_EDITION);
}

int main(int argc, char** argv) {
    StCMDLINE cmd;
    const int nStatus = ParseCommandLine(argc, argv, cmd);
    if (nStatus >= 0)
        return nStatus;
    // A map that does not load ends the run before anything else happens.
    std::string strError;
    if (!ClDriveMap::LoadProcessMap(strError)) {
        std::fprintf(stderr, "%s\n", strError.c_str());
        return EXIT_BAD_DRIVE_MAP;
    }
    // Without options the dialog, through the user-interface backend; an export on the
    // command line needs none.
    return cmd.IsCommandLine() ? theApp.RunCommandLine(cmd) : theApp.Run();
}
