// UpkeepTest.cpp - destruction with the children, the inverse side of containment, dropping all
// references, the invalidation hook, and what the raw changes of a containment leave of it.
#include "Fixture.hpp"

#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/SceneGraph.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>

#include <kel_test/ModelConsistency.hpp>

#include <orv/ElementCollectionFactory.hpp>
#include <orv/Proxy.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace sgtest;
using namespace kel_gui_scenegraph;

namespace {

/// Records the invalidation hook's calls while it lives.
class HookRecord {
public:
    // The two pointers serve for comparison only. The recorder doesn't dereference them, so a call
    // can still be looked up after its element has been destroyed.
    struct Call {
        const orv::ElementImpl* element;
        const orv::AbstractOwnedCollection* collection;
        bool watchedValid; ///< whether the watched element was valid at the call
    };

    // The instance is published before the hook is stored, because record() goes through s_current
    // without a null check. Stored the other way round, a call arriving in between would
    // dereference null. A test that has no use for watchedValid leaves `watched` out.
    explicit HookRecord(const orv::ModelElement& watched = orv::ModelElement()) : m_watched(watched) {
        s_current = this;
        orv::ElementImpl::m_callback.store(&HookRecord::record);
    }
    // Mirrors the constructor: the hook is taken out first, and only then is s_current cleared.
    // The hook is set to null, not to what it was before, so two records must not live at once:
    // the one that dies first would silence the other.
    ~HookRecord() {
        orv::ElementImpl::m_callback.store(nullptr);
        s_current = nullptr;
    }
    // A copy would not be the instance that s_current names, yet its destructor would still take
    // the hook out while the original is recording.
    HookRecord(const HookRecord&) = delete;
    HookRecord& operator=(const HookRecord&) = delete;

    const std::vector<Call>& calls() const { return m_calls; }
    // Keeps the order of the calls and any repeats, so comparing the result with an expected
    // vector checks the sequence and the number of the calls as well as which collections were
    // named.
    std::vector<const orv::AbstractOwnedCollection*> collectionsOf(const orv::ElementImpl* element) const {
        std::vector<const orv::AbstractOwnedCollection*> collections;
        for (const Call& call : m_calls) {
            if (call.element == element) {
                collections.push_back(call.collection);
            }
        }
        return collections;
    }
    /// The position of the first call for `element`; the number of calls when there is none.
    std::size_t firstCallOf(const orv::ElementImpl* element) const {
        // An element without a call gets calls().size(), one past the last position, so it sorts
        // after every recorded one. With 4 calls recorded the real positions are 0 to 3 and a
        // missing element gives 4.
        std::size_t position = 0;
        while (position < m_calls.size() && m_calls[position].element != element) {
            ++position;
        }
        return position;
    }

private:
    // Static, because the hook holds a plain function pointer that carries no object; the live
    // record is found through s_current. Whether the watched element is valid has to be read here,
    // during the call: afterwards only the final state could be seen.
    static void record(orv::ElementImpl* element, orv::AbstractOwnedCollection* collection) {
        s_current->m_calls.push_back({element, collection, static_cast<bool>(s_current->m_watched)});
    }

