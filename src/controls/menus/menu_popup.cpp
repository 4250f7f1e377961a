/*
 * Builds a menu panel as a popup: a themed Surface holding either a MenuColumn of control elements
 * or a stack of PopupEntryRows. The panel is sized from its entries and the look's limits, then
 * placed against an anchor inside the window. Nothing is placed until placeAt is called; after
 * that, each polish sizes and places the panel again, and a change in the column's content
 * requests a polish. The highlight is kept as a guarded pointer to the entry's item and is looked
 * up again by its position in entries(). Keys the panel does not use are ignored, so they pass on.
 */
#include "controls/menus/menu_popup.h"

#include "controls/menus/popup_entry_row.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/control_widget.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cmath>

using namespace menus;

// The walk starts at `item` itself, so an item with its own context returns that context. The
// result is null when no item up the chain has one.
QQmlContext *menus::contextOf(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (QQmlContext *c = qmlContext(i))
            return c;
    return nullptr;
}

// ---- MenuColumn -------------------------------------------------------------------------------

void MenuColumn::childLayoutChanged(ControlWidget *child)
{
    ControlHost::childLayoutChanged(child);
    Q_EMIT contentChanged();
}

// The first pass finds the widest entry under loose constraints, at least the minimum width and
// capped at the maximum. The second pass measures every entry at exactly that width and stacks
// them from y 0. With `place` false, only the size is computed. Widgets that take no space are
// skipped in both passes.
QSizeF MenuColumn::layout(const BoxConstraints &constraints, bool place)
{
    const BoxConstraints loose{0, constraints.maxWidth, 0, BoxConstraints::kInfinity};
    double width = constraints.minWidth;
    for (ControlWidget *w : widgets())
        if (w->takesSpace())
            width = std::max(width, w->measure(loose).width());
    width = std::min(width, constraints.maxWidth);
    double y = 0;
    for (ControlWidget *w : widgets()) {
        if (!w->takesSpace())
            continue;
        const QSizeF s = w->measure(BoxConstraints{width, width, 0, BoxConstraints::kInfinity});
        if (place) {
            w->setPosition(QPointF(0, y));
            w->setSize(s);
        }
        y += s.height();
    }
    return QSizeF(width, y);
}

// ---- MenuPopup --------------------------------------------------------------------------------

MenuPopup::MenuPopup(ControlWidget *owner, const MenuLook &look) : owner_(owner), look_(look)
{
    setTheme(owner ? owner->theme() : nullptr);
    // Made over the window's content, with the engine of the element that opened it, as the
    // elements inside are.
    if (QQmlContext *context = contextOf(owner))
        QQmlEngine::setContextForObject(this, context);
    setFlag(ItemIsFocusScope, true);
    setActiveFocusOnTab(false);
    surface_ = new Surface(this);
    surface_->setObjectName(QStringLiteral("menu"));
    surface_->setTheme(scopeTheme());
    surface_->setColor(look_.background);
    surface_->setShape(look_.shape);
    surface_->setElevation(look_.elevation);
    surface_->setShadowColor(look_.shadowColor);
    surface_->setClipsContent(true);
}

MenuPopup::~MenuPopup() = default;

MenuPopup *MenuPopup::enclosing(const QQuickItem *item)
{
    // The walk starts at the parent, so a MenuPopup passed in finds the panel around it, not
    // itself.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (auto *menu = qobject_cast<MenuPopup *>(p))
            return menu;
    return nullptr;
}

void MenuPopup::setControls(Control *control, const QString &listName)
{
    // With no control, or once the owner is gone, no column is made and the panel has no column
    // entries.
    if (!control || !owner_)
        return;
    column_ = new MenuColumn(surface_);
    if (QQmlContext *context = contextOf(owner_))
        QQmlEngine::setContextForObject(column_, context);
    column_->setModel(control->childList(listName.toStdString()));
    // Any content change in the column requests a polish, and updatePolish then places the body
    // again.
    connect(column_, &MenuColumn::contentChanged, this, [this] { polish(); });
}

void MenuPopup::setPopupEntries(std::vector<PopupEntry> entries, std::function<void(int)> chosen)
{
    chosen_ = std::move(chosen);
    rowsItem_ = new QQuickItem(surface_);
    // Each row's click reports its index, which is the same in `entries` and in rows_.
    for (size_t i = 0; i < entries.size(); ++i) {
        auto *row = new PopupEntryRow(rowsItem_, owner_, entries[i], scopeTheme());
        connect(row, &PopupEntryRow::activated, this, [this, i] { activateRow(int(i)); });
        rows_.push_back(row);
    }
}

