// The system's dialog template of resource 130, read back word by word: every control
// with its class, id, style, text and dialog-unit geometry, in resource order.
#include "platform/ui/win32/Win32Template.h"
#include "dialog/Resource.h"
#include "platform/ui/win32/Win32Text.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// A reader of the template as the system reads it.
class ClTemplateReader {
public:
    explicit ClTemplateReader(const std::vector<WORD>& vec) : m_vec(vec) {}

    // Positions count words, so T must be a whole number of words: DLGTEMPLATE and DLGITEMTEMPLATE
    // are each 18 bytes under the headers' 2-byte packing, so one Take moves on 9 words.
    template <class T>
    T Take() {
        T value{};
        EXPECT_LE((m_nPos * sizeof(WORD)) + sizeof value, m_vec.size() * sizeof(WORD));
        std::memcpy(&value, m_vec.data() + m_nPos, sizeof value);
        m_nPos += sizeof value / sizeof(WORD);
        return value;
    }
    // Reads UTF-16 words up to a zero, which is consumed but not added to the string.
    std::wstring Text() {
        std::wstring str;
        for (WORD w; (w = Take<WORD>()) != 0;)
            str += static_cast<wchar_t>(w);
        return str;
    }
    bool AtDword() const { return m_nPos % 2 == 0; }
    // Word 9 becomes 10, word 10 stays; the boundary counts from the vector's start, which the
    // test checks is itself 4-aligned.
    void AlignDword() { m_nPos += m_nPos % 2; }
    std::size_t Pos() const { return m_nPos; }

private:
    const std::vector<WORD>& m_vec;
    std::size_t m_nPos = 0;
};

// Any kind other than static or edit is read as a button.
WORD _Atom(StDLGITEM::_Kind eKind) {
    return eKind == StDLGITEM::KIND_STATIC ? ATOM_STATIC
           : eKind == StDLGITEM::KIND_EDIT ? ATOM_EDIT
                                           : ATOM_BUTTON;
}

} // namespace

TEST(Win32Template, Resource130HasItsControlsIdsStylesAndGeometry) {
    const StDLGTEMPLATE& rRes = G_DLG_EXPORTCOND;
    const std::vector<WORD> vec = BuildDialogTemplate(rRes);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(vec.data()) % 4, 0u);
    ClTemplateReader in(vec);

    const auto head = in.Take<DLGTEMPLATE>();
    EXPECT_EQ(head.style, rRes.dwStyle);
    EXPECT_EQ(head.dwExtendedStyle, 0u);
    ASSERT_EQ(head.cdit, rRes.nItems);
    EXPECT_EQ(head.x, 0);
    EXPECT_EQ(head.y, 0);
    EXPECT_EQ(head.cx, 255);
    EXPECT_EQ(head.cy, 107);
    EXPECT_EQ(in.Take<WORD>(), 0) << "menu";
    EXPECT_EQ(in.Take<WORD>(), 0) << "class";
    EXPECT_EQ(in.Text(), L"減価償却 - 集計条件");
    // With DS_SETFONT the title is followed by a point size word, here 9, and then the face name.
    ASSERT_TRUE(head.style & DS_SETFONT);
    EXPECT_EQ(in.Take<WORD>(), 9);
    EXPECT_EQ(in.Text(), L"ＭＳ Ｐゴシック");

    for (int i = 0; i < rRes.nItems; ++i) {
        const StDLGITEM& rItem = rRes.pItems[i];
        SCOPED_TRACE(i);
        in.AlignDword();
        const auto item = in.Take<DLGITEMTEMPLATE>();
        EXPECT_EQ(item.style, rItem.dwStyle);
        EXPECT_EQ(item.dwExtendedStyle, 0u);
        EXPECT_EQ(item.x, rItem.x);
        EXPECT_EQ(item.y, rItem.y);
        EXPECT_EQ(item.cx, rItem.cx);
        EXPECT_EQ(item.cy, rItem.cy);
        EXPECT_EQ(item.id, static_cast<WORD>(rItem.nId));
        // 0xFFFF before a word marks the class as a predefined atom rather than a class name
        // string.
        EXPECT_EQ(in.Take<WORD>(), 0xFFFF);
        EXPECT_EQ(in.Take<WORD>(), _Atom(rItem.eKind));
        EXPECT_EQ(in.Text(), WideFromCp932(rItem.szText));
        EXPECT_EQ(in.Take<WORD>(), 0) << "creation data";
    }
    // Ending exactly at the vector's size shows no words were left unread.
    EXPECT_EQ(in.Pos(), vec.size());
}

// A few items spelled out, so that the reading above is not the writing turned round.
TEST(Win32Template, ItemsAreTheSystemsClassesWithTheResourceTexts) {
    const std::vector<WORD> vec = BuildDialogTemplate(G_DLG_EXPORTCOND);
    // One wchar_t per word lets find search for runs of words.
    const std::wstring strAll(vec.begin(), vec.end());
    struct StCASE {
        const wchar_t* szText;
        WORD nAtom;
        WORD nId;
    };
    for (const StCASE& t :
         {StCASE{L"出力先(&O)", ATOM_BUTTON, 1004}, StCASE{L"参照(&D)...", ATOM_BUTTON, 1008},
          StCASE{L"実行(F12)", ATOM_BUTTON, 1005}, StCASE{L"キャンセル(Esc)", ATOM_BUTTON, 1006},
          StCASE{L"事業所名", ATOM_STATIC, 1000}, StCASE{L"：", ATOM_STATIC, 0xFFFF}}) {
        // An item's id is the last word of its DLGITEMTEMPLATE, so the id, 0xFFFF, the atom, the
        // title and its zero form one run that the template must contain somewhere.
        const std::wstring strTail =
            std::wstring{static_cast<wchar_t>(t.nId), 0xFFFF, static_cast<wchar_t>(t.nAtom)} +
            t.szText + L'\0';
        EXPECT_NE(strAll.find(strTail), std::wstring::npos) << t.nId;
    }
    // The path edit: id 1007, the edit class, no text.
    EXPECT_NE(strAll.find(std::wstring{1007, 0xFFFF, ATOM_EDIT, 0, 0}), std::wstring::npos);
}
