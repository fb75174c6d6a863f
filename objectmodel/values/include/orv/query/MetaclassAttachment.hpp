// MetaclassAttachment.hpp - the attachment of a class-level query handle: it names the owning
// element class by its type alone and carries no data.
#pragma once

namespace orv::query {

template <class Owner>
class MetaclassAttachment {
public:
    constexpr MetaclassAttachment() noexcept = default;
};

} // namespace orv::query
