/*
 * Draws a search bar for the control its ControlWidget targets and opens a search view over the
 * window when the bar is tapped or activated. follow binds the item to the control and to its
 * method calls. refresh and readControl re-read the properties into the bar's slots and look, and
 * into the view if it is open. updatePolish and layoutView place the parts. Typed text passes
 * through applyText, which capitalises it, writes it back as "value" and reports it. A filter on
 * the window turns presses outside the bar or the view into events and closes the view.
 */
#include "controls/fields/search_bar_item.h"

#include "controls/fields/field_icons.h"
#include "controls/fields/field_input_hints.h"
#include "kit/content_slot.h"
#include "kit/kit_label.h"
#include "kit/kit_styles.h"
#include "kit/surface.h"
#include "models/control.h"
#include "models/method_call.h"
#include "render/control_access.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/log.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

using namespace fields;

namespace {

// The leading icon's size; the leading slot is measured at up to twice this width.
constexpr double kIconSize = 24;
constexpr double kGap = 8; // between the bar's padding and its leading and trailing parts

// The slot is flagged as measured by its owner: this item measures and places it itself in
// updatePolish and layoutView.
ContentSlot *makeSlot(QQuickItem *parent, ControlWidget *widget, bool icon)
{
    ContentSlot *slot = icon ? static_cast<ContentSlot *>(new IconSlot(parent)) : new TextSlot(parent);
    slot->setMeasuredByOwner(true);
    slot->setWidget(widget);
    return slot;
}

// The slot is taken out of the scene at once, its deletion is deferred to the event loop, and the
// caller's pointer is set to null.
void drop(ContentSlot *&slot)
{
    if (!slot)
        return;
    slot->clear();
    slot->setParentItem(nullptr);
    slot->deleteLater();
    slot = nullptr;
}

// Slots for the visible controls of a list property, made again only when the controls change.
void syncControls(std::vector<ContentSlot *> &slots, const std::vector<Control *> &controls, QQuickItem *parent,
                  ControlWidget *widget)
{
    // With three slots and one control, the last two slots are dropped and the first one is given
    // the control again; new slots are always icon slots.
    while (slots.size() > controls.size()) {
        drop(slots.back());
        slots.pop_back();
    }
    while (slots.size() < controls.size())
        slots.push_back(makeSlot(parent, widget, true));
    for (size_t i = 0; i < controls.size(); ++i)
        slots[i]->setControl(controls[i]);
}

// A null slot measures as an empty size; a negative width cap becomes 0 and the height is
// unbounded.
QSizeF measured(ContentSlot *slot, double maxWidth)
{
    return slot ? slot->measure(BoxConstraints{0, std::max(0.0, maxWidth), 0, BoxConstraints::kInfinity}) : QSizeF();
}

} // namespace

// The item draws nothing itself; the bar Surface behind it at z -1 paints the fill, and the slots
// sit on top of it.
SearchBarItem::SearchBarItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    bar_ = new Surface(this);
    bar_->setZ(-1);
}

// The view hangs under the window's content item, not under this item, so it has to be deleted
// here; the method listener is removed so that it cannot reach this item afterwards.
SearchBarItem::~SearchBarItem()
{
    if (watched_)
        watched_->removeEventFilter(this);
    if (view_)
        delete view_.data();
    if (control_ && methodHandle_ >= 0)
        control_->removeInvokeMethodListener(methodHandle_);
}

// Until the component is complete, componentComplete calls follow instead.
void SearchBarItem::setWidget(ControlWidget *widget)
{
    if (widget == widget_)
        return;
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_) {
        connect(widget_, &ControlWidget::controlChanged, this, &SearchBarItem::follow);
        connect(widget_, &ControlWidget::themeChanged, this, &SearchBarItem::refresh);
        connect(widget_, &ControlWidget::disabledChanged, this, &SearchBarItem::refresh);
    }
    Q_EMIT widgetChanged();
    if (isComponentComplete())
        follow();
}

void SearchBarItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

// Re-binds only when the target changes, but always refreshes. The listener captures a QPointer,
// so a method call that arrives after this item is gone still resolves its reply.
void SearchBarItem::follow()
{
    Control *c = widget_ ? widget_->target() : nullptr;
    if (c != control_) {
        if (control_) {
            disconnect(control_, nullptr, this, nullptr);
            if (methodHandle_ >= 0)
                control_->removeInvokeMethodListener(methodHandle_);
            methodHandle_ = -1;
        }
        control_ = c;
        if (control_) {
            connect(control_, &Control::changed, this, &SearchBarItem::refresh);
            QPointer<SearchBarItem> self(this);
            methodHandle_ =
                control_->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
                    if (self)
                        self->invokeMethod(name, args, std::move(reply));
                    else
                        reply.resolve();
                });
        }
    }
    refresh();
}

bool SearchBarItem::hasEvent(const char *name) const
{
    return control_ && hasEventHandler(*control_, name);
}

// Events are sent only when the program has a handler for them.
void SearchBarItem::send(const char *name, const Value &data)
{
    if (hasEvent(name))
        triggerEvent(*control_, QString::fromLatin1(name), data);
}

void SearchBarItem::refresh()
{
    // Nothing is read until control, widget and theme are all present; a DecodeError shows the
    // failure through the widget and skips the layout update.
    if (!control_ || !widget_ || !widget_->theme())
        return;
    try {
        readControl(*control_);
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + control_->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    ControlWidget::elementLayoutChanged(this);
    polish();
}

void SearchBarItem::readControl(const Control &c)
{
    const ThemeObject *theme = widget_->theme();
    capitalization_ = parseCapitalization(plainValue(c, "capitalization"));
    fullScreen_ = getBool(c, "full_screen", false);

    // The program's value reaches the text after this frame.
    const QString value = getString(c, "value", QString());
    // lastValue_ also takes the text written in applyText, so the program's echo of a typed value
    // queues nothing. The queued lambda compares with text_ when it runs and skips a value that is
    // already there.
    if (value != lastValue_) {
        lastValue_ = value;
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<SearchBarItem>(this), value] {
                if (self && value != self->text_)
                    self->applyText(value, false);
            },
            Qt::QueuedConnection);
    }

    // The focus tokens: a new one focuses (or unfocuses) the bar, or the editor of the open view.
    const QString focusToken = getString(c, "focus", QString());
    // An empty token, or the same token again, does nothing, so each new token focuses once.
    if (!focusToken.isEmpty() && focusToken != lastFocusToken_) {
        lastFocusToken_ = focusToken;
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<SearchBarItem>(this)] {
                if (!self)
                    return;
                // While the view is open, focus goes to its editor rather than to the bar.
                if (self->editor_)
                    self->editor_->focus();
                else
                    self->forceActiveFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    const QString blurToken = getString(c, "blur", QString());
    if (!blurToken.isEmpty() && blurToken != lastBlurToken_) {
        lastBlurToken_ = blurToken;
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<SearchBarItem>(this)] {
                if (!self)
                    return;
                if (self->editor_)
                    self->editor_->blur();
                // Blur also drops the bar's own focus, so the bar does not stay focused behind the
                // closed editor.
                if (self->hasActiveFocus())
                    self->setFocus(false);
            },
            Qt::QueuedConnection);
    }

    bar_->setTheme(const_cast<ThemeObject *>(theme));
    bar_->setDisabled(widget_->isDisabled());
    look_ = readSearchBarLook(c, theme);

    // The leading slot is made once; a "bar_leading" control replaces the default search icon.
    if (!leading_)
        leading_ = makeSlot(this, widget_, true);
    if (Control *own = childControl(c, "bar_leading"))
        leading_->setControl(own);
    else
        leading_->setIconCode(namedIconCode(QStringLiteral("search"), false));
    leading_->setIconColor(theme->onSurface());
    leading_->setIconSize(kIconSize);

    if (!label_)
        label_ = makeSlot(this, widget_, false);
    label_->setLineLimit(1);
    applyBarLook();
    // The label shows the typed text, otherwise the bar hint, and is cleared when both are empty.
    const QString shown = text_.isEmpty() ? getString(c, "bar_hint_text", QString()) : text_;
    if (shown.isEmpty())
        label_->clear();
    else
        label_->setText(shown);
    syncControls(trailing_, childControls(c, "bar_trailing"), this, widget_);

    // The request is queued on every refresh for as long as the bar lacks active focus.
    if (getBool(c, "autofocus", false) && !hasActiveFocus())
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<SearchBarItem>(this)] {
                if (self)
                    self->forceActiveFocus();
            },
            Qt::QueuedConnection);
    // The view's surface, divider and editor font are restyled only when the view look differs,
    // but the input hints are set again on every refresh.
    if (view_) {
        // The open view follows its settings too (typing changes none of them).
        const SearchViewLook fresh = readSearchViewLook(c, theme, fullScreen_);
        const bool restyled = fresh != viewLook_;
        if (restyled) {
            viewLook_ = fresh;
            viewSurface_->setColor(viewLook_.background);
            viewSurface_->setElevation(viewLook_.elevation);
            viewSurface_->setShape(viewLook_.shape);
            static_cast<Surface *>(divider_)->setColor(viewLook_.divider);
            if (editor_ && editor_->item()) {
                editor_->item()->setProperty("font", kit::fontOf(viewLook_.headerText, theme));
                editor_->item()->setProperty("color", viewLook_.headerText.color.value_or(theme->onSurface()));
            }
        }
        if (editor_ && editor_->item()) {
            InputHintSettings hints;
            hints.keyboardType = getString(c, "keyboard_type", QStringLiteral("text"));
            hints.capitalization = capitalization_;
            editor_->item()->setProperty("inputMethodHints", QVariant::fromValue(inputMethodHints(hints)));
        }
        // updateSuggestions lays out the view by itself when the suggestions change, so layoutView
        // here runs only for a new look.
        updateSuggestions();
        if (restyled)
            layoutView();
    }
}

