// DataBufferStreamBenchmark.cpp - writing a large text through DataBufferStream and, as the
// reference, through std::ostringstream, then taking the bytes out of each.
//
// Two shapes of writing: many short lines (how a JSON writer feeds a stream) and one block. The
// reference hands its text over with std::move(stream).str(), which moves the string out without
// copying it, so both sides end owning the bytes.
#include <tolvar/common/DataBufferStream.hpp>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

constexpr std::size_t lineLength = 80;

std::string makeLine()
{
    std::string line = R"({"vertices":[0.125,-3.5,42.0],"name":"Surface)";
    line.resize(lineLength - 1, 'x');
    line += '\n';
    return line;
}

std::size_t lineCount(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) / lineLength;
}

void DataBufferStream_Lines(benchmark::State& state)
{
    const std::string line = makeLine();
    const std::size_t lines = lineCount(state);
    for (auto _ : state) {
        tolvar::common::DataBufferStream stream;
        for (std::size_t i = 0; i < lines; ++i) {
            stream << line;
        }
        stream.flush();
        tolvar::common::DataBuffer bytes = stream.takeBuffer();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * lines * lineLength));
}

void OStringStream_Lines(benchmark::State& state)
{
    const std::string line = makeLine();
    const std::size_t lines = lineCount(state);
    for (auto _ : state) {
        std::ostringstream stream;
        for (std::size_t i = 0; i < lines; ++i) {
            stream << line;
        }
        std::string bytes = std::move(stream).str();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * lines * lineLength));
}

void DataBufferStream_Block(benchmark::State& state)
{
    const std::string block(static_cast<std::size_t>(state.range(0)), 'k');
    for (auto _ : state) {
        tolvar::common::DataBufferStream stream;
        stream.write(block.data(), static_cast<std::streamsize>(block.size()));
        stream.flush();
        tolvar::common::DataBuffer bytes = stream.takeBuffer();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}

void OStringStream_Block(benchmark::State& state)
{
    const std::string block(static_cast<std::size_t>(state.range(0)), 'k');
    for (auto _ : state) {
        std::ostringstream stream;
        stream.write(block.data(), static_cast<std::streamsize>(block.size()));
        std::string bytes = std::move(stream).str();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}

constexpr std::int64_t oneMiB = 1 << 20;
constexpr std::int64_t sixteenMiB = 16 << 20;

BENCHMARK(DataBufferStream_Lines)->Arg(oneMiB)->Arg(sixteenMiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(OStringStream_Lines)->Arg(oneMiB)->Arg(sixteenMiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataBufferStream_Block)->Arg(oneMiB)->Arg(sixteenMiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(OStringStream_Block)->Arg(oneMiB)->Arg(sixteenMiB)->Unit(benchmark::kMicrosecond);

} // namespace
