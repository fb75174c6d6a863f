// ReflectionTest.cpp - reflective reads and writes of every property, against the accessors; the
// tags; what the classes pass on to the framework.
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

#include <kel_test/ModelConsistency.hpp>

#include <orv/Proxy.hpp>
#include <orv/TypedValue.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Property.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

using Tag = orv::ModelElement::Impl::ReflectionPrivateTag;
// The three tags go to the same property methods but differ when a containment holds a proxy: a
// read with this one answers the element the proxy resolves to, while the two below answer the
// stored proxy itself.
const Tag& kPublic = orv::ModelElement::Impl::PUBLIC_ACCESS;
const Tag& kInMemory = orv::ModelElement::Impl::IN_MEMORY_ONLY;
const Tag& kNoResolve = orv::ModelElement::Impl::NO_PROXY_RESOLVE;

// Finds a type in the global registry by the name it is registered under: plain for a built-in
// such as "Real", package-qualified for one of this package's, such as
// "kel_gui_scenegraph.Source".
orv::meta::Type typeNamed(const char* name) {
    return orv::meta::MetaRegistry::getInstance()->getType(std::string_view(name));
}

// Serves mostly as the value of a wrong type, since a Real is refused by every property here that
// is not itself a double.
orv::Value realValue(double value) { return orv::internal::makeSingleValue<double>(typeNamed("Real"), value); }

// Packs a value for a reflective write. The branch is chosen at compile time, so makeEnumValue is
// instantiated for enumerations only. The caller states `type` separately from V, and nothing here
// checks that the two agree.
template <class V>
orv::Value valueOf(const orv::meta::Type& type, V value) {
    if constexpr (std::is_enum_v<V>) {
        return orv::internal::makeEnumValue(type, value);
    } else {
        return orv::internal::makeSingleValue<V>(type, std::move(value));
    }
}

/// A single value of `type` without payload.
orv::Value withoutPayload(const orv::meta::Type& type) {
    // Only the type and the kind are filled in, so the value passes a property's type test and the
    // write then has to deal with the absent payload.
    orv::Value value;
    value.type = type;
    value.kind = orv::Value::SINGLE;
    return value;
}

// Looks the property up in the class's own metadata. The callers that go on to use the result in a
// case test it with ASSERT_TRUE first, so a misspelt name stops that case alone.
template <class X>
orv::meta::Property propertyOf(std::u16string_view name) {
    return X::metaClass()->getPropertyByName(std::u16string(name));
}

// One row of the table. `label` must read "Class.property", because the coverage test compares it
// with names built from the registry. `check` is a void callable, so a failing ASSERT inside it
// leaves that property's check and the loop goes on to the next one.
struct PropertyCase {
    std::string label;
    std::function<void()> check;
};

// Uses the class's short name, not the qualified one, giving for example "Color.r". The coverage
// test builds its registered names in the same form, so the two must change together.
std::string labelOf(const orv::meta::Class& metaClass, std::u16string_view property) {
    return ascii(metaClass->getName()) + "." + ascii(std::u16string(property));
}