    // The link from the static callback to the record that lives now; null while there is none.
    static inline HookRecord* s_current = nullptr;
    orv::ModelElement m_watched;
    std::vector<Call> m_calls;
};

// Builds a root surface with three vertices and one face, five elements in all. They are added
// through the mutable collections, so each child also names its container, which the raw
// operations further down don't set.
Surface surfaceWithATriangle(const orv::Model& model) {
    const Surface surface = Surface::create(model, kNil);
    for (int corner = 0; corner < 3; ++corner) {
        surface->getVerticesMutable()->push_back(Vector3::create(model, kNil));
    }
    const Face face = Face::create(model, kNil);
    // One index is enough for these tests. ReleasingTheModelLeavesKeptHandlesInvalid counts on
    // exactly one when it reads the face after its model is gone.
    face->getIndicesMutable()->push_back(0);
    surface->getFacesMutable()->push_back(face);
    return surface;
}

// Thirteen elements are built: the renderable, two surfaces with four children each, a frame and a
// colour. The order of their destruction is then read from the positions of the hook's calls.
TEST(Destruction, DestroysTheSequencesChildrenInOrderThenTheSingleContainment) {
    const orv::Model model = newModel();
    const Renderable renderable = Renderable::create(model, kNil);
    const Surface first = surfaceWithATriangle(model);
    const Surface second = surfaceWithATriangle(model);
    renderable->getSurfacesMutable()->push_back(first);
    renderable->getSurfacesMutable()->push_back(second);
    const Frame frame = Frame::create(model, kNil);
    renderable->getFramesMutable()->push_back(frame);
    const Color color = Color::create(model, kNil);
    renderable->setColor(color);
    // The children's handles are taken before the destruction, while the surface can still be
    // asked for them.
    const Face firstFace = first->getFaces()->values()[0];
    const std::vector<Vector3> vertices = first->getVertices()->values();

    // Created only after the elements are in place, so that it records the destruction alone.
    // Watching the colour gives every call a note of whether the colour was still alive at that
    // moment.
    HookRecord hook(color);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        renderable->destroy();
        // Asked while the level is still open. Only bit 6 is tested, so the other indexes that the
        // destruction may announce don't affect the check.
        EXPECT_TRUE(announced(renderable) & bit(6)) << "the colour is announced as a change of index 6";
        transaction.commit();
    }
    // The handles have different classes, so each is turned into the common base handle to share
    // one list.
    for (const orv::ModelElement& element :
         {orv::ModelElement(renderable), orv::ModelElement(first), orv::ModelElement(second), orv::ModelElement(frame),
          orv::ModelElement(color), orv::ModelElement(firstFace)}) {
        EXPECT_FALSE(element);
    }
    for (const Vector3& vertex : vertices) {
        EXPECT_FALSE(vertex);
    }
    // A face before its surface, the first surface before the second, both before the
    // renderable; the colour only after all of its sequences.
    EXPECT_LT(hook.firstCallOf(firstFace.get()), hook.firstCallOf(first.get()));
    EXPECT_LT(hook.firstCallOf(first.get()), hook.firstCallOf(second.get()));
    EXPECT_LT(hook.firstCallOf(second.get()), hook.firstCallOf(renderable.get()));
    // Each call for something other than the renderable must have found the colour valid, and each
    // call for the renderable must have found it gone. That places the colour's end between the
    // last of the sequences' calls and the renderable's own first call.
    for (const HookRecord::Call& call : hook.calls()) {
        EXPECT_EQ(call.watchedValid, call.element != renderable.get());
    }
    EXPECT_EQ(model->getElementCount(), 0u);
}

// Two owners are destroyed, each with one proxy as its child. The vertex in the surface's sequence
// must outlive its owner and name no container, while the transform in the frame's single
// containment must go with the frame.
TEST(Destruction, AProxyInASequenceOnlyLeavesItAProxyInASingleContainmentIsDestroyed) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Vector3 proxyVertex = Vector3::create(model, kNil);
    surface->getVerticesMutable()->push_back(proxyVertex);
    const Frame frame = Frame::create(model, kNil);
    const Transform3 proxyTransform = Transform3::create(model, kNil);
    frame->setToRefTransform(proxyTransform);
    // Both are turned into proxies only after they were contained, so the containment itself was
    // set up with ordinary elements.
    for (const orv::ModelElement& proxy : {orv::ModelElement(proxyVertex), orv::ModelElement(proxyTransform)}) {
        orv::makeProxy(proxy, orv::ProxyId(u"kel_gui_scenegraph.Any", u"elsewhere"));
    }
    surface->destroy();
    frame->destroy();
    EXPECT_TRUE(proxyVertex);
    EXPECT_FALSE(proxyTransform);
    EXPECT_EQ(proxyVertex->getContainerImpl(), nullptr) << "the proxy left the surface with its container";
}

