// TestPackage.cpp - registering the values tests' metamodel.
#include "TestPackage.hpp"

#include <orv/ModelElement.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace valuestest {

namespace {

constexpr char NIL_UUID[] = "00000000-0000-0000-0000-000000000000";

orv::meta::MetaRegistry& registry() { return *orv::meta::MetaRegistry::getInstance(); }

} // namespace

const TestPackage& TestPackage::instance() {
    static const TestPackage* const package = new TestPackage();
    return *package;
}

TestPackage::TestPackage() {
    std::lock_guard lock(registry().getMutex());
    const orv::Model model = registry().getModel();
    const orv::Model::Thawer thawed = registry().getFreezer().thaw();
    orv::Transaction transaction = model->beginTransaction(true);
    package = createPackage(u"valuestest", u"http://orv.test/values");
    registerEnumerations();
    registerClasses();
    registerCoded();
    transaction.commit();

    axis = registry().getType("valuestest.Axis");
    directedAxis = registry().getType("valuestest.DirectedAxis");
    source = registry().getType("valuestest.Source");
    real = registry().getType(u"Real");
    boolean = registry().getType(u"Boolean");
    string = registry().getType(u"String");
    uinteger64 = registry().getType(u"UInteger64");
}

void TestPackage::registerClasses() {
    shape = createClass(u"Shape", "valuestest.Shape", false, "5b0e1c2d-0000-4000-8000-000000000001");
    circle = createClass(u"Circle", "valuestest.Circle", false, "5b0e1c2d-0000-4000-8000-000000000002");
    marker = createClass(u"Marker", "valuestest.Marker", false, "5b0e1c2d-0000-4000-8000-000000000003");
    holder = createClass(u"Holder", "valuestest.Holder", false, "5b0e1c2d-0000-4000-8000-000000000004");
    for (const orv::meta::Class* metaClass : {&shape, &circle, &marker, &holder}) {
        (*metaClass)->setOwningPackage(package);
        (*metaClass)->setSuperclass(metaClass == &circle ? shape : orv::ModelElement::metaClass());
        registry().registerType(*metaClass, nullptr, nullptr);
    }

    struct PropertyRow {
        orv::meta::Property* handle;
        const char16_t* name;
        orv::ValueFlags flags;
        bool ordered;
        bool unique;
        std::string_view type;
        const char* uuid;
    };
    using orv::ValueFlags;
    const PropertyRow rows[] = {
        {&indices, u"indices", ValueFlags::Many, true, false, "UInteger64", "5b0e1c2d-0000-4000-8000-000000000011"},
        {&uniqueIndices, u"uniqueIndices", ValueFlags::Many, true, true, "UInteger64",
         "5b0e1c2d-0000-4000-8000-000000000012"},
        {&sources, u"sources", ValueFlags::Many, true, false, "valuestest.Source",
         "5b0e1c2d-0000-4000-8000-000000000013"},
        {&uniqueDirections, u"uniqueDirections", ValueFlags::Many, true, true, "valuestest.DirectedAxis",
         "5b0e1c2d-0000-4000-8000-000000000014"},
        {&sourceSet, u"sourceSet", ValueFlags::Many, false, false, "valuestest.Source",
         "5b0e1c2d-0000-4000-8000-000000000015"},
        {&axisSet, u"axisSet", ValueFlags::Many, false, false, "valuestest.Axis",
         "5b0e1c2d-0000-4000-8000-000000000016"},
        {&weight, u"weight", ValueFlags::Single, false, true, "Real", "5b0e1c2d-0000-4000-8000-000000000017"},
    };
    unsigned long index = 1;
    for (const PropertyRow& row : rows) {
        *row.handle = createProperty(row.name, row.flags, false, row.uuid);
        (*row.handle)->setIsOrdered(row.ordered);
        (*row.handle)->setIsUnique(row.unique);
        setPropertyIndex(*row.handle, index++);
        (*row.handle)->setOwningType(holder);
        (*row.handle)->setType(registry().getType(row.type));
    }
}

void TestPackage::registerEnumerations() {
    struct EnumerationRow {
        std::u16string_view name;
        std::string_view nativeTypeName;
        std::string_view dottedTypeName;
        std::vector<std::u16string_view> literals;  // numbered from 0
    };
    const EnumerationRow rows[] = {
        {u"Axis", "valuestest::Axis", "valuestest.Axis", {u"Primary", u"Secondary"}},
        {u"DirectedAxis",
         "valuestest::DirectedAxis",
         "valuestest.DirectedAxis",
         {u"PLUS_X", u"MINUS_X", u"PLUS_Y", u"MINUS_Y", u"PLUS_Z", u"MINUS_Z"}},
        {u"Source",
         "valuestest::Source",
         "valuestest.Source",
         {u"ReferenceFrame", u"CenterOfMassFrame", u"GeometricFeature"}},
    };
    for (const EnumerationRow& row : rows) {
        const orv::meta::Enum enumeration = createEnum(std::u16string(row.name), NIL_UUID);
        enumeration->setOwningPackage(package);
        enumeration->setUnderlyingType(registry().getType(u"Integer"));
        std::int32_t value = 0;
        for (const std::u16string_view literal : row.literals) {
            createEnumLiteral(std::u16string(literal), value++, NIL_UUID)->setParentEnum(enumeration);
        }
        registry().registerType(enumeration, nullptr, nullptr);
        registry().registerTypeNames(enumeration, std::string(row.nativeTypeName), std::string(row.dottedTypeName), "");
    }
}

void TestPackage::registerCoded() {
    coded = createEnum(u"Coded", "5b0e1c2d-0000-4000-8000-000000000021");
    coded->setOwningPackage(package);
    struct LiteralRow {
        const char16_t* name;
        std::int32_t value;
        boost::optional<std::u16string> publicId;
    };
    const LiteralRow rows[] = {
        {u"Alpha", 1, std::u16string(u"A1")},
        {u"Beta", 1, boost::none},
        {u"Gamma", 2, std::u16string()},
        {u"Delta", -1, std::u16string(u"minus")},
    };
    for (const LiteralRow& row : rows) {
        const orv::meta::EnumLiteral literal = createEnumLiteral(row.name, row.value, NIL_UUID);
        literal->setPublicId(row.publicId);
        literal->setParentEnum(coded);
    }
    registry().registerType(coded, nullptr, nullptr);
}

} // namespace valuestest