/// An attribute: the reflective read shows what the setter stored, a reflective write is what the
/// getter reads, a value of another type is refused and changes nothing.
template <class X, class V, class Getter, class Setter>
PropertyCase attribute(std::u16string_view name, Getter get, Setter set, V first, V second) {
    // The lambda outlives this call inside the static table, so it captures by copy. For `name`
    // that copies only the view, which stays valid because the table passes string literals; a
    // view of a temporary string would dangle.
    return {labelOf(X::metaClass(), name), [=] {
                const orv::Model model = newModel();
                const X element = X::create(model, kNil);
                const orv::meta::Property property = propertyOf<X>(name);
                ASSERT_TRUE(property);
                // Asked before the setter has run, so the answer cannot depend on a value having
                // been stored.
                EXPECT_TRUE(element->hasPropertyValue(property, kPublic)) << "an attribute always has a value";

                ((*element).*set)(first);
                const orv::Value read = element->getPropertyValue(property, kPublic);
                EXPECT_EQ(read.kind, orv::Value::SINGLE);
                EXPECT_EQ(read.type.get(), property->getTypeImpl());
                EXPECT_FALSE(read.firstFlag);
                EXPECT_TRUE(read.managed);
                EXPECT_EQ(read.getValue<V>(), first);
                using Cell = std::conditional_t<std::is_enum_v<V>, unsigned long, V>;
                // An enumeration travels in an unsigned long cell, not in a cell of its own type,
                // so its deleter and hasher must be the unsigned long ones. A double, bool or
                // string uses the functions of its own type.
                EXPECT_EQ(read.deleter, &orv::Value::genericDeleter<Cell>);
                EXPECT_EQ(read.hasher, &orv::Value::genericHasher<Cell>);
                EXPECT_EQ(read.extractor, nullptr);

                // `second` has to differ from `first`, otherwise a write that did nothing would
                // pass. For Color.r the field goes from 0.25 to -1.5 here.
                element->setPropertyValue(property, valueOf(property->getType(), second), kPublic);
                EXPECT_EQ(((*element).*get)(), second);

                const bool real = std::is_same_v<V, double>;
                // The wrong value must not match the property's type: a double property gets the
                // string "1", which is not parsed as a number, and every other property gets the
                // Real 1.0.
                const orv::Value wrong =
                    real ? orv::internal::makeSingleValue<std::u16string>(typeNamed("String"), u"1") : realValue(1.0);
                EXPECT_EQ(raised([&] { element->setPropertyValue(property, wrong, kPublic); }),
                          real ? "CannotCastIncompatibleTypes(String)" : "CannotCastIncompatibleTypes(Real)");
                EXPECT_EQ(((*element).*get)(), second);

                element->setPropertyValue(property, withoutPayload(property->getType()), kPublic);
                // V() is 0.0, false, an empty string, or for an enumeration the value numbered 0,
                // whichever literal that is.
                EXPECT_EQ(((*element).*get)(), V()) << "a value without payload sets the type's zero";
            }};
}

/// A single containment of class T, read and written reflectively.
template <class X, class T, class Getter, class Setter>
PropertyCase child(std::u16string_view name, Getter get, Setter set) {
    // The steps build on one another: the empty property, a child set by the accessor, its
    // replacement by a reflective write, the refusals that must leave that replacement in place,
    // and at last the emptying.
    return {labelOf(X::metaClass(), name), [=] {
                const orv::Model model = newModel();
                const X element = X::create(model, kNil);
                const orv::meta::Property property = propertyOf<X>(name);
                ASSERT_TRUE(property);
                EXPECT_FALSE(element->hasPropertyValue(property, kPublic));

                const orv::Value none = element->getPropertyValue(property, kPublic);
                EXPECT_EQ(none.kind, orv::Value::SINGLE);
                EXPECT_EQ(none.type.get(), property->getTypeImpl()) << "no child: the property's type";
                // An empty property still has a payload: a T handle that holds null. That differs
                // from a value without payload, and a reader can cast and test it in the same way
                // as a filled one. The assertion guards the dereference that follows.
                ASSERT_NE(none.payload, nullptr);
                EXPECT_EQ(static_cast<const T*>(none.payload)->get(), nullptr);
                EXPECT_EQ(none.deleter, &orv::Value::genericDeleter<T>);

                const T first = T::create(model, kNil);
                ((*element).*set)(first);
                EXPECT_TRUE(element->hasPropertyValue(property, kPublic));
                const orv::Value read = element->getPropertyValue(property, kPublic);
                // With a child present the value names the child's class, whereas the empty read
                // above named the property's type.
                EXPECT_EQ(read.type.get(), T::metaClass().get());
                EXPECT_EQ(read.getValue<T>().get(), first.get());

                const T second = T::create(model, kNil);
                // A replacement must update both ends: `second` gets the element as its container
                // and `first` loses it. If `first` kept the link, it would name an owner that no
                // longer holds it.
                element->setPropertyValue(property, valueOf(T::metaClass(), second), kPublic);
                EXPECT_EQ(((*element).*get)().get(), second.get());
                EXPECT_EQ(second->getContainerImpl(), element.get());
                EXPECT_EQ(first->getContainerImpl(), nullptr);

                // Another class is refused; so is a number.
                const bool takesVector = T::metaClass().get() == Vector3::metaClass().get();
                // Picks an element whose class is certainly not T: a Color where the property
                // takes a Vector3, and a Vector3 for all others. Both arms are converted to
                // ModelElement because the conditional needs a common type.
                const orv::ModelElement other = takesVector ? orv::ModelElement(Color::create(model, kNil))
                                                            : orv::ModelElement(Vector3::create(model, kNil));
                // This value states the element's true class, so the test of the value's type
                // refuses it before the element itself matters.
                const orv::Value foreign =
                    orv::internal::makeSingleValue<orv::ModelElement>(other->getMetaClass(), other);
                EXPECT_EQ(raised([&] { element->setPropertyValue(property, foreign, kPublic); }),
                          std::string("CannotCastIncompatibleTypes(kel_gui_scenegraph.") +
                              (takesVector ? "Color" : "Vector3") + ")");
                EXPECT_EQ(raised([&] { element->setPropertyValue(property, realValue(1.0), kPublic); }),
                          "CannotCastIncompatibleTypes(Real)");
                // The element's own class decides, not the type the value names; the typed setter
                // tests it as well. Refused as a sequence refuses it, nothing changes.
                const std::string intruder = std::string("CannotAddIncompatibleTypes(kel_gui_scenegraph.") +
                                             (takesVector ? "Color" : "Vector3") + ", " +
                                             ascii(T::metaClass()->getQualifiedName()) + ")";
                // This value claims type T but carries the other element, so it passes the type
                // test and must be caught by the element's class. For Direction.dir the message
                // names kel_gui_scenegraph.Color first, as the intruder, and
                // kel_gui_scenegraph.Vector3 second, as the class expected.
                const orv::Value lying = orv::internal::makeSingleValue<orv::ModelElement>(T::metaClass(), other);
                // The class test must hold under every tag, including those that skip proxy
                // resolution, or one of them would let a wrong element into the field.
                for (const Tag* tag : {&kPublic, &kNoResolve, &kInMemory}) {
                    EXPECT_EQ(raised([&] { element->setPropertyValue(property, lying, *tag); }), intruder);
                }
                EXPECT_EQ(raised([&] { ((*element).*set)(T(other)); }), intruder);
                // After all the refusals the field still holds `second` and the refused element
                // has no container. Both must hold: a write that linked one side before testing
                // would leave the model half changed.
                EXPECT_EQ(((*element).*get)().get(), second.get());
                EXPECT_EQ(other->getContainerImpl(), nullptr);

                // Emptying also releases the child, so `second` ends without a container although
                // nothing took its place.
                element->setPropertyValue(property, withoutPayload(T::metaClass()), kPublic);
                EXPECT_FALSE(element->hasPropertyValue(property, kPublic)) << "no payload empties the property";
                EXPECT_EQ(second->getContainerImpl(), nullptr);
            }};
}

