// MessageBox: the installed sink shows the box, else the host's own way; and the sink
// that writes boxes to standard error.
#include "platform/MessageBox.h"

#include "platform/CodePage.h"
#include "platform/HostMessageBox.h"

#include <cstdio>
#include <string>

namespace {

ClMessageSink* g_pSink = nullptr;

std::string _Printable(const char* sz) {
    return Cp932ToUtf8OrMark(sz ? sz : "");
}

} // namespace

ClMessageSink* SetMessageSink(ClMessageSink* pSink) {
    ClMessageSink* pOld = g_pSink;
    g_pSink = pSink;
    return pOld;
}

int MessageBox(HWND hOwner, const char* szText, const char* szCaption, UINT uType) {
    if (g_pSink)
        return g_pSink->Show(hOwner, szText, szCaption, uType);
    return HostMessageBox(szText, szCaption, uType);
}

int ClStderrSink::Show(HWND, const char* szText, const char* szCaption, UINT uType) {
    std::fprintf(stderr, "[%s] %s\n", _Printable(szCaption).c_str(), _Printable(szText).c_str());
    return (uType & MB_YESNO) ? IDNO : IDOK;
}
