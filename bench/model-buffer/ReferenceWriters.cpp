// ReferenceWriters.cpp - RapidJSON's Writer and an nlohmann-json document.
#include "ReferenceWriters.hpp"

#include <nlohmann/json.hpp>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace bench {

namespace {

using OrderedJson = nlohmann::ordered_json;

// What follows the surface's faces, and the renderable's members after its surfaces: the same for
// every mesh, written once from this text.
const OrderedJson& surfaceTail()
{
    // Parsed on the first call only. The benchmark's referencesAgree runs both writers before
    // anything is measured, so the parse stays out of the timed and counted builds. The ordered
    // document keeps the members as they stand in the text, and that is the order in which both
    // writers put them out.
    static const OrderedJson tail = OrderedJson::parse(
        R"({"salientPts":[{"name":"","coords":{"x":0,"y":0,"z":0}}],"salientDirs":[{"name":"","dir":{"x":0,"y":0,"z":0}}],)"
        R"("hasFaceNormals":true})");
    return tail;
}

const OrderedJson& renderableTail()
{
    // Numbers keep their kind through the parse: 0 and 1 stay integers and are written without a
    // decimal point, while 0.7 becomes a double.
    static const OrderedJson tail = OrderedJson::parse(
        R"({"frames":[{"name":"","id":"Port","originSource":"ReferenceFrame","originFeatureName":"","primaryAxis":"PLUS_X",)"
        R"("primaryAxisSource":"ReferenceFrame","primaryAxisSourceDir":"PLUS_X","primaryAxisFeatureName":"",)"
        R"("secondaryAxis":"PLUS_Y","secondaryAxisSource":"ReferenceFrame","secondaryAxisSourceDir":"PLUS_Y",)"
        R"("secondaryAxisFeatureName":"","toRefTransform":{"rotation":{"axis":{"x":1,"y":0,"z":0},"angle":0},)"
        R"("translation":{"x":0,"y":0,"z":0},"scale":1}}],"color":{"r":0.7,"g":0.7,"b":0.7,"a":1}})");
    return tail;
}

using RapidWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The small constant parts, walked member by member.
void writeValue(RapidWriter& writer, const OrderedJson& value)
{
    switch (value.type()) {
    case OrderedJson::value_t::object:
        writer.StartObject();
        for (const auto& [key, member] : value.items()) {
            writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
            writeValue(writer, member);
        }
        writer.EndObject();
        break;
    case OrderedJson::value_t::array:
        writer.StartArray();
        for (const OrderedJson& entry : value) {
            writeValue(writer, entry);
        }
        writer.EndArray();
        break;
    case OrderedJson::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
        break;
    }
    case OrderedJson::value_t::boolean: writer.Bool(value.get<bool>()); break;
    case OrderedJson::value_t::number_unsigned:
    // The parser stores integers without a minus sign as unsigned, so both kinds arrive here; the
    // tails hold only 0 and 1, which fit a signed 64-bit value.
    case OrderedJson::value_t::number_integer: writer.Int64(value.get<std::int64_t>()); break;
    // Doubles such as the colour's 0.7 come here. A null would come here too and make get throw,
    // but the tails contain none.
    default: writer.Double(value.get<double>()); break;
    }
}

// Writes the members without opening or closing an object, so the caller must be inside an open
// one; this is how a tail continues the object that the caller has begun.
void writeMembers(RapidWriter& writer, const OrderedJson& object)
{
    for (const auto& [key, member] : object.items()) {
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writeValue(writer, member);
    }
}

// The coordinates must be finite, as JSON has no form for NaN or infinity. The key order x, y, z
// has to match vectorDocument, because the documents are compared with their members in order.
void writeVector(RapidWriter& writer, const rigo::geom::Point3& xyz)
{
    writer.StartObject();
    writer.Key("x", 1);
    writer.Double(xyz[0]);
    writer.Key("y", 1);
    writer.Double(xyz[1]);
    writer.Key("z", 1);
    writer.Double(xyz[2]);
    writer.EndObject();
}

OrderedJson vectorDocument(const rigo::geom::Point3& xyz)
{
    OrderedJson vector = OrderedJson::object();
    vector["x"] = xyz[0];
    vector["y"] = xyz[1];
    vector["z"] = xyz[2];
    return vector;
}

} // namespace