/// A many-valued containment of class T: read as the live sequence; written by the framework.
template <class X, class T, class Mutable>
PropertyCase children(std::u16string_view name, Mutable getMutable) {
    return {labelOf(X::metaClass(), name), [=] {
                const orv::Model model = newModel();
                const X element = X::create(model, kNil);
                const orv::meta::Property property = propertyOf<X>(name);
                ASSERT_TRUE(property);
                // The pointer is taken once and used to the end, so the later checks also show
                // that the write refills this same sequence and does not put another in its place.
                orv::ElementSequence<T>* sequence = ((*element).*getMutable)();
                EXPECT_FALSE(element->hasPropertyValue(property, kPublic));
                const T first = T::create(model, kNil);
                sequence->push_back(first);
                EXPECT_TRUE(element->hasPropertyValue(property, kPublic));

                const orv::Value read = element->getPropertyValue(property, kPublic);
                EXPECT_EQ(read.kind, orv::Value::SEQUENCE);
                // The payload is an untyped pointer to the AbstractOwnedCollection base. The cast
                // matters because a base subobject may lie at another address than the whole
                // sequence.
                EXPECT_EQ(read.payload, static_cast<orv::AbstractOwnedCollection*>(sequence));
                EXPECT_EQ(read.property.get(), property.get());
                EXPECT_EQ(read.type.get(), property->getTypeImpl());
                // The value only refers to the sequence, which still belongs to the element, so
                // discarding the value must not delete it.
                EXPECT_FALSE(read.ownsPayload());

                // The class leaves the writing of a collection to the framework, which replaces its
                // contents with the value's elements.
                const T second = T::create(model, kNil);
                // A single value is written to a many-valued property. The contents go from
                // {first} to {second}, so the size is 1 and not 2, and the container links follow
                // as they do for a single child.
                element->setPropertyValue(property, valueOf(T::metaClass(), second), kPublic);
                ASSERT_EQ(sequence->size(), 1u);
                EXPECT_EQ(sequence->values()[0].get(), second.get());
                EXPECT_EQ(first->getContainerImpl(), nullptr);
                EXPECT_EQ(second->getContainerImpl(), element.get());
            }};
}

