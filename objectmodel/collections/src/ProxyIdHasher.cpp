// ProxyIdHasher.cpp - the written-out hash of a proxy identifier.
#include <orv/services/hashers/ProxyIdHasher.hpp>

#include <orv/detail/Hashing.hpp>

namespace orv::services::hashers {

std::uint64_t ProxyIdHasher::hash(const ProxyId& id) noexcept {
    std::uint64_t second = 0;
    for (const char16_t unit : id.second()) {
        second = internal::combineHash(second, static_cast<std::uint16_t>(unit));
    }
    return internal::combineHash(internal::hashOfText(id.first()), second);
}

} // namespace orv::services::hashers
