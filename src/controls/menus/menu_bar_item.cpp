/*
 * Lays out a menu bar's entries in a row on a background Surface and runs the bar's keyboard
 * navigation. follow() binds the bar to its widget's target control and that control's "controls"
 * model. refresh() re-reads the "style" look, updates the surface and requests a new layout. The
 * bar tracks one highlighted entry and one entry whose submenu is open: entries report through
 * submenuOpened and submenuClosed, and an open submenu hands Left and Right back to moveOpen. An
 * event filter on the current window catches F10 and a lone Alt before focused items see them, and
 * keyPressEvent navigates once the bar has focus.
 */
#include "controls/menus/menu_bar_item.h"

#include "controls/menus/menu_button_item.h"
#include "kit/surface.h"
#include "models/control.h"
#include "models/control_list_model.h"
#include "render/control_access.h"
#include "render/popup_layer.h"
#include "utils/decode_error.h"

#include <QKeyEvent>
#include <QQuickWindow>

using namespace menus;

MenuBarItem::MenuBarItem(QQuickItem *parent) : ControlHost(parent)
{
    // The bar itself takes active focus, and many branches below test hasActiveFocus() to tell
    // whether the keyboard is on the bar.
    setFlag(ItemIsFocusScope, true);
}

MenuBarItem::~MenuBarItem()
{
    // Takes the event filter off the window that is still watched before the bar goes away.
    watchWindow(nullptr);
}

void MenuBarItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    widget_ = widget;
    Q_EMIT widgetChanged();
    // Before componentComplete the widget is only stored, and componentComplete then runs follow()
    // once.
    if (isComponentComplete())
        follow();
}

void MenuBarItem::componentComplete()
{
    ControlHost::componentComplete();
    follow();
}

void MenuBarItem::itemChange(ItemChange change, const ItemChangeData &data)
{
    ControlHost::itemChange(change, data);
    // Each scene change moves the filter to the new window, so F10 and Alt follow the window the
    // bar is shown in; a null window just drops the filter.
    if (change == ItemSceneChange)
        watchWindow(data.window);
}

void MenuBarItem::watchWindow(QQuickWindow *window)
{
    // Returning early on the same window keeps the filter from being installed twice.
    if (watched_ == window)
        return;
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_)
        watched_->installEventFilter(this);
}

MenuBarItem *MenuBarItem::enclosing(const QQuickItem *item)
{
    // An entry's ControlWidget is a child of the bar.
    ControlWidget *w = ControlWidget::of(item);
    return w ? qobject_cast<MenuBarItem *>(w->parentItem()) : nullptr;
}

void MenuBarItem::follow()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    // The model and its connections change only when the target control changes; refresh() still
    // runs on every call, so style changes apply.
    if (c != control_) {
        control_ = c;
        setModel(c ? c->childList("controls") : nullptr);
        if (ControlListModel *m = model()) {
            // UniqueConnection stops repeated follow() calls from connecting the same model twice;
            // any insert, remove or reset re-runs the empty-bar check.
            connect(m, &QAbstractItemModel::rowsInserted, this, &MenuBarItem::checkChildren, Qt::UniqueConnection);
            connect(m, &QAbstractItemModel::rowsRemoved, this, &MenuBarItem::checkChildren, Qt::UniqueConnection);
            connect(m, &QAbstractItemModel::modelReset, this, &MenuBarItem::checkChildren, Qt::UniqueConnection);
        }
    }
    refresh();
}

void MenuBarItem::checkChildren()
{
    // An empty child list puts the widget into its failure state with this message; a non-empty
    // list does nothing here.
    if (control_ && widget_ && childControls(*control_, "controls").empty())
        widget_->fail(QStringLiteral("MenuBar must have at minimum one visible child control"));
}

void MenuBarItem::refresh()
{
    // Without a control, widget or theme nothing is read; widgetThemeChanged and
    // widgetControlChanged run this path again later.
    if (!control_ || !widget_ || !widget_->theme())
        return;
    checkChildren();
    try {
        // If "style" fails to decode, look_ keeps its previous value and the surface is left
        // untouched.
        look_ = readMenuLook(control_->value("style"), *widget_->theme(), true);
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying MenuBar"), QString::fromUtf8(e.what()));
        return;
    }
    // The surface is created on the first successful refresh and reused after that; z of -1 keeps
    // it behind the entries.
    if (!surface_) {
        surface_ = new Surface(this);
        surface_->setZ(-1);
        surface_->setObjectName(QStringLiteral("bar"));
    }
    surface_->setTheme(widget_->theme());
    surface_->setColor(look_.background);
    surface_->setShape(look_.shape);
    surface_->setElevation(look_.elevation);
    surface_->setShadowColor(look_.shadowColor);
    // Any "clip_behavior" other than "none", compared case-insensitively and defaulting to "none",
    // turns clipping on.
    setClip(getString(*control_, "clip_behavior", QStringLiteral("none")).toLower() != u"none");
    invalidate();
}

