// Expect.hpp - helpers of the core tests: new models, and checks of the errors raised.
#pragma once

#include "Node.hpp"
#include "TestMetamodel.hpp"

#include <kel_test/ModelChecks.hpp>

namespace orvtest {

using kel_test::frameworkErrorOf;
using kel_test::newModel;
using kel_test::raisedKey;
using kel_test::uuidOf;

inline const TestMetaPackage& pkg() { return TestMetaPackage::instance(); }

} // namespace orvtest
