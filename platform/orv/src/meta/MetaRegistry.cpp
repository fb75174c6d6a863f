// MetaRegistry.cpp - the registry of metamodel types and the core's own metamodel.
#include <orv/AbstractOwnedCollection.hpp>
#include <orv/Builder.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/PrimitiveType.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>

#include "../CreateElement.hpp"
#include "../Naming.hpp"

#include <boost/uuid/nil_generator.hpp>

#include <vector>

namespace orv::meta {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

/// The URI of the core's own package.
constexpr char16_t CORE_PACKAGE_URI[] = u"orv:core";

} // namespace

// The first call runs the whole constructor, bootstrap included. Code reached from there must not
// call back here, because re-entering the initialisation of a function-local static is undefined
// behaviour.
MetaRegistry* MetaRegistry::getInstance() {
    // Built once (thread-safe) and never destroyed: metamodel objects are referenced for the whole
    // life of the process, also by static objects destroyed at exit.
    static MetaRegistry* const instance = new MetaRegistry();
    return instance;
}

// Freezing has to come last: bootstrap creates and links metamodel objects, and
// NamedElementImpl::prepareChange throws once their model is frozen.
MetaRegistry::MetaRegistry()
    : m_model(Model::create(boost::uuids::nil_uuid(), ModelConstellation(), DefaultWorkQueueFactory())),
      m_freezer(m_model) {
    m_model->m_recorder.retainDiscarded();
    bootstrap();
    m_freezer.freeze();
}

void MetaRegistry::bootstrap() {
    // Nothing here may ask for a metaclass: the registry is not reachable until it stands.
    const boost::uuids::uuid nil = boost::uuids::nil_uuid();
    const Package core = Package::create(m_model, nil);
    core->setName(u"orv");
    core->setUri(CORE_PACKAGE_URI);

    // Makes one core class, sets its superclass and puts it into the core package. The superclass
    // handle must already be filled, so the calls below go from the root down: Class needs
    // StructuredType, which needs Type, which needs ModelElement. ModelElement itself gets an
    // empty handle and so ends the superclass chain.
    auto makeClass = [&](const char16_t* name, const char16_t* qualifiedName, bool isAbstract,
                         const Class& superclass) {
        Class made = orv::detail::createElement<Class, ClassImpl>(m_model, nil, name, qualifiedName, isAbstract);
        made->setSuperclass(superclass);
        made->setOwningPackage(core);
        return made;
    };
    m_core.modelElement = makeClass(u"ModelElement", u"orv.ModelElement", true, Class());
    m_core.package = makeClass(u"Package", u"orv.meta.Package", false, m_core.modelElement);
    m_core.type = makeClass(u"Type", u"orv.meta.Type", true, m_core.modelElement);
    m_core.structuredType = makeClass(u"StructuredType", u"orv.meta.StructuredType", true, m_core.type);
    m_core.classClass = makeClass(u"Class", u"orv.meta.Class", false, m_core.structuredType);
    m_core.primitiveType = makeClass(u"PrimitiveType", u"orv.meta.PrimitiveType", false, m_core.type);
    m_core.enumeration = makeClass(u"Enum", u"orv.meta.Enum", false, m_core.type);
    m_core.enumLiteral = makeClass(u"EnumLiteral", u"orv.meta.EnumLiteral", false, m_core.modelElement);
    m_core.typedElement = makeClass(u"TypedElement", u"orv.meta.TypedElement", true, m_core.modelElement);
    m_core.property = makeClass(u"Property", u"orv.meta.Property", false, m_core.typedElement);
    m_core.operation = makeClass(u"Operation", u"orv.meta.Operation", false, m_core.typedElement);
    for (const Class* metaClass : {&m_core.modelElement, &m_core.package, &m_core.type, &m_core.structuredType,
                                   &m_core.classClass, &m_core.primitiveType, &m_core.enumeration, &m_core.enumLiteral,
                                   &m_core.typedElement, &m_core.property, &m_core.operation}) {
        // The core classes get no collection factory and no builder creator, so createBuilder
        // throws for them unless a later registerType supplies one.
        registerType(*metaClass, nullptr, nullptr);
    }
    for (const char16_t* name : {u"Real", u"String", u"Boolean", u"UInteger64", u"Integer"}) {
        PrimitiveType primitive = orv::detail::createElement<PrimitiveType, PrimitiveTypeImpl>(m_model, nil, name);
        primitive->setOwningPackage(core);
        // A primitive type's qualified name is its plain name, so although it belongs to the
        // package "orv" it is filed as "Real", not as "orv.Real".
        registerType(primitive, nullptr, nullptr);
    }
    registerRootPackage(core);
}

// Passes the undo action to the registry's model only while a registration is open there;
// otherwise the action is dropped and the table change simply stands.
template <class F>
void MetaRegistry::journal(F&& undo) {
    if (m_model->isRegistering()) {
        m_model->recordUndo(orv::detail::makeUndo(std::forward<F>(undo)));
    }
}

