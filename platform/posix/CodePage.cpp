// Conversion between code page 932 and UTF-8 through the host's iconv.
#include "platform/CodePage.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace {

constexpr std::size_t NPOS = std::string_view::npos;

// Plain ASCII is the same bytes in both code pages and needs no converter.
BOOL _IsAscii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        unsigned long long ull;
        std::memcpy(&ull, s.data() + i, 8);
        if (ull & 0x8080808080808080ULL)
            return FALSE;
    }
    for (; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) & 0x80)
            return FALSE;
    }
    return TRUE;
}

// One conversion descriptor per direction and thread, opened on first use and kept: opening
// one per call would dominate the cost of converting many short texts, and a descriptor
// holds the state of the conversion under way.
class ClConverter {
public:
    ClConverter(const char* szTo, const char* szFrom) : m_cd(iconv_open(szTo, szFrom)) {}
    ~ClConverter() {
        if (m_cd != _Invalid())
            iconv_close(m_cd);
    }
    ClConverter(const ClConverter&) = delete;
    ClConverter& operator=(const ClConverter&) = delete;

    BOOL Convert(std::string_view in, std::string& out) {
        out.clear();
        if (m_cd == _Invalid())
            return FALSE;
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string strOut(in.size() * 2 + 8, '\0');
        char* pIn = const_cast<char*>(in.data());
        std::size_t cbIn = in.size();
        std::size_t cbDone = 0;
        while (cbIn > 0) {
            char* pOut = strOut.data() + cbDone;
            std::size_t cbOut = strOut.size() - cbDone;
            const std::size_t r = iconv(m_cd, &pIn, &cbIn, &pOut, &cbOut);
            cbDone = strOut.size() - cbOut;
            if (r != static_cast<std::size_t>(-1))
                continue;
            if (errno != E2BIG)
                return _Reset(); // EILSEQ or a cut character (EINVAL): never guessed
            strOut.resize(strOut.size() * 2);
        }
        // A stateful encoding could still owe a shift sequence; neither side has one,
        // but flushing keeps the descriptor clean for the next text.
        char* pOut = strOut.data() + cbDone;
        std::size_t cbOut = strOut.size() - cbDone;
        if (iconv(m_cd, nullptr, nullptr, &pOut, &cbOut) == static_cast<std::size_t>(-1))
            return _Reset();
        strOut.resize(strOut.size() - cbOut);
        out = std::move(strOut);
        return TRUE;
    }

    // Into a fixed room: NPOS for no form and for no room alike. Neither side has a shift
    // state, so one call converts a whole text; only a failed call can leave the
    // descriptor holding part of a character, and every failure resets it.
    std::size_t ConvertInto(std::string_view in, char* pOut, std::size_t cbRoom) {
        if (m_cd == _Invalid())
            return NPOS;
        char* pIn = const_cast<char*>(in.data());
        std::size_t cbIn = in.size();
        std::size_t cbOut = cbRoom;
        if (iconv(m_cd, &pIn, &cbIn, &pOut, &cbOut) == static_cast<std::size_t>(-1)) {
            _Reset();
            return NPOS;
        }
        return cbRoom - cbOut;
    }

private:
    // After a failure: the descriptor forgets the part of a character it may hold.
    BOOL _Reset() {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return FALSE;
    }
    static iconv_t _Invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd;
};

ClConverter& _ToCp932() {
    thread_local ClConverter s_conv("CP932", "UTF-8");
    return s_conv;
}

// The CP932 form of each character of the Basic Multilingual Plane (length 0: none), asked
// of the converter 256 characters at a time when a text first needs one of them. The
// conversion is stateless, so a text's form is its characters' forms one after the other;
// code page 932 has no character beyond the plane. Threads share the forms: a block is
// filled under the lock and published by its ready flag.
class ClCp932Forms {
public:
    // The CP932 length of the UTF-8 character of two or three bytes at s[i], or 0; *pcbIn
    // gets its UTF-8 bytes, *ppbForm its CP932 bytes.
    std::size_t Char(std::string_view s, std::size_t i, std::size_t* pcbIn, const BYTE** ppbForm) {
        const char32_t c = _Decode(s, i, pcbIn);
        if (c == BAD)
            return 0;
        if (!m_abReady[c >> 8].load(std::memory_order_acquire))
            _Fill(c >> 8);
        *ppbForm = m_abForm[c];
        return m_abSize[c];
    }

private:
    static constexpr char32_t BAD = 0xFFFFFFFF;