// The bar's look for its current states: fill, state layer, shape, shadow, padding and the
// style of the text or the hint.
void SearchBarItem::applyBarLook()
{
    if (!widget_ || !widget_->theme() || !label_)
        return;
    // barFocused_ counts as focused, so the bar keeps its focused look while the editor in the
    // view holds the keyboard focus.
    kit::StateFlags f;
    f.hovered = hovered_;
    f.focused = hasActiveFocus() || barFocused_;
    f.pressed = bar_->pressed();
    f.disabled = widget_->isDisabled();
    const SearchBarStateLook s = resolveSearchBarLook(look_, f.states(), widget_->theme());
    bar_->setColor(s.fill);
    bar_->setStateColor(s.stateColor.isValid() ? s.stateColor : QColor(Qt::transparent));
    bar_->setShape(s.shape);
    bar_->setElevation(s.elevation);
    bar_->setShadowColor(s.shadowColor);
    label_->setResolvedTextStyle(text_.isEmpty() ? s.hint : s.text);
    // A change of padding moves the slots, so a polish is needed.
    if (s.padding != barPadding_) {
        barPadding_ = s.padding;
        polish();
    }
}

// ---- the bar ----------------------------------------------------------------------------------

QSizeF SearchBarItem::sizeFor(const BoxConstraints &c)
{
    // As wide as the parent allows within "bar_size_constraints", as high as their minimum.
    const BoxConstraints &own = look_.constraints;
    // With own constraints of 360 to 720: a parent maximum of 500 gives 500, one of 1000 gives
    // 720, and an unbounded one gives 360; a maximum below the minimum is raised to it.
    const double width = std::isfinite(c.maxWidth)
                             ? std::clamp(c.maxWidth, own.minWidth, std::max(own.minWidth, own.maxWidth))
                             : own.minWidth;
    return c.constrain(own.constrain(QSizeF(width, own.minHeight)));
}

void SearchBarItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void SearchBarItem::updatePolish()
{
    bar_->setSize(size());
    // Leading, text and trailing in a row inside "bar_padding", centred between its top and bottom.
    const EdgeInsets &pad = barPadding_;
    // The vertical centre inside the padding: a height of 56 with 8 on top and 8 at the bottom
    // gives 28.
    const double middle = pad.top + (height() - pad.vertical()) / 2;
    double x = pad.left + kGap;
    if (leading_) {
        const QSizeF s = measured(leading_, kIconSize * 2);
        leading_->setPosition({x, middle - s.height() / 2});
        leading_->setSize(s);
        // 16 separates the leading part from the text.
        x += s.width() + 16;
    }
    double right = width() - pad.right;
    // Trailing slots are placed from the right edge leftwards, each measured at up to a third of
    // the width, with no gap between them.
    for (auto it = trailing_.rbegin(); it != trailing_.rend(); ++it) {
        const QSizeF s = measured(*it, width() / 3);
        right -= s.width();
        (*it)->setPosition({right, middle - s.height() / 2});
        (*it)->setSize(s);
    }
    // Without trailing slots, the text stops kGap short of the right padding.
    if (trailing_.empty())
        right -= kGap;
    if (label_) {
        // The label takes the room left; a negative width is measured as 0.
        const QSizeF s = measured(label_, right - x);
        label_->setPosition({x, middle - s.height() / 2});
        label_->setSize(s);
    }
    // An open view follows the bar's size and position.
    if (view_)
        layoutView();
}

void SearchBarItem::hoverEnterEvent(QHoverEvent *event)
{
    QQuickItem::hoverEnterEvent(event);
    hovered_ = true;
    bar_->setHovered(true);
    if (look_.dependsOnState())
        applyBarLook();
}

void SearchBarItem::hoverLeaveEvent(QHoverEvent *event)
{
    QQuickItem::hoverLeaveEvent(event);
    hovered_ = false;
    bar_->setHovered(false);
    if (look_.dependsOnState())
        applyBarLook();
}

void SearchBarItem::mousePressEvent(QMouseEvent *event)
{
    // A press on a disabled bar is ignored, so it passes on to the items below.
    if (widget_ && widget_->isDisabled()) {
        event->ignore();
        return;
    }
    bar_->setPressPosition(event->position());
    bar_->setPressed(true);
    if (look_.dependsOnState())
        applyBarLook();
    event->accept();
}

void SearchBarItem::mouseReleaseEvent(QMouseEvent *event)
{
    bar_->setPressed(false);
    if (look_.dependsOnState())
        applyBarLook();
    // A release outside the bar only ends the press: there is no tap and the view does not open.
    if (!contains(event->position()))
        return;
    // The bar is focused before the tap event is sent and before the view opens, so the program
    // gets focus before tap.
    forceActiveFocus(Qt::MouseFocusReason);
    send("tap");
    openView();
}

void SearchBarItem::keyPressEvent(QKeyEvent *event)
{
    // Any other key is ignored, so it propagates to the bar's parents.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openView();
        return;
    }
    event->ignore();
}

void SearchBarItem::focusInEvent(QFocusEvent *event)
{
    QQuickItem::focusInEvent(event);
    // focus is sent once per stretch of focus; barFocused_ stays set while the view's editor holds
    // the focus.
    if (!barFocused_) {
        barFocused_ = true;
        send("focus");
    }
    if (look_.dependsOnState())
        applyBarLook();
    // The window filter is installed only when the program handles tap_outside_bar.
    if (!watched_ && window() && hasEvent("tap_outside_bar")) {
        watched_ = window();
        watched_->installEventFilter(this);
    }
}