// The same destruction is run twice, first in a level that is given up and then for good, and the
// proxy's container is followed through both.
TEST(Destruction, AProxyLeftByItsContainerCanBeContainedAgainOnceTheContainerIsGone) {
    // An abandoned destruction gives the proxy its place and container back; a committed one leaves
    // it naming nothing, so that a second container takes it once the first is freed.
    const orv::Model model = newModel();
    const Transform3 proxy = Transform3::create(model, kNil);
    orv::makeProxy(proxy, orv::ProxyId(u"kel_gui_scenegraph.Transform3", u"nowhere"));
    {
        const SceneGraph scene = SceneGraph::create(model, kNil);
        scene->getTransformsMutable()->push_back(proxy);
        {
            // This level is never committed, so leaving the block rolls it back. The proxy has
            // already left the scene while the level is open, and the two checks after the block
            // show its container and its place in the sequence restored.
            orv::Transaction abandoned = model->beginTransaction(false);
            scene->destroy();
            EXPECT_EQ(proxy->getContainerImpl(), nullptr);
        }
        EXPECT_EQ(proxy->getContainerImpl(), scene.get());
        EXPECT_EQ(scene->getTransforms()->size(), 1u);
        // No level is open here, so this destruction stands. The end of the block then drops the
        // test's only handle to the scene, so the proxy is added to the second scene when the test
        // no longer holds the first.
        scene->destroy();
    }
    EXPECT_EQ(proxy->getContainerImpl(), nullptr);
    const SceneGraph second = SceneGraph::create(model, kNil);
    second->getTransformsMutable()->push_back(proxy);
    EXPECT_EQ(proxy->getContainerImpl(), second.get());
}

TEST(Destruction, AnElementDestroyedInAnOpenLevelTakesNoChild) {
    // Until the commit it is still listed; a child it took would name it once it is freed.
    const orv::Model model = newModel();
    const Renderable renderable = Renderable::create(model, kNil);
    const Surface surface = Surface::create(model, kNil);
    const Color colour = Color::create(model, kNil);
    // Tries one child through a sequence and one through a single containment. Besides the error
    // it checks that neither child names a container, since a refusal that came after the link was
    // set would leave the child tied to the destroyed renderable. It runs twice: before the commit
    // and after it.
    const auto refused = [&] {
        EXPECT_EQ(frameworkErrorOf([&] { renderable->getSurfacesMutable()->push_back(surface); }),
                  orv::FrameworkError::Kind::EmptyHandle);
        EXPECT_EQ(frameworkErrorOf([&] { renderable->setColor(colour); }), orv::FrameworkError::Kind::EmptyHandle);
        EXPECT_EQ(surface->getContainerImpl(), nullptr);
        EXPECT_EQ(colour->getContainerImpl(), nullptr);
    };
    {
        orv::Transaction level = model->beginTransaction(false);
        renderable->destroy();
        refused();
        level.commit();
    }
    refused(); // gone from its model now
    EXPECT_EQ(kel_test::containmentFault(model), "");
    // The refused surface must still be free to join another owner, which shows that the failed
    // attempts left nothing behind on it.
    const Renderable second = Renderable::create(model, kNil);
    second->getSurfacesMutable()->push_back(surface);
    EXPECT_EQ(surface->getContainerImpl(), second.get());
}

// Three children sit in the owner's fields without naming it as their container: the colour and
// one surface name `other`, and the loose surface names nothing. Destroying the owner must leave
// all three alive.
TEST(Destruction, DestroysOnlyTheChildrenItContains) {
    // The raw setters and inverseAdd put elements in place without upkeep: what another element
    // contains, or nothing does, is released with the field, not destroyed.
    const orv::Model model = newModel();
    const Renderable owner = Renderable::create(model, kNil), other = Renderable::create(model, kNil);
    const Color colour = Color::create(model, kNil);
    const Surface surface = Surface::create(model, kNil);
    other->setColor(colour);
    other->getSurfacesMutable()->push_back(surface);
    const Surface loose = Surface::create(model, kNil);
    // From here the colour is in the fields of both renderables, but its container is still
    // `other`. The surface gets into the same state through inverseAdd on the next line.
    owner->basicSetColor(colour);
    owner->inverseAdd(surface, Renderable::metaClass()->getPropertyByName(u"surfaces"));
    owner->inverseAdd(loose, Renderable::metaClass()->getPropertyByName(u"surfaces"));
    owner->destroy();
    EXPECT_TRUE(colour);
    EXPECT_TRUE(surface);
    EXPECT_TRUE(loose);
    // Being alive is not enough: releasing the owner's fields must not have cleared the links to
    // the real container either.
    EXPECT_EQ(colour->getContainerImpl(), other.get());
    EXPECT_EQ(surface->getContainerImpl(), other.get());
}

