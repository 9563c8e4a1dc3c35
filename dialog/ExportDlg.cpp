// The export conditions dialog: its controls, keys and commands, the default and browsed
// output path, and Execute through the output checks.
#include "dialog/ExportDlg.h"

#include "dialog/OutputCheck.h"
#include "dialog/PathUtil.h"
#include "platform/CodePage.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "services/FileMgr.h"

#include <cstring>

namespace {

constexpr char MSG_CANCEL[] = "｢減価償却｣の集計を中止します。";

constexpr char SZ_BROWSE_TITLE[] = "保存ファイルを指定";
constexpr char SZ_BROWSE_FILTER[] = "CSV Files (*.csv)|*.csv||";
constexpr char SZ_BROWSE_DEFEXT[] = "CSV";
constexpr char SZ_PATTERN[] = "*.csv";
// Typing in the edit is capped at this many bytes. A loaded or browsed path is set directly and is
// cut only by PATH_BUF or _CopyWhole.
constexpr int OUTPATH_LIMIT = 255;

// Pairs a control ID with the member handler that OnCommand runs for it.
struct StCOMMAND {
    UINT nId;
    void (ClExportDlg::*pfnHandler)();
};

// Copies as much of text as fits a PATH_BUF buffer without cutting a character.
void _CopyWhole(char* szPath, const std::string& strText) {
    // CutHead steps with Cp932PairLen, so a lead byte and its trail byte stay together. At most
    // PATH_BUF - 1 bytes are copied, which leaves room for the terminator written below.
    const std::string_view svHead = CutHead(strText, PATH_BUF - 1, Cp932PairLen);
    std::memcpy(szPath, svHead.data(), svHead.size());
    szPath[svHead.size()] = '\0';
}

} // namespace

ClExportDlg::ClExportDlg(const StEDITION& edition, HWND hParent)
    : ClDialog(G_DLG_EXPORTCOND, hParent), m_rEdition(edition) {}

ClExportDlg::~ClExportDlg() {
    ClFileMgr::Inst()->Release();
}

void ClExportDlg::DoDataExchange(ClDataExchange* pDX) {
    ClDialog::DoDataExchange(pDX);
    // Controls are bound once. The three text fields move with UpdateData: TRUE reads the controls
    // into the strings, FALSE writes the strings to the controls.
    DDX_Control(pDX, IDC_GRP_OUTPUT, m_grpOutput);
    DDX_Control(pDX, IDC_BTN_CANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_BTN_EXECUTE, m_btnExecute);
    DDX_Control(pDX, IDC_BTN_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_EDT_OUTPATH, m_edtOutPath);
    DDX_Text(pDX, IDC_STC_OFFICE, m_strOffice);
    DDX_Text(pDX, IDC_STC_PERIOD, m_strPeriod);
    DDX_Text(pDX, IDC_EDT_OUTPATH, m_strOutPath);
}

BOOL ClExportDlg::OnCommand(UINT nId) {
    // The first entry whose ID matches runs its handler and counts as handled. Any other ID goes
    // to the base class.
    static constexpr StCOMMAND G_COMMANDS[] = {
        {IDC_BTN_BROWSE, &ClExportDlg::OnBrowse},
        {IDC_BTN_EXECUTE, &ClExportDlg::OnExecute},
        {IDC_BTN_CANCEL, &ClExportDlg::OnCancel},
    };
    for (const StCOMMAND& rCommand : G_COMMANDS)
        if (rCommand.nId == nId) {
            (this->*rCommand.pfnHandler)();
            return TRUE;
        }
    return ClDialog::OnCommand(nId);
}

BOOL ClExportDlg::OnInitDialog() {
    ClDialog::OnInitDialog();
    // Past-results data is refused before the path is set up. EndDialog only marks the dialog to
    // close, so the rest of this method still runs.
    if (m_bPastData) {
        MessageBox(m_hWnd, G_MSG_PASTDATA, G_BOX_TITLE, MB_ICONEXCLAMATION);
        EndDialog(IDC_BTN_CANCEL);
    }
    m_edtOutPath.LimitText(OUTPATH_LIMIT);
    char szPath[PATH_BUF] = {};
    // szPath starts zeroed because LoadOutputPath requires it. A remembered path for this user and
    // data wins; otherwise the default is built.
    if (!LoadOutputPath(szPath))
        _DefaultOutputPath(szPath);
    m_strOutPath = szPath;
    UpdateData(FALSE);
    return TRUE;
}

