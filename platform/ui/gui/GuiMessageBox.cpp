// The window backend's message box: icon, broken text and buttons in Windows' order.
#include "platform/ui/gui/GuiMessageBox.h"

#include "platform/MessageBox.h"
#include "platform/ui/gui/GuiSupport.h"

#include <algorithm>
#include <span>
#include <sstream>
#include <vector>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {

// nResult is the code EndModal returns; an nLetter of 0 means no key answers with this button.
struct StBOXBUTTON {
    const char* szLabel; // CP932
    int nResult;
    int nLetter; // answers the box, with or without Alt
};

// Entries run from left to right, and the first one becomes the default, focused button; the click
// handlers keep references into these arrays.
constexpr StBOXBUTTON G_OK_BUTTONS[] = {{"OK", IDOK, 0}};
constexpr StBOXBUTTON G_YESNO_BUTTONS[] = {{"はい(&Y)", IDYES, 'Y'}, {"いいえ(&N)", IDNO, 'N'}};

// Any other icon value, or no icon at all, gives an empty ID, and the constructor then adds no
// bitmap.
wxArtID _Icon(UINT uType) {
    switch (uType & MB_ICONMASK) {
    case MB_ICONQUESTION:
        return wxART_QUESTION;
    case MB_ICONEXCLAMATION:
        return wxART_WARNING;
    case MB_ICONINFORMATION:
        return wxART_INFORMATION;
    case MB_ICONSTOP:
        return wxART_ERROR;
    default:
        return wxArtID();
    }
}

// One line of text broken where it grows wider than nWidth: after the last blank when
// one lies in the second half of the piece, else between two characters.
void _BreakLine(wxClientDC& dc, const wxString& strLine, int nWidth, wxString& strOut) {
    // anEnds[i] is the pixel extent from the start of strLine through character i, so anEnds[i] -
    // nOffset is the width of the current piece from nStart through i.
    wxArrayInt anEnds;
    dc.GetPartialTextExtents(strLine, anEnds);
    std::size_t nStart = 0;
    int nOffset = 0;
    for (std::size_t i = 0; i < strLine.length(); ++i) {
        // The i == nStart exception keeps a single character that is wider than nWidth on its own
        // line, so a piece is never empty.
        if (anEnds[i] - nOffset <= nWidth || i == nStart)
            continue;
        std::size_t nBreak = strLine.find_last_of(' ', i);
        // For example, with nStart 0 and an overflow at i 10, a blank at 7 lies past 0 + 10/2, so
        // the break falls after it at 8 and the blank ends the upper line. A blank at 3, or one
        // before nStart, breaks at 10, between two characters.
        if (nBreak == wxString::npos || nBreak <= nStart + (i - nStart) / 2)
            nBreak = i;
        else
            ++nBreak;
        strOut += strLine.substr(nStart, nBreak - nStart) + '\n';
        nStart = nBreak;
        // nOffset becomes the extent of everything before the new piece, so later widths are
        // measured from nBreak; nBreak is above nStart here, so nBreak - 1 is valid.
        nOffset = nBreak ? anEnds[nBreak - 1] : 0;
    }
    // The rest of the line, which fits in nWidth, ends the output without a trailing newline.
    strOut += strLine.substr(nStart);
}

class ClGuiBox : public wxDialog {
public:
    // A Yes/No box is built without wxCLOSE_BOX, so only its two answers end it.
    ClGuiBox(wxWindow* pOwner, const wxString& strText, const wxString& strCaption, UINT uType)
        : wxDialog(pOwner, wxID_ANY, strCaption, wxDefaultPosition, wxDefaultSize,
                   wxCAPTION | wxSYSTEM_MENU | (_IsYesNo(uType) ? 0 : wxCLOSE_BOX)),
          m_bYesNo(_IsYesNo(uType)) {
        // The font must be set before wrapping, because GuiWrapText measures with the window's
        // font.
        SetFont(DialogFont("MS UI Gothic", 9));
        auto* pTop = new wxBoxSizer(wxHORIZONTAL);
        if (const wxArtID icon = _Icon(uType); !icon.empty())
            pTop->Add(new wxStaticBitmap(this, wxID_ANY,
                                         wxArtProvider::GetBitmap(icon, wxART_MESSAGE_BOX)),
                      0, wxRIGHT, 12);
        // The wrap width is 3/5 of the display's work area but never under 200 px: a screen 1920
        // px wide gives 1152.
        m_strShown =
            GuiWrapText(*this, strText, std::max(200, wxGetClientDisplayRect().width * 3 / 5));
        m_pText = new wxStaticText(this, wxID_ANY, m_strShown);
        pTop->Add(m_pText, 0, wxALIGN_CENTER_VERTICAL);
        auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
        for (const StBOXBUTTON& rButton : _Buttons()) {
            auto* pButton = new wxButton(this, wxID_ANY, WxFromCp932(rButton.szLabel));
            pButton->Bind(wxEVT_BUTTON,
                          [this, &rButton](wxCommandEvent&) { EndModal(rButton.nResult); });
            pButtons->Add(pButton, 0, wxLEFT | wxRIGHT, 4);
            m_vecButtons.push_back(pButton);
        }
        auto* pAll = new wxBoxSizer(wxVERTICAL);
        pAll->Add(pTop, 0, wxALL, 14);
        pAll->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 12);
        SetSizerAndFit(pAll);
        // Neither button table is empty, so front() always exists.
        m_vecButtons.front()->SetDefault();
        m_vecButtons.front()->SetFocus();
        Bind(wxEVT_CHAR_HOOK, &ClGuiBox::_OnCharHook, this);
        Bind(wxEVT_CLOSE_WINDOW, &ClGuiBox::_OnClose, this);
        // CallAfter runs the dump after the show event has been handled, so the sizes it reports
        // are those of the laid-out box.
        Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
            event.Skip();
            if (event.IsShown())
                CallAfter([this] { _DumpShown(); });
        });
        CentreOnScreen();
    }

