// Temporary folders, drives laid out in them and the drive map text over the drives.
#include "tests/support/TempDrives.h"

#include "platform/CodePage.h"
#include "platform/DriveMap.h"
#include "tests/support/ByteFile.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

ClTempFolder::ClTempFolder(const std::string& strPrefix) {
    // <chrono> does not build with the CP932 execution character set: no time in the name.
    std::random_device random;
    const fs::path temp = fs::temp_directory_path();
    // Up to 100 random names are tried. create_directory returns false for an existing name, so
    // the next number is tried; after that it throws.
    for (int nTry = 0; nTry < 100; ++nTry) {
        fs::path path = temp / (strPrefix + std::to_string(random()));
        if (fs::create_directory(path)) {
            m_path = std::move(path);
            return;
        }
    }
    throw std::runtime_error("no fresh temporary folder " + strPrefix);
}

ClTempFolder::~ClTempFolder() {
    std::error_code ec;
    // A moved-from folder has an empty path and removes nothing. The error_code form keeps the
    // destructor from throwing.
    if (!m_bKeep && !m_path.empty())
        fs::remove_all(m_path, ec);
}

fs::path FreshFolder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

void UseMapFile([[maybe_unused]] const fs::path& file) {
#ifndef _WIN32
    // Only map-file hosts set GKLINK_DRIVES, so child processes load the same map.
    SetEnv("GKLINK_DRIVES", file.string());
#endif
    std::string strError;
    if (!ClDriveMap::LoadProcessMap(strError))
        throw std::runtime_error(strError);
}

#ifdef _WIN32

fs::path ClTempDrives::Drive(char cLetter, const std::string& strType, std::string, bool) {
    // Builds a root like "C:\" from the upper-case letter. Only type "fixed" over a fixed machine
    // drive is accepted; the folder and bMake are ignored.
    const std::string strRoot = std::string(1, static_cast<char>(std::toupper(cLetter))) + ":\\";
    if (strType != "fixed" || ClDriveMap::Inst().DriveType(strRoot.c_str()) != DRIVE_FIXED)
        throw std::invalid_argument("no fixed drive " + strRoot + " here");
    m_mapDrives[strRoot[0]] = {strType, strRoot};
    return strRoot;
}

fs::path ClTempDrives::Install() const {
    UseMapFile({});
    return {};
}

#else

fs::path ClTempDrives::Drive(char cLetter, const std::string& strType, std::string strFolder,
                             bool bMake) {
    if (strFolder.empty())
        strFolder = std::string(1, static_cast<char>(std::tolower(cLetter)));
    const fs::path host = Base() / strFolder;
    if (bMake)
        fs::create_directories(host);
    HostDrive(cLetter, strType, host);
    return host;
}

void ClTempDrives::HostDrive(char cLetter, const std::string& strType, const fs::path& host) {
    // The letter is upper-cased, so 'c' and 'C' are one entry, and a later call replaces it.
    m_mapDrives[static_cast<char>(std::toupper(cLetter))] = {strType, host};
}

fs::path ClTempDrives::Share(const std::string& strShare, const std::string& strFolder,
                             bool bMake) {
    const fs::path host = Base() / strFolder;
    if (bMake)
        fs::create_directories(host);
    m_vShares.emplace_back(strShare, host);
    return host;
}

void ClTempDrives::System(const std::string& strKey, const std::string& strValue) {
    if (strValue.empty())
        m_mapSystem.erase(strKey);
    else
        m_mapSystem[strKey] = strValue;
}

// A fixed drive C over /tmp/x/c gives the line "C = fixed /tmp/x/c". Drives come in letter order,
// shares in call order and system keys sorted. Each section header is written only when it has
// entries.
std::string ClTempDrives::MapText() const {
    std::string strMap = "[drives]\n";
    for (const auto& [cLetter, drive] : m_mapDrives)
        strMap +=
            std::string(1, cLetter) + " = " + drive.first + " " + drive.second.string() + "\n";
    if (!m_vShares.empty())
        strMap += "[shares]\n";
    for (const auto& [strShare, host] : m_vShares)
        strMap += strShare + " = " + host.string() + "\n";
    if (!m_mapSystem.empty())
        strMap += "[system]\n";
    for (const auto& [strKey, strValue] : m_mapSystem)
        strMap += strKey + " = " + strValue + "\n";
    return strMap;
}

fs::path ClTempDrives::WriteMap(const std::string& strName) const {
    const fs::path file = Base() / strName;
    // WriteFileBytes makes the folder and throws when the bytes are not all written.
    WriteFileBytes(file, MapText());
    return file;
}

fs::path ClTempDrives::Install() const {
    const fs::path file = WriteMap();
    UseMapFile(file);
    return file;
}

#endif

fs::path ClTempDrives::Host(const std::string& strWinPath) const {
    // A path needs ':' as its second character. The letter is upper-cased for the lookup, so
    // "x:\a" and "X:\a" are the same.
    const auto it = strWinPath.size() < 2 || strWinPath[1] != ':'
                        ? m_mapDrives.end()
                        : m_mapDrives.find(static_cast<char>(std::toupper(strWinPath[0])));
    if (it == m_mapDrives.end())
        throw std::invalid_argument("not a path on a test drive: " + strWinPath);
    std::string strRest;
    // The part after "X:" is converted to UTF-8 so host names match what the drive folders hold.
    if (!Cp932ToUtf8(strWinPath.substr(2), strRest))
        throw std::invalid_argument("not CP932: " + strWinPath);
    fs::path host = it->second.second;
    // Splits at each backslash and skips empty pieces, so "C:\a\\b\" maps to host/a/b and "C:"
    // maps to the drive's host folder. The loop ends once nPos passes the end.
    for (std::size_t nPos = 0; nPos <= strRest.size();) {
        const std::size_t nEnd = std::min(strRest.find('\\', nPos), strRest.size());
        if (nEnd > nPos)
            host /= strRest.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
    }
    return host;
}