// The default output folder, else the temporary folder, followed by the pattern; a
// folder near the limit is cut to what the path buffer holds.
void ClExportDlg::_DefaultOutputPath(char* szPath) {
    std::string strPath = ClFileMgr::Inst()->GetAppFolderPath(ClFileMgr::FOLDER_OUTPUT);
    if (strPath.empty()) {
        char szTemp[PATH_BUF] = {};
        // GetTempPath returns the size it needs when the buffer is too small, so a result at or
        // above the buffer size drops the folder. If both folders are empty, the path is just
        // "*.csv".
        if (GetTempPath(sizeof szTemp, szTemp) < sizeof szTemp)
            AddBackslash(szTemp, sizeof szTemp);
        else
            szTemp[0] = '\0';
        strPath = szTemp;
    }
    // A temporary folder "C:\Temp" becomes "C:\Temp\" and then "C:\Temp\*.csv".
    _CopyWhole(szPath, strPath + SZ_PATTERN);
}

void ClExportDlg::OnCancel() {
    // Cancel shows its notice, then ends with IDC_BTN_CANCEL, the same code as the past-data
    // refusal.
    MessageBox(m_hWnd, MSG_CANCEL, G_BOX_TITLE, MB_ICONINFORMATION);
    EndDialog(IDC_BTN_CANCEL);
}

// The framework's default command (Enter with Shift, Ctrl or Alt in the path edit) is
// ignored: only Execute and F12 end the dialog, and only after the path checks.
void ClExportDlg::OnOK() {}

void ClExportDlg::OnBrowse() {
    // Reads the edit first, so a typed path seeds the file dialog.
    UpdateData(TRUE);
    std::string strFolder = SplitFolder(m_strOutPath);
    std::string strName = SplitFileName(m_strOutPath);
    if (strFolder.empty()) {
        // "D:out.csv" opens in D: with the name out.csv.
        const std::size_t nColon = m_strOutPath.rfind(':');
        if (nColon != std::string::npos) {
            strFolder = m_strOutPath.substr(0, nColon + 1);
            strName = m_strOutPath.substr(nColon + 1);
        }
    }
    // Only an existing file can be picked. OFN_NOCHANGEDIR leaves the process's current folder as
    // it was.
    ClFileDialog dlg(SZ_BROWSE_DEFEXT, strName.c_str(),
                     OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     SZ_BROWSE_FILTER, this);
    // strFolder lives until DoModal returns, so the pointer stays valid while the file dialog
    // runs.
    dlg.m_ofn.szInitialDir = strFolder.c_str();
    dlg.m_ofn.szTitle = SZ_BROWSE_TITLE;
    if (dlg.DoModal() == IDOK) {
        // A picked path replaces the edit text directly. Cancelling the file dialog keeps the
        // typed path, and focus moves to Execute either way.
        m_strOutPath = dlg.GetPathName();
        m_edtOutPath.SetWindowText(m_strOutPath.c_str());
    }
    m_btnExecute.SetFocus();
}

BOOL ClExportDlg::PreTranslateMessage(StMSG* pMsg) {
    // A negative GetKeyState means the key is down. With any modifier held, the key goes to the
    // framework, whose default command OnOK ignores.
    const bool bModifier =
        GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    if (pMsg->message != WM_KEYDOWN || bModifier)
        return ClDialog::PreTranslateMessage(pMsg);
    if (pMsg->wParam == VK_RETURN) {
        // Enter in the path edit moves focus instead of executing: to Browse when it is enabled,
        // else to Execute.
        if (pMsg->hwnd == m_edtOutPath.m_hWnd) {
            if (m_btnBrowse.IsWindowEnabled())
                m_btnBrowse.SetFocus();
            else
                m_btnExecute.SetFocus();
            return TRUE;
        }
        if (pMsg->hwnd == m_btnBrowse.m_hWnd) {
            OnBrowse();
            return TRUE;
        }
        if (pMsg->hwnd == m_btnExecute.m_hWnd) {
            OnExecute();
            return TRUE;
        }
    } else if (pMsg->wParam == VK_F12) {
        OnExecute();
        return TRUE;
    }
    return ClDialog::PreTranslateMessage(pMsg);
}

void ClExportDlg::FocusOutPath() {
    m_edtOutPath.SetFocus();
    // Selects the whole path, so typing replaces it.
    m_edtOutPath.SetSel(0, -1);
}

void ClExportDlg::OnExecute() {
    UpdateData(TRUE);
    // A new check runs on each Execute, owned by this window. Only CHECK_OK closes the dialog;
    // after a refusal or a No, the path gets focus with its text selected.
    if (ClOutputCheck(m_rEdition, m_hWnd).Check(m_strOutPath) == ClOutputCheck::CHECK_OK)
        EndDialog(IDC_BTN_EXECUTE);
    else
        FocusOutPath();
}
