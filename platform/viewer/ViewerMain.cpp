// gk_viewer: stands in for WordPad. Its argument is the Windows path of a Shift_JIS text
// file (UTF-8, as the system starts programs); the drive map gives its host file. It
// shows the file read-only in a window or in the terminal, as GKLINK_UI chooses the
// programs' interface, and ends when the user closes it. Without either, as under a
// script, it writes the text to standard output and ends at once.
#include "platform/CodePage.h"
#include "platform/DriveMap.h"
#include "platform/ui/UiBackend.h"
#include "platform/viewer/ViewerShow.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace {

// An unquoted path with blanks arrives in pieces.
std::string _Joined(int argc, char** argv) {
    std::string str;
    for (int i = 1; i < argc; ++i)
        str += (i > 1 ? " " : "") + std::string(argv[i]);
    return str;
}

int _Print(const StVIEWDOC& rDoc, BOOL bLoaded, const std::string& strError) {
    std::fputs((bLoaded ? rDoc.strText : strError + "\n").c_str(), bLoaded ? stdout : stderr);
    return bLoaded ? 0 : 1;
}

constexpr char USAGE[] =
    "Usage: gk_viewer WINDOWS-PATH          show a Shift_JIS text file read-only\n"
    "       gk_viewer --host-path WINDOWS-PATH\n"
    "                                       print the host path the drive map gives\n"
    "       gk_viewer --help | --version\n"
    "The drive map is the one of the programs (GKLINK_DRIVES, else the default map);\n"
    "GKLINK_UI chooses the window or the terminal as it does for them.\n";

// --host-path: where a Windows path lies on this host; 1 when the map has no place for it.
int _PrintHostPath(const std::string& strWinPath) {
    std::string strCp932, strHost;
    if (!Utf8ToCp932(strWinPath, strCp932) ||
        !ClDriveMap::Inst().ToHost(strCp932.c_str(), strHost)) {
        std::fprintf(stderr, "gk_viewer: %s: no host path in the drive map\n", strWinPath.c_str());
        return 1;
    }
    std::printf("%s\n", strHost.c_str());
    return 0;
}

// The options; -1 when argv names a file to show. The drive map is loaded for a path.
int _AnswerOption(int argc, char** argv) {
    const std::string_view option = argc > 1 ? argv[1] : "";
    if (option == "--help" || option == "--version") {
        std::fputs(option == "--help" ? USAGE : "gk_viewer " GK_VERSION "\n", stdout);
        return 0;
    }
    if (argc < 2 || (option == "--host-path" && argc == 2)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (std::string strError; !ClDriveMap::LoadProcessMap(strError)) {
        std::fprintf(stderr, "%s\n", strError.c_str());
        return 2;
    }
    if (option == "--host-path")
        return _PrintHostPath(_Joined(argc - 1, argv + 1));
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (const int nStatus = _AnswerOption(argc, argv); nStatus >= 0)
        return nStatus;
    StVIEWDOC doc;
    std::string strError, strWhy;
    const BOOL bLoaded = LoadViewDoc(ClDriveMap::Inst(), _Joined(argc, argv), doc, strError);
    const int nStatus = bLoaded ? 0 : 1;
    const std::string strSpec = ClUiBackend::ChosenSpec();
    const char* szChoice = std::getenv("GKLINK_UI");
    const bool bChosen = szChoice && *szChoice;
    strWhy = "the " + strSpec + " user interface is not built";
#ifdef GK_UI_HAS_GUI
    if (strSpec == "gui") {
        if (ShowInWindow(doc, bLoaded, strError))
            return nStatus;
        strWhy = "the display cannot be opened";
    }
#endif
    // Without GKLINK_UI the window was only the first choice.
    const bool bTerminal = strSpec == "tui" || (strSpec == "gui" && !bChosen && isatty(0));
#ifdef GK_UI_HAS_TUI
    if (bTerminal && ShowInTerminal(doc, bLoaded, strError, strWhy))
        return nStatus;
#endif
    if (strSpec == "gui" || strSpec == "tui") {
        std::fprintf(stderr, "gk_viewer: %s\n", strWhy.c_str());
        return 2;
    }
    return _Print(doc, bLoaded, strError);
}
