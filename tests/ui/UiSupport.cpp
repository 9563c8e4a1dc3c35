// The machine, the X server and the terminal that the window and terminal tests drive.
#include "tests/ui/UiSupport.h"

#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <thread> // also steady_clock: <chrono> has a text CP932 cannot hold

namespace fs = std::filesystem;

namespace {

// The toolkit and the libraries below it keep caches for the life of the process; they
// are no leaks of ours. A frame anywhere in these libraries suppresses the report.
constexpr const char* G_LSAN_SUPPRESSIONS = "leak:libgtk-3.so\n"
                                            "leak:libgdk-3.so\n"
                                            "leak:libglib-2.0.so\n"
                                            "leak:libgobject-2.0.so\n"
                                            "leak:libgio-2.0.so\n"
                                            "leak:libfontconfig.so\n"
                                            "leak:libpango\n"
                                            "leak:libcairo.so\n"
                                            "leak:libharfbuzz.so\n"
                                            "leak:libX11.so\n"
                                            "leak:libwx_\n"
                                            "leak:libatk\n"
                                            "leak:libdbus\n";

// Only trailing newlines and blanks are stripped; shell output and the pid and status files end
// with a newline, and leading whitespace stays.
std::string _Trimmed(std::string str) {
    while (!str.empty() && (str.back() == '\n' || str.back() == ' '))
        str.pop_back();
    return str;
}

// nCopies rows that repeat the first asset at the positions after it, then nRenumbered
// more with plain six-digit codes of their own, in one statement.
void _AddCopies(const fs::path& db, long nCopies, long nRenumbered) {
    const std::string strDb = ShQuote(db.string());
    // sqlite3 prints the comma-joined column names of assets other than position, followed by a
    // newline.
    std::string strColumns = Shell("sqlite3 " + strDb +
                                   " \"SELECT group_concat(name, ',') FROM pragma_table_info("
                                   "'assets') WHERE name <> 'position'\"");
    strColumns = _Trimmed(strColumns);
    // The copies take positions 1000 to 999 + nCopies: with nCopies 3 these are 1000 to 1002, and
    // strLast is "1002".
    const std::string strLast = std::to_string(999 + nCopies);
    // The commas around the list let ",szAssetCode," match only the whole column name. The
    // replacement starts after the leading comma and covers the 11 characters of the name, so both
    // commas stay.
    std::string strValues = "," + strColumns + ",";
    const std::size_t nCode = strValues.find(",szAssetCode,");
    if (nCode == std::string::npos)
        ADD_FAILURE() << "the assets have no szAssetCode column";
    else
        strValues.replace(nCode + 1, 11,
                          "CASE WHEN n.i <= " + strLast +
                              " THEN szAssetCode ELSE printf('%06d', n.i) END");
    // This drops the two commas added above, leaving the select list in the column order of
    // strColumns.
    strValues = strValues.substr(1, strValues.size() - 2);
    // The recursive CTE yields i from 1000 to 999 + nCopies + nRenumbered. Joined with the row at
    // position 0, each i inserts one row at position i. With nCopies 3 and nRenumbered 2,
    // positions 1000 to 1002 keep the first asset's code, while 1003 and 1004 get "001003" and
    // "001004".
    const std::string strSql =
        "WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(999 + nCopies + nRenumbered) + ") INSERT INTO assets (position, " +
        strColumns + ") SELECT n.i, " + strValues + " FROM assets, n WHERE position = 0;";
    int nStatus = 0;
    // A failed insert is only reported; the test goes on with the rows that exist.
    Shell("sqlite3 " + strDb + " " + ShQuote(strSql), &nStatus);
    if (nStatus != 0)
        ADD_FAILURE() << "cannot add the copies of the first asset";
}

} // namespace

// Also the suppressions of this process, which starts the toolkit to measure a font.
extern "C" const char* __lsan_default_suppressions() {
    // The leak sanitizer calls this hook for its built-in suppressions, so they hold without
    // LSAN_OPTIONS in this process.
    return G_LSAN_SUPPRESSIONS;
}

// Each single quote closes the quoting, adds an escaped quote and reopens it, so "it's" becomes
// 'it'\''s'.
std::string ShQuote(const std::string& str) {
    std::string strOut = "'";
    for (const char c : str)
        strOut += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strOut + "'";
}

