/*
 * Builds a bottom app bar whose background is a single filled path, with an optional notch cut
 * where the screen's floating button overlaps the bar. read takes size, padding, color, corner
 * radius and notch kind from the control, falling back to the "bottom_appbar_theme" section. On
 * first use it creates the NotchedBarShape, creates or reuses the content widget, and ends with
 * updateShape. updateShape rebuilds the path from the bar's size and the button rectangle reported
 * by the ScaffoldScope, and followScope subscribes it to the scope's guestChanged so the notch
 * follows the button. layout centres the content inside the padding and rebuilds the shape after
 * resizing.
 */
#include "controls/navigation/bottom_app_bar_item.h"

#include "models/control.h"
#include "render/scaffold_scope.h"
#include "render/theme_object.h"
#include "utils/borders.h"
#include "utils/colors.h"
#include "utils/log.h"

#include <QPainter>

void NotchedBarShape::setPath(const QPainterPath &path, QColor color)
{
    // An unchanged path and color schedule no repaint, so repeated layout passes with the same
    // geometry cost nothing.
    if (path == path_ && color == color_)
        return;
    path_ = path;
    color_ = color;
    update();
}

void NotchedBarShape::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The path is in the item's own coordinates, and updateShape sizes the item to the whole bar.
    painter->fillPath(path_, color_);
}

void BottomAppBarItem::followScope()
{
    ScaffoldScope *scope = ScaffoldScope::of(this);
    // The old scope is disconnected before the new one is connected, so after a move updateShape
    // is driven only by the current scope.
    if (scope == scope_)
        return;
    if (scope_)
        disconnect(scope_, nullptr, this, nullptr);
    scope_ = scope;
    // With no scope, updateShape later sees a null scope_ and cuts no notch.
    if (scope_)
        connect(scope_, &ScaffoldScope::guestChanged, this, &BottomAppBarItem::updateShape);
}

void BottomAppBarItem::read(Control &c)
{
    ThemeObject *t = theme();
    // Without a theme nothing is read and the previous settings stay in force.
    if (!t)
        return;
    qCDebug(lcControls).noquote().nospace() << "BottomAppBar build: " << c.id();
    // The scope is looked up again at every build because the bar's place in the tree may have
    // changed.
    followScope();
    const char *section = "bottom_appbar_theme";
    // The control's own value wins, then the theme section; with neither, "height" falls to 80.
    auto themed = [&](const char *key) -> const Value & {
        const Value &own = plainValue(c, key);
        return own.isNull() ? nav::themeValue(t, section, key) : own;
    };
    height_ = readDouble(themed("height"), "height").value_or(80);
    padding_ = parseEdgeInsets(themed("padding"), EdgeInsets{16, 12, 16, 12});
    // The notch margin is read only from the control, not from the theme.
    notchMargin_ = getDouble(c, "notch_margin", 4);
    color_ = parseColor(themed("bgcolor"), scheme()).value_or(t->surfaceContainer());
    radius_ = parseBorderRadius(plainValue(c, "border_radius"));
    // A zero radius counts as none, so the host shape forms the path and the default clip becomes
    // "none".
    if (radius_ && radius_->isZero())
        radius_.reset();

    notch_ = Notch::None;
    const Value &shape = plainValue(c, "shape");
    if (shape.isMap()) {
        // The type is compared in lower case; a missing or non-string "_type" leaves Notch::None.
        const QString type = shape["_type"].isString() ? shape["_type"].toQString().toLower() : QString();
        if (type == u"circular") {
            notch_ = Notch::Circular;
            // Only a real boolean true inverts; any other kind of value counts as false.
            inverted_ = shape["inverted"].isBool() && shape["inverted"].toBool();
        } else if (type == u"auto") {
            notch_ = Notch::Auto;
            host_ = parseOutlinedBorder(shape["host"], scheme())
                        .value_or(OutlinedBorder{OutlinedBorder::Type::ContinuousRectangle, std::nullopt, {}, 0});
            guest_ = parseOutlinedBorder(shape["guest"], scheme())
                         .value_or(OutlinedBorder{OutlinedBorder::Type::Circle, std::nullopt, {}, 0});
        }
    }
    if (!shape_) {
        shape_ = new NotchedBarShape(this);
        // Placed at z -10, beneath the content.
        shape_->setZ(-10);
    }
    // Cut to the rounded corners; "none" keeps the content uncut.
    const QString clip = getString(c, "clip_behavior").value_or(radius_ ? "antiAlias" : "none").toLower();
    setClip(radius_ && clip != u"none");

    Control *content = childControl(c, "content");
    // A removed content is retired, a new one gets a widget, and a changed one reuses the existing
    // widget through setControl.
    if (!content) {
        if (content_)
            content_->retire();
        content_ = nullptr;
    } else if (!content_) {
        content_ = ControlWidget::create(content, this);
    } else if (content_->control() != content) {
        content_->setControl(content);
    }
    // Color, radius and notch may all have changed, so the path is rebuilt here as well as in
    // layout.
    updateShape();
}

