/*
 * Numbers each concrete class from 1 in order of first request, keeping 0 free to mean not yet
 * numbered.
 */
#include "engine/core/KindIndex.h"

#include <typeindex>
#include <unordered_map>

namespace eng {

uint32_t KindIndex::Of(const std::type_info& concrete) {
    static std::unordered_map<std::type_index, uint32_t> numbers;
    auto [it, added] = numbers.try_emplace(std::type_index(concrete), static_cast<uint32_t>(numbers.size() + 1));
    return it->second;
}

}  // namespace eng
