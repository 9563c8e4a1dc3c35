// The error log: one message a line, as the conversion composed it, cut at the width of
// the free text column.
#include "export/ExportFileSet.h"

#include <cstring>
#include <string_view>

namespace {

// The kind every message of the catalogue begins with.
constexpr std::string_view ERROR_MARK = "\n＜ERROR＞";
constexpr std::string_view WARNING_MARK = "\n＜WARNING＞";

} // namespace

long ClExportFileSet::WriteErrorLine(const char* szMessage) {
    std::memset(m_accHeader.m_szText, 0, sizeof m_accHeader.m_szText);
    std::memcpy(m_accHeader.m_szText, szMessage, strnlen(szMessage, HEADER_TEXT_WIDTH));
    _WriteHeaderText(OUT_ERRLOG);
    const std::string_view message = szMessage;
    m_alMessages[0] += message.starts_with(ERROR_MARK);
    m_alMessages[1] += message.starts_with(WARNING_MARK);
    return 1;
}
