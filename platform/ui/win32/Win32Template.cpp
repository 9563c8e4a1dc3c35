// The in-memory dialog template of a dialog resource.
#include "platform/ui/win32/Win32Template.h"

#include "platform/ui/win32/Win32Text.h"

#include <cassert>
#include <cstring>

namespace {

// Appends the template's pieces as 16-bit words in call order; Done moves the words out, so it
// comes last.
class ClTemplateWriter {
public:
    template <class T>
    void Put(const T& value) {
        static_assert(sizeof(T) % sizeof(WORD) == 0);
        WORD aw[sizeof(T) / sizeof(WORD)];
        std::memcpy(aw, &value, sizeof value);
        m_vec.insert(m_vec.end(), std::begin(aw), std::end(aw));
    }
    // Writes the text as UTF-16 with its terminating zero word; a null pointer, like bytes that
    // are no CP932 text, leaves only the zero, an empty text.
    void Text(const char* szCp932) {
        for (const wchar_t c : WideFromCp932(szCp932 ? szCp932 : ""))
            m_vec.push_back(static_cast<WORD>(c));
        m_vec.push_back(0);
    }
    // Counts run from the vector's start, which must lie on a DWORD boundary: after 13 words one
    // zero makes the next item start at byte 28.
    void AlignDword() {
        if (m_vec.size() % 2)
            m_vec.push_back(0);
    }
    std::vector<WORD> Done() { return std::move(m_vec); }

private:
    std::vector<WORD> m_vec;
};

// Group boxes and buttons, and any kind value outside the switch, get the button atom.
WORD _ClassAtom(StDLGITEM::_Kind eKind) {
    switch (eKind) {
    case StDLGITEM::KIND_STATIC:
        return ATOM_STATIC;
    case StDLGITEM::KIND_EDIT:
        return ATOM_EDIT;
    case StDLGITEM::KIND_GROUPBOX:
    case StDLGITEM::KIND_BUTTON:
        break;
    }
    return ATOM_BUTTON;
}

} // namespace

std::vector<WORD> BuildDialogTemplate(const StDLGTEMPLATE& rTemplate) {
    assert(rTemplate.nItems >= 0 && rTemplate.nItems <= 0xFFFF);
    ClTemplateWriter out;
    const DLGTEMPLATE head{
        rTemplate.dwStyle, 0,           static_cast<WORD>(rTemplate.nItems), 0, 0,
        rTemplate.cx,      rTemplate.cy};
    out.Put(head);
    out.Put(WORD{0}); // no menu
    out.Put(WORD{0}); // the dialog class
    out.Text(rTemplate.szCaption);
    // The point size and face name follow only under DS_SETFONT, as the system reads them only
    // then.
    if (rTemplate.dwStyle & DS_SETFONT) {
        out.Put(static_cast<WORD>(rTemplate.nPointSize));
        out.Text(rTemplate.szFont);
    }
    for (int i = 0; i < rTemplate.nItems; ++i) {
        const StDLGITEM& rItem = rTemplate.pItems[i];
        out.AlignDword();
        const DLGITEMTEMPLATE item{
            rItem.dwStyle, 0, rItem.x, rItem.y, rItem.cx, rItem.cy, static_cast<WORD>(rItem.nId)};
        out.Put(item);
        // 0xFFFF says the next word is a class atom, not a class name.
        out.Put(WORD{0xFFFF});
        out.Put(_ClassAtom(rItem.eKind));
        out.Text(rItem.szText);
        out.Put(WORD{0}); // no creation data
    }
    return out.Done();
}
