// The throw-away machine of the end-to-end tests, and runs of the programs on it.
#include "tests/e2e/Machine.h"

#include "platform/CodePage.h"
#include "tests/support/ByteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Where the build put the three programs; GK_E2E_BIN_DIR overrides it.
fs::path _ProgramDir() {
    // Any set value of GK_E2E_BIN_DIR, even an empty one, replaces the compile-time
    // GK_E2E_BIN_DIR_DEFAULT. _Install links or copies the program from this folder.
    const char* szDir = std::getenv("GK_E2E_BIN_DIR");
    return szDir ? fs::path(szDir) : fs::path(GK_E2E_BIN_DIR_DEFAULT);
}

// SetSystem passes its values through here, so entries given as CP932 bytes reach the drive map as
// UTF-8. Bytes that do not convert record a non-fatal test failure, and the caller still goes on
// with the returned string.
std::string _Utf8(const std::string& strCp932) {
    std::string strUtf8;
    if (!Cp932ToUtf8(strCp932, strUtf8))
        ADD_FAILURE() << "not CP932: " << strCp932;
    return strUtf8;
}

// Wraps a value in single quotes for /bin/sh, where nothing inside is expanded. An embedded quote
// closes the string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'. Every path
// and argument put into the shell command goes through here.
std::string _Quote(const std::string& str) {
    std::string out = "'";
    for (char c : str)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Seconds since some fixed time (<chrono> does not compile under the CP932 execution
// character set).
double _Now() {
    // Wall-clock seconds with the nanosecond part as a fraction. Only the difference of two calls,
    // taken around the run in Run, is used.
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The stand-in for WordPad: records its arguments and current folder, and "early" when
// the completion message was shown while it was still running.
constexpr char8_t VIEWER_SCRIPT[] = u8"#!/bin/sh\n"
                                    u8"sleep 0.5\n"
                                    u8"{\n"
                                    u8"  for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done\n"
                                    u8"  printf 'cwd %s\\n' \"$(pwd -P)\"\n"
                                    u8"  grep -q '一応終了' \"$GKLINK_TRANSCRIPT\" && echo early\n"
                                    u8"} >> \"$GK_E2E_VIEWER_LOG\"\n";

// The constructor writes the viewer script to every path listed here, and RemoveViewer deletes
// every one, so both act on all three at once.
const char* const VIEWER_PATHS[] = {
    "C:\\Program Files\\Windows NT\\Accessories\\Wordpad.exe",
    "C:\\Program Files\\Accessories\\Wordpad.exe",
    "E:\\Program Files\\Windows NT\\Accessories\\Wordpad.exe",
};

} // namespace

// Events without an "event" key are always kept. Only "focus" events are dropped, and only when
// bWithFocus is false.
std::string StRUN::Transcript(bool bWithFocus) const {
    std::vector<StEVENT> vShown;
    for (const StEVENT& event : vEvents) {
        auto it = event.find("event");
        if (bWithFocus || it == event.end() || it->second != "focus")
            vShown.push_back(event);
    }
    return FormatEvents(vShown);
}

// Only the viewer scripts and the folders are made on the host here. The drive map, the database
// and the installed program are written by _Prepare at each run, so settings changed after
// construction still take effect.
ClMachine::ClMachine(std::string strProgram)
    : m_strProgram(std::move(strProgram)), m_drives("gk-e2e-") {
    m_strProgramFolder = "C:\\Apps\\" + m_strProgram;
    // Each literal both names the drive's host folder and, through its first character, gives the
    // drive letter.
    for (const char* szDrive : {"C", "D", "E"})
        m_drives.Drive(*szDrive, "fixed", szDrive, false);
    m_drives.Drive('Q', "cdrom", "Q", false);
    SetSystem("windows", "C:\\WINDOWS");
    SetSystem("temp", "C:\\TEMP\\");
    SetSystem("version", "nt");
    // User ADMIN has selected data number 3, which the walk meets second; a later company
    // with the same number must never be the one shown.
    m_db.System("current_user", "ADMIN");
    m_db.User({{"user_id", "ADMIN"}, {"sel_no1", 1}, {"data_no", 3}});
    m_db.User({{"user_id", "SUBADMIN"}, {"sel_no1", 1}, {"data_no", 3}});
    m_db.Company(
        {{"position", 1}, {"szDataID", "0002"}, {"lDataNo", 2}, {"szCompanyName", "別会社"}});
    m_db.Company({{"position", 2},
                  {"szDataID", FIXTURE_DATAID},
                  {"lDataNo", 3},
                  {"szCompanyName", "株式会社サンプル"},
                  {"bCorpKind", 1}});
    m_db.Company({{"position", 3},
                  {"szDataID", "0004"},
                  {"lDataNo", 3},
                  {"szCompanyName", "同番号会社"},
                  {"lPeriodStart", 20200401}});
    m_db.AssetType({{"lCode", 1}, {"szName", "建物"}, {"sMethod", 1}, {"lResidualRatio", 100}});
    for (const char* szPath : VIEWER_PATHS) {
        fs::path viewer = Host(szPath);
        WriteFileBytes(viewer, U8(VIEWER_SCRIPT));
        // owner_all gives the owner read, write and execute; without execute the script could not
        // be started.
        fs::permissions(viewer, fs::perms::owner_all);
    }
    // C:\out is the folder of DEFAULT_PATH, and C:\TEMP is the folder of the temp entry set above.
    for (const char* szFolder : {"C:\\TEMP", "C:\\out", "D:\\", "E:\\WINDOWS", "Q:\\"})
        fs::create_directories(Host(szFolder));
}

// The temporary drives are kept for inspection only when the current test has failed and
// GK_E2E_KEEP is set to any value.
ClMachine::~ClMachine() {
    if (::testing::Test::HasFailure() && std::getenv("GK_E2E_KEEP") != nullptr)
        m_drives.Keep();
}

fs::path ClMachine::Host(const std::string& strWinPath) const {
    return m_drives.Host(strWinPath);
}

void ClMachine::Write(const std::string& strWinPath, const std::string& strBytes) const {
    WriteFileBytes(Host(strWinPath), strBytes);
}

std::string ClMachine::Read(const std::string& strWinPath) const {
    return ReadFileBytes(Host(strWinPath));
}

bool ClMachine::Exists(const std::string& strWinPath) const {
    return fs::exists(Host(strWinPath));
}

std::vector<std::string> ClMachine::List(const std::string& strWinFolder) const {
    std::vector<std::string> vNames;
    std::error_code ec;
    // The error code absorbs a missing folder, which then yields an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(Host(strWinFolder), ec)) {
        std::string strName;
        // Host names are UTF-8. Turning them back into CP932 lets them compare with the byte
        // literals of the test sources, and the sort orders them by those bytes.
        Utf8ToCp932(entry.path().filename().string(), strName);
        vNames.push_back(strName);
    }
    std::sort(vNames.begin(), vNames.end());
    return vNames;
}

void ClMachine::SetSystem(const std::string& strKey, const std::string& strValue) {
    m_drives.System(strKey, _Utf8(strValue));
}

// Type code 1 refers to the single asset type the constructor adds.
void ClMachine::AddFaultyAsset() {
    m_db.Asset(
        {{"szAssetCode", "ABC-12"}, {"lTypeCode", 1}, {"szAssetName", "机"}, {"sMethodKind", 1}});
}

// Only recorded here. _Prepare makes the file after installing and after writing the drive map and
// database, and each call adds another entry rather than replacing one.
void ClMachine::SetSpecial(const std::string& strWinPath, ESpecial eKind) {
    m_vSpecial.emplace_back(strWinPath, eKind);
}

void ClMachine::RemoveViewer() {
    for (const char* szPath : VIEWER_PATHS)
        fs::remove(Host(szPath));
}

std::string ClMachine::ViewerLog() const {
    return ReadFileBytes(Root() / "viewer.log");
}

// An existing program file is left in place, so a second run of the same machine reuses it. A hard
// link is tried first, and a copy is made only if linking fails.
void ClMachine::_Install() const {
    fs::path folder = Host(m_strProgramFolder);
    fs::create_directories(folder);
    fs::path program = folder / m_strProgram;
    if (!fs::exists(program)) {
        std::error_code ec;
        fs::create_hard_link(_ProgramDir() / m_strProgram, program, ec);
        if (ec)
            fs::copy_file(_ProgramDir() / m_strProgram, program);
    }
    fs::path ini = folder / "WendmoorDef.ini";
    // The old ini is always removed first, so SetIni with no value leaves no file at all rather
    // than the previous run's file.
    fs::remove(ini);
    if (m_strIni)
        WriteFileBytes(ini, *m_strIni);
}

// A database that cannot be built records a non-fatal failure, and the run still goes on.
void ClMachine::_WriteDatabase() const {
    try {
        m_db.Write((Root() / "acc.db").string());
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the accounting database was not built: " << e.what();
    }
}

std::string ClMachine::_Prepare(const std::string& strEnv, const std::string& strLauncher,
                                const std::string& strArgs) {
    _Install();
    fs::path driveMap = m_drives.WriteMap("drives.ini");
    _WriteDatabase();
    for (const auto& [strWinPath, eKind] : m_vSpecial) {
        // An empty path stands for the drive map: GKLINK_DRIVES is pointed at special.map instead
        // of the written map. This is why the drive-map test expects "special.map: " in stderr.
        if (strWinPath.empty())
            driveMap = Root() / "special.map";
        MakeSpecial(strWinPath.empty() ? driveMap : Host(strWinPath), eKind);
    }
    // Removed so that the events read by _Result come only from this run, not from an earlier run
    // on the same machine.
    fs::remove(Root() / "transcript.jsonl");
    const fs::path program = Host(m_strProgramFolder) / m_strProgram;
    return "cd " + _Quote(Host("C:\\").string()) + " && exec env " + strEnv +
           " XDG_DATA_HOME=" + _Quote((Root() / "xdg").string()) +
           " GKLINK_DRIVES=" + _Quote(driveMap.string()) +
           " ACCSYS_DB=" + _Quote((Root() / "acc.db").string()) +
           " GK_E2E_VIEWER_LOG=" + _Quote((Root() / "viewer.log").string()) + " " + strLauncher +
           _Quote(program.string()) + strArgs + " </dev/null >" +
           _Quote((Root() / "stdout.txt").string()) + " 2>" +
           _Quote((Root() / "stderr.txt").string());
}

StRUN ClMachine::_Result(int nWaitStatus) const {
    StRUN run;
    // A wait status is decoded as the shell does: -1 stays -1; nonzero low seven bits mean death
    // by that signal and give 128 plus it; otherwise bits 8 to 15 are the exit code. So status
    // 0x0200 gives 2, and a status of 9 gives 137.
    run.nStatus = nWaitStatus == -1      ? -1
                  : (nWaitStatus & 0x7F) ? 128 + (nWaitStatus & 0x7F)
                                         : (nWaitStatus >> 8) & 0xFF;
    run.vEvents = ParseTranscript(ReadFileBytes(Root() / "transcript.jsonl"));
    run.strStdout = ReadFileBytes(Root() / "stdout.txt");
    run.strStderr = ReadFileBytes(Root() / "stderr.txt");
    return run;
}

StRUN ClMachine::Run(const std::vector<std::string>& vScript) {
    std::string strScript;
    for (const std::string& strLine : vScript)
        strScript += strLine + "\n";
    // Every line, the last included, ends in a newline.
    WriteFileBytes(Root() / "script.txt", strScript);
    const std::string strEnv =
        "GKLINK_UI=" + _Quote("script:" + (Root() / "script.txt").string()) +
        " GKLINK_TRANSCRIPT=" + _Quote((Root() / "transcript.jsonl").string());
    // timeout ends the program after 60 seconds, and its own exit status then becomes nStatus.
    // dSeconds covers the shell and timeout as well as the program.
    const std::string strCmd = _Prepare(strEnv, "timeout 60 ", "");
    const double dStart = _Now();
    StRUN run = _Result(std::system(strCmd.c_str()));
    run.dSeconds = _Now() - dStart;
    return run;
}

pid_t ClMachine::StartArgs(const std::vector<std::string>& vArgs) {
    std::string strArgs;
    for (const std::string& strArg : vArgs)
        strArgs += " " + _Quote(strArg);
    const std::string strCmd =
        _Prepare("-u DISPLAY -u WAYLAND_DISPLAY -u GKLINK_UI -u GKLINK_TRANSCRIPT", "", strArgs);
    const pid_t pid = fork();
    if (pid == 0) {
        // The program gets the signals' default actions, whatever the test runner ignores.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        execl("/bin/sh", "sh", "-c", strCmd.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; 127 is the shell's status for a command that cannot be
        // run, and _exit skips the exit handlers the child inherited from the test runner.
        _exit(127);
    }
    return pid;
}

StRUN ClMachine::Wait(pid_t pid) const {
    int nStatus = -1;
    // A failed fork (pid -1), a zero pid or a failed waitpid all give status -1.
    if (pid <= 0 || waitpid(pid, &nStatus, 0) != pid)
        nStatus = -1;
    return _Result(nStatus);
}

StRUN ClMachine::RunArgs(const std::vector<std::string>& vArgs) {
    // Unlike Run, this leaves dSeconds at 0.
    return Wait(StartArgs(vArgs));
}
