// The native Windows backend: the dialog as a system modal dialog built from its resource,
// the system's message boxes and save-as dialog, the wait cursor and a progress window.
// The dialog host's window model decides what the input does; the system's controls only
// show it and pass the user's typing, clicks and keys back.
#include "platform/ui/FileChoice.h"
#include "platform/ui/ProgressMeter.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/WindowBackend.h"
#include "platform/ui/win32/Win32Template.h"
#include "platform/ui/win32/Win32Text.h"

#include <commctrl.h>

#include <utility>
#include <vector>

namespace {

// DialogHost.h gives these names to the dialog host; here the system's are meant.
#pragma push_macro("GetKeyState")
#pragma push_macro("GetFocus")
#undef GetKeyState
#undef GetFocus
bool _KeyHeld(int nVirtKey) {
    return GetKeyState(nVirtKey) < 0;
}
HWND _NativeFocus() {
    return GetFocus();
}
#pragma pop_macro("GetFocus")
#pragma pop_macro("GetKeyState")

// Handles what is waiting for at most dwMaxMs milliseconds, also outside a modal loop,
// where nothing else would let the windows draw themselves.
void _Pump(DWORD dwMaxMs) {
    const DWORD tStart = GetTickCount();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (GetTickCount() - tStart > dwMaxMs)
            break;
    }
}

UINT _KeyMods() {
    UINT fMods = 0;
    if (_KeyHeld(VK_SHIFT))
        fMods |= ClDialogWindow::KEY_SHIFT;
    if (_KeyHeld(VK_CONTROL))
        fMods |= ClDialogWindow::KEY_CTRL;
    if (_KeyHeld(VK_MENU))
        fMods |= ClDialogWindow::KEY_ALT;
    return fMods;
}

// The keys that belong to the dialog rather than to the focused control: Tab, Enter, Esc,
// the function keys and Alt with a letter or digit; 0 for every other key. Alt+F4 stays
// the system's: it closes the window, which is the close box.
UINT _DialogVirtKey(const MSG& msg) {
    const UINT nKey = static_cast<UINT>(msg.wParam);
    const bool bAlt = msg.message == WM_SYSKEYDOWN && _KeyHeld(VK_MENU);
    if (nKey == VK_TAB || nKey == VK_RETURN || nKey == VK_ESCAPE)
        return nKey;
    if (nKey >= VK_F1 && nKey <= VK_F24)
        return bAlt && nKey == VK_F4 ? 0 : nKey;
    if (bAlt && ((nKey >= 'A' && nKey <= 'Z') || (nKey >= '0' && nKey <= '9')))
        return nKey;
    return 0;
}

// The open dialog on the screen: the model's controls as the system's, in model order.
class ClWin32Dialog {
public:
    explicit ClWin32Dialog(ClDialogWindow& rModel) : m_rModel(rModel) {}

    ClDialogWindow& GetModel() const { return m_rModel; }
    HWND GetHwnd() const { return m_hDlg; }

    // Runs the system's modal dialog until the model has ended; rethrows what a handler
    // threw, since it cannot pass through the system's modal loop.
    void RunModal() {
        const std::vector<WORD> vecTemplate = BuildDialogTemplate(m_rModel.GetTemplate());
        ClWin32Dialog* pOuter = std::exchange(s_pOpen, this);
        HHOOK hHook = SetWindowsHookExA(WH_MSGFILTER, _FilterHook, nullptr, GetCurrentThreadId());
        DialogBoxIndirectParamA(GetModuleHandleA(nullptr),
                                reinterpret_cast<const DLGTEMPLATE*>(vecTemplate.data()), nullptr,
                                _DialogProc, reinterpret_cast<LPARAM>(this));
        if (hHook)
            UnhookWindowsHookEx(hHook);
        s_pOpen = pOuter;
        m_hDlg = nullptr;
        m_input.Rethrow();
    }

    // Shows the model's state of one control.
    void Sync(const ClHostWindow& rCtl) {
        const HWND hCtl = _Window(rCtl);
        if (!hCtl)
            return;
        EnableWindow(hCtl, rCtl.IsEnabled());
        if (rCtl.IsKind(StDLGITEM::KIND_EDIT) && m_bTyping)
            return;
        const std::wstring strText = WideFromCp932(rCtl.GetText());
        if (_WindowText(hCtl) != strText) {
            ++m_nSyncing;
            SetWindowTextW(hCtl, strText.c_str());
            --m_nSyncing;
        }
        if (rCtl.IsKind(StDLGITEM::KIND_EDIT)) {
            SendMessageA(hCtl, EM_LIMITTEXT, static_cast<WPARAM>(rCtl.GetLimit()), 0);
            SendMessageA(hCtl, EM_SETSEL, static_cast<WPARAM>(rCtl.GetSelStart()),
                         static_cast<LPARAM>(rCtl.GetSelEnd()));
            SendMessageA(hCtl, EM_SCROLLCARET, 0, 0);
        }
    }