// With no transform held there is no containment to empty, so the whole mask must be zero, the
// transform's bit 13 included. The level is not committed, and the frame already reads as invalid
// inside it.
TEST(Destruction, AFrameWithoutTransformAnnouncesNothingOfItsOwn) {
    const orv::Model model = newModel();
    const Frame frame = Frame::create(model, kNil);
    orv::Transaction transaction = model->beginTransaction(false);
    frame->destroy();
    EXPECT_EQ(announced(frame), 0u);
    EXPECT_FALSE(frame);
}

// Invalidates three kinds of element: one with five collections, one with a single collection and
// one with none. The expected total is 5 + 1 + 0 = 6 calls.
TEST(Invalidation, TheHookHearsOfEachCollectionInIndexOrder) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Face face = Face::create(model, kNil);
    const Vector3 vector = Vector3::create(model, kNil);
    {
        HookRecord hook;
        surface->invalidate();
        face->invalidate();
        vector->invalidate();
        // The collections are asked for after the invalidation, so this also relies on an invalid
        // element still giving out its collection pointers.
        EXPECT_EQ(hook.collectionsOf(surface.get()),
                  (std::vector<const orv::AbstractOwnedCollection*>{surface->getVertices(), surface->getNormals(),
                                                                    surface->getFaces(), surface->getSalientPts(),
                                                                    surface->getSalientDirs()}));
        EXPECT_EQ(hook.collectionsOf(face.get()),
                  (std::vector<const orv::AbstractOwnedCollection*>{face->getIndices()}));
        EXPECT_EQ(hook.calls().size(), 6u) << "a class without collections keeps the framework's invalidation";
    }
    EXPECT_FALSE(surface || face || vector);
    // The record is gone by now and the hook is null again; invalidating has to work with nobody
    // listening.
    const Surface unheard = Surface::create(model, kNil);
    unheard->invalidate();
    EXPECT_FALSE(unheard);
}

// Covers both kinds of containment: first the normals, a sequence at index 3, then toRefTransform,
// a single containment at index 13. The checks look at the owner's announced changes and at what
// it holds afterwards.
TEST(InverseUpkeep, AddAndRemoveChangeOnlyThisSide) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Vector3 normal = Vector3::create(model, kNil);
    const orv::meta::Property normals = surface->getPropertyByIndex(3);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        surface->inverseAdd(normal, normals);
        // Compared as a whole, not masked: the addition must announce index 3 and nothing else.
        EXPECT_EQ(announced(surface), bit(3));
        EXPECT_EQ(announced(normal), 0u) << "the element's container is not touched";
        transaction.commit();
    }
    ASSERT_EQ(surface->getNormals()->size(), 1u);
    surface->inverseRemove(normal, normals);
    EXPECT_EQ(surface->getNormals()->size(), 0u);

    const Frame frame = Frame::create(model, kNil);
    const orv::meta::Property toRefTransform = frame->getPropertyByIndex(13);
    const Transform3 first = Transform3::create(model, kNil);
    const Transform3 second = Transform3::create(model, kNil);
    frame->setToRefTransform(first);
    // The frame already holds `first`, and a single containment has room for one child, so adding
    // `second` replaces it.
    frame->inverseAdd(second, toRefTransform);
    EXPECT_EQ(frame->getToRefTransform().get(), second.get());
    EXPECT_EQ(first->getContainerImpl(), nullptr) << "the replaced child no longer names the frame";
    {
        orv::Transaction transaction = model->beginTransaction(false);
        // Names `first` although the frame now holds `second`. The argument doesn't choose what is
        // removed here: the field ends up empty all the same.
        frame->inverseRemove(first, toRefTransform);
        EXPECT_EQ(announced(frame), bit(13));
        EXPECT_FALSE(frame->hasToRefTransform()) << "emptied whatever it held";
        transaction.commit();
    }
}

