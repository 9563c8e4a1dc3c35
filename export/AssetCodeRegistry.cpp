// The duplicate check of asset codes over the codes registered in one export.
#include "export/AssetCodeRegistry.h"

#include "export/ValueCheck.h"

#include <cassert>
#include <cstring>

ClAssetCodeRegistry::ClAssetCodeRegistry() = default;

ClAssetCodeRegistry::~ClAssetCodeRegistry() = default;

long ClAssetCodeRegistry::CheckDupCode(std::string_view svCode) {
    // Every copy has its key, and a key its copy; the registration numbers count up.
    assert(m_mapAssetCode.size() == m_lstAssetCode.size());
    const auto itEnd = m_mapAssetCode.end();
    const auto itCode = m_mapAssetCode.find(svCode);
    const auto itPart = svCode.size() > ASSET_PART_LENGTH
                            ? m_mapAssetCode.find(svCode.substr(0, ASSET_PART_LENGTH))
                            : itEnd;
    if (itCode != itEnd && (itPart == itEnd || itCode->second < itPart->second))
        return 1;
    if (itPart != itEnd)
        return 2;
    auto pCopy = std::make_unique<char[]>(svCode.size() + 1);
    std::memcpy(pCopy.get(), svCode.data(), svCode.size());
    m_mapAssetCode.emplace(std::string_view(pCopy.get(), svCode.size()), m_lstAssetCode.size());
    m_lstAssetCode.push_back(std::move(pCopy));
    return 0;
}
