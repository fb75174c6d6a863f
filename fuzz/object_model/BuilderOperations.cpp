// BuilderOperations.cpp - hostile builder trees, their creation by doCreate, create and
// createInto, kept builders used again, and one described tree made by builders and by setters.
#include "Session.hpp"

#include "Trees.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <boost/uuid/uuid.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kel::fuzz::model {

// Makes an empty builder through the registry. An index of noModel becomes a default-made
// orv::Model, so the builder starts unbound; an index of 0 or 1 binds it to that model. A null
// builder is a failure of the target, so callers use the result unchecked.
std::unique_ptr<Builder> Session::newBuilder(const orv::meta::Class& metaClass, ModelIndex bound)
{
    std::unique_ptr<Builder> builder =
        orv::meta::MetaRegistry::getInstance()->createBuilder(metaClass,
                                                              bound == noModel ? orv::Model() : mModels[bound]);
    KEL_FUZZ_REQUIRE(builder != nullptr, "no builder for " + narrow(metaClass->getQualifiedName()));
    return builder;
}

// Takes up to four steps on one builder, each offering a value or a child builder, and goes down
// into children before offering them. The root is filled at depth 0 and children at depths 1 and
// 2; a child made at depth 2 stays unfilled, so a tree has at most three levels below its root.
// The budget is shared by reference through the whole recursion and ends the loop at every level
// once it reaches 0.
void Session::fillBuilder(BuilderShadow& node, int depth, int& budget)
{
    Builder& builder = *node.builder;
    const int steps = mInput.between(0, 4);
    for (int step = 0; step < steps && budget > 0; ++step) {
        const int form = mInput.between(0, 8);
        const orv::meta::Property property = pickProperty(node.metaClass);
        if (!property.get()) {
            return;
        }
        // The picked property may belong to another class. In that case both the value form and
        // the child form below must be refused.
        const bool own = isOwnProperty(node.metaClass, property);
        const Builder::SetBits bitsBefore = builder.m_setProperties;
        const std::string what =
            "setOrAdd of " + describe(property) + " on a builder of " + narrow(node.metaClass->getQualifiedName());
        // Forms 0 to 4 offer a value and forms 5 to 8 a child builder, so values come up in five
        // cases of nine.
        if (form < 5) {
            const HostileValue made = mValues.forProperty(property);
            const orv::Value& value = made.value;
            Expectation expected = Expectation::refuse("not a value this builder takes");
            if (own && isAttribute(property) && value.kind == orv::Value::SINGLE) {
                // A many-valued attribute takes single values of its own type and also those of
                // any enumeration. For a single-valued attribute only the exact type is predicted
                // to be taken.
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
            // A refusal must leave the whole bit set as it was. After a success only this
            // property's bit is looked at, since it may have been set by an earlier step already.
            KEL_FUZZ_REQUIRE(refusal ? builder.m_setProperties == bitsBefore
                                     : builder.m_setProperties.test(property->getIndex()),
                             what + " with a value left the property's bit otherwise");
            continue;
        }
        // For a containment, one choice in four takes a class at random and the others take the
        // property's own. A property that is no containment has no fitting child class, so it gets
        // a random one, and the short circuit then reads no byte for the choice.
        const orv::meta::Class childClass = !property->isContainment() || mInput.between(0, 3) == 0
                                                ? orv::meta::Class(*pickClass().metaClass)
                                                : classOf(property);
        if (!childClass.get()) {
            continue;
        }
        const ModelIndex bound = pickBinding();
        std::unique_ptr<Builder> childBuilder = newBuilder(childClass, bound);
        // The shadow holds a plain pointer while childBuilder owns the builder. On a refusal both
        // go at the end of this step; on success the parent builder becomes the owner and the
        // pointer stays good as long as the parent keeps the child.
        auto child = std::make_unique<BuilderShadow>(BuilderShadow{childBuilder.get(), childClass, bound, {}});
        // Counted before the child is offered, so a refused child uses up budget as well.
        --budget;
        if (depth < 2) {
            fillBuilder(*child, depth + 1, budget);
        }
        // The binding plays no part here: a child bound to the other model is still taken, and the
        // conflict is predicted only when createFrom runs the tree.
        const Expectation expected = own && property->isContainment() && childClass->isKindOf(property->getTypeImpl())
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
        // The shadow must follow the builder exactly. When a second child of a single containment
        // replaces the first, took drops the first one's record too; otherwise collect would later
        // hand out a pointer to a destroyed builder.
        node.took(property, std::move(child));
    }
}

// Offers a tree's root to one of the tree's own builders, the root itself included. Taking it
// would make the tree own itself in a circle, so whatever the property, the call must be refused
// with the root still held by the caller.
void Session::offerRoot(KeptBuilder& tree)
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

// Runs one builder, a root or any node below it, and checks the outcome against what its shadow
// foretells. Road 0 is doCreate, optionally construct only, 1 is create, 2 is a full doCreate, and
// 3 is createInto, which falls back to a full doCreate without a fitting owner.
void Session::createFrom(BuilderShadow& node)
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
        const std::vector<const CreateInto*> members = createIntoMembersOf(node.metaClass.get());
        if (!members.empty()) {
            member = members[mInput.below(members.size())];
            owner = pickElementOf(member->owner->get());
        }
        if (!owner.get()) {
            member = nullptr;
        }
    }
    // With createInto the owner's model decides where the run happens, whatever the builder was
    // bound to before. On the other roads it is the builder's own binding.
    const ModelIndex runModel = owner.get() ? modelOf(owner) : node.bound;
    // Only certain refusals are foretold; otherwise the expectation stays at its default. For
    // example, a root bound to model 0 with a child bound to 1 must be refused in model 0, while
    // an unbound child gives no such reason. A construct-only run is not held to the bindings of
    // its children.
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
    // Done before the refusal is looked at, so the shadow is updated either way. An unbound
    // builder run under an owner in model 1 counts as bound to 1 when reuseBuilder picks it later.
    if (member) {
        node.bound = runModel; // createInto binds the builder to the owner's model
    }
    requireOutcome(expected, refusal, what);
    if (refusal) {
        requireUnchanged(what, *refusal);
        return;
    }
    KEL_FUZZ_REQUIRE(created && modelOf(created) == runModel && created->getMetaClass().get() == node.metaClass.get(),
                     what + " gave no live element of its class in the run's model");
    keep(created);
}

