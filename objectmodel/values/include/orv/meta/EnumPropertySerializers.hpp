// EnumPropertySerializers.hpp - the three text forms of an enumeration's values:
//   EnumPropertySerializerAsName      the literal's name ("PLUS_Y")
//   EnumPropertySerializerAsValue     the literal's value in decimal ("2")
//   EnumPropertySerializerAsPublicId  the literal's public id, or its name when it has none; read
//                                     back by public id, else by name
// A text that names no literal raises boost::bad_lexical_cast. Writing never fails: a value
// without literal is written as "" by name and by public id, and as its number by value.
#pragma once

#include <orv/meta/DefaultPropertySerializer.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdint>
#include <string>

namespace orv::meta {

namespace internal {

/// The decimal text of `value` as boost::lexical_cast writes an int (digits grouped when the
/// global locale is not the classic one), each character one code unit.
std::u16string decimalText(std::int32_t value);
/// The int that the UTF-8 form of `text` spells as boost::lexical_cast reads it (an optional sign,
/// at least one digit, nothing else); boost::bad_lexical_cast from std::string to int otherwise.
std::int32_t decimalValue(const std::u16string& text);

} // namespace internal

template <class E>
class EnumPropertySerializerAsName : public DefaultPropertySerializer<E> {
public:
    using DefaultPropertySerializer<E>::DefaultPropertySerializer;

    /// The name of the first literal, in name order, with the value; "" when none has it.
    std::u16string valueToText(const E& value) const override {
        const Enum enumeration = this->enumeration();
        for (const auto& [name, literal] : enumeration->getLiterals()) {
            if (literal->getValue() == static_cast<std::int32_t>(value)) {
                return name;
            }
        }
        return std::u16string();
    }
    /// The value of the literal of exactly that name.
    E textToValue(const std::u16string& text) const override {
        const EnumLiteral literal = this->enumeration()->getLiterals()[text];
        if (!literal.get()) {
            throw boost::bad_lexical_cast();
        }
        return static_cast<E>(literal->getValue());
    }
};

template <class E>
class EnumPropertySerializerAsValue : public DefaultPropertySerializer<E> {
public:
    using DefaultPropertySerializer<E>::DefaultPropertySerializer;

    /// The decimal number, whether a literal has it or not.
    std::u16string valueToText(const E& value) const override {
        return internal::decimalText(static_cast<std::int32_t>(value));
    }
    /// The number the text spells, when a literal has it.
    E textToValue(const std::u16string& text) const override {
        const std::int32_t number = internal::decimalValue(text);
        const Enum enumeration = this->enumeration();
        for (const auto& [name, literal] : enumeration->getLiterals()) {
            if (literal->getValue() == number) {
                return static_cast<E>(number);
            }
        }
        throw boost::bad_lexical_cast();
    }
};

template <class E>
class EnumPropertySerializerAsPublicId : public DefaultPropertySerializer<E> {
public:
    using DefaultPropertySerializer<E>::DefaultPropertySerializer;

    /// Of the first literal, in name order, with the value: its public id when it has one (an
    /// empty one included), else its name; "" when none has the value.
    std::u16string valueToText(const E& value) const override {
        const Enum enumeration = this->enumeration();
        for (const auto& [name, literal] : enumeration->getLiterals()) {
            if (literal->getValue() == static_cast<std::int32_t>(value)) {
                return literal->getPublicId() ? *literal->getPublicId() : name;
            }
        }
        return std::u16string();
    }
    /// The value of the literal the enumeration finds by that public id, else of the literal of
    /// exactly that name: a literal without public id is written by its name and must read back.
    E textToValue(const std::u16string& text) const override {
        const Enum enumeration = this->enumeration();
        EnumLiteral literal = enumeration->getLiteralByPublicId(text);
        if (!literal.get()) {
            literal = enumeration->getLiterals()[text];
        }
        if (!literal.get()) {
            throw boost::bad_lexical_cast();
        }
        return static_cast<E>(literal->getValue());
    }
};

} // namespace orv::meta
