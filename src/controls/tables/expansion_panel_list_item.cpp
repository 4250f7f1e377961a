/*
 * Shows an "ExpansionPanelList" as a column of panel items, one per visible control in its
 * "controls" list. setWidget or componentComplete calls follow(), which binds the scroll helper
 * and the child model. Any model change calls rebuildPanels(), which makes the panel items again
 * and then calls refresh(). refresh() reads look_ and the scroll wrapper, then calls
 * panelChanged(), which polishes the item. layout() then calls layoutPanels(), which stacks the
 * panels and sizes the slabs and dividers; look_, panels_, slabs_ and content_ are shared by these
 * steps. togglePanel() is the only path by which a user click changes a panel: it writes
 * "expanded" and sends "change".
 */
#include "controls/tables/expansion_panel_list_item.h"

#include "controls/tables/expansion_panel_item.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/numbers.h"

#include <QSGSimpleRectNode>

#include <algorithm>

namespace {

// The keys the list reads (the scroll properties are ScrollableControl's).
bool readsKey(const QString &key)
{
    // Passed to scrollable_ in the constructor beside a callback that runs refresh().
    return key == u"controls" || key == u"elevation" || key == u"spacing" || key == u"divider_color" ||
           key == u"expand_icon_color" || key == u"expanded_header_padding";
}

// The lines between joined panels, painted by the content item over the slabs.
class PanelDividers : public QQuickItem {
public:
    explicit PanelDividers(QQuickItem *parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }
    void setLines(std::vector<std::pair<QRectF, QColor>> lines)
    {
        lines_ = std::move(lines);
        update();
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        // The whole node tree is rebuilt each time. Lines with zero alpha are skipped, so a
        // divider beside a fully open panel draws nothing.
        delete old;
        auto *root = new QSGNode;
        for (const auto &[rect, color] : lines_)
            if (color.alpha() > 0)
                root->appendChildNode(new QSGSimpleRectNode(rect, color));
        return root;
    }

private:
    std::vector<std::pair<QRectF, QColor>> lines_;
};

} // namespace

ExpansionPanelListItem::ExpansionPanelListItem(QQuickItem *parent)
    : SizedItem(parent), scrollable_(this, this, readsKey, [this](const QStringList &) { refresh(); })
{
    // The list paints nothing itself; the panels, slabs and dividers all live under content_.
    setFlag(ItemHasContents, false);
    content_ = new QQuickItem(this);
}

ExpansionPanelListItem::~ExpansionPanelListItem() = default;

void ExpansionPanelListItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    if (isComponentComplete())
        follow();
}

void ExpansionPanelListItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void ExpansionPanelListItem::follow()
{
    Control *control = widget_ ? widget_->target() : nullptr;
    scrollable_.follow(control);
    // The old model is disconnected first, so a list that is no longer followed cannot start
    // rebuilds.
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = control ? control->childList("controls") : nullptr;
    if (model_) {
        // Panels are few: any change of the list makes its panel items again.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(model_, signal, this, &ExpansionPanelListItem::rebuildPanels);
        connect(model_, &QAbstractItemModel::rowsMoved, this, &ExpansionPanelListItem::rebuildPanels);
        connect(model_, &QAbstractItemModel::dataChanged, this, &ExpansionPanelListItem::rebuildPanels);
        connect(model_, &QAbstractItemModel::modelReset, this, &ExpansionPanelListItem::rebuildPanels);
    }
    rebuildPanels();
}

// On a DecodeError the error element is shown and panelChanged() is skipped. look_ is set before
// the scroll settings are read, so a scroll error still leaves the new look in place.
void ExpansionPanelListItem::refresh()
{
    Control *control = scrollable_.control();
    if (!control || !widget_)
        return;
    ThemeObject *theme = widget_->theme();
    const ColorScheme *scheme = &theme->theme().colorScheme;
    try {
        Look look;
        look.elevation = getDouble(*control, "elevation", 2.0);
        look.spacing = getDouble(*control, "spacing", 16.0);
        look.divider = parseColorStrict(plainValue(*control, "divider_color"), scheme, "divider_color")
                           .value_or(theme->outlineVariant());
        look.iconColor = parseColorStrict(plainValue(*control, "expand_icon_color"), scheme, "expand_icon_color")
                             .value_or(theme->onSurfaceVariant());
        look.surface = theme->surface();
        look.expandedHeaderPadding =
            parseEdgeInsets(plainValue(*control, "expanded_header_padding"), EdgeInsets{0, 16, 0, 16});
        look_ = look;
        const ScrollSettings scroll = scrollable_.readSettings();
        ScrollWrapper *scroller = scrollable_.wrapper();
        // When scrolling starts, content_ moves into the wrapper's content. When scrolling stops,
        // content_ is reparented back to this item before the wrapper is dropped.
        if (scroll.bar && !scroller) {
            scroller = scrollable_.makeWrapper(widget_);
            if (scroller)
                content_->setParentItem(scroller->content());
        } else if (!scroll.bar && scroller) {
            content_->setParentItem(this);
            scrollable_.dropWrapper();
            scroller = nullptr;
        }
        if (scroller)
            scroller->apply(scroll, true);
        for (ExpansionPanelItem *panel : panels_)
            panel->restyle();
    } catch (const DecodeError &e) {
        scrollable_.fail(widget_, e);
        return;
    }
    panelChanged();
}

