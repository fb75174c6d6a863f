// QueryHandleTest.cpp - the package's query handles: the class-level handles of the static
// accessors and the members of each class's Constrainables, their properties and references.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/SceneGraph.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <kel_test/FreshProcess.hpp>

#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Property.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;
using orv::query::SearchClassMatchMode;

namespace {

struct Query final : orv::query::AbstractQuery {};

// The handle types named in the system's description.
static_assert(
    std::is_same_v<
        std::remove_cvref_t<decltype(Frame::primaryAxis())>,
        orv::query::ConstrainableWithAttachment<DirectedAxis, orv::query::MetaclassAttachment<Frame>, false, void>>);
static_assert(
    std::is_same_v<
        std::remove_cvref_t<decltype(Curve::name())>,
        orv::query::ConstrainableWithAttachment<std::u16string, orv::query::MetaclassAttachment<Curve>, false, void>>);
static_assert(std::is_same_v<
              std::remove_cvref_t<decltype(Renderable::surfaces())>,
              orv::query::ConstrainableRelationWithAttachment<Surface, orv::query::MetaclassAttachment<Renderable>>>);
static_assert(
    std::is_same_v<decltype(Color::Constrainables::r),
                   orv::query::ConstrainableWithAttachment<double, orv::query::InstanceAttachment, false, void>>);
static_assert(std::is_same_v<decltype(Point::Constrainables::coords),
                             orv::query::ConstrainableRelationWithAttachment<Vector3, orv::query::InstanceAttachment>>);
static_assert(std::is_same_v<decltype(Surface::Constrainables::normals), decltype(Curve::Constrainables::vertices)>,
              "members of one value type share their type across classes");
static_assert(sizeof(Face::Constrainables) == sizeof(orv::ModelElement::Constrainables), "Face adds nothing");

/// What a constraint set's member stands for: its property's name, and whether it is the
/// meta-package's handle of that property and attached to the set.
struct Member {
    std::u16string name;
    bool isThePackagesProperty;
    bool isAttachedToTheSet;
};

template <class X>
std::vector<Member> membersOf(typename X::Constrainables& constraints) {
    std::vector<Member> members;
    [&]<class... M>(kel_gui_scenegraph::detail::FieldList<M...>) {
        (members.push_back(Member{(constraints.*M::member).getProperty()->getName(),
                                  (constraints.*M::member).getProperty().get() == pkg().getProperty(M::handle).get(),
                                  &(constraints.*M::member).getAttachment().getConstrainables() == &constraints}),
         ...);
    }(typename X::Constrainables::Fields{});
    return members;
}

struct ClassMembers {
    const char* className;
    std::vector<std::u16string> expected;
    std::function<std::vector<Member>(orv::query::AbstractQuery&)> members;
};

template <class X>
ClassMembers classMembers(const char* name, std::vector<std::u16string> expected) {
    return {name, std::move(expected), [](orv::query::AbstractQuery& query) {
                typename X::Constrainables constraints(query, X::metaClass(), SearchClassMatchMode::ExactClass);
                return membersOf<X>(constraints);
            }};
}

TEST(QueryHandles, EveryConstraintSetHasItsPropertiesInMemberOrder) {
    const ClassMembers classes[] = {
        classMembers<Color>("Color", {u"r", u"g", u"b", u"a"}),
        classMembers<Curve>("Curve", {u"name", u"isClosed", u"vertices", u"salientPts", u"salientDirs"}),
        classMembers<Direction>("Direction", {u"name", u"dir"}),
        classMembers<Face>("Face", {}),
        classMembers<Frame>("Frame", {u"name", u"id", u"originSource", u"originFeatureName", u"primaryAxis",
                                      u"primaryAxisSource", u"primaryAxisSourceDir", u"primaryAxisFeatureName",
                                      u"secondaryAxis", u"secondaryAxisSource", u"secondaryAxisSourceDir",
                                      u"secondaryAxisFeatureName", u"toRefTransform"}),
        classMembers<Point>("Point", {u"name", u"coords"}),
        classMembers<Renderable>("Renderable", {u"name", u"color", u"points", u"curves", u"surfaces", u"frames"}),
        classMembers<Rotation>("Rotation", {u"angle", u"axis"}),
        classMembers<SceneGraph>("SceneGraph", {u"renderables", u"transforms"}),
        classMembers<Surface>("Surface", {u"name", u"hasFaceNormals", u"vertices", u"normals", u"faces", u"salientPts",
                                          u"salientDirs"}),
        classMembers<Transform3>("Transform3", {u"scale", u"rotation", u"translation"}),
        classMembers<Vector3>("Vector3", {u"x", u"y", u"z"}),
    };
    Query query;
    std::size_t total = 0;
    for (const ClassMembers& c : classes) {
        SCOPED_TRACE(c.className);
        const std::vector<Member> members = c.members(query);
        std::vector<std::u16string> names;
        for (const Member& member : members) {
            names.push_back(member.name);
            EXPECT_TRUE(member.isThePackagesProperty) << ascii(member.name);
            EXPECT_TRUE(member.isAttachedToTheSet) << ascii(member.name);
        }
        EXPECT_EQ(names, c.expected);
        total += members.size();
    }
    EXPECT_EQ(total, 49u);
}

/// The reference counts of the properties of class X, in index order.
template <class X>
std::vector<std::uint32_t> referencesOfProperties() {
    std::vector<std::uint32_t> counts;
    const orv::meta::Class& metaClass = X::metaClass();
    for (unsigned long index = 1; index <= metaClass->getPropertyCount(); ++index) {
        counts.push_back(metaClass->propertyOfIndex(index)->getRefCount());
    }
    return counts;
}

TEST(QueryHandles, AConstraintSetHoldsOneReferencePerPropertyWhileItLives) {
    Query query;
    const std::vector<std::uint32_t> before = referencesOfProperties<Frame>();
    {
        const Frame::Constrainables constraints(query, Frame::metaClass(), SearchClassMatchMode::IncludeSubclasses);
        std::vector<std::uint32_t> expected = before;
        for (std::uint32_t& count : expected) {
            ++count;
        }
        EXPECT_EQ(referencesOfProperties<Frame>(), expected);
    }
    EXPECT_EQ(referencesOfProperties<Frame>(), before);

    const std::vector<std::uint32_t> faceBefore = referencesOfProperties<Face>();
    const Face::Constrainables face(query, Face::metaClass(), SearchClassMatchMode::ExactClass);
    EXPECT_EQ(referencesOfProperties<Face>(), faceBefore) << "Face.indices has no handle";
}

TEST(QueryHandles, ThePairConstructorTakesTheClassOfX) {
    Query query;
    const std::pair<orv::query::AbstractQuery&, const SearchClassMatchMode> queryAndMode(
        query, SearchClassMatchMode::IncludeSubclasses);
    Transform3::Constrainables fromPair(queryAndMode);
    EXPECT_EQ(&fromPair.getQuery(), &query);
    EXPECT_EQ(fromPair.getClass().get(), Transform3::metaClass().get());
    EXPECT_EQ(fromPair.getMatchMode(), SearchClassMatchMode::IncludeSubclasses);
    EXPECT_EQ(&fromPair.rotation.getAttachment().getConstrainables(), &fromPair);
    EXPECT_EQ(fromPair.translation.getProperty().get(), Transform3::translation().getProperty().get());

    // The first constructor passes any class on unchanged.
    const Transform3::Constrainables otherClass(query, Vector3::metaClass(), SearchClassMatchMode::ExactClass);
    EXPECT_EQ(otherClass.getClass().get(), Vector3::metaClass().get());
    EXPECT_EQ(otherClass.getMatchMode(), SearchClassMatchMode::ExactClass);
    EXPECT_EQ(otherClass.scale.getProperty().get(), Transform3::scale().getProperty().get());
}

TEST(QueryHandles, AClassLevelHandleIsBuiltOnceWithOneReference) {
    // The handle takes its reference when it is built: nothing may have built it before.
    KEL_REQUIRE_FRESH_PROCESS();
    const orv::meta::Property& property = Frame::metaClass()->getPropertyByName(u"primaryAxis");
    const std::uint32_t before = property->getRefCount();
    const auto& first = Frame::primaryAxis();
    const auto& second = Frame::primaryAxis();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(property->getRefCount(), before + 1);
    EXPECT_EQ(first.getProperty().get(), property.get());
}

TEST(QueryHandles, EveryStaticAccessorStandsForItsProperty) {
    struct Accessor {
        const orv::meta::Class& (*metaClass)();
        const char16_t* name;
        const orv::meta::Property& (*property)();
    };
#define KEL_ACCESSOR(X, p)                                                                                             \
    Accessor {                                                                                                         \
        &X::metaClass, u## #p, []() -> const orv::meta::Property& { return X::p().getProperty(); }                     \
    }
    const Accessor accessors[] = {
        KEL_ACCESSOR(Color, r),
        KEL_ACCESSOR(Color, g),
        KEL_ACCESSOR(Color, b),
        KEL_ACCESSOR(Color, a),
        KEL_ACCESSOR(Curve, name),
        KEL_ACCESSOR(Curve, isClosed),
        KEL_ACCESSOR(Curve, vertices),
        KEL_ACCESSOR(Curve, salientPts),
        KEL_ACCESSOR(Curve, salientDirs),
        KEL_ACCESSOR(Direction, name),
        KEL_ACCESSOR(Direction, dir),
        KEL_ACCESSOR(Frame, name),
        KEL_ACCESSOR(Frame, id),
        KEL_ACCESSOR(Frame, originSource),
        KEL_ACCESSOR(Frame, originFeatureName),
        KEL_ACCESSOR(Frame, primaryAxis),
        KEL_ACCESSOR(Frame, primaryAxisSource),
        KEL_ACCESSOR(Frame, primaryAxisSourceDir),
        KEL_ACCESSOR(Frame, primaryAxisFeatureName),
        KEL_ACCESSOR(Frame, secondaryAxis),
        KEL_ACCESSOR(Frame, secondaryAxisSource),
        KEL_ACCESSOR(Frame, secondaryAxisSourceDir),
        KEL_ACCESSOR(Frame, secondaryAxisFeatureName),
        KEL_ACCESSOR(Frame, toRefTransform),
        KEL_ACCESSOR(Point, name),
        KEL_ACCESSOR(Point, coords),
        KEL_ACCESSOR(Renderable, name),
        KEL_ACCESSOR(Renderable, color),
        KEL_ACCESSOR(Renderable, points),
        KEL_ACCESSOR(Renderable, curves),
        KEL_ACCESSOR(Renderable, surfaces),
        KEL_ACCESSOR(Renderable, frames),
        KEL_ACCESSOR(Rotation, angle),
        KEL_ACCESSOR(Rotation, axis),
        KEL_ACCESSOR(SceneGraph, renderables),
        KEL_ACCESSOR(SceneGraph, transforms),
        KEL_ACCESSOR(Surface, name),
        KEL_ACCESSOR(Surface, hasFaceNormals),
        KEL_ACCESSOR(Surface, vertices),
        KEL_ACCESSOR(Surface, normals),
        KEL_ACCESSOR(Surface, faces),
        KEL_ACCESSOR(Surface, salientPts),
        KEL_ACCESSOR(Surface, salientDirs),
        KEL_ACCESSOR(Transform3, scale),
        KEL_ACCESSOR(Transform3, rotation),
        KEL_ACCESSOR(Transform3, translation),
        KEL_ACCESSOR(Vector3, x),
        KEL_ACCESSOR(Vector3, y),
        KEL_ACCESSOR(Vector3, z),
    };
#undef KEL_ACCESSOR
    EXPECT_EQ(std::size(accessors), 49u);
    for (const Accessor& accessor : accessors) {
        const orv::meta::Class& metaClass = accessor.metaClass();
        SCOPED_TRACE(ascii(metaClass->getName()) + "::" + ascii(accessor.name));
        EXPECT_EQ(accessor.property().get(), metaClass->getPropertyByName(accessor.name).get());
    }
}

TEST(QueryHandles, ConcurrentFirstCallsBuildOneHandle) {
    // The threads' calls must be the first for Surface.salientDirs' handle.
    KEL_REQUIRE_FRESH_PROCESS();
    const orv::meta::Property& property = Surface::metaClass()->getPropertyByName(u"salientDirs");
    const std::uint32_t before = property->getRefCount();
    constexpr int THREADS = 8;
    std::atomic<int> ready{0};
    std::vector<const void*> handles(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            while (ready.load() < THREADS) {
            }
            handles[i] = &Surface::salientDirs();
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(std::all_of(handles.begin(), handles.end(), [&](const void* h) { return h == handles.front(); }));
    EXPECT_EQ(property->getRefCount(), before + 1);
}

TEST(QueryHandles, AnAccessorAsFirstUseRegistersThePackage) {
    // As the first use of the package in its process, this builds and registers the meta-package.
    KEL_REQUIRE_FRESH_PROCESS();
    const auto& x = Vector3::x();
    const orv::meta::Type registered =
        orv::meta::MetaRegistry::getInstance()->getType(std::string_view("kel_gui_scenegraph.Vector3"));
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered.get(), Vector3::metaClass().get());
    EXPECT_EQ(x.getProperty().get(), Vector3::metaClass()->getPropertyByName(u"x").get());
}

} // namespace
