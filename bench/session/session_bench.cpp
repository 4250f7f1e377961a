// Session benchmarks:
//   Registration/10000  - a registration response that builds 10 000 controls, through the
//                         backend's packet handling; the "per_control" counter is the time per
//                         control.
//   DeepPatch/100, /10000 - one property replaced deep in a tree of that many controls, the
//                         patch rooted at the page and walking down to the control. The cost must
//                         not grow with the tree: compare the two times.
//   HeapPerControl/10000 - heap bytes held per control once the tree is built.
//
// Trees: the page's one view holds n columns of n - 1 texts each (n = 10: 100 controls, n = 100:
// 10 000 controls), so both trees have the same depth.

#include "backend/mivo_backend.h"
#include "protocol/message_bodies.h"
#include "protocol/packet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>

namespace {

class BenchChannel : public MivoBackendChannel {
public:
    using MivoBackendChannel::MivoBackendChannel;
    void connect(ConnectedHandler onConnected, FailedHandler) override { onConnected(); }
    void send(const QByteArray &) override {}
    void disconnect() override {}
    bool isLocalConnection() const override { return true; }
    int defaultReconnectIntervalMs() const override { return 1; }
    void deliver(const QByteArray &packet) { onMessage_(packet); }
};

struct Session {
    BenchChannel *channel = nullptr;
    std::unique_ptr<MivoBackend> backend;

    Session()
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
        o.channelBuilder = [this](MivoBackendChannel::DisconnectHandler d, MivoBackendChannel::MessageHandler m) {
            channel = new BenchChannel(std::move(d), std::move(m));
            return channel;
        };
        backend = std::make_unique<MivoBackend>(o);
        backend->onRouteUpdated(QStringLiteral("/"));
        backend->updatePageSize(QSizeF(800, 600));
    }
};

QByteArray registrationResponse(int columns)
{
    int64_t id = 100;
    ValueList columnList;
    for (int c = 0; c < columns; ++c) {
        ValueList texts;
        for (int t = 0; t < columns - 1; ++t)
            texts.append(Value(ValueMap{{"_c", "Text"}, {"_i", id++}, {"value", "item"}, {"size", 14.0}}));
        columnList.append(Value(ValueMap{{"_c", "Column"}, {"_i", id++}, {"spacing", 4.0}, {"controls", Value(texts)}}));
    }
    ValueMap view{{"_c", "View"}, {"_i", 3}, {"route", "/"}, {"controls", Value(columnList)}};
    RegisterClientResponseBody body;
    body.pagePatch = ValueMap{{"title", "bench"}, {"views", Value(ValueList{Value(view)})}};
    return encodeMessagePacket(Message{MessageAction::registerClient, body.toMap()});
}

// Replaces "value" of the text in the middle of the last column, walking from the page.
QByteArray deepPatch(int columns, const char *value)
{
    const Value node6 = Value(ValueList{6});
    ValueMap texts;
    texts.insert(MapKey(columns / 2), node6);
    ValueMap column{{"controls", Value(ValueList{5, Value(texts)})}};
    ValueMap columnsMap;
    columnsMap.insert(MapKey(columns - 1), Value(ValueList{4, Value(column)}));
    ValueMap view{{"controls", Value(ValueList{3, Value(columnsMap)})}};
    ValueMap views;
    views.insert(MapKey(0), Value(ValueList{2, Value(view)}));
    const Value index = Value(ValueList{0, Value(ValueMap{{"views", Value(ValueList{1, Value(views)})}})});
    const Value op = Value(ValueList{0, 6, "value", value});
    PatchControlRequestBody body;
    body.id = 1;
    body.patch = ValueList{index, op};
    return encodeMessagePacket(Message{MessageAction::patchControl, body.toMap()});
}

void Registration(benchmark::State &state)
{
    const int columns = int(std::lround(std::sqrt(double(state.range(0)))));
    const QByteArray packet = registrationResponse(columns);
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        state.ResumeTiming();
        session->channel->deliver(packet);
        state.PauseTiming();
        if (!session->backend->findControl(100))
            state.SkipWithError("the tree was not built");
        session.reset();
        state.ResumeTiming();
    }
    state.counters["per_control"] = benchmark::Counter(double(state.iterations()) * columns * columns,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DeepPatch(benchmark::State &state)
{
    const int columns = int(std::lround(std::sqrt(double(state.range(0)))));
    Session session;
    session.channel->deliver(registrationResponse(columns));
    const QByteArray patches[2] = {deepPatch(columns, "a"), deepPatch(columns, "b")};
    const int64_t target = 100 + int64_t(columns - 1) * columns + columns / 2;
    int i = 0;
    for (auto _ : state)
        session.channel->deliver(patches[i++ & 1]);
    if (!(session.backend->findControl(target)->value("value") == (i & 1 ? "a" : "b")))
        state.SkipWithError("the patch did not reach its control");
}

void HeapPerControl(benchmark::State &state)
{
    const int columns = int(std::lround(std::sqrt(double(state.range(0)))));
    const QByteArray packet = registrationResponse(columns);
    double perControl = 0;
    for (auto _ : state) {
        Session session;
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        session.channel->deliver(packet);
        const size_t after = mallinfo2().uordblks;
        perControl = double(after - before) / (columns * columns);
    }
    state.counters["heap_bytes_per_control"] = perControl;
}

} // namespace

BENCHMARK(Registration)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepPatch)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeapPerControl)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
