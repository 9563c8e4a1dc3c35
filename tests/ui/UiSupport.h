// What the tests of the window and terminal interfaces drive: a throw-away machine for
// Dovrane (drives, drive map, accounting database, the viewer in WordPad's place), a
// virtual X server with its windows, and a terminal in tmux. Everything outside is
// reached through the shell; every wait polls with a generous limit, since a fresh CI
// machine may be slow.
#pragma once

#include "tests/support/FixtureDb.h"
#include "tests/support/TempDrives.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr int UI_WAIT_SECONDS = 90;

// UTF-8 literals of the tests (the program's literals are CP932).
inline std::string U8(const char8_t* sz) {
    return reinterpret_cast<const char*>(sz);
}

std::string ShQuote(const std::string& str);
// Runs a command through the shell; its standard output, and its status in *pStatus.
std::string Shell(const std::string& strCmd, int* pStatus = nullptr);
// Polls every 100 ms until fnDone is true or nSeconds have passed.
bool WaitFor(const std::function<bool()>& fnDone, int nSeconds = UI_WAIT_SECONDS);
// The build's folder for test artefacts (screenshots, pane captures).
std::filesystem::path ArtefactDir();
// A folder with the Japanese UTF-8 locale built by localedef, for LOCPATH; empty when it
// cannot be built.
std::string JapaneseLocaleDir();
// Leak suppressions for the toolkit's own allocations, as LSan reads them from a file.
std::string LsanSuppressionFile();

// A program started in the background: its process, its output and its exit status.
class ClProcess {
public:
    ClProcess() = default;
    ~ClProcess();
    ClProcess(const ClProcess&) = delete;
    ClProcess& operator=(const ClProcess&) = delete;

    // strCmd runs in the shell with its input from /dev/null, output into files of dir.
    void Start(const std::string& strCmd, const std::filesystem::path& dir);
    std::optional<int> Status() const;
    bool WaitExit(int nSeconds = UI_WAIT_SECONDS) const;
    std::string Output() const; // standard output and standard error
    void Kill();

private:
    std::filesystem::path m_dir;
    std::string m_strPid;
};

// Drives C: (fixed) in a temporary folder and Z: the host root, Windows in C:\WINDOWS,
// the viewer linked where WordPad lives, and an accounting database whose one asset
// makes the export write a message into the error log.
class ClUiMachine {
public:
    // bWithMessage: the one asset leaves a message in the error log; without, the export
    // ends with the message that names the files written.
    explicit ClUiMachine(bool bWithMessage = true);

    std::filesystem::path Root() const { return m_drives.Base(); }
    std::filesystem::path Host(const std::string& strWinPath) const {
        return m_drives.Host(strWinPath);
    }
    ClFixtureDb& Db() { return m_db; }
    // Copies of the first asset, added when the database is written, for an export that
    // runs well past the half second after which it shows its progress: nCopies that keep
    // its code, each leaving its message in the error log, and, in the optimised build,
    // which is fast enough to need them, three times as many with codes of their own, which
    // leave none. The checked builds are slow enough without and would outlast the waits.
    void AddLongExportCopies(long nCopies) {
        m_nCopies = nCopies;
#ifdef NDEBUG
        m_nRenumbered = 3 * nCopies;
#endif
    }
    // The register's assets with the copies.
    long Assets() const {
        return 1 + m_nCopies + m_nRenumbered;
    }
    // The environment assignments (for env) that run Dovrane on this machine.
    std::string Env();
    // The shell command that runs Dovrane with extra env assignments.
    std::string DovraneCommand(const std::string& strEnv);

private:
    ClTempDrives m_drives;
    ClFixtureDb m_db;
    long m_nCopies = 0;
    long m_nRenumbered = 0;
};

struct StXWINDOW {
    std::string strId;
    int x = 0, y = 0, cx = 0, cy = 0;
};

// Xvfb on a display number it picks itself (-displayfd), bare or with the openbox window
// manager, which frames the windows with a title bar and decides where they go.
class ClXServer {
public:
    explicit ClXServer(bool bWindowManager = false);
    ~ClXServer();
    ClXServer(const ClXServer&) = delete;
    ClXServer& operator=(const ClXServer&) = delete;

    bool IsUp() const { return !m_strDisplay.empty(); }
    bool HasWindowManager() const { return m_bWindowManager; }
    const std::string& Display() const { return m_strDisplay; }
    // A viewable top-level window with exactly this name (UTF-8), waiting for it.
    std::optional<StXWINDOW> WaitWindow(const std::string& strName,
                                        int nSeconds = UI_WAIT_SECONDS) const;
    bool WaitGone(const std::string& strName, int nSeconds = UI_WAIT_SECONDS) const;
    // Focuses the window, then sends xdotool's key names or types text.
    bool Keys(const StXWINDOW& wnd, const std::string& strKeys) const;
    bool Type(const StXWINDOW& wnd, const std::string& strText) const;
    // The whole screen, and the window with its frame cut out of it beside
    // (name-window.png).
    bool Screenshot(const std::filesystem::path& file, const StXWINDOW* pCrop = nullptr) const;
    // A property of the window as xprop prints it, empty when it has none.
    std::string Property(const StXWINDOW& wnd, const std::string& strName) const;
    // The number of viewable top-level windows with this name.
    int CountWindows(const std::string& strName) const;

private:
    std::vector<StXWINDOW> _Find(const std::string& strName) const;
    std::string _X(const std::string& strCmd) const; // runs with DISPLAY set
    void _StartWindowManager();

    ClTempFolder m_dir; // removed after the processes are gone
    bool m_bWindowManager;
    ClProcess m_server;
    ClProcess m_wm;
    std::string m_strDisplay;
};

// A detached tmux session of its own server (socket in a temporary folder).
class ClTmux {
public:
    ClTmux(const std::string& strCmd, int nCols, int nRows);
    ~ClTmux();
    ClTmux(const ClTmux&) = delete;
    ClTmux& operator=(const ClTmux&) = delete;

    std::string Capture() const;
    // Waits until the pane shows strText (UTF-8).
    bool WaitText(const std::string& strText, int nSeconds = UI_WAIT_SECONDS) const;
    void Keys(const std::string& strKeys) const;    // tmux key names
    void Literal(const std::string& strText) const; // typed as it stands
    void Bytes(const std::string& strHex) const;    // raw bytes, "1b 5b 7e"
    void Resize(int nCols, int nRows) const;

private:
    std::string _Tmux(const std::string& strArgs) const;

    ClTempFolder m_dir;
};
