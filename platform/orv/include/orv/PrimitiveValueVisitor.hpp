// PrimitiveValueVisitor.hpp - reading the values of a primitive collection without a Value each.
//
// A collection of primitive or enumeration values hands its values, in its own order, to a
// visitor (AbstractOwnedCollection::visitValues). Readers that walk large models, such as the JSON
// writer, read collections this way instead of building one heap-backed Value per entry.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

class PrimitiveValueVisitor {
public:
    /// An "Integer" value, or an enumeration value (the enumerator's number).
    virtual void visitInteger(std::int64_t value) = 0;
    /// A "UInteger64" value.
    virtual void visitUnsigned(std::uint64_t value) = 0;
    /// A "Real" value.
    virtual void visitReal(double value) = 0;
    /// A "Boolean" value.
    virtual void visitBoolean(bool value) = 0;
    /// A "String" value; the text is valid during the call only.
    virtual void visitText(std::u16string_view value) = 0;

protected:
    PrimitiveValueVisitor() = default;
    PrimitiveValueVisitor(const PrimitiveValueVisitor&) = default;
    PrimitiveValueVisitor& operator=(const PrimitiveValueVisitor&) = default;
    ~PrimitiveValueVisitor() = default;
};

} // namespace orv
