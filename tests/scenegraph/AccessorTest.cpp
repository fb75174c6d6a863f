// AccessorTest.cpp - the setters, the single containments' four accessors and the many-valued
// properties' three.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/Proxy.hpp>
#include <orv/TypedValue.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

// NaN compares unequal even to itself. The checks below therefore use std::isnan, and a setter
// that compares with == sees each NaN as a new value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// An element and the value its setter is given (a child element; empty for attributes).
struct Subject {
    // The handle is untyped so that one table can cover many classes; each case converts it back,
    // as in Color(s.element).
    orv::ModelElement element;
    orv::ModelElement argument;
};

// Three tests run each case: inside a transaction, on a frozen model and on a proxy. A new case
// has to suit all three, and its `announces` must be 0 exactly when the setter leaves the element
// as it was.
struct SetterCase {
    const char* description;
    /// The element in its starting state, made outside any transaction.
    std::function<Subject(const orv::Model&)> make;
    // It should do no more than call the setter: anything else that raised on a frozen model or a
    // proxy would be taken for the setter's own refusal.
    std::function<void(const Subject&)> set;
    /// The announced property bits (inside an enclosing transaction); 0 for no change at all.
    std::uint64_t announces;
    /// Whether the element holds what the setter left.
    std::function<bool(const Subject&)> holds;
};

// Builds the `make` function of a case: it creates an X in the given model and, if there is a
// `prepare`, lets it bring the element to its starting state. The argument stays empty, so this
// suits attributes and not containments.
template <class X>
std::function<Subject(const orv::Model&)> fresh(std::function<void(typename X::Impl&)> prepare = {}) {
    // `prepare` is captured by value because the returned function lives on in the static table,
    // long after this call has ended.
    return [prepare](const orv::Model& model) {
        const X element = X::create(model, kNil);
        // Calling an empty std::function throws std::bad_function_call, so the default argument
        // has to be skipped.
        if (prepare) {
            prepare(*element);
        }
        return Subject{element, orv::ModelElement()};
    };
}

/// A Direction holding a Vector3 (unless `withChild` is false), and another Vector3 as argument.
Subject directionWithDir(const orv::Model& model, bool withChild) {
    const Direction direction = Direction::create(model, kNil);
    if (withChild) {
        // The first vector is put in place here, before the tests open a transaction or freeze the
        // model, so it counts as starting state and not as a change.
        direction->setDir(Vector3::create(model, kNil));
    }
    // The second vector has no container yet. Cases that clear the field or set the same child
    // again simply ignore it.
    return Subject{direction, Vector3::create(model, kNil)};
}