// Written out by hand because the indices are plain numbers: there are no children to create and
// no container links to check, so the template for containments does not fit.
PropertyCase faceIndices() {
    return {"Face.indices", [] {
                const orv::Model model = newModel();
                const Face face = Face::create(model, kNil);
                const orv::meta::Property property = propertyOf<Face>(u"indices");
                EXPECT_FALSE(face->hasPropertyValue(property, kPublic));
                face->getIndicesMutable()->push_back(3);
                EXPECT_TRUE(face->hasPropertyValue(property, kPublic));
                const orv::Value read = face->getPropertyValue(property, kInMemory);
                EXPECT_EQ(read.kind, orv::Value::SEQUENCE);
                EXPECT_EQ(read.payload, static_cast<orv::AbstractOwnedCollection*>(face->getIndicesMutable()));

                const Face other = Face::create(model, kNil);
                other->getIndicesMutable()->push_back(5);
                other->getIndicesMutable()->push_back(5);
                // The source is the live sequence of another face, not a single value. The write
                // replaces {3} with {5, 5}, which shows that the old entry goes and that equal
                // entries are kept.
                face->setPropertyValue(property, other->getPropertyValue(property, kPublic), kPublic);
                EXPECT_EQ(std::vector<unsigned long>(face->getIndices()->begin(), face->getIndices()->end()),
                          (std::vector<unsigned long>{5, 5}));
            }};
}