void SearchBarItem::focusOutEvent(QFocusEvent *event)
{
    QQuickItem::focusOutEvent(event);
    // Focus moving into the open view stays the search's own.
    if (barFocused_ && !(editor_ && editor_->hasFocus())) {
        barFocused_ = false;
        send("blur");
        if (watched_ && !view_) {
            watched_->removeEventFilter(this);
            watched_ = nullptr;
        }
    }
    if (look_.dependsOnState())
        applyBarLook();
}

// ---- text -------------------------------------------------------------------------------------

void SearchBarItem::applyText(const QString &typed, bool fromUser)
{
    // Capitalises before anything else, so with Words "hello  world" is stored and shown as "Hello
    // World". The editor is updated only when its text differs, which keeps the caret still on the
    // user's own edits.
    const QString text = capitalizeSearch(typed, capitalization_);
    if (editor_ && editor_->text() != text)
        editor_->setValue(text);
    const bool changed = text != text_;
    text_ = text;
    if (control_ && changed) {
        // Recording the written text as lastValue_ stops readControl from queuing the same value
        // back into the editor.
        lastValue_ = text;
        updateProperties(*control_, ValueMap{{"value", Value(text)}});
        // A change event goes to the program only for the user's typing, not for values set by the
        // program or by close_view.
        if (fromUser)
            send("change", Value(text));
    }
    refresh();
}

// ---- the view ---------------------------------------------------------------------------------

void SearchBarItem::openView()
{
    // Does nothing when a view is already open.
    if (view_ || !window() || !widget_ || !widget_->theme())
        return;
    const ThemeObject *theme = widget_->theme();
    const Control &c = *control_;
    // Parented to the window's content item and raised to z 10000, so the view covers the rest of
    // the content.
    view_ = new QQuickItem(window()->contentItem());
    view_->setZ(10000);
    // Over the window's content, but made with this element's engine, as the parts inside are.
    QQmlEngine::setContextForObject(view_, qmlContext(this));
    try {
        viewLook_ = readSearchViewLook(c, theme, fullScreen_);
    } catch (const DecodeError &e) {
        widget_->fail(QStringLiteral("Error displaying ") + control_->typeName(), QString::fromUtf8(e.what()));
        // A look that cannot be decoded removes the half-made view before anything else is
        // attached to it.
        delete view_.data();
        return;
    }
    viewSurface_ = new Surface(view_);
    viewSurface_->setTheme(const_cast<ThemeObject *>(theme));
    viewSurface_->setColor(viewLook_.background);
    viewSurface_->setElevation(viewLook_.elevation);
    viewSurface_->setShape(viewLook_.shape);
    viewSurface_->setClipsContent(true);

    // The default back arrow has no control of its own; the window filter treats a press near it
    // as a close.
    viewLeading_ = makeSlot(viewSurface_, widget_, true);
    if (Control *own = childControl(c, "view_leading"))
        viewLeading_->setControl(own);
    else
        viewLeading_->setIconCode(namedIconCode(QStringLiteral("arrow_back"), false));
    viewLeading_->setIconColor(theme->onSurface());
    viewLeading_->setIconSize(kIconSize);
    syncControls(viewTrailing_, childControls(c, "view_trailing"), viewSurface_, widget_);

    editorBox_ = new QQuickItem(viewSurface_);
    editorBox_->setClip(true);
    // The editor is single-line, so Enter submits; submitted sends text_ whatever withText says.
    editor_ = new FieldEditor(editorBox_, false);
    if (QQuickItem *item = editor_->item()) {
        item->setProperty("font", kit::fontOf(viewLook_.headerText, theme));
        item->setProperty("color", viewLook_.headerText.color.value_or(theme->onSurface()));
        InputHintSettings hints;
        hints.keyboardType = getString(c, "keyboard_type", QStringLiteral("text"));
        hints.capitalization = capitalization_;
        item->setProperty("inputMethodHints", QVariant::fromValue(inputMethodHints(hints)));
        item->setProperty("__cursorColor", theme->primary());
        QColor selection = theme->primary();
        selection.setAlphaF(0.4f);
        item->setProperty("selectionColor", selection);
        editor_->setValue(text_);
        connect(editor_, &FieldEditor::edited, this, [this](const QString &t) { applyText(t, true); });
        connect(editor_, &FieldEditor::submitted, this, [this](bool) { send("submit", Value(text_)); });
        // Escape closes the view through the key hook. The close is queued because closeView
        // deletes editor_ while the editor is still handling the key.
        editor_->setKeyHook([this](int key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Escape)
                return false;
            QMetaObject::invokeMethod(
                this, [this] { closeView(std::nullopt); }, Qt::QueuedConnection);
            return true;
        });
        // A loss of focus by the editor counts as a blur only when the bar itself has not taken
        // the focus back.
        connect(editor_, &FieldEditor::focusChanged, this, [this](bool focused) {
            if (!focused && barFocused_ && !hasActiveFocus()) {
                barFocused_ = false;
                send("blur");
            }
        });
    }
    // The view hint falls back to the bar hint.
    const QString hint = getString(c, "view_hint_text", getString(c, "bar_hint_text", QString()));
    if (!hint.isEmpty())
        viewHint_ = kit::createLabel(viewSurface_, widget_, hint, viewLook_.hintText, 1);
    divider_ = new Surface(viewSurface_);
    static_cast<Surface *>(divider_)->setColor(viewLook_.divider);

    // The suggestions scroll in a Flickable under the divider.
    QQmlComponent scroller(qmlEngine(this));
    scroller.setData("import QtQuick\nFlickable { clip: true; boundsBehavior: Flickable.StopAtBounds }", QUrl());
    // If the Flickable cannot be made, list_ stays null and the suggestions go straight onto the
    // view surface.
    list_ = qobject_cast<QQuickItem *>(scroller.create(qmlContext(this)));
    if (list_) {
        list_->setParentItem(viewSurface_);
        listContent_ = list_->property("contentItem").value<QQuickItem *>();
    }

    updateSuggestions();
    // The filter is needed for presses outside the view even when the program has no
    // tap_outside_bar handler.
    if (!watched_) {
        watched_ = window();
        watched_->installEventFilter(this);
    }
    // These connections are to the window, which is watched_, so the disconnect in closeView
    // removes them.
    connect(window(), &QQuickWindow::widthChanged, this, &SearchBarItem::layoutView);
    connect(window(), &QQuickWindow::heightChanged, this, &SearchBarItem::layoutView);
    layoutView();
    if (editor_)
        editor_->focus();
}

