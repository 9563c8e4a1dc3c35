// Without a sink a box goes to standard error as UTF-8 and takes the cautious answer.
#include "platform/MessageBox.h"
#include "platform/HostMessageBox.h"

#include "platform/CodePage.h"

#include <cstdio>
#include <string>

namespace {

std::string _Printable(const char* sz) {
    std::string strUtf8;
    return Cp932ToUtf8(sz ? sz : "", strUtf8) ? strUtf8 : std::string("?");
}

} // namespace

int HostMessageBox(const char* szText, const char* szCaption, UINT uType) {
    std::fprintf(stderr, "[%s] %s\n", _Printable(szCaption).c_str(), _Printable(szText).c_str());
    return (uType & MB_YESNO) ? IDNO : IDOK;
}