void ExpansionPanelListItem::rebuildPanels()
{
    // Old panels leave the scene at once but are deleted later. A panel whose own handler led here
    // is therefore not destroyed while that handler is still running.
    for (ExpansionPanelItem *panel : panels_) {
        panel->setParentItem(nullptr);
        panel->deleteLater();
    }
    panels_.clear();
    if (model_) {
        for (int i = 0; i < model_->rowCount(); ++i) {
            Control *c = unwrapComponent(model_->controlAt(i));
            // Null or invisible controls get no panel, so positions in panels_ can differ from
            // model rows.
            if (!c || !::isVisible(*c))
                continue;
            auto *panel = new ExpansionPanelItem(this, c, content_);
            try {
                panel->read();
                panel->restyle();
            } catch (const DecodeError &e) {
                scrollable_.fail(widget_, e);
            }
            panels_.push_back(panel);
        }
    }
    refresh();
}

void ExpansionPanelListItem::togglePanel(ExpansionPanelItem *panel)
{
    Control *list = scrollable_.control();
    if (!list || !panel->control() || (widget_ && widget_->isDisabled()))
        return;
    // The panel's index among the list's controls.
    int64_t index = -1;
    const std::vector<Control *> controls = childControls(*list, "controls");
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == panel->control())
            index = int64_t(i);
    if (index < 0)
        return;
    // The list keeps no state, so the new value is read from the panel: a closed panel sends
    // expanded true.
    const bool expanded = !panel->isExpanded();
    updateProperties(*panel->control(), ValueMap{{"expanded", Value(expanded)}}, true, true);
    triggerEventWithoutSubscribers(
        *list, QStringLiteral("change"),
        Value(ValueMap{{"index", Value(index)}, {"expanded", Value(expanded)}, {"data", Value(index)}}));
}

void ExpansionPanelListItem::fail(const DecodeError &error)
{
    scrollable_.fail(widget_, error);
}

void ExpansionPanelListItem::panelChanged()
{
    ControlWidget::elementLayoutChanged(this);
    polish();
}

QSizeF ExpansionPanelListItem::layout(const BoxConstraints &c, bool place)
{
    ScrollWrapper *scroller = scrollable_.wrapper();
    if (!scroller)
        return layoutPanels(c, place);
    BoxConstraints inner = c;
    // The content is at least as tall as a bounded viewport and may grow without limit. For
    // example, with height 0..400 and panels totalling 900, inner is 400..inf, content is 900 and
    // own is 400.
    inner.minHeight = box::boundedHeight(c) ? c.maxHeight : c.minHeight;
    inner.maxHeight = BoxConstraints::kInfinity;
    const QSizeF content = layoutPanels(inner, place);
    const QSizeF own = c.constrain(content);
    if (place)
        scroller->setSizes(own, content);
    return own;
}

QSizeF ExpansionPanelListItem::layoutPanels(const BoxConstraints &c, bool place)
{
    // With unbounded width the panels take at least 300.
    const double width = box::boundedWidth(c) ? c.maxWidth : std::max(c.minWidth, 300.0);
    double y = 0;
    std::vector<double> tops, heights;
    std::vector<std::pair<QRectF, QColor>> dividers;
    // Runs of joined panels: [first, last] with their top and bottom.
    struct Run {
        double top = 0, bottom = 0;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < panels_.size(); ++i) {
        ExpansionPanelItem *panel = panels_[i];
        if (i > 0) {
            // The gap follows whichever neighbour is more open. With spacing 16 and a neighbour at
            // openness 0.5, the gap is 8, which starts a new run. At openness 0.02 the gap is
            // 0.32, which is at most 0.5, so the panels stay joined and a divider is drawn at
            // alpha times 0.98.
            const double open = std::max(panels_[i - 1]->openness(), panel->openness());
            const double gap = look_.spacing * open;
            if (gap > 0.5) {
                y += gap;
                runs.push_back({y, y});
            } else {
                QColor line = look_.divider;
                line.setAlphaF(float(line.alphaF() * (1 - open)));
                dividers.emplace_back(QRectF(0, y, width, 1), line);
            }
        } else {
            // The first panel always opens the first run.
            runs.push_back({y, y});
        }
        const double h = panel->layout(width, place);
        if (place) {
            panel->setPosition(QPointF(0, y));
            panel->setSize(QSizeF(width, h));
        }
        y += h;
        // Each panel stretches the run it belongs to down to its bottom.
        runs.back().bottom = y;
    }
    if (place) {
        content_->setSize(QSizeF(width, y));
        // One elevated surface per run of joined panels, under them.
        while (slabs_.size() > runs.size()) {
            delete slabs_.back();
            slabs_.pop_back();
        }
        while (slabs_.size() < runs.size()) {
            auto *slab = new Surface(content_);
            slab->setZ(-1);
            slabs_.push_back(slab);
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            Surface *slab = slabs_[i];
            slab->setTheme(widget_ ? widget_->theme() : nullptr);
            slab->setColor(look_.surface);
            slab->setElevation(look_.elevation);
            slab->setRadius(kit::shapeRadius(kit::ShapeScale::ExtraSmall));
            slab->setPosition(QPointF(0, runs[i].top));
            slab->setSize(QSizeF(width, runs[i].bottom - runs[i].top));
        }
        // The dividers item is found by its object name, so only one is ever created per content_.
        auto *lines = content_->findChild<QQuickItem *>(QStringLiteral("dividers"), Qt::FindDirectChildrenOnly);
        if (!lines) {
            lines = new PanelDividers(content_);
            lines->setObjectName(QStringLiteral("dividers"));
            lines->setZ(1);
        }
        lines->setSize(QSizeF(width, y));
        static_cast<PanelDividers *>(lines)->setLines(std::move(dividers));
    }
    return c.constrain(QSizeF(width, y));
}
