// ModelChecks.hpp - what the object-model tests share: new models, UUIDs from text, and the errors
// an action raised, as short texts that tables of cases compare.
#pragma once

#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>

#include <basvik/core/except/IMsgIDException.hpp>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace kel_test {

inline orv::Model newModel(const boost::uuids::uuid& uuid = boost::uuids::nil_uuid(),
                           const orv::ModelConstellation& constellation = orv::ModelConstellation()) {
    return orv::Model::create(uuid, constellation, orv::DefaultWorkQueueFactory());
}

inline boost::uuids::uuid uuidOf(const char* text) { return boost::uuids::string_generator()(text); }

/// `text` with every code unit outside ASCII shown as '?'.
inline std::string ascii(const std::u16string& text) {
    std::string narrowed;
    narrowed.reserve(text.size());
    for (const char16_t unit : text) {
        narrowed += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrowed;
}

namespace detail {

/// Runs `action` and describes what it raised: "" for nothing, "FrameworkError" for the core's
/// error, `describe(message)` for a catalogue message, "other: <what>" for anything else.
template <class F, class Describe>
std::string raisedAs(F&& action, Describe&& describe) {
    try {
        action();
    } catch (const orv::FrameworkError&) {
        return "FrameworkError";
    } catch (const std::exception& error) {
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        return message ? describe(*message) : std::string("other: ") + error.what();
    }
    return std::string();
}

} // namespace detail

/// What `action` raised, a catalogue message as its key alone.
template <class F>
std::string raisedKey(F&& action) {
    return detail::raisedAs(action, [](const lexa_core::BaseMsgID& message) { return message.key(); });
}

/// What `action` raised, a catalogue message as "Key" or "Key(argument, ...)" with its text
/// arguments (other arguments show empty).
template <class F>
std::string raised(F&& action) {
    return detail::raisedAs(action, [](const lexa_core::BaseMsgID& message) {
        std::string text = message.key();
        const char* separator = "(";
        for (const lexa_core::BaseMsgID::Argument& argument : message.arguments()) {
            text += separator;
            separator = ", ";
            if (const auto* wide = std::get_if<std::u16string>(&argument)) {
                text += ascii(*wide);
            }
        }
        return message.arguments().empty() ? text : text + ")";
    });
}

/// The kind of the FrameworkError `action` raises; fails the test when it raises none.
template <class F>
orv::FrameworkError::Kind frameworkErrorOf(F&& action) {
    try {
        action();
    } catch (const orv::FrameworkError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no FrameworkError was raised";
    return orv::FrameworkError::Kind::InvalidArgument;
}

} // namespace kel_test