    // A well-formed UTF-8 sequence of two or three bytes (no overlong form, no surrogate),
    // or BAD. Three bytes first: they are most of a Japanese text.
    static char32_t _Decode(std::string_view s, std::size_t i, std::size_t* pcbIn) {
        const auto* pb = reinterpret_cast<const unsigned char*>(s.data()) + i;
        const std::size_t cbLeft = s.size() - i;
        const auto cont = [pb](std::size_t k) { return (pb[k] & 0xC0) == 0x80; };
        if (pb[0] >= 0xE0) {
            if (pb[0] > 0xEF || cbLeft < 3 || !cont(1) || !cont(2))
                return BAD;
            const char32_t c =
                (char32_t(pb[0] & 0x0F) << 12) | (char32_t(pb[1] & 0x3F) << 6) | (pb[2] & 0x3F);
            *pcbIn = 3;
            return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? c : BAD;
        }
        if (pb[0] < 0xC2 || cbLeft < 2 || !cont(1))
            return BAD;
        *pcbIn = 2;
        return (char32_t(pb[0] & 0x1F) << 6) | (pb[1] & 0x3F);
    }

    void _Fill(char32_t block) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_abReady[block].load(std::memory_order_relaxed))
            return;
        for (char32_t c = block << 8; c < ((block + 1) << 8); ++c) {
            char szUtf8[3];
            std::size_t cb = 0;
            if (c < 0x80) {
                szUtf8[cb++] = static_cast<char>(c);
            } else if (c < 0x800) {
                szUtf8[cb++] = static_cast<char>(0xC0 | (c >> 6));
                szUtf8[cb++] = static_cast<char>(0x80 | (c & 0x3F));
            } else {
                szUtf8[cb++] = static_cast<char>(0xE0 | (c >> 12));
                szUtf8[cb++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                szUtf8[cb++] = static_cast<char>(0x80 | (c & 0x3F));
            }
            char* pForm = reinterpret_cast<char*>(m_abForm[c]);
            const std::size_t cbOut =
                _ToCp932().ConvertInto(std::string_view(szUtf8, cb), pForm, sizeof m_abForm[c]);
            m_abSize[c] = static_cast<BYTE>(cbOut == NPOS ? 0 : cbOut);
        }
        m_abReady[block].store(true, std::memory_order_release);
    }

    BYTE m_abSize[0x10000] = {};
    BYTE m_abForm[0x10000][2] = {};
    std::atomic<bool> m_abReady[0x100] = {};
    std::mutex m_mutex;
};

ClCp932Forms& _Forms() {
    static ClCp932Forms s_forms;
    return s_forms;
}

// The CP932 form of a UTF-8 text in one pass, written to pOut when bWrite: the length, or
// NPOS at a character without a form or where the form passes cbRoom. ASCII is the same
// bytes in both code pages and skips the table.
template <bool bWrite>
std::size_t _ToCp932Forms(std::string_view utf8, char* pOut, std::size_t cbRoom) {
    ClCp932Forms& forms = _Forms();
    std::size_t cbTotal = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const char c = utf8[i];
        if (!(static_cast<unsigned char>(c) & 0x80)) {
            if (cbTotal == cbRoom)
                return NPOS;
            if constexpr (bWrite)
                pOut[cbTotal] = c;
            ++cbTotal;
            ++i;
            continue;
        }
        std::size_t cbIn = 0;
        const BYTE* pbForm = nullptr;
        const std::size_t cb = forms.Char(utf8, i, &cbIn, &pbForm);
        if (cb == 0 || cb > cbRoom - cbTotal)
            return NPOS;
        if constexpr (bWrite) {
            pOut[cbTotal] = static_cast<char>(pbForm[0]); // one or two bytes: no call to copy
            if (cb == 2)
                pOut[cbTotal + 1] = static_cast<char>(pbForm[1]);
        }
        cbTotal += cb;
        i += cbIn;
    }
    return cbTotal;
}

} // namespace

BOOL Cp932ToUtf8(std::string_view cp932, std::string& utf8) {
    thread_local ClConverter s_conv("UTF-8", "CP932");
    if (_IsAscii(cp932)) {
        utf8.assign(cp932);
        return TRUE;
    }
    return s_conv.Convert(cp932, utf8);
}

BOOL Utf8ToCp932(std::string_view utf8, std::string& cp932) {
    if (_IsAscii(utf8)) {
        cp932.assign(utf8);
        return TRUE;
    }
    return _ToCp932().Convert(utf8, cp932);
}

std::size_t Utf8ToCp932(std::string_view utf8, char* pOut, std::size_t cbRoom) {
    return _ToCp932Forms<true>(utf8, pOut, cbRoom);
}

std::size_t Utf8Cp932Size(std::string_view utf8) {
    return _ToCp932Forms<false>(utf8, nullptr, NPOS);
}
