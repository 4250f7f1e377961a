/*
 * Shows and drives an editable text field, either in the Material style (border, floating label,
 * hint, helper or error row, counter, prefix, suffix and icons) or in the Cupertino style, around
 * a FieldEditor text item. setWidget and follow attach the item to a Control; every control or
 * theme change runs refresh, which calls readControl. readControl reads the properties, builds or
 * rebuilds the editor, pushes in value, selection and focus tokens, and rebuilds the part slots;
 * invalidate then asks for layout. Layout happens in layoutParts, called by sizeFor only to
 * measure and by updatePolish to place. Edits, selection moves, submits, focus changes and taps
 * come back from the editor as signals; they are written to the control's properties and sent as
 * events, while lastValue_ and lastSelectionProp_ keep the echoes of those writes from resetting
 * the editor.
 */
#include "controls/fields/text_field_item.h"

#include "controls/fields/field_border.h"
#include "controls/fields/field_cupertino.h"
#include "controls/fields/field_icons.h"
#include "controls/fields/field_input_hints.h"
#include "kit/content_slot.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "models/method_call.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/page_state.h"
#include "render/scroll_wrapper.h"
#include "render/theme_object.h"
#include "utils/box_decoration.h"
#include "utils/control_enums.h"
#include "utils/decode_error.h"
#include "utils/durations.h"
#include "utils/log.h"
#include "utils/mouse_cursor.h"

#include <QAccessible>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickWindow>
#include <QStyleHints>

using namespace fields;

namespace {

// Used as the default width unless "width" is set or the field expands within a bounded maximum
// width (see sizeFor).
constexpr double kFieldWidth = 300;
constexpr double kIconBox = 48; // a prefix or suffix icon's box
constexpr double kIconSize = 24;
constexpr double kOuterIconGap = 16; // between "icon" and the container
constexpr double kBelowGap = 4;      // between the container and the helper row
constexpr double kNotchPadding = 4;  // around the floating label in the outline

// Clears the slot, detaches it, defers its deletion and nulls the caller's pointer, so later `if
// (slot)` checks treat the part as absent.
void dropSlot(ContentSlot *&slot)
{
    if (!slot)
        return;
    slot->clear();
    slot->setParentItem(nullptr);
    slot->deleteLater();
    slot = nullptr;
}

// Caches one component per engine in a static map. A QPointer entry becomes null once its
// component is destroyed with its engine, and the component is then made again. A load error is
// only logged and the component is still returned, so callers check isReady.
QQmlComponent *menuComponent(QQmlEngine *engine)
{
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent> &c = components[engine];
    if (!c) {
        c = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Harbolt/FieldContextMenu.qml")), engine);
        if (c->isError())
            qCWarning(lcControls).noquote() << c->errorString();
    }
    return c;
}

// The box an inside icon takes: at least 48 × 48 (Material's touch target), or what
// "prefix_icon_constraints" / "suffix_icon_constraints" allow around the 24 px icon.
QSizeF iconBoxOf(const Value &value)
{
    const std::optional<BoxConstraints> c = parseBoxConstraints(value);
    if (!c)
        return QSizeF(kIconBox, kIconBox);
    // Example: a minimum of 32 × 32 gives max(24, 32) = 32 on each side, which is then fitted into
    // the constraints. Absent or unparseable constraints give the fixed 48 × 48 box.
    return c->constrain(QSizeF(std::max(kIconSize, c->minWidth), std::max(kIconSize, c->minHeight)));
}

Value selectionMap(Selection s)
{
    // Affinity and directionality are always reported with these fixed values; only the two
    // offsets come from the editor.
    return Value(ValueMap{{"base_offset", Value(int64_t(s.base))},
                          {"extent_offset", Value(int64_t(s.extent))},
                          {"affinity", Value("downstream")},
                          {"directional", Value(false)}});
}

} // namespace

TextFieldItem::TextFieldItem(QQuickItem *parent) : QQuickItem(parent)
{
    // The item draws nothing itself. The right button is accepted so that mouseReleaseEvent can
    // open the context menu, and the border sits at z -1 below the editor.
    setFlag(ItemHasContents, false);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(true);
    setCursor(Qt::IBeamCursor);
    border_ = new FieldBorder(this);
    border_->setZ(-1);
}

TextFieldItem::~TextFieldItem()
{
    // The window event filter and the control's method listener both point back at this item, so
    // both are removed here.
    if (outsideWatch_)
        outsideWatch_->removeEventFilter(this);
    if (control_ && methodHandle_ >= 0)
        control_->removeInvokeMethodListener(methodHandle_);
}

void TextFieldItem::setWidget(ControlWidget *widget)
{
    // Theme, disabled and direction changes all re-read the whole control through refresh.
    if (widget == widget_)
        return;
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_) {
        connect(widget_, &ControlWidget::controlChanged, this, &TextFieldItem::follow);
        connect(widget_, &ControlWidget::themeChanged, this, &TextFieldItem::refresh);
        connect(widget_, &ControlWidget::disabledChanged, this, &TextFieldItem::refresh);
        connect(widget_, &ControlWidget::rtlChanged, this, &TextFieldItem::refresh);
    }
    Q_EMIT widgetChanged();
    // Before completion, componentComplete calls follow itself, so the control is attached only
    // once.
    if (isComponentComplete())
        follow();
}

void TextFieldItem::setForcedCupertino(bool on)
{
    if (on == forcedCupertino_)
        return;
    forcedCupertino_ = on;
    Q_EMIT widgetChanged();
    if (isComponentComplete())
        refresh();
}

void TextFieldItem::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void TextFieldItem::follow()
{
    // On a new target the old control's connections and method listener are dropped before the new
    // ones are registered, so calls never reach this item twice.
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
            connect(control_, &Control::changed, this, &TextFieldItem::onControlChanged);
            // The listener holds a QPointer, so a method call arriving after this item is
            // destroyed still resolves its reply instead of touching freed memory.
            QPointer<TextFieldItem> self(this);
            methodHandle_ =
                control_->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
                    if (self)
                        self->invokeMethod(name, args, std::move(reply));
                    else
                        reply.resolve();
                });
        }
        // UniqueConnection keeps repeated calls to follow from stacking platformChanged
        // connections.
        if (PageState *page = widget_ ? widget_->page() : nullptr)
            connect(page, &PageState::platformChanged, this, &TextFieldItem::refresh, Qt::UniqueConnection);
    }
    // Runs even when the target is unchanged, since follow also handles a new widget that points
    // at the same control.
    refresh();
}

void TextFieldItem::onControlChanged(const QStringList &)
{
    refresh();
}

QString TextFieldItem::typeName() const
{
    // Reports "CupertinoTextField" only when forced; a field that turns Cupertino by "adaptive"
    // still reports "TextField".
    return cupertino_ && forcedCupertino_ ? QStringLiteral("CupertinoTextField") : QStringLiteral("TextField");
}

bool TextFieldItem::hasEvent(const char *name) const
{
    return control_ && hasEventHandler(*control_, name);
}

