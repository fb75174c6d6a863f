// object_model.cpp - the object model under hostile use, on two models at once.
//
// The input is a series of operations, each a byte that picks it followed by the bytes it
// consumes, on two models A and B of one constellation: creating elements of every class (with or
// without an identity, a taken one included); reflective writes and reads of every property of
// every class, the metamodel's and other classes', under every access tag, with hostile values
// (HostileValues.hpp); changes of the containment sequences through their adapters; destroying
// elements; making proxies that stand for any element, named by id or given a resolution; nested
// transaction levels begun, committed, abandoned (also an outer one under open inner ones) and
// committed out of order; hostile builder trees (children of the wrong class, of a foreign
// property, bound to the other model, a builder given itself or its ancestor) created by doCreate,
// create or createInto, and builders used again (a root in a second run, a child of a kept tree on
// its own); and one described tree made by builders and by setters in two fresh models.
//
// After every operation both models must be consistent (ModelOracle.hpp) and write JSON that
// parses; a refused operation must raise a documented error and change neither model's JSON; an
// abandoned level must give back the exact JSON from before it began (unless a proxy was made
// while it was open: proxy records are not part of a transaction) and leave the other model as it
// was (until a proxy may read across the models); the two roads of a described tree must write
// the same JSON. Where the outcome follows from the input alone (an attribute written with a value
// of its own type, an element of another class, a foreign property, a child bound to another
// model) it must be that outcome.
//
// The input is read front to back, one choice a byte (object_model/InputBytes.hpp). The seeds
// (fuzz/corpus/object_model/) are inputs of a few dozen bytes that fuzz/object_model_seeds.sh
// writes choice by choice, one for each family of operations; with KEL_FUZZ_TRACE set the target
// prints each operation and each refusal.
#include "object_model/BuilderShadow.hpp"
#include "object_model/HostileValues.hpp"
#include "object_model/InputBytes.hpp"
#include "object_model/SceneClasses.hpp"
#include "object_model/Trees.hpp"
#include "support/DocumentedErrors.hpp"
#include "support/FuzzCheck.hpp"
#include "support/ModelOracle.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/Proxy.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

using namespace kel::fuzz;
using namespace kel::fuzz::model;
using Impl = orv::ModelElement::Impl;
using Tag = Impl::ReflectionPrivateTag;
using Builder = orv::ModelElement::Builder;

const std::array<const Tag*, 3> tags{&Impl::PUBLIC_ACCESS, &Impl::NO_PROXY_RESOLVE, &Impl::IN_MEMORY_ONLY};
const std::array<const char*, 3> tagNames{"PUBLIC_ACCESS", "NO_PROXY_RESOLVE", "IN_MEMORY_ONLY"};
constexpr std::array<const char*, 2> modelNames{"A", "B"};

constexpr int maxOperations = 96;
constexpr std::size_t maxElements = 64; // per model: no creation beyond, so that every input stays fast
constexpr std::size_t maxLevels = 6;
constexpr std::size_t maxKeptElements = 16;
constexpr std::size_t maxKeptBuilders = 4;

const std::array<boost::uuids::uuid, 5> identities{
    boost::uuids::uuid{},
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a1"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a2"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a3"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a4"),
};
const std::array<boost::uuids::uuid, 2> modelIdentities{
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-00000000000a"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-00000000000b"),
};