// One row for each property. A property added to the package needs a row here, or the coverage
// test fails. In an attribute row the two sample values must differ.
const std::vector<PropertyCase>& propertyCases() {
    using C = Color::Impl;
    using Cv = Curve::Impl;
    using D = Direction::Impl;
    using F = Frame::Impl;
    using P = Point::Impl;
    using R = Renderable::Impl;
    using Ro = Rotation::Impl;
    using Sg = SceneGraph::Impl;
    using S = Surface::Impl;
    using T = Transform3::Impl;
    using V = Vector3::Impl;
    // A local static is built on the first call, so the metaClass() calls behind the labels run
    // when a test first asks for the table and not during static initialization. Later calls share
    // the same rows.
    static const std::vector<PropertyCase> cases = {
        attribute<Color>(u"r", &C::getR, &C::setR, 0.25, -1.5),
        attribute<Color>(u"g", &C::getG, &C::setG, 0.0, 1.0),
        attribute<Color>(u"b", &C::getB, &C::setB, 1.0, 0.125),
        attribute<Color>(u"a", &C::getA, &C::setA, 0.5, 0.75),
        attribute<Curve>(u"name", &Cv::getName, &Cv::setName, std::u16string(u"edge"), std::u16string(u"rim")),
        children<Curve, Vector3>(u"vertices", &Cv::getVerticesMutable),
        attribute<Curve>(u"isClosed", &Cv::getIsClosed, &Cv::setIsClosed, true, false),
        children<Curve, Point>(u"salientPts", &Cv::getSalientPtsMutable),
        children<Curve, Direction>(u"salientDirs", &Cv::getSalientDirsMutable),
        attribute<Direction>(u"name", &D::getName, &D::setName, std::u16string(u"up"), std::u16string(u"down")),
        child<Direction, Vector3>(u"dir", &D::getDir, &D::setDir),
        faceIndices(),
        attribute<Frame>(u"name", &F::getName, &F::setName, std::u16string(u"tip"), std::u16string(u"base")),
        attribute<Frame>(u"id", &F::getId, &F::setId, std::u16string(u"F1"), std::u16string(u"F2")),
        attribute<Frame>(u"originSource", &F::getOriginSource, &F::setOriginSource, Source::CenterOfMassFrame,
                         Source::GeometricFeature),
        attribute<Frame>(u"originFeatureName", &F::getOriginFeatureName, &F::setOriginFeatureName,
                         std::u16string(u"Face +X"), std::u16string(u"Sphere")),
        attribute<Frame>(u"primaryAxis", &F::getPrimaryAxis, &F::setPrimaryAxis, DirectedAxis::PLUS_Z,
                         DirectedAxis::MINUS_Y),
        attribute<Frame>(u"primaryAxisSource", &F::getPrimaryAxisSource, &F::setPrimaryAxisSource,
                         Source::GeometricFeature, Source::CenterOfMassFrame),
        attribute<Frame>(u"primaryAxisSourceDir", &F::getPrimaryAxisSourceDir, &F::setPrimaryAxisSourceDir,
                         DirectedAxis::MINUS_X, DirectedAxis::PLUS_Y),
        attribute<Frame>(u"primaryAxisFeatureName", &F::getPrimaryAxisFeatureName, &F::setPrimaryAxisFeatureName,
                         std::u16string(u"Edge +Y+Z"), std::u16string(u"Top")),
        attribute<Frame>(u"secondaryAxis", &F::getSecondaryAxis, &F::setSecondaryAxis, DirectedAxis::PLUS_Y,
                         DirectedAxis::MINUS_Z),
        attribute<Frame>(u"secondaryAxisSource", &F::getSecondaryAxisSource, &F::setSecondaryAxisSource,
                         Source::CenterOfMassFrame, Source::GeometricFeature),
        attribute<Frame>(u"secondaryAxisSourceDir", &F::getSecondaryAxisSourceDir, &F::setSecondaryAxisSourceDir,
                         DirectedAxis::MINUS_Z, DirectedAxis::PLUS_Z),
        attribute<Frame>(u"secondaryAxisFeatureName", &F::getSecondaryAxisFeatureName, &F::setSecondaryAxisFeatureName,
                         std::u16string(u"Corner +X+Y+Z"), std::u16string(u"Side")),
        child<Frame, Transform3>(u"toRefTransform", &F::getToRefTransform, &F::setToRefTransform),
        attribute<Point>(u"name", &P::getName, &P::setName, std::u16string(u"centre"), std::u16string(u"apex")),
        child<Point, Vector3>(u"coords", &P::getCoords, &P::setCoords),
        attribute<Renderable>(u"name", &R::getName, &R::setName, std::u16string(u"XYZ"), std::u16string(u"part")),
        children<Renderable, Point>(u"points", &R::getPointsMutable),
        children<Renderable, Curve>(u"curves", &R::getCurvesMutable),
        children<Renderable, Surface>(u"surfaces", &R::getSurfacesMutable),
        children<Renderable, Frame>(u"frames", &R::getFramesMutable),
        child<Renderable, Color>(u"color", &R::getColor, &R::setColor),
        child<Rotation, Vector3>(u"axis", &Ro::getAxis, &Ro::setAxis),
        attribute<Rotation>(u"angle", &Ro::getAngle, &Ro::setAngle, 1.5, -0.5),
        children<SceneGraph, Renderable>(u"renderables", &Sg::getRenderablesMutable),
        children<SceneGraph, Transform3>(u"transforms", &Sg::getTransformsMutable),
        attribute<Surface>(u"name", &S::getName, &S::setName, std::u16string(u"top"), std::u16string(u"bottom")),
        children<Surface, Vector3>(u"vertices", &S::getVerticesMutable),
        children<Surface, Vector3>(u"normals", &S::getNormalsMutable),
        children<Surface, Face>(u"faces", &S::getFacesMutable),
        children<Surface, Point>(u"salientPts", &S::getSalientPtsMutable),
        children<Surface, Direction>(u"salientDirs", &S::getSalientDirsMutable),
        attribute<Surface>(u"hasFaceNormals", &S::getHasFaceNormals, &S::setHasFaceNormals, true, false),
        child<Transform3, Rotation>(u"rotation", &T::getRotation, &T::setRotation),
        child<Transform3, Vector3>(u"translation", &T::getTranslation, &T::setTranslation),
        attribute<Transform3>(u"scale", &T::getScale, &T::setScale, 1.0, 2.0),
        attribute<Vector3>(u"x", &V::getX, &V::setX, 1.0, -2.0),
        attribute<Vector3>(u"y", &V::getY, &V::setY, 3.0, 4.0),
        attribute<Vector3>(u"z", &V::getZ, &V::setZ, -5.0, 6.0),
    };
    return cases;
}

