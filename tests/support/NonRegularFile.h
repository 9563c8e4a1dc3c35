// Files that are no regular file, for the tests of what the programs read: each stands
// where a file is expected and must never be waited on or read without end.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

enum class ESpecial { FIFO, DEV_ZERO, FOLDER };

// Makes the node at path (replacing what is there): a FIFO without writer, a symbolic
// link to /dev/zero, or an empty folder. Fails the test when it cannot.
void MakeSpecial(const std::filesystem::path& path, ESpecial eKind);
// "fifo", "devzero", "folder": for test names.
std::string SpecialName(ESpecial eKind);
inline void PrintTo(ESpecial eKind, std::ostream* pOut) {
    *pOut << SpecialName(eKind);
}

inline constexpr ESpecial ALL_SPECIALS[] = {ESpecial::FIFO, ESpecial::DEV_ZERO, ESpecial::FOLDER};