void TextFieldItem::refresh()
{
    // Nothing can be read or styled without a control, a widget and a theme; refresh runs again
    // once the missing one arrives through its signal.
    if (!control_ || !widget_ || !widget_->theme())
        return;
    try {
        readControl(*control_);
    } catch (const DecodeError &e) {
        // A property that fails to decode shows the error through the widget and skips the layout
        // request for this read.
        widget_->fail(QStringLiteral("Error displaying ") + control_->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    Q_EMIT editStateChanged();
    invalidate();
}

// ---- reading the control ----------------------------------------------------------------------

void TextFieldItem::readControl(const Control &c)
{
    const QString platform = widget_->page() ? widget_->page()->platform().toLower() : QString();
    // With "adaptive", only the iOS and macOS platforms turn the field Cupertino; the platform
    // name is compared in lower case.
    cupertino_ = forcedCupertino_ || (widget_->adaptive().toBool() && (platform == u"ios" || platform == u"macos"));

    // "shift_enter" implies a multi-line editor even when "multiline" is false.
    const bool shiftEnter = getBool(c, "shift_enter", false);
    multiline_ = getBool(c, "multiline", false) || shiftEnter;
    password_ = getBool(c, "password", false);
    canReveal_ = getBool(c, "can_reveal_password", false);
    readOnly_ = getBool(c, "read_only", false);
    fitParent_ = getBool(c, "fit_parent_size", false);
    ownWidth_ = !plainValue(c, "width").isNull();
    expands_ = parseExpand(plainValue(c, "expand"), 0) >= 1;
    // min_lines is at least 1. max_lines defaults to 0 for a multi-line field, and layout treats 0
    // as no cap. A positive cap is raised to min_lines: min 3 with max 2 becomes max 3.
    minLines_ = int(std::max<int64_t>(1, getInt(c, "min_lines", 1)));
    maxLines_ = int(getInt(c, "max_lines", multiline_ ? 0 : 1));
    if (maxLines_ > 0)
        maxLines_ = std::max(maxLines_, minLines_);
    // A maximum length of zero, a negative one or none at all means no limit, both for the
    // formatter and for the counter.
    if (auto m = getInt(c, "max_length"); m && *m > 0)
        maxLength_ = qsizetype(*m);
    else
        maxLength_.reset();
    hasError_ = !plainValue(c, "error").isNull();
    // -1 puts the text at the top of its region and 1 at the bottom, through (align + 1) / 2 in
    // layoutParts.
    if (auto align = getDouble(c, "text_vertical_align"))
        textVerticalAlign_ = std::clamp(*align, -1.0, 1.0);
    else
        textVerticalAlign_.reset();
    // The strut is reset on every read and set again only while "strut_style" is a map.
    strut_.reset();
    if (const Value &strut = plainValue(c, "strut_style"); strut.isMap()) {
        strut_ = Strut{readDouble(strut["size"], "size"), readDouble(strut["height"], "height"),
                       readDouble(strut["leading"], "leading"),
                       readBool(strut["force_strut_height"], "force_strut_height").value_or(false)};
    }
    sizeConstraints_ = parseBoxConstraints(plainValue(c, "size_constraints"));
    prefixIconBox_ = iconBoxOf(plainValue(c, "prefix_icon_constraints"));
    suffixIconBox_ = iconBoxOf(plainValue(c, "suffix_icon_constraints"));
    alignLabelWithHint_ = getBool(c, "align_label_with_hint", false);
    alwaysCallOnTap_ = getBool(c, "always_call_on_tap", false);
    canRequestFocus_ = getBool(c, "can_request_focus", true);
    ignorePointers_ = getBool(c, "ignore_pointers", false);
    // The duration is read in microseconds with a default of 20 000 (20 ms) and stored in
    // milliseconds.
    hintFadeMs_ = int(parseDuration(plainValue(c, "hint_fade_duration"), Micros(20'000)).count() / 1000);
    // Turning "password" off drops any earlier reveal, so a later password field starts out
    // obscured.
    if (!password_)
        revealPassword_ = false;

    // This may replace the editor, or fail and leave it null, in which case nothing else can be
    // applied.
    ensureEditor(multiline_);
    if (!editor_)
        return;

    // Value in: a text that differs from the last one seen replaces the field's, caret at the end.
    const QString value = getString(c, "value", QString());
    // onEdited stores the user's text in lastValue_ before writing "value", so the echo of that
    // write matches here and leaves the caret where the user put it.
    if (value != lastValue_) {
        lastValue_ = value;
        editor_->setValue(value);
        lastSelection_ = editor_->selection();
    }
    // Selection in: applied when the program changes it, clamped to the text.
    const Value &sel = plainValue(c, "selection");
    // Applied only when the property itself changed. onSelectionMoved stores the map it writes in
    // lastSelectionProp_, so its own echo is skipped. Missing offsets read as 0.
    if (sel != lastSelectionProp_) {
        lastSelectionProp_ = sel;
        if (sel.isMap()) {
            const Selection want{int(readInt(sel["base_offset"], "base_offset").value_or(0)),
                                 int(readInt(sel["extent_offset"], "extent_offset").value_or(0))};
            if (want != editor_->selection()) {
                editor_->setSelection(want);
                lastSelection_ = editor_->selection();
            }
        }
    }

    // The formatter is rebuilt on every read from "input_filter", "capitalization" and the maximum
    // length.
    FieldFormat format;
    format.filter = parseInputFilter(plainValue(c, "input_filter"));
    format.capitalization = parseCapitalization(plainValue(c, "capitalization"));
    format.maxLength = maxLength_;
    editor_->setFormat(std::move(format));
    // "shift_enter" selects ShiftEnter, a multi-line field selects Newline, and any other field
    // selects Submit.
    editor_->setEnterMode(shiftEnter ? EnterMode::ShiftEnter : multiline_ ? EnterMode::Newline : EnterMode::Submit);
    editor_->setIgnoreUpDown(getBool(c, "ignore_up_down_keys", false));

    // The settings, the look, the Cupertino box and the parts depend on one another in this order:
    // applyLook sets the fill that updateCupertinoBox hands on, and updateParts styles its slots
    // with look_.
    applyEditorSettings(c);
    applyLook();
    updateCupertinoBox(c);
    updateParts(c);

    // Focus tokens.
    const QString focusToken = getString(c, "focus", QString());
    if (!focusToken.isEmpty() && focusToken != lastFocusToken_) {
        lastFocusToken_ = focusToken;
        if (canRequestFocus_)
            editor_->focus();
    }
    const QString blurToken = getString(c, "blur", QString());
    if (!blurToken.isEmpty() && blurToken != lastBlurToken_) {
        lastBlurToken_ = blurToken;
        editor_->blur();
    }
    // Turning "can_request_focus" off while the field has focus takes the focus away.
    if (!canRequestFocus_ && editor_->hasFocus())
        editor_->blur();
    // Autofocus happens at most once in this item's life. It is posted to the event loop instead
    // of done here, and the QPointer covers the item being gone before it runs.
    if (getBool(c, "autofocus", false) && !autofocused_ && canRequestFocus_) {
        autofocused_ = true;
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<TextFieldItem>(this)] {
                if (self && self->editor_)
                    self->editor_->focus();
            },
            Qt::QueuedConnection);
    }
    // Runs last because it depends on the focus state and on whether a "tap_outside" handler
    // exists.
    updateTapOutside();
}

void TextFieldItem::ensureEditor(bool multiline)
{
    // Single-line and multi-line editors are different items, so only a change of "multiline"
    // rebuilds the editor; the text, selection and focus are carried over to the new one.
    if (editor_ && editor_->multiline() == multiline)
        return;
    QString text;
    Selection sel;
    bool hadFocus = false;
    if (editor_) {
        text = editor_->text();
        sel = editor_->selection();
        hadFocus = editor_->hasFocus();
        QQuickItem *old = editor_->item();
        delete editor_;
        editor_ = nullptr;
        // The old QML item is detached and deleted later, after its FieldEditor wrapper is gone.
        if (old) {
            old->setParentItem(nullptr);
            old->deleteLater();
        }
    }
    // The clipping viewport is created once and stays across editor rebuilds.
    if (!viewport_) {
        viewport_ = new QQuickItem(this);
        viewport_->setClip(true);
    }
    editor_ = new FieldEditor(viewport_, multiline);
    // An editor that failed to make its item is discarded, leaving editor_ null for readControl to
    // check.
    if (!editor_->item()) {
        delete editor_;
        editor_ = nullptr;
        return;
    }
    connect(editor_, &FieldEditor::edited, this, &TextFieldItem::onEdited);
    connect(editor_, &FieldEditor::selectionMoved, this, &TextFieldItem::onSelectionMoved);
    connect(editor_, &FieldEditor::submitted, this, &TextFieldItem::onSubmitted);
    connect(editor_, &FieldEditor::focusChanged, this, &TextFieldItem::onFocusChanged);
    connect(editor_, &FieldEditor::tapped, this, &TextFieldItem::onTapped);
    connect(editor_, &FieldEditor::contextMenuRequested, this,
            [this](QPointF at) { openContextMenu(mapFromItem(viewport_, at)); });
    QQuickItem *item = editor_->item();
    if (multiline) {
        // Only multi-line editors grow and scroll inside the viewport, so only they need re-layout
        // when their content size or caret moves.
        connect(item, SIGNAL(contentSizeChanged()), this, SLOT(editorResized()));
        connect(item, SIGNAL(cursorRectangleChanged()), this, SLOT(editorMoved()));
    }
    // Restored only when there was text, so a first editor starts with no selection set.
    if (!text.isEmpty()) {
        editor_->setValue(text);
        editor_->setSelection(sel);
    }
    if (hadFocus)
        editor_->focus();
    editorMade(editor_);
}

void TextFieldItem::applyEditorSettings(const Control &c)
{
    // 20 on every side unless "scroll_padding" says otherwise; revealCaret keeps this much room
    // around the caret.
    scrollPadding_ = parseEdgeInsets(plainValue(c, "scroll_padding"), EdgeInsets::all(20));
    QQuickItem *item = editor_->item();
    const bool disabled = widget_->isDisabled();
    item->setEnabled(!disabled);
    item->setProperty("readOnly", readOnly_);
    if (!multiline_) {
        // QQuickTextInput::EchoMode: Normal 0, Password 2.
        item->setProperty("echoMode", password_ && !revealPassword_ ? 2 : 0);
        // Only the first character of "obscuring_character" is used, taking two UTF-16 units when
        // it starts with a high surrogate so a character outside the Basic Multilingual Plane
        // stays whole. An empty string leaves the property as it was.
        const QString mask = getString(c, "obscuring_character", QStringLiteral("•"));
        if (!mask.isEmpty())
            item->setProperty("passwordCharacter", mask.left(mask.front().isHighSurrogate() ? 2 : 1));
    }
    const QString align = getString(c, "text_align", QString()).toLower();
    // The Cupertino field's own "rtl" turns its text right-to-left as the page's direction does.
    const bool rtl = widget_->isRtl() || (cupertino_ && getBool(c, "rtl", false));
    // "start" and any unknown value follow the text direction, while "end" follows its reverse.
    // "justify" applies only to multi-line fields and otherwise falls back to start.
    int h = rtl ? Qt::AlignRight : Qt::AlignLeft; // "start"
    if (align == u"center")
        h = Qt::AlignHCenter;
    else if (align == u"right")
        h = Qt::AlignRight;
    else if (align == u"left")
        h = Qt::AlignLeft;
    else if (align == u"end")
        h = rtl ? Qt::AlignLeft : Qt::AlignRight;
    else if (align == u"justify" && multiline_)
        h = Qt::AlignJustify;
    item->setProperty("horizontalAlignment", h);
    item->setProperty("__cursorWidth", getDouble(c, "cursor_width", 2));
    item->setProperty("__cursorHeight", getDouble(c, "cursor_height", 0));
    // The default caret radius is 2 in the Cupertino field and 0 in the Material one.
    item->setProperty("__cursorRadius", parseRadius(plainValue(c, "cursor_radius")).value_or(cupertino_ ? 2.0 : 0.0));
    item->setProperty("__showCursor", getBool(c, "show_cursor", true));
    item->setProperty("selectByMouse", getBool(c, "enable_interactive_selection", true));

    // The caret fades in and out instead of blinking: by default only where the platform's own
    // fields do (iOS, in the Material field; never in the Cupertino one).
    const QString platform = widget_->page() ? widget_->page()->platform().toLower() : QString();
    item->setProperty("__fades", getBool(c, "animate_cursor_opacity", !cupertino_ && platform == u"ios"));

    // What the input method is told (keyboard kind, prediction, dictionaries, capitals).
    InputHintSettings hints;
    hints.keyboardType = getString(c, "keyboard_type", QStringLiteral("text"));
    hints.multiline = multiline_;
    hints.obscured = password_ && !revealPassword_;
    hints.autocorrect = getBool(c, "autocorrect", true);
    hints.suggestions = getBool(c, "enable_suggestions", true);
    hints.personalizedLearning = getBool(c, "enable_ime_personalized_learning", true);
    // Capitalisation is read twice: by the formatter, which changes the text, and here as a hint
    // to the keyboard.
    hints.capitalization = parseCapitalization(plainValue(c, "capitalization"));
    item->setProperty("inputMethodHints", QVariant::fromValue(inputMethodHints(hints)));

    // Pointer and focus: "ignore_pointers" lets presses and hovering through to what lies below;
    // "can_request_focus" false keeps the focus away (press, Tab, tokens, "autofocus").
    const Qt::MouseButtons buttons = ignorePointers_ ? Qt::NoButton : Qt::LeftButton | Qt::RightButton;
    setAcceptedMouseButtons(buttons);
    item->setAcceptedMouseButtons(buttons);
    setAcceptHoverEvents(!ignorePointers_);
    item->setProperty("activeFocusOnPress", canRequestFocus_ && !ignorePointers_);
    item->setProperty("activeFocusOnTab", canRequestFocus_);
    const std::optional<MouseCursor> cursor = parseMouseCursor(plainValue(c, "mouse_cursor"));
    const Qt::CursorShape shape = cursor ? toCursorShape(*cursor) : Qt::IBeamCursor;
    setCursor(shape);
    item->setCursor(shape);

    // The text is cut at the field's edges unless "clip_behavior" is "none".
    viewport_->setClip(parseEnum<ClipBehavior>(plainValue(c, "clip_behavior")).value_or(ClipBehavior::HardEdge) !=
                       ClipBehavior::None);
}

void TextFieldItem::applyLook()
{
    // The decoration is resolved for the current focus, hover, disabled and error states, so
    // applyLook runs again whenever any of them changes.
    DecorationStates st;
    st.focused = focused_;
    st.hovered = hovered_;
    st.disabled = widget_->isDisabled();
    st.error = hasError_;
    look_ = cupertino_ ? resolveCupertinoDecoration(*control_, widget_->theme(), st)
                       : resolveDecoration(*control_, widget_->theme(), st);
    // The resolved fill is kept in boxFill_ before it may be cleared, so updateCupertinoBox can
    // hand it to the box.
    boxFill_ = look_.border.fill;
    // Set when the previous read kept a box; updateCupertinoBox also clears the fill whenever it
    // keeps or creates one.
    if (box_)
        look_.border.fill = QColor(); // the box below draws it
    QQuickItem *item = editor_->item();
    item->setProperty("font", kit::fontOf(look_.text, widget_->theme()));
    // The text color falls back to the theme's on-surface, and selected text keeps that same
    // color.
    item->setProperty("color", look_.text.color.value_or(widget_->theme()->onSurface()));
    item->setProperty("selectionColor", look_.selection);
    item->setProperty("selectedTextColor", look_.text.color.value_or(widget_->theme()->onSurface()));
    item->setProperty("__cursorColor", look_.cursor);
}

void TextFieldItem::updateCupertinoBox(const Control &c)
{
    BoxDecoration d;
    // Gradient, image and shadows are read only in the Cupertino field; the Material field always
    // ends up without a box.
    if (cupertino_) {
        const ColorScheme *scheme = &widget_->theme()->scheme();
        d.gradient = parseGradient(plainValue(c, "gradient"), scheme);
        d.image = parseDecorationImage(plainValue(c, "image"), scheme);
        d.shadows = parseBoxShadows(plainValue(c, "shadows"), scheme);
    }
    // Without any of the three, the box is removed and the border keeps drawing the fill.
    if (!d.gradient && !d.image && d.shadows.empty()) {
        if (box_) {
            box_->setParentItem(nullptr);
            box_->deleteLater();
            box_ = nullptr;
        }
        return;
    }
    // The fill goes to the box (under a gradient, blended by "blend_mode" with the color or the
    // gradient); the border stays the field's own line over it.
    if (boxFill_.isValid())
        d.color = boxFill_;
    d.blendMode = parseEnum<BlendMode>(plainValue(c, "blend_mode"));
    // The box takes the border's corner radius, so the fill and the outline line up.
    d.borderRadius = BorderRadius::all(look_.border.radius);
    d.normalize();
    if (!box_) {
        box_ = new Surface(this);
        // At z -2 the box sits under the border at -1, which draws only its line over it.
        box_->setZ(-2);
    }
    box_->setTheme(widget_->theme());
    box_->setDecoration(d);
    look_.border.fill = QColor();
}

// ---- parts ------------------------------------------------------------------------------------

void TextFieldItem::updateParts(const Control &c)
{
    // Only Control, Text and Icon content makes a slot; any other kind drops it. The slot's class
    // is fixed when it is created (IconSlot or TextSlot), and later calls only change its content.
    // layoutParts measures the slot, and a change in its size requests layout.
    auto slotFor = [this](ContentSlot *&slot, bool icon, const ContentChoice &content) {
        const bool shows = content.kind == ContentChoice::Kind::Control || content.kind == ContentChoice::Kind::Text ||
                           content.kind == ContentChoice::Kind::Icon;
        if (!shows) {
            dropSlot(slot);
            return;
        }
        if (!slot) {
            slot = icon ? static_cast<ContentSlot *>(new IconSlot(this)) : new TextSlot(this);
            slot->setMeasuredByOwner(true);
            slot->setWidget(widget_);
            connect(slot, &ContentSlot::layoutChanged, this, &TextFieldItem::invalidate);
        }
        switch (content.kind) {
        case ContentChoice::Kind::Control: slot->setControl(content.control); break;
        case ContentChoice::Kind::Text: slot->setText(content.text); break;
        case ContentChoice::Kind::Icon: slot->setIconCode(content.iconCode); break;
        default: break;
        }
    };
    // An empty string gives a choice of kind None, which makes slotFor drop the slot.
    auto text = [](const QString &s) {
        ContentChoice choice;
        if (!s.isEmpty()) {
            choice.kind = ContentChoice::Kind::Text;
            choice.text = s;
        }
        return choice;
    };
    auto icon = [](int64_t code) {
        ContentChoice choice;
        choice.kind = ContentChoice::Kind::Icon;
        choice.iconCode = code;
        return choice;
    };
    const qsizetype length = characterCount(editor_->text());

    if (cupertino_) {
        // The Cupertino field has no label, helper, error, counter, outer icon or prefix icon. It
        // has a placeholder, a prefix and suffix text, and a suffix icon that is either the reveal
        // toggle or the clear button.
        CupertinoParts parts = cupertinoParts(c, editor_->text().isEmpty(), focused_);
        hasLabel_ = false;
        dropSlot(label_);
        slotFor(hint_, false, text(parts.placeholder));
        slotFor(prefix_, false, text(parts.prefix));
        dropSlot(helper_);
        dropSlot(error_);
        dropSlot(counter_);
        dropSlot(icon_);
        dropSlot(prefixIcon_);
        // The reveal toggle takes the suffix icon's place and hides the suffix text.
        revealShown_ = password_ && canReveal_;
        if (revealShown_) {
            dropSlot(suffix_);
            slotFor(suffixIcon_, true, icon(revealIconCode(revealPassword_, true)));
        } else {
            slotFor(suffix_, false, text(parts.suffix));
            if (parts.clearButton) {
                slotFor(suffixIcon_, true, icon(clearIconCode()));
                // A screen reader names the clear button by "clear_button_semantics_label".
                QQmlContext *context = qmlContext(this);
                if (suffixIcon_ && context) {
                    QQmlProperty(suffixIcon_, QStringLiteral("Accessible.role"), context)
                        .write(int(QAccessible::Button));
                    QQmlProperty(suffixIcon_, QStringLiteral("Accessible.name"), context)
                        .write(getString(c, "clear_button_semantics_label", QStringLiteral("Clear")));
                }
            } else
                dropSlot(suffixIcon_);
        }
        if (hint_) {
            hint_->setResolvedTextStyle(look_.hint);
        }
        for (ContentSlot *s : {prefix_, suffix_})
            if (s)
                s->setResolvedTextStyle(look_.prefix);
        if (suffixIcon_) {
            suffixIcon_->setIconColor(look_.suffixIconColor);
            // The reveal icon is drawn at 20 px and the clear button at 18 px; layoutParts centres
            // both in a 20 px square.
            suffixIcon_->setIconSize(revealShown_ ? 20 : 18);
        }
        return;
    }

    // The label counts as present whenever the property is set, which drives floating, label room
    // and the prefix and suffix visibility in layoutParts.
    hasLabel_ = !plainValue(c, "label").isNull();
    slotFor(label_, false, textOrControl(c, "label"));
    slotFor(hint_, false, text(getString(c, "hint_text", QString())));
    slotFor(error_, false, textOrControl(c, "error"));
    // The helper is dropped while an error is shown, since both would take the start of the row
    // under the container.
    slotFor(helper_, false, hasError_ ? ContentChoice{} : textOrControl(c, "helper"));

    // The counter: a control, a template, or "length/max" under a maximum length.
    counterValue_ = plainValue(c, "counter");
    // A text counter is used as a template filled with the length and the maximum, and a control
    // counter is used as it is. With neither, a maximum length gives "length/max": a maximum of 10
    // with "abc" shows "3/10".
    ContentChoice counter = textOrControl(c, "counter");
    if (counter.kind == ContentChoice::Kind::Text)
        counter.text = counterText(counter.text, length, maxLength_);
    else if (counter.kind != ContentChoice::Kind::Control && maxLength_)
        counter = text(QStringLiteral("%1/%2").arg(length).arg(*maxLength_));
    counterText_ = counter.kind == ContentChoice::Kind::Text ? counter.text : QString();
    slotFor(counter_, false, counter);

    slotFor(prefix_, false, textOrControl(c, "prefix"));
    slotFor(suffix_, false, textOrControl(c, "suffix"));
    slotFor(icon_, true, iconOrControl(c, "icon"));
    slotFor(prefixIcon_, true, iconOrControl(c, "prefix_icon"));
    const ContentChoice ownSuffixIcon = iconOrControl(c, "suffix_icon");
    // The reveal toggle appears only when no own "suffix_icon" is given; an own icon always wins.
    revealShown_ = password_ && canReveal_ && ownSuffixIcon.kind == ContentChoice::Kind::None;
    slotFor(suffixIcon_, true, revealShown_ ? icon(revealIconCode(revealPassword_, false)) : ownSuffixIcon);

    if (label_)
        label_->setLineLimit(1);
    if (hint_) {
        hint_->setResolvedTextStyle(look_.hint);
        // The hint is limited to one line by default; helper and error default to 0.
        hint_->setLineLimit(int(getInt(c, "hint_max_lines", 1)));
    }
    if (helper_) {
        helper_->setResolvedTextStyle(look_.helper);
        helper_->setLineLimit(int(getInt(c, "helper_max_lines", 0)));
    }
    if (error_) {
        error_->setResolvedTextStyle(look_.error);
        error_->setLineLimit(int(getInt(c, "error_max_lines", 0)));
    }
    if (counter_)
        counter_->setResolvedTextStyle(look_.counter);
    if (prefix_)
        prefix_->setResolvedTextStyle(look_.prefix);
    if (suffix_)
        suffix_->setResolvedTextStyle(look_.suffix);
    auto iconLook = [](ContentSlot *s, QColor color) {
        if (s) {
            s->setIconColor(color);
            s->setIconSize(kIconSize);
        }
    };
    iconLook(icon_, look_.iconColor);
    iconLook(prefixIcon_, look_.prefixIconColor);
    iconLook(suffixIcon_, look_.suffixIconColor);
}

// ---- layout -----------------------------------------------------------------------------------

void TextFieldItem::invalidate()
{
    // The widget is told first that the field's size may change, then polish asks for placement
    // within the current size.
    ControlWidget::elementLayoutChanged(this);
    polish();
}

double TextFieldItem::editorHeight() const
{
    QQuickItem *item = editor_ ? editor_->item() : nullptr;
    if (!item)
        return 0;
    // A single-line field is one font line high, or the strut's line.
    const QFontMetricsF fm(item->property("font").value<QFont>());
    double line = fm.height();
    const double spacing = fm.lineSpacing();
    if (!multiline_ && maxLines_ <= 1 && minLines_ <= 1) {
        // A strut sets the least line height (or, forced, the exact one): its font size times
        // its height factor (else the font's own line), plus its leading.
        if (strut_) {
            // Example: a strut of size 20, height 1.5 and leading 0.1 gives 20 × 1.5 + 20 × 0.1 =
            // 32; unforced, the line is max(font line, 32), and forced it is exactly 32.
            QFont font = item->property("font").value<QFont>();
            if (strut_->size && *strut_->size > 0)
                font.setPixelSize(int(std::round(*strut_->size)));
            const double size = font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height();
            double strutLine = strut_->height ? size * *strut_->height : QFontMetricsF(font).height();
            strutLine += size * strut_->leading.value_or(0);
            line = strut_->force ? strutLine : std::max(line, strutLine);
        }
        return line;
    }
    // The editor's own lines (wrapped ones included) and their height, as it lays them out.
    const QVariant count = item->property("lineCount");
    const int lines = std::max(1, count.isValid() ? count.toInt() : 1);
    const double content = item->property("contentHeight").toDouble();
    // The per-line height is the editor's content height spread over its laid-out lines, or the
    // font's line spacing while there is no content yet.
    const double perLine = content > 0 ? content / lines : spacing;
    // Example: content 60 over 3 lines gives 20 per line; with min_lines 5 and max_lines 4, 5
    // lines are capped to 4, giving 80.
    int shown = std::max(lines, minLines_);
    if (maxLines_ > 0)
        shown = std::min(shown, maxLines_);
    return perLine * shown;
}

QSizeF TextFieldItem::sizeFor(const BoxConstraints &c)
{
    // Kept for layoutParts, where "fit_parent_size" stretches the container to the maximum height.
    constraints_ = c;
    double width = kFieldWidth;
    // An own "width" or "expand" takes the maximum width, but an unbounded maximum leaves the
    // default 300.
    if (ownWidth_ || (expands_ && std::isfinite(c.maxWidth)))
        width = std::isfinite(c.maxWidth) ? c.maxWidth : kFieldWidth;
    if (sizeConstraints_)
        width = std::clamp(width, sizeConstraints_->minWidth,
                           std::max(sizeConstraints_->minWidth, sizeConstraints_->maxWidth));
    width = std::clamp(width, c.minWidth, c.maxWidth);
    // Measures only; no item is moved.
    double height = layoutParts(width, false);
    if (fitParent_ && std::isfinite(c.maxHeight))
        height = c.maxHeight;
    return c.constrain(QSizeF(width, height));
}

void TextFieldItem::updatePolish()
{
    // Before the field has any width there is nothing to place.
    if (width() > 0)
        layoutParts(width(), true);
    // Done after placement, so the caret rectangle already reflects the new layout.
    if (caretRevealQueued_)
        revealCaret();
}

void TextFieldItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

double TextFieldItem::layoutParts(double width, bool place)
{
    if (!editor_ || !widget_)
        return 0;
    QQuickItem *editor = editor_->item();
    const EdgeInsets pad = look_.padding;
    const bool empty = editor_->text().isEmpty();
    // The label floats while the field has focus or text.
    const bool floating = hasLabel_ && (focused_ || !empty);
    auto measure = [](ContentSlot *s, double maxWidth) {
        return s ? s->measure(BoxConstraints{0, std::max(0.0, maxWidth), 0, BoxConstraints::kInfinity}) : QSizeF();
    };

    // "icon" takes 24 + 16 = 40 px at the start, and the container begins after it.
    const double outerIcon = icon_ ? kIconSize + kOuterIconGap : 0;
    const double boxX = outerIcon;
    const double boxW = std::max(0.0, width - outerIcon);
    // The text starts after the prefix icon's box plus 4, or at the padding when there is no
    // prefix icon.
    const double textLeft = prefixIcon_ ? prefixIconBox_.width() + 4 : pad.left;
    const double textRight = boxW - (suffixIcon_ ? suffixIconBox_.width() + 4 : pad.right);
    // Prefix and suffix are measured, and so shown, only while a label floats or there is no
    // label; the Cupertino field always shows them.
    const QSizeF prefixSize =
        (prefix_ && (floating || !hasLabel_ || cupertino_)) ? measure(prefix_, textRight - textLeft) : QSizeF();
    const QSizeF suffixSize =
        (suffix_ && (floating || !hasLabel_ || cupertino_)) ? measure(suffix_, textRight - textLeft) : QSizeF();
    const double editorX = textLeft + prefixSize.width() + (prefixSize.isEmpty() ? 0 : 4);
    // A 4 px gap is kept only next to a prefix or suffix that is shown; the editor keeps at least
    // 1 px of width.
    const double editorW = std::max(1.0, textRight - editorX - suffixSize.width() - (suffixSize.isEmpty() ? 0 : 4));
    // Set only when placing and only on a real change; for a multi-line field this width decides
    // where lines wrap, and so the height read next.
    if (place && std::abs(editor->width() - editorW) > 0.01)
        editor->setWidth(editorW); // the height of wrapped text depends on it
    const double lineH = editorHeight();

    // Room above the text for a label floating inside the container (filled or underlined).
    const bool labelInside = hasLabel_ && !cupertino_ && look_.border.kind != BorderKind::Outline && !look_.collapsed;
    const double labelRoom = labelInside ? 16 : 0;
    // Example: paddings of 8 and 8, 16 of label room and a 24 px line give 56, or the look's
    // minimum height if that is larger.
    double boxH = std::max(look_.minHeight, pad.top + labelRoom + lineH + pad.bottom);
    if (prefixIcon_ || suffixIcon_)
        boxH = std::max(
            boxH, std::max(prefixIcon_ ? prefixIconBox_.height() : 0.0, suffixIcon_ ? suffixIconBox_.height() : 0.0));

    // The row under the container: helper or error at the start, the counter at the end.
    const QSizeF counterSize = measure(counter_, boxW / 2);
    ContentSlot *below = error_ ? error_ : helper_;
    const QSizeF belowSize = measure(below, boxW - 2 * 16 - counterSize.width());
    const double belowH = std::max(counterSize.height(), belowSize.height());
    // The 4 px gap is added only when the row has content.
    const double belowRoom = belowH > 0 ? kBelowGap + belowH : 0;
    if (fitParent_ && constraints_ && std::isfinite(constraints_->maxHeight))
        boxH = std::max(boxH, constraints_->maxHeight - belowRoom);
    if (sizeConstraints_)
        boxH = std::clamp(boxH, sizeConstraints_->minHeight,
                          std::max(sizeConstraints_->minHeight, sizeConstraints_->maxHeight));
    const double total = boxH + belowRoom;
    // Measuring stops here without touching any item.
    if (!place)
        return total;

    // Vertical place of the text: under the label room; a single line centred in the container
    // unless "text_vertical_align" puts it elsewhere between the paddings.
    const double regionTop = pad.top + labelRoom;
    const double region = boxH - regionTop - pad.bottom;
    // Example: a region of 40 with a 20 px line puts the text 10 below the region's top at align
    // 0, at the top at -1, and 20 below it at 1.
    double textTop = regionTop;
    if (textVerticalAlign_ && region > lineH)
        textTop = regionTop + (region - lineH) * (*textVerticalAlign_ + 1) / 2;
    else if (!multiline_ && !labelInside)
        textTop = (boxH - lineH) / 2;
    else if (!multiline_ && labelInside)
        textTop = std::max(textTop, (boxH - lineH) / 2 + labelRoom / 2);
    // The viewport fills the rest of the container when the field fits its parent or the text is
    // aligned within a taller region, and is one line high otherwise.
    const double viewportH = fitParent_ || (textVerticalAlign_ && region > lineH) ? boxH - textTop - pad.bottom : lineH;

    border_->setPosition(QPointF(boxX, 0));
    border_->setSize(QSizeF(boxW, boxH));
    if (box_) {
        box_->setPosition(QPointF(boxX, 0));
        box_->setSize(QSizeF(boxW, boxH));
    }
    viewport_->setPosition(QPointF(boxX + editorX, textTop));
    viewport_->setSize(QSizeF(editorW, std::max(lineH, viewportH)));
    // A single-line editor is one line high; a multi-line one is sized and scrolled by
    // keepCaretVisible.
    if (!multiline_)
        editor->setHeight(lineH);
    // Placed before the slots so the multi-line editor's offset is current when the frame is
    // drawn.
    keepCaretVisible();

    auto placeSlot = [](ContentSlot *s, QPointF at, QSizeF size) {
        if (s) {
            s->setPosition(at);
            s->setSize(size);
        }
    };
    // Vertically centred on the first line of text.
    auto onLine = [&](QSizeF size) { return textTop + (lineH - size.height()) / 2; };
    placeSlot(prefix_, QPointF(boxX + textLeft, onLine(prefixSize)), prefixSize);
    if (prefix_)
        prefix_->setVisible(!prefixSize.isEmpty());
    placeSlot(suffix_, QPointF(boxX + textRight - suffixSize.width(), onLine(suffixSize)), suffixSize);
    if (suffix_)
        suffix_->setVisible(!suffixSize.isEmpty());

    // Icons: "icon" before the container; the inside ones centred in their boxes, on the first
    // line of a multi-line field.
    placeSlot(icon_, QPointF(0, (boxH - kIconSize) / 2), QSizeF(kIconSize, kIconSize));
    auto insideIconY = [&](double side) {
        return multiline_ ? textTop + (lineH > side ? 0 : (lineH - side) / 2) : (boxH - side) / 2;
    };
    placeSlot(prefixIcon_, QPointF(boxX + (prefixIconBox_.width() - kIconSize) / 2, insideIconY(kIconSize)),
              QSizeF(kIconSize, kIconSize));
    // The Cupertino suffix icon is a 20 px square centred in the container's height.
    const double suffixSide = cupertino_ ? 20 : kIconSize;
    placeSlot(suffixIcon_,
              QPointF(boxX + boxW - suffixIconBox_.width() + (suffixIconBox_.width() - suffixSide) / 2,
                      cupertino_ ? (boxH - suffixSide) / 2 : insideIconY(suffixSide)),
              QSizeF(suffixSide, suffixSide));

    // The hint (the placeholder in the Cupertino field) where the text goes, while it is empty;
    // it fades in and out over "hint_fade_duration".
    if (hint_) {
        const QSizeF size = measure(hint_, editorW);
        placeSlot(hint_, QPointF(boxX + editorX, onLine(size)), size);
        // The hint shows only while the field is empty and no resting label sits in its place.
        fadeHint(empty && (!hasLabel_ || floating));
    }

    // The label: resting where the text goes (a multi-line field's in the middle of the
    // container unless "align_label_with_hint"), or floating on the outline or inside the top,
    // scaled to the floating size; it moves between the two over a short animation, and the
    // outline's notch opens with it.
    BorderLook border = look_.border;
    if (label_) {
        floatLabel(floating);
        TextStyle style = look_.label;
        if (floatTarget_)
            style.color = look_.floatingLabel.color;
        label_->setResolvedTextStyle(style);
        const QSizeF size = measure(label_, boxW - textLeft - pad.right);
        const double restSize = look_.label.size.value_or(16);
        // The floating scale is the floating size over the resting size, by default 12 / 16 =
        // 0.75; a resting size of 0 also gives 0.75.
        const double scale = restSize > 0 ? look_.floatingLabel.size.value_or(12) / restSize : 0.75;
        const double t = floatProgress_;
        const bool centred = multiline_ && !alignLabelWithHint_;
        const QPointF rest(boxX + textLeft, centred ? (boxH - size.height()) / 2 : onLine(size));
        // An outlined field's label floats centred on the top border line, half of its scaled
        // height above the container.
        const QPointF up =
            labelInside ? QPointF(boxX + textLeft, pad.top) : QPointF(boxX + pad.left, -size.height() * scale / 2);
        // Position and scale follow floatProgress_ linearly: at 0.5 the label is halfway between
        // rest and float.
        placeSlot(label_, rest + (up - rest) * t, size);
        label_->setTransformOrigin(QQuickItem::TopLeft);
        label_->setScale(1 + (scale - 1) * t);
        // Example: a left padding of 12, a label 40 wide and a scale of 0.75 give a notch from 8
        // to 8 + (30 + 8) = 46 when fully floated, opening in step with the label.
        if (!labelInside && border.kind == BorderKind::Outline && size.width() > 0 && t > 0) {
            border.gapStart = pad.left - kNotchPadding;
            border.gapEnd = border.gapStart + (size.width() * scale + 2 * kNotchPadding) * t;
        }
    }
    border_->setLook(border);
    // From here on, label and hint changes animate; before the first placement they jump straight
    // to their end state.
    placedOnce_ = true;

    const double belowY = boxH + kBelowGap;
    placeSlot(below, QPointF(boxX + 16, belowY), belowSize);
    placeSlot(counter_, QPointF(boxX + boxW - 16 - counterSize.width(), belowY), counterSize);
    return total;
}

void TextFieldItem::floatLabel(bool floating)
{
    floatTarget_ = floating;
    const double target = floating ? 1 : 0;
    const bool running = floatAnimation_ && floatAnimation_->state() == QAbstractAnimation::Running;
    // Nothing happens when the field is already at the target or already heading to it.
    if (running ? floatAnimation_->endValue().toDouble() == target : floatProgress_ == target)
        return;
    // Before the first placement, or while hidden, the label jumps straight to the target.
    if (!placedOnce_ || !isVisible()) {
        if (floatAnimation_)
            floatAnimation_->stop();
        floatProgress_ = target;
        return;
    }
    if (!floatAnimation_) {
        floatAnimation_ = new QVariantAnimation(this);
        floatAnimation_->setEasingCurve(kit::standardEasing());
        connect(floatAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            floatProgress_ = v.toDouble();
            // Each step polishes, so layoutParts places the label at the new progress.
            polish();
        });
    }
    floatAnimation_->stop();
    // The duration scales with the distance left: turning back halfway takes half of
    // kShortDuration3. It is at least 1 ms.
    floatAnimation_->setDuration(std::max(1, int(kit::kShortDuration3 * std::abs(target - floatProgress_))));
    floatAnimation_->setStartValue(floatProgress_);
    floatAnimation_->setEndValue(target);
    floatAnimation_->start();
}

void TextFieldItem::fadeHint(bool shown)
{
    const double target = shown ? 1 : 0;
    const bool running = hintFade_ && hintFade_->state() == QAbstractAnimation::Running;
    if (running && hintFade_->endValue().toDouble() == target)
        return;
    // Already at the target and idle: only the visibility is brought in line.
    if (!running && hint_->opacity() == target) {
        hint_->setVisible(shown);
        return;
    }
    // With no placement yet, a duration of 0 or a hidden field, the hint jumps straight to its end
    // state.
    if (!placedOnce_ || hintFadeMs_ <= 0 || !isVisible()) {
        if (hintFade_)
            hintFade_->stop();
        hint_->setOpacity(target);
        hint_->setVisible(shown);
        return;
    }
    if (!hintFade_) {
        hintFade_ = new QVariantAnimation(this);
        connect(hintFade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            if (hint_) {
                hint_->setOpacity(v.toDouble());
                // The hint is hidden once fully faded out and visible at any other opacity.
                hint_->setVisible(v.toDouble() > 0);
            }
        });
    }
    hintFade_->stop();
    hintFade_->setDuration(hintFadeMs_);
    hintFade_->setStartValue(hint_->opacity());
    hintFade_->setEndValue(target);
    // Made visible before a fade in starts; a fade out hides it again when it reaches 0.
    hint_->setVisible(true);
    hintFade_->start();
}

void TextFieldItem::keepCaretVisible()
{
    QQuickItem *editor = editor_ ? editor_->item() : nullptr;
    if (!editor || !multiline_ || !viewport_)
        return;
    // The multi-line editor is as tall as its content, and at least as tall as the viewport, and
    // is shifted inside the clipping viewport so the caret stays in view.
    const double content = std::max(editor->property("contentHeight").toDouble(), viewport_->height());
    editor->setHeight(content);
    const QRectF caret = editor->property("cursorRectangle").toRectF();
    double y = editor->y();
    if (caret.top() + y < 0)
        y = -caret.top();
    else if (caret.bottom() + y > viewport_->height())
        y = viewport_->height() - caret.bottom();
    // Example: a viewport of 60 and content of 200 with the caret's bottom at 120 and y at 0 gives
    // y = -60. The clamp keeps y between 60 − 200 = -140 and 0.
    y = std::clamp(y, std::min(0.0, viewport_->height() - content), 0.0);
    editor->setY(y);
}

QRectF TextFieldItem::revealRect() const
{
    // The toggle's hit area reaches 12 px beyond the icon on every side; the rectangle is empty
    // while no toggle is shown.
    return revealShown_ && suffixIcon_ ? QRectF(suffixIcon_->position(), suffixIcon_->size()).adjusted(-12, -12, 12, 12)
                                       : QRectF();
}

// ---- input ------------------------------------------------------------------------------------

void TextFieldItem::onEdited(const QString &text)
{
    // Remembered first, so that the echo of the write below leaves the caret where it is.
    const bool wasEmpty = lastValue_.isEmpty();
    lastValue_ = text;
    if (control_) {
        // The new text is written into "value" before "change" is sent.
        updateProperties(*control_, ValueMap{{"value", Value(text)}});
        if (hasEvent("change"))
            triggerEvent(*control_, QStringLiteral("change"), Value(text));
    }
    // Only what depends on the text changes: the counter at every edit; the hint, the resting
    // label, the Cupertino placeholder, clear button, prefix and suffix when the field turns
    // empty or stops being empty. A one-line editor scrolls its own text, and a multi-line one
    // reports its new height itself (editorResized), so any other edit lays nothing out.
    const bool counted = maxLength_ || !counterValue_.isNull();
    if (counted || wasEmpty != text.isEmpty()) {
        if (control_ && widget_)
            updateParts(*control_);
        invalidate();
    }
    Q_EMIT editStateChanged();
    userEdited(text);
}

void TextFieldItem::onSelectionMoved(Selection s)
{
    Q_EMIT editStateChanged();
    polish(); // the caret of a multi-line field stays in view
    // The edit state and the layout follow every selection signal, but the property write and the
    // event happen only for a real change with valid offsets and a "selection_change" handler.
    if (s == lastSelection_)
        return;
    lastSelection_ = s;
    if (!control_ || s.base < 0 || s.extent < 0 || !hasEvent("selection_change"))
        return;
    const Value map = selectionMap(s);
    // Stored before the write, so readControl sees the echo as unchanged and does not set the
    // selection again.
    lastSelectionProp_ = map;
    updateProperties(*control_, ValueMap{{"selection", map}});
    triggerEvent(*control_, QStringLiteral("selection_change"),
                 Value(ValueMap{{"selected_text", Value(editor_->selectedText())}, {"selection", map}}));
}

void TextFieldItem::onSubmitted(bool withText)
{
    // `withText` decides whether the event carries the editor's text or no data.
    if (control_ && hasEvent("submit"))
        triggerEvent(*control_, QStringLiteral("submit"), withText ? Value(editor_->text()) : Value());
}

void TextFieldItem::onFocusChanged(bool focused)
{
    // Repeated focus signals with the same state are ignored, so "focus" and "blur" are each sent
    // once per change.
    if (focused == focused_)
        return;
    focused_ = focused;
    if (control_ && hasEvent(focused ? "focus" : "blur"))
        triggerEvent(*control_, focused ? QStringLiteral("focus") : QStringLiteral("blur"));
    // Focus changes the resolved colors and, in the Cupertino field, the parts, so both are
    // rebuilt before layout.
    if (control_ && widget_ && widget_->theme()) {
        applyLook();
        updateParts(*control_);
    }
    updateTapOutside();
    invalidate();
    if (focused)
        showCaretOnScreen();
}

void TextFieldItem::editorMoved()
{
    polish();
    if (focused_)
        showCaretOnScreen();
}

void TextFieldItem::showCaretOnScreen()
{
    // After the next layout, where the caret has its place.
    caretRevealQueued_ = true;
    polish();
}

void TextFieldItem::revealCaret()
{
    // Cleared first, so a polish that bails out below does not retry on every later layout.
    caretRevealQueued_ = false;
    QQuickItem *editor = editorItem();
    if (!editor || !focused_ || !window())
        return;
    const EdgeInsets &pad = scrollPadding_;
    const QRectF caret = editor->property("cursorRectangle").toRectF();
    // The caret's scene rectangle, grown by "scroll_padding", is what each enclosing scroll view
    // must show.
    QRectF wanted = editor->mapRectToScene(caret).adjusted(-pad.left, -pad.top, pad.right, pad.bottom);
    // Innermost scroll view first; each one moves the rectangle for the next.
    for (QQuickItem *p = parentItem(); p; p = p->parentItem()) {
        auto *content = qobject_cast<ScrollContent *>(p);
        ScrollWrapper *wrapper = content ? content->wrapper() : nullptr;
        QQuickItem *view = wrapper ? wrapper->view() : nullptr;
        auto *flick = view ? view->property("flickable").value<QQuickItem *>() : nullptr;
        if (!flick)
            continue;
        const bool vertical = wrapper->vertical();
        const QRectF in = content->mapRectFromScene(wanted);
        const double start = vertical ? in.top() : in.left();
        const double end = vertical ? in.bottom() : in.right();
        const double extent = vertical ? flick->height() : flick->width();
        const double offset = wrapper->offset();
        double target = offset;
        // Scrolls as little as possible: to the rectangle's start when it is above the view or
        // longer than it, else just far enough to show its end. Example: offset 100, extent 300
        // and a rectangle from 450 to 470 give 470 − 300 = 170.
        if (end - start > extent || start < offset)
            target = start;
        else if (end > offset + extent)
            target = end - extent;
        // The target is clamped to the wrapper's scroll range.
        target = std::clamp(target, 0.0, std::max(0.0, wrapper->maxExtent()));
        if (target != offset) {
            flick->setProperty(vertical ? "contentY" : "contentX", target);
            // The rectangle moves by the scroll just made, so outer views see where the caret now
            // is.
            wanted.translate(vertical ? QPointF(0, offset - target) : QPointF(offset - target, 0));
        }
    }
}

void TextFieldItem::onTapped()
{
    // A tap soon after the last one makes a double tap, which selects a word: only its first tap
    // is a click, unless "always_call_on_tap".
    const bool repeated =
        lastTap_.isValid() && lastTap_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Restarted on every tap, so a third quick tap also counts as repeated.
    lastTap_.restart();
    if (repeated && !alwaysCallOnTap_)
        return;
    if (control_ && hasEvent("click"))
        triggerEvent(*control_, QStringLiteral("click"));
}

void TextFieldItem::mousePressEvent(QMouseEvent *event)
{
    if (widget_ && widget_->isDisabled()) {
        // A disabled field lets the press pass on; otherwise the press is accepted so the release
        // comes back to this item.
        event->ignore();
        return;
    }
    event->accept();
}

void TextFieldItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (!editor_ || (widget_ && widget_->isDisabled()))
        return;
    const QPointF at = event->position();
    // The checks run in order: the right button opens the menu, then the reveal toggle, then the
    // Cupertino clear button, and any other release focuses the editor and counts as a tap.
    if (event->button() == Qt::RightButton) {
        editor_->focus();
        openContextMenu(at);
        return;
    }
    if (revealRect().contains(at)) {
        revealPassword_ = !revealPassword_;
        // The whole control is re-read, so the echo mode, input hints and toggle icon all follow
        // the new state.
        refresh();
        return;
    }
    if (cupertino_ && suffixIcon_ && !revealShown_ &&
        QRectF(suffixIcon_->position(), suffixIcon_->size()).adjusted(-8, -8, 8, 8).contains(at)) {
        // The clear button: an edit of the user's.
        editor_->selectAll();
        if (QQuickItem *item = editor_->item())
            QMetaObject::invokeMethod(item, "remove", Q_ARG(int, 0), Q_ARG(int, int(editor_->text().size())));
        return;
    }
    editor_->focus();
    onTapped();
}

