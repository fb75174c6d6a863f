// ElementMap.hpp - a read-only view of a map of metamodel handles, such as an enumeration's
// literals by name.
#pragma once

#include <map>
#include <utility>

namespace orv {

template <class Key, class Element, class Map = std::map<Key, Element>>
class ElementMapBase {
public:
    using const_iterator = typename Map::const_iterator;

    /// A copy of the element stored under `key` (one more reference), or an empty handle. Never
    /// inserts; the key must match exactly.
    Element operator[](const Key& key) const {
        auto found = m_map.find(key);
        return found == m_map.end() ? Element() : found->second;
    }
    const_iterator find(const Key& key) const { return m_map.find(key); }
    const_iterator begin() const noexcept { return m_map.begin(); }
    const_iterator end() const noexcept { return m_map.end(); }
    std::size_t size() const noexcept { return m_map.size(); }
    bool empty() const noexcept { return m_map.empty(); }

    // Changed only by the object that owns the map.
    void insertOrAssign(const Key& key, Element element) { m_map.insert_or_assign(key, std::move(element)); }
    void erase(const Key& key) { m_map.erase(key); }

private:
    Map m_map;
};

} // namespace orv
