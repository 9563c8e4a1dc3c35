// The checks the save-as dialog of both interactive backends applies to the chosen file.
#include "platform/ui/FileChoice.h"
#include "tests/support/ByteFile.h"
#include "tests/support/TempDrives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The suite shares one set of temporary drives, so every case below sees the same C: holding only
// the folder out and the file out\old.csv.
class FileChoiceTest : public ::testing::Test {
protected:
    // The process's drive map is read once: C: is a folder of this suite.
    static void SetUpTestSuite() {
        s_pDrives = std::make_unique<ClTempDrives>("gk-filechoice-");
        // Because old.csv is the only file, "C:\out\new.csv" names a folder that exists but a file
        // that does not, and "C:\none" names a folder that does not exist.
        WriteFileBytes(s_pDrives->Drive('C', "fixed") / "out/old.csv", "x");
        s_pDrives->Install();
    }
    static void TearDownTestSuite() { s_pDrives.reset(); }

    static std::unique_ptr<ClTempDrives> s_pDrives;
};

std::unique_ptr<ClTempDrives> FileChoiceTest::s_pDrives;

TEST_F(FileChoiceTest, AcceptsAddsTheDefaultExtensionOrComplainsAsTheSystemDoes) {
    // Without OFN_FILEMUSTEXIST a new file name is accepted; without OFN_PATHMUSTEXIST a missing
    // folder is accepted too, as the case with only OFN_HIDEREADONLY shows.
    constexpr DWORD SAVE = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    constexpr DWORD DIALOG_FLAGS = SAVE | OFN_FILEMUSTEXIST; // what the export dialog asks for
    struct StCASE {
        const char* szChosen;
        DWORD dwFlags;
        bool bAccepted;
        const char* szResult; // the final path, or the complaint
    };
    // A name without an extension gets the default "CSV" in upper case: "C:\out\new" becomes
    // "C:\out\new.CSV", and "C:\out\old" becomes "C:\out\old.CSV", which the existence check
    // refuses although old.csv exists. A wildcard, a trailing backslash and the unmapped drive Q:
    // are each refused.
    const StCASE aCases[] = {
        {"C:\\out\\old.csv", DIALOG_FLAGS, true, "C:\\out\\old.csv"},
        {"C:\\out\\new.csv", DIALOG_FLAGS, false,
         "C:\\out\\new.csv\nファイルが見つかりません。\nファイル名を確認してください。"},
        {"C:\\out\\new.csv", SAVE, true, "C:\\out\\new.csv"},
        {"C:\\out\\new", SAVE, true, "C:\\out\\new.CSV"},
        {"C:\\out\\old", DIALOG_FLAGS, false,
         "C:\\out\\old.CSV\nファイルが見つかりません。\nファイル名を確認してください。"},
        {"C:\\none\\new.csv", SAVE, false,
         "C:\\none\\new.csv\nパスが存在しません。\nパスを確認してください。"},
        {"C:\\none\\new.csv", OFN_HIDEREADONLY, true, "C:\\none\\new.csv"},
        {"C:\\out\\*.csv", SAVE, false, "C:\\out\\*.csv\nファイル名が正しくありません。"},
        {"C:\\out\\", SAVE, false, "C:\\out\\\nファイル名が正しくありません。"},
        {"Q:\\new.csv", SAVE, false, "Q:\\new.csv\nパスが存在しません。\nパスを確認してください。"},
    };
    for (const StCASE& rCase : aCases) {
        // The sixth field, "CSV", is the default extension that the cases without one receive.
        const StOPENFILENAME ofn{
            nullptr, "CSV Files (*.csv)|*.csv||", "", nullptr, nullptr, "CSV", rCase.dwFlags};
        std::string strPath = rCase.szChosen, strComplaint;
        EXPECT_EQ(CheckFileChoice(ofn, strPath, strComplaint) != FALSE, rCase.bAccepted)
            << rCase.szChosen;
        // An accepted choice is judged by the rewritten path and a refused one only by the
        // complaint, whose first line is the path after the extension was added.
        EXPECT_EQ(rCase.bAccepted ? strPath : strComplaint, rCase.szResult) << rCase.szChosen;
    }
}

} // namespace
