/*
 * Lays out ResponsiveRow children as a grid whose column count, spacing and run spacing may depend
 * on breakpoints. readProperties parses the responsive values, and layoutLine resolves them
 * against the page width, sizes each child from its "col" span and splits the children into runs
 * placed by the main and cross alignments. A page resize or a change to a child's "col" triggers a
 * new layout through invalidate.
 */
#include "controls/layout/responsive_row_layout.h"

#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/flex_line.h"
#include "utils/log.h"
#include "utils/numbers.h"

#include <cmath>

ResponsiveRowLayout::ResponsiveRowLayout(QQuickItem *parent) : ScrollableHost(parent)
{
    // The widget can be swapped after construction, so the page being watched is re-checked each
    // time.
    connect(this, &ScrollableHost::widgetChanged, this, &ResponsiveRowLayout::watchPage);
}

void ResponsiveRowLayout::watchPage()
{
    PageState *page = widget() ? widget()->page() : nullptr;
    if (page == watchedPage_)
        return;
    // The old page is disconnected first, so size changes from a page the row has left no longer
    // trigger layout.
    if (watchedPage_)
        disconnect(watchedPage_, nullptr, this, nullptr);
    watchedPage_ = page;
    if (page)
        connect(page, &PageState::sizeChanged, this, &ResponsiveRowLayout::invalidate);
}

bool ResponsiveRowLayout::readsKey(const QString &key) const
{
    static const QStringList keys{"columns",     "spacing",   "run_spacing",
                                  "breakpoints", "alignment", "vertical_alignment"};
    return keys.contains(key);
}

void ResponsiveRowLayout::readProperties(const Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "ResponsiveRowControl build: " << c.id();
    // Starts from 12 columns and keeps that value when "columns" is missing or cannot be parsed.
    columns_ = *parseResponsiveNumber(Value(12.0), 12.0);
    if (auto v = parseResponsiveNumber(plainValue(c, "columns"), 12.0))
        columns_ = *v;
    // Spacing that is missing or cannot be parsed falls back to a plain 10.
    spacing_ =
        parseResponsiveNumber(plainValue(c, "spacing"), 10.0).value_or(*parseResponsiveNumber(Value(10.0), 10.0));
    runSpacing_ =
        parseResponsiveNumber(plainValue(c, "run_spacing"), 10.0).value_or(*parseResponsiveNumber(Value(10.0), 10.0));
    const Value &bp = plainValue(c, "breakpoints");
    if (bp.isMap()) {
        breakpoints_.clear();
        // Only entries with numeric values are kept. Keys that are not strings use their debug
        // text as the name.
        for (const auto &e : bp.map())
            if (auto v = parseDouble(e.value))
                breakpoints_.emplace_back(e.key.isString() ? std::string(e.key.stringView()) : e.key.toDebugString(),
                                          *v);
    } else {
        breakpoints_ = defaultBreakpoints();
    }
    alignment_ = parseEnum(plainValue(c, "alignment"), MainAxisAlignment::Start);
    crossAlignment_ = parseEnum(plainValue(c, "vertical_alignment"), CrossAxisAlignment::Start);
    watchPage();
}

void ResponsiveRowLayout::onChildChanged(const QStringList &keys)
{
    // An empty key list counts as any change, so the row lays out again.
    if (keys.isEmpty() || keys.contains(QStringLiteral("col")))
        invalidate();
}

