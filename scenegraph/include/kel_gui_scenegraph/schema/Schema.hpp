// Schema.hpp - the metamodel of the package kel_gui_scenegraph as data.
//
// One row per package, class, property, enumeration and literal, with every identifier, flag and
// default text. Registration and the element classes take their data from these tables; nothing
// else in the package repeats them. The handle numbers follow from the rows' order and are
// computed here, never written. The checks at the end turn an inconsistent edit into a build error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kel_gui_scenegraph::schema {

/// What a property holds: a primitive type of the framework, an enumeration or an element class.
enum class PropertyType : std::uint8_t { Real, String, Boolean, UInteger64, Enumeration, Class };

// Together with the type this decides what a property gets: hasQueryHandle refuses a handle only
// for Many with a type other than Class, and memberGroupOf sorts constraint-set members by both.
// The checks at the end also tie it to the uniqueness flag.
enum class Multiplicity : std::uint8_t { Single, Many };

/// Whether the registration marks the property unique, or leaves the framework's default.
enum class Uniqueness : std::uint8_t { Unique, NotSet };

/// The default value registered for a property: a text, an empty optional, or nothing at all.
struct DefaultValue {
    // None belongs to class-typed and many-valued properties, Empty and Text to single values of
    // primitive or enumeration type. A static_assert in SchemaLookup.hpp compares the two and
    // stops the build when a row breaks the rule.
    enum class Kind : std::uint8_t { None, Empty, Text };
    Kind kind;
    std::string_view value;  ///< the text of a Text default

    static constexpr DefaultValue none() { return {Kind::None, {}}; }
    // Differs from none() in that a default is still registered, only without a text. realDefault
    // and enumerationDefault both read it as zero.
    static constexpr DefaultValue empty() { return {Kind::Empty, {}}; }
    // Keeps a view, not a copy, so the characters must outlive the row; the tables pass string
    // literals. A Real text must suit parseDecimal (digits and at most one point, no sign or
    // exponent, 1 to 15 digits), and an enumeration text must be the name of one of its literals.
    static constexpr DefaultValue text(std::string_view t) { return {Kind::Text, t}; }
};

// Names must be unique within a class, because propertyRow returns the first match and would never
// reach a second row of the same name.
struct PropertyRow {
    std::string_view name;
    // The property's handle number is the class's handle plus this index, which is why counting
    // starts at 1: offset 0 is the class itself.
    std::uint32_t index;      ///< 1-based position in the class's declaration order
    PropertyType type;
    // For an enumeration this is the key enumerationRow searches by, and for a class it must equal
    // the kSchemaClass of the handle's value type, or memberAgreesWithRow rejects the member.
    std::string_view typeName; ///< "Real", "String", "Boolean", "UInteger64", or a class or enumeration name
    Multiplicity multiplicity;
    bool containment;          ///< true exactly for the properties of class type
    Uniqueness uniqueness;
    DefaultValue defaultValue;
    // uuidBytes accepts 36 characters with lower-case hexadecimal digits only; an upper-case digit
    // counts as malformed.
    std::string_view uuid;
};

// The field order is the order of the initialisers in kClassRows, so a new field with a default
// belongs at the end, or every row has to change with it.
struct ClassRow {
    std::string_view name;
    std::string_view dottedTypeName;  ///< also the qualified name given when the class is created
    std::string_view nativeTypeName;
    std::string_view uuid;
    // A view of one of the property arrays below. Copying a row copies the view only, so the
    // numbered rows in kClasses still refer to those same arrays.
    std::span<PropertyRow const> properties;
    std::uint32_t handle = 0;  ///< position of the class handle in the meta-package (computed below)
};

struct LiteralRow {
    std::string_view name;
    // Must equal the literal's position in its array, counted from 0; literalsAreNumbered enforces
    // it.
    std::int32_t value;
    std::string_view uuid;
};

// Mirrors ClassRow with literals in place of properties, so one numbering function serves both.
// enumerationRow finds a row by its short name or by its dotted name.
struct EnumerationRow {
    std::string_view name;
    std::string_view dottedTypeName;
    std::string_view nativeTypeName;
    std::string_view uuid;
    std::span<LiteralRow const> literals;
    std::uint32_t handle = 0;  ///< position of the enumeration handle in the meta-package (computed below)
};

