// Child processes on Windows: the process handle goes with its record, whether the
// caller waited for the process or not.
#include "platform/Process.h"

#include <gtest/gtest.h>
#include <string>

TEST(Win32Process, TheHandleIsClosedWithAndWithoutWaiting) {
    char szSystem[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(szSystem, sizeof szSystem), 0u);
    const std::string strCmdLine = std::string(szSystem) + "\\cmd.exe /c exit 0";
    for (const bool bWait : {true, false}) {
        SCOPED_TRACE(bWait);
        HANDLE hProcess = nullptr;
        {
            StPROCESSINFO info;
            ASSERT_TRUE(CreateProcess(strCmdLine.c_str(), szSystem, &info));
            hProcess = info.hProcess;
            DWORD dwFlags = 0;
            ASSERT_TRUE(GetHandleInformation(hProcess, &dwFlags));
            if (bWait)
                WaitForProcess(info);
        }
        DWORD dwFlags = 0;
        EXPECT_FALSE(GetHandleInformation(hProcess, &dwFlags)) << "the handle is still open";
    }
}
