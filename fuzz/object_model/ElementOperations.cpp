// ElementOperations.cpp - creating and destroying elements, making proxies, editing sequences
// through their adapters, by the collections' raw removals and by replaceProxy.
#include "Session.hpp"

#include <orv/GenericCollectionInterface.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Proxy.hpp>
#include <orv/ReferenceCollection.hpp>

#include <boost/uuid/uuid_io.hpp>

#include <array>
#include <string>
#include <vector>

namespace kel::fuzz::model {

namespace {

// Widens char by char without decoding, which is right for ASCII only. The callers pass the text
// of uuids, which is plain ASCII.
std::u16string widened(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

// Reads all its choices before asking whether there is room, so a full session uses up the same
// input as one that creates.
void Session::createElement()
{
    const SceneClass& type = pickClass();
    const ModelIndex m = pickModel();
    const boost::uuids::uuid& identity = pickIdentity();
    if (full()) {
        return;
    }
    // A nil identity never counts as taken. Only the chosen model is searched: an identity used in
    // model A alone must be refused in A and accepted in B.
    const bool taken = !identity.is_nil() && mModels[m]->findElement(identity).get();
    const std::string what = "creating a " + narrow((*type.metaClass)->getQualifiedName()) + " in model " +
                             modelNames[m] + " with " + boost::uuids::to_string(identity);
    orv::ModelElement created;
    const auto refusal = tryTo(what, [&] { created = type.create(mModels[m], identity); });
    requireOutcome(taken ? Expectation::refuse("the identity is taken") : Expectation::take("a new element"), refusal,
                   what);
    if (refusal) {
        requireUnchanged(what, *refusal);
        return;
    }
    KEL_FUZZ_REQUIRE(created && modelOf(created) == m, what + " gave no live element of that model");
    keep(created);
}

// Destroys an element or, by choice, its container, which reaches elements that hold others. No
// outcome is foretold: a refusal must change nothing, and a success must leave the handle invalid.
void Session::destroyElement()
{
    orv::ModelElement element = pickElement();
    if (mInput.flag() && element.get() && element->getContainerImpl()) {
        element = element->getContainer();
    }
    if (!element.get()) {
        return;
    }
    const std::string what = "destroying a " + classNameOf(*element);
    const auto refusal = tryTo(what, [&] { element->destroy(); });
    if (refusal) {
        requireUnchanged(what, *refusal);
        return;
    }
    KEL_FUZZ_REQUIRE(!element->isValid(), what + " left it valid");
    // The handle is kept although its element is gone, so that later operations can meet a
    // destroyed element.
    keep(element);
}

// Turns an element into a proxy in one of three ways: with the id of another element, with an id
// put together from separate choices, or with a resolution set directly.
void Session::makeProxy()
{
    const orv::ModelElement element = pickElement();
    const int form = mInput.between(0, 2);
    // The flag narrows the target to the element's own class; otherwise the target can be of any
    // class, so ids and resolutions of the wrong class come up too.
    const orv::ModelElement target =
        mInput.flag() && element.get() ? pickElementOf(element->getMetaClass().get()) : pickElement();
    if (!element.get() || !element->isValid()) {
        return;
    }
    mAcrossModels = true; // whether it is so or not: a proxy may name or resolve to the other model
    const std::string what = "making a proxy of a " + classNameOf(*element);
    std::optional<Refusal> refusal;
    switch (form) {
    case 0:
        if (!target.get()) {
            return;
        }
        refusal = tryTo(what, [&] { orv::makeProxy(element, orv::proxyIdOf(target, mInput.flag())); });
        break;
    case 1: {
        // Class name, element identity and model identity are picked independently, so the id may
        // contradict itself or name nothing that exists. Without a model identity it names no
        // model.
        const orv::ProxyId id((*pickClass().metaClass)->getQualifiedName(),
                              widened(boost::uuids::to_string(pickIdentity())),
                              mInput.flag() ? boost::optional<std::u16string>()
                                            : widened(boost::uuids::to_string(modelIdentities[pickModel()])));
        refusal = tryTo(what, [&] { orv::makeProxy(element, id); });
        break;
    }
    default:
        // An element that is no proxy yet is made one first, so that the resolution is always set
        // on a proxy. The target may be empty here, which form 0 rules out.
        refusal = tryTo(what + " that resolves to a given element", [&] {
            if (!element->isProxy()) {
                orv::makeProxy(element, orv::ProxyId(u"", u""));
            }
            orv::setProxyResolution(element, target);
        });
        break;
    }
    if (refusal) {
        requireUnchanged(what, *refusal);
    }
}

// Makes one of twelve edits on a many-valued containment of some element, through the generic
// adapter or the collection itself. Owner and element are picked separately and may be of
// unrelated classes or models.
void Session::editSequence()
{
    const orv::ModelElement owner = pickElement();
    const int edit = mInput.between(0, 11);
    // The index runs from 0 to 4 and is not fitted to the size of the sequence, so it is often
    // past the end. That is why the call is made with Positions::allowed.
    const auto index = mInput.below(5);
    const orv::ModelElement element = pickElement();
    if (!owner.get()) {
        return;
    }
    std::vector<orv::meta::Property> sequences;
    for (const orv::meta::Property& property : allProperties(owner->getMetaClass())) {
        if (property->isMany() && property->isContainment()) {
            sequences.push_back(property);
        }
    }
    if (sequences.empty()) {
        return;
    }
    const orv::meta::Property& property = sequences[mInput.below(sequences.size())];
    // The value carries the live collection, so edits through it change the model itself. The
    // payload is untyped and must first be cast to AbstractOwnedCollection; only then can the
    // dynamic cast find the concrete kind.
    const orv::Value value = owner->getPropertyValue(property, Impl::IN_MEMORY_ONLY);
    auto* references =
        dynamic_cast<orv::ReferenceCollection*>(static_cast<orv::AbstractOwnedCollection*>(value.payload));
    KEL_FUZZ_REQUIRE(references != nullptr, describe(property) + " hands out no element collection");
    auto* adapter = dynamic_cast<orv::GenericSequenceInterface*>(references->getGenericInterface());
    KEL_FUZZ_REQUIRE(adapter != nullptr, describe(property) + " has no sequence adapter");

    // Edits 0 to 3 and 11 put the element into the sequence; the others only remove or resolve.
    const bool entersOne = edit <= 3 || edit == 11;
    if (entersOne) {
        // A non-unique sequence may hold an element twice (documented); that is not what is
        // looked for here.
        for (const orv::ModelElement& held : references->getAllValuesAndProxies()) {
            if (held.get() == element.get()) {
                return;
            }
        }
    }
    // The entries are indexed by edit and must stay in the order of the switch below, or traces
    // and failures would name the wrong operation.
    static constexpr std::array<const char*, 12> edits{"adding to",      "inserting into",      "replacing in",
                                                       "ensuring in",    "removing at",         "removing from",
                                                       "clearing",       "resolving all of",    "resolving locally",
                                                       "clearing (raw)", "removing (raw) from", "replacing a proxy in"};
    const std::string what = std::string(edits[edit]) + " " + describe(property) + " of a " + classNameOf(*owner);
    // Only an entering edit on a valid owner can get a definite expectation, and only when
    // entering gives one. In all other cases the default stands, and the check that a refusal
    // changes nothing still applies.
    Expectation expected;
    if (entersOne && owner->isValid()) {
        if (const auto entry = entering(owner, element, property->getTypeImpl())) {
            expected = *entry;
        }
    }
    const auto refusal = tryTo(
        what,
        [&] {
            switch (edit) {
            case 0: adapter->genericAdd(element); break;
            case 1: adapter->genericInsert(element, index); break;
            case 2: adapter->genericReplace(element, index); break;
            case 3: adapter->genericEnsureAt(element, index); break;
            case 4: adapter->genericRemoveAt(index); break;
            case 5: adapter->genericRemove(element); break;
            case 6: adapter->genericClear(); break;
            case 7: references->resolveAll(); break;
            case 8: references->resolveLocal(); break;
            // The raw removals: no upkeep of what stays, but what leaves no longer names the owner.
            case 9: adapter->genericBasicClear(); break;
            case 10: references->basicRemove(element); break;
            default: references->replaceProxy(element, index); break;
            }
        },
        Positions::allowed);
    requireOutcome(expected, refusal, what);
    if (refusal) {
        requireUnchanged(what, *refusal);
    }
}

} // namespace kel::fuzz::model
