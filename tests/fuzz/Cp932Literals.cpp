// Build tool of the fuzz build: copies a C++ source with every ordinary string literal
// spelled in CP932 escapes ("表" becomes "\x95\x5C"), as GCC's -fexec-charset=CP932 would
// compile it. clang has no such option, so the fuzz build compiles these copies. Comments,
// character literals and u8/u/U/L/raw literals stay as they are. Usage: IN OUT.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string _ToCp932(const std::string& strUtf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    std::string strOut(strUtf8.size() * 2 + 4, '\0');
    char* pIn = const_cast<char*>(strUtf8.data());
    char* pOut = strOut.data();
    std::size_t nIn = strUtf8.size(), nOut = strOut.size();
    const bool bOk = iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!bOk) {
        std::cerr << "no CP932 form: " << strUtf8 << "\n";
        std::exit(1);
    }
    strOut.resize(strOut.size() - nOut);
    return strOut;
}

// The body of an ordinary literal from s[i] (after its quote) to its closing quote, with
// runs of non-ASCII bytes escaped; a hex digit after an escape starts a new literal piece.
std::size_t _Literal(const std::string& s, std::size_t i, std::string& out) {
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\') {
            out.append(s, i, 2);
            i += 2;
            continue;
        }
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            out += s[i++];
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && static_cast<unsigned char>(s[j]) >= 0x80)
            ++j;
        for (unsigned char c : _ToCp932(s.substr(i, j - i))) {
            char szEsc[8];
            std::snprintf(szEsc, sizeof szEsc, "\\x%02X", c);
            out += szEsc;
        }
        if (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j])))
            out += "\" \"";
        i = j;
    }
    out += '"';
    return i + 1;
}

// The identifier just before position i (a literal's prefix such as u8 or R).
std::string _Prefix(const std::string& s, std::size_t i) {
    std::size_t j = i;
    while (j > 0 && (std::isalnum(static_cast<unsigned char>(s[j - 1])) || s[j - 1] == '_'))
        --j;
    return s.substr(j, i - j);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t nEnd = std::string::npos;
        if (s.compare(i, 2, "//") == 0)
            nEnd = s.find('\n', i);
        else if (s.compare(i, 2, "/*") == 0)
            nEnd = s.find("*/", i) + 2;
        else if (s[i] == '\'') { // a character literal, escapes included
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != '\'')
                j += s[j] == '\\' ? 2 : 1;
            nEnd = j + 1;
        } else if (s[i] == '"') {
            const std::string strPrefix = _Prefix(s, i);
            if (!strPrefix.empty() && strPrefix.back() == 'R') {
                const std::size_t nOpen = s.find('(', i);
                const std::string strClose = ")" + s.substr(i + 1, nOpen - i - 1) + "\"";
                nEnd = s.find(strClose, nOpen) + strClose.size();
            } else if (strPrefix == "u8" || strPrefix == "u" || strPrefix == "U" ||
                       strPrefix == "L") {
                std::size_t j = i + 1;
                while (j < s.size() && s[j] != '"')
                    j += s[j] == '\\' ? 2 : 1;
                nEnd = j + 1;
            } else {
                out += '"';
                i = _Literal(s, i + 1, out);
                continue;
            }
        }
        if (nEnd == std::string::npos) {
            out += s[i++];
            continue;
        }
        nEnd = std::min(nEnd, s.size());
        out.append(s, i, nEnd - i);
        i = nEnd;
    }
    std::ofstream(argv[2], std::ios::binary) << out;
    return 0;
}