const std::vector<SetterCase>& setterCases() {
    // The table is built once, on first use. bit(n) marks the property with index n: setR
    // announces bit(1) and setA bit(4). Numbers compare by ==, so NaN over NaN is a change, while
    // zeros of either sign count as equal and the held sign survives. Text compares by content, so
    // "F1" and "F1 " differ. For a containment it is the child's identity that counts, and
    // clearing an empty one is no change.
    static const std::vector<SetterCase> cases = {
        {"Real set to the value it holds", fresh<Color>(), [](const Subject& s) { Color(s.element)->setR(0.5); }, 0,
         [](const Subject& s) { return Color(s.element)->getR() == 0.5; }},
        {"Real changed", fresh<Color>(), [](const Subject& s) { Color(s.element)->setR(0.25); }, bit(1),
         [](const Subject& s) { return Color(s.element)->getR() == 0.25; }},
        {"Real of the fourth index changed", fresh<Color>(), [](const Subject& s) { Color(s.element)->setA(0.0); },
         bit(4), [](const Subject& s) { return Color(s.element)->getA() == 0.0; }},
        {"NaN over a number", fresh<Vector3>(), [](const Subject& s) { Vector3(s.element)->setY(kNaN); }, bit(2),
         [](const Subject& s) { return std::isnan(Vector3(s.element)->getY()); }},
        {"NaN over NaN is a change", fresh<Vector3>([](Vector3::Impl& v) { v.setY(kNaN); }),
         [](const Subject& s) { Vector3(s.element)->setY(kNaN); }, bit(2),
         [](const Subject& s) { return std::isnan(Vector3(s.element)->getY()); }},
        {"-0.0 over 0.0 changes nothing and keeps the sign", fresh<Vector3>(),
         [](const Subject& s) { Vector3(s.element)->setZ(-0.0); }, 0,
         [](const Subject& s) { return !std::signbit(Vector3(s.element)->getZ()); }},
        {"0.0 over -0.0 changes nothing and keeps the sign", fresh<Vector3>([](Vector3::Impl& v) {
             v.setZ(1.0); // -0.0 over 0.0 would change nothing
             v.setZ(-0.0);
         }),
         [](const Subject& s) { Vector3(s.element)->setZ(0.0); }, 0,
         [](const Subject& s) { return std::signbit(Vector3(s.element)->getZ()); }},
        {"Real of a mixed class", fresh<Transform3>(), [](const Subject& s) { Transform3(s.element)->setScale(1.0); },
         bit(3), [](const Subject& s) { return Transform3(s.element)->getScale() == 1.0; }},
        {"Boolean unchanged", fresh<Curve>(), [](const Subject& s) { Curve(s.element)->setIsClosed(false); }, 0,
         [](const Subject& s) { return !Curve(s.element)->getIsClosed(); }},
        {"Boolean changed", fresh<Surface>(), [](const Subject& s) { Surface(s.element)->setHasFaceNormals(true); },
         bit(7), [](const Subject& s) { return Surface(s.element)->getHasFaceNormals(); }},
        {"enumeration set to the value it holds", fresh<Frame>(),
         [](const Subject& s) { Frame(s.element)->setOriginSource(Source::ReferenceFrame); }, 0,
         [](const Subject& s) { return Frame(s.element)->getOriginSource() == Source::ReferenceFrame; }},
        {"enumeration changed", fresh<Frame>(),
         [](const Subject& s) { Frame(s.element)->setOriginSource(Source::CenterOfMassFrame); }, bit(3),
         [](const Subject& s) { return Frame(s.element)->getOriginSource() == Source::CenterOfMassFrame; }},
        {"directed axis changed", fresh<Frame>(),
         [](const Subject& s) { Frame(s.element)->setSecondaryAxisSourceDir(DirectedAxis::MINUS_Z); }, bit(11),
         [](const Subject& s) { return Frame(s.element)->getSecondaryAxisSourceDir() == DirectedAxis::MINUS_Z; }},
        {"text equal to the one held", fresh<Frame>([](Frame::Impl& f) { f.setName(u"tip"); }),
         [](const Subject& s) { Frame(s.element)->setName(std::u16string(u"tip")); }, 0,
         [](const Subject& s) { return Frame(s.element)->getName() == u"tip"; }},
        {"text that differs only in length", fresh<Frame>([](Frame::Impl& f) { f.setId(u"F1"); }),
         [](const Subject& s) { Frame(s.element)->setId(u"F1 "); }, bit(2),
         [](const Subject& s) { return Frame(s.element)->getId() == u"F1 "; }},
        {"text emptied", fresh<Point>([](Point::Impl& p) { p.setName(u"centre"); }),
         [](const Subject& s) { Point(s.element)->setName(u""); }, bit(1),
         [](const Subject& s) { return Point(s.element)->getName().empty(); }},
        {"containment set to the child it holds", [](const orv::Model& m) { return directionWithDir(m, true); },
         [](const Subject& s) { Direction(s.element)->setDir(Direction(s.element)->getDir()); }, 0,
         [](const Subject& s) { return Direction(s.element)->hasDir(); }},
        {"containment given a new child", [](const orv::Model& m) { return directionWithDir(m, true); },
         [](const Subject& s) { Direction(s.element)->setDir(Vector3(s.argument)); }, bit(2),
         [](const Subject& s) { return Direction(s.element)->getDir().get() == s.argument.get(); }},
        {"containment cleared", [](const orv::Model& m) { return directionWithDir(m, true); },
         [](const Subject& s) { Direction(s.element)->setDir(Vector3()); }, bit(2),
         [](const Subject& s) { return !Direction(s.element)->hasDir(); }},
        {"empty containment cleared again", [](const orv::Model& m) { return directionWithDir(m, false); },
         [](const Subject& s) { Direction(s.element)->setDir(Vector3()); }, 0,
         [](const Subject& s) { return !Direction(s.element)->hasDir(); }},
    };
    return cases;
}