std::u16string widened(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

bool isOwnProperty(const orv::meta::Class& metaClass, const orv::meta::Property& property)
{
    for (const orv::meta::Property& own : allProperties(metaClass)) {
        if (own.get() == property.get()) {
            return true;
        }
    }
    return false;
}

/// Whether `element` is `owner` or one of its containers.
bool containsOrIs(const Impl* element, const Impl* owner)
{
    for (const Impl* container = owner; container; container = container->getContainerImpl()) {
        if (container == element) {
            return true;
        }
    }
    return false;
}

/// The elements a value hands to a many-valued write, as the framework reads them: none, the
/// element of a single value, or the entries of an element collection.
std::vector<orv::ModelElement> elementsOfValue(const HostileValue& made)
{
    const orv::Value& value = made.value;
    if (value.kind == orv::Value::SINGLE) {
        return value.payload ? std::vector<orv::ModelElement>{made.element} : std::vector<orv::ModelElement>{};
    }
    if ((value.kind == orv::Value::SEQUENCE || value.kind == orv::Value::SET) && value.payload && !value.deleter) {
        if (const auto* source = dynamic_cast<const orv::ReferenceCollection*>(
                static_cast<const orv::AbstractOwnedCollection*>(value.payload))) {
            return source->getAllValuesAndProxies();
        }
    }
    return {};
}

/// What an operation must come to, where the input decides it.
struct Expectation {
    enum Outcome { open, refused, taken } outcome = open;
    std::string why;

    static Expectation refuse(std::string why) { return {refused, std::move(why)}; }
    static Expectation take(std::string why) { return {taken, std::move(why)}; }
};

/// Whether an element may enter a containment of `owner` of class `type`; empty when nothing
/// follows from the input.
std::optional<Expectation> entering(const orv::ModelElement& owner, const orv::ModelElement& element,
                                    const orv::meta::TypeImpl* type)
{
    if (!element.get() || !element->isValid()) {
        return std::nullopt;
    }
    if (!isKindOf(*element, type)) {
        return Expectation::refuse("an element of another class, " + classNameOf(*element));
    }
    if (element->getModelImpl() != owner->getModelImpl()) {
        return Expectation::refuse("an element of the other model");
    }
    if (containsOrIs(element.get(), owner.get())) {
        return Expectation::refuse("the owner itself or one of its containers");
    }
    return std::nullopt;
}

class Session {
public:
    explicit Session(InputBytes& input)
        : mInput(input)
        , mValues(input, [this] { return pickElement(); })
    {
        const orv::ModelConstellation constellation = orv::ModelConstellation::createGroup();
        for (std::size_t m = 0; m < 2; ++m) {
            mModels[m] = orv::Model::create(modelIdentities[m], constellation, orv::DefaultWorkQueueFactory());
        }
        check();
    }

    void run()
    {
        for (int operation = 0; operation < maxOperations && !mInput.empty(); ++operation) {
            switch (mInput.between(0, 15)) {
            case 0:
            case 1: createElement(); break;
            case 2:
            case 3: writeReflectively(); break;
            case 4: readReflectively(); break;
            case 5: editSequence(); break;
            case 6: destroyElement(); break;
            case 7: makeProxy(); break;
            case 8: beginLevel(); break;
            case 9: commitLevel(); break;
            case 10: abandonLevel(); break;
            case 11: endOuterLevel(); break;
            case 12: buildHostileTree(); break;
            case 13: reuseBuilder(); break;
            case 14: compareRoads(); break;
            default: writeReflectively(); break;
            }
            check();
        }
        // Every level still open is abandoned, innermost first, and must restore.
        for (std::size_t m = 0; m < 2; ++m) {
            while (!mLevels[m].empty()) {
                abandonInnermost(static_cast<ModelIndex>(m));
                check();
            }
        }
    }

private:
    struct Level {
        orv::Transaction transaction;
        /// The model's JSON when the level began; none once a proxy record changed while it was
        /// open (proxy records are not part of a transaction, so an abandon cannot give it back).
        std::optional<std::string> before;
    };
    struct KeptBuilder {
        std::unique_ptr<Builder> root;
        std::unique_ptr<BuilderShadow> shadow;
    };

    // ---- Running and tracing ------------------------------------------------------------------------

    /// attempt() of DocumentedErrors.hpp; with KEL_FUZZ_TRACE set, each call and its outcome is
    /// printed, so that a finding can be followed step by step.
    template <class Action>
    std::optional<Refusal> tryTo(const std::string& what, Action&& action, Positions positions = Positions::refused)
    {
        if (mTrace) {
            std::fprintf(stderr, "%s\n", what.c_str());
        }
        std::optional<Refusal> refusal = attempt(what, std::forward<Action>(action), positions);
        if (mTrace && refusal) {
            std::fprintf(stderr, "  refused: %s\n", refusal->text.c_str());
        }
        return refusal;
    }

    void trace(const std::string& what) const
    {
        if (mTrace) {
            std::fprintf(stderr, "%s\n", what.c_str());
        }
    }

    // ---- The oracle ---------------------------------------------------------------------------------

    void check()
    {
        std::array<std::unordered_set<const Impl*>, 2> live;
        // Writing resolves proxies in place: the state is checked as the writer leaves it.
        for (std::size_t m = 0; m < 2; ++m) {
            mJson[m] = modelJson(mModels[m], modelNames[m]);
            live[m] = requireConsistent(mModels[m], modelNames[m]);
        }
        for (const orv::ModelElement& kept : mKept) {
            if (kept->isValid()) {
                const ModelIndex m = modelOf(kept);
                KEL_FUZZ_REQUIRE(m != noModel && live[m].contains(kept.get()),
                                 "a live " + classNameOf(*kept) + " is listed by neither model");
            }
        }
    }

    /// After a refusal: neither model changed.
    void requireUnchanged(const std::string& what, const Refusal& refusal)
    {
        for (std::size_t m = 0; m < 2; ++m) {
            const std::string now = modelJson(mModels[m], modelNames[m]);
            KEL_FUZZ_REQUIRE(now == mJson[m], what + " was refused (" + refusal.key + ": " + refusal.text +
                                                  ") but changed model " + modelNames[m] + "\nbefore: " + mJson[m] +
                                                  "\nafter:  " + now);
        }
    }

    /// Holds an operation's outcome against what the input decided.
    static void requireOutcome(const Expectation& expected, const std::optional<Refusal>& refusal,
                               const std::string& what)
    {
        if (expected.outcome == Expectation::refused) {
            KEL_FUZZ_REQUIRE(refusal.has_value(), what + " was taken: " + expected.why);
        } else if (expected.outcome == Expectation::taken) {
            KEL_FUZZ_REQUIRE(!refusal.has_value(),
                             what + " was refused (" + refusal->key + ": " + refusal->text + "): " + expected.why);
        }
    }

    // ---- Picking ------------------------------------------------------------------------------------

    ModelIndex modelOf(const orv::ModelElement& element) const
    {
        for (std::size_t m = 0; m < 2; ++m) {
            if (element->getModelImpl() == mModels[m].get()) {
                return static_cast<ModelIndex>(m);
            }
        }
        return noModel;
    }

    ModelIndex pickModel() { return mInput.flag() ? 1 : 0; }

    /// A model binding of a builder: mostly none.
    ModelIndex pickBinding()
    {
        const int choice = mInput.between(0, 5);
        return choice < 2 ? static_cast<ModelIndex>(choice) : noModel;
    }

    const boost::uuids::uuid& pickIdentity()
    {
        const std::size_t choice = mInput.below(2 * identities.size());
        return identities[choice < identities.size() ? choice : 0];
    }

    const Tag& pickTag() { return *tags[mInput.below(tags.size())]; }

    const SceneClass& pickClass() { return sceneClasses()[mInput.below(sceneClasses().size())]; }

    /// Any element either model lists, or one the session kept (it may be destroyed).
    orv::ModelElement pickElement()
    {
        const auto choice = mInput.byte();
        if (choice < 48 && !mKept.empty()) {
            return mKept[choice % mKept.size()];
        }
        const std::vector<orv::ModelElement> elements = mModels[choice & 1]->getElements();
        if (elements.empty()) {
            return orv::ModelElement();
        }
        return elements[mInput.below(elements.size())];
    }

    /// A live element of exactly `metaClass` in either model, or none.
    orv::ModelElement pickElementOf(const orv::meta::ClassImpl* metaClass)
    {
        std::vector<orv::ModelElement> candidates;
        for (const orv::Model& model : mModels) {
            for (orv::ModelElement& element : model->getElements()) {
                if (element->isValid() && element->getMetaClass().get() == metaClass) {
                    candidates.push_back(std::move(element));
                }
            }
        }
        if (candidates.empty()) {
            return orv::ModelElement();
        }
        return candidates[mInput.below(candidates.size())];
    }

    /// Mostly one of the class's own properties; else any property of any class.
    orv::meta::Property pickProperty(const orv::meta::Class& metaClass)
    {
        std::vector<orv::meta::Property> properties = allProperties(metaClass);
        if (properties.empty() || mInput.between(0, 7) == 0) {
            properties = allProperties(*pickClass().metaClass);
        }
        if (properties.empty()) {
            return orv::meta::Property();
        }
        return properties[mInput.below(properties.size())];
    }

    void keep(const orv::ModelElement& element)
    {
        if (!element.get()) {
            return;
        }
        if (mKept.size() == maxKeptElements) {
            mKept.erase(mKept.begin());
        }
        mKept.push_back(element);
    }

    bool full() const
    {
        return mModels[0]->getElementCount() > maxElements || mModels[1]->getElementCount() > maxElements;
    }

    // ---- Elements -----------------------------------------------------------------------------------

    void createElement()
    {
        const SceneClass& type = pickClass();
        const ModelIndex m = pickModel();
        const boost::uuids::uuid& identity = pickIdentity();
        if (full()) {
            return;
        }
        const bool taken = !identity.is_nil() && mModels[m]->findElement(identity).get();
        const std::string what = "creating a " + narrow((*type.metaClass)->getQualifiedName()) + " in model " +
                                 modelNames[m] + " with " + boost::uuids::to_string(identity);
        orv::ModelElement created;
        const auto refusal = tryTo(what, [&] { created = type.create(mModels[m], identity); });
        requireOutcome(taken ? Expectation::refuse("the identity is taken") : Expectation::take("a new element"),
                       refusal, what);
        if (refusal) {
            requireUnchanged(what, *refusal);
            return;
        }
        KEL_FUZZ_REQUIRE(created && modelOf(created) == m, what + " gave no live element of that model");
        keep(created);
    }

    /// A picked element, or the container of one (so that what a container holds meets its end).
    void destroyElement()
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
        keep(element);
    }

    /// Makes a picked element a proxy: one that names an element by its id, one with an id of any
    /// class and identity, or one given a resolution (an element of its own class, often).
    void makeProxy()
    {
        const orv::ModelElement element = pickElement();
        const int form = mInput.between(0, 2);
        const orv::ModelElement target =
            mInput.flag() && element.get() ? pickElementOf(element->getMetaClass().get()) : pickElement();
        if (!element.get() || !element->isValid()) {
            return;
        }
        for (std::vector<Level>& levels : mLevels) {
            for (Level& level : levels) {
                level.before.reset();
            }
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
            const orv::ProxyId id((*pickClass().metaClass)->getQualifiedName(),
                                  widened(boost::uuids::to_string(pickIdentity())),
                                  mInput.flag() ? boost::optional<std::u16string>()
                                                : widened(boost::uuids::to_string(modelIdentities[pickModel()])));
            refusal = tryTo(what, [&] { orv::makeProxy(element, id); });
            break;
        }
        default:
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

    // ---- Reflective access --------------------------------------------------------------------------

    Expectation expectWrite(const orv::ModelElement& owner, const orv::meta::Property& property,
                            const HostileValue& made) const
    {
        const orv::Value& value = made.value;
        if (!isOwnProperty(owner->getMetaClass(), property)) {
            return Expectation::refuse("a property of another class");
        }
        const bool live = owner->isValid();
        if (!property->isMany() && isAttribute(property)) {
            if (value.kind != orv::Value::SINGLE || value.type.get() != property->getTypeImpl()) {
                return Expectation::refuse("a value of another type");
            }
            if (owner->isProxy()) {
                return Expectation::refuse("the owner is a proxy");
            }
            return live ? Expectation::take("a value of the attribute's type") : Expectation{};
        }
        if (!property->isMany()) {
            const auto* tagClass = dynamic_cast<const orv::meta::ClassImpl*>(value.type.get());
            if (value.kind > orv::Value::SINGLE || !tagClass || !tagClass->isKindOf(property->getTypeImpl())) {
                return Expectation::refuse("a value whose type is not the containment's class");
            }
            const orv::ModelElement child = value.payload ? made.element : orv::ModelElement();
            if (child.get() && !isKindOf(*child, property->getTypeImpl())) {
                return Expectation::refuse("an element of another class, " + classNameOf(*child));
            }
            if (owner->isProxy()) {
                return Expectation::refuse("the owner is a proxy");
            }
            if (child.get() && !child->isValid()) {
                return Expectation::refuse("a destroyed element");
            }
            if (const auto entry = entering(owner, child, property->getTypeImpl())) {
                return *entry;
            }
            return live && (!child.get() || !child->isProxy())
                       ? Expectation::take("an element the containment may hold")
                       : Expectation{};
        }
        if (!property->isContainment()) {
            return Expectation{}; // Face.indices: the framework copies from a collection of its kind only
        }
        const bool fromCollection =
            (value.kind == orv::Value::SEQUENCE || value.kind == orv::Value::SET) && value.payload && !value.deleter;
        if (value.kind == orv::Value::SINGLE && !dynamic_cast<const orv::meta::ClassImpl*>(value.type.get())) {
            return Expectation::refuse("a single value that is no element");
        }
        if (fromCollection && !dynamic_cast<const orv::ReferenceCollection*>(
                                  static_cast<const orv::AbstractOwnedCollection*>(value.payload))) {
            return Expectation::refuse("a collection of values");
        }
        for (const orv::ModelElement& element : elementsOfValue(made)) {
            if (const auto entry = entering(owner, element, property->getTypeImpl())) {
                return *entry;
            }
        }
        return Expectation{};
    }

    /// After a write was taken: the property reads back, as stored, what was written.
    void requireWritten(const orv::ModelElement& owner, const orv::meta::Property& property, const HostileValue& made,
                        const std::vector<orv::ModelElement>& entering, bool ontoItself, const std::string& what)
    {
        if (!owner->isValid()) {
            return;
        }
        const orv::Value& written = made.value;
        const orv::Value stored = owner->getPropertyValue(property, Impl::IN_MEMORY_ONLY);
        if (!property->isMany() && isAttribute(property)) {
            KEL_FUZZ_REQUIRE(stored.payload != nullptr, what + " reads back without a cell");
            switch (cellKindOf(property->getTypeImpl())) {
            case CellKind::real: {
                const double expected = written.payload ? *static_cast<const double*>(written.payload) : 0.0;
                const double back = *static_cast<const double*>(stored.payload);
                KEL_FUZZ_REQUIRE(back == expected || (back != back && expected != expected),
                                 what + " reads back " + std::to_string(back));
                break;
            }
            case CellKind::boolean: {
                const bool expected = written.payload && *static_cast<const bool*>(written.payload);
                KEL_FUZZ_REQUIRE(*static_cast<const bool*>(stored.payload) == expected, what + " reads back otherwise");
                break;
            }
            case CellKind::text: {
                const std::u16string expected =
                    written.payload ? *static_cast<const std::u16string*>(written.payload) : std::u16string();
                KEL_FUZZ_REQUIRE(*static_cast<const std::u16string*>(stored.payload) == expected,
                                 what + " reads back otherwise");
                break;
            }
            default: {
                // An enumeration keeps the low 32 bits of the cell, read back sign-extended.
                const unsigned long cell = written.payload ? *static_cast<const unsigned long*>(written.payload) : 0;
                const auto expected =
                    static_cast<unsigned long>(static_cast<std::int64_t>(static_cast<std::int32_t>(cell)));
                KEL_FUZZ_REQUIRE(*static_cast<const unsigned long*>(stored.payload) == expected,
                                 what + " reads back " +
                                     std::to_string(*static_cast<const unsigned long*>(stored.payload)));
                break;
            }
            }
            return;
        }
        if (!property->isContainment()) {
            return;
        }
        const std::vector<orv::ModelElement> children = storedChildren(owner, property);
        if (!property->isMany()) {
            // A stored proxy that stands for the element written already held it: nothing changed.
            const orv::ModelElement expected = written.payload ? made.element : orv::ModelElement();
            const orv::ModelElement stored = children.empty() ? orv::ModelElement() : children.front();
            const bool standsFor = stored.get() && stored->isProxy() && owner->getModelImpl() &&
                                   owner->getModelImpl()->resolveProxy(owner.get(), stored).get() == expected.get();
            KEL_FUZZ_REQUIRE(stored.get() == expected.get() || standsFor,
                             what + " stores another element than the one written");
            return;
        }
        if (ontoItself) {
            return; // a collection written onto itself stays as it is
        }
        std::vector<const Impl*> expected;
        for (const orv::ModelElement& element : entering) {
            if (element) {
                expected.push_back(element.get());
            }
        }
        std::vector<const Impl*> held;
        for (const orv::ModelElement& child : children) {
            held.push_back(child.get());
        }
        KEL_FUZZ_REQUIRE(held == expected, what + " holds " + std::to_string(held.size()) + " entries, not the " +
                                               std::to_string(expected.size()) + " written");
    }

    void writeReflectively()
    {
        const orv::ModelElement owner = pickElement();
        if (!owner.get()) {
            return;
        }
        const orv::meta::Property property = pickProperty(owner->getMetaClass());
        const std::size_t tag = mInput.below(tags.size());
        if (!property.get()) {
            return;
        }
        const HostileValue made = mValues.forProperty(property);
        const std::string what =
            "writing " + describe(property) + " of a " + classNameOf(*owner) + " under " + tagNames[tag];
        const Expectation expected = expectWrite(owner, property, made);
        const std::vector<orv::ModelElement> entering = elementsOfValue(made);
        const bool ontoItself = property->isMany() && isOwnProperty(owner->getMetaClass(), property) &&
                                made.value.payload && !made.value.deleter &&
                                owner->getPropertyValue(property, Impl::IN_MEMORY_ONLY).payload == made.value.payload;
        const auto refusal = tryTo(what, [&] { owner->setPropertyValue(property, made.value, *tags[tag]); });
        requireOutcome(expected, refusal, what);
        if (refusal) {
            requireUnchanged(what, *refusal);
            return;
        }
        requireWritten(owner, property, made, entering, ontoItself, what);
    }

    void readReflectively()
    {
        const orv::ModelElement owner = pickElement();
        if (!owner.get()) {
            return;
        }
        const orv::meta::Property property = pickProperty(owner->getMetaClass());
        const std::size_t tag = mInput.below(tags.size());
        if (!property.get()) {
            return;
        }
        const std::string what =
            "reading " + describe(property) + " of a " + classNameOf(*owner) + " under " + tagNames[tag];
        const bool own = isOwnProperty(owner->getMetaClass(), property);
        const Expectation expected = own ? (owner->isValid() ? Expectation::take("an own property") : Expectation{})
                                         : Expectation::refuse("a property of another class");
        requireOutcome(expected, tryTo(what, [&] { (void)owner->hasPropertyValue(property, *tags[tag]); }), what);
        orv::Value value;
        const auto refusal = tryTo(what, [&] { value = owner->getPropertyValue(property, *tags[tag]); });
        requireOutcome(expected, refusal, what);
        if (refusal) {
            requireUnchanged(what, *refusal);
            return;
        }
        if (property->isMany()) {
            KEL_FUZZ_REQUIRE(value.kind == orv::Value::SEQUENCE && value.payload && !value.deleter,
                             what + " gives no live sequence");
            return;
        }
        KEL_FUZZ_REQUIRE(value.kind == orv::Value::SINGLE && value.payload, what + " gives no single value");
        if (isAttribute(property)) {
            KEL_FUZZ_REQUIRE(value.type.get() == property->getTypeImpl(), what + " gives a value of another type");
            return;
        }
        const orv::ModelElement& child = *static_cast<const orv::ModelElement*>(value.payload);
        if (child) {
            KEL_FUZZ_REQUIRE(value.type.get() == child->getMetaClass().get() &&
                                 isKindOf(*child, property->getTypeImpl()),
                             what + " gives a " + classNameOf(*child) + " typed " +
                                 (value.type.get() ? narrow(value.type->getQualifiedName()) : std::string("nothing")));
        } else {
            KEL_FUZZ_REQUIRE(value.type.get() == property->getTypeImpl(),
                             what + " gives an empty value of another type");
        }
    }

    void editSequence()
    {
        const orv::ModelElement owner = pickElement();
        const int edit = mInput.between(0, 8);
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
        const orv::Value value = owner->getPropertyValue(property, Impl::IN_MEMORY_ONLY);
        auto* references =
            dynamic_cast<orv::ReferenceCollection*>(static_cast<orv::AbstractOwnedCollection*>(value.payload));
        KEL_FUZZ_REQUIRE(references != nullptr, describe(property) + " hands out no element collection");
        auto* adapter = dynamic_cast<orv::GenericSequenceInterface*>(references->getGenericInterface());
        KEL_FUZZ_REQUIRE(adapter != nullptr, describe(property) + " has no sequence adapter");

        const bool entersOne = edit <= 3;
        if (entersOne) {
            // A non-unique sequence may hold an element twice (documented); that is not what is
            // looked for here.
            for (const orv::ModelElement& held : references->getAllValuesAndProxies()) {
                if (held.get() == element.get()) {
                    return;
                }
            }
        }
        const std::string what =
            "edit " + std::to_string(edit) + " of " + describe(property) + " of a " + classNameOf(*owner);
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
                default: references->resolveLocal(); break;
                }
            },
            Positions::allowed);
        requireOutcome(expected, refusal, what);
        if (refusal) {
            requireUnchanged(what, *refusal);
        }
    }

    // ---- Transaction levels -------------------------------------------------------------------------

    void beginLevel()
    {
        const ModelIndex m = pickModel();
        if (mLevels[m].size() == maxLevels) {
            return;
        }
        trace(std::string("beginning a level of model ") + modelNames[m]);
        mLevels[m].push_back(Level{mModels[m]->beginTransaction(false), mJson[m]});
    }

    void commitLevel()
    {
        const ModelIndex m = pickModel();
        if (mLevels[m].empty()) {
            return;
        }
        const std::string what = std::string("committing the innermost level of model ") + modelNames[m];
        requireOutcome(Expectation::take("the innermost level"),
                       tryTo(what, [&] { mLevels[m].back().transaction.commit(); }), what);
        mLevels[m].pop_back();
    }

    void abandonInnermost(ModelIndex m)
    {
        trace(std::string("abandoning the innermost level of model ") + modelNames[m]);
        const std::optional<std::string> before = std::move(mLevels[m].back().before);
        mLevels[m].pop_back(); // the level's transaction ends without commit
        requireRestored(m, before, "abandoning the innermost level");
    }

    void abandonLevel()
    {
        const ModelIndex m = pickModel();
        if (!mLevels[m].empty()) {
            abandonInnermost(m);
        }
    }

    /// An outer level ended while inner ones are open: committing it is refused, abandoning it
    /// abandons the inner ones too.
    void endOuterLevel()
    {
        const ModelIndex m = pickModel();
        const bool commit = mInput.flag();
        if (mLevels[m].size() < 2) {
            return;
        }
        const std::size_t outer = mInput.below(mLevels[m].size() - 1);
        if (commit) {
            const std::string what = std::string("committing an outer level of model ") + modelNames[m];
            const auto refusal = tryTo(what, [&] { mLevels[m][outer].transaction.commit(); });
            requireOutcome(Expectation::refuse("inner levels are open"), refusal, what);
            KEL_FUZZ_REQUIRE(refusal->kind == orv::FrameworkError::Kind::TransactionMisuse,
                             what + " was refused otherwise: " + refusal->text);
            requireUnchanged(what, *refusal);
            return;
        }
        trace(std::string("abandoning an outer level of model ") + modelNames[m]);
        const std::optional<std::string> before = mLevels[m][outer].before;
        {
            const orv::Transaction ending = std::move(mLevels[m][outer].transaction);
        }
        mLevels[m].resize(outer); // the inner levels' objects end as no-ops
        requireRestored(m, before, "abandoning an outer level");
    }

    /// After an abandon: the model is as it was before the level began, and the other model as it
    /// was, unless a proxy may read across the two.
    void requireRestored(ModelIndex m, const std::optional<std::string>& before, const std::string& what)
    {
        const std::string now = modelJson(mModels[m], modelNames[m]);
        KEL_FUZZ_REQUIRE(!before || now == *before, what + " of model " + modelNames[m] +
                                                        " did not restore it\nbefore: " + before.value_or("") +
                                                        "\nafter:  " + now);
        if (mAcrossModels) {
            return;
        }
        const ModelIndex other = 1 - m;
        const std::string untouched = modelJson(mModels[other], modelNames[other]);
        KEL_FUZZ_REQUIRE(untouched == mJson[other], what + " of model " + modelNames[m] + " changed model " +
                                                        modelNames[other] + "\nbefore: " + mJson[other] +
                                                        "\nafter:  " + untouched);
    }

    // ---- Builders -----------------------------------------------------------------------------------

    std::unique_ptr<Builder> newBuilder(const orv::meta::Class& metaClass, ModelIndex bound)
    {
        std::unique_ptr<Builder> builder =
            orv::meta::MetaRegistry::getInstance()->createBuilder(metaClass,
                                                                  bound == noModel ? orv::Model() : mModels[bound]);
        KEL_FUZZ_REQUIRE(builder != nullptr, "no builder for " + narrow(metaClass->getQualifiedName()));
        return builder;
    }

    /// Gives `node`'s builder values and children, sound and hostile, checking each setOrAdd.
    void fillBuilder(BuilderShadow& node, int depth, int& budget)
    {
        Builder& builder = *node.builder;
        const int steps = mInput.between(0, 4);
        for (int step = 0; step < steps && budget > 0; ++step) {
            const int form = mInput.between(0, 8);
            const orv::meta::Property property = pickProperty(node.metaClass);
            if (!property.get()) {
                return;
            }
            const bool own = isOwnProperty(node.metaClass, property);
            const Builder::SetBits bitsBefore = builder.m_setProperties;
            const std::string what =
                "setOrAdd of " + describe(property) + " on a builder of " + narrow(node.metaClass->getQualifiedName());
            if (form < 5) {
                const HostileValue made = mValues.forProperty(property);
                const orv::Value& value = made.value;
                Expectation expected = Expectation::refuse("not a value this builder takes");
                if (own && isAttribute(property) && value.kind == orv::Value::SINGLE) {
                    const bool index = property->isMany() && (value.type.get() == property->getTypeImpl() ||
                                                              orv::internal::isEnumType(value.type));
                    if (index || value.type.get() == property->getTypeImpl()) {
                        expected = Expectation::take("a value of the attribute's type");
                    }
                } else if (own && isAttribute(property)) {
                    expected = Expectation::refuse("a value that is not single");
                }
                const auto refusal = tryTo(what + " with a value", [&] { builder.setOrAdd(property, value); });
                requireOutcome(expected, refusal, what + " with a value");
                KEL_FUZZ_REQUIRE(refusal ? builder.m_setProperties == bitsBefore
                                         : builder.m_setProperties.test(property->getIndex()),
                                 what + " with a value left the property's bit otherwise");
                continue;
            }
            const orv::meta::Class childClass = !property->isContainment() || mInput.between(0, 3) == 0
                                                    ? orv::meta::Class(*pickClass().metaClass)
                                                    : classOf(property);
            if (!childClass.get()) {
                continue;
            }
            auto child = std::make_unique<BuilderShadow>();
            std::unique_ptr<Builder> childBuilder = newBuilder(childClass, pickBinding());
            --budget;
            *child = BuilderShadow{childBuilder.get(), childClass, noModel, {}};
            child->bound = childBuilder->getModel() == mModels[0]   ? 0
                           : childBuilder->getModel() == mModels[1] ? 1
                                                                    : noModel;
            if (depth < 2) {
                fillBuilder(*child, depth + 1, budget);
            }
            const Expectation expected =
                own && property->isContainment() && childClass->isKindOf(property->getTypeImpl())
                    ? Expectation::take("a child of the containment's class")
                    : Expectation::refuse("not a child this builder takes");
            const auto refusal = tryTo(what + " with a child", [&] { builder.setOrAdd(property, childBuilder); });
            requireOutcome(expected, refusal, what + " with a child of " + narrow(childClass->getQualifiedName()));
            if (refusal) {
                KEL_FUZZ_REQUIRE(childBuilder != nullptr, what + " refused a child but did not leave it to the caller");
                KEL_FUZZ_REQUIRE(builder.m_setProperties == bitsBefore, what + " refused a child but set a bit");
                continue;
            }
            KEL_FUZZ_REQUIRE(childBuilder == nullptr, what + " took a child but left it to the caller");
            KEL_FUZZ_REQUIRE(builder.m_setProperties.test(property->getIndex()), what + " took a child, bit clear");
            node.took(property, std::move(child));
        }
    }

    /// The tree's root offered as a child to itself or to one of its descendants: taking it would
    /// make the tree own itself.
    void offerRoot(KeptBuilder& tree)
    {
        std::vector<BuilderShadow*> nodes;
        tree.shadow->collect(nodes);
        const BuilderShadow& node = *nodes[mInput.below(nodes.size())];
        const orv::meta::Property property = pickProperty(node.metaClass);
        if (!property.get()) {
            return;
        }
        const Builder::SetBits bitsBefore = node.builder->m_setProperties;
        const std::string what = "setOrAdd of " + describe(property) + " on a builder of " +
                                 narrow(node.metaClass->getQualifiedName()) + " with its own tree's root";
        const auto refusal = tryTo(what, [&] { node.builder->setOrAdd(property, tree.root); });
        KEL_FUZZ_REQUIRE(refusal && tree.root != nullptr, what + " took it");
        KEL_FUZZ_REQUIRE(node.builder->m_setProperties == bitsBefore, what + " set a bit");
    }

    /// Creates the element of `node`'s builder by doCreate, create or a createInto member of some
    /// live element, and checks the outcome.
    void createFrom(BuilderShadow& node)
    {
        const int road = mInput.between(0, 3);
        const bool constructOnly = road == 0 && mInput.flag();
        const boost::uuids::uuid& identity = pickIdentity();
        if (full()) {
            return;
        }
        // createInto where some live element has a containment of the builder's class; else doCreate.
        const CreateInto* member = nullptr;
        orv::ModelElement owner;
        if (road == 3) {
            std::vector<const CreateInto*> members;
            for (const CreateInto& candidate : createIntoMembers()) {
                if (candidate.child->get() == node.metaClass.get()) {
                    members.push_back(&candidate);
                }
            }
            if (!members.empty()) {
                member = members[mInput.below(members.size())];
                owner = pickElementOf(member->owner->get());
            }
            if (!owner.get()) {
                member = nullptr;
            }
        }
        const ModelIndex runModel = owner.get() ? modelOf(owner) : node.bound;
        Expectation expected;
        if (runModel == noModel) {
            expected = Expectation::refuse("the builder is bound to no model");
        } else if (!identity.is_nil() && mModels[runModel]->findElement(identity).get()) {
            expected = Expectation::refuse("the identity is taken");
        } else if (!constructOnly && node.bindsBelowOtherThan(runModel)) {
            expected = Expectation::refuse("a child builder is bound to the other model");
        }
        const std::string what = std::string(member      ? "createInto"
                                             : road == 1 ? "create"
                                                         : "doCreate") +
                                 " of a " + narrow(node.metaClass->getQualifiedName()) +
                                 (constructOnly ? " (construct only)" : "");
        orv::ModelElement created;
        const auto refusal = tryTo(what, [&] {
            if (member) {
                created = member->create(owner, *node.builder, identity);
            } else if (road == 1) {
                created = node.builder->create(identity);
            } else {
                created = node.builder->doCreate(constructOnly, identity);
            }
        });
        if (member) {
            node.bound = runModel; // createInto binds the builder to the owner's model
        }
        requireOutcome(expected, refusal, what);
        if (refusal) {
            requireUnchanged(what, *refusal);
            return;
        }
        KEL_FUZZ_REQUIRE(created && modelOf(created) == runModel &&
                             created->getMetaClass().get() == node.metaClass.get(),
                         what + " gave no live element of its class in the run's model");
        keep(created);
    }

    void buildHostileTree()
    {
        const orv::meta::Class metaClass = *pickClass().metaClass;
        const ModelIndex bound = pickBinding();
        KeptBuilder tree{newBuilder(metaClass, bound), nullptr};
        tree.shadow = std::make_unique<BuilderShadow>(BuilderShadow{tree.root.get(), metaClass, bound, {}});
        int budget = 16;
        fillBuilder(*tree.shadow, 0, budget);
        if (mInput.below(4) == 0) {
            offerRoot(tree);
        }
        createFrom(*tree.shadow);
        if (mBuilders.size() == maxKeptBuilders) {
            mBuilders.erase(mBuilders.begin());
        }
        mBuilders.push_back(std::move(tree));
    }

    /// A kept tree used again: its root in a second run, or one of its children on its own.
    void reuseBuilder()
    {
        if (mBuilders.empty()) {
            return;
        }
        KeptBuilder& tree = mBuilders[mInput.below(mBuilders.size())];
        std::vector<BuilderShadow*> nodes;
        tree.shadow->collect(nodes);
        createFrom(*nodes[mInput.below(nodes.size())]);
    }

    /// One described tree made by builders in one fresh model and by setters in another.
    void compareRoads()
    {
        trace("making a described tree by builders and by setters");
        int budget = 12;
        const std::unique_ptr<TreeNode> tree = describeTree(mInput, mValues, *pickClass().metaClass, 0, budget);
        const int road = mInput.between(0, 3);
        const orv::Model byBuilders =
            orv::Model::create(boost::uuids::uuid{}, orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
        const orv::Model bySetters =
            orv::Model::create(boost::uuids::uuid{}, orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
        const CreateInto* member = nullptr;
        for (const CreateInto& candidate : createIntoMembers()) {
            if (road == 3 && !member && candidate.child->get() == tree->metaClass.get()) {
                member = &candidate;
            }
        }
        try {
            if (member) {
                const orv::ModelElement owner =
                    sceneClassOf(member->owner->get()).create(byBuilders, boost::uuids::uuid{});
                const std::unique_ptr<Builder> builder = buildersOf(*tree, orv::Model());
                (void)member->create(owner, *builder, boost::uuids::uuid{});
                const orv::ModelElement copy =
                    sceneClassOf(member->owner->get()).create(bySetters, boost::uuids::uuid{});
                putChild(copy, (*member->owner)->getPropertyByName(member->propertyName), settersOf(*tree, bySetters));
            } else {
                const bool constructOnly = road == 1;
                const std::unique_ptr<Builder> builder = buildersOf(*tree, road == 2 ? orv::Model() : byBuilders);
                if (road == 2) {
                    builder->setModel(byBuilders);
                }
                (void)(road == 2 ? builder->create(boost::uuids::uuid{})
                                 : builder->doCreate(constructOnly, boost::uuids::uuid{}));
                (void)settersOf(*tree, bySetters, !constructOnly);
            }
        } catch (const std::exception& error) {
            fail(std::string("making a described tree raised ") + error.what());
        }
        requireConsistent(byBuilders, "made by builders");
        requireConsistent(bySetters, "made by setters");
        const std::string built = modelJson(byBuilders, "made by builders");
        const std::string set = modelJson(bySetters, "made by setters");
        KEL_FUZZ_REQUIRE(built == set,
                         "builders and setters made different trees\nbuilders: " + built + "\nsetters:  " + set);
    }

    InputBytes& mInput;
    const bool mTrace = std::getenv("KEL_FUZZ_TRACE") != nullptr;
    ValueMaker mValues;
    std::array<orv::Model, 2> mModels;
    std::array<std::string, 2> mJson;
    std::array<std::vector<Level>, 2> mLevels;
    bool mAcrossModels = false; ///< a proxy was made: one model's JSON may read the other's elements
    std::vector<orv::ModelElement> mKept;
    std::vector<KeptBuilder> mBuilders;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputBytes input(data, size);
    Session session(input);
    session.run();
    return 0;
}
