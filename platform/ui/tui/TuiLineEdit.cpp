// The terminal's one-line text field: caret, selection and horizontal scrolling.
#include "platform/ui/tui/TuiLineEdit.h"

#include <algorithm>

// The anchor and caret are clamped into the new text, so SetText(L"abc", 0, 9) gives a caret of 3;
// the scroll is only pulled back so it never lies past the caret, and the next Draw finishes the
// scrolling.
void ClTuiLineEdit::SetText(std::wstring text, int nAnchor, int nCaret) {
    m_strText = std::move(text);
    const int nLen = static_cast<int>(m_strText.size());
    m_nAnchor = std::clamp(nAnchor, 0, nLen);
    m_nCaret = std::clamp(nCaret, 0, nLen);
    m_nScroll = std::min(m_nScroll, m_nCaret);
}

// Erases the characters between anchor and caret in either order and collapses both to the start:
// anchor 5, caret 2 erases three characters from index 2 and leaves both at 2; with no selection
// it erases nothing.
void ClTuiLineEdit::_DeleteSel() {
    const int nFrom = std::min(m_nAnchor, m_nCaret);
    m_strText.erase(static_cast<std::size_t>(nFrom),
                    static_cast<std::size_t>(std::abs(m_nCaret - m_nAnchor)));
    m_nAnchor = m_nCaret = nFrom;
}

// Moving without bSelect drags the anchor along, which collapses any selection.
void ClTuiLineEdit::_Move(int nTo, bool bSelect) {
    m_nCaret = std::clamp(nTo, 0, static_cast<int>(m_strText.size()));
    if (!bSelect)
        m_nAnchor = m_nCaret;
}

ClTuiLineEdit::_Result ClTuiLineEdit::Key(const StTUIKEY& key) {
    const int nLen = static_cast<int>(m_strText.size());
    if (key.eKind == StTUIKEY::KIND_CHAR) {
        // A typed character replaces the selection: deleting it first leaves the caret where the
        // character goes.
        _DeleteSel();
        m_strText.insert(static_cast<std::size_t>(m_nCaret), 1, key.wch);
        _Move(m_nCaret + 1, false);
        return EDIT_CHANGED;
    }
    // Keys that carry a virtual key (Tab, Enter, function keys, Alt combinations) belong to the
    // dialog, so the field reports them ignored and leaves them to its caller.
    if (key.eKind != StTUIKEY::KIND_SPECIAL || key.nVirtKey)
        return EDIT_IGNORED;
    switch (key.nCode) {
    case ClTuiTerminal::SPECIAL_BACKSPACE:
    case ClTuiTerminal::SPECIAL_DELETE: {
        if (!_HasSel()) {
            const bool bBack = key.nCode == ClTuiTerminal::SPECIAL_BACKSPACE;
            if (bBack ? m_nCaret == 0 : m_nCaret == nLen)
                return EDIT_IGNORED;
            // With no selection the neighbouring character becomes a one-character selection, so
            // the same _DeleteSel removes it: Backspace at caret 3 sets the anchor to 2 and erases
            // index 2.
            m_nAnchor = m_nCaret + (bBack ? -1 : 1);
        }
        _DeleteSel();
        return EDIT_CHANGED;
    }
    case ClTuiTerminal::SPECIAL_LEFT:
        // Over a selection Left and Right collapse it to its near end instead of stepping; at
        // either end of the text _Move clamps the step away and the key is still reported as a
        // move.
        _Move(_HasSel() ? std::min(m_nAnchor, m_nCaret) : m_nCaret - 1, false);
        return EDIT_MOVED;
    case ClTuiTerminal::SPECIAL_RIGHT:
        _Move(_HasSel() ? std::max(m_nAnchor, m_nCaret) : m_nCaret + 1, false);
        return EDIT_MOVED;
    case ClTuiTerminal::SPECIAL_HOME:
    case ClTuiTerminal::SPECIAL_SHIFT_HOME:
        _Move(0, key.nCode == ClTuiTerminal::SPECIAL_SHIFT_HOME);
        return EDIT_MOVED;
    case ClTuiTerminal::SPECIAL_END:
    case ClTuiTerminal::SPECIAL_SHIFT_END:
        _Move(nLen, key.nCode == ClTuiTerminal::SPECIAL_SHIFT_END);
        return EDIT_MOVED;
    case ClTuiTerminal::SPECIAL_SHIFT_LEFT:
        _Move(m_nCaret - 1, true);
        return EDIT_MOVED;
    case ClTuiTerminal::SPECIAL_SHIFT_RIGHT:
        _Move(m_nCaret + 1, true);
        return EDIT_MOVED;
    default:
        return EDIT_IGNORED;
    }
}

// The caret keeps a cell of its own at the right edge, as an edit's caret does.
void ClTuiLineEdit::_ScrollToCaret(int nCells) {
    // The scroll is kept in [0, caret] first, so the substring below is never negative in length.
    m_nScroll = std::clamp(m_nScroll, 0, m_nCaret);
    const auto cellsToCaret = [this] {
        return TuiCells(std::wstring_view(m_strText).substr(
            static_cast<std::size_t>(m_nScroll), static_cast<std::size_t>(m_nCaret - m_nScroll)));
    };
    // Advances the scroll until the text from it to the caret fits in nCells - 1 cells: with 5
    // cells and the caret at 8 in narrow text, the scroll goes from 0 to 4.
    while (m_nScroll < m_nCaret && cellsToCaret() > nCells - 1)
        ++m_nScroll;
}

int ClTuiLineEdit::Draw(int nRow, int nCol, int nCells, bool bFocused) {
    _ScrollToCaret(nCells);
    // The whole width is underlined first, so the cells past the text still show the field.
    ClTuiTerminal::Fill(nRow, nCol, nCells, ClTuiTerminal::ATTR_UNDERLINE);
    const int nSelFrom = std::min(m_nAnchor, m_nCaret);
    const int nSelTo = std::max(m_nAnchor, m_nCaret);
    int nDone = 0;
    int nCaretCol = nCol;
    // The loop runs one past the last character so that a caret at the end of the text also gets
    // its column.
    for (int i = m_nScroll; i <= static_cast<int>(m_strText.size()); ++i) {
        if (i == m_nCaret)
            nCaretCol = nCol + nDone;
        if (i == static_cast<int>(m_strText.size()))
            break;
        const bool bSel = bFocused && i >= nSelFrom && i < nSelTo;
        const int nDrawn = ClTuiTerminal::Put(
            nRow, nCol + nDone, std::wstring_view(&m_strText[static_cast<std::size_t>(i)], 1),
            nCells - nDone,
            ClTuiTerminal::ATTR_UNDERLINE | (bSel ? ClTuiTerminal::ATTR_REVERSE : 0));
        // Put also returns 0 for a zero-width character, so only a character with width that drew
        // nothing means the field is full.
        if (nDrawn == 0 && TuiCells(m_strText[static_cast<std::size_t>(i)]) > 0)
            break; // the field is full
        nDone += nDrawn;
    }
    return nCaretCol;
}
