// ObjectModelBench.cpp - one million small elements in one model, three Real attributes set on
// each through the generated setters (every change in its own transaction), against the same work
// on plain heap structs. A released model frees all its elements: the counters show no element
// left alive and a resident size that does not grow across repetitions. Two smaller benchmarks
// split the cost: creating and releasing the elements alone, and one setter on a warm element.
#include "Point3.hpp"

#include <orv/ModelImpl.hpp>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr long ELEMENTS = 1'000'000;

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
    bench::Point3::metaClass(); // the meta-package registers on first use, outside the timing
    for (auto _ : state) {
        orv::Model model = orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(),
                                              orv::DefaultWorkQueueFactory());
        for (long i = 0; i < ELEMENTS; ++i) {
            const bench::Point3 point = bench::Point3::create(model);
            point->setX(static_cast<double>(i) + 1.0);
            point->setY(static_cast<double>(i) + 2.0);
            point->setZ(static_cast<double>(i) + 3.0);
        }
        benchmark::DoNotOptimize(model->getElementCount());
        model.reset();
    }
    if (bench::Point3::liveCount != 0) {
        state.SkipWithError("elements survived the release of their model");
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
    state.counters["live_after_release"] = static_cast<double>(bench::Point3::liveCount);
    state.counters["rss_MB"] = residentMegabytes();
}

orv::Model newModel() {
    return orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory());
}

void CreateAndReleaseOnly(benchmark::State& state) {
    bench::Point3::metaClass();
    for (auto _ : state) {
        orv::Model model = newModel();
        for (long i = 0; i < ELEMENTS; ++i) {
            const bench::Point3 point = bench::Point3::create(model);
        }
        model.reset();
    }
    state.SetItemsProcessed(state.iterations() * ELEMENTS);
}

void OneSetterOnAWarmElement(benchmark::State& state) {
    const orv::Model model = newModel();
    const bench::Point3 point = bench::Point3::create(model);
    double value = 0.0;
    for (auto _ : state) {
        point->setX(value += 1.0);
    }
}

} // namespace

BENCHMARK(PlainHeapStructs)->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectModelElements)->Unit(benchmark::kMillisecond);
BENCHMARK(CreateAndReleaseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(OneSetterOnAWarmElement);

