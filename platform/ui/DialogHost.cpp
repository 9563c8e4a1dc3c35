// The dialog host: the application object's run, modal dialogs with their data exchange and
// keys, the save-as dialog, the wait cursor, and process notices to the backend.
#include "platform/DialogHost.h"

#include "platform/MessageBox.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/UiBackend.h"

#include <cstdio>

// Gives the high bit (pressed) for Shift, Ctrl or Alt when the open dialog reports that modifier;
// any other key leaves fWanted at 0 and so always gives 0.
short GetKeyState(int nVirtKey) {
    const UINT fMods = ClDialogWindow::CurrentKeyMods();
    UINT fWanted = 0;
    if (nVirtKey == static_cast<int>(VK_SHIFT))
        fWanted = ClDialogWindow::KEY_SHIFT;
    else if (nVirtKey == static_cast<int>(VK_CONTROL))
        fWanted = ClDialogWindow::KEY_CTRL;
    else if (nVirtKey == static_cast<int>(VK_MENU))
        fWanted = ClDialogWindow::KEY_ALT;
    return (fMods & fWanted) ? static_cast<short>(-0x8000) : 0;
}

HWND GetFocus() {
    // Focus is looked up only in the dialog window that Open() returns, and null comes back when
    // there is none or it has no focused control.
    ClDialogWindow* pOpen = ClDialogWindow::Open();
    return pOpen && pOpen->GetFocus() ? pOpen->GetFocus()->Handle() : nullptr;
}

// ---------------------------------------------------------------------------------------

int ClWnd::GetDlgCtrlID() const {
    // An unattached wrapper reports ID 0.
    return m_hWnd ? ClHostWindow::Of(m_hWnd)->GetId() : 0;
}

void ClWnd::SetWindowText(const char* szText) {
    if (m_hWnd)
        ClHostWindow::Of(m_hWnd)->GetDialog().SetText(*ClHostWindow::Of(m_hWnd),
                                                      szText ? szText : "");
}

void ClWnd::GetWindowText(std::string& strText) const {
    if (m_hWnd)
        strText = ClHostWindow::Of(m_hWnd)->GetText();
    else
        strText.clear();
}

BOOL ClWnd::EnableWindow(BOOL bEnable) {
    if (!m_hWnd)
        return FALSE;
    // The old state is read before the change so the result follows the Windows rule: nonzero when
    // the control was disabled beforehand.
    const BOOL bWasDisabled = !ClHostWindow::Of(m_hWnd)->IsEnabled();
    ClHostWindow::Of(m_hWnd)->GetDialog().SetEnabled(*ClHostWindow::Of(m_hWnd), bEnable != FALSE);
    return bWasDisabled;
}

BOOL ClWnd::IsWindowEnabled() const {
    return m_hWnd && ClHostWindow::Of(m_hWnd)->IsEnabled();
}

void ClWnd::SetFocus() {
    if (m_hWnd)
        ClHostWindow::Of(m_hWnd)->GetDialog().SetFocus(
            ClHostWindow::Of(m_hWnd)->GetItem() ? ClHostWindow::Of(m_hWnd) : nullptr);
}

void ClEdit::LimitText(int nChars) {
    if (m_hWnd)
        ClHostWindow::Of(m_hWnd)->GetDialog().SetLimit(*ClHostWindow::Of(m_hWnd), nChars);
}

// The model keeps no scroll position: a backend shows the caret, which is nEnd.
void ClEdit::SetSel(int nStart, int nEnd, BOOL bNoScroll) {
    (void)bNoScroll;
    if (m_hWnd)
        ClHostWindow::Of(m_hWnd)->GetDialog().SetSel(*ClHostWindow::Of(m_hWnd), nStart, nEnd);
}

// ---------------------------------------------------------------------------------------

