// Outcome.hpp - what an action raised, as a short text that table-driven tests compare:
//   ""                                       nothing
//   "CannotCastIncompatibleTypes(Real)"      a catalogue message with its arguments
//   "bad_lexical_cast(void->void)"           boost::bad_lexical_cast with its source and target types
//   "FrameworkError", "out_of_range"         those errors
//   "other: <what>"                          anything else
#pragma once

#include <basvik/core/except/IMsgIDException.hpp>
#include <orv/FrameworkError.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>

namespace valuestest {

namespace detail {

inline std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

inline std::string typeName(const std::type_info& type) {
    if (type == typeid(void)) {
        return "void";
    }
    if (type == typeid(std::string)) {
        return "string";
    }
    if (type == typeid(int)) {
        return "int";
    }
    return type.name();
}

inline std::string describe(const lexa_core::BaseMsgID& message) {
    std::string text = message.key() + "(";
    const char* separator = "";
    for (const lexa_core::BaseMsgID::Argument& argument : message.arguments()) {
        text += separator;
        separator = ", ";
        if (const auto* utf16 = std::get_if<std::u16string>(&argument)) {
            text += narrow(*utf16);
        } else if (const auto* utf8 = std::get_if<std::string>(&argument)) {
            text += *utf8;
        } else {
            text += std::to_string(std::get<long>(argument));
        }
    }
    return text + ")";
}

} // namespace detail

template <class F>
std::string outcome(F&& action) {
    try {
        action();
    } catch (const boost::bad_lexical_cast& error) {
        return "bad_lexical_cast(" + detail::typeName(error.source_type()) + "->" +
               detail::typeName(error.target_type()) + ")";
    } catch (const orv::FrameworkError&) {
        return "FrameworkError";
    } catch (const std::out_of_range&) {
        return "out_of_range";
    } catch (const std::exception& error) {
        if (const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error)) {
            return detail::describe(*message);
        }
        return std::string("other: ") + error.what();
    }
    return std::string();
}

} // namespace valuestest
