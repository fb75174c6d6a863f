// SchemaLookup.hpp - compile-time questions to the package's metamodel table.
//
// The element classes and the meta-package find their rows of schema/Schema.hpp by name through
// these functions, so that nothing repeats the table's data. A lookup that finds nothing stops the
// constant evaluation in a function whose name says why, which turns a mistyped name or a drifted
// table into a build error.
#pragma once

#include <kel_gui_scenegraph/schema/Schema.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kel_gui_scenegraph::detail {

// Not constexpr: reaching one of these during constant evaluation is the build error.
inline void noClassOfThisNameInTheSchema() {}
inline void noPropertyOfThisNameInTheClass() {}
inline void noEnumerationOfThisNameInTheSchema() {}
inline void noLiteralOfThisNameInTheEnumeration() {}
inline void defaultTextIsNoPlainDecimalNumber() {}
inline void uuidTextIsMalformed() {}

constexpr const schema::ClassRow& classRow(std::string_view name) {
    for (const schema::ClassRow& row : schema::kClasses) {
        if (row.name == name) {
            return row;
        }
    }
    noClassOfThisNameInTheSchema();
    return schema::kClasses[0];
}

/// The position of the class in the table (alphabetical order).
constexpr std::size_t classPosition(std::string_view name) {
    return static_cast<std::size_t>(&classRow(name) - schema::kClasses.data());
}

constexpr const schema::PropertyRow& propertyRow(const schema::ClassRow& owner, std::string_view name) {
    for (const schema::PropertyRow& row : owner.properties) {
        if (row.name == name) {
            return row;
        }
    }
    noPropertyOfThisNameInTheClass();
    return owner.properties[0];
}

constexpr const schema::EnumerationRow& enumerationRow(std::string_view name) {
    for (const schema::EnumerationRow& row : schema::kEnumerations) {
        if (row.name == name || row.dottedTypeName == name) {
            return row;
        }
    }
    noEnumerationOfThisNameInTheSchema();
    return schema::kEnumerations[0];
}

constexpr std::int32_t literalValue(const schema::EnumerationRow& enumeration, std::string_view name) {
    for (const schema::LiteralRow& row : enumeration.literals) {
        if (row.name == name) {
            return row.value;
        }
    }
    noLiteralOfThisNameInTheEnumeration();
    return 0;
}

/// A plain decimal number ("0", "0.5", "1.0") as the double it names. One division of two exact
/// integers, so the result is the correctly rounded value for up to 15 significant digits.
constexpr double parseDecimal(std::string_view text) {
    double mantissa = 0.0;
    double scale = 1.0;
    bool point = false;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10.0 + (c - '0');
            scale *= point ? 10.0 : 1.0;
            ++digits;
        } else {
            defaultTextIsNoPlainDecimalNumber();
        }
    }
    if (digits == 0 || digits > 15) {
        defaultTextIsNoPlainDecimalNumber();
    }
    return mantissa / scale;
}

/// The value a Real property starts with: its registered default, 0.0 without a text default.
constexpr double realDefault(const schema::PropertyRow& property) {
    return property.defaultValue.kind == schema::DefaultValue::Kind::Text ? parseDecimal(property.defaultValue.value)
                                                                          : 0.0;
}

/// The value an enumeration property starts with: the literal its default names, 0 without one.
constexpr std::int32_t enumerationDefault(const schema::PropertyRow& property) {
    return property.defaultValue.kind == schema::DefaultValue::Kind::Text
               ? literalValue(enumerationRow(property.typeName), property.defaultValue.value)
               : 0;
}

/// The 16 bytes of a UUID text, in the order of the text.
constexpr std::array<std::uint8_t, 16> uuidBytes(std::string_view text) {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t next = 0;
    int high = -1;
    for (const char c : text) {
        int nibble = -1;
        if (c >= '0' && c <= '9') {
            nibble = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            nibble = c - 'a' + 10;
        } else if (c != '-') {
            uuidTextIsMalformed();
        }
        if (nibble < 0) {
            continue;
        }
        if (high < 0) {
            high = nibble;
        } else {
            if (next == bytes.size()) {
                uuidTextIsMalformed();
            }
            bytes[next++] = static_cast<std::uint8_t>(high * 16 + nibble);
            high = -1;
        }
    }
    if (next != bytes.size() || text.size() != 36) {
        uuidTextIsMalformed();
    }
    return bytes;
}

/// What the meta-package keeps under a handle number.
enum class HandleKind : std::uint8_t { Package, Class, Property, PrimitiveType, Enumeration, Literal };

constexpr HandleKind handleKindOf(std::uint32_t handle) {
    if (handle == schema::kRootPackageHandle || handle == schema::kSubPackageHandle) {
        return HandleKind::Package;
    }
    if (handle == schema::kUInteger64Handle) {
        return HandleKind::PrimitiveType;
    }
    for (const schema::ClassRow& row : schema::kClasses) {
        if (handle == row.handle) {
            return HandleKind::Class;
        }
        if (handle > row.handle && handle <= row.handle + row.properties.size()) {
            return HandleKind::Property;
        }
    }
    for (const schema::EnumerationRow& row : schema::kEnumerations) {
        if (handle == row.handle) {
            return HandleKind::Enumeration;
        }
    }
    return HandleKind::Literal;
}

/// The kind of every handle number, in order.
inline constexpr std::array<HandleKind, schema::kHandleCount> kHandleKinds = [] {
    std::array<HandleKind, schema::kHandleCount> kinds{};
    for (std::uint32_t handle = 0; handle < schema::kHandleCount; ++handle) {
        kinds[handle] = handleKindOf(handle);
    }
    return kinds;
}();

// What the registration relies on beyond the table's own checks: a default is registered exactly
// for the single-valued properties of primitive or enumeration type, and the sub-package's URI is
// the root package's followed by the package's name.
static_assert([] {
    for (const schema::ClassRow& c : schema::kClasses) {
        for (const schema::PropertyRow& p : c.properties) {
            const bool takesDefault =
                p.multiplicity == schema::Multiplicity::Single && p.type != schema::PropertyType::Class;
            if (takesDefault != (p.defaultValue.kind != schema::DefaultValue::Kind::None)) {
                return false;
            }
        }
    }
    return true;
}());
static_assert(schema::kSubPackageUriPath.size() ==
                  schema::kRootPackageUriPath.size() + 1 + schema::kPackageName.size() &&
              schema::kSubPackageUriPath.starts_with(schema::kRootPackageUriPath) &&
              schema::kSubPackageUriPath[schema::kRootPackageUriPath.size()] == '/' &&
              schema::kSubPackageUriPath.ends_with(schema::kPackageName));

} // namespace kel_gui_scenegraph::detail
