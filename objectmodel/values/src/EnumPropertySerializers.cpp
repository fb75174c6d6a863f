// EnumPropertySerializers.cpp - the decimal text form of enumeration values.
#include <orv/meta/EnumPropertySerializers.hpp>

#include <zk/i18n/ustring.hpp>

#include <boost/lexical_cast.hpp>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace orv::meta {

namespace internal {

std::u16string decimalText(std::int32_t value) {
    const std::string digits = boost::lexical_cast<std::string>(static_cast<int>(value));
    std::u16string text;
    text.reserve(digits.size());
    for (const char c : digits) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return text;
}

std::int32_t decimalValue(const std::u16string& text) {
    std::string utf8;
    try {
        utf8 = zk::i18n::ustring_to_utf8(text);
    } catch (const std::invalid_argument&) {
        // Text that is not even well-formed UTF-16 spells no number either.
        boost::throw_exception(boost::bad_lexical_cast(typeid(std::string), typeid(int)));
    }
    return boost::lexical_cast<int>(utf8);
}

} // namespace internal

} // namespace orv::meta
