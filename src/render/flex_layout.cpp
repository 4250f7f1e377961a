/*
 * Lays its child widgets out along a horizontal or vertical main axis, either as one flex line or,
 * with "wrap", as wrapped runs, and scrolls as a ScrollableHost. readProperties turns the
 * control's values into line and wrap settings plus padding; layoutLine picks one of them by the
 * wrap flag, adds the text direction and the padding origin, and grows the result by the padding.
 * Both setters refresh before signalling, because the axis changes which keys are read and
 * "padded" decides whether padding applies.
 */
#include "render/flex_layout.h"

#include "render/control_access.h"
#include "render/control_widget.h"
#include "models/control.h"

FlexLayout::FlexLayout(QQuickItem *parent) : ScrollableHost(parent) {}

void FlexLayout::setHorizontal(bool horizontal)
{
    // Setting the same value does nothing and emits no signal.
    if (horizontal == horizontal_)
        return;
    horizontal_ = horizontal;
    refresh();
    Q_EMIT horizontalChanged();
}

void FlexLayout::setPadded(bool padded)
{
    if (padded == padded_)
        return;
    padded_ = padded;
    refresh();
    Q_EMIT paddedChanged();
}

bool FlexLayout::readsKey(const QString &key) const
{
    // Exact matching against a fixed list; any other key gives false.
    static const QStringList keys{QStringLiteral("spacing"),
                                  QStringLiteral("alignment"),
                                  QStringLiteral("vertical_alignment"),
                                  QStringLiteral("horizontal_alignment"),
                                  QStringLiteral("tight"),
                                  QStringLiteral("wrap"),
                                  QStringLiteral("run_spacing"),
                                  QStringLiteral("run_alignment"),
                                  QStringLiteral("intrinsic_height"),
                                  QStringLiteral("intrinsic_width"),
                                  QStringLiteral("padding")};
    return keys.contains(key);
}

void FlexLayout::readProperties(const Control &c)
{
    // The cross key follows the axis: a horizontal layout reads "vertical_alignment" with Center
    // by default, a vertical one "horizontal_alignment" with Start.
    const char *crossKey = horizontal_ ? "vertical_alignment" : "horizontal_alignment";
    const CrossAxisAlignment crossDefault = horizontal_ ? CrossAxisAlignment::Center : CrossAxisAlignment::Start;
    FlexLineSettings line;
    line.horizontal = horizontal_;
    // Spacing defaults to 10 and is shared with the wrap settings below.
    line.spacing = getDouble(c, "spacing", 10);
    line.mainAlignment = parseEnum(plainValue(c, mainAlignmentKey()), MainAxisAlignment::Start);
    line.crossAlignment = parseEnum(plainValue(c, crossKey), crossDefault);
    // "tight" sets minMainSize.
    line.minMainSize = getBool(c, "tight", false);
    line.intrinsicCross = getBool(c, horizontal_ ? "intrinsic_height" : "intrinsic_width", false);
    line_ = line;

    wrap_ = getBool(c, "wrap", false);
    WrapSettings wrap;
    wrap.horizontal = horizontal_;
    wrap.spacing = line.spacing;
    wrap.runSpacing = getDouble(c, "run_spacing", 10);
    // Wrap reads the same main alignment key but through its own parser.
    wrap.alignment = parseWrapAlignment(plainValue(c, mainAlignmentKey()));
    wrap.runAlignment = parseWrapAlignment(plainValue(c, "run_alignment"));
    wrap.crossAlignment =
        parseEnum(plainValue(c, crossKey), horizontal_ ? WrapCrossAlignment::Center : WrapCrossAlignment::Start);
    wrapSettings_ = wrap;
    // Without padding enabled the insets are zero and any "padding" value is ignored.
    padding_ = padded_ ? parseEdgeInsets(plainValue(c, "padding"), defaultPadding()) : EdgeInsets{};
}

bool FlexLayout::scrollsVertically() const
{
    // True for a vertical layout that does not wrap and a horizontal one that wraps, whose runs
    // stack downward.
    return horizontal_ == wrap_;
}

QSizeF FlexLayout::layoutLine(const BoxConstraints &c, bool place)
{
    // Only placing passes are counted, not measuring ones.
    if (place)
        ++placements_;
    // Children are laid out inside the constraints shrunk by the padding, and offset by its
    // top-left corner.
    const BoxConstraints inner = box::deflate(c, padding_);
    QSizeF s;
    if (wrap_) {
        WrapSettings settings = wrapSettings_;
        settings.rtl = isRtl();
        settings.origin = QPointF(padding_.left, padding_.top);
        s = layoutWrap(widgets(), settings, inner, place);
    } else {
        FlexLineSettings settings = line_;
        settings.rtl = isRtl();
        settings.origin = QPointF(padding_.left, padding_.top);
        s = layoutFlexLine(widgets(), settings, inner, place);
    }
    // Content of 100 by 40 with 8 padding on each side becomes 116 by 56 before being clamped to
    // `c`.
    return c.constrain({s.width() + padding_.horizontal(), s.height() + padding_.vertical()});
}
