// The drive map's resolution: Windows paths taken apart and mapped onto host folders and
// back, and the map's queries.
#include "platform/posix/DriveMapImpl.h"

#include "platform/CodePage.h"
#include "platform/posix/WinPath.h"

#include <cassert>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace {

// Only ASCII letters are upper-cased; bytes of 0x80 and above pass unchanged, so "srv\Data" and
// "SRV\data" fold to the same key, while non-ASCII letters still compare exactly.
std::string _FoldAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Lexically normalised absolute host path: no "." or "..", no doubled or final slash.
std::string _NormHost(const std::string& strPath) {
    // A relative path is joined to the process's folder; when getcwd fails the result is empty,
    // which HostToWin takes as failure.
    std::string strAbs = strPath;
    if (strAbs.empty() || strAbs[0] != '/') {
        char acCwd[PATH_MAX];
        if (getcwd(acCwd, sizeof acCwd) == nullptr)
            return {};
        strAbs = std::string(acCwd) + "/" + strAbs;
    }
    std::vector<std::string> vPart;
    std::stringstream ss(strAbs);
    // Empty parts (doubled or final slashes) and "." are skipped, and a ".." at the top is
    // dropped, so "/a/../../b" gives "/b" and an empty list gives "/".
    for (std::string strPart; std::getline(ss, strPart, '/');) {
        if (strPart.empty() || strPart == ".")
            continue;
        if (strPart == "..") {
            if (!vPart.empty())
                vPart.pop_back();
            continue;
        }
        vPart.push_back(strPart);
    }
    std::string strOut;
    for (const auto& strPart : vPart)
        strOut += "/" + strPart;
    return strOut.empty() ? "/" : strOut;
}

// Length of the root when strPath lies at or below it, else 0.
std::size_t _RootMatch(const std::string& strRoot, const std::string& strPath) {
    // An empty root (the unset real form) never matches, and "/" matches any path with length 1.
    if (strRoot.empty())
        return 0;
    if (strRoot == "/")
        return 1;
    if (strPath.compare(0, strRoot.size(), strRoot) != 0)
        return 0;
    // The match must end at a slash or at the end of the path: root "/data" covers "/data/x" but
    // not "/database".
    if (strPath.size() != strRoot.size() && strPath[strRoot.size()] != '/')
        return 0;
    return strRoot.size();
}

// Windows drops trailing dots and blanks from each name ("out." is "out").
std::string _StripTrailing(const std::string& s) {
    // A name of dots and blanks alone becomes empty, which Split then skips like a "." part.
    const auto last = s.find_last_not_of(". ");
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

} // namespace

