// TestMetamodel.cpp - registering the tests' packages, in the order a generated meta-package uses.
#include "TestMetamodel.hpp"

#include "EnumerationSerializers.hpp"

#include <kel_gui_scenegraph/schema/Schema.hpp>

#include <orv/ModelElement.hpp>
#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>
#include <orv/meta/AbstractMetaPackage.hpp>
#include <orv/meta/Class.hpp>
#include <orv/meta/Enum.hpp>
#include <orv/meta/MetaRegistry.hpp>
#include <orv/meta/Package.hpp>
#include <orv/meta/Property.hpp>
#include <orv/meta/PropertySerializerRegistry.hpp>

#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace orvjson {

namespace {

/// A property: its name, its type ("Real", "String", "Boolean", "UInteger64", "Integer", an
/// enumeration or class of the package, "" for none), whether it is many-valued and a containment.
struct PropertySpec {
    // The four fields are filled positionally in jsonTestSpec(), so their order matters:
    // {u"links", u"Part", true} is a many-valued reference, and {u"part", u"Part", false, true} is
    // a single containment. Trailing flags left out stay false.
    std::u16string name;
    std::u16string type;
    bool many = false;
    bool containment = false;
};

/// A class; a superclass is described before its subclasses.
struct ClassSpec {
    // A spec with an empty superclass ends up directly under orv::ModelElement. A named one must
    // stand later in the list than its base, because run() looks the base up among the classes it
    // has already finished.
    std::u16string name;
    std::u16string superclass;
    std::vector<PropertySpec> properties;
};

// An enumeration given only a name and literals gets both serialisers. Bare switches both off and
// NameOnly keeps just the one by name.
struct EnumerationSpec {
    std::u16string name;
    std::vector<std::pair<std::u16string, std::int32_t>> literals;
    bool byName = true;  ///< a serialiser under the key ""
    bool byValue = true; ///< a serialiser under the key "ID"
};

struct PackageSpec {
    std::u16string name;
    std::vector<EnumerationSpec> enumerations;
    std::vector<ClassSpec> classes;
};

// Copies unit by unit without decoding UTF-8, so the text must be ASCII. The same holds for
// narrow(), which would cut a wider unit down to one char.
std::u16string widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::string narrow(std::u16string_view ascii) { return std::string(ascii.begin(), ascii.end()); }

// Turns the schema rows into the same PackageSpec form that jsonTestSpec() writes by hand, so that
// one run() registers both packages.
PackageSpec sceneGraphSpec() {
    namespace schema = kel_gui_scenegraph::schema;
    PackageSpec spec{widen(schema::kPackageName), {}, {}};
    for (const schema::EnumerationRow& row : schema::kEnumerations) {
        EnumerationSpec enumeration{widen(row.name), {}};
        for (const schema::LiteralRow& literal : row.literals) {
            enumeration.literals.emplace_back(widen(literal.name), literal.value);
        }
        spec.enumerations.push_back(std::move(enumeration));
    }
    for (const schema::ClassRow& row : schema::kClasses) {
        // No superclass is set, so each scene-graph class is registered directly under
        // orv::ModelElement with only the properties of its own row.
        ClassSpec metaClass{widen(row.name), u"", {}};
        for (const schema::PropertyRow& property : row.properties) {
            metaClass.properties.push_back({widen(property.name), widen(property.typeName),
                                            property.multiplicity == schema::Multiplicity::Many, property.containment});
        }
        spec.classes.push_back(std::move(metaClass));
    }
    return spec;
}

// Order matters among the classes: Part precedes SpecialPart and Twin, which derive from it. A
// property may name any class of the package, even its own, as Chain does with next.
PackageSpec jsonTestSpec() {
    return PackageSpec{
        u"jsontest",
        {
            {u"Shade", {{u"Light", 0}, {u"Dark", 1}, {u"Deep", -2}}},
            {u"Bare", {{u"One", 1}}, false, false},
            {u"NameOnly", {{u"Only", 0}}, true, false},
        },
        {
            {u"Part", u"", {{u"label", u"String"}}},
            {u"SpecialPart", u"Part", {{u"strength", u"Real"}}},
            {u"Sample",
             u"",
             {
                 {u"real", u"Real"},
                 {u"text", u"String"},
                 {u"flag", u"Boolean"},
                 {u"count", u"UInteger64"},
                 {u"offset", u"Integer"},
                 {u"shade", u"Shade"},
                 {u"part", u"Part", false, true},
                 {u"parts", u"Part", true, true},
                 {u"link", u"Part"},
                 {u"links", u"Part", true},
                 {u"numbers", u"UInteger64", true},
                 {u"offsets", u"Integer", true},
                 {u"shades", u"Shade", true},
                 {u"reals", u"Real", true},
                 {u"texts", u"String", true},
                 {u"flags", u"Boolean", true},
             }},
            {u"Chain", u"", {{u"next", u"Chain", false, true}}},
            {u"Empty", u"", {}},
            {u"Odd", u"", {{u"bare", u"Bare"}, {u"nameOnly", u"NameOnly"}, {u"untyped", u""}}},
            {u"Clash", u"", {{u"@type", u"String"}}},
            {u"Twin", u"Part", {{u"label", u"String"}}},
        },
    };
}

// Chooses the slot kind from the type's category first and the type name last. For example, part
// (single, containment) gives Child, parts gives Children, link gives Reference and links gives
// References.
SlotKind kindOf(const PropertySpec& property, bool isClass, bool isEnumeration) {
    if (isClass) {
        if (property.containment) {
            return property.many ? SlotKind::Children : SlotKind::Child;
        }
        return property.many ? SlotKind::References : SlotKind::Reference;
    }
    // Tested before the enumeration case, so the many-valued shades becomes Values while the
    // single shade becomes Enumeration. Only a many-valued property without a type is Untyped
    // here.
    if (property.many) {
        return property.type.empty() ? SlotKind::Untyped : SlotKind::Values;
    }
    if (isEnumeration) {
        return SlotKind::Enumeration;
    }
    if (property.type == u"Real") return SlotKind::Real;
    if (property.type == u"String") return SlotKind::Text;
    if (property.type == u"Boolean") return SlotKind::Boolean;
    if (property.type == u"UInteger64") return SlotKind::Unsigned;
    if (property.type == u"Integer") return SlotKind::Signed;
    // Reached by a single property with an empty type, such as untyped of Odd, and by one whose
    // type name is none of the above.
    return SlotKind::Untyped;
}

} // namespace

