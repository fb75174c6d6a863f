// GenericPrimitiveSequenceInterface.hpp - the reflective adapter of ordered primitive
// collections: positional access through values.
#pragma once

#include <orv/GenericCollectionInterface.hpp>
#include <orv/Value.hpp>

#include <cstdint>

namespace orv {

class GenericPrimitiveSequenceInterface : public GenericPrimitiveInterface {
public:
    ~GenericPrimitiveSequenceInterface() override;

    /// The value at the position, as a single value of the collection property's type.
    virtual Value genericAt(unsigned long position) = 0;
    /// Inserts the value before the position (the size appends).
    virtual void genericInsert(const Value& value, unsigned long position) = 0;
    /// Puts the value at the position in place of the one there.
    virtual void genericReplace(const Value& value, unsigned long position) = 0;
    virtual void genericRemoveAt(unsigned long position) = 0;
    /// The first position of an equal value; -1 when there is none.
    virtual std::int32_t genericIndexOf(const Value& value) const = 0;

protected:
    GenericPrimitiveSequenceInterface() = default;
    GenericPrimitiveSequenceInterface(const GenericPrimitiveSequenceInterface&) = default;
    GenericPrimitiveSequenceInterface& operator=(const GenericPrimitiveSequenceInterface&) = default;
};

} // namespace orv
