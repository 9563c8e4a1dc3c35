// The program's one application object and its entry point.
#include "app/CommandLine.h"
#include "app/ExportApp.h"

namespace {
ClExportApp theApp;
}

int main(int argc, char** argv) {
    StCMDLINE cmd;
    const int nStatus = ParseCommandLine(argc, argv, cmd);
    if (nStatus >= 0)
        return nStatus;
    // Without options the dialog, through the user-interface backend; an export on the
    // command line needs none.
    return cmd.IsCommandLine() ? theApp.RunCommandLine(cmd) : theApp.Run();
}
