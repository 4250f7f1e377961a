/*
 * Lays out a canvas "Text" shape once into a QTextLayout, and draws it. layoutCanvasText merges
 * the theme's body style with the control's style and joins the value and its spans with a format
 * per span. It breaks lines to max_width and max_lines, shortens the last line to fit the ellipsis
 * when text was cut, and aligns the lines inside a box as wide as the widest one. drawCanvasText
 * places that box by origin(), rotated about the anchor.
 */
#include "controls/canvas/canvas_text.h"

#include "models/control.h"
#include "render/control_access.h"
#include "utils/numbers.h"
#include "utils/paint_text.h"
#include "utils/spans.h"
#include "utils/text_style.h"
#include "utils/text_theme.h"
#include "utils/theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <limits>

namespace {

// The spans' texts appended to `text`, each with its style's format over the base style.
void appendSpans(const std::vector<TextSpan> &spans, const TextStyle &base, QString &text,
                 QList<QTextLayout::FormatRange> &formats)
{
    for (const TextSpan &span : spans) {
        // A child span's style is merged over its parent's merged style, so nested spans inherit
        // it.
        const TextStyle style = span.style ? base.merged(*span.style) : base;
        QTextCharFormat format;
        format.setFont(style.applyTo(QFont()));
        if (style.color)
            format.setForeground(*style.color);
        const qsizetype start = text.size();
        text += span.text;
        // An empty span adds no format range, but its children are still appended.
        if (text.size() > start)
            formats.append({int(start), int(text.size() - start), format});
        appendSpans(span.children, style, text, formats);
    }
}

Value spanValues(const Control &c)
{
    ValueList out;
    for (Control *span : childControls(c, "spans")) {
        ValueMap m = span->toMap();
        m.insert("_i", Value(span->id()));
        out.append(Value(std::move(m)));
    }
    return Value(std::move(out));
}

// Lays `layout` out in lines at most `width` wide, at most `maxLines` of them (0: no limit);
// returns whether text was left over.
bool breakLines(QTextLayout &layout, double width, int maxLines)
{
    layout.beginLayout();
    double y = 0;
    int count = 0;
    bool cut = false;
    for (;;) {
        // Once maxLines lines exist, one more line is created only to learn whether text remains.
        if (maxLines > 0 && count == maxLines) {
            QTextLine more = layout.createLine();
            cut = more.isValid();
            if (cut) // a line was made only to see whether text was left: give it no space
                more.setLineWidth(0);
            break;
        }
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++count;
    }
    layout.endLayout();
    return cut;
}

} // namespace

QPointF CanvasText::origin() const
{
    // An alignment.x of −1 puts the anchor at the box's left edge, 0 at its centre and 1 at its
    // right: with width 100 and x = 0, the origin is at anchor.x − 50.
    return {anchor.x() - size.width() / 2 * (alignment.x + 1), anchor.y() - size.height() / 2 * (alignment.y + 1)};
}

