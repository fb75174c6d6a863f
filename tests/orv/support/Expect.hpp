// Expect.hpp - helpers of the core tests: new models, and checks of the errors raised.
#pragma once

#include "Node.hpp"
#include "TestMetamodel.hpp"

#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>

#include <basvik/core/except/IMsgIDException.hpp>

#include <boost/uuid/nil_generator.hpp>
#include <boost/uuid/string_generator.hpp>

#include <gtest/gtest.h>

#include <string>

namespace orvtest {

inline orv::Model newModel(const boost::uuids::uuid& uuid = boost::uuids::nil_uuid(),
                           const orv::ModelConstellation& constellation = orv::ModelConstellation()) {
    return orv::Model::create(uuid, constellation, orv::DefaultWorkQueueFactory());
}

inline boost::uuids::uuid uuidOf(const char* text) { return boost::uuids::string_generator()(text); }

/// The key of the catalogue message `action` raises; "" when it raises nothing or something else.
template <class F>
std::string raisedKey(F&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        const lexa_core::BaseMsgID* message = basvik::core::except::messageOf(error);
        return message ? message->key() : std::string("(other: ") + error.what() + ")";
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

inline const TestMetaPackage& pkg() { return TestMetaPackage::instance(); }

} // namespace orvtest
