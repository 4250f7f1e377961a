/*
 * Lays out the single-child wrappers: each one measures its content against adjusted constraints
 * and moves or sizes it only on the placing pass.
 */
#include "controls/content_wrappers.h"

#include "controls/control_access.h"
#include "controls/control_widget.h"
#include "models/control.h"

namespace {

// The content under `c`, at `at`; no content takes the smallest size.
QSizeF layoutContent(ControlWidget *content, const BoxConstraints &c, bool place, QPointF at = {})
{
    // A missing child, or one that takes no space, counts as 0x0 clamped up to the constraints'
    // minimum.
    if (!content || !content->takesSpace())
        return c.constrain({0, 0});
    const QSizeF s = content->measure(c);
    if (place) {
        content->setPosition(at);
        content->setSize(s);
    }
    return s;
}

} // namespace

void SafeAreaItem::readProperties(const Control &c)
{
    padding_ = parseEdgeInsets(plainValue(c, "minimum_padding"), EdgeInsets{});
}

void SafeAreaItem::contentChanged()
{
    // Once a widget and a control exist, missing content is reported through the widget as a
    // failure.
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("SafeArea.content must be provided and visible"));
}

QSizeF SafeAreaItem::layoutBox(const BoxConstraints &c, bool place)
{
    // Padding shrinks the constraints before measuring and is added back after, with the content
    // placed at the left and top insets.
    const QSizeF s = layoutContent(child(), box::deflate(c, padding_), place, {padding_.left, padding_.top});
    return c.constrain({s.width() + padding_.horizontal(), s.height() + padding_.vertical()});
}

void RotatedBoxItem::readProperties(const Control &c)
{
    // Normalised into 0..3, negative counts included: -1 gives ((-1 % 4) + 4) % 4 = 3, and 5 gives
    // 1.
    turns_ = int(((getInt(c, "quarter_turns", 0) % 4) + 4) % 4);
}

QSizeF RotatedBoxItem::layoutBox(const BoxConstraints &c, bool place)
{
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    if (!content)
        return c.constrain({0, 0});
    const bool odd = turns_ % 2 == 1;
    // An odd turn swaps the axes: the width bounds limit the content's height and the other way
    // round, and the measured size is swapped back for the box.
    const BoxConstraints cc = odd ? BoxConstraints{c.minHeight, c.maxHeight, c.minWidth, c.maxWidth} : c;
    const QSizeF s = content->measure(cc);
    const QSizeF own = odd ? QSizeF(s.height(), s.width()) : s;
    if (place) {
        // Turned about its centre, which stays at the centre of the box.
        content->setSize(s);
        // For 100x40 content turned once, the box is 40x100 and the content sits at (-30, 30), so
        // its centre (20, 50) is the box's centre before it is rotated about it.
        content->setPosition({(own.width() - s.width()) / 2, (own.height() - s.height()) / 2});
        content->setTransformOrigin(QQuickItem::Center);
        content->setRotation(90.0 * turns_);
    }
    return c.constrain(own);
}

QSizeF TransparentPointerItem::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutContent(child(), c, place);
}
