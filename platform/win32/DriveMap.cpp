// The drive map on Windows: the system's own drives, so a Windows path is its host path.
#include "platform/DriveMap.h"

namespace {

// A system call that fills a buffer of MAX_PATH: its text, or empty when it fails.
template <typename Fn>
std::string _PathOf(Fn fn) {
    char szPath[MAX_PATH];
    const DWORD cch = fn(szPath, static_cast<DWORD>(sizeof szPath));
    // The call returns the length written, a size at least the buffer's when the path does not
    // fit, or 0 on failure; a 300-character path gives an empty string, not a cut one.
    return cch > 0 && cch < sizeof szPath ? std::string(szPath, cch) : std::string();
}

} // namespace

// strCurrent is refilled on each CurrentFolder call, so a reference it returned shows the latest
// call.
struct ClDriveMap::StImpl {
    std::string strCurrent, strWindows, strTemp;
};

// The Windows and temporary folders are read once here; the lambdas put each call's arguments in
// _PathOf's buffer-then-size order.
ClDriveMap::ClDriveMap() : m_pImpl(std::make_unique<StImpl>()) {
    m_pImpl->strWindows = _PathOf([](char* p, DWORD n) { return GetWindowsDirectoryA(p, n); });
    m_pImpl->strTemp = _PathOf([](char* p, DWORD n) { return GetTempPathA(n, p); });
}

ClDriveMap::~ClDriveMap() = default;

// Windows needs no map: loading always succeeds with an empty error.
BOOL ClDriveMap::LoadProcessMap(std::string& strError) {
    strError.clear();
    return TRUE;
}

ClDriveMap& ClDriveMap::Inst() {
    static ClDriveMap s_map;
    return s_map;
}

// Paths pass through unchanged, both ways.
BOOL ClDriveMap::ToHost(const char* szWinPath, std::string& strHost) const {
    strHost = szWinPath;
    return TRUE;
}

BOOL ClDriveMap::ToWindows(const std::string& strHost, std::string& strWin) const {
    strWin = strHost;
    return TRUE;
}

// Resolved against the current folder; FALSE when the call fails or the result does not fit
// MAX_PATH.
BOOL ClDriveMap::FullPath(const char* szWinPath, std::string& strFull) const {
    strFull = _PathOf(
        [szWinPath](char* p, DWORD n) { return GetFullPathNameA(szWinPath, n, p, nullptr); });
    return !strFull.empty();
}

const std::string& ClDriveMap::CurrentFolder() const {
    m_pImpl->strCurrent = _PathOf([](char* p, DWORD n) { return GetCurrentDirectoryA(n, p); });
    return m_pImpl->strCurrent;
}

BOOL ClDriveMap::SetCurrentFolder(const char* szWinPath) {
    return SetCurrentDirectoryA(szWinPath);
}

UINT ClDriveMap::DriveType(const char* szRoot) const {
    return GetDriveTypeA(szRoot);
}

const std::string& ClDriveMap::WindowsFolder() const {
    return m_pImpl->strWindows;
}

const std::string& ClDriveMap::TempFolder() const {
    return m_pImpl->strTemp;
}

ClDriveMap::_Version ClDriveMap::Version() const {
    return VER_NT;
}