void SearchBarItem::closeView(std::optional<QString> text)
{
    if (!view_)
        return;
    // The closing text is applied as the program's value, so no change event is sent.
    if (text)
        applyText(*text, false);
    if (watched_) {
        watched_->removeEventFilter(this);
        disconnect(watched_, nullptr, this, nullptr);
        watched_ = nullptr;
    }
    // The slots are cleared so that their controls are released; the slot items are deleted with
    // the view.
    for (ContentSlot *s : suggestions_)
        s->clear(); // the controls may show elsewhere
    suggestions_.clear();
    suggestionIds_.clear();
    viewTrailing_.clear();
    viewLeading_ = nullptr;
    delete editor_;
    editor_ = nullptr;
    list_ = nullptr; // deleted with the view
    listContent_ = nullptr;
    QQuickItem *old = view_;
    view_ = nullptr;
    // The view leaves the scene at once and is deleted later, because closeView can run from its
    // own children's handlers.
    old->setParentItem(nullptr);
    old->deleteLater();
    viewSurface_ = nullptr;
    viewHint_ = nullptr;
    divider_ = nullptr;
    editorBox_ = nullptr;
    // Focus goes back to the bar, and the refresh shows the final text or the hint.
    forceActiveFocus(Qt::OtherFocusReason);
    refresh();
}