// Streams the text directly from the polygon set without building a document. Every Start call
// needs its End call in the right place, and the members must come in the same order as in
// nlohmannText.
std::string rapidJsonText(const rigo::geom::PolygonSet& polygons, const std::string& surfaceName)
{
    rapidjson::StringBuffer buffer;
    RapidWriter writer(buffer);
    writer.StartObject();
    writer.Key("roots");
    writer.StartArray();
    writer.StartObject();
    writer.Key("@type");
    writer.String("kel_gui_scenegraph.Renderable");
    writer.Key("name");
    writer.String("XYZ");
    writer.Key("surfaces");
    writer.StartArray();
    writer.StartObject();
    writer.Key("name");
    writer.String(surfaceName.c_str(), static_cast<rapidjson::SizeType>(surfaceName.size()));
    writer.Key("vertices");
    writer.StartArray();
    for (const rigo::geom::Point3& vertex : polygons.vertices()) {
        writeVector(writer, vertex);
    }
    writer.EndArray();
    writer.Key("normals");
    writer.StartArray();
    // Both kinds of normal share one array, vertex normals first, so the normal of face f stands
    // at numVertexNormals() + f: with 5,041 vertex normals, face 0 has entry 5,041.
    for (std::size_t i = 0; i < polygons.numVertexNormals(); ++i) {
        writeVector(writer, polygons.vertexNormal(i));
    }
    for (const rigo::geom::Point3& normal : polygons.faceNormals()) {
        writeVector(writer, normal);
    }
    writer.EndArray();
    writer.Key("faces");
    writer.StartArray();
    for (const rigo::geom::PolygonSet::Face& face : polygons.faces()) {
        writer.StartObject();
        writer.Key("indices");
        writer.StartArray();
        // Each face is written as a triangle, so exactly three corners are read from it.
        for (std::size_t corner = 0; corner < 3; ++corner) {
            writer.Uint64(face[corner]);
        }
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
    // The surface object is still open here, so the tail's members land after its faces. The tail
    // states hasFaceNormals as true whatever the set holds, so the polygons are expected to have
    // face normals.
    writeMembers(writer, surfaceTail());
    writer.EndObject();
    writer.EndArray();
    writeMembers(writer, renderableTail());
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
    // The buffer ends with this function, so its text is copied into the returned string, with the
    // size given rather than searched for.
    return {buffer.GetString(), buffer.GetSize()};
}

std::string nlohmannText(const rigo::geom::PolygonSet& polygons, const std::string& surfaceName)
{
    OrderedJson surface = OrderedJson::object();
    surface["name"] = surfaceName;
    // An ordered object keeps its members in a vector, so adding a key may move the earlier ones.
    // This reference, like normals and faces below, is therefore used only until the next key is
    // added.
    OrderedJson& vertices = surface["vertices"] = OrderedJson::array();
    for (const rigo::geom::Point3& vertex : polygons.vertices()) {
        vertices.push_back(vectorDocument(vertex));
    }
    OrderedJson& normals = surface["normals"] = OrderedJson::array();
    for (std::size_t i = 0; i < polygons.numVertexNormals(); ++i) {
        normals.push_back(vectorDocument(polygons.vertexNormal(i)));
    }
    for (const rigo::geom::Point3& normal : polygons.faceNormals()) {
        normals.push_back(vectorDocument(normal));
    }
    OrderedJson& faces = surface["faces"] = OrderedJson::array();
    for (const rigo::geom::PolygonSet::Face& face : polygons.faces()) {
        OrderedJson entry = OrderedJson::object();
        entry["indices"] = OrderedJson::array({face[0], face[1], face[2]});
        faces.push_back(std::move(entry));
    }
    // The tail shares no key with the surface, so update replaces nothing and appends the members
    // in their own order.
    surface.update(surfaceTail());

    OrderedJson renderable = OrderedJson::object();
    renderable["@type"] = "kel_gui_scenegraph.Renderable";
    renderable["name"] = "XYZ";
    // array makes the braces a list of one element rather than a copy of the surface, and the move
    // spares a second copy of the whole mesh tree.
    renderable["surfaces"] = OrderedJson::array({std::move(surface)});
    renderable.update(renderableTail());
    OrderedJson document = OrderedJson::object();
    document["roots"] = OrderedJson::array({std::move(renderable)});
    // Without an indent argument dump writes compact text, as RapidJSON's Writer does. The whole
    // tree is still alive while the text grows, so the peak of this build includes both.
    return document.dump();
}

} // namespace bench
