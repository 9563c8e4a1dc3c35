// The output path checks of Execute, shared by the dialog and the command line.
#include "dialog/OutputCheck.h"

#include "dialog/PathUtil.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "services/Edition.h"

const char G_BOX_TITLE[] = "減価償却";
const char G_MSG_PASTDATA[] =
    "過去実績データは、連携の対象として使用できません。\n\nアプリケーションを終了します。";
const char G_MSG_BADCHAR[] =
    "データの出力先に不正な文字が含まれています。\n\n出力先を再入力してください。";

namespace {

constexpr char MSG_NOPATH[] = "データ出力先が指定されていません。\n\n出力先を指定してください。";
constexpr char MSG_BADDRIVE[] =
    "ドライブ名が有効でありません。\n\n有効なドライブを指定してください。";
constexpr char MSG_NOFILENAME[] = "ファイル名が指定されていません。";
constexpr char MSG_COMPANION[] = "データの出力先に資産種類データまたはエラーログと同じファイル名は"
                                 "指定できません。\n\n出力先を再入力してください。";
constexpr char MSG_CREATEFOLDER[] =
    "指定されたフォルダは存在しません。\n\n作成してもよろしいですか？";
constexpr char MSG_CREATEFAILED[] =
    "フォルダの作成に失敗しました。\n\n出力先を再入力してください。";
constexpr char MSG_OVERWRITE[] = "同名のファイルが存在します。\n\n上書きしてもよろしいですか？";

} // namespace

void ClOutputCheck::Refuse(const char* szText) {
    MessageBox(m_hOwner, szText, G_BOX_TITLE, MB_ICONEXCLAMATION);
}

// The question kind is unused here. An override can use it to tell the folder question from the
// overwrite question.
BOOL ClOutputCheck::Ask(_Question /*eQuestion*/, const char* szText) {
    return MessageBox(m_hOwner, szText, G_BOX_TITLE, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Goes through the overridable Refuse, so every refusal in Check is a single return with
// CHECK_REFUSED.
ClOutputCheck::_Result ClOutputCheck::_Refused(const char* szText) {
    Refuse(szText);
    return CHECK_REFUSED;
}

ClOutputCheck::_Result ClOutputCheck::Check(const std::string& strPath) {
    const char* szPath = strPath.c_str();
    // Checks run in order and stop at the first failure. The folder is created only after every
    // text check has passed.
    if (strPath.empty())
        return _Refused(MSG_NOPATH);
    if (!IsValidPathChars(szPath))
        return _Refused(G_MSG_BADCHAR);
    if (!IsValidDrive(szPath))
        return _Refused(MSG_BADDRIVE);
    const std::string strName = SplitFileName(strPath);
    if (strName.empty())
        return _Refused(MSG_NOFILENAME);
    // The asset type file and the error log are written beside the asset data file under
    // these names: neither may take its place.
    if (Cp932EqualNoCase(strName, SZ_ASSETTYPE_FILE) ||
        Cp932EqualNoCase(strName, m_rEdition.szErrLogFile))
        return _Refused(MSG_COMPANION);
    const std::string strFolder = SplitFolder(strPath);
    // A bare name such as "out.csv" has no folder part and skips this step.
    if (!strFolder.empty() && _access(strFolder.c_str(), ACCESS_EXISTS) != 0) {
        if (!Ask(ASK_CREATE_FOLDER, MSG_CREATEFOLDER))
            return CHECK_DECLINED;
        if (!CreateFolderChain(strFolder.c_str()))
            return _Refused(MSG_CREATEFAILED);
    }
    StFILESTATUS status{0, 0};
    // When no status can be read, the file is taken as absent and the path is accepted without
    // asking.
    if (!GetFileStatus(szPath, status))
        return CHECK_OK;
    // A folder at the path, such as "C:\Out" where Out is a folder, is refused as having no file
    // name.
    if (status.m_attribute & FILE_ATTR_DIRECTORY)
        return _Refused(MSG_NOFILENAME);
    return Ask(ASK_OVERWRITE, MSG_OVERWRITE) ? CHECK_OK : CHECK_DECLINED;
}
