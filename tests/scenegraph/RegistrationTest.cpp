// RegistrationTest.cpp - the registry after the package's registration, walked and compared with a
// table of the metamodel written apart from the package's own (data/metamodel.json), so that a
// drift of either shows here.
#include "Fixture.hpp"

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

#include <orv/ElementCollectionFactory.hpp>
#include <orv/EnumCollectionFactory.hpp>
#include <orv/Value.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/EnumPropertySerializers.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/PrimitiveType.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/PropertySerializer.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

using namespace sgtest;
namespace sg = kel_gui_scenegraph;

namespace {

// The table is parsed on the first call and then kept in a function static, so the references that
// the tests take into it stay valid to the end of the run. A file that cannot be opened or parsed
// makes parse throw; the static then counts as not initialised, and the next call tries again.
const nlohmann::json& metamodel() {
    static const nlohmann::json table = [] {
        std::ifstream file(KEL_SCENEGRAPH_METAMODEL_TABLE);
        return nlohmann::json::parse(file);
    }();
    return table;
}

orv::meta::MetaRegistry& registry() { return *orv::meta::MetaRegistry::getInstance(); }

/// The table's handle number of the class `name`.
std::uint32_t classHandle(const std::string& name) {
    // A linear search by exact, case-sensitive name. The first match wins, and its handle is
    // converted from JSON to the return type.
    for (const nlohmann::json& described : metamodel()["classes"]) {
        if (described["name"] == name) {
            return described["handle"];
        }
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with 0,
    // which is the root package's number and not a class's.
    ADD_FAILURE() << "no class " << name << " in the table";
    return 0;
}

/// How many handle numbers the table gives: the last enumeration's literals are the last handles.
std::uint32_t handleCount() {
    // Handles start at 0, and an enumeration is followed directly by its literals. If the last
    // enumeration had handle 70 and 3 literals, these would take 71 to 73, and the count would be
    // 70 + 3 + 1 = 74. This holds only while the table lists the enumeration with the highest
    // handle last.
    const nlohmann::json& last = metamodel()["enumerations"].back();
    return std::uint32_t(last["handle"]) + std::uint32_t(last["literals"].size()) + 1;
}

// Copies char by char into UTF-16 code units without decoding, which is right for ASCII only; a
// multi-byte UTF-8 character would come out as several wrong units.
std::u16string widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// The table holds only the path, while the host comes from a macro. No separator is added between
// them, so the path must bring its own leading slash.
std::string uriOf(const std::string& path) { return std::string("http://") + KEL_SCHEMA_HOST + path; }

/// Whether `builder` is the builder class of X.
template <class X>
bool isBuilderOf(const orv::ModelElement::Builder& builder) {
    // The pointer form of dynamic_cast gives null on a mismatch where the reference form would
    // throw, so a wrong builder ends as a failed expectation.
    return dynamic_cast<const typename X::Builder*>(&builder) != nullptr;
}

// What C++ knows of one class, to be held against what the registry says. The members are function
// pointers, so the map can be built without touching the registry; metaClass is called only when a
// test asks for it.
struct ClassBehind {
    const orv::meta::Class& (*metaClass)();
    orv::meta::CollectionFactory collectionFactory;
    bool (*isItsBuilder)(const orv::ModelElement::Builder&);
};

/// The C++ classes behind the table's class names, as the tests know them.
const std::map<std::string, ClassBehind>& classesByName() {
    // The keys must be the names used in the table. The tests look them up with at(), which throws
    // for a class that is in the table but not here, so a new class needs an entry in both places.
    static const std::map<std::string, ClassBehind> classes = {
        {"Color", {&sg::Color::metaClass, &orv::createCollection<sg::Color>, &isBuilderOf<sg::Color>}},
        {"Curve", {&sg::Curve::metaClass, &orv::createCollection<sg::Curve>, &isBuilderOf<sg::Curve>}},
        {"Direction", {&sg::Direction::metaClass, &orv::createCollection<sg::Direction>, &isBuilderOf<sg::Direction>}},
        {"Face", {&sg::Face::metaClass, &orv::createCollection<sg::Face>, &isBuilderOf<sg::Face>}},
        {"Frame", {&sg::Frame::metaClass, &orv::createCollection<sg::Frame>, &isBuilderOf<sg::Frame>}},
        {"Point", {&sg::Point::metaClass, &orv::createCollection<sg::Point>, &isBuilderOf<sg::Point>}},
        {"Renderable",
         {&sg::Renderable::metaClass, &orv::createCollection<sg::Renderable>, &isBuilderOf<sg::Renderable>}},
        {"Rotation", {&sg::Rotation::metaClass, &orv::createCollection<sg::Rotation>, &isBuilderOf<sg::Rotation>}},
        {"SceneGraph",
         {&sg::SceneGraph::metaClass, &orv::createCollection<sg::SceneGraph>, &isBuilderOf<sg::SceneGraph>}},
        {"Surface", {&sg::Surface::metaClass, &orv::createCollection<sg::Surface>, &isBuilderOf<sg::Surface>}},
        {"Transform3",
         {&sg::Transform3::metaClass, &orv::createCollection<sg::Transform3>, &isBuilderOf<sg::Transform3>}},
        {"Vector3", {&sg::Vector3::metaClass, &orv::createCollection<sg::Vector3>, &isBuilderOf<sg::Vector3>}},
    };
    return classes;
}

/// Whether the serialisers of an enumeration are the three forms of E under "", "ID", "PublicID".
template <class E>
bool hasTheThreeSerializers(const orv::meta::Type& type) {
    // A serialiser that is not registered and one of another form both give a null cast, so false
    // covers either case. The checks stop at the first that fails.
    auto* serializers = orv::meta::PropertySerializerRegistry::getInstance();
    return dynamic_cast<orv::meta::EnumPropertySerializerAsName<E>*>(serializers->getPropertySerializer(type, "")) &&
           dynamic_cast<orv::meta::EnumPropertySerializerAsValue<E>*>(serializers->getPropertySerializer(type, "ID")) &&
           dynamic_cast<orv::meta::EnumPropertySerializerAsPublicId<E>*>(
               serializers->getPropertySerializer(type, "PublicID"));
}

// The counterpart of ClassBehind for enumerations. It has no metaclass and no builder check, since
// the test expects the registry to have no builder creator for an enumeration.
struct EnumerationBehind {
    orv::meta::CollectionFactory collectionFactory;
    bool (*hasSerializers)(const orv::meta::Type&);
};

// Looked up with at() as well, so an enumeration in the table without an entry here makes the test
// throw.
const std::map<std::string, EnumerationBehind>& enumerationsByName() {
    static const std::map<std::string, EnumerationBehind> enumerations = {
        {"Axis", {&orv::createEnumCollection<sg::Axis>, &hasTheThreeSerializers<sg::Axis>}},
        {"DirectedAxis", {&orv::createEnumCollection<sg::DirectedAxis>, &hasTheThreeSerializers<sg::DirectedAxis>}},
        {"Source", {&orv::createEnumCollection<sg::Source>, &hasTheThreeSerializers<sg::Source>}},
    };
    return enumerations;
}

/// The qualified name a property's type is registered under, as the table names it.
std::u16string registeredTypeName(const std::string& tableType) {
    // Primitive types are registered under their bare name, other types under the package's
    // prefix: "Real" stays "Real", while "Vector3" becomes "kel_gui_scenegraph.Vector3". A
    // property of a further primitive type needs its name added to this list, or it is looked for
    // with the prefix.
    for (const char* primitive : {"Real", "String", "Boolean", "UInteger64"}) {
        if (tableType == primitive) {
            return widen(tableType);
        }
    }
    return widen("kel_gui_scenegraph." + tableType);
}

TEST(Registration, PackagesAreRegisteredWithTheirNamesUrisAndParent) {
    const nlohmann::json& table = metamodel();
    const orv::meta::Package& root = pkg().getPackage(0);
    const orv::meta::Package& sub = pkg().getPackage(1);
    // Stops the test here if a handle is null, because the lines below dereference both.
    ASSERT_TRUE(root && sub);

    const std::u16string rootUri = widen(uriOf(table["rootPackage"]["uriPath"]));
    // Comparing the pointers asks for the very same object, so a second package registered under
    // an equal URI would not pass.
    EXPECT_EQ(registry().getRootPackage(rootUri).get(), root.get());
    EXPECT_EQ(root->getUri(), rootUri);
    EXPECT_EQ(root->getName(), widen(table["rootPackage"]["name"]));
    EXPECT_EQ(root->identifier(), table["rootPackage"]["uuid"]);
    EXPECT_FALSE(root->getParentPackage());

    EXPECT_EQ(sub->getName(), widen(table["subPackage"]["name"]));
    EXPECT_EQ(sub->getUri(), widen(uriOf(table["subPackage"]["uriPath"])));
    EXPECT_EQ(sub->getParentPackage().get(), root.get());
    // Only the root package has a uuid in the table; the subpackage's identifier is expected to be
    // empty.
    EXPECT_EQ(sub->identifier(), "");
}

TEST(Registration, EveryClassMatchesTheTable) {
    const orv::meta::Package& sub = pkg().getPackage(1);
    // Pins the number of classes, since a loop over an empty or shortened list would pass without
    // checking what is absent.
    ASSERT_EQ(metamodel()["classes"].size(), 12u);
    for (const nlohmann::json& described : metamodel()["classes"]) {
        const std::string name = described["name"];
        SCOPED_TRACE(name);
        const orv::meta::Class& metaClass = pkg().getClass(described["handle"]);
        // An ASSERT leaves the whole test, not just this round of the loop, so the classes after a
        // null handle go unchecked in that run.
        ASSERT_TRUE(metaClass);
        EXPECT_EQ(classesByName().at(name).metaClass().get(), metaClass.get()) << "the element class's metaclass";
        // The dotted and the native name are two keys to one metaclass, and both have to lead to
        // the object held under the handle.
        EXPECT_EQ(registry().getType(std::string(described["dottedName"])).get(), metaClass.get());
        EXPECT_EQ(registry().getType(std::string(described["nativeName"])).get(), metaClass.get());
        EXPECT_EQ(metaClass->getName(), widen(name));
        EXPECT_EQ(metaClass->getQualifiedName(), widen(described["dottedName"]));
        EXPECT_EQ(metaClass->identifier(), described["uuid"]);
        EXPECT_FALSE(metaClass->isAbstract());
        EXPECT_EQ(metaClass->getSuperclass().get(), orv::ModelElement::metaClass().get());
        EXPECT_EQ(metaClass->getOwningPackage().get(), sub.get());
        // Both sides are function pointers, so this holds only if the registry has the factory
        // made for this class and not one that merely behaves alike.
        EXPECT_EQ(registry().getCollectionFactory(metaClass), classesByName().at(name).collectionFactory);
        ASSERT_NE(registry().getBuilderCreator(metaClass), nullptr);
        // A fresh model for each class, so that no builder works in a model another one has used.
        const orv::Model model = newModel();
        const std::unique_ptr<orv::ModelElement::Builder> builder = registry().createBuilder(metaClass, model);
        ASSERT_NE(builder, nullptr);
        EXPECT_TRUE(classesByName().at(name).isItsBuilder(*builder)) << "the registry's builder of the class";
        EXPECT_EQ(builder->getMetaClass().get(), metaClass.get());
        EXPECT_EQ(builder->getModel(), model);
        // Property indexes start at 1, so the bit set needs one place more than there are
        // properties: a class with 4 of them has bits 0 to 4, size 5. A new builder has none set.
        EXPECT_EQ(builder->m_setProperties.size(), described["properties"].size() + 1) << "a bit per index and bit 0";
        EXPECT_FALSE(builder->m_setProperties.any());

        const nlohmann::json& properties = described["properties"];
        EXPECT_EQ(metaClass->getPropertyCount(), properties.size());
        for (const nlohmann::json& property : properties) {
            const unsigned long index = property["index"];
            SCOPED_TRACE(std::string(property["name"]));
            // A class's properties take the handles right after its own, in index order. For a
            // class at handle 10, the property of index 2 is at 12, and handle 10 + 0 is the class
            // itself.
            const orv::meta::Property& handle = pkg().getProperty(std::uint32_t(described["handle"]) + index);
            ASSERT_TRUE(handle);
            EXPECT_EQ(metaClass->propertyOfIndex(index).get(), handle.get());
            EXPECT_EQ(handle->getName(), widen(property["name"]));
            EXPECT_EQ(handle->getIndex(), index);
            EXPECT_EQ(handle->identifier(), property["uuid"]);
            ASSERT_TRUE(handle->getType());
            EXPECT_EQ(handle->getType()->getQualifiedName(), registeredTypeName(property["type"]));
            EXPECT_EQ(handle->isMany(), property["many"]);
            EXPECT_EQ(handle->isContainment(), property["containment"]);
            EXPECT_EQ(handle->isUnique(), property["unique"]);
            EXPECT_TRUE(handle->isOrdered());
            EXPECT_TRUE(handle->isQualificationUnique());
            EXPECT_FALSE(handle->forbidsCrossModelAssociation());
            // The owning type comes as a raw pointer, hence no get() on the left side.
            EXPECT_EQ(handle->getOwningTypeImpl(), metaClass.get());
            const nlohmann::json& defaultValue = property["default"];
            // Only a default of kind "text" is held by the property, and it is compared as text
            // whatever the property's type.
            if (defaultValue["kind"] == "text") {
                ASSERT_TRUE(handle->getDefaultValue());
                EXPECT_EQ(ascii(*handle->getDefaultValue()), defaultValue["text"]);
            } else {
                // With any other kind in the table the property must report no default at all,
                // rather than an empty one.
                EXPECT_FALSE(handle->getDefaultValue());
            }
        }
    }
}

TEST(Registration, EveryEnumerationMatchesTheTable) {
    const orv::meta::Package& sub = pkg().getPackage(1);
    const orv::meta::Type integer = registry().getType(u"Integer");
    // As with the classes, a fixed count keeps a shortened table from passing unnoticed.
    ASSERT_EQ(metamodel()["enumerations"].size(), 3u);
    for (const nlohmann::json& described : metamodel()["enumerations"]) {
        const std::string name = described["name"];
        SCOPED_TRACE(name);
        const std::uint32_t handle = described["handle"];
        const orv::meta::Enum& enumeration = pkg().getEnum(handle);
        ASSERT_TRUE(enumeration);
        EXPECT_EQ(registry().getType(std::string(described["dottedName"])).get(), enumeration.get());
        EXPECT_EQ(registry().getType(std::string(described["nativeName"])).get(), enumeration.get());
        EXPECT_EQ(enumeration->getName(), widen(name));
        EXPECT_EQ(enumeration->getQualifiedName(), widen(described["dottedName"]));
        EXPECT_EQ(enumeration->identifier(), described["uuid"]);
        EXPECT_EQ(enumeration->getOwningPackage().get(), sub.get());
        EXPECT_EQ(enumeration->getUnderlyingType().get(), integer.get());
        EXPECT_EQ(registry().getCollectionFactory(enumeration), enumerationsByName().at(name).collectionFactory);
        // An enumeration has a collection factory but nothing to build, so the creator has to be
        // null here, where for a class it must not be.
        EXPECT_EQ(registry().getBuilderCreator(enumeration), nullptr);
        EXPECT_TRUE(enumerationsByName().at(name).hasSerializers(enumeration));
        // The keys come from the table this time, while hasSerializers has its three written out;
        // a key added to the table alone fails here.
        for (const std::string key : metamodel()["serializerKeys"]) {
            EXPECT_NE(orv::meta::PropertySerializerRegistry::getInstance()->getPropertySerializer(enumeration, key),
                      nullptr)
                << "key \"" << key << "\"";
        }

        const nlohmann::json& literals = described["literals"];
        EXPECT_EQ(enumeration->getLiterals().size(), literals.size());
        for (std::size_t position = 0; position < literals.size(); ++position) {
            const nlohmann::json& literal = literals[position];
            SCOPED_TRACE(std::string(literal["name"]));
            // Literals follow their enumeration in table order: position 0 is at handle + 1,
            // position 2 at handle + 3. Reordering them in the table without the package shifts
            // them against their handles.
            const orv::meta::EnumLiteral& held = pkg().getEnumLiteral(handle + 1 + std::uint32_t(position));
            ASSERT_TRUE(held);
            EXPECT_EQ(enumeration->getLiteralByName(widen(literal["name"])).get(), held.get());
            EXPECT_EQ(held->getValue(), literal["value"]);
            EXPECT_EQ(held->identifier(), literal["uuid"]);
            EXPECT_EQ(held->getParentEnum().get(), enumeration.get());
            EXPECT_FALSE(held->getPublicId());

            // What each of the three serialisers writes for the literal, it reads back as that literal.
            auto* serializers = orv::meta::PropertySerializerRegistry::getInstance();
            const orv::meta::PropertySerializer* asName = serializers->getPropertySerializer(enumeration, "");
            // The literal enters as its name and becomes a value once; that value is the common
            // starting point for the serialisers tried below.
            const orv::Value byName = asName->parseValue(widen(literal["name"]), enumeration);
            for (const std::string key : metamodel()["serializerKeys"]) {
                const orv::meta::PropertySerializer* serializer = serializers->getPropertySerializer(enumeration, key);
                const std::u16string written = serializer->serializeValue(byName);
                // The value read back is turned into its name again, so the comparison is between
                // two texts and needs no equality on Value.
                EXPECT_EQ(asName->serializeValue(serializer->parseValue(written, enumeration)), widen(literal["name"]))
                    << "key \"" << key << "\"";
            }
        }
    }
}

TEST(Registration, HandleSixtyFourIsTheRegistrysUInteger64AndFaceIndicesHaveThatType) {
    // The number is taken from the table, so the 64 in the test's name holds only as long as the
    // table says so.
    const orv::meta::PrimitiveType& held = pkg().getPrimitiveType(metamodel()["uinteger64Handle"]);
    ASSERT_TRUE(held);
    EXPECT_EQ(held.get(), registry().getPrimitiveType(u"UInteger64").get());
    // Index 1 of Face is its indices property, found by the class handle plus the index. Its type
    // must be the registry's own object, not another type of the same name.
    EXPECT_EQ(pkg().getProperty(classHandle("Face") + 1)->getTypeImpl(), held.get());
}

TEST(Registration, EveryHandleNumberHoldsAnObjectOfItsKindAndEachObjectOnce) {
    // Maps an object's address to the first handle it was found under.
    std::map<const void*, std::uint32_t> seen;
    for (std::uint32_t handle = 0; handle < handleCount(); ++handle) {
        SCOPED_TRACE(handle);
        const orv::ModelElement& element = pkg().getHandle(handle);
        ASSERT_TRUE(element);
        // emplace does not overwrite, so second is false when the address is already there, and
        // seen still gives the earlier handle for the message. The message is evaluated only on
        // failure.
        EXPECT_TRUE(seen.emplace(element.get(), handle).second) << "also held under " << seen[element.get()];
    }
}

} // namespace