void SearchBarItem::updateSuggestions()
{
    if (!view_ || !control_)
        return;
    std::vector<Control *> controls = childControls(*control_, "controls");
    std::vector<int64_t> ids;
    ids.reserve(controls.size());
    for (Control *c : controls)
        ids.push_back(c->id());
    // The suggestions are rebuilt only when the list of ids changes, including its order.
    if (ids == suggestionIds_)
        return;
    suggestionIds_ = std::move(ids);
    syncControls(suggestions_, controls, listContent_ ? listContent_ : static_cast<QQuickItem *>(viewSurface_),
                 widget_);
    layoutView();
}

void SearchBarItem::layoutView()
{
    if (!view_ || !window())
        return;
    const SearchViewLook &v = viewLook_;
    // The bar's rectangle in scene coordinates; the view opens at the bar's top.
    const QRectF barRect(mapToScene(QPointF(0, 0)), size());
    const QSizeF win = window()->size();
    const EdgeInsets &pad = v.padding;
    const double header = v.headerHeight;

    // The width first: the suggestions are measured at it.
    QRectF area;
    if (fullScreen_) {
        area = QRectF(QPointF(0, 0), win);
    } else {
        const BoxConstraints &k = v.constraints;
        // A window 800 wide, a bar at 600 that is 300 wide and constraints of 360 to 800 give a
        // width of 360 and a left edge clamped to 440, so the view stays inside the window.
        const double w =
            std::min(win.width(), std::clamp(barRect.width(), k.minWidth, std::max(k.minWidth, k.maxWidth)));
        area = QRectF(std::clamp(barRect.left(), 0.0, std::max(0.0, win.width() - w)), barRect.top(), w, 0);
    }
    const double innerW = std::max(0.0, area.width() - pad.horizontal());
    double contentH = 0;
    std::vector<QSizeF> sizes;
    sizes.reserve(suggestions_.size());
    for (ContentSlot *s : suggestions_) {
        // Each suggestion is measured at exactly the inner width, with unbounded height.
        const QSizeF sz = s->measure(BoxConstraints{innerW, innerW, 0, BoxConstraints::kInfinity});
        sizes.push_back(sz);
        contentH += sz.height();
    }
    if (!fullScreen_) {
        // Two thirds of the window within the constraints, or the content's height with
        // "shrink_wrap"; never past the window's bottom.
        const BoxConstraints &k = v.constraints;
        // The room left below the view's top, but never less than the header plus the padding.
        const double available = std::max(header + pad.vertical(), win.height() - area.top());
        // In shrink-wrap mode the height is the padding, the header, the 1 divider and the
        // content, capped at the maximum. Otherwise it is two thirds of the window: a window 900
        // high gives 600, clamped to 500 by a maximum of 500.
        double h = v.shrinkWrap ? std::min(pad.vertical() + header + 1 + contentH, k.maxHeight)
                                : std::clamp(win.height() * 2 / 3, k.minHeight, std::max(k.minHeight, k.maxHeight));
        area.setHeight(std::min(h, available));
    }
    view_->setPosition(area.topLeft());
    view_->setSize(area.size());
    viewSurface_->setSize(area.size());

    // The header: leading, the editor (with the hint over it) and trailing inside "view_bar_padding".
    const EdgeInsets &bp = v.barPadding;
    const double middle = pad.top + bp.top + (header - bp.vertical()) / 2;
    double x = pad.left + bp.left + kGap;
    const QSizeF lead = measured(viewLeading_, kIconSize * 2);
    if (viewLeading_) {
        viewLeading_->setPosition({x, middle - lead.height() / 2});
        viewLeading_->setSize(lead);
        x += lead.width() + 16;
    }
    // Trailing slots are placed right to left, with a gap of kGap after each one.
    double right = area.width() - pad.right - bp.right - kGap;
    for (auto it = viewTrailing_.rbegin(); it != viewTrailing_.rend(); ++it) {
        const QSizeF s = measured(*it, area.width() / 3);
        right -= s.width();
        (*it)->setPosition({right, middle - s.height() / 2});
        (*it)->setSize(s);
        right -= kGap;
    }
    if (editor_ && editor_->item()) {
        QQuickItem *item = editor_->item();
        // The editor box takes its height from the editor's implicit height and is kept at least 1
        // wide; it clips what overflows.
        const double h = item->implicitHeight();
        editorBox_->setPosition({x, middle - h / 2});
        editorBox_->setSize({std::max(1.0, right - x), h});
        item->setSize(editorBox_->size());
        if (viewHint_) {
            viewHint_->setPosition(editorBox_->position());
            viewHint_->setWidth(editorBox_->width());
            // The hint lies over the editor and shows only while the text is empty.
            viewHint_->setVisible(text_.isEmpty());
        }
    }
    divider_->setPosition({pad.left, pad.top + header});
    divider_->setSize({innerW, 1});

    // The suggestions in a column at full width, scrolled when longer than the room left.
    const double top = pad.top + header + 1;
    if (list_) {
        list_->setPosition({pad.left, top});
        // The list takes the height left below the divider; setting contentHeight to the sum of
        // the heights makes it scroll when that sum is taller.
        list_->setSize({innerW, std::max(0.0, area.height() - top - pad.bottom)});
        list_->setProperty("contentWidth", innerW);
        list_->setProperty("contentHeight", contentH);
    }
    // Positions are relative to the Flickable's content when there is a list, otherwise relative
    // to the surface below the divider.
    double y = list_ ? 0 : top;
    for (size_t i = 0; i < suggestions_.size(); ++i) {
        suggestions_[i]->setPosition({list_ ? 0 : pad.left, y});
        suggestions_[i]->setSize(sizes[i]);
        y += sizes[i].height();
    }
}

