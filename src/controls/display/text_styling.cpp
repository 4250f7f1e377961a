#include "controls/display/text_styling.h"

#include "backend/mivo_backend.h"
#include "controls/display/rich_text_elider.h"
#include "controls/display/rich_text_height.h"
#include "controls/display/text_decoration_paint.h"
#include "controls/display/text_foreground_paint.h"
#include "controls/display/text_shadow_paint.h"
#include "kit/kit_styles.h"
#include "models/control.h"
#include "protocol/value_variant.h"
#include "render/content_style.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/native_element.h"
#include "render/theme_object.h"
#include "utils/colors.h"
#include "utils/enums.h"
#include "utils/log.h"
#include "utils/numbers.h"
#include "utils/spans.h"
#include "utils/text_enums.h"
#include "utils/text_theme.h"

#include <QAccessible>
#include <QCursor>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>

#include <climits>
#include <memory>
#include <vector>

namespace {

// Values of the Text item's enumerations (QtQuick's Text and Qt's own enums).
constexpr int kPlainText = Qt::PlainText, kRichText = Qt::RichText;
constexpr int kElideRight = Qt::ElideRight, kElideNone = Qt::ElideNone;
constexpr int kNoWrap = 0, kWrap = 4; // Text.NoWrap, Text.Wrap
constexpr int kFixedHeight = 1, kProportionalHeight = 0;

// The properties of a QtQuick Text (or TextEdit) written on every styling, looked up once per
// class: element roots are QML types derived from them.
struct TextProps {
    QMetaProperty text, textFormat, font, color, linkColor, hAlign, wrapMode, maxLines, elide, clip, lineHeight,
        lineHeightMode, selectionColor, selectedTextColor;

    explicit TextProps(const QMetaObject *mo)
    {
        auto p = [mo](const char *name) {
            const int i = mo->indexOfProperty(name);
            return i >= 0 ? mo->property(i) : QMetaProperty();
        };
        text = p("text");
        textFormat = p("textFormat");
        font = p("font");
        color = p("color");
        linkColor = p("linkColor");
        hAlign = p("horizontalAlignment");
        wrapMode = p("wrapMode");
        maxLines = p("maximumLineCount");
        elide = p("elide");
        clip = p("clip");
        lineHeight = p("lineHeight");
        lineHeightMode = p("lineHeightMode");
        selectionColor = p("selectionColor");
        selectedTextColor = p("selectedTextColor");
    }