private:
    static bool _IsYesNo(UINT uType) { return (uType & MB_TYPEMASK) == MB_YESNO; }

    std::span<const StBOXBUTTON> _Buttons() const {
        if (m_bYesNo)
            return G_YESNO_BUTTONS;
        return G_OK_BUTTONS;
    }

    void _OnCharHook(wxKeyEvent& event) {
        const int nKey = event.GetKeyCode();
        // Lowercase keys fold to uppercase. Alt is not checked, so Y and Alt+Y both answer, while
        // Ctrl+Y does not. The OK button's letter is 0, so no key matches it.
        const int nLetter = nKey >= 'a' && nKey <= 'z' ? nKey - 'a' + 'A' : nKey;
        for (const StBOXBUTTON& rButton : _Buttons())
            if (rButton.nLetter && rButton.nLetter == nLetter && !event.ControlDown())
                return EndModal(rButton.nResult);
        if (nKey == WXK_ESCAPE) {
            if (!m_bYesNo)
                EndModal(IDOK);
            return; // a question has no cancel: Esc does nothing
        }
        // Other keys go on to their usual handling, such as Enter on the default button or Tab.
        event.Skip();
    }

    // The window manager's close (the box's close button, Alt+F4): OK for a box that only
    // informs; a question waits for its answer.
    void _OnClose(wxCloseEvent& event) {
        // A close that cannot be vetoed still ends a Yes/No box, and it returns IDOK.
        if (m_bYesNo && event.CanVeto()) {
            event.Veto();
            return;
        }
        EndModal(IDOK);
    }

    // "msgboxshown W H | TEXTW TEXTH | BUTTON BUTTON | LINE\nLINE": the box's client size,
    // the text's size, the button labels from left to right and the text as broken.
    void _DumpShown() const {
        std::vector<wxButton*> vecOrder = m_vecButtons;
        // Sorting by x lists the labels as they appear on screen rather than in the order they
        // were created.
        std::sort(vecOrder.begin(), vecOrder.end(), [](const wxButton* pA, const wxButton* pB) {
            return pA->GetPosition().x < pB->GetPosition().x;
        });
        std::ostringstream out;
        // GetRight and GetBottom are inclusive, so +1 gives the text's right and bottom edges in
        // client coordinates.
        out << "msgboxshown " << GetClientSize().x << ' ' << GetClientSize().y << " | "
            << m_pText->GetRect().GetRight() + 1 << ' ' << m_pText->GetRect().GetBottom() + 1
            << " |";
        for (const wxButton* pButton : vecOrder)
            out << ' ' << pButton->GetLabel().utf8_string();
        wxString strLines = m_strShown;
        // Newlines are escaped so each record stays on one dump line.
        strLines.Replace("\n", "\\n");
        out << " | " << strLines.utf8_string() << '\n';
        GuiDump(out.str());
    }

    bool m_bYesNo;
    // Keeps the wrapped text so the dump reports the lines exactly as they are shown.
    wxString m_strShown;
    wxStaticText* m_pText = nullptr;
    std::vector<wxButton*> m_vecButtons;
};

} // namespace

wxString GuiWrapText(wxWindow& rWnd, const wxString& strText, int nWidth) {
    wxClientDC dc(&rWnd);
    dc.SetFont(rWnd.GetFont());
    wxString strOut;
    std::size_t nStart = 0;
    // Each line between newlines is broken on its own and its newline is put back. The piece after
    // the last newline, which may be empty, is handled after the loop.
    for (std::size_t nEnd; (nEnd = strText.find('\n', nStart)) != wxString::npos;
         nStart = nEnd + 1) {
        _BreakLine(dc, strText.substr(nStart, nEnd - nStart), nWidth, strOut);
        strOut += '\n';
    }
    _BreakLine(dc, strText.substr(nStart), nWidth, strOut);
    return strOut;
}

int GuiMessageBox(wxWindow* pOwner, const wxString& strText, const wxString& strCaption,
                  UINT uType) {
    ClGuiBox box(pOwner, strText, strCaption, uType);
    // ShowModal returns the code given to EndModal: IDOK, IDYES or IDNO.
    return box.ShowModal();
}
