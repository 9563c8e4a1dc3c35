// FIFOs, links to /dev/zero and folders where the tests expect a file.
#include "tests/support/NonRegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

void MakeSpecial(const fs::path& path, ESpecial eKind) {
    std::error_code ec;
    // The error_code overloads keep removal and parent creation from throwing; only the node's
    // creation is checked.
    fs::remove_all(path, ec);
    fs::create_directories(path.parent_path(), ec);
    switch (eKind) {
    case ESpecial::FIFO:
        // mkfifo reports through its return value, not ec, so it returns early and skips the ec
        // check.
        if (mkfifo(path.c_str(), 0666) != 0)
            ADD_FAILURE() << "mkfifo " << path;
        return;
    case ESpecial::DEV_ZERO:
        fs::create_symlink("/dev/zero", path, ec);
        break;
    case ESpecial::FOLDER:
        fs::create_directory(path, ec);
        break;
    }
    if (ec)
        ADD_FAILURE() << path << ": " << ec.message();
}

std::string SpecialName(ESpecial eKind) {
    switch (eKind) {
    case ESpecial::FIFO:
        return "fifo";
    case ESpecial::DEV_ZERO:
        return "devzero";
    case ESpecial::FOLDER:
        return "folder";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}