    static const TextProps &of(const QObject *item)
    {
        // The native class (QQuickText, QQuickTextEdit): the QML subclasses share its indexes.
        const QMetaObject *mo = item->metaObject();
        while (mo->superClass() && QByteArrayView(mo->className()).startsWith("TextControl"))
            mo = mo->superClass();
        while (mo->superClass() && !QByteArrayView(mo->className()).startsWith("QQuickText"))
            mo = mo->superClass();
        static QHash<const QMetaObject *, std::shared_ptr<TextProps>> cache;
        std::shared_ptr<TextProps> &p = cache[mo];
        if (!p)
            p = std::make_shared<TextProps>(mo);
        return *p;
    }
};

void write(const QMetaProperty &p, QObject *o, const QVariant &v)
{
    if (p.isValid())
        p.write(o, v);
}

QString cssColor(const QColor &c)
{
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// The CSS of the fields a span's style sets (its font settings and colors). Decorations are
// written per piece of text (SpanHtml), where what the span inherits is known.
QString css(const TextStyle &s, bool withColors)
{
    QString out;
    if (withColors && s.color)
        out += QStringLiteral("color:%1;").arg(cssColor(*s.color));
    if (withColors && s.bgcolor)
        out += QStringLiteral("background-color:%1;").arg(cssColor(*s.bgcolor));
    if (s.size && *s.size > 0)
        out += QStringLiteral("font-size:%1px;").arg(*s.size);
    if (s.weight)
        out += QStringLiteral("font-weight:%1;").arg(*s.weight);
    if (s.italic)
        out += *s.italic ? QStringLiteral("font-style:italic;") : QStringLiteral("font-style:normal;");
    if (s.fontFamily)
        out += QStringLiteral("font-family:'%1';").arg(*s.fontFamily);
    if (s.letterSpacing)
        out += QStringLiteral("letter-spacing:%1px;").arg(*s.letterSpacing);
    if (s.wordSpacing)
        out += QStringLiteral("word-spacing:%1px;").arg(*s.wordSpacing);
    return out;
}

QString decorationCss(int decoration)
{
    QStringList d;
    if (decoration & DecorationUnderline)
        d << QStringLiteral("underline");
    if (decoration & DecorationOverline)
        d << QStringLiteral("overline");
    if (decoration & DecorationLineThrough)
        d << QStringLiteral("line-through");
    return QStringLiteral("text-decoration:%1;").arg(d.isEmpty() ? QStringLiteral("none") : d.join(u' '));
}

QString htmlText(const QString &text)
{
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br/>"));
}

} // namespace

// ---- spans -------------------------------------------------------------------------------------

SpanRouter::SpanRouter(QQuickItem *text) : QObject(text), text_(text) {}

void SpanRouter::reset()
{
    spans_.clear();
    hovered_ = -1;
}

QString SpanRouter::linkFor(const TextSpan &span)
{
    spans_.push_back(span);
    spans_.back().children.clear();
    return QString::number(spans_.size() - 1);
}

void SpanRouter::connectTo(QQuickItem *item)
{
    if (std::find(connected_.begin(), connected_.end(), item) != connected_.end())
        return;
    connected_.push_back(item);
    item->setAcceptHoverEvents(true);
    connect(item, SIGNAL(linkActivated(QString)), this, SLOT(onLinkActivated(QString)));
    connect(item, SIGNAL(linkHovered(QString)), this, SLOT(onLinkHovered(QString)));
}

void SpanRouter::setControl(Control *control)
{
    control_ = control;
}

int SpanRouter::indexOf(const QString &link) const
{
    bool ok = false;
    const int i = link.toInt(&ok);
    return ok && i >= 0 && i < int(spans_.size()) ? i : -1;
}

namespace {

SpanEventSender senderFor(QPointer<Control> control)
{
    return [control](int64_t id, std::string_view name) {
        if (!control)
            return;
        if (MivoBackend *b = backendOf(*control))
            if (Control *span = b->findControl(id))
                triggerEvent(*span, QString::fromUtf8(name.data(), qsizetype(name.size())));
    };
}

} // namespace

void SpanRouter::onLinkActivated(const QString &link)
{
    if (const int i = indexOf(link); i >= 0)
        tapSpan(spans_[size_t(i)], senderFor(control_));
}

void SpanRouter::onLinkHovered(const QString &link)
{
    const int i = indexOf(link);
    if (i == hovered_)
        return;
    const SpanEventSender send = senderFor(control_);
    if (hovered_ >= 0)
        hoverSpan(spans_[size_t(hovered_)], false, send);
    hovered_ = i;
    if (i >= 0)
        hoverSpan(spans_[size_t(i)], true, send);
    if (i >= 0 && spans_[size_t(i)].showsClickCursor(true))
        text_->setCursor(Qt::PointingHandCursor);
    else
        text_->unsetCursor();
}

namespace {

// The rich text of a value and its spans. Text under a span that handles taps or hovers is a
// link naming that span (the nearest such span above, for nested spans without their own);
// links carry the color of their text and no underline of their own. Each piece of text gets the
// decorations of the style in effect there: in its markup when Qt draws them (solid, in the
// text's color), else as a run for TextDecorationPaint. The line height is the tallest one that
// the styles in effect ask for.
class SpanHtml {
public:
    struct Result {
        QString html;
        std::vector<TextDecorationPaint::Run> decorations;
        double lineHeight = 0; // the tallest line any piece asks for, in pixels; 0: none asks
    };

    SpanHtml(SpanRouter *router, bool withColors) : router_(router), withColors_(withColors) {}

    // `inherited` is the style in effect around the span (with its color set).
    void add(const TextSpan &span, const TextStyle &inherited, const QString &inheritedLink)
    {
        const TextStyle style = span.style ? inherited.merged(*span.style) : inherited;
        QString link = inheritedLink;
        if (router_ && (span.handlesTap(true) || span.sendsHover(true)))
            link = router_->linkFor(span);
        const QString spanCss = span.style ? css(*span.style, withColors_) : QString();
        if (!spanCss.isEmpty())
            out_.html += QStringLiteral("<span style=\"%1\">").arg(spanCss);
        if (!span.text.isEmpty())
            chunk(span.text, style, link);
        for (const TextSpan &child : span.children)
            add(child, style, link);
        if (!spanCss.isEmpty())
            out_.html += QStringLiteral("</span>");
    }