    // Gives the model's focus to its control, the dialog manager's way (the default push
    // button follows the focus); an edit keeps the selection the model gave it. While a
    // handler runs, the focus goes once it has returned.
    void SyncFocus() {
        ClHostWindow* pFocus = m_rModel.GetFocus();
        const HWND hCtl = pFocus ? _Window(*pFocus) : nullptr;
        if (!hCtl || m_input.IsBusy() || _NativeFocus() == hCtl)
            return;
        SendMessageA(m_hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hCtl), TRUE);
        Sync(*pFocus);
    }

private:
    static std::wstring _WindowText(HWND hWnd) {
        std::wstring str(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
        str.resize(static_cast<std::size_t>(
            GetWindowTextW(hWnd, str.data(), static_cast<int>(str.size()))));
        return str;
    }

    HWND _Window(const ClHostWindow& rCtl) const {
        for (std::size_t i = 0; i < m_vecCtls.size(); ++i)
            if (&m_rModel.GetControl(static_cast<int>(i)) == &rCtl)
                return m_vecCtls[i];
        return nullptr;
    }

    ClHostWindow* _Control(HWND hWnd) const {
        for (std::size_t i = 0; i < m_vecCtls.size(); ++i)
            if (m_vecCtls[i] == hWnd)
                return &m_rModel.GetControl(static_cast<int>(i));
        return nullptr;
    }

    // The system's controls are the dialog's children in creation order, which is the
    // resource's.
    void _Created(HWND hDlg) {
        m_hDlg = hDlg;
        for (HWND hCtl = GetWindow(hDlg, GW_CHILD); hCtl; hCtl = GetWindow(hCtl, GW_HWNDNEXT))
            m_vecCtls.push_back(hCtl);
        if (static_cast<int>(m_vecCtls.size()) != m_rModel.GetControlCount()) {
            m_vecCtls.clear(); // a control the system did not create: nothing to mirror
            return;
        }
        for (int i = 0; i < m_rModel.GetControlCount(); ++i)
            Sync(m_rModel.GetControl(i));
        _Centre();
        // The program's only window comes to the front, also where no window manager
        // activates it (Wine under a bare X server).
        SetForegroundWindow(hDlg);
        SyncFocus();
    }

    // In the middle of the work area, as the other backends place it.
    void _Centre() const {
        RECT rcWork{}, rc{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
        GetWindowRect(m_hDlg, &rc);
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        SetWindowPos(m_hDlg, nullptr, rcWork.left + (rcWork.right - rcWork.left - cx) / 2,
                     rcWork.top + (rcWork.bottom - rcWork.top - cy) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The user's input, handed to the model; the dialog ends once the model has.
    template <class FnInput>
    void _Input(FnInput fnInput) {
        if (!m_input.Run(fnInput))
            return;
        if (m_rModel.IsEnded() || m_input.HasFailed())
            EndDialog(m_hDlg, 0);
        else
            SyncFocus();
    }

    // A focus the user moved with the mouse is the model's before it handles a key.
    void _TakeUserFocus() {
        ClHostWindow* pCtl = _Control(_NativeFocus());
        if (pCtl && pCtl != m_rModel.GetFocus() && pCtl->CanFocus())
            m_rModel.UserFocus(pCtl->GetId());
    }

    // TRUE: the message was the dialog's and is handled.
    bool _Filter(const MSG& msg) {
        if (!m_hDlg || m_input.IsBusy() || (msg.hwnd != m_hDlg && !IsChild(m_hDlg, msg.hwnd)))
            return false;
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            const UINT nVirtKey = _DialogVirtKey(msg);
            if (!nVirtKey)
                return false;
            _Input([&] {
                _TakeUserFocus();
                m_rModel.KeyDown(nVirtKey, _KeyMods());
            });
            return true;
        }
        // A letter means nothing to a push button: mnemonics take Alt, as elsewhere.
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            const ClHostWindow* pCtl = _Control(msg.hwnd);
            return pCtl && !pCtl->IsKind(StDLGITEM::KIND_EDIT);
        }
        return false;
    }

    // The user changed the edit's text: the model takes it within its limit. A character
    // without a CP932 form cannot be typed into a program of this code page.
    void _OnEditChange(HWND hEdit) {
        ClHostWindow* pCtl = _Control(hEdit);
        if (!pCtl || m_nSyncing)
            return;
        std::string strText;
        if (!Cp932FromWide(_WindowText(hEdit), strText)) {
            Sync(*pCtl);
            MessageBeep(MB_OK);
            return;
        }
        m_bTyping = true;
        _Input([&] { m_rModel.TypeText(pCtl->GetId(), strText); });
        m_bTyping = false;
        if (!m_rModel.IsEnded() && pCtl->GetText() != strText)
            Sync(*pCtl); // cut to the limit
    }

    BOOL _OnCommand(WPARAM wParam, LPARAM lParam) {
        const HWND hCtl = reinterpret_cast<HWND>(lParam);
        const WORD nCode = HIWORD(wParam);
        if (hCtl && nCode == EN_CHANGE)
            _OnEditChange(hCtl);
        else if (hCtl && nCode == BN_CLICKED && !m_input.IsBusy())
            _Input([&] { m_rModel.Click(LOWORD(wParam)); });
        else
            return FALSE;
        return TRUE;
    }

    static LRESULT CALLBACK _FilterHook(int nCode, WPARAM wParam, LPARAM lParam) {
        if (nCode == MSGF_DIALOGBOX && s_pOpen && s_pOpen->_Filter(*reinterpret_cast<MSG*>(lParam)))
            return TRUE;
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static INT_PTR CALLBACK _DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);

    ClDialogWindow& m_rModel;
    HWND m_hDlg = nullptr;
    std::vector<HWND> m_vecCtls; // in the model's control order
    ClModelInput m_input;
    int m_nSyncing = 0; // the edit's own change notices while we set its text
    bool m_bTyping = false;

    static ClWin32Dialog* s_pOpen;
};

ClWin32Dialog* ClWin32Dialog::s_pOpen = nullptr;
bool g_bWaitCursor = false;

// The wait cursor wherever our windows would set the arrow.
bool _SetWaitCursor() {
    if (!g_bWaitCursor)
        return false;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    return true;
}

INT_PTR CALLBACK ClWin32Dialog::_DialogProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_INITDIALOG) {
        auto* pDlg = reinterpret_cast<ClWin32Dialog*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        pDlg->_Created(hDlg);
        return FALSE; // the focus is set
    }
    auto* pDlg = reinterpret_cast<ClWin32Dialog*>(GetWindowLongPtrA(hDlg, DWLP_USER));
    if (!pDlg)
        return FALSE;
    switch (uMsg) {
    case WM_COMMAND:
        return pDlg->_OnCommand(wParam, lParam);
    case WM_CLOSE:
        if (!pDlg->m_input.IsBusy())
            pDlg->_Input([&] { pDlg->m_rModel.Close(); });
        return TRUE;
    case WM_SETCURSOR:
        if (!_SetWaitCursor())
            return FALSE;
        SetWindowLongPtrA(hDlg, DWLP_MSGRESULT, TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

// The small window that shows how far a long export has come; no close box, since the
// export cannot be stopped from it.
class ClWin32Progress {
public:
    ClWin32Progress() {
        static const ATOM s_atom = _Register();
        const DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_BORDER;
        RECT rc{0, 0, 360, 84};
        AdjustWindowRect(&rc, dwStyle, FALSE);
        m_hWnd = s_atom ? CreateWindowExW(WS_EX_TOPMOST, CLASS_NAME,
                                          WideFromCp932("減価償却").c_str(), dwStyle, CW_USEDEFAULT,
                                          CW_USEDEFAULT, rc.right - rc.left, rc.bottom - rc.top,
                                          nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)
                        : nullptr;
        if (!m_hWnd)
            return;
        m_hFont = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0,
                              0, 0, L"MS UI Gothic");
        m_hText = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT, 12, 12, 336,
                                  20, m_hWnd, nullptr, nullptr, nullptr);
        SendMessageA(m_hText, WM_SETFONT, reinterpret_cast<WPARAM>(m_hFont), FALSE);
        m_hGauge = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 12, 44, 336, 20,
                                   m_hWnd, nullptr, nullptr, nullptr);
        SendMessageA(m_hGauge, PBM_SETRANGE32, 0, GAUGE_RANGE);
        _Centre();
        ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    }
    ~ClWin32Progress() {
        if (m_hWnd)
            DestroyWindow(m_hWnd);
        if (m_hFont)
            DeleteObject(m_hFont);
    }
    ClWin32Progress(const ClWin32Progress&) = delete;
    ClWin32Progress& operator=(const ClWin32Progress&) = delete;

    void Set(LONG lDone, LONG lTotal) {
        if (!m_hWnd)
            return;
        SetWindowTextW(m_hText, WideFromCp932(ProgressText(lDone, lTotal)).c_str());
        SendMessageA(m_hGauge, PBM_SETPOS,
                     static_cast<WPARAM>(static_cast<long long>(lDone) * GAUGE_RANGE / lTotal), 0);
        UpdateWindow(m_hWnd);
    }

