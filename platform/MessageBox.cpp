// MessageBox: the installed sink shows the box, else the host's own way.
#include "platform/MessageBox.h"

#include "platform/HostMessageBox.h"

namespace {

ClMessageSink* g_pSink = nullptr;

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