void MenuPopup::activateRow(int index)
{
    // Once: the menu closes with the first choice.
    std::function<void(int)> chosen = std::exchange(chosen_, nullptr);
    // chosen_ has already been cleared by the exchange, so a second activation, from a click or a
    // key, finds it empty and does nothing.
    if (chosen)
        chosen(index);
}

QSizeF MenuPopup::bodySize()
{
    const EdgeInsets pad = look_.padding;
    double w = 0, h = 0;
    if (column_) {
        // The column is laid out between 112 and 280 px wide, with unbounded height.
        const QSizeF s = column_->sizeFor(BoxConstraints{kMenuMinWidth, kMenuMaxWidth, 0, BoxConstraints::kInfinity});
        w = s.width();
        h = s.height();
    } else {
        for (PopupEntryRow *row : rows_) {
            w = std::max(w, row->naturalWidth());
            h += row->height();
        }
        // Popup menus grow in steps of 56 px.
        w = std::clamp(std::ceil(w / 56) * 56, kMenuMinWidth, kMenuMaxWidth);
    }
    // Width examples for rows: a widest row of 130 px gives ceil(130/56) × 56 = 168. A row of 20
    // px gives 56, which is raised to 112. A row of 300 px gives 336, which is cut to 280. The
    // padding is added after this.
    QSizeF size(w + pad.horizontal(), h + pad.vertical());
    // The look's limits apply in this order: the minimum, then the maximum, and a fixed size
    // overrides both.
    if (look_.minSize)
        size = size.expandedTo(*look_.minSize);
    if (look_.maxSize)
        size = size.boundedTo(*look_.maxSize);
    if (look_.fixedSize)
        size = *look_.fixedSize;
    return size;
}

void MenuPopup::placeAt(const QRectF &anchor, PopupPlacement placement)
{
    anchor_ = anchor;
    placement_ = placement;
    placed_ = true;
    placeBody();
}

void MenuPopup::placeBody()
{
    // Before placeAt, a polish does nothing.
    if (!placed_)
        return;
    const QSizeF size = bodySize();
    QRectF bounds;
    // The bounds are the panel's window, else the owner's window, else just the panel's own size.
    if (QQuickWindow *w = window())
        bounds = QRectF(QPointF(0, 0), w->size());
    else if (owner_ && owner_->window())
        bounds = QRectF(QPointF(0, 0), owner_->window()->size());
    else
        bounds = QRectF(QPointF(0, 0), size);
    const QRectF box = placePopup(size, anchor_, bounds, placement_);
    setPosition(box.topLeft());
    setSize(box.size());
    surface_->setSize(box.size());
    const EdgeInsets pad = look_.padding;
    // The inner width never goes below zero, even when the box is narrower than the padding.
    const double innerW = std::max(0.0, box.width() - pad.horizontal());
    if (column_) {
        column_->setPosition(QPointF(pad.left, pad.top));
        // The column is laid out at the final inner width, which can differ from its natural width
        // after the size limits or a fixed size apply.
        const QSizeF s = column_->sizeFor(BoxConstraints{innerW, innerW, 0, BoxConstraints::kInfinity});
        column_->setSize(s);
    }
    if (rowsItem_) {
        rowsItem_->setPosition(QPointF(pad.left, pad.top));
        double y = 0;
        for (PopupEntryRow *row : rows_) {
            row->setPosition(QPointF(0, y));
            // Rows keep the height set when they were built; only their width follows the panel.
            row->setWidth(innerW);
            y += row->height();
        }
        rowsItem_->setSize(QSizeF(innerW, y));
    }
}

void MenuPopup::updatePolish()
{
    placeBody();
}

// ---- highlight --------------------------------------------------------------------------------

std::vector<MenuEntry *> MenuPopup::entries() const
{
    // Column entries come first, then rows. A column widget is left out if it takes no space or
    // its element is not a MenuEntry.
    std::vector<MenuEntry *> out;
    if (column_) {
        for (ControlWidget *w : column_->widgets())
            if (w->takesSpace())
                if (auto *e = dynamic_cast<MenuEntry *>(w->element()))
                    out.push_back(e);
    }
    for (PopupEntryRow *row : rows_)
        out.push_back(row);
    return out;
}

MenuEntry *MenuPopup::highlightedEntry() const
{
    // The guarded item pointer turns null if the entry's item is deleted, which drops the
    // highlight.
    return highlighted_ ? dynamic_cast<MenuEntry *>(highlighted_.data()) : nullptr;
}

// Returns the position in entries(), or -1 when nothing is highlighted or the item is no longer
// listed.
int MenuPopup::highlighted() const
{
    const std::vector<MenuEntry *> all = entries();
    MenuEntry *current = highlightedEntry();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == current)
            return int(i);
    return -1;
}

