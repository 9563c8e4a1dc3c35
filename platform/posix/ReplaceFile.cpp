// Replacement of files through temporary files, with their removal when the process is
// ended by a signal and, at the latest, by the next writer of the same target.
#include "platform/posix/ReplaceFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char TEMP_SUFFIX[] = ".tmp";
constexpr std::size_t TEMP_RANDOM = 6; // the XXXXXX of mkostemps
constexpr std::size_t NAME_ROOM = 200; // of the target's name in a temporary's name
constexpr int MAX_TEMPS = 16;          // removed by a signal; more wait for the next writer
constexpr int CLEANUP_SIGNALS[] = {SIGHUP, SIGINT, SIGTERM};
constexpr off_t WRITE_BEHIND_STEP = off_t(1) << 20;

// Temporaries open in this process, for the signal handler: only async-signal-safe calls
// touch them there.
char s_aszTemp[MAX_TEMPS][PATH_MAX];
volatile sig_atomic_t s_abTemp[MAX_TEMPS];
struct sigaction s_aPrevAction[std::size(CLEANUP_SIGNALS)];
bool s_bHandlers = false;

// Removes the temporaries, then lets the signal take its earlier course.
void _OnSignal(int iSignal) {
    for (int i = 0; i < MAX_TEMPS; ++i) {
        if (s_abTemp[i])
            unlink(s_aszTemp[i]);
    }
    for (std::size_t i = 0; i < std::size(CLEANUP_SIGNALS); ++i) {
        if (CLEANUP_SIGNALS[i] == iSignal)
            sigaction(iSignal, &s_aPrevAction[i], nullptr);
    }
    raise(iSignal);
}

// A signal that was ignored stays ignored.
void _InstallHandlers() {
    if (s_bHandlers)
        return;
    s_bHandlers = true;
    for (std::size_t i = 0; i < std::size(CLEANUP_SIGNALS); ++i) {
        struct sigaction action {};
        action.sa_handler = _OnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(CLEANUP_SIGNALS[i], &action, &s_aPrevAction[i]);
        if (s_aPrevAction[i].sa_handler == SIG_IGN)
            sigaction(CLEANUP_SIGNALS[i], &s_aPrevAction[i], nullptr);
    }
}

void _Register(const std::string& strTemp) {
    if (strTemp.size() >= PATH_MAX)
        return;
    _InstallHandlers();
    for (int i = 0; i < MAX_TEMPS; ++i) {
        if (!s_abTemp[i]) {
            std::memcpy(s_aszTemp[i], strTemp.c_str(), strTemp.size() + 1);
            std::atomic_signal_fence(std::memory_order_seq_cst); // the path before its flag
            s_abTemp[i] = 1;
            return;
        }
    }
}

void _Unregister(const std::string& strTemp) {
    for (int i = 0; i < MAX_TEMPS; ++i) {
        if (s_abTemp[i] && strTemp == s_aszTemp[i])
            s_abTemp[i] = 0;
    }
}

std::string _Folder(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? "." : strPath.substr(0, nSlash ? nSlash : 1);
}

// ".<name>." : the start of every temporary's name for this target.
std::string _TempPrefix(const std::string& strTarget) {
    const std::size_t nSlash = strTarget.rfind('/');
    const std::string strName = strTarget.substr(nSlash == std::string::npos ? 0 : nSlash + 1);
    return "." + strName.substr(0, NAME_ROOM) + ".";
}

// The writer's process ID of a temporary's name "<prefix><pid>.XXXXXX.tmp", or 0.
pid_t _TempOwner(const char* szName, const std::string& strPrefix) {
    if (std::strncmp(szName, strPrefix.c_str(), strPrefix.size()) != 0)
        return 0;
    const char* pDigits = szName + strPrefix.size();
    char* pEnd = nullptr;
    const long lPid = std::strtol(pDigits, &pEnd, 10);
    const bool bShape = *pDigits >= '0' && *pDigits <= '9' && *pEnd == '.' &&
                        std::strlen(pEnd + 1) == TEMP_RANDOM + std::strlen(TEMP_SUFFIX) &&
                        std::strcmp(pEnd + 1 + TEMP_RANDOM, TEMP_SUFFIX) == 0;
    return bShape && lPid > 0 && lPid <= INT_MAX ? static_cast<pid_t>(lPid) : 0;
}