TEST(Reflection, ReadsAndWritesOfEveryPropertyAgreeWithTheAccessors) {
    for (const PropertyCase& c : propertyCases()) {
        // The checks of all attributes share the same source lines, and so do those of the
        // containments, so a failure can be told apart only by this label.
        SCOPED_TRACE(c.label);
        c.check();
    }
}

TEST(Reflection, TheTableAboveCoversEveryPropertyOfThePackage) {
    std::set<std::string> covered;
    for (const PropertyCase& c : propertyCases()) {
        covered.insert(c.label);
    }
    std::set<std::string> registered;
    // Walks the package's handles and keeps those that are properties; for a null or for anything
    // else the dynamic_cast gives null. The upper bound must stay above the last property's
    // handle, so it has to grow if the package outgrows it.
    for (std::uint32_t handle = 2; handle < 64; ++handle) {
        if (const auto* property = dynamic_cast<const orv::meta::PropertyImpl*>(pkg().getHandle(handle).get())) {
            // The static_cast is unchecked and relies on every property being owned by a class.
            const auto* owner = static_cast<const orv::meta::ClassImpl*>(property->getOwningTypeImpl());
            registered.insert(ascii(owner->getName()) + "." + ascii(property->getName()));
        }
    }
    // The fixed count guards the scan itself: without it, a property missed by both the scan and
    // the table would go unnoticed. By class, in table order: 4 + 5 + 2 + 1 + 13 + 2 + 6 + 2 + 2 +
    // 7 + 3 + 3 = 50.
    EXPECT_EQ(registered.size(), 50u);
    EXPECT_EQ(covered, registered);
}

TEST(Reflection, GetPropertyByIndexGivesTheClassesHandlesAndLeavesOtherIndexesToTheFramework) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    // Property indexes within a class start at 1, while the package numbers properties across
    // classes. Frame's 13 therefore map to the package's 19 to 31: index 1 gives 19 and index 13
    // gives 31. Inserting a property ahead of them would shift the offset.
    for (unsigned long index = 1; index <= 13; ++index) {
        EXPECT_EQ(frame->getPropertyByIndex(index).get(), pkg().getProperty(18 + index).get());
    }
    EXPECT_EQ(frame->getPropertyByIndex(13)->getName(), u"toRefTransform");
    // The indexes just outside the range, 0 and 14, give an empty property and do not raise an
    // error.
    EXPECT_FALSE(frame->getPropertyByIndex(0));
    EXPECT_FALSE(frame->getPropertyByIndex(14));
}

TEST(Reflection, APropertyOfAnotherClassGoesToTheFramework) {
    const orv::Model model = newModel();
    const Vector3 vector = Vector3::create(model, kNil);
    const orv::meta::Property red = propertyOf<Color>(u"r");
    EXPECT_EQ(frameworkErrorOf([&] { vector->getPropertyValue(red, kPublic); }),
              orv::FrameworkError::Kind::UnknownProperty);
    EXPECT_EQ(frameworkErrorOf([&] { vector->hasPropertyValue(red, kPublic); }),
              orv::FrameworkError::Kind::UnknownProperty);
    // The value has the type that Color.r takes, so only the foreign owner of the property can be
    // the reason for the refusal.
    EXPECT_EQ(frameworkErrorOf([&] { vector->setPropertyValue(red, realValue(1.0), kPublic); }),
              orv::FrameworkError::Kind::UnknownProperty);
}

TEST(Reflection, AnEnumerationFieldArrivesSignExtended) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    frame->setPrimaryAxis(static_cast<DirectedAxis>(-2));
    const orv::Value read = frame->getPropertyValue(propertyOf<Frame>(u"primaryAxis"), kPublic);
    // Reads the cell directly, because getValue would turn it back into the enumeration and hide
    // how it was widened. As an unsigned long, -2 is the largest value less 1, which is ~0UL - 1.
    // Widening without the sign would give 4294967294 where unsigned long has 64 bits.
    EXPECT_EQ(*static_cast<const unsigned long*>(read.payload), ~0UL - 1);

    frame->setPropertyValue(propertyOf<Frame>(u"originSource"),
                            valueOf(typeNamed("kel_gui_scenegraph.Source"), Source(7)), kPublic);
    EXPECT_EQ(static_cast<int>(frame->getOriginSource()), 7) << "no test that the number names a literal";
    // The number goes unchecked but the enumeration does not: `read` is a DirectedAxis, and
    // although both enumerations travel in the same kind of cell, the type it names is refused for
    // a Source.
    EXPECT_EQ(raised([&] { frame->setPropertyValue(propertyOf<Frame>(u"originSource"), read, kPublic); }),
              "CannotCastIncompatibleTypes(kel_gui_scenegraph.DirectedAxis)");
}