TEST(Setter, AnnouncesTheIndexAndStoresTheValueInsideATransaction) {
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.description);
        const orv::Model model = newModel();
        // The subject is made before the enclosing transaction begins, so the bits read below come
        // from the setter and not from creating or preparing the element.
        const Subject subject = c.make(model);
        {
            orv::Transaction enclosing = model->beginTransaction(false);
            c.set(subject);
            // Comparing the whole mask also catches a setter that announces a second property
            // besides its own.
            EXPECT_EQ(announced(subject.element), c.announces);
            EXPECT_TRUE(c.holds(subject));
            enclosing.commit();
        }
        // The value is checked again because it has to survive the commit and not just be visible
        // inside the transaction.
        EXPECT_TRUE(c.holds(subject));
        // Depth 0 shows that each transaction begun on the way, by the setter or here, has been
        // closed.
        EXPECT_EQ(model->getTransactionDepth(), 0u);
    }
}

TEST(Setter, BeginsATransactionOnlyForAChange) {
    // A frozen model refuses every transaction: a setter that begins none does not notice.
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.description);
        const orv::Model model = newModel();
        const Subject subject = c.make(model);
        // Freezing has to come after `make`: a `prepare` that changes a value needs a transaction
        // itself and would be refused.
        orv::Model::Freezer(model).freeze();
        // `raised` gives the name of the exception, or an empty string when there was none. The
        // same `announces` that predicts the bits thus also predicts the refusal.
        EXPECT_EQ(raised([&] { c.set(subject); }), c.announces ? "FrameworkError" : "");
    }
}

TEST(Setter, AProxyRefusesEveryChangeAlsoOfAnEqualValue) {
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.description);
        const orv::Model model = newModel();
        const Subject subject = c.make(model);
        // The element becomes a proxy after its preparation, since the preparing setters would be
        // refused on a proxy as well.
        orv::makeProxy(subject.element, orv::ProxyId(u"kel_gui_scenegraph.Any", u"elsewhere"));
        // The expected result does not depend on `announces`: the setter has to test for a proxy
        // before it compares values. Setting 0.5 over 0.5 raises here, though it does nothing on
        // an ordinary element.
        EXPECT_EQ(raised([&] { c.set(subject); }), "CannotModifyProxy");
    }
}

TEST(Setter, AnAbandonedChangeIsUndone) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    {
        // This transaction is never committed, so leaving the block abandons it and both fields
        // return to the values they had at creation.
        orv::Transaction transaction = model->beginTransaction(false);
        frame->setName(u"gone");
        frame->setPrimaryAxis(DirectedAxis::MINUS_Y);
    }
    EXPECT_EQ(frame->getName(), u"");
    EXPECT_EQ(frame->getPrimaryAxis(), DirectedAxis::PLUS_X);
}

TEST(Setter, ValuesSetOutsideATransactionAreWhatAnAbandonedOneRestores) {
    // Outside any transaction numbers, Booleans and enumerations are stored without a record of
    // their own; a later transaction must still find and restore them, -0.0 with its sign.
    const orv::Model model = newModel();
    const Vector3 vector = Vector3::create(model, kNil);
    const Frame frame = Frame::create(model, kNil);
    const Curve curve = Curve::create(model, kNil);
    vector->setX(3.0);
    vector->setZ(1.0);
    // The detour over 1.0 is needed to store the negative zero, because -0.0 set directly over 0.0
    // counts as equal and is dropped.
    vector->setZ(-0.0);
    frame->setPrimaryAxis(DirectedAxis::MINUS_Y);
    curve->setIsClosed(true);
    // No change storage exists at this point, so the values to restore can come from nothing but
    // the fields themselves.
    EXPECT_EQ(vector->getChangeStorage(), nullptr);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        // The first change inside the transaction has to save the old 3.0 before it writes 4.0;
        // otherwise the rollback would have nothing to return to.
        vector->setX(4.0);
        vector->setZ(2.0);
        frame->setPrimaryAxis(DirectedAxis::PLUS_Z);
        curve->setIsClosed(false);
    }
    EXPECT_EQ(vector->getX(), 3.0);
    // The sign is tested by itself because -0.0 == 0.0 holds, and a plain comparison would pass
    // with the sign lost.
    EXPECT_TRUE(std::signbit(vector->getZ()));
    EXPECT_EQ(frame->getPrimaryAxis(), DirectedAxis::MINUS_Y);
    EXPECT_TRUE(curve->getIsClosed());
}