// The error text gives the offered class first and the one the property takes second: index 2 of a
// surface takes Vector3 and index 13 of a frame takes Transform3.
TEST(InverseUpkeep, AnElementOfAnotherClassIsRefused) {
    const orv::Model model = newModel();
    const Surface surface = Surface::create(model, kNil);
    const Frame frame = Frame::create(model, kNil);
    const Color color = Color::create(model, kNil);
    EXPECT_EQ(raised([&] { surface->inverseAdd(color, surface->getPropertyByIndex(2)); }),
              "CannotAddIncompatibleTypes(kel_gui_scenegraph.Color, kel_gui_scenegraph.Vector3)");
    EXPECT_EQ(raised([&] { frame->inverseAdd(color, frame->getPropertyByIndex(13)); }),
              "CannotAddIncompatibleTypes(kel_gui_scenegraph.Color, kel_gui_scenegraph.Transform3)");
    // The type is checked before anything is stored, so a refused element leaves both fields
    // empty.
    EXPECT_FALSE(surface->hasVertices());
    EXPECT_FALSE(frame->hasToRefTransform());
    EXPECT_EQ(raised([&] { color->inverseAdd(frame, surface->getPropertyByIndex(2)); }), "FrameworkError")
        << "a class without that property leaves it to the framework";
}

// The renderable has one child in each of its three containments. All three fields must end up
// empty while the children stay valid, which is what sets this apart from destroy().
TEST(InverseUpkeep, BasicDisassociateAllDropsEveryReferenceAndDestroysNothing) {
    const orv::Model model = newModel();
    const Renderable renderable = Renderable::create(model, kNil);
    const Color color = Color::create(model, kNil);
    renderable->setColor(color);
    const Surface surface = Surface::create(model, kNil);
    renderable->getSurfacesMutable()->push_back(surface);
    const Frame frame = Frame::create(model, kNil);
    renderable->getFramesMutable()->push_back(frame);
    {
        orv::Transaction transaction = model->beginTransaction(false);
        renderable->basicDisassociateAll();
        EXPECT_TRUE(announced(renderable) & bit(6)) << "the colour it contained leaves it recorded";
        transaction.commit();
    }
    EXPECT_FALSE(renderable->hasColor() || renderable->hasSurfaces() || renderable->hasFrames());
    EXPECT_TRUE(color && surface && frame);

    // The renderable has no children left at this point. The optional is tested before it is
    // dereferenced, so a scope that had been cleared would fail the check and not be read.
    boost::optional<orv::ProxyId> scope = orv::ProxyId(u"a", u"b");
    renderable->convertReferencesToProxies(true, scope);
    EXPECT_TRUE(scope && *scope == orv::ProxyId(u"a", u"b")) << "the scope is left as it was";
}

// The two handles are declared outside the block so that they outlive the model, which goes with
// the block's own handles.
TEST(InverseUpkeep, ReleasingTheModelLeavesKeptHandlesInvalid) {
    Vector3 kept;
    Face face;
    {
        const orv::Model model = newModel();
        const Renderable renderable = Renderable::create(model, kNil);
        const Surface surface = surfaceWithATriangle(model);
        renderable->getSurfacesMutable()->push_back(surface);
        kept = surface->getVertices()->values()[1];
        face = surface->getFaces()->values()[0];
    }
    EXPECT_FALSE(kept);
    // The handle converts to false but still points at its element, so calls through it keep
    // working; the element merely has no model any more.
    EXPECT_EQ(kept->getModelImpl(), nullptr);
    EXPECT_EQ(face->getIndices()->size(), 1u) << "what an element holds of its own stays readable";
}

// ---- Raw removals ------------------------------------------------------------------------------------

/// Owners with their children, each put in through a setter or a mutable collection: a scene graph
/// with a transform; a renderable with a colour, two surfaces (the first with a normal) and a frame
/// with its transform.
struct Owners {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // each one below is created in this model.
    orv::Model model = newModel();
    SceneGraph graph = SceneGraph::create(model, kNil);
    Transform3 transform = Transform3::create(model, kNil);
    Renderable renderable = Renderable::create(model, kNil);
    Color color = Color::create(model, kNil);
    Surface first = Surface::create(model, kNil);
    Surface second = Surface::create(model, kNil);
    Vector3 normal = Vector3::create(model, kNil);
    Frame frame = Frame::create(model, kNil);
    Transform3 toRef = Transform3::create(model, kNil);

