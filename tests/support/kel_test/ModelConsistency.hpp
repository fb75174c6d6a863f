// ModelConsistency.hpp - whether a model's containment is whole: what the tests check after an
// operation failed or was abandoned.
#pragma once

#include <orv/ModelImpl.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/Value.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kel_test {

namespace detail {

/// The elements a containment property holds, as stored (proxies unresolved).
inline std::vector<orv::ModelElement> containedBy(const orv::ModelElement& element,
                                                  const orv::meta::Property& property) {
    const orv::Value value = element->getPropertyValue(property, orv::ModelElement::Impl::IN_MEMORY_ONLY);
    if (!value.payload) {
        return {};
    }
    if (property->isMany()) {
        const auto* collection = dynamic_cast<const orv::ReferenceCollection*>(
            static_cast<const orv::AbstractOwnedCollection*>(value.payload));
        return collection ? collection->getAllValuesAndProxies() : std::vector<orv::ModelElement>();
    }
    const orv::ModelElement& child = *static_cast<const orv::ModelElement*>(value.payload);
    return child.get() ? std::vector<orv::ModelElement>{child} : std::vector<orv::ModelElement>();
}

inline std::string nameOf(const orv::ModelElement::Impl& element) {
    const orv::meta::ClassImpl* metaClass = element.getMetaClass().get();
    std::string name;
    for (const char16_t unit : metaClass ? metaClass->getName() : std::u16string(u"?")) {
        name += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return name;
}

} // namespace detail

/// The first fault of the model's containment, or "" when there is none: every element a
/// containment holds is a live element of the same model, held there once and by no other
/// containment, and names that element and property as its container; every element that names a
/// container is held by it.
inline std::string containmentFault(const orv::Model& model) {
    const std::vector<orv::ModelElement> elements = model->getElements();
    std::unordered_set<const orv::ModelElement::Impl*> live;
    for (const orv::ModelElement& element : elements) {
        live.insert(element.get());
    }
    std::unordered_map<const orv::ModelElement::Impl*, const orv::ModelElement::Impl*> holders;
    for (const orv::ModelElement& element : elements) {
        for (const orv::meta::StructuredTypeImpl* type = element->getMetaClass().get(); type;
             type = type->getSuperType()) {
            for (const orv::meta::Property& property : type->getProperties()) {
                if (!property->isContainment()) {
                    continue;
                }
                const std::string where = detail::nameOf(*element) + " holds ";
                for (const orv::ModelElement& child : detail::containedBy(element, property)) {
                    if (!child->isValid()) {
                        return where + "a destroyed " + detail::nameOf(*child);
                    }
                    if (!live.count(child.get())) {
                        return where + "a " + detail::nameOf(*child) + " that its model does not list";
                    }
                    if (!holders.emplace(child.get(), element.get()).second) {
                        return where + "a " + detail::nameOf(*child) + " that is held twice";
                    }
                    if (child->getContainerImpl() != element.get() ||
                        child->getContainingProperty().get() != property.get()) {
                        return where + "a " + detail::nameOf(*child) + " that names another container";
                    }
                }
            }
        }
    }
    for (const orv::ModelElement& element : elements) {
        if (element->getContainerImpl() && !holders.count(element.get())) {
            return "a " + detail::nameOf(*element) + " names a container that does not hold it";
        }
    }
    return "";
}

} // namespace kel_test