QSizeF ResponsiveRowLayout::layoutLine(const BoxConstraints &c, bool place)
{
    // Column widths are fractions of maxWidth, so layout stops with an error on an unbounded
    // width.
    if (!box::boundedWidth(c)) {
        if (widget())
            widget()->fail(
                QStringLiteral("Error displaying ResponsiveRow: width is unbounded."),
                QStringLiteral(
                    "Set a fixed width, a non-zero expand, or place it inside a control with bounded width."));
        return c.constrain({0, 0});
    }
    struct Placed {
        ControlWidget *w;
        QSizeF size;
    };
    std::vector<Placed> items;
    double total = 0, spacing = 0, runSpacing = 0;
    try {
        // Breakpoints are chosen by the page width when there is a page, otherwise by the row's
        // own maximum width.
        const double pageWidth = widget() && widget()->page() ? widget()->page()->width() : c.maxWidth;
        spacing = getBreakpointNumber(spacing_, breakpoints_, pageWidth);
        runSpacing = getBreakpointNumber(runSpacing_, breakpoints_, pageWidth);
        const double columns = getBreakpointNumber(columns_, breakpoints_, pageWidth);
        for (ControlWidget *w : widgets()) {
            if (!w->takesSpace() || !w->target())
                continue;
            // UniqueConnection keeps repeated layouts from connecting the same child more than
            // once.
            connect(w->target(), &Control::changed, this, &ResponsiveRowLayout::onChildChanged, Qt::UniqueConnection);
            const auto colNumber = parseResponsiveNumber(plainValue(*w->target(), "col"), 12.0);
            // A child without a usable "col" spans 12 columns.
            const double col = colNumber ? getBreakpointNumber(*colNumber, breakpoints_, pageWidth) : 12.0;
            // A span of zero or less hides the child and leaves it out of every run.
            if (col <= 0) {
                if (place)
                    w->setVisible(false);
                continue;
            }
            if (place)
                w->setVisible(true);
            // With a maxWidth of 620, 12 columns and a spacing of 10, each column is (620 - 110) /
            // 12 = 42.5 wide; a span of 6 is 6 * 42.5 + 5 * 10 = 305.
            const double width =
                std::max(0.0, (c.maxWidth - (columns - 1) * spacing) / columns * col + (col - 1) * spacing);
            // Each child is measured at exactly its span width, with no limit on its height.
            items.push_back({w, w->measure({width, width, 0, BoxConstraints::kInfinity})});
            total += col;
        }
        spacing -= 0.1;
        const double columnsTotal = columns;
        // Runs: everything in one when the cols fit, else as many as fit by width per run; none
        // without a child to show.
        std::vector<std::vector<Placed>> runs;
        double used = 0;
        for (const Placed &p : items) {
            // Wrapping happens only when the spans add up to more than the column count; otherwise
            // all children share one run.
            const bool wrap = total > columnsTotal;
            if (runs.empty() || (wrap && used + spacing + p.size.width() > c.maxWidth + 1e-6)) {
                runs.emplace_back();
                used = 0;
            }
            used += (runs.back().empty() ? 0 : spacing) + p.size.width();
            runs.back().push_back(p);
        }
        double y = 0, width = 0;
        for (const auto &run : runs) {
            double runMain = 0, runCross = 0;
            for (const Placed &p : run) {
                runMain += p.size.width();
                runCross = std::max(runCross, p.size.height());
            }
            runMain += run.empty() ? 0 : spacing * double(run.size() - 1);
            width = std::max(width, runMain);
            if (place) {
                // The space a run leaves free is shared out according to the main alignment, as a
                // leading offset and extra gaps between children.
                const Distribution d = distribute(alignment_, c.maxWidth - runMain, run.size());
                double x = d.leading;
                for (const Placed &p : run) {
                    double dy = 0;
                    if (crossAlignment_ == CrossAxisAlignment::Center)
                        dy = (runCross - p.size.height()) / 2;
                    else if (crossAlignment_ == CrossAxisAlignment::End)
                        dy = runCross - p.size.height();
                    // In right-to-left layouts each position is mirrored across the row's width.
                    const double px = isRtl() ? c.maxWidth - x - p.size.width() : x;
                    p.w->setPosition({px, y + dy});
                    p.w->setSize(p.size);
                    x += p.size.width() + spacing + d.between;
                }
            }
            y += runCross + runSpacing;
        }
        // The run spacing added after the last run is taken back off.
        if (!runs.empty())
            y -= runSpacing;
        // The row always takes the full maximum width; its height is the sum of the run heights
        // and the gaps between runs.
        return c.constrain({c.maxWidth, std::max(0.0, y)});
    } catch (const DecodeError &e) {
        if (widget())
            widget()->fail(QStringLiteral("Error displaying ResponsiveRow"), QString::fromUtf8(e.what()));
        return c.constrain({0, 0});
    }
}
