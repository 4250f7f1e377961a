// Decode and encode speed of a large registration response, against msgpack-cxx's own parse of
// the same bytes into its object tree (the baseline, measured in the same run).
//
//   build/bench/bench_codec --benchmark_counters_tabular=true
//
// "bytes_per_second" is the throughput; compare Decode with RawParse.

#include "protocol/message_bodies.h"
#include "protocol/packet.h"

#include <msgpack.hpp>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// A page with `count` controls spread over rows of a column, with typical properties.
Value buildPage(int count)
{
    int64_t nextId = 3;
    ValueList rows;
    const int perRow = 10;
    for (int r = 0; r < count / perRow; ++r) {
        ValueList cells;
        for (int c = 0; c < perRow - 1; ++c) {
            cells.append(ValueMap{{"_c", "Text"},
                                  {"_i", nextId++},
                                  {"value", "Item " + std::to_string(r) + "." + std::to_string(c)},
                                  {"size", 14.0},
                                  {"color", "onSurfaceVariant"},
                                  {"weight", "w500"},
                                  {"expand", 1},
                                  {"tooltip", Value()},
                                  {"on_click", true}});
        }
        rows.append(ValueMap{{"_c", "Row"},
                             {"_i", nextId++},
                             {"controls", cells},
                             {"spacing", 8.0},
                             {"alignment", "spaceBetween"},
                             {"padding", ValueMap{{"left", 16.0}, {"top", 4.0}, {"right", 16.0}, {"bottom", 4.0}}},
                             {"bgcolor", "#ffeeeeee"}});
    }
    const Value column = ValueMap{{"_c", "Column"}, {"_i", nextId++}, {"controls", rows}, {"scroll", "auto"}};
    const Value view = ValueMap{{"_c", "View"}, {"_i", nextId++}, {"route", "/"}, {"controls", ValueList{column}}};
    const ValueMap pagePatch{{"views", ValueList{view}}, {"title", "Benchmark"}, {"theme_mode", "light"}};
    const RegisterClientResponseBody body{QString("session-1"), pagePatch, std::nullopt};
    return Message{MessageAction::registerClient, body.toMap()}.toList();
}

const QByteArray &encodedPage()
{
    static const QByteArray bytes = serialize(buildPage(10'000));
    return bytes;
}

void Decode(benchmark::State &state)
{
    const QByteArray &bytes = encodedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(deserialize(bytes));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void Encode(benchmark::State &state)
{
    const Value page = deserialize(encodedPage());
    QByteArray out;
    for (auto _ : state) {
        out.clear();
        serializeInto(out, page);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * encodedPage().size());
}

void RawParse(benchmark::State &state)
{
    const QByteArray &bytes = encodedPage();
    for (auto _ : state) {
        msgpack::object_handle handle = msgpack::unpack(bytes.constData(), size_t(bytes.size()));
        benchmark::DoNotOptimize(handle.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void RawPack(benchmark::State &state)
{
    const msgpack::object_handle handle = msgpack::unpack(encodedPage().constData(), size_t(encodedPage().size()));
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        msgpack::pack(buffer, handle.get());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * encodedPage().size());
}

} // namespace

BENCHMARK(Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(RawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(RawPack)->Unit(benchmark::kMillisecond);
// glibc hands freed memory back to the kernel between iterations, so that each iteration of a big
// decode pays for fresh page faults; which benchmark suffers depends on the order they run in.
// Keeping freed memory in the process measures the code instead of the kernel.
int main(int argc, char **argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
