// ModelBufferBench.cpp - HoopsRenderable::getMeshDataBuffer on one surface of 10,000 to 1,000,000
// triangles with vertex and face normals, against the same document written straight from the
// polygon set by RapidJSON's Writer (the near-limit of a general JSON writer) and by an
// nlohmann-json document dumped to text (what a host would typically write). "ModelWriter" times
// the framework's JSON writer alone on the scene-graph model that the renderable builds (made once,
// outside the timing); its set-up checks that the text equals the model buffer byte for byte, and
// its peak_over_text is the writer's own memory: the text's reservation and buffers.
//
// Set-up checks that the three texts parse to the same document, members in the same order, and
// reports whether they are also equal byte for byte. The two lines that every model buffer prints
// go to a discarding stream buffer while the benchmarks run. Counters: ns_per_triangle; text_MB;
// peak_over_text, the peak of the bytes held through operator new during one build (an untimed
// build before the timed ones), above what was held before it, divided by the text's size
// (AllocationCounter.hpp).
#include "AllocationCounter.hpp"
#include "GridMesh.hpp"
#include "ReferenceWriters.hpp"

#include "ModelBufferWriter.hpp"

#include <kel/gui/app/HoopsRenderable.hpp>

#include <kel_gui_scenegraph/Renderable.hpp>

#include <rigo/SimpleVisualProperties.hpp>
#include <rigo/Solid.hpp>
#include <rigo/geom/MeshGeometry.hpp>

#include <boost/uuid/nil_generator.hpp>

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <streambuf>
#include <string>

namespace {

const std::string kSurfaceName = "mesh";

// Discards what is written to std::cout while it lives.
class SilencedStandardOutput {
public:
    SilencedStandardOutput()
        : mPrevious(std::cout.rdbuf(&mDiscard))
    {
    }
    ~SilencedStandardOutput() { std::cout.rdbuf(mPrevious); }
    SilencedStandardOutput(const SilencedStandardOutput&) = delete;
    SilencedStandardOutput& operator=(const SilencedStandardOutput&) = delete;

private:
    class Discard final : public std::streambuf {
    protected:
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char* /*text*/, std::streamsize count) override { return count; }
    };
    Discard mDiscard;
    std::streambuf* mPrevious;
};

struct Scene {
    rigo::geom::PolygonSet polygons;
    std::shared_ptr<const rigo::geom::BRep> brep;
};

std::shared_ptr<const rigo::geom::BRep> oneSurface(const rigo::geom::PolygonSet& polygons)
{
    std::vector<rigo::geom::MeshSurface> surfaces;
    surfaces.push_back({{u"mesh", {}, u"", {}, u""}, polygons});
    return rigo::geom::getTriangulatedBrep(std::make_shared<rigo::geom::MeshGeometry>(std::move(surfaces)));
}

std::unique_ptr<kel::gui::app::HoopsRenderable> renderableOf(const Scene& scene)
{
    return std::make_unique<kel::gui::app::HoopsRenderable>("bench", scene.brep,
                                                            kel::gui::app::Renderable::RenderSettingsTag{});
}

// The scene of each size, made and checked once.
const Scene& sceneOf(std::size_t triangles)
{
    static std::map<std::size_t, std::unique_ptr<Scene>> scenes;
    auto& scene = scenes[triangles];
    if (!scene) {
        scene = std::make_unique<Scene>();
        scene->polygons = bench::gridMesh(triangles);
        scene->brep = oneSurface(scene->polygons);
    }
    return *scene;
}

// Whether the references write the model buffer's document; fails the benchmark otherwise.
bool referencesAgree(benchmark::State& state, const Scene& scene)
{
    static std::map<std::size_t, bool> checked;
    const auto known = checked.find(scene.polygons.numFaces());
    if (known != checked.end()) {
        return known->second;
    }
    const SilencedStandardOutput silence;
    const auto renderable = renderableOf(scene);
    const std::string& buffer = renderable->getMeshDataBuffer();
    const auto document = nlohmann::ordered_json::parse(buffer);
    bool agree = true;
    for (const auto& [name, text] : {std::pair{"RapidJSON", bench::rapidJsonText(scene.polygons, kSurfaceName)},
                                     std::pair{"nlohmann", bench::nlohmannText(scene.polygons, kSurfaceName)}}) {
        if (nlohmann::ordered_json::parse(text) != document) {
            state.SkipWithError((std::string(name) + " does not write the model buffer's document").c_str());
            agree = false;
        }
        std::cerr << "# " << scene.polygons.numFaces() << " triangles: " << name << " text "
                  << (text == buffer ? "equals the model buffer byte for byte" : "parses equal to the model buffer")
                  << " (" << text.size() << " bytes, model buffer " << buffer.size() << ")\n";
    }
    checked[scene.polygons.numFaces()] = agree;
    return agree;
}

