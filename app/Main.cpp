// The program's one application object and its entry point.
#include "app/CommandLine.h"
#include "app/ExportApp.h"

namespace {
ClExportApp theApp;
}

int main(int argc, char** argv) {
    const int nStatus = AnswerInfoOption(argc, argv);
    return nStatus >= 0 ? nStatus : theApp.Run();
}
