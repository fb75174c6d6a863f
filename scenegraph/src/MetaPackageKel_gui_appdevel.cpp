// MetaPackageKel_gui_appdevel.cpp - registering the package kel_gui_scenegraph.
//
// Every name, UUID, flag, default and handle number comes from schema/Schema.hpp; the only things
// this file adds are the C++ types behind the table's classes and enumerations (for their
// collection factories, builder creators and serialisers), checked at compile time to follow the
// table's order.
#include <kel_gui_scenegraph/MetaPackageKel_gui_appdevel.hpp>

#include <kel_gui_scenegraph/Axis.hpp>
#include <kel_gui_scenegraph/Color.hpp>
#include <kel_gui_scenegraph/Curve.hpp>
#include <kel_gui_scenegraph/DirectedAxis.hpp>
#include <kel_gui_scenegraph/Direction.hpp>
#include <kel_gui_scenegraph/Face.hpp>
#include <kel_gui_scenegraph/Frame.hpp>
#include <kel_gui_scenegraph/Point.hpp>
#include <kel_gui_scenegraph/Renderable.hpp>
#include <kel_gui_scenegraph/Rotation.hpp>
#include <kel_gui_scenegraph/SceneGraph.hpp>
#include <kel_gui_scenegraph/Source.hpp>
#include <kel_gui_scenegraph/Surface.hpp>
#include <kel_gui_scenegraph/Transform3.hpp>
#include <kel_gui_scenegraph/Vector3.hpp>
#include <kel_gui_scenegraph/detail/BuilderCreator.hpp>
#include <kel_gui_scenegraph/detail/SchemaLookup.hpp>
#include <kel_gui_scenegraph/schema/Schema.hpp>

#include <kel_gui_scenegraph/SchemaHost.hpp>

#include <orv/ElementCollectionFactory.hpp>
#include <orv/EnumCollectionFactory.hpp>
#include <orv/FrameworkError.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/ReportException.hpp>
#include <orv/Transaction.hpp>
#include <orv/messages/Messages.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/EnumPropertySerializers.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>
#include <orv/meta/StandardTypes.hpp>

#include <boost/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace kel_gui_scenegraph {