// The command runs through the shell and its whole standard output is read until end of file.
// *pStatus gets pclose's value, or -1 with empty output when popen fails.
std::string Shell(const std::string& strCmd, int* pStatus) {
    std::string strOut;
    std::FILE* pPipe = popen(strCmd.c_str(), "r");
    if (!pPipe) {
        if (pStatus)
            *pStatus = -1;
        return strOut;
    }
    char acBuf[4096];
    for (std::size_t n; (n = std::fread(acBuf, 1, sizeof acBuf, pPipe)) > 0;)
        strOut.append(acBuf, n);
    const int nStatus = pclose(pPipe);
    if (pStatus)
        *pStatus = nStatus;
    return strOut;
}

// fnDone is always tried at least once, even if the deadline has already passed, and then again
// every 100 ms until it holds or the deadline is past.
bool WaitFor(const std::function<bool()>& fnDone, int nSeconds) {
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
    while (!fnDone()) {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

fs::path ArtefactDir() {
    fs::path dir(GK_UI_ARTEFACT_DIR);
    // This is called on every use, and an existing folder is left as it is.
    fs::create_directories(dir);
    return dir;
}

std::string JapaneseLocaleDir() {
    const fs::path dir = ArtefactDir() / "locales";
    // localedef also fails for mere warnings: what counts is the locale it wrote.
    fs::create_directories(dir);
    // localedef runs only when no earlier run left the locale behind. An empty return means no
    // locale could be built.
    if (!fs::exists(dir / "ja_JP.UTF-8" / "LC_MESSAGES"))
        Shell("localedef -i ja_JP -f UTF-8 " + ShQuote((dir / "ja_JP.UTF-8").string()) +
              " >/dev/null 2>&1");
    return fs::exists(dir / "ja_JP.UTF-8" / "LC_MESSAGES") ? dir.string() : std::string();
}

std::string LsanSuppressionFile() {
    const fs::path file = ArtefactDir() / "lsan.supp";
    // The file is rewritten only when its contents differ, so every process started with it reads
    // the same list.
    if (ReadFileBytes(file) != G_LSAN_SUPPRESSIONS)
        WriteFileBytes(file, G_LSAN_SUPPRESSIONS);
    return file.string();
}

// ---------------------------------------------------------------------------------------

ClProcess::~ClProcess() {
    // A program still running when its owner goes is killed, so no test leaves processes behind.
    Kill();
}

void ClProcess::Start(const std::string& strCmd, const fs::path& dir) {
    m_dir = dir;
    const std::string strPid = (dir / "pid").string(), strStatus = (dir / "status").string();
    // The command runs in the background with no input, and its output goes to dir/out. Its pid
    // goes to dir/pid, and after it exits the status goes to status.new and is then renamed, so
    // Status never reads a half-written number.
    const std::string strInner = "(" + strCmd + ") </dev/null >" + ShQuote((dir / "out").string()) +
                                 " 2>&1 & echo $! >" + ShQuote(strPid) + "; wait $!; echo $? >" +
                                 ShQuote(strStatus + ".new") + "; mv " +
                                 ShQuote(strStatus + ".new") + " " + ShQuote(strStatus);
    // The outer shell is itself put in the background, so Start returns while the program runs.
    Shell("sh -c " + ShQuote(strInner) + " >/dev/null 2>&1 &");
    // The wait is for the pid file to hold a value; if none appears within 30 s, m_strPid stays
    // empty and Kill does nothing.
    WaitFor([&] { return !_Trimmed(ReadFileBytes(strPid)).empty(); }, 30);
    m_strPid = _Trimmed(ReadFileBytes(strPid));
}

std::optional<int> ClProcess::Status() const {
    const std::string str = _Trimmed(ReadFileBytes(m_dir / "status"));
    // No status file, or a process never started, means "still running or unknown" rather than a
    // status.
    if (m_dir.empty() || str.empty())
        return std::nullopt;
    return std::stoi(str);
}

bool ClProcess::WaitExit(int nSeconds) const {
    return WaitFor([this] { return Status().has_value(); }, nSeconds);
}

std::string ClProcess::Output() const {
    return ReadFileBytes(m_dir / "out");
}

void ClProcess::Kill() {
    // Kill does nothing for a process never started or already ended. Otherwise it sends SIGTERM,
    // waits up to 10 s, then sends SIGKILL and waits again.
    if (m_strPid.empty() || Status())
        return;
    Shell("kill " + m_strPid + " 2>/dev/null");
    if (!WaitExit(10))
        Shell("kill -9 " + m_strPid + " 2>/dev/null");
    WaitExit(10);
    m_strPid.clear(); // the pid may be another process's from now on
}

// ---------------------------------------------------------------------------------------

ClUiMachine::ClUiMachine(bool bWithMessage) : m_drives("gk-ui-") {
    // The drive map is written before the folders under C: are made.
    const fs::path c = m_drives.Drive('C', "fixed");
    m_drives.HostDrive('Z', "fixed", "/");
    m_drives.System("windows", "C:\\WINDOWS");
    m_drives.System("temp", "C:\\TEMP\\");
    m_drives.System("version", "nt");
    m_drives.WriteMap();
    for (const char* szDir : {"WINDOWS", "TEMP", "Program Files/Windows NT/Accessories"})
        fs::create_directories(c / szDir);
    for (const char* szDir : {"home", "config", "data"})
        fs::create_directories(Root() / szDir);
    // The program's viewer path under Accessories is a link to gk_viewer, so starting that path
    // runs the test viewer.
    fs::create_symlink(fs::path(GK_UI_BIN_DIR) / "gk_viewer",
                       c / "Program Files/Windows NT/Accessories/Wordpad.exe");
    // A code with a hyphen: the export writes a message about it into the error log.
    m_db.Asset({{"szAssetCode", bWithMessage ? "ABC-12" : "ABC12"},
                {"lTypeCode", 1},
                {"szAssetName", "机"},
                {"sMethodKind", 1}});
    // Type code 1 matches the asset's lTypeCode.
    m_db.AssetType({{"lCode", 1}, {"szName", "建物"}, {"sMethod", 1}});
}

std::string ClUiMachine::Env() {
    // acc.db is rewritten on every call, and the copies are added again afterwards, so each start
    // begins from the same register.
    m_db.Write((Root() / "acc.db").string());
    if (m_nCopies + m_nRenumbered > 0)
        _AddCopies(Root() / "acc.db", m_nCopies, m_nRenumbered);
    const auto assign = [](const char* szName, const fs::path& value) {
        return std::string(szName) + "=" + ShQuote(value.string()) + " ";
    };
    // Each assignment ends with a blank so the next can follow directly. LANG=C.UTF-8 comes before
    // the caller's variables, so a LANG given by the caller wins.
    return assign("GKLINK_DRIVES", Root() / "drives.map") + assign("ACCSYS_DB", Root() / "acc.db") +
           assign("HOME", Root() / "home") + assign("XDG_CONFIG_HOME", Root() / "config") +
           assign("XDG_DATA_HOME", Root() / "data") + "LSAN_OPTIONS=" +
           ShQuote("suppressions=" + LsanSuppressionFile() + ":print_suppressions=0") +
           " LANG=C.UTF-8 ";
}

std::string ClUiMachine::DovraneCommand(const std::string& strEnv) {
    // env -u drops GKLINK_UI and FONTCONFIG_FILE inherited from the test process, so only strEnv
    // can set them. exec replaces the shell with env, which in turn runs Dovrane.
    return "cd " + ShQuote(GK_UI_BIN_DIR) + " && exec env -u GKLINK_UI -u FONTCONFIG_FILE " +
           Env() + strEnv + " ./Dovrane";
}

// ---------------------------------------------------------------------------------------

ClXServer::ClXServer(bool bWindowManager) : m_dir("gk-xvfb-"), m_bWindowManager(bWindowManager) {
    // Xvfb writes its display number and a newline to descriptor 3, which goes to this file. The
    // wait below holds off until the newline arrives, so the number is read whole.
    const std::string strDisplayFile = (m_dir.Path() / "display").string();
    // -noreset: without a window manager the server would otherwise reset whenever its last
    // client leaves, and a test connecting at that moment would find no display.
    m_server.Start("exec Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp "
                   "-noreset 3>" +
                       ShQuote(strDisplayFile),
                   m_dir.Path());
    const bool bUp = WaitFor([&] {
        const std::string str = ReadFileBytes(strDisplayFile);
        return !str.empty() && str.back() == '\n';
    });
    if (bUp)
        m_strDisplay = ":" + _Trimmed(ReadFileBytes(strDisplayFile));
    else
        ADD_FAILURE() << "Xvfb did not start: " << m_server.Output();
    // The window manager is started only on a server that came up.
    if (bUp && bWindowManager)
        _StartWindowManager();
}

ClXServer::~ClXServer() {
    // The window manager goes first, while its server still answers.
    m_wm.Kill();
    m_server.Kill();
}

// openbox with its default configuration; it is up once it has marked the root window.
void ClXServer::_StartWindowManager() {
    const fs::path dir = m_dir.Path() / "wm";
    fs::create_directories(dir);
    // A HOME of its own gives openbox its default configuration rather than any found in the real
    // home.
    m_wm.Start("exec env DISPLAY=" + m_strDisplay + " HOME=" + ShQuote(dir.string()) +
                   " openbox --sm-disable",
               dir);
    if (!WaitFor([&] {
            return _X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") !=
                   std::string::npos;
        }))
        ADD_FAILURE() << "openbox did not start: " << m_wm.Output();
}

std::string ClXServer::_X(const std::string& strCmd) const {
    // The command is not quoted, so callers pass it as ready shell words. LC_ALL keeps the tools'
    // output in one form for parsing, and their errors are dropped.
    return Shell("env DISPLAY=" + m_strDisplay + " LC_ALL=C.UTF-8 " + strCmd + " 2>/dev/null");
}

// Every window of the tree: under a window manager the program's windows are children of
// its frames. The position is the absolute one.
std::vector<StXWINDOW> ClXServer::_Find(const std::string& strName) const {
    static const std::regex G_LINE(
        R"re(^\s+(0x[0-9a-f]+) "(.*)": \(.*\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))re");
    std::vector<StXWINDOW> vecFound;
    std::istringstream lines(_X("xwininfo -root -tree"));
    for (std::string strLine; std::getline(lines, strLine);) {
        std::smatch m;
        // The name must match the whole title exactly.
        if (!std::regex_search(strLine, m, G_LINE) || m[2] != strName)
            continue;
        // Windows that exist but are not mapped, such as ones already hidden, are not counted.
        if (_X("xwininfo -id " + m[1].str()).find("IsViewable") == std::string::npos)
            continue;
        vecFound.push_back(StXWINDOW{m[1].str(), std::stoi(m[5].str()), std::stoi(m[6].str()),
                                     std::stoi(m[3].str()), std::stoi(m[4].str())});
    }
    return vecFound;
}

std::optional<StXWINDOW> ClXServer::WaitWindow(const std::string& strName, int nSeconds) const {
    std::optional<StXWINDOW> wnd;
    WaitFor(
        [&] {
            const std::vector<StXWINDOW> vecFound = _Find(strName);
            if (!vecFound.empty())
                wnd = vecFound.front();
            return wnd.has_value();
        },
        nSeconds);
    return wnd;
}

bool ClXServer::WaitGone(const std::string& strName, int nSeconds) const {
    return WaitFor([&] { return _Find(strName).empty(); }, nSeconds);
}

int ClXServer::CountWindows(const std::string& strName) const {
    return static_cast<int>(_Find(strName).size());
}

std::string ClXServer::Property(const StXWINDOW& wnd, const std::string& strName) const {
    const std::string str = _Trimmed(_X("xprop -id " + wnd.strId + " " + strName));
    const std::size_t nEq = str.find(" = ");
    // xprop prints the name, its type and " = " before the value. A property the window lacks
    // gives an empty string.
    return nEq == std::string::npos ? std::string() : str.substr(nEq + 3);
}

bool ClXServer::Keys(const StXWINDOW& wnd, const std::string& strKeys) const {
    int nStatus = 0;
    // windowfocus --sync waits until the window has the focus before the keys go out. timeout ends
    // a hung xdotool, which shows as a nonzero status. strKeys is not quoted, so each
    // blank-separated key name is its own argument.
    Shell("env DISPLAY=" + m_strDisplay + " timeout 30 xdotool windowfocus --sync " + wnd.strId +
              " key --delay 80 " + strKeys,
          &nStatus);
    return nStatus == 0;
}

bool ClXServer::Type(const StXWINDOW& wnd, const std::string& strText) const {
    int nStatus = 0;
    // The text is quoted as one argument. At 60 ms a character, a 191-character path takes about
    // 11.5 s, within the 60 s limit.
    Shell("env DISPLAY=" + m_strDisplay + " timeout 60 xdotool windowfocus --sync " + wnd.strId +
              " type --delay 60 " + ShQuote(strText),
          &nStatus);
    return nStatus == 0;
}

bool ClXServer::Screenshot(const fs::path& file, const StXWINDOW* pCrop) const {
    // The display draws what the program sent a moment ago.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int nStatus = 0;
    Shell("env DISPLAY=" + m_strDisplay + " import -window root " + ShQuote(file.string()),
          &nStatus);
    // Without a window to crop, only the whole-screen shot is made.
    if (nStatus != 0 || !pCrop)
        return nStatus == 0;
    fs::path crop = file;
    crop.replace_extension();
    crop += "-window.png";
    // The frame: left, right, top and bottom, as the window manager announces it.
    int anFrame[4] = {0, 0, 0, 0};
    std::istringstream extents(Property(*pCrop, "_NET_FRAME_EXTENTS"));
    for (int& n : anFrame) {
        // The property reads like "1, 1, 20, 1". After each number, ignore skips the comma and
        // blank. Without a window manager there is no property, and every frame side stays 0.
        extents >> n;
        extents.ignore(2, ' ');
    }
    // A window of 200x100 at 10,30 with extents 1, 1, 20, 1 is cut as 202x122+9+10, frame
    // included.
    const std::string strGeometry = std::to_string(pCrop->cx + anFrame[0] + anFrame[1]) + "x" +
                                    std::to_string(pCrop->cy + anFrame[2] + anFrame[3]) + "+" +
                                    std::to_string(pCrop->x - anFrame[0]) + "+" +
                                    std::to_string(pCrop->y - anFrame[2]);
    // +repage drops the offset the crop leaves in the PNG, so the file starts at 0,0.
    Shell("convert " + ShQuote(file.string()) + " -crop " + strGeometry + " +repage " +
              ShQuote(crop.string()),
          &nStatus);
    return nStatus == 0;
}

// ---------------------------------------------------------------------------------------

ClTmux::ClTmux(const std::string& strCmd, int nCols, int nRows) : m_dir("gk-tmux-") {
    // The session is detached and sized as asked. It runs on a socket in this object's own folder,
    // so it never touches another tmux server.
    _Tmux("new-session -d -x " + std::to_string(nCols) + " -y " + std::to_string(nRows) + " " +
          ShQuote(strCmd));
}

ClTmux::~ClTmux() {
    // Ending the server closes the pane along with the shell and program in it.
    _Tmux("kill-server");
}

std::string ClTmux::_Tmux(const std::string& strArgs) const {
    // -f /dev/null keeps any user configuration out, and -u with the UTF-8 locale keeps the
    // Japanese text intact in captures.
    return Shell("env LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -f /dev/null -S " +
                 ShQuote((m_dir.Path() / "socket").string()) + " " + strArgs + " 2>/dev/null");
}

std::string ClTmux::Capture() const {
    return _Tmux("capture-pane -p");
}

bool ClTmux::WaitText(const std::string& strText, int nSeconds) const {
    return WaitFor([&] { return Capture().find(strText) != std::string::npos; }, nSeconds);
}

void ClTmux::Keys(const std::string& strKeys) const {
    // strKeys is passed unquoted, so each blank-separated word is a tmux key name.
    _Tmux("send-keys " + strKeys);
}

void ClTmux::Literal(const std::string& strText) const {
    // With -l the text is sent as characters, not read as key names.
    _Tmux("send-keys -l " + ShQuote(strText));
}

void ClTmux::Bytes(const std::string& strHex) const {
    // With -H each blank-separated hex pair is sent as one raw byte.
    _Tmux("send-keys -H " + strHex);
}

void ClTmux::Resize(int nCols, int nRows) const {
    _Tmux("resize-window -x " + std::to_string(nCols) + " -y " + std::to_string(nRows));
}