    Result &result() { return out_; }

private:
    void chunk(const QString &text, const TextStyle &style, const QString &link)
    {
        const QColor color = style.color.value_or(Qt::black);
        if (const double pitch = kit::lineHeightOf(style); pitch > 0)
            out_.lineHeight = std::max(out_.lineHeight, pitch);
        // Qt draws solid lines in the text's color; the others are painted over the text.
        int drawn = 0;
        if (const int decoration = style.decoration.value_or(0); decoration != 0) {
            const TextDecorationPaint::Lines lines{
                decoration, style.decorationStyle.value_or(TextDecorationStyle::Solid),
                style.decorationColor.value_or(color), style.decorationThickness.value_or(1.0)};
            if (TextDecorationPaint::needed(lines, color))
                out_.decorations.push_back({position_, position_ + int(text.size()), lines, style.size.value_or(0)});
            else
                drawn = decoration;
        }
        position_ += int(text.size());
        QString pieceCss = drawn || !link.isEmpty() ? decorationCss(drawn) : QString();
        if (!link.isEmpty() && withColors_)
            pieceCss.prepend(QStringLiteral("color:%1;").arg(cssColor(color)));
        if (pieceCss.isEmpty()) {
            out_.html += htmlText(text);
            return;
        }
        const QString piece = QStringLiteral("<span style=\"%1\">%2</span>").arg(pieceCss, htmlText(text));
        out_.html += link.isEmpty() ? piece : QStringLiteral("<a href=\"%1\">%2</a>").arg(link, piece);
    }

