// The options of the three programs: --help and --version, and those of an export
// without the dialog. The texts are ASCII, so they read the same in any terminal encoding.
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// A printf format: its three %s each take the program name, which ParseCommandLine passes three
// times, and it holds no other conversion, so a percent sign added to the text must be written as
// %%.
constexpr char HELP_TEXT[] =
    "Usage: %s [--help | --version]\n"
    "       %s --export PATH [--data ID] [--create-folders] [--overwrite] [--show-log]\n"
    "       %s --all-data FOLDER [--create-folders] [--overwrite] [--show-log]\n"
    "\n"
    "Exports the fixed-asset register of the company data that the current user has\n"
    "selected in the accounting system, as import files for the depreciation\n"
    "application: the asset data file (Shift_JIS, 151 columns per asset), the asset\n"
    "type file syurui.SSC and an error log. Without an option it shows the export\n"
    "conditions dialog.\n"
    "\n"
    "Export without the dialog (no display or terminal needed):\n"
    "  --export PATH      export to the Windows path PATH (such as C:\\out\\assets.csv);\n"
    "                     it passes the dialog's checks, and refusals go to standard error\n"
    "  --data ID          export the company data with this data ID instead of the\n"
    "                     user's selection\n"
    "  --all-data FOLDER  export every company data that is not past-results data, each\n"
    "                     to FOLDER\\<data ID>\\<data ID>.csv with its own syurui.SSC and\n"
    "                     error log, then print one summary line each and a total\n"
    "  --create-folders   answer Yes when a folder is missing (without it: No)\n"
    "  --overwrite        answer Yes when the file exists (without it: No)\n"
    "  --show-log         show an error log with messages in the viewer\n"
    "The files written are printed with their Windows and host paths, and an error log\n"
    "with messages with its numbers of ERROR and WARNING messages. The remembered output\n"
    "path of the dialog is not changed.\n"
    "\n"
    "Environment:\n"
    "  ACCSYS_DB          the accounting-system database (SQLite); unset, sample.db\n"
    "                     beside the program\n"
    "  GKLINK_DRIVES      the drive map from Windows drives and shares to host folders;\n"
    "                     unset, C: is a folder under the XDG data home and Z: is /\n"
    "  GKLINK_UI          gui, tui or script:FILE; unset, gui with a display, tui in a\n"
    "                     terminal\n"
    "  GKLINK_TRANSCRIPT  where the script interface writes its transcript (unset:\n"
    "                     standard error)\n"
    "\n"
    "Exit status with the dialog: 0 when the program ran to its end (the dialog's own\n"
    "messages tell whether the export succeeded), 2 when no user interface is\n"
    "available, 3 when a script did not match what the program asked.\n"
    "Exit status of --export and --all-data (for --all-data the highest of all company\n"
    "data; one that fails does not stop the others):\n"
    "  0    exported, the error log empty\n"
    "  1    exported with messages in the error log\n"
    "  2    refused: bad path, a question answered No, past-results data, unknown\n"
    "       data ID, or a mistake in the options\n"
    "  3    a file could not be written (the previous files stay as they were)\n"
    "  4    start-up failed: database, level check or link\n"
    "  130  interrupted by SIGINT, 143 by SIGTERM: no half-written file is left\n"
    "\n"
    "See the man page gklink(1) and the project's docs/ folder.\n";

// The name the program was started under, without its folder.
const char* _ProgramName(const char* szArg0) {
    // Only the part after the last '/' is kept, so "/opt/bin/gklink" gives "gklink"; a null or
    // empty argv[0] gives the default name, so every message has a name to show.
    const char* szSlash = szArg0 ? std::strrchr(szArg0, '/') : nullptr;
    return szSlash ? szSlash + 1 : (szArg0 && *szArg0 ? szArg0 : "gklink");
}

// Each option names the fields it sets through pointers to members, so _TakeOption handles every
// option in one loop: pbGiven records that it was given, pstrValue receives its value.
struct StVALUEOPTION {
    const char* szName;
    bool StCMDLINE::*pbGiven;
    std::string StCMDLINE::*pstrValue;
};
struct StFLAGOPTION {
    const char* szName;
    bool StCMDLINE::*pbGiven;
};

