// The host side of the posix path helpers: where the running program lies.
#include "platform/posix/WinPath.h"

#include <climits>
#include <unistd.h>

namespace gkposix {

std::string SelfExe() {
    char acBuf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", acBuf, sizeof acBuf);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof acBuf)
        return {};
    return std::string(acBuf, static_cast<std::size_t>(n));
}

} // namespace gkposix
