/*
 * Holds one piece of content and switches it by the value given: a label, an icon glyph, a child
 * ControlWidget for a control, or nothing. Style flows from the widget's theme, the role and the
 * style setters into style_ (resolveStyle), then into the content (applyStyle); a child control
 * reads it from the ContentStyle scope. Size flows back: content changes call contentSizeChanged,
 * which sets the implicit size unless an owner measures the slot. It then emits layoutChanged and
 * schedules updatePolish, which lays the content out at the slot's size. The measuring_ flag stops
 * the resizing done while measuring from starting that cycle again.
 */
#include "kit/content_slot.h"

#include "kit/kit_label.h"
#include "kit/kit_styles.h"
#include "protocol/value_variant.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/icons.h"
#include "utils/log.h"

#include <QFontMetricsF>

#include <algorithm>

ContentSlot::ContentSlot(QQuickItem *parent) : QQuickItem(parent)
{
    // The slot draws nothing itself; only its content item does.
    setFlag(ItemHasContents, false);
}

ContentSlot::~ContentSlot() = default;

ControlWidget *ContentSlot::childWidget() const
{
    // Only the Control kind holds a ControlWidget, so the cast is made only then.
    return kind_ == Kind::Control && content_ ? static_cast<ControlWidget *>(content_) : nullptr;
}

void ContentSlot::setWidget(ControlWidget *widget)
{
    if (widget_ == widget)
        return;
    // Drops every connection of the previous widget to this slot, so its theme changes no longer
    // restyle it.
    if (widget_)
        disconnect(widget_, nullptr, this, nullptr);
    widget_ = widget;
    if (widget_)
        connect(widget_, &ControlWidget::themeChanged, this, [this] {
            resolveStyle();
            applyStyle();
        });
    Q_EMIT widgetChanged();
    // The style is resolved before the glyph is applied, because applyGlyph reads style_ and looks
    // the icon up through the new widget.
    resolveStyle();
    if (kind_ == Kind::Glyph)
        applyGlyph();
    applyStyle();
}

// ---- content ----------------------------------------------------------------------------------

void ContentSlot::setValue(const QVariant &value)
{
    value_ = value;
    // The checks run in order: a Control object wins, numbers become icon codes only where glyphs
    // are accepted, and strings become text only where they are not. Anything else clears the
    // slot; for example, 3.0 with glyphs accepted shows icon 3.
    if (auto *control = qobject_cast<Control *>(value.value<QObject *>())) {
        setControl(control);
    } else if (acceptsGlyph() && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                                  value.typeId() == QMetaType::Double)) {
        setIconCode(value.toLongLong());
    } else if (!acceptsGlyph() && value.typeId() == QMetaType::QString) {
        setText(value.toString());
    } else {
        clear();
    }
    Q_EMIT valueChanged();
}

void ContentSlot::setText(const QString &text)
{
    show(Kind::Label, nullptr, text, 0);
}

void ContentSlot::setIconCode(int64_t code)
{
    show(Kind::Glyph, nullptr, QString(), code);
}

void ContentSlot::setControl(Control *control)
{
    // A null control empties the slot.
    show(control ? Kind::Control : Kind::Empty, control, QString(), 0);
}

void ContentSlot::clear()
{
    show(Kind::Empty, nullptr, QString(), 0);
}

void ContentSlot::show(Kind kind, Control *control, const QString &text, int64_t iconCode)
{
    // When the kind is unchanged and content exists, the content is updated in place. A label with
    // the same text or a glyph with the same code is left alone, while a control is always passed
    // on.
    const bool sameKind = kind == kind_ && content_;
    if (sameKind) {
        // Only what changed: the text, the glyph, or the control of the same ControlWidget.
        if (kind == Kind::Label && text != text_) {
            text_ = text;
            content_->setProperty("text", text);
        } else if (kind == Kind::Glyph && iconCode != iconCode_) {
            iconCode_ = iconCode;
            applyGlyph();
        } else if (kind == Kind::Control) {
            childWidget()->setControl(control);
        }
        return;
    }
    // Otherwise the old content goes first; drop also resets kind_, which is then set again.
    drop();
    kind_ = kind;
    text_ = text;
    iconCode_ = iconCode;
    switch (kind) {
    case Kind::Empty: break;
    case Kind::Label:
        content_ = kit::createLabel(this, widget_, text, style_.textStyle.value_or(TextStyle{}), lineLimit_);
        break;
    case Kind::Glyph: content_ = kit::createGlyph(this); break;
    case Kind::Control:
        // The scope is in place before the control is built, so that it is styled once.
        ContentStyle::on(this)->set(style_);
        content_ = ControlWidget::create(control, this);
        break;
    }
    // A failed creation leaves the slot Empty. A control is not connected for size because its
    // ControlWidget reports through childLayoutChanged instead.
    if (!content_) {
        kind_ = Kind::Empty;
    } else if (kind_ != Kind::Control) {
        connect(content_, &QQuickItem::implicitWidthChanged, this, &ContentSlot::contentSizeChanged);
        connect(content_, &QQuickItem::implicitHeightChanged, this, &ContentSlot::contentSizeChanged);
        if (kind_ == Kind::Glyph)
            applyGlyph();
    }
    Q_EMIT contentChanged();
    contentSizeChanged();
}