    SpanRouter *router_;
    bool withColors_;
    int position_ = 0; // where the next piece starts in the document
    Result out_;
};

// The span controls of `name` as the span reader takes them (maps with their id). Reading a
// span makes it notify the text, so that a change of a span styles the text again.
Value spanValues(const Control &control, std::string_view name)
{
    ValueList out;
    for (Control *span : childControls(control, name)) {
        span->setNotifyParent(true);
        ValueMap m = span->toMap();
        m.insert("_i", Value(span->id()));
        m.insert("spans", spanValues(*span, "spans"));
        m.insert("disabled", Value(isDisabled(*span)));
        out.append(Value(std::move(m)));
    }
    return Value(std::move(out));
}

bool anyHandler(const std::vector<TextSpan> &spans)
{
    for (const TextSpan &s : spans)
        if (s.handlesTap(true) || s.sendsHover(true) || anyHandler(s.children))
            return true;
    return false;
}

int alignmentOf(TextAlign a, bool rtl)
{
    switch (a) {
    case TextAlign::Left: return Qt::AlignLeft;
    case TextAlign::Right: return Qt::AlignRight;
    case TextAlign::Center: return Qt::AlignHCenter;
    case TextAlign::Justify: return Qt::AlignJustify;
    case TextAlign::Start: return rtl ? Qt::AlignRight : Qt::AlignLeft;
    case TextAlign::End: return rtl ? Qt::AlignLeft : Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QQmlComponent *editComponent(QQmlEngine *engine)
{
    // One per engine, owned by it.
    static QHash<QQmlEngine *, QPointer<QQmlComponent>> components;
    QPointer<QQmlComponent> &c = components[engine];
    if (!c) {
        c = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Harbolt/SelectableTextEdit.qml")), engine);
        if (c->isError())
            qCWarning(lcControls).noquote() << c->errorString();
    }
    return c;
}

} // namespace

// ---- styles ------------------------------------------------------------------------------------

TextStyle TextStyling::resolveTextStyle(const Control &c, const ThemeObject *theme, const QQuickItem *item)
{
    const Theme &t = theme->theme();
    const ColorScheme *scheme = &t.colorScheme;
    std::optional<TextStyle> style = parseTextStyle(plainValue(c, "style"), scheme);
    std::optional<TextStyle> themed =
        parseTextThemeStyle(Value(toLowerAscii(plainValue(c, "theme_style").toStdString())), t.textTheme);
    TextStyle s = themed ? (style ? themed->merged(*style) : *themed) : style.value_or(TextStyle{});

    if (auto overflow = parseEnum<TextOverflow>(plainValue(c, "overflow")))
        s.overflow = overflow;
    if (auto size = getDouble(c, "size"))
        s.size = size;
    if (auto weight = getString(c, "weight")) {
        const FontWeightSpec w = parseFontWeight(weight->toStdString());
        if (w.weight)
            s.weight = w.weight;
        s.variations.clear();
        if (w.wghtAxis)
            s.variations.push_back({"wght", *w.wghtAxis});
    }
    if (getBool(c, "italic", false))
        s.italic = true;
    if (auto family = getString(c, "font_family"))
        s.fontFamily = family;
    if (auto fallback = getList(c, "font_family_fallback", [](const Value &v) { return v.toQString(); }))
        s.fontFamilyFallback = QStringList(fallback->begin(), fallback->end());
    if (auto color = parseColorStrict(plainValue(c, "color"), scheme, "color"))
        s.color = color;
    if (auto bgcolor = parseColorStrict(plainValue(c, "bgcolor"), scheme, "bgcolor"))
        s.bgcolor = bgcolor;
    TextStyle base = t.textTheme[TextThemeStyle::BodyMedium];
    if (std::optional<TextStyle> scoped = ContentStyle::at(item).textStyle)
        base = base.merged(*scoped);
    return base.merged(s);
}

// ---- accessibility -----------------------------------------------------------------------------

namespace {

Control *enclosingSelectionArea(const Control *control);

bool insideSemantics(const Control &control)
{
    for (const Control *p = control.parent(); p; p = p->parent())
        if (p->type() == "Semantics" || p->type() == "MergeSemantics")
            return true;
    return false;
}

// A Text is static text named by its value, or by "semantics_label". Qt's accessibility object
// for an item costs kilobytes (and connections) per text, so it is made only where it is read:
// while accessibility is on, inside a Semantics or MergeSemantics control, and for a label of the
// text's own. A screen reader that starts later finds every text anyway: Qt Quick then gives each
// one a node of its own, static text named by what it shows.
void describeForScreenReaders(QQuickItem *text, const Control &c, const QString &value)
{
    static const char *const kDescribed = "harboltAccessible";
    const QString label = getString(c, "semantics_label", QString());
    if (!text->property(kDescribed).toBool()) {
        if (label.isEmpty() && !QAccessible::isActive() && !insideSemantics(c))
            return;
        text->setProperty(kDescribed, true);
        QQmlProperty(text, QStringLiteral("Accessible.role"), qmlContext(text)).write(int(QAccessible::StaticText));
    }
    QQmlProperty(text, QStringLiteral("Accessible.name"), qmlContext(text)).write(label.isEmpty() ? value : label);
}

} // namespace

void TextStyling::apply(QQuickItem *text, ControlWidget *widget)
{
    if (!text || !widget || !widget->target())
        return;
    const Control &c = *widget->target();
    const ThemeObject *theme = widget->theme();
    try {
        const TextStyle s = resolveTextStyle(c, theme, text);
        const QColor color = s.color.value_or(theme->onSurface());
        const QString value = getString(c, "value", QString());
        const bool selectable = getBool(c, "selectable", false) || enclosingSelectionArea(&c);
        describeForScreenReaders(text, c, value);

        // The edit that draws selectable text (the Text item then only keeps the layout).
        auto *edit = text->property("__edit").value<QQuickItem *>();
        if (selectable && !edit) {
            if (QQmlEngine *engine = qmlEngine(text)) {
                QQmlComponent *component = editComponent(engine);
                QObject *o = component ? component->beginCreate(qmlContext(text)) : nullptr;
                edit = qobject_cast<QQuickItem *>(o);
                if (edit) {
                    edit->setParent(text);
                    edit->setParentItem(text);
                    edit->setProperty("widget", QVariant::fromValue(widget));
                    component->completeCreate();
                    text->setProperty("__edit", QVariant::fromValue(edit));
                } else if (o) {
                    component->completeCreate();
                    delete o;
                }
            }
        } else if (!selectable && edit) {
            text->setProperty("__edit", QVariant());
            edit->deleteLater();
            edit = nullptr;
        }

        // Spans (and a background color) need rich text; everything else is plain.
        const std::vector<TextSpan> spans = parseTextSpans(spanValues(c, "spans"), &theme->scheme());
        const bool rich = !spans.empty() || s.bgcolor;
        auto *router = text->findChild<SpanRouter *>(QString(), Qt::FindDirectChildrenOnly);
        if (router)
            router->reset();
        if (!spans.empty() && anyHandler(spans) && !router)
            router = new SpanRouter(text);
        if (router) {
            router->setControl(widget->target());
            router->connectTo(text);
            if (edit)
                router->connectTo(edit);
        }

        const QFont font = kit::fontOf(s, theme);
        const double ownLineHeight = kit::lineHeightOf(s);
        // Rich text: the value and the spans in markup, each piece with its decorations (the
        // font draws none). Qt sets line heights per paragraph: every line takes the tallest one
        // that a piece asks for.
        auto richText = [&](bool withColors) {
            SpanHtml html(anyHandler(spans) ? router : nullptr, withColors);
            TextSpan root;
            root.text = value;
            if (withColors && s.bgcolor) {
                root.style = TextStyle{};
                root.style->bgcolor = s.bgcolor;
            }
            root.children = spans;
            if (router)
                router->reset();
            TextStyle inherited = s;
            inherited.color = color;
            html.add(root, inherited, QString());
            SpanHtml::Result &out = html.result();
            out.html = QStringLiteral("<div style=\"white-space:pre-wrap\">") + out.html + QStringLiteral("</div>");
            return out;
        };
        const SpanHtml::Result painted = rich ? richText(true) : SpanHtml::Result{};

        // Decorations Qt Quick cannot draw (a style, color or thickness of their own) are painted
        // over plain text, and the text's font draws none; rich text has its own per piece.
        std::optional<TextDecorationPaint::Lines> paintedLines;
        if (!rich && s.decoration) {
            TextDecorationPaint::Lines lines{*s.decoration, s.decorationStyle.value_or(TextDecorationStyle::Solid),
                                             s.decorationColor.value_or(color), s.decorationThickness.value_or(1.0)};
            if (TextDecorationPaint::needed(lines, color))
                paintedLines = lines;
        }
        QFont itemFont = font;
        if (paintedLines || rich) {
            itemFont.setUnderline(false);
            itemFont.setOverline(false);
            itemFont.setStrikeOut(false);
        }
        const auto overflow = s.overflow;
        const std::optional<int64_t> maxLines = getInt(c, "max_lines");
        const int lineLimit = maxLines && *maxLines > 0 ? int(std::min<int64_t>(*maxLines, INT_MAX)) : 0;
        const double lineHeight = std::max(ownLineHeight, painted.lineHeight);
        const bool noWrap = getBool(c, "no_wrap", false) && spans.empty() && !selectable;
        const int align =
            alignmentOf(parseEnum<TextAlign>(plainValue(c, "text_align"), TextAlign::Start), widget->isRtl());

        // A foreground paint draws the glyphs of plain text in place of the colour (the item's
        // own glyphs turn transparent beneath it).
        std::optional<Paint> foreground;
        if (!rich && !edit && !s.foreground.isNull())
            foreground = parsePaint(s.foreground, &theme->scheme());

        auto style = [&](QQuickItem *item, bool drawn) {
            const TextProps &p = TextProps::of(item);
            write(p.wrapMode, item, noWrap ? kNoWrap : kWrap);
            write(p.font, item, itemFont);
            // Qt computes the natural width of rich text only once the item's width is given.
            if (rich)
                item->setWidth(item->width());
            write(p.textFormat, item, rich ? kRichText : kPlainText);
            write(p.text, item, !rich ? value : drawn ? painted.html : richText(false).html);
            write(p.color, item, drawn && !foreground ? color : QColor(Qt::transparent));
            write(p.linkColor, item, drawn ? color : QColor(Qt::transparent));
            write(p.hAlign, item, align);
            if (lineHeight > 0) {
                write(p.lineHeightMode, item, kFixedHeight);
                write(p.lineHeight, item, lineHeight);
            } else {
                write(p.lineHeightMode, item, kProportionalHeight);
                write(p.lineHeight, item, 1.0);
            }
        };
        style(text, edit == nullptr);
        if (rich && lineHeight > 0)
            RichTextHeight::assign(text);
        else
            RichTextHeight::remove(text);
        const TextProps &p = TextProps::of(text);
        write(p.maxLines, text, lineLimit > 0 ? lineLimit : INT_MAX);
        write(p.elide, text, overflow == TextOverflow::Ellipsis && !rich ? kElideRight : kElideNone);
        // What Qt Quick does not draw: shadows, decorations of their own kind, rich text elided.
        const TextLayoutParams lines{
            rich ? QString() : value,           painted.html, itemFont, Qt::Alignment(align), !noWrap, lineLimit,
            overflow == TextOverflow::Ellipsis, lineHeight};
        TextLayoutParams shadowed = lines;
        if (!rich)
            shadowed.font = font; // with the decorations Qt draws
        TextShadowPaint::assign(text, shadowed, s.shadows.value_or(std::vector<BoxShadow>{}));
        TextForegroundPaint::assign(text, lines, foreground);
        if (rich)
            TextDecorationPaint::assign(text, lines, painted.decorations);
        else
            TextDecorationPaint::assign(text, lines, paintedLines);
        if (rich && !edit && overflow == TextOverflow::Ellipsis && lineLimit > 0)
            RichTextElider::assign(text, painted.html, itemFont, lineLimit);
        else
            RichTextElider::remove(text);
        // Clipping costs a clip node: only where the text can run past its box.
        write(p.clip, text,
              overflow == TextOverflow::Clip || overflow == TextOverflow::Fade ||
                  (noWrap && overflow != TextOverflow::Visible && overflow != TextOverflow::Ellipsis));
        if (edit) {
            style(edit, true);
            const TextProps &e = TextProps::of(edit);
            QColor selection = theme->primary();
            selection.setAlphaF(0.3);
            write(e.selectionColor, edit, selection);
            write(e.selectedTextColor, edit, color);
            // The cursor and whether the user may select, read again on every change of them.
            edit->setEnabled(getBool(c, "enable_interactive_selection", true));
            edit->setProperty("__showCursor", getBool(c, "show_selection_cursor", false));
            edit->setProperty("__cursorWidth", getDouble(c, "selection_cursor_width", 2.0));
            edit->setProperty("__cursorHeight", getDouble(c, "selection_cursor_height", 0.0));
            edit->setProperty("__cursorColor", parseColorStrict(plainValue(c, "selection_cursor_color"),
                                                                &theme->scheme(), "selection_cursor_color")
                                                   .value_or(theme->primary()));
        }
    } catch (const std::exception &e) {
        widget->fail(QStringLiteral("Error displaying ") + c.typeName(), QString::fromUtf8(e.what()));
    }
}

// The control keys the Text element reads (everything else of the control leaves it alone).
const NativeElement kTextElement{{"value",
                                  "spans",
                                  "style",
                                  "theme_style",
                                  "size",
                                  "weight",
                                  "italic",
                                  "font_family",
                                  "font_family_fallback",
                                  "color",
                                  "bgcolor",
                                  "overflow",
                                  "text_align",
                                  "max_lines",
                                  "no_wrap",
                                  "selectable",
                                  "show_selection_cursor",
                                  "selection_cursor_width",
                                  "selection_cursor_height",
                                  "selection_cursor_color",
                                  "enable_interactive_selection",
                                  "semantics_label"},
                                 &TextStyling::apply};
[[maybe_unused]] const bool kTextElementRegistered = native_element::add("TextControl", &kTextElement);

// ---- selection ---------------------------------------------------------------------------------

namespace {

Control *enclosingSelectionArea(const Control *control)
{
    for (Control *p = control ? control->parent() : nullptr; p; p = p->parent())
        if (p->type() == "SelectionArea")
            return p;
    return nullptr;
}

} // namespace

bool TextStyling::insideSelectionArea(ControlWidget *widget) const
{
    return widget && enclosingSelectionArea(widget->target());
}

void TextStyling::selectionChanged(ControlWidget *widget, QQuickItem *edit, const QString &cause) const
{
    if (!widget || !widget->target() || !edit)
        return;
    const Control &c = *widget->target();
    const int start = edit->property("selectionStart").toInt();
    const int end = edit->property("selectionEnd").toInt();
    const int cursor = edit->property("cursorPosition").toInt();
    const int base = cursor == start ? end : start;
    if (getBool(c, "selectable", false) && hasEventHandler(c, "selection_change")) {
        ValueMap selection{{"base_offset", Value(int64_t(base))},
                           {"extent_offset", Value(int64_t(cursor))},
                           {"affinity", Value("downstream")},
                           {"directional", Value(false)}};
        ValueMap data{{"selected_text", Value(getString(c, "value", QString()))},
                      {"cause", Value(cause.isEmpty() ? QStringLiteral("unknown") : cause)},
                      {"selection", Value(std::move(selection))}};
        triggerEvent(c, QStringLiteral("selection_change"), Value(std::move(data)));
    }
    if (Control *area = enclosingSelectionArea(&c)) {
        const QString selected = edit->property("selectedText").toString();
        triggerEvent(*area, QStringLiteral("change"), selected.isEmpty() ? Value() : Value(selected));
    }
}
