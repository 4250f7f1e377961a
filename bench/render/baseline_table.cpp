/*
 * Sets each harbolt column against its bare-Qt twin and prints the comparison. A table of kinds
 * pairs the printed element name, the "--one" name, the function that builds the harbolt column
 * and the matching BareItem. measureRow alternates the two sides run after run and takes medians,
 * and measureAgainstBaseline makes one row per kind and count. measureColumnOnce and
 * printColumnFigures serve a "--one" child process; printResidentTable starts such children
 * through runFresh and reads the six numbers each prints.
 */
#include "baseline_table.h"

#include "bare_baseline.h"
#include "render_session.h"

#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace {

// One compared column: the harbolt builder and the bare item it is measured against.
struct Kind {
    const char *element; // as printed
    const char *name;    // as "--one" takes it (the bare twin: "bare-" and the name)
    ValueMap (*column)(int n);
    BareItem bare;
};

// The order here sets the order of the rows in both tables.
const Kind kinds[] = {{"Text", "text", textColumn, BareItem::Text},
                      {"Container", "container", containerColumn, BareItem::Rectangle},
                      {"Cont+Text", "container-text", containerTextColumn, BareItem::RectangleText}};

BaselineRow measureRow(const Kind &kind, int n, int runs)
{
    // The column value is built once per row, outside the runs, so its construction is never timed
    // and every run renders the same value.
    const ValueMap column = kind.column(n);
    std::vector<double> heap, bareHeap, creation, bareCreation, first, bareFirst;
    for (int run = 0; run < runs; ++run) {
        FirstFrame h;
        {
            RenderSession s;
            h = renderColumn(s, column, n);
        }
        const FirstFrame b = bareColumn(kind.bare, n);
        heap.push_back(h.heap);
        bareHeap.push_back(b.heap);
        // This converts to microseconds per element: 12 ms of element creation for n = 1000 gives
        // 12 us.
        creation.push_back(1000 * h.elementsMs / n);
        bareCreation.push_back(1000 * b.elementsMs / n);
        first.push_back(h.firstFrameMs);
        bareFirst.push_back(b.firstFrameMs);
    }
    // Each figure is its own median, so the figures of one row may come from different runs.
    return BaselineRow{.element = kind.element,
                       .n = n,
                       .heap = median(heap),
                       .bareHeap = median(bareHeap),
                       .creationUs = median(creation),
                       .bareCreationUs = median(bareCreation),
                       .firstFrameMs = median(first),
                       .bareFirstFrameMs = median(bareFirst)};
}

// The figures a "--one" process printed, or nothing.
std::optional<FirstFrame> runFresh(const QString &program, const QString &column, int n)
{
    // The child is given 120 s; a timeout or a nonzero exit code yields nothing.
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, {QStringLiteral("--one"), column, QString::number(n)});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return std::nullopt;
    // simplified() collapses the trailing newline and any runs of whitespace, so the six numbers
    // split cleanly on single spaces.
    const QStringList parts = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(u' ');
    if (parts.size() != 6)
        return std::nullopt;
    FirstFrame f;
    // This order must match the printf in printColumnFigures: heap, resident, tree heap, tree,
    // elements, first frame.
    double *fields[] = {&f.heap, &f.resident, &f.treeHeap, &f.treeMs, &f.elementsMs, &f.firstFrameMs};
    for (int i = 0; i < 6; ++i)
        *fields[i] = parts[i].toDouble();
    return f;
}

} // namespace

std::vector<BaselineRow> measureAgainstBaseline(const std::vector<int> &counts, int runs)
{
    std::vector<BaselineRow> rows;
    // The rows come out kind by kind, then count by count; three kinds and counts {1000, 10000}
    // give six rows.
    for (const Kind &kind : kinds)
        for (int n : counts)
            rows.push_back(measureRow(kind, n, runs));
    return rows;
}