private:
    static constexpr int GAUGE_RANGE = 1000;
    static constexpr const wchar_t* CLASS_NAME = L"GkProgress";

    static ATOM _Register() {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&icc);
        WNDCLASSW wc{};
        wc.lpfnWndProc = _WndProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = CLASS_NAME;
        return RegisterClassW(&wc);
    }

    static LRESULT CALLBACK _WndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        if (uMsg == WM_SETCURSOR && _SetWaitCursor())
            return TRUE;
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    void _Centre() const {
        RECT rcWork{}, rc{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
        GetWindowRect(m_hWnd, &rc);
        SetWindowPos(m_hWnd, nullptr, (rcWork.left + rcWork.right - (rc.right - rc.left)) / 2,
                     (rcWork.top + rcWork.bottom - (rc.bottom - rc.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND m_hWnd = nullptr;
    HWND m_hText = nullptr;
    HWND m_hGauge = nullptr;
    HFONT m_hFont = nullptr;
};

// "Name|pattern|...||" of the program to the system's "Name\0pattern\0...\0\0".
std::string _Filter(const char* szFilter) {
    std::string str = szFilter ? szFilter : "";
    for (char& c : str)
        if (c == '|')
            c = '\0';
    return str + std::string(2, '\0');
}

class ClWin32Backend : public ClWindowBackend<ClWin32Dialog, ClWin32Progress, _Pump> {
public:
    ~ClWin32Backend() override { g_bWaitCursor = false; }

    int Show(HWND hOwner, const char* szText, const char* szCaption, UINT uType) override {
        return MessageBoxA(_Owner(hOwner), szText ? szText : "", szCaption ? szCaption : "", uType);
    }

    // The system's dialog checks the folder, the file and the default extension itself;
    // the shared checks run after it all the same, so that every backend accepts alike.
    BOOL SaveAs(const StOPENFILENAME& rOfn, std::string& strPath) override {
        const std::string strFilter = _Filter(rOfn.szFilter);
        std::string strDir = rOfn.szInitialDir ? rOfn.szInitialDir : "";
        char szFile[MAX_PATH] = {};
        lstrcpynA(szFile, rOfn.szFile ? rOfn.szFile : "", sizeof szFile);
        for (;;) {
            OPENFILENAMEA ofn{};
            ofn.lStructSize = sizeof ofn;
            ofn.hwndOwner = _Owner(rOfn.hOwner);
            ofn.lpstrFilter = strFilter.c_str();
            ofn.nFilterIndex = 1;
            ofn.lpstrFile = szFile;
            ofn.nMaxFile = sizeof szFile;
            ofn.lpstrInitialDir = strDir.empty() ? nullptr : strDir.c_str();
            ofn.lpstrTitle = rOfn.szTitle;
            ofn.lpstrDefExt = rOfn.szDefExt;
            ofn.Flags = rOfn.dwFlags | OFN_EXPLORER;
            if (!GetSaveFileNameA(&ofn))
                return FALSE;
            strPath = szFile;
            std::string strComplaint;
            if (CheckFileChoice(rOfn, strPath, strComplaint))
                return TRUE;
            MessageBoxA(ofn.hwndOwner, strComplaint.c_str(), rOfn.szTitle ? rOfn.szTitle : "",
                        MB_ICONEXCLAMATION);
            strDir.clear(); // the system's dialog opens where the user left it
        }
    }

    void SetWaitCursor(BOOL bOn) override {
        g_bWaitCursor = bOn != FALSE;
        SetCursor(LoadCursor(nullptr, bOn ? IDC_WAIT : IDC_ARROW));
    }

    // Keys and clicks that arrived while a viewer was open have no effect.
    void DiscardInput() override {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) ||
               PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        _Pump(0);
    }

private:
    // The system's window of an owner of the dialog host; none before the dialog is on
    // the screen.
    HWND _Owner(HWND hOwner) const {
        const ClWin32Dialog* pDlg = hOwner ? _DialogOf(*ClHostWindow::Of(hOwner)) : nullptr;
        return pDlg ? pDlg->GetHwnd() : nullptr;
    }
};

} // namespace

// The window backend of Windows. A desktop that takes no window (Wine without a display)
// leaves the program without a user interface.
std::unique_ptr<ClUiBackend> CreateGuiBackend(const std::string& strArg, std::string& strError) {
    (void)strArg;
    const HWND hProbe = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                        GetModuleHandleA(nullptr), nullptr);
    if (!hProbe) {
        strError = "the window user interface cannot open the display";
        return nullptr;
    }
    DestroyWindow(hProbe);
    return std::make_unique<ClWin32Backend>();
}
