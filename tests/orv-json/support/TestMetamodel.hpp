// TestMetamodel.hpp - the JSON writer tests' own metamodels, registered like generated packages.
//
// Two packages, each described as data and registered on first use:
//   "kel_gui_scenegraph": the scene-graph package's classes, properties and enumerations, taken
//       from the scene-graph schema table, so that the tests write the very names of the model
//       buffers;
//   "jsontest": small classes for the writer's edge cases (every primitive type, references, a
//       subclass, enumerations with and without their serialisers, names the layout reserves).
// Enumerations get the tests' own property serialisers under the keys "" (by name) and "ID" (by
// value) where their description asks for them.
#pragma once

#include <orv/meta/MetaHandles.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvjson {

/// How an element of a test class keeps a property.
enum class SlotKind {
    Real,
    Text,
    Boolean,
    Unsigned,
    Signed,
    Enumeration,
    Child,
    Reference,
    Children,
    References,
    Values,
    Untyped
};

/// One registered test class: its metaclass and its properties (inherited ones first) by index.
struct ElementClass {
    orv::meta::Class metaClass;
    std::vector<orv::meta::Property> properties; ///< property of index i at i - 1
    std::vector<SlotKind> kinds;                 ///< the same order

    /// The 0-based slot of the property with this name; std::out_of_range if there is none.
    std::size_t slotOf(std::u16string_view name) const;
};

/// A registered test package.
class TestPackage {
public:
    const ElementClass& classNamed(std::u16string_view name) const;
    const orv::meta::Enum& enumerationNamed(std::u16string_view name) const;

private:
    friend class PackageRegistration;
    std::map<std::u16string, ElementClass, std::less<>> m_classes;
    std::map<std::u16string, orv::meta::Enum, std::less<>> m_enumerations;
};

const TestPackage& sceneGraphPackage();
const TestPackage& jsonTestPackage();

} // namespace orvjson