namespace {

namespace schema = kel_gui_scenegraph::schema;

// An empty tag that carries a list of types. An object of it is passed only so that the function
// templates below can deduce the pack; it holds no data.
template <class... T>
struct TypeList {};

/// The element classes and enumerations behind the table's rows, in the table's order.
using PackageClasses = TypeList<Color, Curve, Direction, Face, Frame, Point, Renderable, Rotation, SceneGraph, Surface,
                                Transform3, Vector3>;
using PackageEnumerations = TypeList<Axis, DirectedAxis, Source>;

// Checks the count and then the name at each position. The fold over && runs left to right, so
// row++ moves in step with the pack: Color is compared with row 0, Curve with row 1, and so on
// until the first mismatch.
template <class... T>
constexpr bool followsClassTable(TypeList<T...>) {
    std::size_t row = 0;
    // The size test has to come first: when the counts differ, && stops before any row is read, so
    // the check yields false instead of indexing past the table.
    return sizeof...(T) == std::size(schema::kClasses) &&
           ((T::Impl::kSchemaClass == schema::kClasses[row++].name) && ...);
}
// The same walk for the enumerations, but matched by the qualified name from EnumTraits against
// the dotted type name, since an enumeration has no Impl to carry a schema name.
template <class... E>
constexpr bool followsEnumerationTable(TypeList<E...>) {
    std::size_t row = 0;
    return sizeof...(E) == std::size(schema::kEnumerations) &&
           ((orv::EnumTraits<E>::qualifiedName == schema::kEnumerations[row++].dottedTypeName) && ...);
}
// The weaving step picks factories by table position. If two classes were swapped in the list,
// each would be registered with the other's collection factory and builder creator, and this
// assertion catches that at compile time.
static_assert(followsClassTable(PackageClasses{}), "the element classes must follow the schema's class table");
static_assert(followsEnumerationTable(PackageEnumerations{}), "the enumerations must follow the schema's table");

// Expands to one function pointer per type, in pack order, so element i belongs to the i-th type
// of the list.
template <class... T>
constexpr std::array<orv::meta::CollectionFactory, sizeof...(T)> collectionFactories(TypeList<T...>) {
    return {&orv::createCollection<T>...};
}

template <class... T>
constexpr std::array<orv::meta::BuilderCreator, sizeof...(T)> builderCreators(TypeList<T...>) {
    return {&orv::createBuilder<T>...};
}

template <class... E>
constexpr std::array<orv::meta::CollectionFactory, sizeof...(E)> enumCollectionFactories(TypeList<E...>) {
    return {&orv::createEnumCollection<E>...};
}

/// The three text forms of an enumeration's values, each owned by the serialiser registry.
template <class E>
void registerSerializers(orv::meta::PropertySerializerRegistry* serializers, const orv::meta::Enum& enumeration) {
    // The same type object serves as the registry key and as the argument of all three
    // serialisers, so key and serialiser always refer to one enumeration.
    const orv::meta::Type type(enumeration);
    serializers->registerPropertySerializer(type, std::make_unique<orv::meta::EnumPropertySerializerAsName<E>>(type),
                                            "");
    serializers->registerPropertySerializer(type, std::make_unique<orv::meta::EnumPropertySerializerAsValue<E>>(type),
                                            "ID");
    serializers->registerPropertySerializer(type,
                                            std::make_unique<orv::meta::EnumPropertySerializerAsPublicId<E>>(type),
                                            "PublicID");
}

using SerializerRegistration = void (*)(orv::meta::PropertySerializerRegistry*, const orv::meta::Enum&);

// Turns the template instances into plain function pointers, so that a run-time loop over the
// table can call the one for its row without knowing the C++ type.
template <class... E>
constexpr std::array<SerializerRegistration, sizeof...(E)> serializerRegistrations(TypeList<E...>) {
    return {&registerSerializers<E>...};
}

// These four tables are indexed by position in the schema tables, not by handle number.
constexpr auto kCollectionFactories = collectionFactories(PackageClasses{});
constexpr auto kBuilderCreators = builderCreators(PackageClasses{});
constexpr auto kEnumCollectionFactories = enumCollectionFactories(PackageEnumerations{});
constexpr auto kSerializerRegistrations = serializerRegistrations(PackageEnumerations{});

/// For every property handle, the handle number of the class or enumeration that is its type;
/// 0 for a primitive type (found in the registry by name).
constexpr std::array<std::uint32_t, schema::kHandleCount> kTypeHandles = [] {
    // Value-initialised to zeros, so a property that matches neither branch below keeps 0.
    std::array<std::uint32_t, schema::kHandleCount> handles{};
    for (const schema::ClassRow& row : schema::kClasses) {
        for (const schema::PropertyRow& property : row.properties) {
            // A property's handle is its class's handle plus the property's index: a class at 10
            // with a property of index 3 gives 13. As this runs at compile time, a sum outside the
            // array stops the build.
            const std::uint32_t handle = row.handle + property.index;
            if (property.type == schema::PropertyType::Class) {
                // The lookup goes by type name, so a property may refer to a class whose row comes
                // later in the table.
                handles[handle] = detail::classRow(property.typeName).handle;
            } else if (property.type == schema::PropertyType::Enumeration) {
                handles[handle] = detail::enumerationRow(property.typeName).handle;
            }
        }
    }
    return handles;
}();

// Being constexpr, the UUID text is converted to bytes during compilation, not when the package is
// registered.
constexpr std::array<std::uint8_t, 16> kRootPackageUuidBytes = detail::uuidBytes(schema::kRootPackageUuid);

// Copies each char into one UTF-16 unit without decoding, so it is right for ASCII only. A
// two-byte UTF-8 character would become two wrong units.
std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

boost::uuids::uuid rootPackageUuid() {
    boost::uuids::uuid uuid{};
    std::copy(kRootPackageUuidBytes.begin(), kRootPackageUuidBytes.end(), uuid.begin());
    return uuid;
}

// Nothing is put between host and path, so any slash there has to be part of the path constant.
std::u16string rootPackageUri() {
    return widen(schema::kUriScheme) + u"://" + widen(detail::kSchemaHost) + widen(schema::kRootPackageUriPath);
}

// The attribute promises that control never comes back, so this relies on reportException
// throwing. The callers go on to use their value straight after the check on that basis.
[[noreturn]] void raiseNoSuchType(std::string_view name) {
    orv::reportException(orv::messages::NoSuchType(widen(name)));
}

/// The registry's type of this name; raises "NoSuchType" naming it when there is none.
orv::meta::Type requireType(const orv::meta::MetaRegistry& registry, std::string_view name) {
    orv::meta::Type type = registry.getType(widen(name));
    if (!type) {
        raiseNoSuchType(name);
    }
    return type;
}

/// The framework's cached standard type Integer, filled from the registry when still empty.
orv::meta::Type integerType() {
    // The cache is shared by the whole framework, so it is filled only when empty and a value that
    // is already there is kept. In this file it is reached from the weaving step, while
    // initialize() holds the registry's mutex.
    if (!orv::meta::StandardTypes::integerMeta) {
        orv::meta::StandardTypes::integerMeta = orv::meta::internal::getPrimitiveTypeFromMetaRegistry(u"Integer");
    }
    orv::meta::Type integer = orv::meta::StandardTypes::integerMeta.type();
    // Checked again after the fill, because the registry lookup may itself have found nothing.
    if (!integer) {
        raiseNoSuchType("Integer");
    }
    return integer;
}

/// Unregisters and destroys an earlier registration of the package, found in the registry's model
/// under the root package's UUID, in a committed transaction of its own. An element there that
/// is no package is refused: it is nothing this package registered, and destroying it could lose
/// someone else's data.
void replaceEarlierRegistration(orv::meta::MetaRegistry& registry, const orv::Model& model,
                                const orv::ModelElement& earlier) {
    // The throw below leaves this transaction uncommitted. On success it is committed before the
    // function returns, so the caller can then create a new package under the same UUID in its own
    // transaction.
    orv::Transaction transaction = model->beginTransaction(true);
    const orv::meta::Package package = orv::meta::Package::cast(earlier);
    // The cast gives an empty handle when the element is of another kind.
    if (!package) {
        throw orv::FrameworkError(orv::FrameworkError::Kind::InvalidArgument,
                                  "the registry's model holds an element that is no package under the UUID of the root "
                                  "package of kel_gui_scenegraph (" +
                                      std::string(schema::kRootPackageUuid) + "): the package cannot be registered");
    }
    // The URI comes from the old package itself, so the entry removed is the one it carries, even
    // if the URI built today differs. It must be read before destroy().
    registry.unregisterRootPackage(package->getUri());
    package->destroy();
    transaction.commit(boost::optional<orv::Value>());
}

} // namespace