void MenuPopup::highlight(MenuEntry *entry)
{
    MenuEntry *current = highlightedEntry();
    // Highlighting the entry that is already highlighted does nothing.
    if (current == entry)
        return;
    if (current)
        current->setEntryHighlighted(false);
    // Only the entry's item is stored; highlightedEntry casts it back to a MenuEntry.
    highlighted_ = entry ? entry->entryItem() : nullptr;
    if (entry)
        entry->setEntryHighlighted(true);
}

void MenuPopup::highlightEdge(bool last)
{
    std::vector<MenuEntry *> all = entries();
    if (last)
        std::reverse(all.begin(), all.end());
    // If no entry is enabled, the highlight stays as it was.
    for (MenuEntry *e : all)
        if (e->entryEnabled()) {
            highlight(e);
            return;
        }
}

void MenuPopup::moveHighlight(int step)
{
    const std::vector<MenuEntry *> all = entries();
    const int n = int(all.size());
    if (n == 0)
        return;
    int at = highlighted();
    // With nothing highlighted, Down starts at the first enabled entry and Up at the last.
    if (at < 0) {
        highlightEdge(step < 0);
        return;
    }
    for (int k = 0; k < n; ++k) {
        // Wrapping example: with n = 5, at = 0 and step -1, (-1 % 5 + 5) % 5 = 4. The loop tries
        // at most n entries, so if none is enabled the highlight stays.
        at = ((at + step) % n + n) % n;
        if (all[size_t(at)]->entryEnabled()) {
            highlight(all[size_t(at)]);
            return;
        }
    }
}

bool MenuPopup::typeAhead(const QString &text)
{
    const std::vector<MenuEntry *> all = entries();
    const int n = int(all.size());
    // The search starts after the highlight; with none (-1), k = 1 gives index 0. It ends at the
    // highlight itself, and with no entries the loop does not run.
    const int from = highlighted();
    for (int k = 1; k <= n; ++k) {
        MenuEntry *e = all[size_t(((from + k) % n + n) % n)];
        // Leading and trailing spaces in the entry text are ignored and case does not matter, so
        // an entry without text never matches a key's text.
        if (e->entryEnabled() && e->entryText().trimmed().startsWith(text, Qt::CaseInsensitive)) {
            highlight(e);
            return true;
        }
    }
    return false;
}

void MenuPopup::fadeIn(const std::optional<AnimationStyle> &style)
{
    // With no style, no duration, or a duration of zero or less, no animation is made.
    if (!style || !style->duration || style->duration->count() <= 0)
        return;
    auto *fade = new QPropertyAnimation(this, "opacity", this);
    // The duration's count is divided by 1000 for setDuration, which takes milliseconds. For
    // example, a count of 150000 gives 150.
    fade->setDuration(int(style->duration->count() / 1000));
    fade->setEasingCurve(toEasingCurve(style->curve.value_or(Curve::Linear)));
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void MenuPopup::takeFocus()
{
    forceActiveFocus(Qt::PopupFocusReason);
}

void MenuPopup::keyPressEvent(QKeyEvent *event)
{
    MenuEntry *current = highlightedEntry();
    switch (event->key()) {
    case Qt::Key_Down: moveHighlight(1); break;
    case Qt::Key_Up: moveHighlight(-1); break;
    case Qt::Key_Home: highlightEdge(false); break;
    case Qt::Key_End: highlightEdge(true); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A disabled entry is not activated, even when it is highlighted.
        if (current && current->entryEnabled())
            current->activateEntry();
        break;
    case Qt::Key_Right:
        // Right opens the highlighted entry's submenu if it has one. Otherwise, only a top-level
        // panel passes the key to sideKeys.
        if (current && current->entryEnabled() && current->hasSubmenu())
            current->openSubmenu(true);
        else if (!parentMenu_ && sideKeys)
            sideKeys(1);
        break;
    case Qt::Key_Left:
        if (parentMenu_) {
            // The parent is copied to a local guarded pointer before close, so it is reached
            // afterwards without reading this panel, and only if it still exists.
            QPointer<MenuPopup> parent = parentMenu_;
            close(CloseReason::Key);
            if (parent)
                parent->takeFocus();
        } else if (sideKeys) {
            sideKeys(-1);
        }
        break;
    case Qt::Key_Escape: {
        QPointer<MenuPopup> parent = parentMenu_;
        close(CloseReason::Key);
        if (parent)
            parent->takeFocus();
        break;
    }
    default:
        // Printable text without Ctrl, Alt or Meta goes to type-ahead and is accepted even when
        // nothing matches. Any other key is ignored, so it propagates.
        if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            typeAhead(event->text());
            break;
        }
        event->ignore();
        return;
    }
    event->accept();
}
