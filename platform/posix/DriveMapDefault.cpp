// The process's drive map: the map file named by GKLINK_DRIVES, else the default map with
// its per-user drive C: and the viewer placed on it.
#include "platform/posix/DriveMapImpl.h"

#include "platform/posix/WinPath.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gkposix;

namespace {

std::string _HostDataHome() {
    const char* szXdg = std::getenv("XDG_DATA_HOME");
    if (szXdg && szXdg[0] == '/')
        return szXdg;
    const char* szHome = std::getenv("HOME");
    if (szHome && szHome[0] == '/')
        return std::string(szHome) + "/.local/share";
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return std::string(pw->pw_dir) + "/.local/share";
    return "/tmp";
}

void _MakeDirs(const std::string& strPath) {
    for (std::size_t pos = 1; pos != std::string::npos;) {
        pos = strPath.find('/', pos + 1);
        mkdir(strPath.substr(0, pos).c_str(), 0700);
    }
}

// Makes strLink a symbolic link to strTarget, replacing a file or a stale link.
void _EnsureLink(const std::string& strLink, const std::string& strTarget) {
    struct stat st;
    if (lstat(strLink.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return;
        char acBuf[PATH_MAX];
        const ssize_t n = readlink(strLink.c_str(), acBuf, sizeof acBuf);
        if (n > 0 && std::string(acBuf, static_cast<std::size_t>(n)) == strTarget)
            return;
        unlink(strLink.c_str());
    }
    _MakeDirs(strLink.substr(0, strLink.rfind('/')));
    symlink(strTarget.c_str(), strLink.c_str());
}

// The viewer program beside our own executable stands in for WordPad on drive C:.
void _PlaceViewer(const std::string& strDriveC) {
    const std::string strExe = SelfExe();
    if (strExe.empty())
        return;
    const std::string strViewer = strExe.substr(0, strExe.rfind('/')) + "/gk_viewer";
    if (access(strViewer.c_str(), X_OK) != 0)
        return;
    _EnsureLink(strDriveC + "/Program Files/Windows NT/Accessories/Wordpad.exe", strViewer);
    _EnsureLink(strDriveC + "/Program Files/Accessories/Wordpad.exe", strViewer);
}

} // namespace

ClDriveMap& ClDriveMap::Inst() {
    static ClDriveMap s_map;
    static const bool s_bLoaded = [] {
        const char* szFile = std::getenv("GKLINK_DRIVES");
        if (!szFile || !szFile[0]) {
            s_map.LoadDefault();
            return true;
        }
        std::string strError;
        if (!s_map.Load(szFile, strError)) {
            std::fprintf(stderr, "%s\n", strError.c_str());
            std::exit(2);
        }
        return true;
    }();
    (void)s_bLoaded;
    return s_map;
}

void ClDriveMap::LoadDefault() {
    auto pImpl = std::make_unique<StImpl>();
    const std::string strDriveC = _HostDataHome() + "/gklink/drive_c";
    _MakeDirs(strDriveC);
    _PlaceViewer(strDriveC);
    pImpl->aDrive[2] = StDrive{true, DRIVE_FIXED, MakeRoot(strDriveC)};
    pImpl->aDrive[25] = StDrive{true, DRIVE_FIXED, MakeRoot("/")};
    pImpl->Finish();
    m_pImpl = std::move(pImpl);
}
