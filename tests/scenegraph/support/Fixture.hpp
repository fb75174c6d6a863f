// Fixture.hpp - what the package's tests share: new models, the errors raised, and a look at
// what a change announced.
#pragma once

#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>

#include <kel_test/ModelChecks.hpp>

#include <orv/ChangeStorage.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <cstdint>

namespace sgtest {

using kel_test::ascii;
using kel_test::frameworkErrorOf;
using kel_test::newModel;
using kel_test::raised;
using kel_test::uuidOf;

inline const boost::uuids::uuid kNil = boost::uuids::nil_uuid();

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
