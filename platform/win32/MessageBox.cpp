// Without a sink a box is the system's own, owned by no window: the dialog host's windows
// are no system windows.
#include "platform/HostMessageBox.h"

int HostMessageBox(const char* szText, const char* szCaption, UINT uType) {
    return MessageBoxA(nullptr, szText, szCaption, uType);
}