// Times `build`, which returns the text it wrote, and reports the counters.
void measure(benchmark::State& state, const Scene& scene, const std::function<std::size_t()>& build)
{
    const SilencedStandardOutput silence;
    std::size_t bytes = 0;
    std::size_t peak = 0;
    {
        const bench::CountingWindow window;
        bytes = build();
        peak = window.peakBytes();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(build());
    }
    const auto triangles = static_cast<double>(scene.polygons.numFaces());
    state.counters["ns_per_triangle"] =
        benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["text_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_over_text"] = static_cast<double>(peak) / static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void ModelBuffer(benchmark::State& state)
{
    const Scene& scene = sceneOf(static_cast<std::size_t>(state.range(0)));
    if (!referencesAgree(state, scene)) {
        return;
    }
    // A fresh renderable per build, so that every build also allocates its text.
    measure(state, scene, [&] { return renderableOf(scene)->getMeshDataBuffer().size(); });
}

void RapidJsonWriter(benchmark::State& state)
{
    const Scene& scene = sceneOf(static_cast<std::size_t>(state.range(0)));
    if (!referencesAgree(state, scene)) {
        return;
    }
    measure(state, scene, [&] { return bench::rapidJsonText(scene.polygons, kSurfaceName).size(); });
}

void NlohmannDocument(benchmark::State& state)
{
    const Scene& scene = sceneOf(static_cast<std::size_t>(state.range(0)));
    if (!referencesAgree(state, scene)) {
        return;
    }
    measure(state, scene, [&] { return bench::nlohmannText(scene.polygons, kSurfaceName).size(); });
}

// The model that the renderable of the scene builds for its model buffer, made as it makes it.
orv::Model modelOf(const Scene& scene)
{
    namespace sg = kel_gui_scenegraph;
    namespace writer = kel::gui::app::model_buffer;
    const vd_math::comp_trace::BindingSet none;
    orv::Model model = writer::newModel();
    const sg::Renderable renderable = sg::Renderable::create(model, boost::uuids::nil_uuid());
    renderable->setName(u"XYZ");
    const rigo::geom::BRepSurface& feature = scene.brep->surface(0);
    const sg::Surface surface = sg::Surface::create(model, boost::uuids::nil_uuid());
    surface->setName(feature.name());
    writer::fillSurface(feature, none, 0, false, model, surface);
    renderable->getSurfacesMutable()->push_back(surface);
    renderable->setColor(writer::newColor(model, rigo::SimpleVisualProperties().color(), none));
    renderable->getFramesMutable()->push_back(
        writer::frameSpecToFrame(rigo::FrameSpec(true), rigo::Solid::framePortId(), model, none));
    return model;
}

void ModelWriter(benchmark::State& state)
{
    const Scene& scene = sceneOf(static_cast<std::size_t>(state.range(0)));
    if (!referencesAgree(state, scene)) {
        return;
    }
    const orv::Model model = modelOf(scene);
    const auto write = [&] {
        std::string text;
        kel::gui::app::model_buffer::serializeModel(model, text);
        return text;
    };
    {
        const SilencedStandardOutput silence;
        if (write() != renderableOf(scene)->getMeshDataBuffer()) {
            state.SkipWithError("the writer's text of the model differs from the model buffer");
            return;
        }
    }
    measure(state, scene, [&] { return write().size(); });
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (const long triangles : {10'000L, 50'000L, 200'000L, 1'000'000L}) {
        benchmark->Arg(triangles);
    }
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(ModelBuffer)->Apply(sizes);
BENCHMARK(RapidJsonWriter)->Apply(sizes);
BENCHMARK(NlohmannDocument)->Apply(sizes);
BENCHMARK(ModelWriter)->Apply(sizes);

} // namespace