void ContentSlot::drop()
{
    // The content and kind are reset before the old item is released, so a contentSizeChanged
    // raised meanwhile sees an empty slot.
    QQuickItem *old = std::exchange(content_, nullptr);
    const Kind kind = std::exchange(kind_, Kind::Empty);
    if (!old)
        return;
    disconnect(old, nullptr, this, nullptr);
    if (kind == Kind::Control) {
        // Parked: a ControlWidget made for the same control during this event takes it over.
        static_cast<ControlWidget *>(old)->retire();
        return;
    }
    // Unparenting takes the item out of the scene at once, and deleteLater frees it from the event
    // loop.
    old->setParentItem(nullptr);
    old->deleteLater();
}

// ---- style ------------------------------------------------------------------------------------

void ContentSlot::setRole(const QString &role)
{
    if (role == role_)
        return;
    role_ = role;
    resolveStyle();
    applyStyle();
    Q_EMIT styleChanged();
}

void ContentSlot::setTextStyle(const QVariant &style)
{
    // A QVariant can't be compared cheaply, so this setter always restyles and emits.
    textStyle_ = style;
    resolveStyle();
    applyStyle();
    Q_EMIT styleChanged();
}

void ContentSlot::setResolvedTextStyle(std::optional<TextStyle> style)
{
    if (style == resolved_)
        return;
    resolved_ = std::move(style);
    resolveStyle();
    applyStyle();
    Q_EMIT styleChanged();
}

void ContentSlot::setIconColor(const QColor &color)
{
    if (color == iconColor_)
        return;
    iconColor_ = color;
    resolveStyle();
    applyStyle();
    Q_EMIT styleChanged();
}

void ContentSlot::setIconSize(double size)
{
    if (size == iconSize_)
        return;
    iconSize_ = size;
    resolveStyle();
    applyStyle();
    Q_EMIT styleChanged();
    // A glyph's measured size is its icon size, so the layout must run again.
    if (kind_ == Kind::Glyph)
        contentSizeChanged();
}

void ContentSlot::setLineLimit(int lines)
{
    if (lines == lineLimit_)
        return;
    lineLimit_ = lines;
    // Only a label takes the line limit now; a label made later gets it when it is created.
    if (kind_ == Kind::Label)
        content_->setProperty("lineLimit", lines);
    Q_EMIT styleChanged();
}

void ContentSlot::resolveStyle()
{
    const ThemeObject *theme = widget_ ? widget_->theme() : ThemeObject::fallback();
    ContentStyle::Values s;
    // The precedence is resolved_, then a textStyle_ that already holds a TextStyle, then the
    // role's type-scale style merged with textStyle_ parsed against the theme's scheme.
    if (resolved_) {
        s.textStyle = resolved_;
    } else if (textStyle_.metaType() == QMetaType::fromType<TextStyle>()) {
        s.textStyle = textStyle_.value<TextStyle>();
    } else {
        s.textStyle = kit::typeScaleStyle(theme->theme(), role_.toStdString());
        try {
            if (auto over = parseTextStyle(fromVariant(textStyle_), &theme->scheme()))
                s.textStyle = s.textStyle->merged(*over);
        } catch (const std::exception &e) {
            // A parse failure is reported through the widget and keeps the unmerged type-scale
            // style; without a widget target it goes unreported.
            if (widget_ && widget_->target())
                widget_->fail(QStringLiteral("Error displaying ") + widget_->target()->typeName(),
                              QString::fromUtf8(e.what()));
        }
    }
    // An invalid color or a size of 0 or less leaves the theme's icon style in force.
    if (iconColor_.isValid())
        s.iconColor = iconColor_;
    if (iconSize_ > 0)
        s.iconSize = iconSize_;
    style_ = std::move(s);
}

void ContentSlot::applyStyle()
{
    switch (kind_) {
    case Kind::Empty: break;
    case Kind::Label:
        content_->setProperty("textStyle", QVariant::fromValue(style_.textStyle.value_or(TextStyle{})));
        break;
    case Kind::Glyph:
        applyGlyph();
        contentSizeChanged();
        break;
    // A child control reads the style from the scope, so it is pushed there again.
    case Kind::Control: ContentStyle::on(this)->set(style_); break;
    }
}