Type MetaRegistry::getType(const std::u16string& name) const {
    Lock lock(m_mutex);
    auto found = m_names.find(name);
    // The table holds const pointers while a handle needs a mutable one, hence the cast. An
    // unknown name gives an empty handle.
    return found == m_names.end() ? Type() : Type(const_cast<TypeImpl*>(found->second));
}

Type MetaRegistry::getType(std::string_view name) const { return getType(orv::detail::widen(std::string(name))); }

PrimitiveType MetaRegistry::getPrimitiveType(const std::u16string& name) const {
    return PrimitiveType::cast(getType(name));
}

// Takes no lock itself, so the caller must hold m_mutex. The result points into m_entries and is
// to be read before that lock is released.
const MetaRegistry::Entry* MetaRegistry::findEntry(const Type& type) const {
    auto found = m_entries.find(type.get());
    return found == m_entries.end() ? nullptr : &found->second;
}

// Every table change records its undo before it is made, so that a failure to record leaves the
// table unchanged; the undo actions never allocate.

void MetaRegistry::setName(const std::u16string& name, const TypeImpl* type) {
    // Callers hold m_mutex. A name leads to one type at a time, while one type may have several
    // names.
    auto found = m_names.find(name);
    if (found != m_names.end()) {
        // Filing the same pair again changes nothing, so no undo is recorded for it.
        if (found->second == type) {
            return;
        }
        // The name moves from another type to this one, and the old owner is captured before it is
        // overwritten. The undo uses the result of find unchecked: it relies on the name still
        // being in the table, which holds when later changes are undone first.
        journal([this, name, previous = found->second]() noexcept {
            Lock lock(m_mutex);
            m_names.find(name)->second = previous;
        });
        found->second = type;
        return;
    }
    journal([this, name]() noexcept {
        Lock lock(m_mutex);
        m_names.erase(name);
    });
    m_names.emplace(name, type);
}

// Adds a type, or gives a known one a new factory and creator, then files it under its present
// qualified name. Names filed earlier stay: a type registered as "a.X" and again after becoming
// "a.Y" is found under both until it is unregistered.
void MetaRegistry::registerType(const Type& type, CollectionFactory collectionFactory, BuilderCreator builderCreator) {
    if (!type.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "registerType: empty type handle");
    }
    // The mutex is recursive because registerTypeNames and the unregister methods call further
    // locking methods while they already hold it.
    Lock lock(m_mutex);
    auto found = m_entries.find(type.get());
    if (found == m_entries.end()) {
        journal([this, key = type.get()]() noexcept {
            Lock lock(m_mutex);
            m_entries.erase(key);
        });
        m_entries.emplace(type.get(), Entry{type, collectionFactory, builderCreator});
    } else {
        // The whole old entry is copied for the undo. The lambda is mutable so that std::move can
        // really move it back; a const capture would be copied instead.
        journal([this, key = type.get(), previous = found->second]() mutable noexcept {
            Lock lock(m_mutex);
            m_entries.find(key)->second = std::move(previous);
        });
        found->second.collectionFactory = collectionFactory;
        found->second.builderCreator = builderCreator;
    }
    setName(type->getQualifiedName(), type.get());
}

void MetaRegistry::registerTypeNames(const Type& type, const std::string& nativeName, const std::string& dottedName,
                                     const std::string& otherName) {
    if (!type.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "registerTypeNames: empty type handle");
    }
    Lock lock(m_mutex);
    // Only an unknown type is registered here. Doing it for a known one would overwrite its
    // collection factory and builder creator with null.
    if (!findEntry(type)) {
        registerType(type, nullptr, nullptr);
    }
    for (const std::string* name : {&nativeName, &dottedName, &otherName}) {
        // An empty string means that this kind of name is not given. Each of the others becomes a
        // further key for the same type, and takes the name over if another type had it.
        if (!name->empty()) {
            setName(orv::detail::widen(*name), type.get());
        }
    }
}

// Takes the type's entry and all its names out of the tables as map nodes instead of copying them,
// so the undo can put the same nodes back without allocating. The caller holds m_mutex.
void MetaRegistry::eraseEntry(const TypeImpl* type) {
    struct Removed {
        std::vector<decltype(m_names)::node_type> names;
        decltype(m_entries)::node_type entry;
    };
    auto removed = std::make_shared<Removed>();
    // The matches are only collected at first, so their number is known before the tables are
    // touched. Extracting one node later leaves the iterators to the others valid.
    std::vector<decltype(m_names)::iterator> names;
    for (auto name = m_names.begin(); name != m_names.end(); ++name) {
        if (name->second == type) {
            names.push_back(name);
        }
    }
    // Reserving now means that push_back cannot fail for lack of memory halfway through the
    // extraction, with some names out and others still in.
    removed->names.reserve(names.size());
    // The undo shares the holder, which is still empty when the action is recorded and is filled
    // below. That is why it tests whether there is an entry to put back.
    journal([this, removed]() noexcept {
        Lock lock(m_mutex);
        if (!removed->entry.empty()) {
            m_entries.insert(std::move(removed->entry));
        }
        for (auto& name : removed->names) {
            m_names.insert(std::move(name));
        }
    });
    for (auto name : names) {
        removed->names.push_back(m_names.extract(name));
    }
    // Extracting a type that was never registered yields an empty node, which the undo skips.
    removed->entry = m_entries.extract(type);
}