// The object is never deleted, so the pointer stays valid until the process ends. Nothing the
// constructor runs may call getInstance(): re-entering the initialisation of a function-local
// static on the same thread is undefined behaviour.
MetaPackageKel_gui_appdevel* MetaPackageKel_gui_appdevel::getInstance() {
    // The standard's guarded initialisation: concurrent first calls wait for one construction; a
    // construction that throws frees the object and leaves the pointer for the next call to build.
    static MetaPackageKel_gui_appdevel* const instance = new MetaPackageKel_gui_appdevel();
    return instance;
}

// When a constructor throws, the class's own destructor does not run, so the handles gathered so
// far are released here. The bare throw passes the original exception on to the caller of
// getInstance().
MetaPackageKel_gui_appdevel::MetaPackageKel_gui_appdevel() {
    try {
        initialize();
    } catch (...) {
        m_handles.releaseAll();
        throw;
    }
}

// Registers the package in a fixed order: remove an earlier one, create the root, create all
// objects, link them, commit, and only then announce the root to the registry. The lock and the
// thaw are named locals so that they last for the whole function; they end in reverse order, the
// thaw before the lock.
void MetaPackageKel_gui_appdevel::initialize() {
    orv::meta::MetaRegistry* const registry = orv::meta::MetaRegistry::getInstance();
    const std::lock_guard lock(registry->getMutex());
    const orv::Model model = registry->getModel();
    const orv::Model::Thawer thawed = registry->getFreezer().thaw();
    orv::meta::PropertySerializerRegistry* const serializers = orv::meta::PropertySerializerRegistry::getInstance();

    const boost::uuids::uuid uuid = rootPackageUuid();
    const orv::ModelElement earlier = model->findElement(uuid, orv::FindElementBehavior::IncludeConstellation);
    if (earlier) {
        replaceEarlierRegistration(*registry, model, earlier);
    }

    orv::Transaction transaction = model->beginTransaction(true);
    // A reference into m_handles, so the assignment below stores the new package where the two
    // later steps look it up.
    orv::meta::Package& root = m_handles.package(schema::kRootPackageHandle);
    root = orv::meta::Package::create(model, uuid);
    root->setName(u"");
    // Must be set before the instantiation step, which derives the sub-package's URI from it.
    root->setUri(rootPackageUri());
    // Objects are all created before any are linked, because links can point forward: Frame, at
    // position 4 in the table, has a property of type Transform3, at position 10.
    instantiate_kel_gui_scenegraph(registry);
    weave_kel_gui_scenegraph(registry, serializers);
    transaction.commit(boost::optional<orv::Value>());
    // Comes after the commit, so if either step or the commit throws, this root package is not
    // registered.
    registry->registerRootPackage(root);
}

