// ObjectModelBench.cpp - one million small elements in one model, three Real attributes set on
// each through the generated setters (each change alone, outside any transaction, as the model
// buffer's writer makes them), against the same work on plain heap structs. The element is the scene-graph package's
// Vector3, the class the viewer bridge fills most. A released model frees all its elements: the counters show the heap
// left in use after the last release, measured against the heap before the first model was made (elements that survived
// their model would leave tens of megabytes per iteration), and a resident size that does not grow across repetitions.
// Two smaller benchmarks split the cost: creating and releasing the elements alone, and one setter on a warm element.
#include <kel_gui_scenegraph/Vector3.hpp>

#include <orv/ModelImpl.hpp>

#include <benchmark/benchmark.h>

#include <boost/uuid/nil_generator.hpp>

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using kel_gui_scenegraph::Vector3;

constexpr long ELEMENTS = 1'000'000;
/// More heap than this left in use after the releases means elements survived them; the
/// per-thread pools keep far less.
constexpr double MAX_HEAP_LEFT_KB = 1024.0;

struct PlainPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

/// The bytes the allocator has handed out and not had back.
double heapInUseKilobytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

orv::Model newModel() {
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

void PlainHeapStructs(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<PlainPoint>> points;
        points.reserve(ELEMENTS);
        for (long i = 0; i < ELEMENTS; ++i) {
            auto point = std::make_unique<PlainPoint>();
            point->x = static_cast<double>(i) + 1.0;
            point->y = static_cast<double>(i) + 2.0;
            point->z = static_cast<double>(i) + 3.0;
            benchmark::DoNotOptimize(point.get());
            points.push_back(std::move(point));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
    state.counters["rss_MB"] = residentMegabytes();
}

void ObjectModelElements(benchmark::State& state) {
    Vector3::metaClass(); // the meta-package registers on first use, outside the timing
    // The heap is read outside the timed loop only: reading it walks (and consolidates) the
    // allocator's free lists, which would change what the next iteration's allocations find.
    const double heapBefore = heapInUseKilobytes();
    for (auto _ : state) {
        orv::Model model = newModel();
        for (long i = 0; i < ELEMENTS; ++i) {
            const Vector3 vector = Vector3::create(model, boost::uuids::nil_uuid());
            vector->setX(static_cast<double>(i) + 1.0);
            vector->setY(static_cast<double>(i) + 2.0);
            vector->setZ(static_cast<double>(i) + 3.0);
        }
        benchmark::DoNotOptimize(model->getElementCount());
        model.reset();
    }
    const double heapLeft = heapInUseKilobytes() - heapBefore;
    if (heapLeft > MAX_HEAP_LEFT_KB) {
        state.SkipWithError("elements survived the release of their model");
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
    state.counters["heap_kB_left_after_release"] = heapLeft;
    state.counters["rss_MB"] = residentMegabytes();
}

void CreateAndReleaseOnly(benchmark::State& state) {
    Vector3::metaClass();
    for (auto _ : state) {
        orv::Model model = newModel();
        for (long i = 0; i < ELEMENTS; ++i) {
            const Vector3 vector = Vector3::create(model, boost::uuids::nil_uuid());
        }
        model.reset();
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
}

void OneSetterOnAWarmElement(benchmark::State& state) {
    const orv::Model model = newModel();
    const Vector3 vector = Vector3::create(model, boost::uuids::nil_uuid());
    double value = 0.0;
    for (auto _ : state) {
        vector->setX(value += 1.0);
    }
}

} // namespace

BENCHMARK(PlainHeapStructs)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectModelElements)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateAndReleaseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(OneSetterOnAWarmElement);
