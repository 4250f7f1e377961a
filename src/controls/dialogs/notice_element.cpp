/*
 * Drives the life of a SnackBar or Banner notice: sync compares the control's "open" with the
 * locally recorded open flag and schedules show or a close after the current frame. show records
 * the notice in a file-wide list keyed by area and kind, closes another notice of the same kind
 * there, builds a host item and the matching panel, and slides it in with animateTo. cover keeps
 * the host over the area and has the panel place itself; applyTransition positions the panel from
 * the animation progress and the panel's swipe offset. Every close goes through closeNotice, which
 * may animate out first, then finish, which removes the panel and reports "_dismissed", "open" and
 * the dismiss event.
 */
#include "controls/dialogs/notice_element.h"

#include "controls/dialogs/notice_panel.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "utils/decode_error.h"
#include "utils/durations.h"
#include "utils/log.h"

#include <QVariantAnimation>

#include <vector>

namespace {

// Full-length enter and exit times; animateTo scales them by the distance left to travel.
constexpr int kEnterMs = 250, kExitMs = 250;
constexpr auto kDefaultDuration = std::chrono::milliseconds(4000);

// The notices shown, one per area (the layer of a view) and kind.
struct Shown {
    // Guarded pointers: an area or element deleted elsewhere reads as null.
    QPointer<QQuickItem> area;
    NoticeElement::Kind kind;
    QPointer<NoticeElement> element;
};

std::vector<Shown> &shownNotices()
{
    static std::vector<Shown> shown;
    return shown;
}

NoticeElement *shownIn(QQuickItem *area, NoticeElement::Kind kind)
{
    // Entries whose element is gone are skipped, so a destroyed notice never blocks a new one.
    for (const Shown &s : shownNotices())
        if (s.area == area && s.kind == kind && s.element)
            return s.element;
    return nullptr;
}

void forgetShown(NoticeElement *element)
{
    auto &v = shownNotices();
    // Removes this element's entry together with any stale entry whose element has been destroyed.
    v.erase(
        std::remove_if(v.begin(), v.end(), [element](const Shown &s) { return !s.element || s.element == element; }),
        v.end());
}

} // namespace

NoticeElement::NoticeElement(QQuickItem *parent) : OverlayElement(parent)
{
    timer_.setSingleShot(true);
    // The time-out closes with the exit animation and the reason "timeout".
    connect(&timer_, &QTimer::timeout, this, [this] { closeNotice(QStringLiteral("timeout"), true); });
}

NoticeElement::~NoticeElement()
{
    // Drops the list entry and clears the recorded open flag if a panel is still shown.
    forgetShown(this);
    if (panel_)
        setRecordedOpen(false);
}

NoticeElement::Kind NoticeElement::kind() const
{
    // Any control type other than "Banner", and a missing control, count as a snack bar.
    return control() && control()->type() == "Banner" ? Kind::Banner : Kind::SnackBar;
}

QString NoticeElement::validate(const Control &c) const
{
    // A snack bar needs only visible content; a banner needs content and at least one action, and
    // a content error is reported before an action error.
    if (kind() == Kind::SnackBar)
        return textOrControl(c, "content").kind == ContentChoice::Kind::None
                   ? QStringLiteral("SnackBar.content must be provided and visible")
                   : QString();
    if (textOrControl(c, "content").kind == ContentChoice::Kind::None)
        return QStringLiteral("Banner.content must be provided and visible");
    if (childControls(c, "actions").empty())
        return QStringLiteral("Banner.actions must be provided and at least one action should be visible");
    return {};
}

void NoticeElement::sync(const QStringList &)
{
    Control *c = control();
    if (!c)
        return;
    try {
        // Once dismissed, later changes are ignored, so a control is shown at most once.
        if (getBool(*c, "_dismissed", false))
            return;
        const bool open = getBool(*c, "open", false);
        const bool recorded = recordedOpen();
        if (open && !recorded) {
            const QString error = validate(*c);
            if (!error.isEmpty()) {
                if (kind() == Kind::SnackBar)
                    qCDebug(lcControls).noquote() << "SnackBar: ErrorControl, not showing dialog: " + error;
                fail(error);
                return;
            }
            // The flag is recorded at once, so a second sync in the same frame does not schedule
            // show again; show itself checks the flag again when it runs.
            setRecordedOpen(true);
            afterFrame([this] { show(); });
        } else if (!open && recorded) {
            // The snack bar goes at once; the banner animates out.
            afterFrame([this] {
                closeNotice(QStringLiteral("hide"), kind() == Kind::Banner);
                setRecordedOpen(false);
            });
        } else if (panel_ && !closing_) {
            panel_->read(*c);
            // By default a notice persists when its "action" is set.
            persist_ = getBool(*c, "persist", !c->value("action").isNull());
            if (persist_)
                timer_.stop();
        }
    } catch (const DecodeError &e) {
        // A decode failure is shown as the widget's error, titled with the control's type name.
        if (widget())
            widget()->fail(QStringLiteral("Error displaying ") + c->typeName(), QString::fromUtf8(e.what()));
    }
}

