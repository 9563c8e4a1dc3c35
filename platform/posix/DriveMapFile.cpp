// The drive map file: its sections [drives], [shares] and [system], line by line.
#include "platform/posix/DriveMapImpl.h"

#include "platform/CodePage.h"
#include "platform/posix/HostFile.h"
#include "platform/posix/WinPath.h"

#include <cstdlib>

using namespace gkposix;

namespace {

// A map is a few dozen lines; anything near this size is not one.
constexpr std::size_t MAP_FILE_MAX = 1 << 20;

// One spelling of a drive type and its value, matched case-insensitively through Cp932EqualNoCase.
struct StTypeName {
    const char* szName;
    UINT uType;
};
constexpr std::array<StTypeName, 6> G_DRIVETYPES{{
    {"unknown", DRIVE_UNKNOWN},
    {"removable", DRIVE_REMOVABLE},
    {"fixed", DRIVE_FIXED},
    {"remote", DRIVE_REMOTE},
    {"cdrom", DRIVE_CDROM},
    {"ramdisk", DRIVE_RAMDISK},
}};

// A type name is tried first; otherwise only plain decimal digits are accepted. For example,
// "fixed" gives DRIVE_FIXED, "3" gives 3, and "-1" or "0x3" are refused. At most 9 digits keeps
// the value far below strtoul's overflow point.
bool _ParseDriveType(std::string_view s, UINT& uType) {
    for (const auto& t : G_DRIVETYPES) {
        if (Cp932EqualNoCase(s, t.szName)) {
            uType = t.uType;
            return true;
        }
    }
    if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    uType = static_cast<UINT>(std::strtoul(std::string(s).c_str(), nullptr, 10));
    return true;
}

} // namespace

// One map file's text, line by line, into a fresh map.
class ClDriveMap::StImpl::ClParser {
public:
    // Holds references to the map, the file name and the error string, so it must not outlive
    // them; Parse keeps all three alive for its loop.
    ClParser(ClDriveMap::StImpl& impl, const std::string& strName, std::string& strError)
        : m_impl(impl), m_strName(strName), m_strError(strError) {}

    bool Line(std::string_view line, int nLine);

private:
    // The current section survives from line to line. Entries before the first header fail.
    enum _SectionKind { SEC_NONE, SEC_DRIVES, SEC_SHARES, SEC_SYSTEM };

    // Builds "name:line: reason", such as "drives.map:7: unknown section [foo]", and returns false
    // so callers can return it directly.
    bool _Fail(int nLine, const std::string& strReason) {
        m_strError = m_strName + ":" + std::to_string(nLine) + ": " + strReason;
        return false;
    }
    bool _EnterSection(std::string_view name, int nLine);
    bool _Drive(std::string_view key, std::string_view value, int nLine);
    bool _Share(std::string_view key, std::string_view value, int nLine);
    bool _System(std::string_view key, std::string_view value, int nLine);
    bool _HostFolder(std::string_view value, int nLine, StRoot& root);
    bool _WinPath(std::string_view value, int nLine, std::string& strOut);

    ClDriveMap::StImpl& m_impl;
    const std::string& m_strName;
    std::string& m_strError;
    _SectionKind m_eSection = SEC_NONE;
};

bool ClDriveMap::StImpl::ClParser::Line(std::string_view line, int nLine) {
    // Blanks are trimmed, then a trailing CR is dropped and blanks are trimmed again, so CRLF
    // files parse like LF files.
    line = TrimBlanks(line);
    if (!line.empty() && line.back() == '\r')
        line = TrimBlanks(line.substr(0, line.size() - 1));
    // Only a '#' at the start of a line makes a comment. A '#' after a value stays part of that
    // value.
    if (line.empty() || line[0] == '#')
        return true;
    if (line[0] == '[') {
        if (line.back() != ']')
            return _Fail(nLine, "section header without ']'");
        // The name inside the brackets is trimmed, so "[ drives ]" enters [drives]. "[]" gives an
        // empty name, which fails as an unknown section.
        return _EnterSection(TrimBlanks(line.substr(1, line.size() - 2)), nLine);
    }
    // The split is at the first '=', so a value may itself contain '='.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return _Fail(nLine, "expected 'name = value'");
    const std::string_view key = TrimBlanks(line.substr(0, eq));
    const std::string_view value = TrimBlanks(line.substr(eq + 1));
    switch (m_eSection) {
    case SEC_DRIVES:
        return _Drive(key, value, nLine);
    case SEC_SHARES:
        return _Share(key, value, nLine);
    case SEC_SYSTEM:
        return _System(key, value, nLine);
    case SEC_NONE:
        break;
    }
    return _Fail(nLine, "entry before any section");
}

bool ClDriveMap::StImpl::ClParser::_EnterSection(std::string_view name, int nLine) {
    // Names are matched case-sensitively. A section may be entered again later, and its entries
    // keep adding to the same map.
    if (name == "drives")
        m_eSection = SEC_DRIVES;
    else if (name == "shares")
        m_eSection = SEC_SHARES;
    else if (name == "system")
        m_eSection = SEC_SYSTEM;
    else
        return _Fail(nLine, "unknown section [" + std::string(name) + "]");
    return true;
}

