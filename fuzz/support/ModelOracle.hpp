// ModelOracle.hpp - what must hold of a whole model after anything a host did to it.
//
// requireConsistent walks every live element of a model through the metamodel (no class is named
// here): each child a containment stores is a live element of the same model, of the property's
// class, held by that one property of that one element, and names that element and property as its
// container; each element that names a container is held by it; no chain of containers closes on
// itself. modelJson writes the model with the framework's JSON serialiser, which must not raise,
// and the text must parse.
#pragma once

#include "FuzzCheck.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/ReferenceCollection.hpp>
#include <orv/Value.hpp>
#include <orv/io/JSONSerializer.hpp>
#include <orv/io/SerializationOutput.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Property.hpp>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kel::fuzz {

inline std::string narrow(const std::u16string& text)
{
    std::string narrowed;
    for (const char16_t unit : text) {
        narrowed += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return narrowed;
}

/// The qualified name of the element's class, for messages.
inline std::string classNameOf(const orv::ModelElement::Impl& element)
{
    const orv::meta::Class& metaClass = element.getMetaClass();
    return metaClass.get() ? narrow(metaClass->getQualifiedName()) : std::string("<no class>");
}

inline std::string describe(const orv::meta::Property& property)
{
    if (!property.get()) {
        return "<no property>";
    }
    const orv::meta::StructuredTypeImpl* owner = property->getOwningTypeImpl();
    return (owner ? narrow(owner->getQualifiedName()) : std::string("?")) + "." + narrow(property->getName());
}

/// Whether the element's own class is `type` or derives from it.
inline bool isKindOf(const orv::ModelElement::Impl& element, const orv::meta::TypeImpl* type)
{
    const orv::meta::ClassImpl* metaClass = element.getMetaClass().get();
    return metaClass && metaClass->isKindOf(type);
}

/// Every property of the class, its superclasses' included.
inline std::vector<orv::meta::Property> allProperties(const orv::meta::Class& metaClass)
{
    std::vector<orv::meta::Property> properties;
    for (const orv::meta::ClassImpl* type = metaClass.get(); type; type = type->getSuperclassImpl()) {
        properties.insert(properties.end(), type->getProperties().begin(), type->getProperties().end());
    }
    return properties;
}

/// The children a containment property stores, read as stored (proxies stay proxies).
inline std::vector<orv::ModelElement> storedChildren(const orv::ModelElement& element,
                                                     const orv::meta::Property& property)
{
    const orv::Value value = element->getPropertyValue(property, orv::ModelElement::Impl::IN_MEMORY_ONLY);
    if (property->isMany()) {
        auto* collection = static_cast<orv::AbstractOwnedCollection*>(value.payload);
        auto* references = dynamic_cast<orv::ReferenceCollection*>(collection);
        KEL_FUZZ_REQUIRE(references != nullptr, describe(property) + " hands out no element collection");
        return references->getAllValuesAndProxies();
    }
    KEL_FUZZ_REQUIRE(value.payload != nullptr, describe(property) + " reads without a cell");
    const orv::ModelElement& child = *static_cast<const orv::ModelElement*>(value.payload);
    if (!child.get()) {
        return {};
    }
    return {child};
}

/// The model's JSON text; writing must not raise and the text must parse.
inline std::string modelJson(const orv::Model& model, std::string_view name)
{
    std::string text;
    try {
        orv::io::SerializationOutput output = orv::io::SerializationOutput::forUTF8String(text);
        orv::io::JSONSerializer().serialize(model, output);
    } catch (const std::exception& error) {
        fail("writing model " + std::string(name) + " raised " + error.what());
    }
    KEL_FUZZ_REQUIRE(nlohmann::json::accept(text),
                     "the JSON of model " + std::string(name) + " does not parse: " + text);
    return text;
}

/// Checks the containment of every live element of the model (see the file comment) and gives the
/// live elements it lists.
inline std::unordered_set<const orv::ModelElement::Impl*> requireConsistent(const orv::Model& model,
                                                                            std::string_view name)
{
    using Impl = orv::ModelElement::Impl;
    const std::string where = "model " + std::string(name) + ": ";
    const std::vector<orv::ModelElement> elements = model->getElements();
    std::unordered_set<const Impl*> live;
    for (const orv::ModelElement& element : elements) {
        KEL_FUZZ_REQUIRE(element->getModelImpl() == model.get(), where + "lists an element of another model");
        if (element->isValid()) {
            live.insert(element.get());
        }
    }
    struct Holder {
        const Impl* container;
        const orv::meta::PropertyImpl* property;
    };
    std::unordered_map<const Impl*, Holder> heldBy;
    for (const orv::ModelElement& element : elements) {
        if (!element->isValid()) {
            continue; // destroyed in the open transaction: it leaves at the outermost commit
        }
        for (const orv::meta::Property& property : allProperties(element->getMetaClass())) {
            if (!property->isContainment()) {
                continue;
            }
            const std::string holder = where + describe(property) + " of a " + classNameOf(*element);
            for (const orv::ModelElement& child : storedChildren(element, property)) {
                KEL_FUZZ_REQUIRE(child.get() != nullptr, holder + " stores an empty entry");
                KEL_FUZZ_REQUIRE(child->isValid(), holder + " stores a destroyed " + classNameOf(*child));
                KEL_FUZZ_REQUIRE(live.contains(child.get()),
                                 holder + " stores a " + classNameOf(*child) + " that its model does not list");
                KEL_FUZZ_REQUIRE(isKindOf(*child, property->getTypeImpl()),
                                 holder + " stores a " + classNameOf(*child));
                KEL_FUZZ_REQUIRE(heldBy.emplace(child.get(), Holder{element.get(), property.get()}).second,
                                 holder + " stores a " + classNameOf(*child) + " that is stored elsewhere too");
                KEL_FUZZ_REQUIRE(child->getContainerImpl() == element.get() &&
                                     child->getContainingProperty().get() == property.get(),
                                 holder + " stores a " + classNameOf(*child) + " that names another container");
            }
        }
    }
    for (const orv::ModelElement& element : elements) {
        if (!element->isValid() || !element->getContainerImpl()) {
            continue;
        }
        // Compared by address only: a stale link may name freed memory.
        KEL_FUZZ_REQUIRE(heldBy.contains(element.get()),
                         where + "a " + classNameOf(*element) + " names a container that does not hold it");
    }
    // Every link now names a live holder, so the chains can be followed.
    for (const auto& [child, holder] : heldBy) {
        std::size_t steps = 0;
        for (const Impl* container = holder.container; container; container = container->getContainerImpl()) {
            KEL_FUZZ_REQUIRE(++steps <= live.size(), where + "a chain of containers closes on itself");
        }
    }
    return live;
}

} // namespace kel::fuzz