/// A Frame holding a Transform3 turned into a proxy that resolves to another Transform3.
struct ProxyChild {
    // Members are initialized in the order of declaration, so the model has to come before the
    // elements created in it.
    orv::Model model = newModel();
    Frame frame = Frame::create(model, kNil);
    Transform3 proxy = Transform3::create(model, kNil);
    Transform3 target = Transform3::create(model, kNil);
    orv::meta::Property property = propertyOf<Frame>(u"toRefTransform");

    ProxyChild() {
        // The child is stored while it is still an ordinary element and becomes a proxy
        // afterwards, so the field and the container link are already in place. The target stays
        // without a container.
        frame->setToRefTransform(proxy);
        orv::makeProxy(proxy, orv::ProxyId(u"kel_gui_scenegraph.Transform3", u"target"));
        orv::setProxyResolution(proxy, target);
    }
    // Shows what the field really stores, since a read with this tag does not resolve. The tests
    // use it to tell a kept proxy from a replaced one.
    const orv::ModelElement::Impl* held() const {
        return frame->getPropertyValue(property, kInMemory).getValue<Transform3>().get();
    }
};

TEST(Reflection, OnlyPublicAccessAnswersWhatAStoredProxyResolvesToAndNoReadStoresIt) {
    ProxyChild fixture;
    EXPECT_EQ(fixture.held(), fixture.proxy.get());
    EXPECT_EQ(fixture.frame->getPropertyValue(fixture.property, kNoResolve).getValue<Transform3>().get(),
              fixture.proxy.get());
    EXPECT_TRUE(fixture.frame->hasPropertyValue(fixture.property, kPublic)) << "a valid proxy counts";
    const orv::Value read = fixture.frame->getPropertyValue(fixture.property, kPublic);
    EXPECT_EQ(read.getValue<Transform3>().get(), fixture.target.get());
    EXPECT_EQ(read.type.get(), Transform3::metaClass().get());
    // The typed getter resolves as the public read does. The field is examined again after both,
    // because either could have put the target in the proxy's place.
    EXPECT_EQ(fixture.frame->getToRefTransform().get(), fixture.target.get());
    EXPECT_EQ(fixture.held(), fixture.proxy.get()) << "the field keeps its proxy";
    // Answering the target must not adopt it: it still has no container, and the proxy still has
    // the frame.
    EXPECT_EQ(fixture.target->getContainerImpl(), nullptr);
    EXPECT_EQ(fixture.proxy->getContainerImpl(), fixture.frame.get());
}

TEST(Reflection, WritingReplacesAStoredProxyWithOneAnnouncementUnderEveryTag) {
    // Also the element the proxy resolves to: it takes the proxy's place as any other child would,
    // and the proxy, which left the field, no longer names the frame.
    for (const Tag* tag : {&kPublic, &kNoResolve, &kInMemory}) {
        // Three tags with two replacements make six runs. Each builds its own fixture, since a
        // successful write uses up the stored proxy.
        for (const bool theTarget : {false, true}) {
            SCOPED_TRACE(theTarget ? "the proxy's target" : "another element");
            ProxyChild fixture;
            const Transform3 replacement = theTarget ? fixture.target : Transform3::create(fixture.model, kNil);
            {
                // The enclosing transaction keeps the write's announcements open to inspection
                // until the commit, so they are examined inside it.
                orv::Transaction enclosing = fixture.model->beginTransaction(false);
                fixture.frame->setPropertyValue(fixture.property, valueOf(Transform3::metaClass(), replacement), *tag);
                // toRefTransform is property 13 of Frame. Equality with that single bit means that
                // no other property was announced along with it.
                EXPECT_EQ(announced(fixture.frame), bit(13));
                enclosing.commit();
            }
            EXPECT_EQ(fixture.held(), replacement.get());
            EXPECT_EQ(replacement->getContainerImpl(), fixture.frame.get());
            EXPECT_EQ(fixture.proxy->getContainerImpl(), nullptr);
        }
    }
}

