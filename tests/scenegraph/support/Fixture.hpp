// Fixture.hpp - what the package's tests share: new models, the errors raised, and a look at
// what a change announced.
#pragma once

#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>

#include <orv/ChangeStorage.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/Model.hpp>
#include <orv/ModelImpl.hpp>

#include <basvik/core/except/IMsgIDException.hpp>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

namespace sgtest {

inline orv::Model newModel() {
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

inline const boost::uuids::uuid kNil = boost::uuids::nil_uuid();

inline boost::uuids::uuid uuidOf(const char* text) { return boost::uuids::string_generator()(text); }

inline std::string narrow(const std::u16string& text) {
    std::string ascii;
    for (const char16_t unit : text) {
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return ascii;
}

/// What `action` raised: "" for nothing, "Key" or "Key(argument, ...)" for a catalogue message,
/// "FrameworkError" for the core's error, "other: <what>" for anything else.
template <class F>
std::string raised(F&& action) {
    try {
        action();
    } catch (const orv::FrameworkError&) {
        return "FrameworkError";
    } catch (const std::exception& error) {
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        if (!message) {
            return std::string("other: ") + error.what();
        }
        std::string text = message->key();
        const char* separator = "(";
        for (const lexa_core::BaseMsgID::Argument& argument : message->arguments()) {
            text += separator;
            separator = ", ";
            if (const auto* wide = std::get_if<std::u16string>(&argument)) {
                text += narrow(*wide);
            }
        }
        return message->arguments().empty() ? text : text + ")";
    }
    return std::string();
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

/// The property indexes an element announced inside a transaction of the test's (the changed
/// bits of its newest storage, container bit 0 included); 0 when it announced nothing.
inline std::uint64_t announced(const orv::ModelElement& element) {
    const orv::ModelElement::Impl::Storage* storage = element->getChangeStorage();
    return storage ? storage->m_changes.firstBlock() : 0;
}

inline constexpr std::uint64_t bit(unsigned index) { return std::uint64_t{1} << index; }

inline const kel_gui_scenegraph::MetaPackageKel_gui_appdevel& pkg() {
    return *kel_gui_scenegraph::MetaPackageKel_gui_appdevel::getInstance();
}

} // namespace sgtest