// Each child that takes space is measured with unbounded width and the padded max height; the
// widths are summed and the tallest height kept. With bounded constraints the bar takes the full
// max width; otherwise it takes the row width plus padding. For example, children 40 and 60 wide
// with padding 8 on each side and no width bound give 116. minSize, then fixedSize, then the
// constraints apply in that order.
QSizeF MenuBarItem::layout(const BoxConstraints &constraints, bool place)
{
    const EdgeInsets pad = look_.padding;
    const BoxConstraints inner = box::deflate(constraints, pad);
    double x = 0, h = 0;
    std::vector<std::pair<ControlWidget *, QSizeF>> sizes;
    for (ControlWidget *w : widgets()) {
        if (!w->takesSpace())
            continue;
        const QSizeF s = w->measure(BoxConstraints{0, BoxConstraints::kInfinity, 0, inner.maxHeight});
        sizes.emplace_back(w, s);
        x += s.width();
        h = std::max(h, s.height());
    }
    // A bar fills the width it is given.
    QSizeF size(box::boundedWidth(constraints) ? constraints.maxWidth : x + pad.horizontal(), h + pad.vertical());
    if (look_.minSize)
        size = size.expandedTo(*look_.minSize);
    if (look_.fixedSize)
        size = *look_.fixedSize;
    size = constraints.constrain(size);
    if (place) {
        double at = pad.left;
        for (auto &[w, s] : sizes) {
            // Children sit left to right and are centred in the row height; with h 30, pad.top 4
            // and a child 20 tall, y = 4 + 5 = 9.
            w->setPosition(QPointF(at, pad.top + (h - s.height()) / 2));
            w->setSize(s);
            at += s.width();
        }
        if (surface_)
            surface_->setSize(size);
    }
    return size;
}

std::vector<MenuButtonItem *> MenuBarItem::entries() const
{
    // Children that take no space and elements that are not MenuButtonItem are skipped, so entries
    // appear in widget order.
    std::vector<MenuButtonItem *> out;
    for (ControlWidget *w : widgets())
        if (w->takesSpace())
            if (auto *e = qobject_cast<MenuButtonItem *>(w->element()))
                out.push_back(e);
    return out;
}

void MenuBarItem::highlight(MenuButtonItem *entry)
{
    // Only one entry stays highlighted; the old one is told first, so its "blur" goes out before
    // the new one's "focus".
    if (highlighted_ == entry)
        return;
    if (highlighted_)
        highlighted_->setEntryHighlighted(false);
    highlighted_ = entry;
    if (entry)
        entry->setEntryHighlighted(true);
}

void MenuBarItem::activate(MenuButtonItem *entry)
{
    // With no entry given, the first enabled one is used; if none is enabled the call does
    // nothing.
    if (!entry)
        for (MenuButtonItem *e : entries())
            if (e->entryEnabled()) {
                entry = e;
                break;
            }
    if (!entry)
        return;
    // focusBefore_ is recorded only when the bar does not already have focus, so moving between
    // entries keeps the item to return to.
    if (!hasActiveFocus() && window())
        focusBefore_ = window()->activeFocusItem();
    highlight(entry);
    forceActiveFocus(Qt::MenuBarFocusReason);
}

MenuButtonItem *MenuBarItem::neighbour(MenuButtonItem *from, int direction) const
{
    const std::vector<MenuButtonItem *> all = entries();
    const int n = int(all.size());
    // A null or unknown `from` gives at == n, and `at` is then set to -1 or 0 so the first step
    // lands on the first or the last entry.
    int at = int(std::find(all.begin(), all.end(), from) - all.begin());
    if (n == 0)
        return nullptr;
    if (at >= n)
        at = direction > 0 ? -1 : 0;
    for (int k = 0; k < n; ++k) {
        // The double modulo keeps negative sums in range: with n = 3 and at = 0, stepping -1 gives
        // ((-1 % 3) + 3) % 3 = 2. Each of the n positions is tried once, so when `from` is the
        // only enabled entry it comes back to itself.
        at = ((at + direction) % n + n) % n;
        if (all[size_t(at)]->entryEnabled())
            return all[size_t(at)];
    }
    return nullptr;
}

