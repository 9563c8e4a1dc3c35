// The process's drive map, loaded at start-up: the map file named by GKLINK_DRIVES, else
// the default machine with its per-user drive C: and the viewer placed on it.
#include "platform/posix/DriveMapImpl.h"

#include "platform/posix/WinPath.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace gkposix;

namespace {

// Picks the per-user data folder in order: XDG_DATA_HOME, then HOME plus "/.local/share", then the
// password entry's home plus the same suffix, then "/tmp". A variable that is not an absolute path
// is skipped, so XDG_DATA_HOME=data falls through to HOME.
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
    // Creates each ancestor and then the path itself, ignoring mkdir failures such as EEXIST.
    // Starting at 1 skips the leading '/'. For "/a/b": find('/', 2) gives 2, so "/a" is made;
    // find('/', 3) gives npos, so the whole "/a/b" is made and the loop ends.
    for (std::size_t pos = 1; pos != std::string::npos;) {
        pos = strPath.find('/', pos + 1);
        mkdir(strPath.substr(0, pos).c_str(), 0700);
    }
}

// Makes strLink a symbolic link to strTarget, replacing a file or a stale link.
void _EnsureLink(const std::string& strLink, const std::string& strTarget) {
    struct stat st;
    // lstat rather than stat, so an existing link is examined as a link and not through its
    // target.
    if (lstat(strLink.c_str(), &st) == 0) {
        // A real folder in the link's place is left alone.
        if (S_ISDIR(st.st_mode))
            return;
        char acBuf[PATH_MAX];
        // readlink does not NUL-terminate, so only the returned n bytes are compared; an existing
        // link to the same target is kept as it is.
        const ssize_t n = readlink(strLink.c_str(), acBuf, sizeof acBuf);
        if (n > 0 && std::string(acBuf, static_cast<std::size_t>(n)) == strTarget)
            return;
        // symlink fails on an existing name, so a file or a link to another target is removed
        // first.
        unlink(strLink.c_str());
    }
    // The link's parent folders may not exist yet under drive C:.
    _MakeDirs(strLink.substr(0, strLink.rfind('/')));
    symlink(strTarget.c_str(), strLink.c_str());
}

ClDriveMap& _ProcessMap() {
    // A function-local static is built on first use, so callers before and after LoadProcessMap
    // share one map.
    static ClDriveMap s_map;
    return s_map;
}

// Set only after a load succeeds; Inst asserts on it.
bool g_bProcessMapLoaded = false;

} // namespace

BOOL ClDriveMap::LoadProcessMap(std::string& strError) {
    ClDriveMap& map = _ProcessMap();
    // An empty GKLINK_DRIVES counts as unset and selects the default map. If the file fails to
    // load, strError holds Load's message and the flag stays false.
    const char* szFile = std::getenv("GKLINK_DRIVES");
    if (szFile && szFile[0]) {
        if (!map.Load(szFile, strError))
            return FALSE;
    } else {
        map.LoadDefault();
        map.PlaceViewer();
    }
    g_bProcessMapLoaded = true;
    return TRUE;
}

ClDriveMap& ClDriveMap::Inst() {
    // The assert is compiled out under NDEBUG, and then an unloaded map is returned silently.
    assert(g_bProcessMapLoaded && "ClDriveMap::LoadProcessMap comes first");
    return _ProcessMap();
}

void ClDriveMap::LoadDefault() {
    // The map is built in a fresh StImpl and installed only after Finish. C: becomes <data
    // home>/gklink/drive_c, and Z: becomes the host root "/", both fixed drives.
    auto pImpl = std::make_unique<StImpl>();
    const std::string strDriveC = _HostDataHome() + "/gklink/drive_c";
    _MakeDirs(strDriveC);
    pImpl->aDrive[DRIVE_INDEX_C] = StDrive{true, DRIVE_FIXED, MakeRoot(strDriveC)};
    pImpl->aDrive[DRIVE_INDEX_Z] = StDrive{true, DRIVE_FIXED, MakeRoot("/")};
    pImpl->Finish();
    m_pImpl = std::move(pImpl);
}

// The viewer program beside our own executable stands in for WordPad on drive C:.
void ClDriveMap::PlaceViewer() const {
    // The viewer sits beside the executable, so /opt/gk/bin/app gives /opt/gk/bin/gk_viewer.
    // Nothing is placed without a drive C:, a known executable path, or an executable viewer. The
    // link is made in both accessory folders.
    const StDrive& driveC = m_pImpl->aDrive[DRIVE_INDEX_C];
    const std::string strExe = SelfExe();
    if (!driveC.bSet || strExe.empty())
        return;
    const std::string strViewer = strExe.substr(0, strExe.rfind('/')) + "/gk_viewer";
    if (access(strViewer.c_str(), X_OK) != 0)
        return;
    for (const char* szFolder :
         {"/Program Files/Windows NT/Accessories", "/Program Files/Accessories"})
        _EnsureLink(driveC.root.strHost + szFolder + "/Wordpad.exe", strViewer);
}
