// ValueBuilding.hpp - building typed values the way every producer of the library builds them.
//
// A single value holds one reference on its type, no second type and no property, kind single,
// first flag false, managed true, a new heap cell with the value and the four functions of the
// cell's type; it is then tested for the type it is read as, and a failed test frees it again. An
// enumeration value's cell is an unsigned long holding the 32-bit value sign-extended.
#pragma once

#include <orv/TypedValue.hpp>

#include <type_traits>
#include <utility>

namespace orv::internal {

/// Stores a new cell holding `content` (<orv/detail/ValueCells.hpp>) as the value's owned
/// payload with the function set of Cell. When the cell cannot be made the value is unchanged.
template <class Cell>
void adoptPayload(Value& value, Cell content) {
    value.payload = newCell<Cell>(std::move(content));
    value.deleter = &Value::genericDeleter<Cell>;
    value.cloner = &Value::genericCloner<Cell>;
    value.comparator = &Value::genericComparator<Cell>;
    value.hasher = &Value::genericHasher<Cell>;
}

/// A single value of `type` holding `content` in a cell of type Cell, tested as Checked.
template <class Checked, class Cell = Checked>
Value makeSingleValue(const meta::Type& type, std::type_identity_t<Cell> content) {
    Value value;
    value.type = type;
    value.kind = Value::SINGLE;
    adoptPayload<Cell>(value, std::move(content));
    value.checkCompatible<Checked>();
    return value;
}

/// A single value of `type` holding an enumeration value, tested as E.
template <RegisteredEnum E>
Value makeEnumValue(const meta::Type& type, E value) {
    return makeSingleValue<E, unsigned long>(type, enumCell(value));
}

/// An empty value of `type`: kind empty, no payload and no functions. Not tested.
inline Value makeEmptyValue(const meta::Type& type) {
    Value value;
    value.type = type;
    return value;
}

/// An unmanaged collection value of `type` (a sequence for a vector, a set for a set) owning
/// `values`, with its extractor; tested as its container type.
template <EnumCollection Container>
Value makeUnmanagedCollectionValue(const meta::Type& type, Container values) {
    Value value;
    value.type = type;
    value.kind = ValueTraits<Container>::KIND;
    adoptPayload<Container>(value, std::move(values));
    value.setUnmanaged();
    value.extractor = &Value::typeMapperBasedExtractor<Container>;
    value.checkCompatible<Container>();
    return value;
}

} // namespace orv::internal
