#include "controls/page/semantics_debugger.h"

#include <QAccessible>
#include <QFont>
#include <QFontMetricsF>
#include <QMetaEnum>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>

namespace {

// How long after a frame the tree is walked: the frames in between share one walk.
constexpr int kRefreshDelayMs = 100;
// Per walk: the items and accessible nodes visited, and the nodes drawn.
constexpr int kMaxVisits = 20000;
constexpr size_t kMaxNodes = 2000;

// Labels: small white text on a dark translucent plate, readable over any page.
constexpr int kLabelPixelSize = 11;
constexpr qreal kLabelPadding = 2;
constexpr qreal kLabelMaxWidth = 240;
// A label that would cover one drawn before moves down, at most this many times.
constexpr int kLabelShifts = 6;

const QColor kLabelBackground(0, 0, 0, 190);
const QColor kLabelText(255, 255, 255);

// Roles that only structure the tree: shown when they carry a name, left out otherwise.
bool structural(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Window:
    case QAccessible::LayeredPane:
    case QAccessible::Border:
    case QAccessible::Whitespace: return true;
    default: return false;
    }
}

QString roleName(QAccessible::Role role)
{
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QStringLiteral("Role %1").arg(int(role));
}

// Whether the item says "Accessible.ignored: true". Qt Quick keeps an interface for such an item
// but leaves it out of its parent's children; met by the item walk, it is left out here too. The
// attached object is the item's child; its class is read by name, the class being Qt's own.
bool ignored(const QQuickItem *item)
{
    for (const QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("ignored").toBool();
    return false;
}

QFont labelFont()
{
    QFont font;
    font.setPixelSize(kLabelPixelSize);
    return font;
}

} // namespace

SemanticsDebugger::SemanticsDebugger(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // A debugging aid drawn over the page: it never takes input from the page under it.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshDelayMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &SemanticsDebugger::refresh);
    watchWindow(window());
}

void SemanticsDebugger::setSubject(QQuickItem *root)
{
    if (subject_ == root)
        return;
    if (subject_)
        disconnect(subject_, nullptr, this, nullptr);
    subject_ = root;
    if (root)
        connect(root, &QObject::destroyed, this, &SemanticsDebugger::scheduleRefresh);
    scheduleRefresh();
}

QStringList SemanticsDebugger::labels() const
{
    QStringList out;
    out.reserve(qsizetype(nodes_.size()));
    for (const Node &n : nodes_)
        out.append(n.label);
    return out;
}

QColor SemanticsDebugger::outlineColor()
{
    // A saturated magenta: far from both white and black and rare in page designs.
    return QColor(255, 0, 200);
}

void SemanticsDebugger::scheduleRefresh()
{
    // Started once per burst of frames, not restarted: under a running animation the overlay
    // still follows, at the timer's pace. Hidden, the overlay waits until it shows again.
    if (isVisible() && !refreshTimer_.isActive())
        refreshTimer_.start();
}

void SemanticsDebugger::watchWindow(QQuickWindow *window)
{
    if (window == window_)
        return;
    disconnect(frameConnection_);
    window_ = window;
    // afterAnimating comes on this thread once per frame the window prepares, and only then: an
    // idle window sends nothing.
    if (window)
        frameConnection_ = connect(window, &QQuickWindow::afterAnimating, this, &SemanticsDebugger::scheduleRefresh);
}

void SemanticsDebugger::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        watchWindow(data.window);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        scheduleRefresh();
}

void SemanticsDebugger::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The bounds are kept in this item's coordinates: a move shifts them all.
    if (newGeometry.topLeft() != oldGeometry.topLeft())
        scheduleRefresh();
}

void SemanticsDebugger::refresh()
{
    refreshTimer_.stop();
    if (!isVisible())
        return;
    std::vector<Node> next;
    if (subject_ && window() && subject_->window() == window()) {
        int budget = kMaxVisits;
        visitItem(subject_, next, budget);
    }
    // Repainting shows a frame, which brings one more walk: finding the same nodes ends there.
    if (next == nodes_)
        return;
    nodes_ = std::move(next);
    update();
}