void MetaPackageKel_gui_appdevel::instantiate_kel_gui_scenegraph(orv::meta::MetaRegistry* registry) {
    // initialize() already holds this mutex when it calls here, so the same thread locks it a
    // second time; that requires a recursive mutex.
    const std::lock_guard lock(registry->getMutex());
    const orv::Model model = registry->getModel();
    const orv::Model::Thawer thawed = registry->getFreezer().thaw();

    const std::u16string packageName = widen(schema::kPackageName);
    m_handles.package(schema::kSubPackageHandle) =
        createPackage(packageName, m_handles.package(schema::kRootPackageHandle)->getUri() + u"/" + packageName);

    for (const schema::ClassRow& row : schema::kClasses) {
        m_handles.metaClass(row.handle) =
            createClass(widen(row.name), std::string(row.dottedTypeName), false, std::string(row.uuid));
        for (const schema::PropertyRow& described : row.properties) {
            orv::meta::Property& property = m_handles.property(row.handle + described.index);
            // Every multiplicity other than Single is created as Many.
            const bool single = described.multiplicity == schema::Multiplicity::Single;
            property = createProperty(widen(described.name), single ? orv::ValueFlags::Single : orv::ValueFlags::Many,
                                      described.containment, std::string(described.uuid));
            property->setIsOrdered(true);
            // The flag is only ever switched on; for other properties the setter is not called and
            // the value from creation stands.
            if (described.uniqueness == schema::Uniqueness::Unique) {
                property->setIsUnique(true);
            }
            // Empty and None differ: Empty explicitly sets a default that holds no value, while
            // None makes no call and leaves the property as it was created.
            switch (described.defaultValue.kind) {
            case schema::DefaultValue::Kind::Text:
                property->setDefaultValue(widen(described.defaultValue.value));
                break;
            case schema::DefaultValue::Kind::Empty:
                property->setDefaultValue(boost::none);
                break;
            case schema::DefaultValue::Kind::None:
                break;
            }
            setPropertyIndex(property, described.index);
        }
    }

    // The primitive type is looked up, not created, so the registry must already know it. If it
    // does not, the exception leaves before the transaction in initialize() is committed.
    orv::meta::PrimitiveType& uinteger64 = m_handles.primitiveType(schema::kUInteger64Handle);
    uinteger64 = registry->getPrimitiveType(u"UInteger64");
    if (!uinteger64) {
        raiseNoSuchType("UInteger64");
    }

    for (const schema::EnumerationRow& row : schema::kEnumerations) {
        m_handles.enumeration(row.handle) = createEnum(widen(row.name), std::string(row.uuid));
        for (const schema::LiteralRow& literal : row.literals) {
            // Literals follow their enumeration's handle by value: with the enumeration at 40,
            // value 0 goes to 41 and value 2 to 43. The 1 keeps value 0 off the enumeration's own
            // number. Values must not be negative, since the unsigned sum for -1 would wrap back
            // to 40.
            m_handles.literal(row.handle + 1 + static_cast<std::uint32_t>(literal.value)) =
                createEnumLiteral(widen(literal.name), literal.value, std::string(literal.uuid));
        }
    }
}

