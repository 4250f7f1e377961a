#include "baseline_table.h"

#include "bare_baseline.h"
#include "render_session.h"

#include <cstdio>

namespace {

struct Kind {
    const char *element;
    ValueMap (*column)(int n);
    BareItem bare;
};

BaselineRow measureRow(const Kind &kind, int n, int runs)
{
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
        creation.push_back(1000 * h.elementsMs / n);
        bareCreation.push_back(1000 * b.elementsMs / n);
        first.push_back(h.firstFrameMs);
        bareFirst.push_back(b.firstFrameMs);
    }
    return BaselineRow{.element = kind.element,
                       .n = n,
                       .heap = median(heap),
                       .bareHeap = median(bareHeap),
                       .creationUs = median(creation),
                       .bareCreationUs = median(bareCreation),
                       .firstFrameMs = median(first),
                       .bareFirstFrameMs = median(bareFirst)};
}

} // namespace

std::vector<BaselineRow> measureAgainstBaseline(const std::vector<int> &counts, int runs)
{
    static const Kind kinds[] = {{"Text", textColumn, BareItem::Text},
                                 {"Container", containerColumn, BareItem::Rectangle}};
    std::vector<BaselineRow> rows;
    for (const Kind &kind : kinds)
        for (int n : counts)
            rows.push_back(measureRow(kind, n, runs));
    return rows;
}

void printBaselineTable(const std::vector<BaselineRow> &rows, int runs)
{
    std::printf("\nagainst bare Qt Quick (Text: QML Text items, Container: QML Rectangles, from one cached component "
                "in a Column; medians of %d runs; ratio = harbolt / bare Qt)\n",
                runs);
    std::printf("%-9s %6s | %-28s | %-30s | %-30s\n", "element", "count", "  heap per element, rendered",
                "    creation per element", "         first frame");
    std::printf("%-9s %6s | %9s %9s %8s | %10s %10s %8s | %10s %10s %8s\n", "", "", "harbolt", "bare Qt", "ratio",
                "harbolt", "bare Qt", "ratio", "harbolt", "bare Qt", "ratio");
    for (const BaselineRow &r : rows)
        std::printf("%-9s %6d | %7.0f B %7.0f B %8.2f | %7.2f us %7.2f us %8.2f | %7.1f ms %7.1f ms %8.2f\n", r.element,
                    r.n, r.heap, r.bareHeap, r.heap / r.bareHeap, r.creationUs, r.bareCreationUs,
                    r.creationUs / r.bareCreationUs, r.firstFrameMs, r.bareFirstFrameMs,
                    r.firstFrameMs / r.bareFirstFrameMs);
}
