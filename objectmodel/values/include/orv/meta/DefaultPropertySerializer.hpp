// DefaultPropertySerializer.hpp - the property serialiser of an enumeration E: the values the
// framework builds for E, with the text form of a value left to the concrete serialiser
// (valueToText, textToValue).
//
// Every value built here is tested for E (or its optional, sequence or set form) against E's
// registered type before it is handed out: a type given for another enumeration raises
// "CannotCastIncompatibleTypes" and the value built is discarded. Values read here must be single
// values of E. A serialiser keeps one reference on its enumeration's type and no other state:
// every call reads the enumeration's current literals.
#pragma once

#include <orv/EnumTraits.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/TypedValue.hpp>
#include <orv/detail/TypeQueries.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/PropertySerializer.hpp>

#include <set>
#include <string>
#include <vector>

namespace orv::meta {

template <class E>
class DefaultPropertySerializer : public PropertySerializer {
public:
    static_assert(RegisteredEnum<E>, "enumeration serialisers serve registered enumerations");

    /// `type` is the enumeration's type; an empty handle or a type that is no enumeration raises
    /// FrameworkError.
    explicit DefaultPropertySerializer(const Type& type) : m_type(type) {
        if (!orv::internal::isEnumType(m_type)) {
            throw FrameworkError(FrameworkError::Kind::InvalidArgument,
                                 "an enumeration property serialiser needs the enumeration's type");
        }
    }
    ~DefaultPropertySerializer() override = default;

    /// The text of a single value of E.
    std::u16string serializeValue(const Value& value) const override { return valueToText(value.getValue<E>()); }

    /// The single value of E that the text names, with `type`.
    Value parseValue(const std::u16string& text, const Type& type) const override {
        return orv::internal::makeEnumValue(type, textToValue(text));
    }

    /// The same, tested as an optional E; an empty text is parsed like any other.
    Value parseOptionalValue(const std::u16string& text, const Type& type) const override {
        return orv::internal::makeSingleValue<boost::optional<E>, unsigned long>(type, orv::internal::enumCell(
                                                                                           textToValue(text)));
    }

    /// An empty value of `type`; nothing is tested.
    Value createEmptyOptionalValue(const Type& type) const override { return orv::internal::makeEmptyValue(type); }

    /// The value 0 of E (whatever its literal is called).
    Value createDefaultValue(const Type& type) const override {
        return orv::internal::makeEnumValue(type, static_cast<E>(0));
    }

    /// One unmanaged sequence value holding the values of single values of E, in order.
    Value combineAsUnmanagedSequenceValue(const Type& type, const std::vector<Value>& values) const override {
        std::vector<E> combined;
        combined.reserve(values.size());
        for (const Value& value : values) {
            combined.push_back(value.getValue<E>());
        }
        return orv::internal::makeUnmanagedCollectionValue(type, std::move(combined));
    }

    /// One unmanaged set value holding the values of single values of E (each once, ascending).
    Value combineAsUnmanagedSetValue(const Type& type, const std::vector<Value>& values) const override {
        std::set<E> combined;
        for (const Value& value : values) {
            combined.insert(value.getValue<E>());
        }
        return orv::internal::makeUnmanagedCollectionValue(type, std::move(combined));
    }

    /// The text of an enumeration value in this serialiser's form.
    virtual std::u16string valueToText(const E& value) const = 0;
    /// The enumeration value a text names; boost::bad_lexical_cast when it names none.
    virtual E textToValue(const std::u16string& text) const = 0;

protected:
    DefaultPropertySerializer(const DefaultPropertySerializer&) = default;
    DefaultPropertySerializer& operator=(const DefaultPropertySerializer&) = default;

    /// The enumeration, as a handle of its own for the duration of a call.
    Enum enumeration() const { return Enum::cast(m_type); }

private:
    Type m_type;
};

} // namespace orv::meta