std::shared_ptr<CanvasText> layoutCanvasText(const Control &c, const Theme &theme, bool rtl)
{
    auto out = std::make_shared<CanvasText>();
    const ColorScheme *scheme = &theme.colorScheme;
    const TextStyle body = theme.textTheme[TextThemeStyle::BodyMedium];
    TextStyle style = body;
    if (auto given = parseTextStyle(plainValue(c, "style"), scheme))
        style = body.merged(*given);
    // The colour defaults to black; when the style has a foreground paint, that paint is used at
    // draw time instead.
    out->color = style.color.value_or(QColor(Qt::black));
    if (!style.foreground.isNull())
        out->foreground = parsePaint(style.foreground, scheme);

    out->anchor = QPointF(getDouble(c, "x", 0.0), getDouble(c, "y", 0.0));
    out->alignment = parseAlignment(plainValue(c, "alignment"), Alignment::topLeft());
    out->rotate = getDouble(c, "rotate", 0.0);
    const std::optional<double> maxWidth = getDouble(c, "max_width");
    // A negative max_lines counts as 0, which means no limit.
    const int maxLines = int(std::max<int64_t>(0, getInt(c, "max_lines", 0)));
    const std::optional<QString> ellipsis = getString(c, "ellipsis");
    const TextAlign align = parseEnum(plainValue(c, "text_align"), TextAlign::Start);

    QString text = getString(c, "value", QString());
    QList<QTextLayout::FormatRange> formats;
    appendSpans(parseTextSpans(spanValues(c), scheme), style, text, formats);

    const QFont font = style.applyTo(QFont());
    // Without max_width, or with a negative one, the width is huge but finite.
    const double width = maxWidth && *maxWidth >= 0 ? *maxWidth : std::numeric_limits<double>::max() / 4;
    auto make = [&](const QString &t) {
        auto layout = std::make_unique<QTextLayout>(t, font);
        QTextOption option;
        option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Lines break at word boundaries, and inside a word only when the word alone is wider than
        // the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        // The format ranges index into the full text; the trial texts share its prefix, so the
        // ranges stay on the same characters there.
        layout->setFormats(formats);
        return layout;
    };
    std::unique_ptr<QTextLayout> layout = make(text);
    const bool cut = breakLines(*layout, width, maxLines);
    // cut can be true only with maxLines > 0, so shown is at least 1 and line shown − 1 exists.
    if (cut && ellipsis && layout->lineCount() > 0) {
        // The last kept line shortened until it holds the ellipsis too.
        const int shown = maxLines;
        QTextLine last = layout->lineAt(shown - 1);
        QString kept = text.left(last.textStart() + last.textLength());
        // One character at a time is dropped from the kept text and the rest is laid out again
        // with the ellipsis, until it fits within the shown lines. If nothing fits, the cut layout
        // stays as it was. trimmed() drops trailing spaces before the ellipsis.
        while (!kept.isEmpty()) {
            kept.chop(1);
            std::unique_ptr<QTextLayout> trial = make(kept.trimmed() + *ellipsis);
            breakLines(*trial, width, 0);
            if (trial->lineCount() <= shown) {
                layout = std::move(trial);
                break;
            }
        }
    }
    // The box is as wide as the widest line (no wider than the limit); lines align within it.
    double widest = 0, height = 0;
    // Counting stops at maxLines, which leaves out the zero-width probe line made by breakLines.
    const int lines = maxLines > 0 ? std::min(maxLines, layout->lineCount()) : layout->lineCount();
    for (int i = 0; i < lines; ++i) {
        widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
        height = layout->lineAt(i).y() + layout->lineAt(i).height();
    }
    widest = std::min(widest, width);
    for (int i = 0; i < lines; ++i) {
        QTextLine line = layout->lineAt(i);
        const double free = widest - line.naturalTextWidth();
        // A line moves to the right edge for Right always, for End in left-to-right text and for
        // Start in right-to-left text. With a box 120 wide and a line of 80, free is 40: Center
        // puts the line at x = 20, the right edge at 40, and otherwise 0.
        const bool toRight =
            align == TextAlign::Right || (align == TextAlign::End && !rtl) || (align == TextAlign::Start && rtl);
        const double x = align == TextAlign::Center ? free / 2 : toRight ? free : 0.0;
        line.setPosition(QPointF(x, line.y()));
    }
    // Lines beyond the limit are not drawn.
    for (int i = lines; i < layout->lineCount(); ++i)
        layout->lineAt(i).setPosition(QPointF(-1e7, -1e7));
    // The size is rounded up to whole pixels; origin() places the box by it.
    out->size = QSizeF(std::ceil(widest), std::ceil(height));
    out->layout = std::move(layout);
    return out;
}

void drawCanvasText(QPainter &painter, const CanvasText &text)
{
    if (!text.layout)
        return;
    // The rotation is in radians about the anchor; a NaN or infinite value draws the text
    // unrotated. Translating there and back keeps the anchor fixed while the box turns around it.
    const bool turned = text.rotate != 0 && std::isfinite(text.rotate);
    if (turned) {
        painter.save();
        painter.translate(text.anchor);
        painter.rotate(text.rotate * 180 / M_PI);
        painter.translate(-text.anchor);
    }
    if (text.foreground) {
        // A foreground paint draws the glyphs with that paint; otherwise they are drawn in the
        // plain colour as the pen.
        paintTextLayout(painter, *text.layout, text.origin(), *text.foreground);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(text.color);
        text.layout->draw(&painter, text.origin());
    }
    if (turned)
        painter.restore();
}
