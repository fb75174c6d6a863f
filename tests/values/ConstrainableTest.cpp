// ConstrainableTest.cpp - query handles: the property reference they hold, class-level handles
// built once per accessor, and destruction through the root class.
#include "Elements.hpp"
#include "TestEnums.hpp"
#include "TestPackage.hpp"

#include <orv/Constrainables.hpp>
#include <orv/query/AbstractConstrainable.hpp>
#include <orv/query/ConstrainableRelationWithAttachment.hpp>
#include <orv/query/ConstrainableWithAttachment.hpp>
#include <orv/query/MetaclassAttachment.hpp>
#include <orv/query/Query.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <type_traits>

using namespace valuestest;

namespace {

using ClassAttachment = orv::query::MetaclassAttachment<Holder>;
using WeightHandle = orv::query::ConstrainableWithAttachment<double, ClassAttachment, false, void>;
using SourcesHandle = orv::query::ConstrainableWithAttachment<valuestest::Source, ClassAttachment, false, void>;
using ShapeMember = orv::query::ConstrainableRelationWithAttachment<Shape, orv::query::InstanceAttachment>;

// Later in the file a relation handle is owned and deleted through a pointer to its
// AbstractConstrainable base, so these inheritance relations are fixed at compile time.
static_assert(std::is_base_of_v<orv::query::AbstractConstrainable<double, ClassAttachment, false>, WeightHandle>);
static_assert(
    std::is_base_of_v<orv::query::AbstractConstrainable<Shape, orv::query::InstanceAttachment, false>, ShapeMember>);
// A class-level handle has no instance to refer to, so its attachment carries no data and a
// default-constructed one serves for any such handle.
static_assert(std::is_empty_v<ClassAttachment>);

/// Class-level handles as a generated class offers them: one per accessor, built on first use.
const WeightHandle& weight() {
    // Function-local static: the first call builds the handle and later calls return the same
    // object. Its reference on the property then lasts until the program ends, so a count taken
    // before the first call differs from one taken after it.
    static const WeightHandle handle(ClassAttachment(), pkg().weight);
    return handle;
}
const SourcesHandle& sources() {
    static const SourcesHandle handle(ClassAttachment(), pkg().sources);
    return handle;
}
const SourcesHandle& sourceSet() {
    static const SourcesHandle handle(ClassAttachment(), pkg().sourceSet);
    return handle;
}

// Adds nothing to its base; it exists so that a Constrainables object can be given a query to
// refer to.
class NoQuery : public orv::query::AbstractQuery {};

TEST(QueryHandles, AnAccessorBuildsItsHandleOnceWithOneReference) {
    // Must be read before the first weight() call in the process. Once the static handle exists
    // its reference is already counted, and the "+ 1" below would no longer hold.
    const std::uint32_t references = pkg().weight->getRefCount();
    const WeightHandle& first = weight();
    EXPECT_EQ(pkg().weight->getRefCount(), references + 1);
    EXPECT_EQ(&weight(), &first);
    EXPECT_EQ(pkg().weight->getRefCount(), references + 1);
    EXPECT_EQ(first.getProperty().get(), pkg().weight.get());
    EXPECT_NE(&sources(), &sourceSet()) << "two properties with one handle class, two handles";
    EXPECT_EQ(sources().getProperty().get(), pkg().sources.get());
    EXPECT_EQ(sourceSet().getProperty().get(), pkg().sourceSet.get());
}

TEST(QueryHandles, DestroyedThroughTheirRootTheyDropExactlyOneReference) {
    NoQuery query;
    orv::ModelElement::Constrainables constraints(query, pkg().holder, orv::query::SearchClassMatchMode::ExactClass);
    const std::uint32_t references = pkg().indices->getRefCount();
    // Held by its base type on purpose: reset() then destroys the ShapeMember through the base's
    // destructor, and the reference taken on the property has to be dropped on that path too.
    std::unique_ptr<orv::query::AbstractConstrainable<Shape, orv::query::InstanceAttachment, false>> member =
        std::make_unique<ShapeMember>(orv::query::InstanceAttachment(constraints), pkg().indices);
    EXPECT_EQ(pkg().indices->getRefCount(), references + 1);
    // The attachment refers to this very object rather than to a copy, so `constraints` has to
    // outlive the handle.
    EXPECT_EQ(&member->getAttachment().getConstrainables(), &constraints);
    member.reset();
    EXPECT_EQ(pkg().indices->getRefCount(), references);
}

TEST(QueryHandles, AnEmptyPropertyIsHeldAndReleasesNothing) {
    // Leaving the scope is part of the test: the handle's destructor runs with a null property and
    // has nothing to release.
    const WeightHandle handle{ClassAttachment(), orv::meta::Property()};
    EXPECT_EQ(handle.getProperty().get(), nullptr);
}

} // namespace
