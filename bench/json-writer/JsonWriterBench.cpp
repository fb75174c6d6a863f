// JsonWriterBench.cpp - the JSON writer on the model buffer of one surface (vertices, vertex and
// face normals, faces), against references that write the same shape of text straight from the
// mesh arrays: RapidJSON's Writer (the near-limit of a general JSON writer) and plain
// std::to_chars appends (the floor of producing the text at all). "ReflectiveReadsOnly" reads
// every property the writer reads, through the same reflective calls, and writes nothing: the part
// of the writer's time that belongs to the element classes.
#include "Element.hpp"
#include "TestMetamodel.hpp"
#include "Writing.hpp"

#include <orv/PrimitiveValueVisitor.hpp>

#include <benchmark/benchmark.h>

#ifdef KEL_HAVE_RAPIDJSON
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using orvjson::Element;

// Times several ways of turning one generated triangle mesh into JSON text. gridMesh fills plain
// arrays; modelOf copies them into an element model for the serializer and the reflective reader,
// while the reference writers take the arrays directly. The mesh and the model are made before the
// timed loop, so only reading and writing count. The text writers run through measure, which gives
// each pass an empty string and reports the same counters for each.
struct Mesh {
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<double, 3>> vertexNormals;
    std::vector<std::array<std::uint64_t, 3>> faces;
    std::vector<std::array<double, 3>> faceNormals;
};

// Divides by the length without a check, so the vector must not be zero. The callers here keep to
// that: the grid passes z = 1, and the face normals start from a vector whose z is positive.
std::array<double, 3> normalised(double x, double y, double z) {
    const double length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

/// A wavy grid of about `triangles` triangles.
Mesh gridMesh(long triangles) {
    // Each grid cell gives two triangles, so the side is the root of half the request, rounded
    // down. For 10,000 that is 70, which makes 9,800 triangles; for 200,000 it is 316, which makes
    // 199,712. A request below 2 gives side 0 and a division by zero in the coordinates.
    const auto side = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(triangles) / 2.0));
    Mesh mesh;
    // Runs to `side` inclusive, because a row of cells needs one more vertex than it has cells:
    // side 70 gives 71 x 71 = 5,041 vertices.
    for (std::uint64_t row = 0; row <= side; ++row) {
        for (std::uint64_t column = 0; column <= side; ++column) {
            const double x = static_cast<double>(column) / static_cast<double>(side) * 2.5;
            const double y = static_cast<double>(row) / static_cast<double>(side) * 1.75;
            const double z = 0.1 * std::sin(3.0 * x) * std::cos(2.0 * y);
            mesh.vertices.push_back({x, y, z});
            // The normal of a height field is (-dz/dx, -dz/dy, 1), here with the derivatives of
            // the z above. A change to that formula needs the same change here.
            mesh.vertexNormals.push_back(normalised(-0.3 * std::cos(3.0 * x) * std::cos(2.0 * y),
                                                    0.2 * std::sin(3.0 * x) * std::sin(2.0 * y), 1.0));
        }
    }
    for (std::uint64_t row = 0; row < side; ++row) {
        for (std::uint64_t column = 0; column < side; ++column) {
            // Vertices lie row by row, side + 1 to a row. With side 70, row 1 and column 2 give
            // corner 73, and the cell's triangles are (73, 74, 144) and (74, 145, 144), both wound
            // the same way.
            const std::uint64_t corner = row * (side + 1) + column;
            mesh.faces.push_back({corner, corner + 1, corner + side + 1});
            mesh.faces.push_back({corner + 1, corner + side + 2, corner + side + 1});
            // The reference stays valid because the loop grows only faceNormals. Face normals are
            // borrowed from the corner's vertex normal, the second one tilted slightly, and not
            // computed from the triangle.
            const std::array<double, 3>& n = mesh.vertexNormals[corner];
            mesh.faceNormals.push_back(n);
            mesh.faceNormals.push_back(normalised(n[0] + 0.01, n[1], n[2]));
        }
    }
    return mesh;
}

Element vector3(const orv::Model& model, const std::array<double, 3>& xyz) {
    Element vector = orvjson::sceneElement(model, u"Vector3");
    vector->setReal(u"x", xyz[0]).setReal(u"y", xyz[1]).setReal(u"z", xyz[2]);
    return vector;
}