void MenuBarItem::moveOpen(int direction)
{
    // The search starts from the entry whose menu is open, or from the highlighted entry when no
    // menu is open.
    MenuButtonItem *from = openEntry_ ? openEntry_.data() : highlighted_.data();
    MenuButtonItem *next = neighbour(from, direction);
    if (!next)
        return;
    // Popups are closed with Replaced before the new highlight, so the old entry's close report,
    // which is not from the keyboard, is handled first.
    if (window())
        PopupLayer::of(window())->closeAll(Popup::CloseReason::Replaced);
    highlight(next);
    // A submenu opens as if from the keyboard; a plain item only gets the bar focused, so it stays
    // highlighted.
    if (next->hasSubmenu())
        next->openSubmenu(true);
    else
        forceActiveFocus(Qt::MenuBarFocusReason);
}

void MenuBarItem::submenuOpened(MenuButtonItem *entry)
{
    openEntry_ = entry;
    highlight(entry);
}

void MenuBarItem::submenuClosed(MenuButtonItem *entry, bool fromKeyboard)
{
    // Only the entry recorded as open clears openEntry_, so a late close of a replaced menu leaves
    // the newer one recorded.
    if (openEntry_ == entry)
        openEntry_ = nullptr;
    if (fromKeyboard) {
        // Escape in a bar's menu goes back to the bar.
        highlight(entry);
        forceActiveFocus(Qt::MenuBarFocusReason);
    } else if (!openEntry_ && !hasActiveFocus()) {
        highlight(nullptr);
    }
}

void MenuBarItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With nothing highlighted, Right lands on the first enabled entry and Left on the last.
        if (MenuButtonItem *next = neighbour(highlighted_, event->key() == Qt::Key_Right ? 1 : -1))
            highlight(next);
        break;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // activateEntry opens a submenu or sends "click" for a plain item; an entry that cannot
        // act ignores it.
        if (highlighted_)
            highlighted_->activateEntry();
        break;
    case Qt::Key_Escape:
    case Qt::Key_F10:
        // The bar returns focus to the item recorded by activate(), or just drops its own focus if
        // that item was never set or has been deleted.
        highlight(nullptr);
        if (focusBefore_)
            focusBefore_->forceActiveFocus(Qt::MenuBarFocusReason);
        else
            setFocus(false);
        break;
    default: {
        // Type-ahead along the bar.
        const QString text = event->text();
        // Printable text highlights and activates the first enabled entry whose text starts with
        // it, ignoring case. The key is accepted even when nothing matches; other keys are ignored
        // so they propagate.
        if (!text.isEmpty() && text.at(0).isPrint()) {
            const std::vector<MenuButtonItem *> all = entries();
            for (MenuButtonItem *e : all)
                if (e->entryEnabled() && e->entryText().startsWith(text, Qt::CaseInsensitive)) {
                    highlight(e);
                    e->activateEntry();
                    break;
                }
            break;
        }
        event->ignore();
        return;
    }
    }
    event->accept();
}

bool MenuBarItem::eventFilter(QObject *watched, QEvent *event)
{
    // Only the watched window's events count, and only while the bar is visible.
    if (watched != watched_ || !isVisible())
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            // altArmed_ records a non-repeating Alt press; any other key press or a mouse press
            // disarms it, so Alt+key or Alt-click never toggles the bar. The Alt press itself
            // passes on.
            altArmed_ = true;
            return false;
        }
        altArmed_ = false;
        // An unmodified F10 takes the bar and is consumed, unless the bar already has focus or a
        // popup is open.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && !hasActiveFocus() &&
            !PopupLayer::of(watched_)->top()) {
            activate();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Alt && altArmed_ && !key->isAutoRepeat()) {
            altArmed_ = false;
            // Alt alone takes the bar, or leaves it.
            if (hasActiveFocus()) {
                highlight(nullptr);
                if (focusBefore_)
                    focusBefore_->forceActiveFocus(Qt::MenuBarFocusReason);
                else
                    setFocus(false);
            } else if (!PopupLayer::of(watched_)->top()) {
                activate();
            }
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        altArmed_ = false;
    }
    return false;
}