// A name matches only whole or followed by '=', so "--data" never matches an "--all-data"
// argument.
constexpr StVALUEOPTION VALUE_OPTIONS[] = {
    {"--export", &StCMDLINE::bExport, &StCMDLINE::strExport},
    {"--all-data", &StCMDLINE::bAllData, &StCMDLINE::strAllData},
    {"--data", &StCMDLINE::bData, &StCMDLINE::strDataID},
};
constexpr StFLAGOPTION FLAG_OPTIONS[] = {
    {"--create-folders", &StCMDLINE::bCreateFolders},
    {"--overwrite", &StCMDLINE::bOverwrite},
    {"--show-log", &StCMDLINE::bShowLog},
};

// The detail is printed with %.*s because a string_view need not end in a NUL. _Mistake returns
// EXIT_REFUSED so a caller can return its result: ("gklink", "unknown option or missing value: ",
// "--bogus") prints "gklink: unknown option or missing value: --bogus (see gklink --help)" and
// gives 2.
int _Mistake(const char* szName, const char* szText, std::string_view detail) {
    std::fprintf(stderr, "%s: %s%.*s (see %s --help)\n", szName, szText,
                 static_cast<int>(detail.size()), detail.data(), szName);
    return EXIT_REFUSED;
}

// One option at argv[i] (--name VALUE or --name=VALUE); advances i past its value.
// FALSE for an unknown option or a missing value.
bool _TakeOption(int argc, const char* const* argv, int& i, StCMDLINE& rCmd) {
    const std::string_view arg = argv[i];
    // Flags match only whole, so "--overwrite=yes" matches no flag and no value option and counts
    // as unknown.
    for (const StFLAGOPTION& option : FLAG_OPTIONS)
        if (arg == option.szName)
            return rCmd.*option.pbGiven = true;
    for (const StVALUEOPTION& option : VALUE_OPTIONS) {
        const std::string_view name = option.szName;
        // The separate form takes the next argument whatever it is, even one that starts with
        // "--". As the last argument the name has no value: neither branch matches, and the loop
        // ends with FALSE.
        if (arg == name && i + 1 < argc) {
            // Advancing i here makes the caller's loop step over the value.
            rCmd.*option.pstrValue = argv[++i];
        } else if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
            rCmd.*option.pstrValue = arg.substr(name.size() + 1);
        } else {
            continue;
        }
        // A repeated option keeps its last value.
        return rCmd.*option.pbGiven = true;
    }
    return false;
}

} // namespace

int ParseCommandLine(int argc, const char* const* argv, StCMDLINE& rCmd) {
    const char* szName = _ProgramName(argc > 0 ? argv[0] : nullptr);
    // This is set before any check, so every later message of the run can name the program.
    rCmd.strProgram = szName;
    // --help and --version are looked for in every argument before any option is read, so "gklink
    // --bogus --help" prints the help and returns 0. Whichever of the two comes first wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help") {
            std::printf(HELP_TEXT, szName, szName, szName);
            return 0;
        }
        if (option == "--version") {
            std::printf("%s %s\n", szName, GK_VERSION);
            return 0;
        }
    }
    // _TakeOption moves i past a taken value, so i always points at the next option.
    for (int i = 1; i < argc; ++i)
        if (!_TakeOption(argc, argv, i, rCmd))
            return _Mistake(szName, "unknown option or missing value: ", argv[i]);
    // The combination checks run only after every argument was read, so their order here, not the
    // arguments', decides which mistake is named.
    if (rCmd.bExport && rCmd.bAllData)
        return _Mistake(szName, "--export and --all-data exclude each other", "");
    if (rCmd.bAllData && rCmd.bData)
        return _Mistake(szName, "--all-data exports every company data; --data goes with --export",
                        "");
    // This is reached by "--all-data=" or by an empty next argument.
    if (rCmd.bAllData && rCmd.strAllData.empty())
        return _Mistake(szName, "--all-data needs a folder", "");
    // With no argument the dialog runs. Flags or --data alone, such as "gklink --overwrite", are
    // refused because they only shape a command-line export.
    if (argc > 1 && !rCmd.IsCommandLine())
        return _Mistake(szName, "the options need --export or --all-data", "");
    // -1 tells the caller to go on; IsCommandLine then picks between the export without the dialog
    // and the dialog.
    return -1;
}