void BottomAppBarItem::updateShape()
{
    // Before the first successful read there is nothing to draw into.
    if (!shape_)
        return;
    const QRectF box(0, 0, width(), height());
    QPainterPath path = radius_ ? roundedRectPath(box, *radius_) : host_.path(box);
    if (notch_ == Notch::Circular || notch_ == Notch::Auto) {
        // The scope reports the button's rectangle in its frame's coordinates, so it is mapped
        // into the bar's coordinates below.
        const QRectF fab = scope_ && scope_->frame() ? scope_->guestRect() : QRectF();
        // An empty rectangle means there is no button, and the plain bar path stays.
        if (!fab.isEmpty()) {
            const QRectF guest = mapRectFromItem(scope_->frame(), fab)
                                     .adjusted(-notchMargin_, -notchMargin_, notchMargin_, notchMargin_);
            // The cut is made only when the enlarged button rectangle reaches the bar.
            if (guest.intersects(box)) {
                QPainterPath cut;
                if (notch_ == Notch::Circular) {
                    // A circle around the button, at the edge the button sits on.
                    const double r = guest.width() / 2;
                    // Example: a 56-wide button spanning y -20 to 36 with margin 4 gives a guest
                    // 64 wide centred at y 8; min(8, 0) moves the centre to the top edge, so a
                    // radius-32 circle is cut there.
                    const QPointF centre(guest.center().x(), inverted_ ? std::max(guest.center().y(), box.bottom())
                                                                       : std::min(guest.center().y(), 0.0));
                    cut.addEllipse(centre, r, r);
                } else {
                    // Auto notches cut the guest shape itself, drawn in the enlarged button
                    // rectangle.
                    cut = guest_.path(guest);
                }
                path = path.subtracted(cut);
            }
        }
    }
    // The shape covers the bar exactly, so its path coordinates equal the bar's.
    shape_->setPosition({0, 0});
    shape_->setSize(box.size());
    shape_->setPath(path, color_);
}

QSizeF BottomAppBarItem::layout(const BoxConstraints &constraints, bool place)
{
    // A bounded width takes the whole maximum; an unbounded one takes the minimum.
    const double w = box::boundedWidth(constraints) ? constraints.maxWidth : constraints.minWidth;
    const QSizeF size = constraints.constrain({w, height_});
    // The measuring pass returns the size without moving anything.
    if (!place)
        return size;
    if (content_ && content_->takesSpace()) {
        // Padding larger than the bar clamps the inner box to zero rather than going negative.
        const QSizeF inner(std::max(0.0, size.width() - padding_.horizontal()),
                           std::max(0.0, size.height() - padding_.vertical()));
        const QSizeF s = content_->measure(box::loose(inner));
        // Example: height 80 with padding 12 above and below gives an inner height of 56; content
        // 40 high lands at y 12 + 8 = 20.
        content_->setPosition({padding_.left, padding_.top + (inner.height() - s.height()) / 2});
        content_->setSize({s.width(), s.height()});
    }
    setSize(size);
    // The notch depends on the bar's size, so the path follows the new size.
    updateShape();
    return size;
}