// Also the last segment of kSubPackageUriPath; the two have to change together.
inline constexpr std::string_view kPackageName = "kel_gui_scenegraph";
inline constexpr std::string_view kRootPackageUuid = "1d6bd085-85bf-385e-be5d-ff1a891cf64e";
inline constexpr std::string_view kUriScheme = "http";
// Kept without the scheme, which stands apart in kUriScheme. kSubPackageUriPath must start with
// this text.
inline constexpr std::string_view kRootPackageUriPath = "/orv/kel_gui_appdevel/19700101";
// Must be the root path, a slash and the package name, which SchemaLookup.hpp asserts by length
// and by content: 30 + 1 + 18 = 49 characters.
inline constexpr std::string_view kSubPackageUriPath = "/orv/kel_gui_appdevel/19700101/kel_gui_scenegraph";

// The meta-package's handle numbers: 0 the root package, 1 the sub-package, each class followed by
// its properties in index order, the registry's "UInteger64", each enumeration followed by its
// literals. Only the first two are fixed; the rest are counted from the tables at the end.
inline constexpr std::uint32_t kRootPackageHandle = 0;
// Class numbering starts right after this number, so Color has handle 2.
inline constexpr std::uint32_t kSubPackageHandle = 1;

// One row a line, however long: the tables are read by rows and columns.
// clang-format off
inline constexpr PropertyRow kColorProperties[] = {
    {"r", 1, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0.5"), "0e601619-c780-3cce-93d2-a3f70f50613e"},
    {"g", 2, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0.5"), "850730fe-7656-3d52-80be-d23e5b2951c5"},
    {"b", 3, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0.5"), "adae1008-e452-35ae-9dcb-f359e1a3098a"},
    {"a", 4, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("1.0"), "34520f3a-d391-30de-b0de-f95036c49202"},
};
// Declaration order is not member order in the constraint set: there the attributes come first, so
// Curve's members run name, isClosed, vertices, salientPts, salientDirs, that is indices 1, 3, 2,
// 4, 5.
inline constexpr PropertyRow kCurveProperties[] = {
    {"name", 1, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "63c45082-19ab-31c3-9d2b-2fa94f52370e"},
    {"vertices", 2, PropertyType::Class, "Vector3", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "4016e18a-d49a-31ba-b03d-adb81fae38b7"},
    {"isClosed", 3, PropertyType::Boolean, "Boolean", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "c322d9c6-00e9-3f07-83a7-e2afbe60a472"},
    {"salientPts", 4, PropertyType::Class, "Point", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "8efc4f0d-e898-33eb-b60d-5eb9638fe000"},
    {"salientDirs", 5, PropertyType::Class, "Direction", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "9f6f175c-5431-3460-9b8d-90e00e6b51fa"},
};
// A single element-typed property such as dir is contained and marked unique, but registers no
// default.
inline constexpr PropertyRow kDirectionProperties[] = {
    {"name", 1, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "d8aaa696-e012-3463-a4b1-820a9fab08ea"},
    {"dir", 2, PropertyType::Class, "Vector3", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "4c18a1d9-cc96-3b2a-bf15-17c01ff2ba99"},
};
// The one many-valued property of a primitive type in these tables. hasQueryHandle is false for
// it, so Face's constraint set must have no members, and classQueryHandle refuses such a binding
// at compile time.
inline constexpr PropertyRow kFaceProperties[] = {
    {"indices", 1, PropertyType::UInteger64, "UInteger64", Multiplicity::Many, false, Uniqueness::NotSet, DefaultValue::none(), "3aefe17e-66f2-3db8-ba86-0537bc1d72c2"},
};
// The enumeration defaults are literal names that literalValue looks up in the enumeration named
// by the row: "ReferenceFrame" in Source and "PLUS_X" in DirectedAxis both give 0. Renaming a
// literal means changing these texts as well.
inline constexpr PropertyRow kFrameProperties[] = {
    {"name", 1, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "ed1ab467-1e87-3919-aece-13bdee7453d7"},
    {"id", 2, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "770ca0cf-67c6-3ba0-9621-eac838a4d100"},
    {"originSource", 3, PropertyType::Enumeration, "Source", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("ReferenceFrame"), "d0852db9-f6ef-331d-82ce-ec49e8b05595"},
    {"originFeatureName", 4, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "b8ff62f3-0b11-350c-8c7e-2f5c0107cefc"},
    {"primaryAxis", 5, PropertyType::Enumeration, "DirectedAxis", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("PLUS_X"), "5e61ff79-79e1-3ae4-8cd9-a726860efa53"},
    {"primaryAxisSource", 6, PropertyType::Enumeration, "Source", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("ReferenceFrame"), "56e6eed5-ae8a-3e38-af2a-0fddfc43c15f"},
    {"primaryAxisSourceDir", 7, PropertyType::Enumeration, "DirectedAxis", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("PLUS_X"), "4b6a23ea-5218-36a0-bea7-3822002430dd"},
    {"primaryAxisFeatureName", 8, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "c0169fb4-eb86-3960-99fa-2ada57a2bfb8"},
    {"secondaryAxis", 9, PropertyType::Enumeration, "DirectedAxis", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("PLUS_X"), "1703a75e-d0b3-328f-b48b-b5ac949e96b6"},
    {"secondaryAxisSource", 10, PropertyType::Enumeration, "Source", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("ReferenceFrame"), "cfa616f0-f023-3cd5-8ffb-96bcd481e652"},
    {"secondaryAxisSourceDir", 11, PropertyType::Enumeration, "DirectedAxis", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("PLUS_X"), "8c57e8cf-0e9f-3bff-9c0b-deed062b4157"},
    {"secondaryAxisFeatureName", 12, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "72c091f3-e881-3e3b-909f-52195f05c92d"},
    {"toRefTransform", 13, PropertyType::Class, "Transform3", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "8b96acd8-c038-3fbc-aec2-9f5693c623bd"},
};
// Point has handle 32, so name is 33 and coords is 34.
inline constexpr PropertyRow kPointProperties[] = {
    {"name", 1, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "f27df72e-52d8-3839-8a6b-0aeae1c9f867"},
    {"coords", 2, PropertyType::Class, "Vector3", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "0153eb30-acd6-3ab3-9e3c-258d87eec9b2"},
};
// color is declared last but is single, so in the constraint set it comes second, after name and
// before the many-valued points, curves, surfaces and frames.
inline constexpr PropertyRow kRenderableProperties[] = {
    {"name", 1, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "a7f35039-d3e6-31a1-9176-0e52f929a316"},
    {"points", 2, PropertyType::Class, "Point", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "8c6c4785-67c2-3bab-b499-e22e8d1286e8"},
    {"curves", 3, PropertyType::Class, "Curve", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "c4164544-2781-3254-81a9-c4231623ef49"},
    {"surfaces", 4, PropertyType::Class, "Surface", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "1cb298b7-fdf4-37f2-a193-6fda4e648ce2"},
    {"frames", 5, PropertyType::Class, "Frame", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "83acc7d2-83ba-3404-a385-14c035994b6b"},
    {"color", 6, PropertyType::Class, "Color", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "14bfdd36-8b59-3cad-8310-eeaf688a09de"},
};
// parseDecimal reads "0.0" as mantissa 0 over scale 10, which is 0.0.
inline constexpr PropertyRow kRotationProperties[] = {
    {"axis", 1, PropertyType::Class, "Vector3", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "c92ba94a-20ff-37db-89d0-bd7a82349815"},
    {"angle", 2, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0.0"), "d266885c-7a98-30b9-8666-b06edb5e1037"},
};
// SceneGraph has no attributes, so both members of its constraint set are in the many-valued group
// and keep their declaration order.
inline constexpr PropertyRow kSceneGraphProperties[] = {
    {"renderables", 1, PropertyType::Class, "Renderable", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "b5ace27c-2c0b-37c3-91ac-e7803b5ed790"},
    {"transforms", 2, PropertyType::Class, "Transform3", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "38e82a55-328c-359f-a25a-bcbdb3ec2d39"},
};
// vertices and normals share the type Vector3 and differ only by name, index and UUID, so a lookup
// has to go by property name and not by type.
inline constexpr PropertyRow kSurfaceProperties[] = {
    {"name", 1, PropertyType::String, "String", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "35e6a120-6640-3bde-b370-82f2acfe041a"},
    {"vertices", 2, PropertyType::Class, "Vector3", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "d54aed77-94da-330f-8748-5946d02e0724"},
    {"normals", 3, PropertyType::Class, "Vector3", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "844c059d-9541-383f-aca0-47a823328649"},
    {"faces", 4, PropertyType::Class, "Face", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "ab54ea4f-6282-3dfc-9a9c-e9cc6ea35401"},
    {"salientPts", 5, PropertyType::Class, "Point", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "60a42906-0091-38c9-bd99-95823f31f10f"},
    {"salientDirs", 6, PropertyType::Class, "Direction", Multiplicity::Many, true, Uniqueness::NotSet, DefaultValue::none(), "5fe5a7a7-856f-3d29-b0af-0c28714d2aa3"},
    {"hasFaceNormals", 7, PropertyType::Boolean, "Boolean", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "06638995-b644-3889-a35b-b6690a585f49"},
};
// The constraint set lists scale first although its index is 3, because attributes come before the
// element-typed rotation and translation.
inline constexpr PropertyRow kTransform3Properties[] = {
    {"rotation", 1, PropertyType::Class, "Rotation", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "27baebf4-ab9c-3009-8cc5-04f71a45311d"},
    {"translation", 2, PropertyType::Class, "Vector3", Multiplicity::Single, true, Uniqueness::Unique, DefaultValue::none(), "64da0fc8-7bec-335f-a895-d990d0d4f5ff"},
    {"scale", 3, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::empty(), "1a2a99d0-20c6-3803-a510-331ae7e22969"},
};
// A default without a point is valid too: "0" leaves the scale of parseDecimal at 1, giving 0 / 1
// = 0.0.
inline constexpr PropertyRow kVector3Properties[] = {
    {"x", 1, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0"), "a46828d7-923f-39cc-8f4c-768048c96357"},
    {"y", 2, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0"), "78d46ed5-4d0b-391f-a1ef-905b6a6fe7d7"},
    {"z", 3, PropertyType::Real, "Real", Multiplicity::Single, false, Uniqueness::Unique, DefaultValue::text("0"), "25a89425-bb76-36cb-aed2-61a0b39d2f63"},
};

// The literals' values are their positions, so a new one goes at the end if the existing values
// are to stay. It still raises the handles of the enumerations that follow.
inline constexpr LiteralRow kAxisLiterals[] = {
    {"Primary", 0, "77882183-7ce8-3781-b61d-7cf1f5708309"},
    {"Secondary", 1, "3fd12ea2-fa9e-3f32-8fbb-b34fefc8d142"},
};
// With DirectedAxis at handle 68, a literal's handle is 68 + 1 + its value: PLUS_X is 69 and
// MINUS_Z is 74.
inline constexpr LiteralRow kDirectedAxisLiterals[] = {
    {"PLUS_X", 0, "9b888fb5-44b9-3ea1-b8f2-259e1f2d1f9b"},
    {"MINUS_X", 1, "140c6236-b98e-34d5-8b2b-7abd2aa71843"},
    {"PLUS_Y", 2, "9fad20a5-f4f8-3d14-91e2-4c11b3979414"},
    {"MINUS_Y", 3, "fd94e91f-fe3e-3c81-bbd5-4d6745b69021"},
    {"PLUS_Z", 4, "357f85d0-058d-36aa-8dc0-26952b07f38a"},
    {"MINUS_Z", 5, "b19fb7bd-a557-3bca-882f-1399cb66df5e"},
};
// Source is the last enumeration, so a literal appended here moves no existing handle and only
// raises kHandleCount.
inline constexpr LiteralRow kSourceLiterals[] = {
    {"ReferenceFrame", 0, "c239e30f-5a91-3b91-ab95-7e254037280e"},
    {"CenterOfMassFrame", 1, "8fb00c88-1f39-3fba-9a4a-69fd5c752ab3"},
    {"GeometricFeature", 2, "11cde73b-c887-3530-bb13-9bb030c3a2e4"},
};

// The rows as written, with handle still 0, which is the root package's number; read kClasses
// instead wherever a handle is needed. The order is alphabetical, as classPosition documents, and
// decides the numbering: a class or property inserted here raises every later handle.
inline constexpr ClassRow kClassRows[] = {
    {"Color", "kel_gui_scenegraph.Color", "kel_gui_scenegraph::Color", "e939830d-fc94-31d4-9a02-18fe66b0ca77", kColorProperties},
    {"Curve", "kel_gui_scenegraph.Curve", "kel_gui_scenegraph::Curve", "c565bfbd-a788-3a68-b052-ceac52d14941", kCurveProperties},
    {"Direction", "kel_gui_scenegraph.Direction", "kel_gui_scenegraph::Direction", "67847811-02ea-3d4f-b461-e1196e1aacb3", kDirectionProperties},
    {"Face", "kel_gui_scenegraph.Face", "kel_gui_scenegraph::Face", "73e3effa-b5e2-3ce9-86a0-deb8f1632a97", kFaceProperties},
    {"Frame", "kel_gui_scenegraph.Frame", "kel_gui_scenegraph::Frame", "6b84bf6b-d35a-351a-b054-644432d1ab33", kFrameProperties},
    {"Point", "kel_gui_scenegraph.Point", "kel_gui_scenegraph::Point", "f320adc0-fe93-34fd-90df-6e5dacccabb6", kPointProperties},
    {"Renderable", "kel_gui_scenegraph.Renderable", "kel_gui_scenegraph::Renderable", "94258cf8-e1ec-3ba6-a843-d988f996824d", kRenderableProperties},
    {"Rotation", "kel_gui_scenegraph.Rotation", "kel_gui_scenegraph::Rotation", "935a7e80-1ec9-3d83-9474-5586cc7aa039", kRotationProperties},
    {"SceneGraph", "kel_gui_scenegraph.SceneGraph", "kel_gui_scenegraph::SceneGraph", "ce47c5e6-ed3b-3506-89f8-f47bf00ce5cd", kSceneGraphProperties},
    {"Surface", "kel_gui_scenegraph.Surface", "kel_gui_scenegraph::Surface", "858210e3-5d23-3b04-9941-14de13179bfa", kSurfaceProperties},
    {"Transform3", "kel_gui_scenegraph.Transform3", "kel_gui_scenegraph::Transform3", "f18cc4b0-b821-3830-9fd8-005c8364c244", kTransform3Properties},
    {"Vector3", "kel_gui_scenegraph.Vector3", "kel_gui_scenegraph::Vector3", "5f409da7-0bb6-3600-9f61-ff0b50e04ae4", kVector3Properties},
};

// Also unnumbered; kEnumerations holds the rows with their handles. These handles come after those
// of the classes, so a change to a class table moves them too.
inline constexpr EnumerationRow kEnumerationRows[] = {
    {"Axis", "kel_gui_scenegraph.Axis", "kel_gui_scenegraph::Axis", "055f0695-4fb6-3f6f-9dde-b80006c01f14", kAxisLiterals},
    {"DirectedAxis", "kel_gui_scenegraph.DirectedAxis", "kel_gui_scenegraph::DirectedAxis", "b133f527-6f08-324a-804f-7d246d720ce3", kDirectedAxisLiterals},
    {"Source", "kel_gui_scenegraph.Source", "kel_gui_scenegraph::Source", "24a1441f-7877-36b3-9d28-e2ec22221241", kSourceLiterals},
};
// clang-format on

// ---- handle numbers -----------------------------------------------------------------------------

namespace detail {

/// `rows` with their handle numbers: the first is `first`, each next one follows the previous row
/// and its `members` (properties or literals).
template <class Row, std::size_t N, class Members>
constexpr std::array<Row, N> numbered(Row const (&rows)[N], std::uint32_t first, Members members) {
    // Works on a copy because the source rows are constant. The span members view arrays of static
    // storage, so the copies can be constants themselves.
    std::array<Row, N> result{};
    std::uint32_t next = first;
    for (std::size_t i = 0; i < N; ++i) {
        // The whole row is copied first; setting the handle before this would let the source row's
        // 0 overwrite it.
        result[i] = rows[i];
        result[i].handle = next;
        // Leaves room for the row and its members: Color takes 2 and its four properties 3 to 6,
        // so Curve gets 2 + 1 + 4 = 7.
        next += 1 + static_cast<std::uint32_t>((rows[i].*members).size());
    }
    return result;
}

// Gives the first free number after the last row and its members. It takes the std::array that
// numbered returns, so the unnumbered source tables do not fit, and it needs at least one row.
template <class Row, std::size_t N, class Members>
constexpr std::uint32_t handleAfter(std::array<Row, N> const& rows, Members members) {
    return rows[N - 1].handle + 1 + static_cast<std::uint32_t>((rows[N - 1].*members).size());
}

}  // namespace detail

// Runs from Color at 2 to Vector3 at 60, whose properties end at 63. The member pointer tells
// numbered which span to count.
inline constexpr std::array kClasses = detail::numbered(kClassRows, kSubPackageHandle + 1, &ClassRow::properties);
// Comes to 60 + 1 + 3 = 64, a single number between the classes and the enumerations.
inline constexpr std::uint32_t kUInteger64Handle = detail::handleAfter(kClasses, &ClassRow::properties);
// Gives Axis 65, DirectedAxis 68 and Source 75.
inline constexpr std::array kEnumerations =
    detail::numbered(kEnumerationRows, kUInteger64Handle + 1, &EnumerationRow::literals);
// One past the last literal: 75 + 1 + 3 = 79, so valid handles are 0 to 78. It sizes kHandleKinds,
// whose builder visits each number once.
inline constexpr std::uint32_t kHandleCount = detail::handleAfter(kEnumerations, &EnumerationRow::literals);

// ---- consistency of the tables ------------------------------------------------------------------

namespace detail {

// The handle arithmetic depends on this: with a gap or a repeated index, class handle plus index
// would name another property or run into the next class.
constexpr bool propertiesAreNumbered(ClassRow const& c) {
    for (std::size_t i = 0; i < c.properties.size(); ++i) {
        if (c.properties[i].index != i + 1) return false;
    }
    return true;
}

// Checks two rules for each property: containment goes with class type and only with it, and
// Single goes with Unique just as Many goes with NotSet.
constexpr bool containmentMatchesClassType() {
    for (ClassRow const& c : kClasses) {
        for (PropertyRow const& p : c.properties) {
            if (p.containment != (p.type == PropertyType::Class)) return false;
            if ((p.multiplicity == Multiplicity::Single) != (p.uniqueness == Uniqueness::Unique)) return false;
        }
    }
    return true;
}

// Stops at the first literal whose value differs from its position, for example when a row is
// inserted in the middle without renumbering those after it.
constexpr bool literalsAreNumbered() {
    for (EnumerationRow const& e : kEnumerations) {
        for (std::size_t i = 0; i < e.literals.size(); ++i) {
            if (e.literals[i].value != static_cast<std::int32_t>(i)) return false;
        }
    }
    return true;
}

}  // namespace detail

// Adding or removing a class or an enumeration fails here until the counts are changed too.
static_assert(std::size(kClasses) == 12 && std::size(kEnumerations) == 3);
static_assert(detail::containmentMatchesClassType());
static_assert(detail::literalsAreNumbered());
// Applies the index check to every class, since propertiesAreNumbered looks at one row only.
static_assert([] {
    for (ClassRow const& c : kClasses) {
        if (!detail::propertiesAreNumbered(c)) return false;
    }
    return true;
}());

}  // namespace kel_gui_scenegraph::schema