TEST(Setter, AnElementKeptPastItsModelRefusesAChange) {
    Vector3 vector;
    {
        const orv::Model model = newModel();
        // The handle declared outside keeps the element alive when the block ends and the model's
        // own handle goes.
        vector = Vector3::create(model, kNil);
    }
    // A change needs a transaction from the element's model, which is gone, so the setter fails
    // with EmptyHandle. Reading needs no model, and the next line still finds the untouched 0.0.
    EXPECT_EQ(frameworkErrorOf([&] { vector->setX(1.0); }), orv::FrameworkError::Kind::EmptyHandle);
    EXPECT_EQ(vector->getX(), 0.0);
}

// ---- Single containments ----------------------------------------------------------------------------

TEST(Containment, SetReplacedAndClearedKeepsOneContainerPerChild) {
    const orv::Model model = newModel();
    const Direction direction = Direction::create(model, kNil);
    const Vector3 first = Vector3::create(model, kNil);
    const Vector3 second = Vector3::create(model, kNil);
    // Index 2 is `dir`, the same number that the setter table announces as bit(2).
    const orv::meta::Property& dir = direction->getPropertyByIndex(2);

    direction->setDir(first);
    // Setting the field also updates the child: it now knows both its container and the property
    // that holds it.
    EXPECT_EQ(first->getContainerImpl(), direction.get());
    EXPECT_EQ(first->getContainingProperty().get(), dir.get());

    // Replacing has two sides to keep in step: the old child loses its container as the new one
    // gains it.
    direction->setDir(second);
    EXPECT_EQ(first->getContainerImpl(), nullptr) << "the old child stays in the model without a container";
    EXPECT_TRUE(first);
    EXPECT_EQ(second->getContainerImpl(), direction.get());

    direction->setDir(Vector3());
    EXPECT_FALSE(direction->hasDir());
    EXPECT_EQ(second->getContainerImpl(), nullptr);
    // The direction and both vectors are roots again. Clearing a containment releases the child
    // but does not destroy it.
    EXPECT_EQ(model->getRootElements().size(), 3u);
}

TEST(Containment, AChildMovesFromItsPreviousContainer) {
    const orv::Model model = newModel();
    const Point point = Point::create(model, kNil);
    const Direction direction = Direction::create(model, kNil);
    const Surface surface = Surface::create(model, kNil);
    const Vector3 vector = Vector3::create(model, kNil);

    point->setCoords(vector);
    // The vector still sits in the point. Storing it here must empty that field, or the child
    // would be held in two places while naming one container.
    direction->setDir(vector);
    EXPECT_FALSE(point->hasCoords()) << "a single containment gives its child up";
    EXPECT_EQ(vector->getContainerImpl(), direction.get());

    // Appending to a contained sequence takes the child from its former container just as a setter
    // does.
    surface->getVerticesMutable()->push_back(vector);
    EXPECT_FALSE(direction->hasDir());
    EXPECT_EQ(surface->getVertices()->size(), 1u);

    // The way back: the setter has to remove the vector from the middle of a collection's
    // bookkeeping, not merely clear a field, so the size falls from 1 to 0.
    direction->setDir(vector);
    EXPECT_EQ(surface->getVertices()->size(), 0u) << "a sequence gives its child up";
    EXPECT_EQ(vector->getContainerImpl(), direction.get());
}