void DDX_Control(ClDataExchange* pDX, int nId, ClWnd& rControl) {
    // A wrapper is bound only once; each bound one is recorded so that DoModal can clear its
    // handle when the window goes away.
    ClDialog* pDlg = pDX->m_pDlgWnd;
    if (rControl.m_hWnd)
        return;
    rControl.m_hWnd = pDlg->GetDlgItem(nId);
    if (rControl.m_hWnd)
        pDlg->m_vecAttached.push_back(&rControl);
}

void DDX_Text(ClDataExchange* pDX, int nId, std::string& strValue) {
    // A temporary wrapper is enough here; with no such control the value is left as it is in both
    // directions.
    ClWnd wnd(pDX->m_pDlgWnd->GetDlgItem(nId));
    if (!wnd.m_hWnd)
        return;
    if (pDX->m_bSaveAndValidate)
        wnd.GetWindowText(strValue);
    else
        wnd.SetWindowText(strValue.c_str());
}

// ---------------------------------------------------------------------------------------

ClDialog::ClDialog(const StDLGTEMPLATE& rTemplate, HWND hParent)
    : m_rTemplate(rTemplate), m_hParent(hParent) {}

ClDialog::~ClDialog() = default;

int ClDialog::DoModal() {
    ClUiBackend* pBackend = ClUiBackend::Active();
    // With no active backend no window is made, and the result is -1.
    if (!pBackend)
        return -1;
    // The wrappers must not outlive the window, also when a handler throws.
    struct StDetach {
        ClDialog& rDlg;
        ~StDetach() {
            for (ClWnd* pWnd : rDlg.m_vecAttached)
                pWnd->m_hWnd = nullptr;
            rDlg.m_vecAttached.clear();
            rDlg.m_hWnd = nullptr;
            rDlg.m_pWindow = nullptr;
        }
    };
    ClDialogWindow wnd(*this);
    // Declared after wnd, so it is destroyed first: the handles are cleared while the window still
    // exists.
    StDetach detach{*this};
    m_pWindow = &wnd;
    m_hWnd = wnd.Handle();
    return wnd.Run(*pBackend);
}

void ClDialog::EndDialog(int nResult) {
    // Outside DoModal there is no window, and nothing happens.
    if (m_pWindow)
        m_pWindow->End(nResult);
}

BOOL ClDialog::UpdateData(BOOL bSaveAndValidate) {
    ClDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // Always TRUE, so OnOK always ends the dialog with IDOK.
    return TRUE;
}

HWND ClDialog::GetDlgItem(int nId) const {
    ClHostWindow* pCtl = m_pWindow ? m_pWindow->FindControl(nId) : nullptr;
    return pCtl ? pCtl->Handle() : nullptr;
}

BOOL ClDialog::PreTranslateMessage(StMSG* pMsg) {
    (void)pMsg;
    return FALSE;
}

BOOL ClDialog::OnCommand(UINT nId) {
    // TRUE when the ID is OK or Cancel; any other command is left to the caller.
    if (nId == static_cast<UINT>(IDOK))
        OnOK();
    else if (nId == static_cast<UINT>(IDCANCEL))
        OnCancel();
    else
        return FALSE;
    return TRUE;
}

void ClDialog::DoDataExchange(ClDataExchange* pDX) {
    (void)pDX;
}

BOOL ClDialog::OnInitDialog() {
    // Loads the members into the controls before the dialog is shown.
    UpdateData(FALSE);
    return TRUE;
}

