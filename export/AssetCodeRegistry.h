// The asset codes written in one export and the duplicate check against them.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

// Every code that passed the check as new stays registered until the export ends: a heap
// copy each, in the order of registration, found by its text in constant time.
class ClAssetCodeRegistry {
public:
    ClAssetCodeRegistry();
    ~ClAssetCodeRegistry();
    ClAssetCodeRegistry(const ClAssetCodeRegistry&) = delete;
    ClAssetCodeRegistry& operator=(const ClAssetCodeRegistry&) = delete;

    // 0: new, now registered; 1: the code was written before; 2: its first six bytes were
    // (only a code longer than six bytes), whichever was registered first.
    long CheckDupCode(std::string_view svCode);

private:
    // Registration number of every code in m_lstAssetCode, keyed by the copies' text.
    std::unordered_map<std::string_view, std::size_t> m_mapAssetCode;
    // Heap copies of the asset codes written, in the order of first writing.
    std::list<std::unique_ptr<char[]>> m_lstAssetCode;
};
