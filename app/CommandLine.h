// The programs' options: --help and --version answered before start-up, and the options
// of an export without the dialog.
#pragma once

#include <string>

// What a command-line export is asked to do. Texts are the arguments as given (UTF-8).
struct StCMDLINE {
    std::string strProgram; // the name the program was started under
    bool bExport = false;   // --export PATH
    bool bAllData = false;  // --all-data FOLDER
    bool bData = false;     // --data ID
    std::string strExport;
    std::string strAllData;
    std::string strDataID;
    bool bCreateFolders = false; // Yes to "create the missing folder?"
    bool bOverwrite = false;     // Yes to "replace the existing file?"
    bool bShowLog = false;       // the viewer for an error log with messages

    // With no argument the program shows the dialog.
    bool IsCommandLine() const { return bExport || bAllData; }
};

// Exit statuses of a command-line export; for --all-data the highest of all company data.
enum _ExitStatus {
    EXIT_EXPORTED = 0,    // exported, the error log empty
    EXIT_MESSAGES = 1,    // exported with messages in the error log
    EXIT_REFUSED = 2,     // bad path, a question answered No, past-results data, unknown
                          // data ID; also a mistake in the options
    EXIT_NOT_WRITTEN = 3, // a file could not be written
    EXIT_STARTUP = 4,     // database, level check or link failed
};

// A drive map that does not load ends any run, with or without the dialog, before it
// starts; 2, as the dialog run's other start-up refusal (no user interface).
inline constexpr int EXIT_BAD_DRIVE_MAP = 2;

// Reads the arguments into rCmd and returns -1 when the program goes on (the dialog, or
// the export rCmd asks for). --help or --version: prints to standard output and returns
// 0; a mistake in the options: says so on standard error and returns EXIT_REFUSED.
int ParseCommandLine(int argc, const char* const* argv, StCMDLINE& rCmd);