void TextFieldItem::hoverEnterEvent(QHoverEvent *event)
{
    hovered_ = true;
    // Hovering changes only a filled field's look, so other fields skip the re-resolve.
    if (control_ && widget_ && widget_->theme() && look_.filled) {
        applyLook();
        polish();
    }
    QQuickItem::hoverEnterEvent(event);
}

void TextFieldItem::hoverLeaveEvent(QHoverEvent *event)
{
    hovered_ = false;
    if (control_ && widget_ && widget_->theme() && look_.filled) {
        applyLook();
        polish();
    }
    QQuickItem::hoverLeaveEvent(event);
}

// "tap_outside": a press anywhere in the window outside the field while it has focus.
void TextFieldItem::updateTapOutside()
{
    // The window is watched only while the field has focus and a "tap_outside" handler exists;
    // switching to another window moves the filter.
    QWindow *want = focused_ && hasEvent("tap_outside") ? window() : nullptr;
    if (want == outsideWatch_)
        return;
    if (outsideWatch_)
        outsideWatch_->removeEventFilter(this);
    outsideWatch_ = want;
    if (outsideWatch_)
        outsideWatch_->installEventFilter(this);
}

bool TextFieldItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == outsideWatch_ && event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF local = mapFromScene(mouse->scenePosition());
        // A press on the field's own context menu, which the menu checks in scene coordinates,
        // does not count as outside.
        QVariant onMenu = false;
        if (menu_)
            QMetaObject::invokeMethod(menu_, "containsScene", Q_RETURN_ARG(QVariant, onMenu),
                                      Q_ARG(QVariant, mouse->scenePosition().x()),
                                      Q_ARG(QVariant, mouse->scenePosition().y()));
        const bool inMenu = onMenu.toBool();
        if (!contains(local) && !inMenu && control_)
            triggerEvent(*control_, QStringLiteral("tap_outside"));
    }
    // The press always continues to its target; the filter only observes it.
    return false;
}

