// Session.hpp - one input's run of the object-model target: the two models, the open transaction
// levels, the elements and builder trees kept for later operations, and the operations with the
// oracle that follows each (see object_model.cpp). Its members are written in Session.cpp (the run,
// the oracle, the choices, the levels), ElementOperations.cpp, ReflectiveOperations.cpp and
// BuilderOperations.cpp.
#pragma once

#include "../support/DocumentedErrors.hpp"
#include "../support/ModelOracle.hpp"
#include "BuilderShadow.hpp"
#include "HostileValues.hpp"
#include "InputBytes.hpp"
#include "SceneClasses.hpp"

#include <orv/Builder.hpp>
#include <orv/Model.hpp>
#include <orv/Transaction.hpp>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kel::fuzz::model {

using Impl = orv::ModelElement::Impl;
using Tag = Impl::ReflectionPrivateTag;
using Builder = orv::ModelElement::Builder;

inline const std::array<const Tag*, 3> tags{&Impl::PUBLIC_ACCESS, &Impl::NO_PROXY_RESOLVE, &Impl::IN_MEMORY_ONLY};
inline const std::array<const char*, 3> tagNames{"PUBLIC_ACCESS", "NO_PROXY_RESOLVE", "IN_MEMORY_ONLY"};
inline constexpr std::array<const char*, 2> modelNames{"A", "B"};

inline constexpr int maxOperations = 96;
inline constexpr std::size_t maxElements = 64; // per model: no creation beyond, so that every input stays fast
inline constexpr std::size_t maxLevels = 6;
inline constexpr std::size_t maxKeptElements = 16;
inline constexpr std::size_t maxKeptBuilders = 4;

inline const std::array<boost::uuids::uuid, 5> identities{
    boost::uuids::uuid{},
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a1"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a2"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a3"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-0000000000a4"),
};
inline const std::array<boost::uuids::uuid, 2> modelIdentities{
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-00000000000a"),
    boost::uuids::string_generator()("0d1f3a52-7c1e-4b8e-9f00-00000000000b"),
};

inline bool isOwnProperty(const orv::meta::Class& metaClass, const orv::meta::Property& property)
{
    for (const orv::meta::Property& own : allProperties(metaClass)) {
        if (own.get() == property.get()) {
            return true;
        }
    }
    return false;
}

/// Whether `element` is `owner` or one of its containers.
inline bool containsOrIs(const Impl* element, const Impl* owner)
{
    for (const Impl* container = owner; container; container = container->getContainerImpl()) {
        if (container == element) {
            return true;
        }
    }
    return false;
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
inline std::optional<Expectation> entering(const orv::ModelElement& owner, const orv::ModelElement& element,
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
    explicit Session(InputBytes& input);
    void run();

private:
    struct Level {
        orv::Transaction transaction;
        /// The model's JSON when the level began, and the other model's: once a proxy may read
        /// across the models, this model's JSON follows the other's too.
        std::string before;
        std::string otherBefore;
    };

    struct KeptBuilder {
        std::unique_ptr<Builder> root;
        std::unique_ptr<BuilderShadow> shadow;
    };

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

    ModelIndex pickModel() { return mInput.flag() ? 1 : 0; }

    const SceneClass& pickClass() { return sceneClasses()[mInput.below(sceneClasses().size())]; }

    // ---- The oracle and the choices (Session.cpp) ---------------------------------------------------

    /// After every operation: both models consistent, their JSON written and parsed, and every
    /// kept element that is live listed by its model.
    void check();
    /// After a refusal: neither model changed.
    void requireUnchanged(const std::string& what, const Refusal& refusal);
    /// Holds an operation's outcome against what the input decided.
    static void requireOutcome(const Expectation& expected, const std::optional<Refusal>& refusal,
                               const std::string& what);
    ModelIndex modelOf(const orv::ModelElement& element) const;
    /// A model binding of a builder: mostly none.
    ModelIndex pickBinding();
    const boost::uuids::uuid& pickIdentity();
    /// Any element either model lists, or one the session kept (it may be destroyed).
    orv::ModelElement pickElement();
    /// A live element of exactly `metaClass` in either model, or none.
    orv::ModelElement pickElementOf(const orv::meta::ClassImpl* metaClass);
    /// Mostly one of the class's own properties; else any property of any class.
    orv::meta::Property pickProperty(const orv::meta::Class& metaClass);
    void keep(const orv::ModelElement& element);
    bool full() const;
    void beginLevel();
    void commitLevel();
    void abandonInnermost(ModelIndex m);
    void abandonLevel();
    /// An outer level ended while inner ones are open: committing it is refused, abandoning it
    /// abandons the inner ones too.
    void endOuterLevel();
    /// After an abandon of `level`: the model is as it was before the level began, and the other
    /// model as it was, unless a proxy may read across the two (and the other model changed).
    void requireRestored(ModelIndex m, const Level& level, const std::string& what);

    // ---- Elements, proxies and sequences (ElementOperations.cpp) ------------------------------------

    /// An element of any class in either model, with or without an identity (a taken one too).
    void createElement();
    /// A picked element, or the container of one (so that what a container holds meets its end).
    void destroyElement();
    /// Makes a picked element a proxy: one that names an element by its id, one with an id of any
    /// class and identity, or one given a resolution (an element of its own class, often).
    void makeProxy();
    /// One change of a containment sequence through its adapter, a raw removal or replaceProxy, or
    /// a resolution of its proxies.
    void editSequence();

    // ---- Reflective access (ReflectiveOperations.cpp) -----------------------------------------------

    Expectation expectWrite(const orv::ModelElement& owner, const orv::meta::Property& property,
                            const HostileValue& made) const;
    /// After a write was taken: the property reads back, as stored, what was written.
    void requireWritten(const orv::ModelElement& owner, const orv::meta::Property& property, const HostileValue& made,
                        const std::vector<orv::ModelElement>& entering, bool ontoItself, const std::string& what);
    using Reflective = void (Session::*)(const orv::ModelElement& owner, const orv::meta::Property& property,
                                         const Tag& tag, const std::string& what);
    /// Picks an element, a property (mostly one of its class's) and an access tag, and runs
    /// `operation` on them; nothing when there is no element or no property to pick.
    void accessReflectively(const char* verb, Reflective operation);
    void writeReflectively(const orv::ModelElement& owner, const orv::meta::Property& property, const Tag& tag,
                           const std::string& what);
    void readReflectively(const orv::ModelElement& owner, const orv::meta::Property& property, const Tag& tag,
                          const std::string& what);

    // ---- Builders (BuilderOperations.cpp) -----------------------------------------------------------

    std::unique_ptr<Builder> newBuilder(const orv::meta::Class& metaClass, ModelIndex bound);
    /// Gives `node`'s builder values and children, sound and hostile, checking each setOrAdd.
    void fillBuilder(BuilderShadow& node, int depth, int& budget);
    /// The tree's root offered as a child to itself or to one of its descendants: taking it would
    /// make the tree own itself.
    void offerRoot(KeptBuilder& tree);
    /// Creates the element of `node`'s builder by doCreate, create or a createInto member of some
    /// live element, and checks the outcome.
    void createFrom(BuilderShadow& node);
    /// A builder tree filled by fillBuilder and created by createFrom, then kept for reuseBuilder.
    void buildHostileTree();
    /// A kept tree used again: its root in a second run, or one of its children on its own.
    void reuseBuilder();
    /// One described tree made by builders in one fresh model and by setters in another.
    void compareRoads();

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

} // namespace kel::fuzz::model
