// Temporary host folders for the tests: one removed with everything in it, and drives laid
// out in one with the drive map over them (on Windows the machine's own drives).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A fresh folder under the host's temporary folder, removed with its content at the end
// unless kept. Failures throw std::runtime_error.
class ClTempFolder {
public:
    // The folder's name is strPrefix and a random number.
    explicit ClTempFolder(const std::string& strPrefix);
    ~ClTempFolder();
    ClTempFolder(ClTempFolder&& other) noexcept
        : m_path(std::exchange(other.m_path, {})), m_bKeep(other.m_bKeep) {}
    ClTempFolder& operator=(ClTempFolder&&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Leaves the folder in place for a look after the run.
    void Keep() { m_bKeep = true; }

private:
    std::filesystem::path m_path;
    bool m_bKeep = false;
};

// An empty folder at path: what was there is removed first.
std::filesystem::path FreshFolder(const std::filesystem::path& path);
// Points GKLINK_DRIVES at a map file (for child processes) and loads it as the process's
// map; throws with the map's error when it does not load. On Windows, which has no map
// file, it only loads the process's map.
void UseMapFile(const std::filesystem::path& file);

// Drives, shares and [system] entries in a temporary folder, and their drive map text.
// Drive folders are made when laid out; the map file only when written. On Windows a drive
// is the machine's own (the Wine prefix's C: or T:) and its files go into its root; shares,
// host drives and [system] entries, which only a map file has, are not there.
class ClTempDrives {
public:
    explicit ClTempDrives(const std::string& strPrefix) : m_folder(strPrefix) {}

    const std::filesystem::path& Base() const { return m_folder.Path(); }
    // Drive cLetter of a type ("fixed", "cdrom", "7", ...) over Base()/strFolder (the
    // lower-case letter when empty), made unless bMake is false; returns the host folder.
    std::filesystem::path Drive(char cLetter, const std::string& strType,
                                std::string strFolder = "", bool bMake = true);
    // Writes the map and makes it the process's (UseMapFile); returns the map file (empty
    // on Windows).
    std::filesystem::path Install() const;
    // The host path of a Windows path (CP932) on one of the drives.
    std::filesystem::path Host(const std::string& strWinPath) const;
    void Keep() { m_folder.Keep(); }

#ifndef _WIN32
    // Drive cLetter over a host folder outside Base() ("/", "/dev").
    void HostDrive(char cLetter, const std::string& strType, const std::filesystem::path& host);
    // A share \\server\name over Base()/strFolder, made unless bMake is false.
    std::filesystem::path Share(const std::string& strShare, const std::string& strFolder,
                                bool bMake = true);
    // An entry of the [system] section (UTF-8); an empty value leaves it out.
    void System(const std::string& strKey, const std::string& strValue);

    std::string MapText() const;
    // Writes the map text to Base()/strName; returns the file.
    std::filesystem::path WriteMap(const std::string& strName = "drives.map") const;
#endif

private:
    ClTempFolder m_folder;
    std::map<char, std::pair<std::string, std::filesystem::path>> m_mapDrives; // type, host
    std::vector<std::pair<std::string, std::filesystem::path>> m_vShares;
    std::map<std::string, std::string> m_mapSystem;
};