// ---- methods and editing actions --------------------------------------------------------------

void TextFieldItem::invokeMethod(const QString &name, const Value &args, MethodReply reply)
{
    qCDebug(lcControls).noquote()
        << QStringLiteral("%1.%2(%3)").arg(typeName(), name, QString::fromStdString(args.toDebugString()));
    // "focus" is the only method. It is skipped when the field cannot take focus but resolves
    // either way; every other name is rejected.
    if (name == u"focus") {
        if (editor_ && canRequestFocus_)
            editor_->focus();
        reply.resolve();
        return;
    }
    reply.reject(QStringLiteral("Unknown %1 method: %2").arg(typeName(), name));
}

void TextFieldItem::openContextMenu(QPointF position)
{
    // The menu is created once, on first use, and kept as a child of the field.
    if (!menu_) {
        QQmlEngine *engine = qmlEngine(this);
        QQmlComponent *component = engine ? menuComponent(engine) : nullptr;
        if (!component || !component->isReady())
            return;
        // Creation is split so that "field" and "widget" are set before the QML object completes.
        QObject *made = component->beginCreate(qmlContext(this) ? qmlContext(this) : engine->rootContext());
        menu_ = qobject_cast<QQuickItem *>(made);
        // An object that is not an item cannot be shown as a menu, so it is deleted and no menu
        // opens.
        if (!menu_) {
            delete made;
            return;
        }
        menu_->setParent(this);
        menu_->setParentItem(this);
        menu_->setProperty("field", QVariant::fromValue(static_cast<QObject *>(this)));
        menu_->setProperty("widget", QVariant::fromValue(widget_.data()));
        component->completeCreate();
    }
    // Sent before opening, so anything bound to the edit state is current when the menu shows.
    Q_EMIT editStateChanged();
    // The high z keeps the menu above the field's other children.
    menu_->setZ(1000);
    QMetaObject::invokeMethod(menu_, "openAt", Q_ARG(QVariant, position.x()), Q_ARG(QVariant, position.y()));
}

void TextFieldItem::cut()
{
    // Cut and copy are refused while the text is obscured, and every change (cut, paste, undo,
    // redo) is refused on a read-only field.
    if (editor_ && !readOnly_ && !obscured())
        editor_->cut();
}

void TextFieldItem::copy()
{
    if (editor_ && !obscured())
        editor_->copy();
}

void TextFieldItem::paste()
{
    if (editor_ && !readOnly_)
        editor_->paste();
}

void TextFieldItem::selectAll()
{
    if (editor_)
        editor_->selectAll();
}

void TextFieldItem::undo()
{
    if (editor_ && !readOnly_)
        editor_->undo();
}

void TextFieldItem::redo()
{
    if (editor_ && !readOnly_)
        editor_->redo();
}