void NoticeElement::themeChanged()
{
    // Reads the panel again so its colors follow the new theme; skipped while closing, since the
    // panel is about to go.
    if (panel_ && !closing_ && control()) {
        try {
            panel_->read(*control());
        } catch (const DecodeError &) {
            // Shown as the control's error at its next change.
        }
    }
}

void NoticeElement::areaChanged()
{
    cover();
}

void NoticeElement::cover()
{
    QQuickItem *a = area();
    // Connections change only when the area does: its size changes, and moves of the widget inside
    // the layer, run cover again.
    if (a != coveredArea_) {
        // Removes every connection from the old area to this element before tracking the new one.
        if (coveredArea_)
            disconnect(coveredArea_, nullptr, this, nullptr);
        coveredArea_ = a;
        if (a) {
            connect(a, &QQuickItem::widthChanged, this, &NoticeElement::cover);
            connect(a, &QQuickItem::heightChanged, this, &NoticeElement::cover);
            // The element's ControlWidget may move within the layer.
            if (widget() && widget() != a) {
                // UniqueConnection keeps repeated area changes from stacking duplicate connections
                // on the same widget.
                connect(widget(), &QQuickItem::xChanged, this, &NoticeElement::cover, Qt::UniqueConnection);
                connect(widget(), &QQuickItem::yChanged, this, &NoticeElement::cover, Qt::UniqueConnection);
            }
        }
    }
    if (!host_ || !a)
        return;
    // The host is mapped from the area's origin into this element's coordinates, so it covers the
    // area wherever the element sits in it.
    host_->setPosition(mapFromItem(a, QPointF(0, 0)));
    host_->setSize(a->size());
    if (panel_) {
        // The panel returns its resting rectangle in area coordinates; applyTransition works from
        // it, so a resize mid-animation keeps the right path.
        rect_ = panel_->place(a->size());
        panel_->setSize(rect_.size());
        applyTransition();
    }
}

void NoticeElement::show()
{
    Control *c = control();
    // Returns if the notice was closed again before this frame callback ran, is already shown, or
    // is dismissed.
    if (!c || !recordedOpen() || panel_ || getBool(*c, "_dismissed", false))
        return;
    QQuickItem *a = area();
    // One notice of a kind per view: the one shown goes at once.
    if (NoticeElement *other = shownIn(a, kind()); other && other != this)
        other->closeNotice(QStringLiteral("remove"), false);
    // Registered before the panel is built, so a notice of the same kind opened later in this area
    // finds and removes this one.
    shownNotices().push_back({a, kind(), this});

    host_ = new QQuickItem(this);
    // A high z keeps the host above the element's other children.
    host_->setZ(999);
    NoticePanel *panel = nullptr;
    if (kind() == Kind::SnackBar) {
        auto *snack = new SnackBarPanel(widget(), host_);
        // Action and close clicks come only from the snack bar panel; banner actions are controls
        // with their own events.
        connect(snack, &SnackBarPanel::actionClicked, this, &NoticeElement::onAction);
        connect(snack, &SnackBarPanel::closeClicked, this, [this] { closeNotice(QStringLiteral("dismiss"), true); });
        panel = snack;
    } else {
        panel = new BannerPanel(widget(), host_);
    }
    panel_ = panel;
    connect(panel, &NoticePanel::layoutChanged, this, &NoticeElement::cover);
    connect(panel, &NoticePanel::swipeChanged, this, &NoticeElement::applyTransition);
    // A finished swipe closes without the exit animation, since the panel has already moved out.
    connect(panel, &NoticePanel::swiped, this, [this] { closeNotice(QStringLiteral("swipe"), false); });
    try {
        // A decode error is reported but the notice still opens.
        panel->read(*c);
    } catch (const DecodeError &e) {
        if (widget())
            widget()->fail(QStringLiteral("Error displaying ") + c->typeName(), QString::fromUtf8(e.what()));
    }
    // Banners always persist: they never time out.
    persist_ = kind() == Kind::Banner || getBool(*c, "persist", !c->value("action").isNull());
    // The duration is parsed in microseconds and turned into ms, at least 1; the 4000 ms default
    // is 4,000,000 µs and gives an interval of 4000.
    const auto duration = parseDuration(plainValue(*c, "duration"), Micros(kDefaultDuration));
    timer_.setInterval(int(std::max<int64_t>(1, duration.count() / 1000)));
    // Progress runs from 0 (hidden) to 1 (at rest).
    progress_ = 0;
    closing_ = false;
    cover();
    animateTo(1, kEnterMs);
}

