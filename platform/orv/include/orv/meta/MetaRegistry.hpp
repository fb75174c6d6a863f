// MetaRegistry.hpp - the process-wide registry of metamodel types.
//
// The registry holds its own model, in which every metamodel object lives (the core's classes and
// standard types from the start, the packages that meta-packages register later). The model is
// frozen except while a registration thaws it. The registry's tables map type names to types and
// types to their collection factory and builder creator, and URIs to root packages. Every member
// locks the registry's recursive mutex; a registration holds it for its whole run. Table changes
// made while a registration transaction is open on the registry's model are undone if that
// transaction is abandoned, so a failed registration leaves the tables as they were.
#pragma once

#include <orv/Model.hpp>
#include <orv/ModelElement.hpp>
#include <orv/meta/MetaHandles.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orv::meta {

/// Makes a new, empty collection for a many-valued property; the caller owns it.
using CollectionFactory = AbstractOwnedCollection* (*)(const ModelElement& owner, const Property& property);
/// Makes a new builder of a class bound to a model.
using BuilderCreator = std::unique_ptr<ModelElement::Builder> (*)(const Model& model);

/// The core's own classes: the root of every element class and the classes of metamodel objects.
struct CoreClasses {
    Class modelElement;
    Class package;
    Class type;
    Class structuredType;
    Class classClass;
    Class primitiveType;
    Class enumeration;
    Class enumLiteral;
    Class typedElement;
    Class property;
    Class operation;
};

class MetaRegistry {
public:
    /// The registry, built on first use (thread-safe); it lives until the process ends.
    static MetaRegistry* getInstance();

    MetaRegistry(const MetaRegistry&) = delete;
    MetaRegistry& operator=(const MetaRegistry&) = delete;

    const Model& getModel() const noexcept { return m_model; }
    Model::Freezer& getFreezer() noexcept { return m_freezer; }
    std::recursive_mutex& getMutex() const noexcept { return m_mutex; }
    const CoreClasses& getCoreClasses() const noexcept { return m_core; }

    /// The type registered under this name (qualified or additional); empty if none.
    Type getType(const std::u16string& name) const;
    Type getType(std::string_view name) const;
    /// The primitive type registered under this name; empty if none or not primitive.
    PrimitiveType getPrimitiveType(const std::u16string& name) const;

    /// Registers a type under its qualified name with its factories (either may be null); a type
    /// registered again gets the new factories.
    void registerType(const Type& type, CollectionFactory collectionFactory, BuilderCreator builderCreator);
    /// Adds names for a registered (or, if not yet, newly registered) type; empty names are left
    /// out; a name held by another type is taken over.
    void registerTypeNames(const Type& type, const std::string& nativeName, const std::string& dottedName,
                           const std::string& otherName);
    /// Removes a type with its names, factories and property serialisers.
    void unregisterType(const Type& type);

    void registerRootPackage(const Package& package);
    /// Removes the root package registered under this URI with every type of it and its
    /// sub-packages; an unknown URI changes nothing.
    void unregisterRootPackage(const std::u16string& uri);
    Package getRootPackage(const std::u16string& uri) const;

    CollectionFactory getCollectionFactory(const Type& type) const;
    BuilderCreator getBuilderCreator(const Type& type) const;
    /// A new builder of `metaClass` bound to `model` (FrameworkError when none is registered).
    std::unique_ptr<ModelElement::Builder> createBuilder(const Class& metaClass, const Model& model) const;
    /// A new collection for `property` of `owner`, made by the factory of the property's type
    /// (FrameworkError when none is registered).
    std::unique_ptr<AbstractOwnedCollection> createCollection(const ModelElement& owner,
                                                              const Property& property) const;

private:
    struct Entry {
        Type type;
        CollectionFactory collectionFactory = nullptr;
        BuilderCreator builderCreator = nullptr;
    };

    MetaRegistry();
    void bootstrap();
    const Entry* findEntry(const Type& type) const;
    /// Records an undo of a table change while a registration is open on the registry's model.
    template <class F>
    void journal(F&& undo);
    void setName(const std::u16string& name, const TypeImpl* type);
    void eraseEntry(const TypeImpl* type);

    mutable std::recursive_mutex m_mutex;
    Model m_model;
    Model::Freezer m_freezer;
    CoreClasses m_core;
    std::unordered_map<const TypeImpl*, Entry> m_entries;
    std::map<std::u16string, const TypeImpl*> m_names;
    std::map<std::u16string, Package> m_rootPackages;
};

} // namespace orv::meta