// Removes what writers that are gone (killed, or the machine stopped) left behind.
void _SweepStale(const std::string& strFolder, const std::string& strPrefix) {
    std::unique_ptr<DIR, int (*)(DIR*)> pDir(opendir(strFolder.c_str()), closedir);
    if (!pDir)
        return;
    while (const dirent* pEntry = readdir(pDir.get())) {
        const pid_t pid = _TempOwner(pEntry->d_name, strPrefix);
        if (pid != 0 && kill(pid, 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(pDir.get()), pEntry->d_name, 0);
    }
}

// The file a write to strHost changes: a symbolic link is followed to its end.
bool _Target(const std::string& strHost, std::string& strTarget, struct stat& st, bool& bExists) {
    strTarget = strHost;
    bExists = lstat(strHost.c_str(), &st) == 0;
    if (!bExists)
        return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) {
        std::unique_ptr<char, void (*)(void*)> pReal(realpath(strHost.c_str(), nullptr), std::free);
        if (!pReal || stat(pReal.get(), &st) != 0)
            return false;
        strTarget = pReal.get();
    }
    return S_ISREG(st.st_mode) && access(strTarget.c_str(), W_OK) == 0;
}

} // namespace

int ReplaceOpen(const std::string& strHost, std::string& strTarget, std::string& strTemp) {
    struct stat st {};
    bool bExists = false;
    if (!_Target(strHost, strTarget, st, bExists))
        return -1;
    const std::string strFolder = _Folder(strTarget);
    const std::string strPrefix = _TempPrefix(strTarget);
    _SweepStale(strFolder, strPrefix);
    std::string strTemplate = strFolder + "/" + strPrefix + std::to_string(getpid()) + "." +
                              std::string(TEMP_RANDOM, 'X') + TEMP_SUFFIX;
    const int iFd =
        mkostemps(strTemplate.data(), static_cast<int>(std::strlen(TEMP_SUFFIX)), O_CLOEXEC);
    if (iFd < 0)
        return -1;
    strTemp = strTemplate;
    _Register(strTemp);
    mode_t mode = 0666;
    if (bExists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }
    fchmod(iFd, mode);
    return iFd;
}

// Only where the host can start writes without waiting for them.
void ReplaceWriteBehind([[maybe_unused]] int iFd, [[maybe_unused]] std::size_t nWritten) {
#ifdef SYNC_FILE_RANGE_WRITE
    const off_t nEnd = lseek(iFd, 0, SEEK_CUR);
    if (nEnd < 0)
        return;
    const off_t nFrom = (nEnd - static_cast<off_t>(nWritten)) / WRITE_BEHIND_STEP;
    const off_t nTo = nEnd / WRITE_BEHIND_STEP;
    if (nTo > nFrom) // only a hint: the commit's flush still waits for every byte
        sync_file_range(iFd, nFrom * WRITE_BEHIND_STEP, (nTo - nFrom) * WRITE_BEHIND_STEP,
                        SYNC_FILE_RANGE_WRITE);
#endif
}

bool ReplaceCommit(int iFd, const std::string& strTemp, const std::string& strTarget) {
    bool bOk = fsync(iFd) == 0;
    bOk = close(iFd) == 0 && bOk;
    bOk = bOk && rename(strTemp.c_str(), strTarget.c_str()) == 0;
    if (!bOk) {
        unlink(strTemp.c_str());
    } else if (const int iDir =
                   open(_Folder(strTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
               iDir >= 0) {
        // The rename itself reaches the disk; a folder that cannot be synced is no failure.
        fsync(iDir);
        close(iDir);
    }
    _Unregister(strTemp);
    return bOk;
}

void ReplaceDiscard(int iFd, const std::string& strTemp) {
    close(iFd);
    unlink(strTemp.c_str());
    _Unregister(strTemp);
}