void SemanticsDebugger::visitItem(QQuickItem *item, std::vector<Node> &out, int &budget) const
{
    // A hidden item hides everything below it.
    if (item == this || !item->isVisible() || --budget < 0 || out.size() >= kMaxNodes)
        return;
    if (!ignored(item)) {
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item)) {
            visitNode(iface, out, budget);
            return;
        }
    }
    for (QQuickItem *child : item->childItems())
        visitItem(child, out, budget);
}

void SemanticsDebugger::visitNode(QAccessibleInterface *iface, std::vector<Node> &out, int &budget) const
{
    if (!iface->isValid() || --budget < 0 || out.size() >= kMaxNodes)
        return;
    // A hidden item hides everything below it; a node that only says it is hidden may have
    // children that show.
    if (const auto *item = qobject_cast<const QQuickItem *>(iface->object()); item && !item->isVisible())
        return;
    addNode(iface, out);
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        if (QAccessibleInterface *child = iface->child(i))
            visitNode(child, out, budget);
}

void SemanticsDebugger::addNode(QAccessibleInterface *iface, std::vector<Node> &out) const
{
    const QAccessible::State state = iface->state();
    if (state.invisible || state.offscreen)
        return;
    const QAccessible::Role role = iface->role();
    const QString name = iface->text(QAccessible::Name).simplified();
    if (name.isEmpty() && structural(role))
        return;
    const QRect global = iface->rect();
    if (global.isEmpty())
        return;
    // The interface gives screen coordinates, as a screen reader gets them.
    const QPointF topLeft = mapFromGlobal(global.topLeft());
    const QRectF bounds(topLeft, QSizeF(global.size()));
    if (!bounds.intersects(boundingRect()))
        return;
    const QString roleText = roleName(role);
    out.push_back({bounds, name.isEmpty() ? roleText : roleText + QStringLiteral(": ") + name});
}

void SemanticsDebugger::paint(QPainter *painter)
{
    if (nodes_.empty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(labelFont());
    const QFontMetricsF metrics(painter->font());
    const qreal plateHeight = metrics.height() + 2 * kLabelPadding;

    // Labels first, at the top start corner of their node, moved down past the labels already
    // drawn there (nested nodes often share a corner).
    std::vector<QRectF> plates;
    plates.reserve(nodes_.size());
    for (const Node &n : nodes_) {
        const QString text = metrics.elidedText(n.label, Qt::ElideRight, kLabelMaxWidth);
        QRectF plate(n.bounds.topLeft(), QSizeF(metrics.horizontalAdvance(text) + 2 * kLabelPadding, plateHeight));
        plate.moveTopLeft({std::clamp(plate.left(), 0.0, std::max(0.0, width() - plate.width())),
                           std::clamp(plate.top(), 0.0, std::max(0.0, height() - plate.height()))});
        for (int shift = 0; shift < kLabelShifts; ++shift) {
            const bool covers =
                std::any_of(plates.begin(), plates.end(), [&plate](const QRectF &p) { return p.intersects(plate); });
            if (!covers)
                break;
            plate.translate(0, plateHeight);
        }
        plates.push_back(plate);
        painter->fillRect(plate, kLabelBackground);
        painter->setPen(kLabelText);
        painter->drawText(plate.adjusted(kLabelPadding, kLabelPadding, -kLabelPadding, -kLabelPadding),
                          Qt::AlignLeft | Qt::AlignVCenter, text);
    }

    // Outlines over the labels, so every node's bounds stay whole: one pixel just inside them.
    const QColor outline = outlineColor();
    for (const Node &n : nodes_) {
        const QRect r = n.bounds.toAlignedRect();
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), outline);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), outline);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), outline);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), outline);
    }
}