TEST(Reflection, ARefusedWriteKeepsTheStoredProxy) {
    {
        // First refusal: the new child belongs to another model than the frame.
        ProxyChild fixture;
        const orv::Model other = newModel();
        const orv::Value foreign = valueOf(Transform3::metaClass(), Transform3::create(other, kNil));
        EXPECT_EQ(raised([&] { fixture.frame->setPropertyValue(fixture.property, foreign, kNoResolve); }),
                  "CannotCreateCrossModelAssociation");
        EXPECT_EQ(fixture.held(), fixture.proxy.get());
    }
    {
        ProxyChild fixture;
        // Second refusal: the frame itself is now a proxy, so its properties cannot be written
        // even with a child from the right model.
        orv::makeProxy(fixture.frame, orv::ProxyId(u"kel_gui_scenegraph.Frame", u"elsewhere"));
        const orv::Value real = valueOf(Transform3::metaClass(), Transform3::create(fixture.model, kNil));
        EXPECT_EQ(raised([&] { fixture.frame->setPropertyValue(fixture.property, real, kNoResolve); }),
                  "CannotModifyProxy");
        EXPECT_EQ(fixture.held(), fixture.proxy.get());
    }
    {
        ProxyChild fixture;
        // Third refusal: the model is frozen. The new child is created before the freeze, so that
        // the write is the only change that meets the frozen model.
        const orv::Value real = valueOf(Transform3::metaClass(), Transform3::create(fixture.model, kNil));
        orv::Model::Freezer(fixture.model).freeze();
        EXPECT_EQ(raised([&] { fixture.frame->setPropertyValue(fixture.property, real, kNoResolve); }),
                  "FrameworkError");
        EXPECT_EQ(fixture.held(), fixture.proxy.get());
    }
}

TEST(Reflection, NoReadChangesTheEntriesOfAContainmentSequence) {
    // The faces hold a proxy that resolves to a face of another surface: the reads answer that face,
    // the slot keeps the proxy, and the other surface keeps its face.
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Surface other = Surface::create(model, kNil);
    const Face proxy = Face::create(model, kNil);
    const Face target = Face::create(model, kNil);
    // Both faces are placed in their surfaces before the first is turned into a proxy, so each has
    // its own container from the start and any later change of owner would show.
    surface->getFacesMutable()->push_back(proxy);
    other->getFacesMutable()->push_back(target);
    orv::makeProxy(proxy, orv::ProxyId(u"kel_gui_scenegraph.Face", u"target"));
    orv::setProxyResolution(proxy, target);
    const orv::meta::Property faces = propertyOf<Surface>(u"faces");

    for (const Tag* tag : {&kInMemory, &kPublic}) {
        const orv::Value read = surface->getPropertyValue(faces, *tag);
        EXPECT_EQ(read.payload, static_cast<orv::AbstractOwnedCollection*>(surface->getFacesMutable()));
    }
    orv::ElementSequence<Face>& held = *surface->getFacesMutable();
    // Both calls resolve entries, yet the slot must still hold the proxy afterwards. Storing the
    // target here would give one face two owners.
    held.resolveAll();
    held.resolveLocal();
    // Indexing, getAllValues and the generic interface all answer the target. Only values() shows
    // the stored entry, so it is the one to use when checking what the sequence really holds.
    EXPECT_EQ(held[0].get().get(), target.get());
    const std::vector<orv::ModelElement> values = held.getAllValues();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].get(), target.get());
    EXPECT_EQ(static_cast<orv::GenericSequenceInterface*>(held.getGenericInterface())->genericAt(0).get(),
              target.get());
    EXPECT_TRUE(held.basicContainsProxyTo(target));
    EXPECT_EQ(held.values()[0].get(), proxy.get());
    EXPECT_EQ(target->getContainerImpl(), other.get());
    EXPECT_EQ(proxy->getContainerImpl(), surface.get());
    EXPECT_EQ(kel_test::containmentFault(model), "");

    // The surface owns the proxy, not the face it resolves to. Destruction must follow the stored
    // entries; following resolved ones would take the face away from `other`.
    surface->destroy();
    EXPECT_TRUE(target) << "destroying one owner never destroys another's child";
    EXPECT_EQ(other->getFaces()->size(), 1u);
}

} // namespace