// Derives from AbstractMetaPackage to use its create functions and setPropertyIndex. It keeps no
// state between runs except the uuid counter, and the result is handed back as a TestPackage.
class PackageRegistration : public orv::meta::AbstractMetaPackage {
public:
    TestPackage run(const PackageSpec& spec) {
        orv::meta::MetaRegistry* registry = orv::meta::MetaRegistry::getInstance();
        // The lock comes first, then the thaw, then the transaction. Locals are destroyed in
        // reverse, so the transaction ends before the thaw does, and the mutex is released last.
        std::lock_guard lock(registry->getMutex());
        const orv::Model model = registry->getModel();
        const orv::Model::Thawer thawed = registry->getFreezer().thaw();
        orv::Transaction transaction = model->beginTransaction(true);

        TestPackage made;
        const std::string prefix = narrow(spec.name);
        const orv::meta::Package package = createPackage(spec.name, u"http://orv.test/json/" + spec.name);
        // Registers a type under both spellings of its qualified name, for example
        // "jsontest::Sample" and "jsontest.Sample".
        const auto registerNames = [&](const orv::meta::Type& type, const std::u16string& name) {
            registry->registerType(type, nullptr, nullptr);
            registry->registerTypeNames(type, prefix + "::" + narrow(name), prefix + "." + narrow(name), "");
        };

        // Enumerations go before classes, since the property loop below finds an enumeration type
        // by its name in made.m_enumerations.
        for (const EnumerationSpec& described : spec.enumerations) {
            const orv::meta::Enum enumeration = createEnum(described.name, nextUuid());
            enumeration->setOwningPackage(package);
            enumeration->setUnderlyingType(registry->getType(u"Integer"));
            for (const auto& [name, value] : described.literals) {
                createEnumLiteral(name, value, nextUuid())->setParentEnum(enumeration);
            }
            registerNames(enumeration, described.name);
            auto* serializers = orv::meta::PropertySerializerRegistry::getInstance();
            using Form = EnumerationSerializer::Form;
            if (described.byName) {
                serializers->registerPropertySerializer(
                    enumeration, std::make_unique<EnumerationSerializer>(enumeration, Form::ByName), "");
            }
            if (described.byValue) {
                serializers->registerPropertySerializer(
                    enumeration, std::make_unique<EnumerationSerializer>(enumeration, Form::ByValue), "ID");
            }
            made.m_enumerations.emplace(described.name, enumeration);
        }

        // Metaclasses are made in a pass of their own, so that a property can refer to a class
        // described later or to its own class. The second pass adds superclasses and properties.
        std::map<std::u16string, orv::meta::Class> classes;
        for (const ClassSpec& described : spec.classes) {
            const orv::meta::Class metaClass =
                createClass(described.name, prefix + "." + narrow(described.name), false, nextUuid());
            metaClass->setOwningPackage(package);
            classes.emplace(described.name, metaClass);
        }
        for (const ClassSpec& described : spec.classes) {
            ElementClass element;
            element.metaClass = classes.at(described.name);
            if (described.superclass.empty()) {
                element.metaClass->setSuperclass(orv::ModelElement::metaClass());
            } else {
                // at() throws std::out_of_range if the superclass has not been completed by an
                // earlier turn of this loop.
                const ElementClass& base = made.m_classes.at(described.superclass);
                element.metaClass->setSuperclass(base.metaClass);
                // Inherited properties are copied to the front, which keeps their indices the same
                // in the subclass. SpecialPart has label in slot 0 and adds strength in slot 1.
                element.properties = base.properties;
                element.kinds = base.kinds;
            }
            for (const PropertySpec& property : described.properties) {
                const orv::meta::Property registered =
                    createProperty(property.name, property.many ? orv::ValueFlags::Many : orv::ValueFlags::Single,
                                   property.containment, nextUuid());
                registered->setIsOrdered(true);
                // Indices count from 1 and continue after the inherited ones, so strength of
                // SpecialPart gets index 2. This must run before the push_back below, which
                // changes the size.
                setPropertyIndex(registered, element.properties.size() + 1);
                registered->setOwningType(element.metaClass);
                const auto isClass = classes.find(property.type);
                const bool isEnumeration = made.m_enumerations.count(property.type) != 0;
                if (isClass != classes.end()) {
                    registered->setType(isClass->second);
                } else if (isEnumeration) {
                    registered->setType(made.m_enumerations.at(property.type));
                } else if (!property.type.empty()) {
                    // Anything that is neither a class nor an enumeration of this package is
                    // looked up in the registry by name. A property with an empty type never has
                    // setType called.
                    registered->setType(registry->getType(property.type));
                }
                // Both vectors grow together, so that one slot number addresses the property and
                // its kind.
                element.properties.push_back(registered);
                element.kinds.push_back(kindOf(property, isClass != classes.end(), isEnumeration));
            }
            registerNames(element.metaClass, described.name);
            // The move empties element, so this has to stay the last use of it in the turn.
            made.m_classes.emplace(described.name, std::move(element));
        }

        // The package is complete by now and is committed before it is registered as a root. An
        // exception earlier in the run leaves the transaction uncommitted.
        transaction.commit();
        registry->registerRootPackage(package);
        return made;
    }

private:
    // The counter is shared by all packages, so no two registered parts get the same uuid. The
    // first call ends in 000000000001. Calls come only from run(), which holds the registry's
    // mutex.
    static std::string nextUuid() {
        static unsigned long counter = 0;
        // A uuid's text has 36 characters, and one more is needed for the terminating null.
        char text[37];
        std::snprintf(text, sizeof text, "7e570000-0000-4000-8000-%012lu", ++counter);
        return text;
    }
};