    // The normal and toRef sit one level deeper, in `first` and `frame`. An operation on the
    // renderable's own fields therefore leaves their containers as they are.
    Owners() {
        graph->getTransformsMutable()->push_back(transform);
        renderable->setColor(color);
        renderable->getSurfacesMutable()->push_back(first);
        renderable->getSurfacesMutable()->push_back(second);
        first->getNormalsMutable()->push_back(normal);
        renderable->getFramesMutable()->push_back(frame);
        frame->setToRefTransform(toRef);
    }

    static orv::meta::Property propertyOf(const orv::ModelElement& owner, const char16_t* name) {
        return owner->getMetaClass()->getPropertyByName(name);
    }
    /// The collection of `owner`'s property `name`, as a host reaches it reflectively.
    static orv::ReferenceCollection& collectionOf(const orv::ModelElement& owner, const char16_t* name) {
        const orv::Value value =
            owner->getPropertyValue(propertyOf(owner, name), orv::ModelElement::Impl::IN_MEMORY_ONLY);
        // The dynamic_cast is checked: for a property whose collection holds no references it
        // throws std::bad_cast. The result is the owner's live collection, and the raw removals
        // change the owner through it.
        return dynamic_cast<orv::ReferenceCollection&>(*static_cast<orv::AbstractOwnedCollection*>(value.payload));
    }
};

// The text serves as a snapshot: two equal strings mean that the model is written the same before
// and after a change.
std::string modelJson(const orv::Model& model) {
    std::string text;
    orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
    orv::io::JSONSerializer().serialize(model, output);
    return text;
}

/// An operation without containment upkeep that takes children out of a containment, and the
/// children it takes out; the other children keep their containers.
struct RawRemoval {
    // Goes into the trace of a failing check, to tell which case of the loop it belongs to.
    const char* name;
    std::function<void(Owners&)> act;
    // Returns handles picked from the Owners by hand and not read from the model, so the
    // expectation does not depend on the operation under test.
    std::function<std::vector<orv::ModelElement>(const Owners&)> leaving;
};

// The cases keep no state and work on the Owners passed in, so both tests below share one table
// and build fresh Owners for each case. The last case names the graph's transform, yet the frame's
// toRef is what leaves, and the transform keeps its container.
const std::vector<RawRemoval>& rawRemovals() {
    using Elements = std::vector<orv::ModelElement>;
    static const std::vector<RawRemoval> cases = {
        {"genericBasicClear of a sequence read reflectively",
         [](Owners& o) { Owners::collectionOf(o.graph, u"transforms").getGenericInterface()->genericBasicClear(); },
         [](const Owners& o) { return Elements{o.transform}; }},
        {"basicClear of a sequence", [](Owners& o) { Owners::collectionOf(o.renderable, u"surfaces").basicClear(); },
         [](const Owners& o) {
             return Elements{o.first, o.second};
         }},
        {"basicRemove from a sequence",
         [](Owners& o) { Owners::collectionOf(o.renderable, u"surfaces").basicRemove(o.first); },
         [](const Owners& o) { return Elements{o.first}; }},
        {"copyContents over a sequence from one holding one of its entries",
         [](Owners& o) {
             // A free-standing collection with an empty handle for its owner; the unique_ptr owns
             // it.
             const std::unique_ptr<orv::AbstractOwnedCollection> copy(
                 orv::createCollection<Surface>(orv::ModelElement(), Owners::propertyOf(o.renderable, u"surfaces")));
             // Copying [second] over [first, second] leaves [second]: only the first surface goes,
             // and the second must keep the renderable as its container although it was also held
             // by the copy.
             static_cast<orv::ReferenceCollection&>(*copy).basicAdd(o.second);
             Owners::collectionOf(o.renderable, u"surfaces").copyContents(*copy);
         },
         [](const Owners& o) { return Elements{o.first}; }},
        {"inverseRemove from a sequence",
         [](Owners& o) { o.first->inverseRemove(o.normal, Owners::propertyOf(o.first, u"normals")); },
         [](const Owners& o) { return Elements{o.normal}; }},
        {"basicDisassociateAll", [](Owners& o) { o.renderable->basicDisassociateAll(); },
         [](const Owners& o) {
             // The normal and toRef are missing on purpose: they belong to `first` and `frame`,
             // which keep them.
             return Elements{o.color, o.first, o.second, o.frame};
         }},
        {"a raw setter emptying a single containment", [](Owners& o) { o.renderable->basicSetColor(Color()); },
         [](const Owners& o) { return Elements{o.color}; }},
        {"a raw setter replacing the child of a single containment",
         [](Owners& o) { o.frame->basicSetToRefTransform(Transform3::create(o.model, kNil)); },
         [](const Owners& o) { return Elements{o.toRef}; }},
        {"inverseAdd replacing the child of a single containment",
         [](Owners& o) {
             // The new transform is not a member of Owners, so containers() does not follow it;
             // only the replaced toRef is expected to change.
             o.frame->inverseAdd(Transform3::create(o.model, kNil), Owners::propertyOf(o.frame, u"toRefTransform"));
         },
         [](const Owners& o) { return Elements{o.toRef}; }},
        {"inverseRemove of a single containment naming another element",
         [](Owners& o) { o.frame->inverseRemove(o.transform, Owners::propertyOf(o.frame, u"toRefTransform")); },
         [](const Owners& o) { return Elements{o.toRef}; }},
    };
    return cases;
}

