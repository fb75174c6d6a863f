// BuildersBench.cpp - a renderable of 10,000 triangles (a surface with its vertices, normals and
// faces, two frames with their transforms, a colour) made from one tree of builders created with
// one doCreate, against the same renderable made element by element through the setters, as the
// model buffer writer makes it. Each iteration makes a fresh model and releases it. Set-up checks
// that both roads write the same model buffer. The builder road is timed whole (filling the tree
// through setOrAdd, doCreate, releasing the tree), with a new value made for each setOrAdd and
// with one reused value per type, and, apart, doCreate alone on a tree filled outside the timing.
#include <RenderableRoads.hpp>

#include <kel_gui_scenegraph/Renderable.hpp>

#include <orv/ModelImpl.hpp>

#include <benchmark/benchmark.h>

#include <boost/uuid/nil_generator.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr std::size_t ROWS = 50;
constexpr std::size_t COLUMNS = 100; // 2 x 50 x 100 = 10,000 triangles

orv::Model newModel() {
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

const kel_roads::RenderableData& sample() {
    static const kel_roads::RenderableData data = kel_roads::sampleRenderable(ROWS, COLUMNS);
    return data;
}

/// Whether both roads give the same model buffer; the benchmarks refuse to run otherwise.
bool roadsAgree() {
    static const bool agree = [] {
        const orv::Model bySetters = newModel();
        kel_roads::makeWithSetters(bySetters, sample());
        const std::string expected = kel_roads::modelJson(bySetters);
        for (const kel_roads::ValueMaking making : {kel_roads::ValueMaking::PerCall, kel_roads::ValueMaking::Reused}) {
            const orv::Model byBuilders = newModel();
            kel_roads::makeWithBuilders(byBuilders, sample(), making);
            if (kel_roads::modelJson(byBuilders) != expected) {
                return false;
            }
        }
        return true;
    }();
    return agree;
}

void countTriangles(benchmark::State& state) {
    state.counters["triangles"] = static_cast<double>(sample().surfaces.front().faces.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(sample().surfaces.front().faces.size()));
}

void Setters(benchmark::State& state) {
    if (!roadsAgree()) {
        state.SkipWithError("the two roads write different model buffers");
        return;
    }
    for (auto _ : state) {
        orv::Model model = newModel();
        benchmark::DoNotOptimize(kel_roads::makeWithSetters(model, sample()).get());
        model.reset();
    }
    countTriangles(state);
}

void buildersWith(benchmark::State& state, kel_roads::ValueMaking making) {
    if (!roadsAgree()) {
        state.SkipWithError("the two roads write different model buffers");
        return;
    }
    for (auto _ : state) {
        orv::Model model = newModel();
        benchmark::DoNotOptimize(kel_roads::makeWithBuilders(model, sample(), making).get());
        model.reset();
    }
    countTriangles(state);
}

void Builders(benchmark::State& state) { buildersWith(state, kel_roads::ValueMaking::PerCall); }
void BuildersReusedValues(benchmark::State& state) { buildersWith(state, kel_roads::ValueMaking::Reused); }

void BuildersDoCreateOnly(benchmark::State& state) {
    if (!roadsAgree()) {
        state.SkipWithError("the two roads write different model buffers");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        orv::Model model = newModel();
        std::unique_ptr<kel_gui_scenegraph::Renderable::Builder> tree = kel_roads::builderTree(model, sample());
        state.ResumeTiming();
        benchmark::DoNotOptimize(tree->doCreate(false, boost::uuids::nil_uuid()).get());
        state.PauseTiming();
        tree.reset();
        model.reset();
        state.ResumeTiming();
    }
    countTriangles(state);
}

} // namespace

BENCHMARK(Setters)->Unit(benchmark::kMillisecond);
BENCHMARK(Builders)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildersReusedValues)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildersDoCreateOnly)->Unit(benchmark::kMillisecond);