namespace gkposix {

// The real form is kept only when it differs from the normalised one, such as when a symbolic link
// is in the path, so HostToWin can match either spelling; a folder that realpath cannot resolve
// keeps only the normalised form.
StRoot MakeRoot(const std::string& strHost) {
    StRoot root{_NormHost(strHost), {}};
    if (char* pReal = realpath(root.strHost.c_str(), nullptr)) {
        if (root.strHost != pReal)
            root.strReal = pReal;
        std::free(pReal);
    }
    return root;
}

bool IsDrivePrefix(std::string_view s) {
    return s.size() >= 2 && s[1] == ':' &&
           ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

// "C:x" and "\x" are not absolute: they need the current folder to resolve.
bool IsAbsoluteWin(std::string_view s) {
    return (s.size() >= 3 && IsDrivePrefix(s) && IsSep(s[2])) ||
           (s.size() >= 2 && IsSep(s[0]) && IsSep(s[1]));
}

// "\\srv\share" and "\\srv\share\" are share roots; "\\srv\share\a" has a non-empty third part and
// is not.
bool IsShareRoot(std::string_view s) {
    if (s.size() < 2 || !IsSep(s[0]) || !IsSep(s[1]))
        return false;
    const std::vector<std::string> vPart = SplitSeps(s.substr(2));
    return vPart.size() == 2 || (vPart.size() == 3 && vPart[2].empty());
}

// 'c' and 'C' both give 2.
int DriveIndex(char c) {
    assert((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    return (c >= 'a' && c <= 'z') ? c - 'a' : c - 'A';
}

} // namespace gkposix

using namespace gkposix;

// Takes a Windows path apart the way Windows resolves it: UNC shares, drive-absolute,
// drive-relative ("D:x"), root-relative ("\x") and relative paths, "." and "..".
bool ClDriveMap::StImpl::Split(std::string_view s, StWinPath& wp) const {
    if (s.empty())
        return false;
    std::vector<std::string> vRaw;
    if (s.size() >= 2 && IsSep(s[0]) && IsSep(s[1])) {
        if (!SplitUnc(s, wp))
            return false;
        vRaw = SplitSeps(s.substr(2));
        // The server and share parts are in the prefix already; only what follows them is walked.
        vRaw.erase(vRaw.begin(), vRaw.begin() + 2);
    } else {
        std::string_view rest = s;
        if (IsDrivePrefix(s)) {
            rest = s.substr(2);
            wp = StWinPath{};
            wp.nDrive = DriveIndex(s[0]);
            wp.strPrefix = std::string(1, static_cast<char>('A' + wp.nDrive)) + ":";
        }
        // Only a relative form reads the current folder, which is itself absolute.
        const bool bAbsolute = !rest.empty() && IsSep(rest[0]);
        // Entered for a relative form, or for any form without a drive. With no drive, the current
        // folder supplies everything ("\x" keeps only its drive or share); "D:x" takes the current
        // folder only when it is on D:, else starts at the root of D:. The guard on strCurDir
        // keeps the recursive Split on an absolute path.
        if (!bAbsolute || rest.size() == s.size()) {
            StWinPath cur;
            const bool bHaveCur = IsAbsoluteWin(strCurDir) && Split(strCurDir, cur);
            if (rest.size() == s.size()) {
                if (!bHaveCur)
                    return false;
                wp = cur;
                if (bAbsolute)
                    wp.vComp.clear();
            } else if (!bAbsolute && bHaveCur && cur.nDrive == wp.nDrive) {
                wp = cur;
            }
        }
        if (!rest.empty())
            vRaw = SplitSeps(rest);
    }
    wp.bTrailSep = false;
    // With a current folder "C:\work\sub", "..\y" pops "sub" and pushes "y", giving "C:\work\y"; a
    // ".." at the root is dropped, and one bad name fails the whole path.
    for (const auto& strRaw : vRaw) {
        if (strRaw == "..") {
            if (!wp.vComp.empty())
                wp.vComp.pop_back();
            continue;
        }
        const std::string strName = _StripTrailing(strRaw);
        if (strName.empty())
            continue;
        if (HasBadNameChar(strName))
            return false;
        wp.vComp.push_back(strName);
    }
    // A root alone never gets the flag; _Join adds its separator anyway.
    wp.bTrailSep = !wp.vComp.empty() && !vRaw.empty() && vRaw.back().empty();
    return true;
}

// A share path begins with two separators; anything else is no share.
bool ClDriveMap::StImpl::SplitUnc(std::string_view s, StWinPath& wp) const {
    if (s.size() < 2 || !IsSep(s[0]) || !IsSep(s[1]))
        return false;
    const std::vector<std::string> vPart = SplitSeps(s.substr(2));
    if (vPart.size() < 2 || vPart[0].empty() || vPart[1].empty())
        return false;
    std::string strServer, strShare;
    // The key is built from UTF-8 names, folded, to match the share table; the prefix keeps the
    // caller's CP932 bytes and case.
    if (!Cp932ToUtf8(vPart[0], strServer) || !Cp932ToUtf8(vPart[1], strShare))
        return false;
    wp = StWinPath{};
    wp.strKey = _FoldAscii(strServer + "\\" + strShare);
    wp.strPrefix = "\\\\" + vPart[0] + "\\" + vPart[1];
    return true;
}

const StRoot* ClDriveMap::StImpl::RootOf(const StWinPath& wp) const {
    assert(wp.nDrive < static_cast<int>(DRIVE_LETTERS));
    // A drive split looks in the drive table; any other is looked up among the shares by its
    // folded key. Null when the drive is unset or the share unknown.
    if (wp.nDrive >= 0)
        return aDrive[static_cast<std::size_t>(wp.nDrive)].bSet
                   ? &aDrive[static_cast<std::size_t>(wp.nDrive)].root
                   : nullptr;
    for (const auto& share : vShare)
        if (share.strKey == wp.strKey)
            return &share.root;
    return nullptr;
}

bool ClDriveMap::StImpl::HostToWin(const std::string& strHost, std::string& strWin) const {
    const std::string strPath = _NormHost(strHost);
    if (strPath.empty())
        return false;
    std::size_t cbBest = 0;
    std::string strPrefix;
    // The longest matching root wins, over both the normalised and the real form; on a tie the
    // earlier stays, so drives come before shares. With C: at "/home/u" and a share at
    // "/home/u/data", "/home/u/data/x" maps under the share.
    auto consider = [&](const StRoot& root, const std::string& strName) {
        for (const std::string* pRoot : {&root.strHost, &root.strReal}) {
            const std::size_t cb = _RootMatch(*pRoot, strPath);
            if (cb > cbBest) {
                cbBest = cb;
                strPrefix = strName;
            }
        }
    };
    for (std::size_t i = 0; i < aDrive.size(); ++i)
        if (aDrive[i].bSet)
            consider(aDrive[i].root, std::string(1, static_cast<char>('A' + i)) + ":");
    for (const auto& share : vShare)
        consider(share.root, share.strWin);
    if (cbBest == 0)
        return false;

    std::string strOut = strPrefix;
    std::stringstream ss(strPath.substr(cbBest));
    for (std::string strPart; std::getline(ss, strPart, '/');) {
        if (strPart.empty())
            continue;
        std::string strName;
        // A host name fails when it has no CP932 form, holds a character Windows refuses, or holds
        // a separator such as a backslash, which would split it in Windows form.
        if (!Utf8ToCp932(strPart, strName) || HasBadNameChar(strName) ||
            SplitSeps(strName).size() != 1)
            return false;
        strOut += "\\" + strName;
    }
    // A path at a root itself gets the root's separator: "C:\".
    strWin = strOut == strPrefix ? strOut + "\\" : strOut;
    return true;
}

// What every map gets once its entries are in: the defaults of [system] and the
// current folder in Windows form.
void ClDriveMap::StImpl::Finish() {
    // The temporary folder comes from TMPDIR, else /tmp, and stays empty when no root covers it;
    // when set it always ends in a separator.
    if (strWindows.empty())
        strWindows = "C:\\WINDOWS";
    if (strTemp.empty()) {
        const char* szTmp = std::getenv("TMPDIR");
        std::string strWin;
        if (HostToWin(szTmp && szTmp[0] ? szTmp : "/tmp", strWin))
            strTemp = strWin;
    }
    if (!strTemp.empty() && !Cp932EndsWith(strTemp, WIN_SEPARATORS))
        strTemp += "\\";
    char acCwd[PATH_MAX];
    strCurDir.clear();
    // When getcwd fails or no root covers the process's folder, the current folder stays empty and
    // every relative path fails to split.
    if (getcwd(acCwd, sizeof acCwd) != nullptr)
        HostToWin(acCwd, strCurDir);
}

ClDriveMap::ClDriveMap() : m_pImpl(std::make_unique<StImpl>()) {}
ClDriveMap::~ClDriveMap() = default;

namespace {
// A root alone gets its separator: "C:" becomes "C:\", a share "\\srv\share\".
std::string _Join(const StWinPath& wp) {
    std::string strFull = wp.strPrefix;
    for (const auto& strComp : wp.vComp)
        strFull += "\\" + strComp;
    if (wp.vComp.empty() || wp.bTrailSep)
        strFull += "\\";
    return strFull;
}
} // namespace

// Text alone: the drive or share need not be in the map.
BOOL ClDriveMap::FullPath(const char* szWinPath, std::string& strFull) const {
    StWinPath wp;
    if (!szWinPath || !m_pImpl->Split(szWinPath, wp))
        return FALSE;
    strFull = _Join(wp);
    return TRUE;
}

BOOL ClDriveMap::ToHost(const char* szWinPath, std::string& strHost) const {
    StWinPath wp;
    if (!szWinPath || !m_pImpl->Split(szWinPath, wp))
        return FALSE;
    const StRoot* pRoot = m_pImpl->RootOf(wp);
    if (!pRoot)
        return FALSE;
    // A root of "/" adds nothing, so its components start with a single slash; with no components
    // the result is "/".
    std::string strOut = pRoot->strHost == "/" ? std::string() : pRoot->strHost;
    for (const auto& strComp : wp.vComp) {
        std::string strUtf8;
        // Each component goes to UTF-8; one without a form fails the whole path.
        if (!Cp932ToUtf8(strComp, strUtf8))
            return FALSE;
        strOut += "/" + strUtf8;
    }
    if (strOut.empty() || wp.bTrailSep)
        strOut += "/";
    strHost = std::move(strOut);
    return TRUE;
}

BOOL ClDriveMap::ToWindows(const std::string& strHost, std::string& strWin) const {
    return m_pImpl->HostToWin(strHost, strWin);
}

const std::string& ClDriveMap::CurrentFolder() const {
    return m_pImpl->strCurDir;
}

BOOL ClDriveMap::SetCurrentFolder(const char* szWinPath) {
    StWinPath wp;
    if (!szWinPath || !m_pImpl->Split(szWinPath, wp))
        return FALSE;
    // Only the form of the path is checked: the folder need not be mapped or exist.
    wp.bTrailSep = false; // the current folder carries no final separator below its root
    m_pImpl->strCurDir = _Join(wp);
    return TRUE;
}

UINT ClDriveMap::DriveType(const char* szRoot) const {
    // With no root given, the current folder's drive or share is asked: "C:\work" is cut to "C:".
    std::string strRoot = szRoot ? szRoot : m_pImpl->strCurDir;
    StWinPath wp;
    if (!szRoot && IsDrivePrefix(strRoot))
        strRoot.resize(2);
    // Only "C:" and "C:\" count as drive roots; an explicit "C:\x" falls through and gives
    // DRIVE_NO_ROOT_DIR.
    if (IsDrivePrefix(strRoot) &&
        (strRoot.size() == 2 || (strRoot.size() == 3 && IsSep(strRoot[2])))) {
        const StDrive& drive = m_pImpl->aDrive[static_cast<std::size_t>(DriveIndex(strRoot[0]))];
        return drive.bSet ? drive.uType : DRIVE_NO_ROOT_DIR;
    }
    if (strRoot.size() < 2 || !IsSep(strRoot[0]) || !IsSep(strRoot[1]) ||
        !m_pImpl->SplitUnc(strRoot, wp))
        return DRIVE_NO_ROOT_DIR;
    // The current folder may lie below its share; a given root must be the share itself.
    if (!szRoot || IsShareRoot(strRoot))
        return m_pImpl->RootOf(wp) ? DRIVE_REMOTE : DRIVE_NO_ROOT_DIR;
    return DRIVE_NO_ROOT_DIR;
}

const std::string& ClDriveMap::WindowsFolder() const {
    return m_pImpl->strWindows;
}

// Ends in a separator when not empty (Finish).
const std::string& ClDriveMap::TempFolder() const {
    return m_pImpl->strTemp;
}

ClDriveMap::_Version ClDriveMap::Version() const {
    return m_pImpl->eVersion;
}