TEST(Containment, RefusedChildrenChangeNothing) {
    const orv::Model model = newModel();
    const orv::Model other = newModel();
    const Transform3 transform = Transform3::create(model, kNil);
    const Rotation rotation = Rotation::create(model, kNil);
    transform->setRotation(rotation);

    // The vector belongs to `other`, and a containment may not join two models.
    EXPECT_EQ(raised([&] { transform->setTranslation(Vector3::create(other, kNil)); }),
              "CannotCreateCrossModelAssociation");
    const Rotation destroyed = Rotation::create(model, kNil);
    // The handle still points at the element after destroy(), so the setter has to ask whether the
    // element exists; a null test would not notice.
    destroyed->destroy();
    EXPECT_EQ(raised([&] { transform->setRotation(destroyed); }), "CannotAddNonExistentObject");
    // The rotation held before is still there, so the new child must be checked before the old one
    // is released.
    EXPECT_EQ(transform->getRotation().get(), rotation.get());
    EXPECT_FALSE(transform->hasTranslation());
}

TEST(Containment, GetterDropsAStaleChildOfAnotherModelAndKeepsOneOfItsOwn) {
    const orv::Model model = newModel();
    const Direction direction = Direction::create(model, kNil);
    const Vector3 vector = Vector3::create(model, kNil);
    direction->setDir(vector);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        vector->destroyRecursively(true, false, true); // destroyed without leaving the field
        // While the transaction is open, the field still points at the destroyed vector, yet the
        // presence test says no. The getter returns that same pointer, and the handle around it
        // tests false, so callers should test the handle and not the raw pointer.
        EXPECT_FALSE(direction->hasDir());
        EXPECT_EQ(direction->getDir().get(), vector.get()) << "an invalid child of the same model is returned";
        EXPECT_FALSE(direction->getDir());
        transaction.commit();
    }
    // Committed, the destroyed child belongs to no model any more.
    EXPECT_EQ(direction->getDir().get(), nullptr);
    // The one reference left is this test's own handle.
    EXPECT_EQ(vector->getRefCount(), 1u) << "the field released its reference";
}

TEST(Containment, GetterAnswersWhatAStoredProxyResolvesToWhileTheFieldKeepsIt) {
    const orv::Model model = newModel();
    const Point point = Point::create(model, kNil);
    const Vector3 proxy = Vector3::create(model, kNil);
    // The vector is stored as an ordinary element and turned into a proxy afterwards, so the field
    // holds it with its container already set.
    point->setCoords(proxy);
    orv::makeProxy(proxy, orv::ProxyId(u"kel_gui_scenegraph.Vector3", u"target"));

    orv::setProxyResolution(proxy, orv::ModelElement());
    EXPECT_EQ(point->getCoords().get(), proxy.get()) << "a proxy that does not resolve stays";
    // A Color cannot be returned as a Vector3, so the getter has to check the class of the
    // resolved element and fall back to the proxy.
    orv::setProxyResolution(proxy, Color::create(model, kNil));
    EXPECT_EQ(point->getCoords().get(), proxy.get()) << "an element of another class is never answered";

    const Vector3 target = Vector3::create(model, kNil);
    // From here on the getter and the field disagree on purpose: the getter answers the target,
    // and the stored child is still the proxy.
    orv::setProxyResolution(proxy, target);
    EXPECT_TRUE(point->hasCoords());
    EXPECT_EQ(point->getCoords().get(), target.get());
    // Reading the property with IN_MEMORY_ONLY yields the stored child itself, where getCoords()
    // would hand out the target.
    EXPECT_EQ(point
                  ->getPropertyValue(Point::metaClass()->getPropertyByName(u"coords"),
                                     orv::ModelElement::Impl::IN_MEMORY_ONLY)
                  .getValue<Vector3>()
                  .get(),
              proxy.get())
        << "the field keeps its proxy";
    EXPECT_EQ(target->getContainerImpl(), nullptr) << "resolving changes no container";
    EXPECT_EQ(proxy->getContainerImpl(), point.get());

    point->setCoords(target); // the element the proxy stands for takes its place, as any other
    EXPECT_EQ(target->getContainerImpl(), point.get());
    EXPECT_EQ(proxy->getContainerImpl(), nullptr);
}

