// The program's own path and child processes on Windows.
#include "platform/Process.h"

#include <string>

DWORD GetModuleFileName(char* szBuffer, DWORD nSize) {
    return GetModuleFileNameA(nullptr, szBuffer, nSize);
}

// Clears hProcess first, so after a failed start WaitForProcess returns at once and the destructor
// closes nothing.
BOOL CreateProcess(const char* szCmdLine, const char* szCurDir, StPROCESSINFO* pInfo) {
    pInfo->hProcess = nullptr;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string strCmdLine = szCmdLine ? szCmdLine : ""; // CreateProcessA may write into it
    const BOOL bStarted = CreateProcessA(nullptr, strCmdLine.data(), nullptr, nullptr, FALSE, 0,
                                         nullptr, szCurDir, &si, &pi);
    if (!bStarted)
        return FALSE;
    // Only the process handle is kept; StPROCESSINFO's destructor closes it, so the thread handle
    // is closed here.
    CloseHandle(pi.hThread);
    pInfo->hProcess = pi.hProcess;
    return TRUE;
}

void WaitForProcess(const StPROCESSINFO& info) {
    if (!info.hProcess)
        return;
    // Blocks with no timeout until the child exits.
    WaitForSingleObject(info.hProcess, INFINITE);
}

StPROCESSINFO::~StPROCESSINFO() {
    if (hProcess)
        CloseHandle(hProcess);
}