// An empty handle is ignored here, whereas registerType throws for one.
void MetaRegistry::unregisterType(const Type& type) {
    if (!type.get()) {
        return;
    }
    Lock lock(m_mutex);
    // The serialiser registry locks this same recursive mutex, so serialisers, names and entry
    // disappear under a single hold of the lock.
    PropertySerializerRegistry::getInstance()->unregisterPropertySerializers(type);
    eraseEntry(type.get());
}

void MetaRegistry::registerRootPackage(const Package& package) {
    if (!package.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "registerRootPackage: empty package handle");
    }
    Lock lock(m_mutex);
    // The URI is read once and becomes the key, so a later setUri on the package does not move its
    // entry. A second package with the same URI replaces the first.
    const std::u16string uri = package->getUri();
    auto found = m_rootPackages.find(uri);
    if (found != m_rootPackages.end()) {
        journal([this, uri, previous = found->second]() mutable noexcept {
            Lock lock(m_mutex);
            m_rootPackages.find(uri)->second = std::move(previous);
        });
        found->second = package;
        return;
    }
    journal([this, uri]() noexcept {
        Lock lock(m_mutex);
        m_rootPackages.erase(uri);
    });
    m_rootPackages.emplace(uri, package);
}

// Unregisters the types of the whole package tree first and then the root package itself. An
// unknown URI is ignored.
void MetaRegistry::unregisterRootPackage(const std::u16string& uri) {
    Lock lock(m_mutex);
    auto found = m_rootPackages.find(uri);
    if (found == m_rootPackages.end()) {
        return;
    }
    const PackageImpl* root = found->second.get();
    // The types are gathered before any is removed, because unregisterType extracts from m_entries
    // and would invalidate the iterator of the loop over it.
    std::vector<Type> types;
    for (const auto& [impl, entry] : m_entries) {
        const PackageImpl* owner = impl->getOwningPackageImpl();
        // Comparing roots also catches nested packages: a type in package C, inside B, inside root
        // A, matches when A is unregistered. Types without an owning package are left alone.
        if (owner && owner->getRootPackageImpl() == root) {
            types.push_back(entry.type);
        }
    }
    for (const Type& type : types) {
        unregisterType(type);
    }
    // As in eraseEntry, the undo shares a node that is filled only after the action has been
    // recorded.
    auto removed = std::make_shared<decltype(m_rootPackages)::node_type>();
    journal([this, removed]() noexcept {
        Lock lock(m_mutex);
        if (!removed->empty()) {
            m_rootPackages.insert(std::move(*removed));
        }
    });
    *removed = m_rootPackages.extract(uri);
}

Package MetaRegistry::getRootPackage(const std::u16string& uri) const {
    Lock lock(m_mutex);
    auto found = m_rootPackages.find(uri);
    return found == m_rootPackages.end() ? Package() : found->second;
}

// Null stands both for a type that is not registered and for one registered without a factory;
// getBuilderCreator answers in the same way.
CollectionFactory MetaRegistry::getCollectionFactory(const Type& type) const {
    Lock lock(m_mutex);
    const Entry* entry = findEntry(type);
    return entry ? entry->collectionFactory : nullptr;
}

BuilderCreator MetaRegistry::getBuilderCreator(const Type& type) const {
    Lock lock(m_mutex);
    const Entry* entry = findEntry(type);
    return entry ? entry->builderCreator : nullptr;
}

std::unique_ptr<ModelElement::Builder> MetaRegistry::createBuilder(const Class& metaClass, const Model& model) const {
    // The lock is taken and released inside this call, so createBuilder itself holds no lock while
    // the creator runs.
    BuilderCreator creator = getBuilderCreator(metaClass);
    if (!creator) {
        // An empty class also ends up here, since registerType never admits a null key; the
        // message therefore checks the handle before asking for a name.
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             "createBuilder: no builder creator is registered for " +
                                 (metaClass.get()
                                      ? orv::detail::quoted(orv::detail::narrow(metaClass->getQualifiedName()))
                                      : std::string("an empty class")));
    }
    return creator(model);
}

std::unique_ptr<AbstractOwnedCollection> MetaRegistry::createCollection(const ModelElement& owner,
                                                                        const Property& property) const {
    if (!property.get()) {
        throw FrameworkError(FrameworkError::Kind::EmptyHandle, "createCollection: empty property handle");
    }
    // The factory is chosen by the type of the property, not by that of the owner. A property
    // whose type is unset finds no entry and leads to the exception below.
    CollectionFactory factory = getCollectionFactory(property->getType());
    if (!factory) {
        throw FrameworkError(FrameworkError::Kind::UnsupportedOperation,
                             "createCollection: no collection factory is registered for the type of " +
                                 orv::detail::describe(property));
    }
    // The caller becomes the owner of the new collection.
    return std::unique_ptr<AbstractOwnedCollection>(factory(owner, property));
}

} // namespace orv::meta