void ContentSlot::applyGlyph()
{
    if (kind_ != Kind::Glyph || !content_)
        return;
    QString text, family;
    if (widget_) {
        // With a widget, the icon is looked up through it; otherwise the core glyph table is used.
        const QVariantMap g = widget_->icon(QVariant::fromValue(qlonglong(iconCode_)));
        text = g.value(QStringLiteral("text")).toString();
        family = g.value(QStringLiteral("fontFamily")).toString();
    } else {
        try {
            if (auto g = coreIconGlyph(iconCode_)) {
                text = g->text;
                family = g->fontFamily;
            }
        } catch (const std::exception &) {
            // An unknown icon draws nothing, at its size.
        }
    }
    QFont font(family);
    const kit::IconStyle icon = kit::iconStyleAt(this, widget_ ? widget_->theme() : nullptr);
    // The pixel size is rounded, so 23.6 becomes 24; without a set size, the theme's icon size is
    // used.
    font.setPixelSize(int(std::lround(style_.iconSize.value_or(icon.size))));
    content_->setProperty("font", font);
    content_->setProperty("text", text);
    content_->setProperty("color", style_.iconColor.value_or(icon.color));
}

// ---- layout -----------------------------------------------------------------------------------

QSizeF ContentSlot::measure(const BoxConstraints &c)
{
    switch (kind_) {
    // An empty slot takes the smallest size the constraints allow.
    case Kind::Empty: return c.constrain({0, 0});
    case Kind::Glyph: {
        const double s = style_.iconSize.value_or(kit::iconStyleAt(this, widget_ ? widget_->theme() : nullptr).size);
        return c.constrain({s, s});
    }
    case Kind::Label: {
        // The flag stops the setWidth calls below from calling contentSizeChanged again.
        measuring_ = true;
        // An eliding text laid out at a width of 0 reports an implicit width of 0 (Qt 6.4), and
        // would keep that width: read its natural width at a width it can show something in.
        if (content_->width() <= 0 && !text_.isEmpty())
            content_->setWidth(std::isfinite(c.maxWidth) && c.maxWidth > 0 ? c.maxWidth : 1e4);
        // The upper bound is at least minWidth, so std::clamp keeps its precondition: with min 50
        // and max 30 the width becomes 50.
        const double w = std::clamp(content_->implicitWidth(), c.minWidth, std::max(c.minWidth, c.maxWidth));
        if (content_->width() != w)
            content_->setWidth(w);
        const double h = std::clamp(content_->implicitHeight(), c.minHeight, std::max(c.minHeight, c.maxHeight));
        measuring_ = false;
        return {w, h};
    }
    case Kind::Control: {
        ControlWidget *child = childWidget();
        // A child that takes no space measures as an empty slot.
        return child && child->takesSpace() ? child->measure(c) : c.constrain({0, 0});
    }
    }
    return c.constrain({0, 0});
}

std::optional<double> ContentSlot::baseline() const
{
    ControlWidget *child = childWidget();
    QQuickItem *text = child ? child->element() : kind_ == Kind::Label ? content_ : nullptr;
    if (!text || text->baselineOffset() <= 0)
        return std::nullopt;
    // A line taller than its font (the type scale's line heights) has its extra height shared
    // above and below the glyphs in the proportion of their ascent and descent.
    constexpr int kFixedHeight = 1; // Text.FixedHeight
    // For example, a line of 24 with ascent 12 and descent 4 puts the baseline at 24 × 12 / 16 =
    // 18.
    if (text->property("lineHeightMode").toInt() == kFixedHeight) {
        const double line = text->property("lineHeight").toDouble();
        const QFontMetricsF metrics(text->property("font").value<QFont>());
        const double glyphs = metrics.ascent() + metrics.descent();
        if (line > 0 && glyphs > 0)
            return line * metrics.ascent() / glyphs;
    }
    return text->baselineOffset();
}

void ContentSlot::childLayoutChanged(ControlWidget *)
{
    contentSizeChanged();
}

// When the owner measures the slot, contentSizeChanged leaves the implicit size to it.
void ContentSlot::setMeasuredByOwner(bool owned)
{
    measuredByOwner_ = owned;
}

void ContentSlot::contentSizeChanged()
{
    // (Also called by a ControlWidget being made, before the slot holds it.)
    if (measuring_ || (kind_ != Kind::Empty && !content_))
        return;
    if (!measuredByOwner_) {
        // A label's implicit size is read directly; measure would set its width.
        if (kind_ == Kind::Label) {
            setImplicitSize(content_->implicitWidth(), content_->implicitHeight());
        } else {
            const QSizeF natural = measure(box::unbounded());
            setImplicitSize(natural.width(), natural.height());
        }
    }
    Q_EMIT layoutChanged();
    polish();
}

void ContentSlot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone doesn't need a new layout.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void ContentSlot::updatePolish()
{
    if (!content_)
        return;
    // Resizing children here must not start contentSizeChanged again.
    measuring_ = true;
    if (ControlWidget *child = childWidget()) {
        if (child->takesSpace()) {
            // The child gets tight constraints at the slot's size; a child that takes no space is
            // left where it is.
            const QSizeF s = child->measure(box::tight(size()));
            child->setPosition({0, 0});
            child->setSize(s);
        }
    } else {
        content_->setPosition({0, 0});
        content_->setSize(size());
    }
    measuring_ = false;
}
