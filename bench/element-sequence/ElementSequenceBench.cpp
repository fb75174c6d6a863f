// ElementSequenceBench.cpp - appending 10,000 to 1,000,000 children to one element sequence
// (the containment upkeep included), outside a transaction and inside one, side by side with
// appending the same handles to a plain std::vector. The time per append should stay flat as the
// count grows (the vector's growth is amortised, and a transaction copies the sequence once, not
// per append), and each append should take exactly one reference: "refs_per_append" counts the
// handles made by copying, so a growing vector that copied instead of moving would show above 1.
#include "Part.hpp"

#include <orv/ModelImpl.hpp>
#include <orv/Transaction.hpp>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

/// A model with an owner and `count` children, made and released outside the timing.
struct Scene {
    explicit Scene(long count)
        : model(
              orv::Model::create(boost::uuids::nil_uuid(), orv::ModelConstellation(), orv::DefaultWorkQueueFactory())),
          owner(bench::Part::create(model)) {
        children.reserve(static_cast<std::size_t>(count));
        for (long k = 0; k < count; ++k) {
            children.push_back(bench::Part::create(model));
        }
    }
    orv::Model model;
    bench::Part owner;
    std::vector<bench::Part> children;
    std::vector<bench::Part> plain; ///< the reference's vector, freed with the scene
};

enum class Target { Sequence, SequenceInOneTransaction, PlainVector };

void append(benchmark::State& state, Target target) {
    bench::Part::metaClass(); // the meta-package registers on first use, outside the timing
    const long count = state.range(0);
    long copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(count);
        const long copiesBefore = bench::Part::copies;
        state.ResumeTiming();

        if (target == Target::PlainVector) {
            for (const bench::Part& child : scene->children) {
                scene->plain.push_back(child);
            }
        } else {
            std::optional<orv::Transaction> transaction;
            if (target == Target::SequenceInOneTransaction) {
                transaction.emplace(scene->model->beginTransaction(false));
            }
            orv::ElementSequence<bench::Part>& children = scene->owner->getChildrenMutable();
            for (const bench::Part& child : scene->children) {
                children.push_back(child);
            }
            if (transaction) {
                transaction->commit();
            }
        }
        benchmark::ClobberMemory();

        state.PauseTiming();
        copies += bench::Part::copies - copiesBefore;
        if (target != Target::PlainVector &&
            scene->owner->getChildrenMutable().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the sequence does not hold every child");
        }
        scene.reset();
        state.ResumeTiming();
    }
    const double appends = static_cast<double>(count) * static_cast<double>(state.iterations());
    state.counters["per_append"] =
        benchmark::Counter(appends, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["refs_per_append"] = static_cast<double>(copies) / appends;
}

void AppendToElementSequence(benchmark::State& state) { append(state, Target::Sequence); }
void AppendToElementSequenceInOneTransaction(benchmark::State& state) {
    append(state, Target::SequenceInOneTransaction);
}
void AppendToPlainVector(benchmark::State& state) { append(state, Target::PlainVector); }

} // namespace

BENCHMARK(AppendToPlainVector)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendToElementSequence)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendToElementSequenceInOneTransaction)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