/// The model buffer of the mesh, built as the renderable builds it.
orv::Model modelOf(const Mesh& mesh) {
    orv::Model model = orvjson::newModel();
    Element renderable = orvjson::sceneElement(model, u"Renderable");
    renderable->setText(u"name", u"XYZ");
    Element surface = orvjson::sceneElement(model, u"Surface");
    surface->setText(u"name", u"mesh");
    surface->reserve(u"vertices", mesh.vertices.size()).reserve(u"faces", mesh.faces.size());
    // Vertex and face normals share one sequence, so it needs room for both. The first loop adds
    // the vertex normals and the second the face normals, which is the order the array writers
    // also follow.
    surface->reserve(u"normals", mesh.vertexNormals.size() + mesh.faceNormals.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        surface->add(u"vertices", vector3(model, mesh.vertices[i]));
        surface->add(u"normals", vector3(model, mesh.vertexNormals[i]));
    }
    for (std::size_t j = 0; j < mesh.faces.size(); ++j) {
        Element face = orvjson::sceneElement(model, u"Face");
        for (const std::uint64_t index : mesh.faces[j]) {
            face->addValue(u"indices", index);
        }
        surface->add(u"faces", face);
        surface->add(u"normals", vector3(model, mesh.faceNormals[j]));
    }
    surface->setBoolean(u"hasFaceNormals", true);
    renderable->add(u"surfaces", surface);
    Element colour = orvjson::sceneElement(model, u"Color");
    colour->setReal(u"r", 0.8).setReal(u"g", 0.1).setReal(u"b", 0.1).setReal(u"a", 1.0);
    renderable->setElement(u"color", colour);
    return model;
}

// The second number in statm is the resident size in pages, counted here as 4096 bytes each. Where
// the file can't be read, the result is 0.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

