// PrimitiveCollections.cpp - the non-template parts of the primitive collections and the sequence
// of 64-bit unsigned integers, compiled once.
#include <orv/AbstractPrimitiveCollection.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/GenericPrimitiveSequenceInterface.hpp>
#include <orv/PrimitiveSequence.hpp>
#include <orv/detail/PrimitiveElement.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <stdexcept>
#include <string>

namespace orv {

// Supplies the out-of-line destructors of the collection bases, the exceptions for a bad position
// (std::out_of_range) and a bad argument (FrameworkError), and the meta type that unsigned long
// elements report. The explicit instantiation near the end emits the sequence's members in this
// translation unit.
AbstractPrimitiveCollection::~AbstractPrimitiveCollection() = default;

void AbstractPrimitiveCollection::raisePositionOutOfRange(const char* operation, std::size_t position,
                                                          std::size_t size) {
    throw std::out_of_range(std::string(operation) + ": position " + std::to_string(position) +
                            " is outside a sequence of " + std::to_string(size) + " values");
}

void AbstractPrimitiveCollection::raiseInvalidArgument(const char* operation, const char* problem) {
    throw FrameworkError(FrameworkError::Kind::InvalidArgument, std::string(operation) + ": " + problem);
}

GenericPrimitiveSequenceInterface::~GenericPrimitiveSequenceInterface() = default;

namespace internal {

meta::Type PrimitiveElement<unsigned long>::valueType() {
    // The initialiser runs on the first call and asks the registry only while the shared
    // StandardTypes handle is empty, filling it for other users. If it throws, the static stays
    // uninitialised and the next call tries again.
    static const meta::Type uinteger64 = [] {
        if (!meta::StandardTypes::uinteger64Meta) {
            meta::StandardTypes::uinteger64Meta = meta::internal::getPrimitiveTypeFromMetaRegistry(u"UInteger64");
        }
        return meta::StandardTypes::uinteger64Meta.type();
    }();
    return uinteger64;
}

} // namespace internal

template class PrimitiveSequence<unsigned long>;

} // namespace orv