/// A child and its container.
using Link = std::pair<const orv::ModelElement::Impl*, const orv::ModelElement::Impl*>;

/// Every child of `o` with its container, as it is now.
std::vector<Link> containers(const Owners& o) {
    // The children are listed in a fixed order, so two results can be compared directly. The links
    // are raw pointers that are compared and not followed.
    std::vector<Link> links;
    for (const orv::ModelElement& child :
         {orv::ModelElement(o.transform), orv::ModelElement(o.color), orv::ModelElement(o.first),
          orv::ModelElement(o.second), orv::ModelElement(o.normal), orv::ModelElement(o.frame),
          orv::ModelElement(o.toRef)}) {
        links.emplace_back(child.get(), child->getContainerImpl());
    }
    return links;
}

TEST(RawRemoval, AChildTakenOutOfItsContainmentNoLongerNamesItsContainer) {
    // Without upkeep the child would keep naming its former owner: once that owner is destroyed and
    // freed, containing the child again would read freed memory.
    for (const RawRemoval& removal : rawRemovals()) {
        SCOPED_TRACE(removal.name);
        Owners owners;
        // Starts as the links before the removal; the loop then sets the container to null for the
        // children that leave. Comparing the full list afterwards also catches a child that lost
        // its container without being taken out.
        auto expected = containers(owners);
        const std::vector<orv::ModelElement> leaving = removal.leaving(owners);
        // Bound by reference, so that assigning to `container` changes the entry in `expected`.
        for (auto& [child, container] : expected) {
            for (const orv::ModelElement& left : leaving) {
                if (left.get() == child) {
                    container = nullptr;
                }
            }
        }
        removal.act(owners);
        EXPECT_EQ(containers(owners), expected);

        // Both former owners are destroyed after the removal. Children still contained go with
        // them, while those taken out must survive, and the model must show no containment fault.
        owners.graph->destroy();
        owners.renderable->destroy();
        EXPECT_EQ(kel_test::containmentFault(owners.model), "");
        for (const orv::ModelElement& left : leaving) {
            EXPECT_TRUE(left) << "an element taken out raw is not destroyed with its former owner";
        }
    }
}

// Compares three things after the rollback: the written text for the content and its order, the
// links for the children's side, and containmentFault for the agreement of the two sides.
TEST(RawRemoval, AnAbandonedLevelGivesTheChildrenAndTheirContainersBack) {
    for (const RawRemoval& removal : rawRemovals()) {
        SCOPED_TRACE(removal.name);
        Owners owners;
        const std::string before = modelJson(owners.model);
        const auto linked = containers(owners);
        {
            // Never committed, so the end of the block undoes the removal. Some cases also create
            // a Transform3 inside the level, which must be gone again for the text to match.
            orv::Transaction abandoned = owners.model->beginTransaction(false);
            removal.act(owners);
        }
        EXPECT_EQ(modelJson(owners.model), before);
        EXPECT_EQ(containers(owners), linked);
        EXPECT_EQ(kel_test::containmentFault(owners.model), "");
    }
}

} // namespace
