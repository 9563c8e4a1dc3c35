// A program that saves its line into the settings file in a loop, so that a test can run
// two of them against one file: FILE KEY PATHPREFIX SECONDS. Prints the number of saves and
// of failed saves; it goes on after a failed one, as the export run does.
#include "dialog/SettingsFile.h"
#include "platform/DriveMap.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    std::string strError;
    if (argc != 5 || !ClDriveMap::LoadProcessMap(strError))
        return 2;
    const std::time_t end = std::time(nullptr) + std::atoi(argv[4]);
    long lSaves = 0, lFailed = 0;
    while (std::time(nullptr) < end) {
        const std::string strPath = std::string(argv[3]) + std::to_string(lSaves) + ".csv";
        if (!SaveSettingsPath(argv[1], argv[2], strPath))
            ++lFailed;
        ++lSaves;
    }
    std::printf("%ld %ld\n", lSaves, lFailed);
    return 0;
}