/// Runs `write` on a fresh string per iteration and reports bytes, triangles and the text's size.
void measure(benchmark::State& state, long triangles, const std::function<void(std::string&)>& write) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        write(text);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    // The count is multiplied by the iterations, divided by the time and then inverted, which
    // gives seconds per triangle. A pass of 0.98 ms over 9,800 triangles yields 1e-7, that is 100
    // ns.
    state.counters["ns_per_triangle"] =
        benchmark::Counter(static_cast<double>(triangles), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["text_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    // Read after the loop, so it covers the whole process, the mesh and any model included, and
    // not the text alone.
    state.counters["rss_MB"] = residentMegabytes();
}

void JsonSerializer(benchmark::State& state) {
    const Mesh mesh = gridMesh(state.range(0));
    const orv::Model model = modelOf(mesh);
    measure(state, static_cast<long>(mesh.faces.size()), [&](std::string& text) { orvjson::appendJson(model, text); });
}

/// Every hasPropertyValue and getPropertyValue the writer makes, and the visits of the indices.
class ReflectiveReader final : public orv::PrimitiveValueVisitor {
public:
    // Walks the element depth first, calling itself for each element it finds in a property.
    // Nothing marks visited elements, so the properties must not lead back to an element already
    // being read.
    void read(const orv::ModelElement& element) {
        const orv::ModelElement::Impl& impl = *element.get();
        const unsigned long count = impl.getMetaClass()->getPropertyCount();
        // Property indices start at 1, so the count itself is the last valid index.
        for (unsigned long index = 1; index <= count; ++index) {
            const orv::meta::Property property = impl.getPropertyByIndex(index);
            if (!impl.hasPropertyValue(property, orv::ModelElement::Impl::PUBLIC_ACCESS)) {
                continue;
            }
            const orv::Value value = impl.getPropertyValue(property, orv::ModelElement::Impl::PUBLIC_ACCESS);
            if (value.kind == orv::Value::SINGLE) {
                // The payload's real type depends on the value's type: only for a class does it
                // point to an element. A single primitive needs no more work, as fetching it was
                // the cost to be measured.
                if (dynamic_cast<const orv::meta::ClassImpl*>(value.type.get())) {
                    read(*static_cast<const orv::ModelElement*>(value.payload));
                }
                continue;
            }
            const auto* collection = static_cast<const orv::AbstractOwnedCollection*>(value.payload);
            if (const auto* elements = dynamic_cast<const orv::ReferenceCollection*>(collection)) {
                for (const orv::ModelElement& entry : elements->getAllValuesAndProxies()) {
                    read(entry);
                }
            } else {
                collection->visitValues(*this);
            }
        }
    }
    // The sum gives the visits a result that the benchmark then uses, so the compiler can't drop
    // them. A negative value wraps around, which does no harm here.
    void visitInteger(std::int64_t value) override { m_sum += static_cast<std::uint64_t>(value); }
    void visitUnsigned(std::uint64_t value) override { m_sum += value; }
    void visitReal(double) override {}
    void visitBoolean(bool) override {}
    void visitText(std::u16string_view) override {}
    std::uint64_t sum() const { return m_sum; }

private:
    std::uint64_t m_sum = 0;
};

void ReflectiveReadsOnly(benchmark::State& state) {
    const Mesh mesh = gridMesh(state.range(0));
    const orv::Model model = modelOf(mesh);
    for (auto _ : state) {
        ReflectiveReader reader;
        for (const orv::ModelElement& root : model->getRootElements()) {
            reader.read(root);
        }
        benchmark::DoNotOptimize(reader.sum());
    }
    state.counters["ns_per_triangle"] = benchmark::Counter(
        static_cast<double>(mesh.faces.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// The same shape of text from the arrays with std::to_chars appends into the string.
void ToCharsFromArrays(benchmark::State& state) {
    const Mesh mesh = gridMesh(state.range(0));
    measure(state, static_cast<long>(mesh.faces.size()), [&](std::string& text) {
        // Reserved from the face count, 1,666,000 bytes for 9,800 faces, to spare the string its
        // repeated growth. If the text turns out longer, the string still grows.
        text.reserve(mesh.faces.size() * 170);
        char digits[32];
        // The error code goes unchecked because 32 characters are enough: the shortest form of a
        // double takes at most 24, and a 64-bit unsigned integer at most 20.
        const auto number = [&](auto value) { text.append(digits, std::to_chars(digits, digits + 32, value).ptr); };
        const auto vector = [&](const std::array<double, 3>& xyz) {
            text += "{\"x\":";
            number(xyz[0]);
            text += ",\"y\":";
            number(xyz[1]);
            text += ",\"z\":";
            number(xyz[2]);
            text += '}';
        };
        // `open` says that the array has no entry yet. The face normals pass false, so their first
        // entry gets a comma too and joins the vertex normals in one array.
        const auto vectors = [&](const std::vector<std::array<double, 3>>& list, bool open) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (i > 0 || !open) {
                    text += ',';
                }
                vector(list[i]);
            }
        };
        text += "{\"roots\":[{\"@type\":\"kel_gui_scenegraph.Renderable\",\"name\":\"XYZ\",\"surfaces\":[{\"name\":"
                "\"mesh\",\"vertices\":[";
        vectors(mesh.vertices, true);
        text += "],\"normals\":[";
        vectors(mesh.vertexNormals, true);
        vectors(mesh.faceNormals, false);
        text += "],\"faces\":[";
        for (std::size_t j = 0; j < mesh.faces.size(); ++j) {
            text += j == 0 ? "{\"indices\":[" : ",{\"indices\":[";
            number(mesh.faces[j][0]);
            text += ',';
            number(mesh.faces[j][1]);
            text += ',';
            number(mesh.faces[j][2]);
            text += "]}";
        }
        text += "],\"hasFaceNormals\":true}],\"color\":{\"r\":0.8,\"g\":0.1,\"b\":0.1,\"a\":1}}]}";
    });
}

#ifdef KEL_HAVE_RAPIDJSON
/// The same shape of text from the arrays with RapidJSON's Writer.
void RapidJsonWriterFromArrays(benchmark::State& state) {
    const Mesh mesh = gridMesh(state.range(0));
    measure(state, static_cast<long>(mesh.faces.size()), [&](std::string& text) {
        rapidjson::StringBuffer buffer;
        // Made anew for each pass, since a Writer that has finished its root value needs a reset
        // before it can start another.
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        const auto vector = [&](const std::array<double, 3>& xyz) {
            writer.StartObject();
            writer.Key("x");
            writer.Double(xyz[0]);
            writer.Key("y");
            writer.Double(xyz[1]);
            writer.Key("z");
            writer.Double(xyz[2]);
            writer.EndObject();
        };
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
        writer.String("mesh");
        writer.Key("vertices");
        writer.StartArray();
        for (const auto& xyz : mesh.vertices) {
            vector(xyz);
        }
        writer.EndArray();
        writer.Key("normals");
        writer.StartArray();
        for (const auto& xyz : mesh.vertexNormals) {
            vector(xyz);
        }
        // Continues the array that the vertex normals began; the writer places the commas itself.
        for (const auto& xyz : mesh.faceNormals) {
            vector(xyz);
        }
        writer.EndArray();
        writer.Key("faces");
        writer.StartArray();
        for (const auto& face : mesh.faces) {
            writer.StartObject();
            writer.Key("indices");
            writer.StartArray();
            for (const std::uint64_t index : face) {
                writer.Uint64(index);
            }
            writer.EndArray();
            writer.EndObject();
        }
        writer.EndArray();
        writer.Key("hasFaceNormals");
        writer.Bool(true);
        writer.EndObject();
        writer.EndArray();
        writer.Key("color");
        writer.StartObject();
        // Only the first entry names std::pair: the list's element type is deduced from it, and
        // the others convert to it.
        for (const auto& [key, value] : {std::pair{"r", 0.8}, {"g", 0.1}, {"b", 0.1}, {"a", 1.0}}) {
            writer.Key(key);
            writer.Double(value);
        }
        writer.EndObject();
        writer.EndObject();
        writer.EndArray();
        writer.EndObject();
        // This copy out of RapidJSON's buffer falls inside the timing, whereas the to_chars
        // version writes into `text` directly.
        text.assign(buffer.GetString(), buffer.GetSize());
    });
}
BENCHMARK(RapidJsonWriterFromArrays)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
#endif

// The benchmarks take the same two sizes, so their time per triangle can be compared line by line.
BENCHMARK(JsonSerializer)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReflectiveReadsOnly)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ToCharsFromArrays)->Arg(10'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace
