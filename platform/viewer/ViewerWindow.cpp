// The viewer's window: the text read-only in a frame, from its first line, with a margin
// around it and a status line that says how to close it; the close box, Ctrl+W, Ctrl+Q
// and Esc close it.
#include "platform/MessageBox.h"
#include "platform/ui/gui/GuiMessageBox.h"
#include "platform/ui/gui/GuiSupport.h"
#include "platform/viewer/ViewerShow.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

constexpr int MARGIN = 8; // pixels between the text and the frame's edges

class ClViewerFrame : public wxFrame {
public:
    explicit ClViewerFrame(const StVIEWDOC& rDoc)
        : wxFrame(nullptr, wxID_ANY,
                  wxString::FromUTF8(rDoc.strName) + WxFromCp932(" - ワードパッド"),
                  wxDefaultPosition, wxSize(720, 480)),
          m_timer(this) {
        auto* pPanel = new wxPanel(this);
        m_pText = new wxTextCtrl(pPanel, wxID_ANY, wxString::FromUTF8(rDoc.strText),
                                 wxDefaultPosition, wxDefaultSize,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxBORDER_NONE);
        m_pText->SetFont(DialogFont("ＭＳ ゴシック", 10));
        m_pText->SetInsertionPoint(0); // the toolkit leaves the caret at the text's end
        pPanel->SetBackgroundColour(m_pText->GetBackgroundColour());
        auto* pSizer = new wxBoxSizer(wxVERTICAL);
        pSizer->Add(m_pText, 1, wxEXPAND | wxALL, MARGIN);
        pPanel->SetSizer(pSizer);
        CreateStatusBar()->SetStatusText(WxFromCp932("Esc, Ctrl+W: 閉じる"));
        wxAcceleratorEntry aEntries[] = {
            {wxACCEL_CTRL, 'W', wxID_CLOSE},
            {wxACCEL_CTRL, 'Q', wxID_CLOSE},
            {wxACCEL_NORMAL, WXK_ESCAPE, wxID_CLOSE},
        };
        SetAcceleratorTable(wxAcceleratorTable(std::size(aEntries), aEntries));
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
        // The text control scrolls to its end when it gets its text before it has a size:
        // once it is on the screen, the view goes back to the first line.
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown())
                m_timer.StartOnce(100);
        });
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { _ToFirstLine(); });
        Centre();
    }

private:
    void _ToFirstLine() {
        m_pText->SetInsertionPoint(0);
        m_pText->ShowPosition(0);
        if (++m_nChecks < 5) {
            m_timer.StartOnce(100); // again, once the toolkit has laid it out
            return;
        }
        long nCol = 0, nRow = 0;
        m_pText->HitTest(wxPoint(1, 1), &nCol, &nRow);
        GuiDump("viewertop " + std::to_string(nRow) + ' ' +
                m_pText->GetLineText(nRow).utf8_string() + '\n');
    }

    wxTextCtrl* m_pText;
    wxTimer m_timer;
    int m_nChecks = 0;
};

} // namespace

BOOL ShowInWindow(const StVIEWDOC& rDoc, BOOL bLoaded, const std::string& strError) {
    if (!ClGuiSession::Start())
        return FALSE;
    if (bLoaded) {
        wxTheApp->SetExitOnFrameDelete(true);
        (new ClViewerFrame(rDoc))->Show();
        wxTheApp->OnRun();
    } else {
        GuiMessageBox(nullptr, wxString::FromUTF8(strError), WxFromCp932("ワードパッド"),
                      MB_ICONEXCLAMATION);
    }
    ClGuiSession::Stop();
    return TRUE;
}