void NoticeElement::applyTransition()
{
    if (!panel_)
        return;
    const double p = progress_;
    // A swipe moves a snack bar sideways only when its dismiss direction is horizontal; otherwise,
    // and for banners, it moves the panel vertically.
    const bool horizontal = kind() == Kind::SnackBar && panel_->swipeOffset() != 0 &&
                            isHorizontalDismiss(parseDismissDirection(
                                control() ? control()->value("dismiss_direction") : Value(), DismissDirection::Down));
    // Example: a snack bar 60 high at progress 0 starts 30 below its rest position and
    // transparent, and at 1 it is in place and opaque. A banner at progress 0 is raised by its own
    // bottom edge, so it sits just above the area.
    QPointF at = rect_.topLeft();
    if (kind() == Kind::SnackBar) {
        // Rises from below the area's bottom edge while fading in.
        at.ry() += (1 - p) * (rect_.height() / 2);
        panel_->setOpacity(p);
    } else {
        // Comes down from above the area's top edge.
        at.ry() -= (1 - p) * (rect_.bottom());
    }
    if (horizontal)
        at.rx() += panel_->swipeOffset();
    else
        at.ry() += panel_->swipeOffset();
    panel_->setPosition(at);
}

void NoticeElement::animateTo(double target, int ms)
{
    // The animation and its handlers are made once and reused for entry and exit.
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            progress_ = v.toDouble();
            applyTransition();
        });
        connect(animation_, &QVariantAnimation::finished, this, [this] {
            // When the exit ends the notice finishes with the stored reason; when the entry ends
            // the control gets "visible" and a notice that does not persist starts its time-out.
            if (closing_) {
                finish(closeReason_);
            } else if (control()) {
                triggerEvent(*control(), QStringLiteral("visible"));
                if (!persist_)
                    timer_.start();
            }
        });
    }
    animation_->stop();
    animation_->setStartValue(progress_);
    animation_->setEndValue(target);
    // Entering decelerates, leaving accelerates.
    animation_->setEasingCurve(target > progress_ ? kit::emphasizedDecelerateEasing()
                                                  : kit::emphasizedAccelerateEasing());
    // The time scales with the distance left, at least 1 ms; reversing an entry at progress 0.6
    // exits in 150 ms.
    animation_->setDuration(std::max(1, int(ms * std::abs(target - progress_))));
    animation_->start();
}

void NoticeElement::onAction()
{
    Control *c = control();
    if (!c || closing_)
        return;
    // An action control gets "click"; a text action sends "action" to the notice's own control.
    if (Control *action = childControl(*c, "action"))
        triggerEvent(*action, QStringLiteral("click"));
    else
        triggerEvent(*c, QStringLiteral("action"));
    closeNotice(QStringLiteral("action"), true);
}

void NoticeElement::closeNotice(const QString &reason, bool animated)
{
    // Ignored when nothing is shown or a close is already running, so each shown notice closes
    // once.
    if (!panel_ || closing_)
        return;
    closing_ = true;
    timer_.stop();
    // Forgotten at once, so a new notice of the same kind need not wait for this exit.
    forgetShown(this);
    // Animates only if the notice has moved in at all; at progress 0 it finishes at once.
    if (animated && progress_ > 0) {
        closeReason_ = reason;
        animateTo(0, kExitMs);
        return;
    }
    if (animation_)
        animation_->stop();
    finish(reason);
}

void NoticeElement::finish(const QString &reason)
{
    if (host_) {
        host_->setVisible(false);
        // Hidden now and deleted later, so a panel whose signal started this close is not
        // destroyed while emitting it.
        host_->deleteLater();
    }
    host_ = nullptr;
    panel_ = nullptr;
    closing_ = false;
    progress_ = 0;
    Control *c = control();
    if (!c)
        return;
    const QString id = QString::number(c->id());
    // A banner already marked dismissed stops after logging.
    if (kind() == Kind::Banner) {
        qCDebug(lcControls).noquote() << QStringLiteral("Closing Banner(%1) with reason: %2").arg(id, reason);
        if (getBool(*c, "_dismissed", false))
            return;
    }
    // "_dismissed" is written before "open", so any sync that follows returns early instead of
    // acting on the closed state again.
    updateProperties(*c, ValueMap{{"_dismissed", Value(true)}}, true, false);
    qCDebug(lcControls).noquote() << QStringLiteral("Dismissing %1(%2) with reason: %3")
                                         .arg(kind() == Kind::Banner ? QStringLiteral("Banner")
                                                                     : QStringLiteral("SnackBar"),
                                              id, reason);
    setRecordedOpen(false);
    updateProperties(*c, ValueMap{{"open", Value(false)}}, true, false);
    triggerEvent(*c, QStringLiteral("dismiss"));
}