bool SearchBarItem::eventFilter(QObject *watched, QEvent *event)
{
    // Only mouse presses on the watched window are looked at; the filter never consumes anything
    // while the view is closed.
    if (watched != watched_ || event->type() != QEvent::MouseButtonPress)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF scene = mouse->scenePosition();
    if (!view_) {
        // The focused bar, view closed: a press anywhere else.
        if (barFocused_ && !contains(mapFromScene(scene)))
            send("tap_outside_bar");
        return false;
    }
    // A press within 12 of the default back arrow closes the view and is consumed; a
    // "view_leading" control of the program's own gets its presses unchanged.
    if (viewLeading_ && !childControl(*control_, "view_leading") &&
        QRectF(viewLeading_->mapToScene(QPointF(0, 0)), viewLeading_->size())
            .adjusted(-12, -12, 12, 12)
            .contains(scene)) {
        QMetaObject::invokeMethod(
            this, [this] { closeView(std::nullopt); }, Qt::QueuedConnection);
        return true;
    }
    // A press outside the view is reported, then the view closes. The close is queued so that the
    // filter is not removed while it is still handling the press.
    if (!QRectF(view_->mapToScene(QPointF(0, 0)), view_->size()).contains(scene)) {
        send("tap_outside_view");
        QMetaObject::invokeMethod(
            this, [this] { closeView(std::nullopt); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

// ---- methods ----------------------------------------------------------------------------------

void SearchBarItem::invokeMethod(const QString &name, const Value &args, MethodReply reply)
{
    qCDebug(lcControls).noquote()
        << QStringLiteral("SearchBar.%1(%2)").arg(name, QString::fromStdString(args.toDebugString()));
    if (name == u"open_view") {
        openView();
    } else if (name == u"close_view") {
        // close_view does nothing without an open view; a string "text" becomes the final value.
        if (view_)
            closeView(args["text"].isString() ? std::optional<QString>(args["text"].toQString()) : std::nullopt);
    } else if (name == u"focus") {
        if (editor_)
            editor_->focus();
        else
            forceActiveFocus(Qt::OtherFocusReason);
    } else {
        // An unknown method is rejected; every known one resolves its reply, even when it had
        // nothing to do.
        reply.reject(QStringLiteral("Unknown SearchBar method: ") + name);
        return;
    }
    reply.resolve();
}
