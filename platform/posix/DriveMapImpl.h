// The drive map's inside, shared by its sources: roots, drives, shares, a Windows path
// taken apart, and the map itself. Internal to platform/posix.
#pragma once

#include "platform/DriveMap.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace gkposix {

// A host folder that a drive or share stands for. Host paths of the executable and the
// current folder come back resolved, so a root reached through a symbolic link is also
// known by its resolved form.
struct StRoot {
    std::string strHost;
    std::string strReal;
};

struct StDrive {
    bool bSet = false;
    UINT uType = DRIVE_NO_ROOT_DIR;
    StRoot root;
};

struct StShare {
    std::string strKey; // "server\share" as UTF-8, ASCII letters upper-cased
    std::string strWin; // "\\server\share" in CP932, as the map spells it
    StRoot root;
};

// Drive letters A: to Z: as indexes of the map's drives.
inline constexpr std::size_t DRIVE_INDEX_C = 'C' - 'A';
inline constexpr std::size_t DRIVE_INDEX_Z = 'Z' - 'A';
inline constexpr std::size_t DRIVE_LETTERS = DRIVE_INDEX_Z + 1;

// A Windows path taken apart: its root and its normalised components (CP932).
struct StWinPath {
    int nDrive = -1;       // 0 for A: .. 25 for Z:, or -1 for a share
    std::string strKey;    // share key when nDrive is -1
    std::string strPrefix; // "C:" or "\\server\share"
    std::vector<std::string> vComp;
    bool bTrailSep = false; // the path ended with a separator after a component
};

// The host folder strHost stands for, normalised, with its resolved form.
StRoot MakeRoot(const std::string& strHost);

// "X:" at the start, with a letter A-Z or a-z.
bool IsDrivePrefix(std::string_view s);
// "X:\" or "\\" at the start: a path that needs no current folder.
bool IsAbsoluteWin(std::string_view s);
// "\\server\share" with at most a final separator after it.
bool IsShareRoot(std::string_view s);
// 0 for A: .. 25 for Z:.
int DriveIndex(char c);

} // namespace gkposix

struct ClDriveMap::StImpl {
    std::array<gkposix::StDrive, gkposix::DRIVE_LETTERS> aDrive;
    std::vector<gkposix::StShare> vShare;
    std::string strWindows;
    std::string strTemp;
    _Version eVersion = VER_NT;
    std::string strCurDir;

    bool Split(std::string_view s, gkposix::StWinPath& wp) const;
    bool SplitUnc(std::string_view s, gkposix::StWinPath& wp) const;
    const gkposix::StRoot* RootOf(const gkposix::StWinPath& wp) const;
    bool HostToWin(const std::string& strHost, std::string& strWin) const;
    void Finish();

    class ClParser;
};
