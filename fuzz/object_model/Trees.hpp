// Trees.hpp - one tree of elements described once and made two ways: by builders (setOrAdd, then a
// creation run or a createInto member) and by setters (create, reflective writes, appends).
//
// A description gives each element its class, its attribute values in the order they are given
// (a later value of a property replaces an earlier one, an index of Face.indices is appended) and
// its children (a later child of a single containment replaces an earlier one). Both roads must
// then write the same JSON. Reals are never -0.0 here: a builder keeps that sign while a setter on
// a new element keeps its 0.0, which is known and kept.
#pragma once

#include "../support/FuzzCheck.hpp"
#include "../support/ModelOracle.hpp"
#include "HostileValues.hpp"
#include "SceneClasses.hpp"

#include <orv/GenericCollectionInterface.hpp>
#include <orv/meta/MetaRegistry.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace kel::fuzz::model {

struct TreeNode {
    orv::meta::Class metaClass;
    std::vector<std::pair<orv::meta::Property, orv::Value>> values;
    std::vector<std::pair<orv::meta::Property, std::unique_ptr<TreeNode>>> children;
};

/// The class of a class-typed property.
inline orv::meta::Class classOf(const orv::meta::Property& property)
{
    return orv::meta::Class::cast(property->getType());
}

inline const SceneClass& sceneClassOf(const orv::meta::ClassImpl* metaClass)
{
    for (const SceneClass& known : sceneClasses()) {
        if (known.metaClass->get() == metaClass) {
            return known;
        }
    }
    fail("no scene class " + narrow(metaClass->getQualifiedName()));
}

/// A description of up to `budget` elements under a root of `metaClass`, at most three levels deep.
inline std::unique_ptr<TreeNode> describeTree(InputBytes& input, ValueMaker& values, const orv::meta::Class& metaClass,
                                              int depth, int& budget)
{
    auto node = std::make_unique<TreeNode>();
    node->metaClass = metaClass;
    --budget;
    const std::vector<orv::meta::Property> properties = allProperties(metaClass);
    const int steps = properties.empty() ? 0 : input.between(0, 4);
    for (int step = 0; step < steps; ++step) {
        const orv::meta::Property& property = properties[input.below(properties.size())];
        if (isAttribute(property)) {
            HostileValue made = values.ofType(property->getType());
            if (cellKindOf(property->getTypeImpl()) == CellKind::real) {
                *static_cast<double*>(made.value.payload) = values.real(false);
            }
            node->values.emplace_back(property, std::move(made.value));
        } else if (depth < 3 && budget > 0) {
            node->children.emplace_back(property, describeTree(input, values, classOf(property), depth + 1, budget));
        }
    }
    return node;
}

/// Whether a child is the last one given for its single containment (the one that counts).
inline bool counts(const TreeNode& node, std::size_t child)
{
    const orv::meta::Property& property = node.children[child].first;
    if (property->isMany()) {
        return true;
    }
    for (std::size_t later = child + 1; later < node.children.size(); ++later) {
        if (node.children[later].first.get() == property.get()) {
            return false;
        }
    }
    return true;
}

/// The builder tree of a description; the root bound to `model` (none: unbound), the children
/// unbound. Every setOrAdd of a description must be taken.
inline std::unique_ptr<orv::ModelElement::Builder> buildersOf(const TreeNode& node, const orv::Model& model)
{
    std::unique_ptr<orv::ModelElement::Builder> builder =
        orv::meta::MetaRegistry::getInstance()->createBuilder(node.metaClass, model);
    KEL_FUZZ_REQUIRE(builder != nullptr, "no builder for " + narrow(node.metaClass->getQualifiedName()));
    for (const auto& [property, value] : node.values) {
        builder->setOrAdd(property, value);
    }
    for (const auto& [property, child] : node.children) {
        std::unique_ptr<orv::ModelElement::Builder> childBuilder = buildersOf(*child, orv::Model());
        builder->setOrAdd(property, childBuilder);
        KEL_FUZZ_REQUIRE(childBuilder == nullptr, "the builder did not take a child of " + describe(property));
    }
    return builder;
}

/// The element collection of a many-valued containment.
inline orv::GenericCollectionInterface& adapterOf(const orv::ModelElement& owner, const orv::meta::Property& property)
{
    const orv::Value value = owner->getPropertyValue(property, orv::ModelElement::Impl::IN_MEMORY_ONLY);
    auto* references =
        dynamic_cast<orv::ReferenceCollection*>(static_cast<orv::AbstractOwnedCollection*>(value.payload));
    KEL_FUZZ_REQUIRE(references && references->getGenericInterface(), describe(property) + " has no element adapter");
    return *references->getGenericInterface();
}

/// Puts `child` into the containment `property` of `owner` as a host would: a single one by a
/// reflective write, a many-valued one appended.
inline void putChild(const orv::ModelElement& owner, const orv::meta::Property& property,
                     const orv::ModelElement& child)
{
    if (property->isMany()) {
        adapterOf(owner, property).genericAdd(child);
    } else {
        owner->setPropertyValue(property, orv::internal::makeSingleValue<orv::ModelElement>(property->getType(), child),
                                orv::ModelElement::Impl::PUBLIC_ACCESS);
    }
}

/// The element of a description made by setters in `model`; `withChildren` false gives what a
/// construction alone makes (the attributes and the face's indices).
inline orv::ModelElement settersOf(const TreeNode& node, const orv::Model& model, bool withChildren = true)
{
    const orv::ModelElement element = sceneClassOf(node.metaClass.get()).create(model, boost::uuids::nil_uuid());
    for (const auto& [property, value] : node.values) {
        if (property->isMany()) {
            sg::Face(element)->getIndicesMutable()->push_back(value.getValue<unsigned long>());
        } else {
            element->setPropertyValue(property, value, orv::ModelElement::Impl::PUBLIC_ACCESS);
        }
    }
    if (!withChildren) {
        return element;
    }
    for (std::size_t child = 0; child < node.children.size(); ++child) {
        if (counts(node, child)) {
            const auto& [property, description] = node.children[child];
            putChild(element, property, settersOf(*description, model));
        }
    }
    return element;
}

} // namespace kel::fuzz::model