bool ClDriveMap::StImpl::ClParser::_Drive(std::string_view key, std::string_view value, int nLine) {
    // The key must be one letter that forms a drive prefix. "C" passes, while "C:" or "CD" fail.
    if (key.size() != 1 || !IsDrivePrefix(std::string(key) + ":"))
        return _Fail(nLine, "bad drive letter '" + std::string(key) + "'");
    StDrive& drive = m_impl.aDrive[static_cast<std::size_t>(DriveIndex(key[0]))];
    // The drive's bSet flag is raised only at the end, so a drive counts as given only after its
    // whole line parsed.
    if (drive.bSet)
        return _Fail(nLine, "drive " + std::string(key) + ": given twice");
    // "fixed /srv/c" splits into the type "fixed" and the folder "/srv/c". A value with only a
    // type leaves the folder empty, which fails as a missing host folder.
    const auto blank = value.find_first_of(" \t");
    const std::string_view type = value.substr(0, blank);
    if (!_ParseDriveType(type, drive.uType))
        return _Fail(nLine, "unknown drive type '" + std::string(type) + "'");
    const std::string_view folder =
        blank == std::string_view::npos ? std::string_view() : TrimBlanks(value.substr(blank));
    if (!_HostFolder(folder, nLine, drive.root))
        return false;
    drive.bSet = true;
    return true;
}

bool ClDriveMap::StImpl::ClParser::_Share(std::string_view key, std::string_view value, int nLine) {
    const std::string strKey(key);
    std::string strCp932;
    StWinPath wp;
    // The key is converted to CP932, split as a UNC path, and must be a share root with no deeper
    // path.
    if (!Utf8ToCp932(strKey, strCp932) || !m_impl.SplitUnc(strCp932, wp) || !IsShareRoot(strCp932))
        return _Fail(nLine, "bad share name '" + strKey + "' (\\\\server\\share)");
    // Duplicates are compared by the key SplitUnc produced, not by the text as written.
    for (const auto& share : m_impl.vShare)
        if (share.strKey == wp.strKey)
            return _Fail(nLine, "share " + strKey + " given twice");
    StShare share{wp.strKey, wp.strPrefix, {}};
    if (!_HostFolder(value, nLine, share.root))
        return false;
    m_impl.vShare.push_back(std::move(share));
    return true;
}

bool ClDriveMap::StImpl::ClParser::_System(std::string_view key, std::string_view value,
                                           int nLine) {
    // A repeated setting is not refused; its later value overwrites the earlier one.
    if (key == "windows") {
        if (!_WinPath(value, nLine, m_impl.strWindows))
            return false;
        // The Windows folder must be at least three characters with a drive prefix and a
        // separator, so "C:\WINDOWS" passes. A UNC path passes _WinPath but fails here.
        if (m_impl.strWindows.size() < 3 || !IsDrivePrefix(m_impl.strWindows) ||
            !IsSep(m_impl.strWindows[2]))
            return _Fail(nLine, "the Windows folder must be a drive path such as C:\\WINDOWS");
        return true;
    }
    // The temp folder may be any full path, including a share.
    if (key == "temp")
        return _WinPath(value, nLine, m_impl.strTemp);
    if (key != "version")
        return _Fail(nLine, "unknown setting '" + std::string(key) + "'");
    // Version values are matched exactly, in lower case.
    if (value == "nt")
        m_impl.eVersion = ClDriveMap::VER_NT;
    else if (value == "9x")
        m_impl.eVersion = ClDriveMap::VER_9X;
    else if (value == "fail")
        m_impl.eVersion = ClDriveMap::VER_FAIL;
    else
        return _Fail(nLine, "bad version '" + std::string(value) + "' (nt, 9x or fail)");
    return true;
}

bool ClDriveMap::StImpl::ClParser::_HostFolder(std::string_view value, int nLine, StRoot& root) {
    // Only an absolute host path is accepted. MakeRoot then normalises it and records its resolved
    // form.
    if (value.empty())
        return _Fail(nLine, "missing host folder");
    if (value[0] != '/')
        return _Fail(nLine, "host folder '" + std::string(value) + "' is not absolute");
    root = MakeRoot(std::string(value));
    return true;
}

bool ClDriveMap::StImpl::ClParser::_WinPath(std::string_view value, int nLine,
                                            std::string& strOut) {
    // strOut is converted before the check, so on failure it may hold a rejected value. Parse
    // discards the whole map in that case.
    if (!Utf8ToCp932(value, strOut))
        return _Fail(nLine, "'" + std::string(value) + "' does not convert to code page 932");
    if (!IsAbsoluteWin(strOut))
        return _Fail(nLine, "'" + std::string(value) + "' is not a full Windows path");
    return true;
}

BOOL ClDriveMap::Load(const std::string& strHostFile, std::string& strError) {
    std::string strText, strReason;
    // The read is bounded by MAP_FILE_MAX, so a missing file, a non-regular file or an oversized
    // file fails here with "file: reason".
    if (!ReadRegular(strHostFile, MAP_FILE_MAX, strText, strReason)) {
        strError = strHostFile + ": " + strReason;
        return FALSE;
    }
    return Parse(strText, strHostFile, strError);
}

BOOL ClDriveMap::Parse(std::string_view text, const std::string& strName, std::string& strError) {
    auto pImpl = std::make_unique<StImpl>();
    StImpl::ClParser parser(*pImpl, strName, strError);
    // A UTF-8 byte order mark is skipped.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    int nLine = 0;
    // Lines are numbered from 1. The last line needs no newline, and a final newline produces no
    // extra empty line because the loop stops once the text is empty.
    while (!text.empty()) {
        const auto nl = text.find('\n');
        if (!parser.Line(text.substr(0, nl), ++nLine))
            return FALSE;
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    }
    // Finish runs only after every line parsed.
    pImpl->Finish();
    m_pImpl = std::move(pImpl);
    return TRUE;
}