// Only links and registers what the instantiation step stored in m_handles, so it must run after
// that step and in the same transaction.
void MetaPackageKel_gui_appdevel::weave_kel_gui_scenegraph(orv::meta::MetaRegistry* registry,
                                                           orv::meta::PropertySerializerRegistry* serializers) {
    const orv::meta::Package& package = m_handles.package(schema::kSubPackageHandle);
    package->setParentPackage(m_handles.package(schema::kRootPackageHandle));

    // Counts positions instead of using a range loop, because two keys are needed: the position
    // for the factory tables and row.handle for the stored objects.
    for (std::size_t position = 0; position < std::size(schema::kClasses); ++position) {
        const schema::ClassRow& row = schema::kClasses[position];
        const orv::meta::Class& metaClass = m_handles.metaClass(row.handle);
        metaClass->setOwningPackage(package);
        metaClass->setSuperclass(orv::ModelElement::metaClass());
        for (const schema::PropertyRow& described : row.properties) {
            const std::uint32_t handle = row.handle + described.index;
            const orv::meta::Property& property = m_handles.property(handle);
            property->setOwningType(orv::meta::StructuredType(metaClass));
            switch (described.type) {
            case schema::PropertyType::Class:
                // The handle table gives the number of the property's type, and the class it names
                // already exists even if its own turn in this loop comes later.
                property->setType(orv::meta::Type(m_handles.metaClass(kTypeHandles[handle])));
                break;
            case schema::PropertyType::Enumeration:
                property->setType(orv::meta::Type(m_handles.enumeration(kTypeHandles[handle])));
                break;
            default:
                // Primitive types have no handle in the table and are found by name; an unknown
                // name raises an exception and ends the registration.
                property->setType(requireType(*registry, described.typeName));
                break;
            }
            property->setIsQualificationUnique(true);
        }
        const orv::meta::Type type(metaClass);
        // Done after the property loop, so the class already has its package, superclass and
        // property types when the registry receives it.
        registry->registerType(type, kCollectionFactories[position], kBuilderCreators[position]);
        registry->registerTypeNames(type, std::string(row.nativeTypeName), std::string(row.dottedTypeName), "");
    }

    for (std::size_t position = 0; position < std::size(schema::kEnumerations); ++position) {
        const schema::EnumerationRow& row = schema::kEnumerations[position];
        const orv::meta::Enum& enumeration = m_handles.enumeration(row.handle);
        enumeration->setOwningPackage(package);
        enumeration->setUnderlyingType(integerType());
        for (const schema::LiteralRow& literal : row.literals) {
            // The same sum as at creation; the two must change together, or a literal would be
            // attached to the wrong enumeration or an empty slot would be used.
            m_handles.literal(row.handle + 1 + static_cast<std::uint32_t>(literal.value))->setParentEnum(enumeration);
        }
        const orv::meta::Type type(enumeration);
        // Enumeration values are not built through builders, so there is a collection factory but
        // no builder creator.
        registry->registerType(type, kEnumCollectionFactories[position], nullptr);
        registry->registerTypeNames(type, std::string(row.nativeTypeName), std::string(row.dottedTypeName), "");
        kSerializerRegistrations[position](serializers, enumeration);
    }
}

} // namespace kel_gui_scenegraph
