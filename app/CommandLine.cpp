// --help and --version of the three programs. The texts are ASCII, so they read the
// same in any terminal encoding.
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr char HELP_TEXT[] =
    "Usage: %s [--help | --version]\n"
    "\n"
    "Exports the fixed-asset register of the company data that the current user has\n"
    "selected in the accounting system, as import files for the depreciation\n"
    "application: the asset data file (Shift_JIS, 151 columns per asset), the asset\n"
    "type file syurui.SSC and an error log. Without an option it shows the export\n"
    "conditions dialog.\n"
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
    "Exit status: 0 when the program ran to its end (the dialog's own messages tell\n"
    "whether the export succeeded), 2 when no user interface is available, 3 when a\n"
    "script did not match what the program asked.\n"
    "\n"
    "See the man page gklink(1) and the project's docs/ folder.\n";

// The name the program was started under, without its folder.
const char* _ProgramName(const char* szArg0) {
    const char* szSlash = szArg0 ? std::strrchr(szArg0, '/') : nullptr;
    return szSlash ? szSlash + 1 : (szArg0 && *szArg0 ? szArg0 : "gklink");
}

} // namespace

int AnswerInfoOption(int argc, const char* const* argv) {
    const char* szName = _ProgramName(argc > 0 ? argv[0] : nullptr);
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help") {
            std::printf(HELP_TEXT, szName);
            return 0;
        }
        if (option == "--version") {
            std::printf("%s %s\n", szName, GK_VERSION);
            return 0;
        }
    }
    return -1;
}