// Fills a tree of at most 16 child builders, sometimes offers it its own root, runs it once and
// keeps it, also when the run was refused. At the limit the oldest kept tree makes room.
void Session::buildHostileTree()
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
    // Moving the tree moves only the owning pointers. The builders stay at their addresses, so the
    // plain pointers in the shadow remain good.
    mBuilders.push_back(std::move(tree));
}

// Any node of a kept tree may be picked, so a child can be run by itself while its parent still
// owns it.
void Session::reuseBuilder()
{
    if (mBuilders.empty()) {
        return;
    }
    KeptBuilder& tree = mBuilders[mInput.below(mBuilders.size())];
    std::vector<BuilderShadow*> nodes;
    tree.shadow->collect(nodes);
    createFrom(*nodes[mInput.below(nodes.size())]);
}

// Describes one tree, makes it by builders in one fresh model and by setters in another, and
// requires the same JSON. Unlike the hostile trees, nothing here may be refused.
void Session::compareRoads()
{
    trace("making a described tree by builders and by setters");
    int budget = 12;
    const std::unique_ptr<TreeNode> tree = describeTree(mInput, mValues, *pickClass().metaClass, 0, budget);
    const int road = mInput.between(0, 3);
    const std::vector<const CreateInto*> members = createIntoMembersOf(tree->metaClass.get());
    const CreateInto* member = road == 3 && !members.empty() ? members[mInput.below(members.size())] : nullptr;
    const orv::Model byBuilders =
        orv::Model::create(boost::uuids::uuid{}, orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
    const orv::Model bySetters =
        orv::Model::create(boost::uuids::uuid{}, orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
    try {
        // Both models get an owner of the same class first, so that the JSON can differ only in
        // how the child was made and put in place.
        if (member) {
            const orv::ModelElement owner = sceneClassOf(member->owner->get()).create(byBuilders, boost::uuids::uuid{});
            const std::unique_ptr<Builder> builder = buildersOf(*tree, orv::Model());
            (void)member->create(owner, *builder, boost::uuids::uuid{});
            const orv::ModelElement copy = sceneClassOf(member->owner->get()).create(bySetters, boost::uuids::uuid{});
            putChild(copy, (*member->owner)->getPropertyByName(member->propertyName), settersOf(*tree, bySetters));
        } else {
            // Road 2 leaves the builders unbound and binds the root just before create; the other
            // roads bind them from the start. On road 1 the setters are told of the construct-only
            // run too, or the two trees would not be comparable.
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
    // Both models are checked for consistency before their JSON is compared, so a broken model is
    // reported as such and not as a mere difference in text.
    requireConsistent(byBuilders, "made by builders");
    requireConsistent(bySetters, "made by setters");
    const std::string built = modelJson(byBuilders, "made by builders");
    const std::string set = modelJson(bySetters, "made by setters");
    KEL_FUZZ_REQUIRE(built == set,
                     "builders and setters made different trees\nbuilders: " + built + "\nsetters:  " + set);
}

} // namespace kel::fuzz::model
