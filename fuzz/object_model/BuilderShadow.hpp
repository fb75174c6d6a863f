// BuilderShadow.hpp - what the object-model target knows of a builder tree it filled: each builder
// that was taken, its class, the model it is bound to, and its children as the tree holds them
// (a later child of a single containment replaces, and so destroys, an earlier one).
#pragma once

#include <orv/Builder.hpp>
#include <orv/meta/MetaHandles.hpp>
#include <orv/meta/Property.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace kel::fuzz::model {

/// A model of the target: 0 or 1, or none.
using ModelIndex = int;
inline constexpr ModelIndex noModel = -1;

struct BuilderShadow {
    orv::ModelElement::Builder* builder;
    orv::meta::Class metaClass;
    ModelIndex bound;
    std::vector<std::pair<const orv::meta::PropertyImpl*, std::unique_ptr<BuilderShadow>>> children;

    /// Records a child the builder took for `property`.
    void took(const orv::meta::Property& property, std::unique_ptr<BuilderShadow> child)
    {
        if (!property->isMany()) {
            std::erase_if(children, [&](const auto& entry) { return entry.first == property.get(); });
        }
        children.emplace_back(property.get(), std::move(child));
    }

    /// Whether a builder below this one is bound to another model than `model`: a run in `model`
    /// then creates a child elsewhere, and must fail.
    bool bindsBelowOtherThan(ModelIndex model) const
    {
        for (const auto& [property, child] : children) {
            if ((child->bound != noModel && child->bound != model) || child->bindsBelowOtherThan(model)) {
                return true;
            }
        }
        return false;
    }

    /// Every builder of the tree, this one first.
    void collect(std::vector<BuilderShadow*>& into)
    {
        into.push_back(this);
        for (const auto& entry : children) {
            entry.second->collect(into);
        }
    }
};

} // namespace kel::fuzz::model