void printBaselineTable(const std::vector<BaselineRow> &rows, int runs)
{
    std::printf("\nagainst bare Qt Quick (Text: QML Text items, Container: QML Rectangles, Cont+Text: red Containers "
                "holding a Text against QML Rectangles holding a Text; from one cached component in a Column; medians "
                "of %d runs; ratio = harbolt / bare Qt)\n",
                runs);
    std::printf("%-9s %6s | %-28s | %-30s | %-30s | %-22s\n", "element", "count", "  heap per element, rendered",
                "    creation per element", "         first frame", "first frame per element");
    std::printf("%-9s %6s | %9s %9s %8s | %10s %10s %8s | %10s %10s %8s | %10s %10s\n", "", "", "harbolt", "bare Qt",
                "ratio", "harbolt", "bare Qt", "ratio", "harbolt", "bare Qt", "ratio", "harbolt", "bare Qt");
    // Each ratio is harbolt divided by bare Qt, so a bare figure of 0 prints as inf or nan.
    for (const BaselineRow &r : rows)
        std::printf("%-9s %6d | %7.0f B %7.0f B %8.2f | %7.2f us %7.2f us %8.2f | %7.1f ms %7.1f ms %8.2f | %7.1f us "
                    "%7.1f us\n",
                    r.element, r.n, r.heap, r.bareHeap, r.heap / r.bareHeap, r.creationUs, r.bareCreationUs,
                    r.creationUs / r.bareCreationUs, r.firstFrameMs, r.bareFirstFrameMs,
                    r.firstFrameMs / r.bareFirstFrameMs, 1000 * r.firstFrameMs / r.n, 1000 * r.bareFirstFrameMs / r.n);
}

std::optional<FirstFrame> measureColumnOnce(const std::string &column, int n)
{
    // Each kind is tried under its plain name, then with the "bare-" prefix; "bare-container", for
    // example, makes the Rectangle column.
    for (const Kind &kind : kinds) {
        if (column == kind.name) {
            RenderSession s;
            return renderColumn(s, kind.column(n), n);
        }
        if (column == std::string("bare-") + kind.name)
            return bareColumn(kind.bare, n);
    }
    return std::nullopt;
}

void printColumnFigures(const FirstFrame &f)
{
    // This is the single line that runFresh parses in the parent process.
    std::printf("%.1f %.1f %.1f %.3f %.3f %.3f\n", f.heap, f.resident, f.treeHeap, f.treeMs, f.elementsMs,
                f.firstFrameMs);
}

void printResidentTable(const QString &program, int n, int runs)
{
    std::printf("\nresident memory per element, each column made and rendered once in a fresh process (medians of %d "
                "processes; the heap as measured in the same processes beside it)\n",
                runs);
    std::printf("%-9s %6s | %-29s | %-29s\n", "element", "count", "      resident per element",
                "        heap per element");
    std::printf("%-9s %6s | %9s %9s %9s | %9s %9s %9s\n", "", "", "harbolt", "bare Qt", "ratio", "harbolt", "bare Qt",
                "ratio");
    for (const Kind &kind : kinds) {
        std::vector<double> resident, bareResident, heap, bareHeap;
        for (int run = 0; run < runs; ++run) {
            // Each run starts two processes, harbolt first and then its bare twin. A run in which
            // either one fails is dropped as a pair, so both sides' medians cover the same runs.
            const auto h = runFresh(program, QString::fromLatin1(kind.name), n);
            const auto b = runFresh(program, QStringLiteral("bare-") + QString::fromLatin1(kind.name), n);
            if (!h || !b)
                continue;
            resident.push_back(h->resident);
            bareResident.push_back(b->resident);
            heap.push_back(h->heap);
            bareHeap.push_back(b->heap);
        }
        // This happens only when every run failed.
        if (resident.empty()) {
            std::printf("%-9s %6d | (the fresh processes failed)\n", kind.element, n);
            continue;
        }
        const double r = median(resident), br = median(bareResident), hh = median(heap), bh = median(bareHeap);
        std::printf("%-9s %6d | %7.0f B %7.0f B %9.2f | %7.0f B %7.0f B %9.2f\n", kind.element, n, r, br, r / br, hh,
                    bh, hh / bh);
    }
}