void ClDialog::OnOK() {
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void ClDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

// ---------------------------------------------------------------------------------------

ClFileDialog::ClFileDialog(const char* szDefExt, const char* szFileName, DWORD dwFlags,
                           const char* szFilter, ClWnd* pParent)
    : m_ofn{pParent ? pParent->m_hWnd : nullptr,
            szFilter,
            szFileName,
            nullptr,
            nullptr,
            szDefExt,
            dwFlags} {}

int ClFileDialog::DoModal() {
    ClUiBackend* pBackend = ClUiBackend::Active();
    std::string strPath;
    // No backend, or a refused save-as, counts as Cancel and leaves m_strPath unchanged.
    if (!pBackend || !pBackend->SaveAs(m_ofn, strPath))
        return IDCANCEL;
    m_strPath = strPath;
    return IDOK;
}

// ---------------------------------------------------------------------------------------

namespace {

ClWinApp* g_pApp = nullptr;
// Nesting depth of wait-cursor requests; the cursor is shown while it is above zero.
int g_nWaitCursor = 0;

void _ShowWaitCursor(BOOL bOn) {
    if (ClUiBackend* pBackend = ClUiBackend::Active())
        pBackend->SetWaitCursor(bOn);
}

// The cursor changes only at the edges: begin, begin, end, end shows it on the first begin and
// hides it on the last end. An end at depth zero is ignored, and a restore (0) shows it again only
// while the depth is above zero.
void _DoWaitCursor(int nCode) {
    if (nCode > 0 && g_nWaitCursor++ == 0)
        _ShowWaitCursor(TRUE);
    else if (nCode < 0 && g_nWaitCursor > 0 && --g_nWaitCursor == 0)
        _ShowWaitCursor(FALSE);
    else if (nCode == 0 && g_nWaitCursor > 0)
        _ShowWaitCursor(TRUE);
}

} // namespace

ClWinApp::ClWinApp() = default;
ClWinApp::~ClWinApp() = default;

ClWinApp* ClWinApp::Get() {
    return g_pApp;
}

int ClWinApp::Run() {
    const std::string strSpec = ClUiBackend::ChosenSpec();
    std::string strError;
    // An empty spec means no backend can be chosen, so no activation is tried.
    if (strSpec.empty())
        strError = "no user interface: no display, and standard input is not a terminal "
                   "(set GKLINK_UI to gui, tui or script:HOSTPATH)";
    else
        ClUiBackend::Activate(strSpec, strError);
    if (!ClUiBackend::Active()) {
        std::fprintf(stderr, "%s\n", strError.c_str());
        // Exit code 2 tells the caller that no interface could start.
        return 2;
    }
    // Runs on every exit after activation, a throw included: the application pointer is cleared
    // and the backend deactivated.
    struct StEnd {
        ~StEnd() {
            g_pApp = nullptr;
            ClUiBackend::Activate(nullptr);
        }
    } end;
    g_pApp = this;
    try {
        InitInstance();
    } catch (...) {
        // ExitInstance still runs when InitInstance throws, and the exception then passes on.
        ExitInstance();
        throw;
    }
    return ExitInstance();
}

BOOL ClWinApp::InitInstance() {
    return TRUE;
}
int ClWinApp::ExitInstance() {
    return 0;
}

void ClWinApp::BeginWaitCursor() {
    _DoWaitCursor(1);
}
void ClWinApp::EndWaitCursor() {
    _DoWaitCursor(-1);
}
void ClWinApp::RestoreWaitCursor() {
    _DoWaitCursor(0);
}

ClWaitCursor::ClWaitCursor() {
    _DoWaitCursor(1);
}
ClWaitCursor::~ClWaitCursor() {
    _DoWaitCursor(-1);
}
void ClWaitCursor::Restore() {
    _DoWaitCursor(0);
}

// ---------------------------------------------------------------------------------------

void ClDialogHost::NotifyExec(const char* szCmdLine, const char* szCurDir, BOOL bStarted) {
    if (ClUiBackend* pBackend = ClUiBackend::Active())
        pBackend->ProcessStarted(szCmdLine ? szCmdLine : "", szCurDir ? szCurDir : "", bStarted);
}

void ClDialogHost::PumpMessages(DWORD dwMaxMs) {
    if (ClUiBackend* pBackend = ClUiBackend::Active())
        pBackend->PumpMessages(dwMaxMs);
}

void ClDialogHost::DiscardInput() {
    if (ClUiBackend* pBackend = ClUiBackend::Active())
        pBackend->DiscardInput();
}