TEST(Containment, BasicSetStoresWithoutAnyUpkeep) {
    const orv::Model model = newModel();
    const Renderable renderable = Renderable::create(model, kNil);
    const Color color = Color::create(model, kNil);
    // A frozen model refuses transactions, so basicSetColor can succeed here because it begins
    // none.
    orv::Model::Freezer(model).freeze();
    renderable->basicSetColor(color);
    EXPECT_TRUE(renderable->hasColor());
    // The field is filled, but the child has not been told: after basicSetColor alone the two
    // sides of the containment do not match.
    EXPECT_EQ(color->getContainerImpl(), nullptr);
}

// ---- Many-valued properties --------------------------------------------------------------------------

TEST(Sequence, PushBackAppendsContainedChildrenInOrder) {
    const orv::Model model = newModel();
    const Renderable renderable = Renderable::create(model, kNil);
    EXPECT_FALSE(renderable->hasPoints());
    const Point first = Point::create(model, kNil);
    const Point second = Point::create(model, kNil);
    renderable->getPointsMutable()->push_back(first);
    renderable->getPointsMutable()->push_back(second);
    EXPECT_TRUE(renderable->hasPoints());
    // Both accessors lead to the same collection, so what is appended through one is seen through
    // the other.
    EXPECT_EQ(renderable->getPoints(), renderable->getPointsMutable());
    ASSERT_EQ(renderable->getPoints()->size(), 2u);
    EXPECT_EQ(renderable->getPoints()->values()[0].get(), first.get());
    EXPECT_EQ(second->getContainerImpl(), renderable.get());
    // Elements in a sequence know their container and property just as a single child does.
    EXPECT_EQ(second->getContainingProperty().get(), renderable->getPropertyByIndex(2).get());
}

TEST(Sequence, AFaceKeepsARepeatedVertexIndex) {
    const orv::Model model = newModel();
    const Face face = Face::create(model, kNil);
    // The indices are plain numbers with no container to move from, so a repeated 4 is appended
    // again and 4, 4, 7 keeps its order.
    face->getIndicesMutable()->push_back(4);
    face->getIndicesMutable()->push_back(4);
    face->getIndicesMutable()->push_back(7);
    ASSERT_EQ(face->getIndices()->size(), 3u);
    EXPECT_EQ(std::vector<unsigned long>(face->getIndices()->begin(), face->getIndices()->end()),
              (std::vector<unsigned long>{4, 4, 7}));
    EXPECT_TRUE(face->hasIndices());
}

TEST(Sequence, AProxyRefusesItsElementSequencesButNotItsIndicesOrPresenceTests) {
    const orv::Model model = newModel();
    const Curve curve = Curve::create(model, kNil);
    const Face face = Face::create(model, kNil);
    // Both elements become proxies through the common base handle; the typed handles `curve` and
    // `face` refer to the same elements and see the change.
    for (const orv::ModelElement& element : {orv::ModelElement(curve), orv::ModelElement(face)}) {
        orv::makeProxy(element, orv::ProxyId(u"kel_gui_scenegraph.Any", u"elsewhere"));
    }
    // The cast selects the accessor for const elements: on a proxy even read access to a sequence
    // of elements is refused.
    EXPECT_EQ(raised([&] { static_cast<const Curve::Impl&>(*curve).getVertices(); }), "CannotModifyProxy");
    EXPECT_EQ(raised([&] { curve->getSalientDirsMutable(); }), "CannotModifyProxy");
    // The presence test hands out no collection, so a proxy still answers it.
    EXPECT_EQ(raised([&] { curve->hasVertices(); }), "");
    // The sequence of numbers stays open to changes on a proxy, and the next line confirms that
    // the 1 was stored.
    EXPECT_EQ(raised([&] { face->getIndicesMutable()->push_back(1); }), "");
    EXPECT_TRUE(face->hasIndices());
}

} // namespace