std::size_t ElementClass::slotOf(std::u16string_view name) const {
    // The first match wins. Twin declares label again beside the inherited one, so asking for
    // label yields slot 0, the inherited property, and not slot 1.
    for (std::size_t slot = 0; slot < properties.size(); ++slot) {
        if (properties[slot]->getName() == name) {
            return slot;
        }
    }
    throw std::out_of_range("no property " + narrow(name) + " in class " + narrow(metaClass->getName()));
}

const ElementClass& TestPackage::classNamed(std::u16string_view name) const {
    // The maps use std::less<>, which lets find() compare against the view without building a
    // std::u16string.
    const auto found = m_classes.find(name);
    if (found == m_classes.end()) {
        throw std::out_of_range("no test class " + narrow(name));
    }
    return found->second;
}

const orv::meta::Enum& TestPackage::enumerationNamed(std::u16string_view name) const {
    const auto found = m_enumerations.find(name);
    if (found == m_enumerations.end()) {
        throw std::out_of_range("no test enumeration " + narrow(name));
    }
    return found->second;
}

const TestPackage& sceneGraphPackage() {
    // The static is initialised once, even if several threads call first. The package is never
    // deleted, so references taken from it stay valid until the process ends.
    static const TestPackage* const package = new TestPackage(PackageRegistration().run(sceneGraphSpec()));
    return *package;
}

const TestPackage& jsonTestPackage() {
    // Registered independently of the scene-graph package. Whichever of the two is asked for first
    // takes the lower uuids.
    static const TestPackage* const package = new TestPackage(PackageRegistration().run(jsonTestSpec()));
    return *package;
}

} // namespace orvjson
