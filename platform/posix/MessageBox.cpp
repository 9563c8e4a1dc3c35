// Without a sink a box goes to standard error as UTF-8 and takes the cautious answer.
#include "platform/MessageBox.h"
#include "platform/HostMessageBox.h"

int HostMessageBox(const char* szText, const char* szCaption, UINT uType) {
    return ClStderrSink().Show(nullptr, szText, szCaption, uType);
}
