// ElementIdentities.cpp - the UUIDs of elements that have an identity, kept outside the elements.
//
// Elements are made and freed on any thread, so the table is split in shards by the element's
// address, each with its own lock. A UUID is entered when its element is constructed and leaves
// when the element is destroyed; the table's nodes never move, so the reference getUuid hands out
// stays valid as long as its element. The table is never destroyed: elements kept in static
// objects may be destroyed after it would have been.
#include <orv/ElementImpl.hpp>

#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace orv {

namespace {

struct Shard {
    std::mutex mutex;
    std::unordered_map<const ElementImpl*, boost::uuids::uuid> uuids;
};

constexpr std::size_t SHARDS = 16;

/// Constructs the shards and never destroys them.
union Shards {
    Shards() : table() {}
    ~Shards() {}
    std::array<Shard, SHARDS> table;
};

Shard& shardOf(const ElementImpl* element) {
    static Shards shards;
    // Elements are at least 8-byte aligned and larger than 16 bytes: the low bits say little.
    return shards.table[(reinterpret_cast<std::uintptr_t>(element) >> 4) % SHARDS];
}

} // namespace

const boost::uuids::uuid& ElementImpl::storedUuid(const ElementImpl* element) noexcept {
    Shard& shard = shardOf(element);
    const std::lock_guard lock(shard.mutex);
    return shard.uuids.find(element)->second;
}

void ElementImpl::storeUuid(const ElementImpl* element, const boost::uuids::uuid& uuid) {
    Shard& shard = shardOf(element);
    const std::lock_guard lock(shard.mutex);
    shard.uuids.insert_or_assign(element, uuid);
}

void ElementImpl::dropUuid(const ElementImpl* element) noexcept {
    Shard& shard = shardOf(element);
    const std::lock_guard lock(shard.mutex);
    shard.uuids.erase(element);
}

} // namespace orv
