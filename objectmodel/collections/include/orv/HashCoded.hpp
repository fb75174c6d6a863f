// HashCoded.hpp - keys that carry their hash codes, for the unordered element collections.
//
// The element set and the proxy map keep each entry's hash code with the entry, so that growing
// the table, copying it and scanning a bucket never hash an entry again (for a proxy id that is a
// pass over both of its texts). The standard containers promise no such thing: whether a node
// caches its code is each library's own choice, and libstdc++ caches none for a hasher that is
// noexcept, as the element and proxy id hashers are. So the stored key carries its code:
// HashCoded<Key, Hash> is a Key together with Hash's code of it, made once when it is built. The
// containers' hasher returns that code, their equality compares the codes before the keys, and a
// lookup by a plain Key hashes the Key once (transparent lookup).
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace orv {

/// A Key with its hash code. Being a Key, it reads as one wherever a Key is read (an element set's
/// entries are element handles, a proxy map's keys proxy ids); its code never changes.
template <class Key, class Hash = std::hash<Key>>
class HashCoded : public Key {
    static constexpr bool NOTHROW_HASHED =
        std::is_nothrow_move_constructible_v<Key> && std::is_nothrow_invocable_v<Hash, const Key&>;

public:
    explicit HashCoded(Key key) noexcept(NOTHROW_HASHED)
        : Key(std::move(key)), m_code(Hash()(static_cast<const Key&>(*this))) {}

    std::size_t hashCode() const noexcept { return m_code; }

    /// The containers' hasher: the stored code, or Hash of a plain Key.
    struct Hasher {
        using is_transparent = void;
        std::size_t operator()(const HashCoded& key) const noexcept { return key.m_code; }
        std::size_t operator()(const Key& key) const noexcept(noexcept(Hash()(key))) { return Hash()(key); }
    };
    /// The containers' equality: equal Keys, the codes compared first where both are stored.
    struct Equal {
        using is_transparent = void;
        bool operator()(const HashCoded& left, const HashCoded& right) const {
            return left.m_code == right.m_code && std::equal_to<Key>()(left, right);
        }
        bool operator()(const Key& left, const HashCoded& right) const { return std::equal_to<Key>()(left, right); }
        bool operator()(const HashCoded& left, const Key& right) const { return std::equal_to<Key>()(left, right); }
    };

private:
    std::size_t m_code;
};

/// A hash set of Keys, each node keeping its Key's code.
template <class Key, class Hash = std::hash<Key>>
using HashCodedSet = std::unordered_set<HashCoded<Key, Hash>, typename HashCoded<Key, Hash>::Hasher,
                                        typename HashCoded<Key, Hash>::Equal>;

/// A hash map from Keys, each node keeping its Key's code.
template <class Key, class Mapped, class Hash = std::hash<Key>>
using HashCodedMap = std::unordered_map<HashCoded<Key, Hash>, Mapped, typename HashCoded<Key, Hash>::Hasher,
                                        typename HashCoded<Key, Hash>::Equal>;

} // namespace orv
