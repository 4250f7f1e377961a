/*
 * Builds the long-press context menu. The host element starts a long-press timer when it sees a
 * left press, either on itself or through its child mouse filter. The timer is cancelled on
 * release or when the pointer moves past the slop, and when it expires it opens an overlay in the
 * window's popup layer. The overlay fills the window with a scrim, a live preview of the content
 * scaled about its own centre, and a rounded surface holding a column built from the control's
 * "actions" children. The overlay lays itself out again on each polish and closes on Escape or on
 * a press outside the action surface.
 */
#include "controls/menus/cupertino_context_menu_item.h"

#include "controls/menus/menu_popup.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/element_factory.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

constexpr double kActionsWidth = 250;
constexpr double kActionsRadius = 13;
constexpr double kGap = 12;
// Scale of the preview about the content's centre.
constexpr double kLift = 1.05;

} // namespace

// ---- overlay ----------------------------------------------------------------------------------

CupertinoMenuOverlay::CupertinoMenuOverlay(ControlWidget *owner, Control *control, QQuickItem *content)
    : content_(content), owner_(owner)
{
    // With no owner the overlay gets a null theme.
    setTheme(owner ? owner->theme() : nullptr);
    QQmlContext *context = menus::contextOf(owner);
    if (context)
        QQmlEngine::setContextForObject(this, context);
    setFlag(ItemIsFocusScope, true);
    setAcceptedMouseButtons(Qt::AllButtons);
    // The action surface's colour is picked from this once, here.
    const bool dark = scopeTheme() && scopeTheme()->isDark();

    scrim_ = new Surface(this);
    scrim_->setObjectName(QStringLiteral("scrim"));
    QColor scrim = Qt::black;
    scrim.setAlphaF(kit::kScrimOpacity);
    scrim_->setColor(scrim);

    // The content, live and lifted, where it stands.
    if (QQmlEngine *engine = context ? context->engine() : nullptr)
        if (QQmlComponent *component =
                element_factory::componentFor(engine, QUrl(QStringLiteral("qrc:/Harbolt/CupertinoMenuPreview.qml")))) {
            // Creation is split so that the parent and "sourceItem" are set before the QML object
            // completes. An object of the wrong type is deleted, and the overlay then runs without
            // a preview.
            QObject *made = component->beginCreate(context);
            preview_ = qobject_cast<QQuickItem *>(made);
            if (preview_) {
                preview_->setParentItem(this);
                preview_->setProperty("sourceItem", QVariant::fromValue<QQuickItem *>(content));
                component->completeCreate();
            } else {
                delete made;
            }
        }

    actions_ = new Surface(this);
    actions_->setObjectName(QStringLiteral("actions"));
    actions_->setTheme(scopeTheme());
    actions_->setColor(kit::cupertinoColor(kit::CupertinoColor::SecondarySystemGroupedBackground, dark));
    actions_->setRadius(kActionsRadius);
    actions_->setClipsContent(true);
    column_ = new MenuColumn(actions_);
    if (context)
        QQmlEngine::setContextForObject(column_, context);
    // Without a control the column is left with no model.
    if (control)
        column_->setModel(control->childList("actions"));
    // A change in the list's content polishes again, so that the action surface takes the list's
    // new size.
    connect(column_, &MenuColumn::contentChanged, this, [this] { polish(); });
    polish();
}

CupertinoMenuOverlay *CupertinoMenuOverlay::enclosing(const QQuickItem *item)
{
    // The search starts at the parent, so an overlay passed in is not returned for itself.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (auto *o = qobject_cast<CupertinoMenuOverlay *>(p))
            return o;
    return nullptr;
}

void CupertinoMenuOverlay::updatePolish()
{
    QQuickWindow *w = window();
    if (!w)
        return;
    // The size follows the window on every polish, so a resize while open is picked up at the next
    // polish.
    const QRectF bounds(QPointF(0, 0), w->size());
    setPosition(QPointF(0, 0));
    setSize(bounds.size());
    scrim_->setSize(bounds.size());
    // Stays a null rectangle when the content is gone, and the list is then placed against that
    // empty anchor.
    QRectF shown;
    if (content_) {
        const QRectF at(content_->mapToScene(QPointF(0, 0)), content_->size());
        // Example: content 100x40 at scene (200,300) has its centre at (250,320), and gives a
        // 105x42 box at (197.5,299).
        shown = QRectF(at.center() - QPointF(at.width(), at.height()) * kLift / 2, at.size() * kLift);
        if (preview_) {
            preview_->setPosition(shown.topLeft());
            preview_->setSize(shown.size());
        }
    }
    // The width is fixed at kActionsWidth and the height is unbounded, so the list's natural
    // height is used.
    const QSizeF listSize =
        column_->sizeFor(BoxConstraints{kActionsWidth, kActionsWidth, 0, BoxConstraints::kInfinity});
    // The anchor is grown by kGap above and below, so the list sits kGap from the preview
    // whichever side placePopup chooses.
    const QRectF anchor = shown.adjusted(0, -kGap, 0, kGap);
    const QRectF box = placePopup(listSize, anchor, bounds, PopupPlacement::Below);
    actions_->setPosition(box.topLeft());
    actions_->setSize(box.size());
    column_->setSize(listSize);
}

void CupertinoMenuOverlay::mousePressEvent(QMouseEvent *event)
{
    // A press on the scrim puts the content back; one on the list (a disabled action, a
    // hairline) does nothing.
    event->accept();
    // The scene point is mapped into the action surface's own coordinates. Presses inside it are
    // still accepted, so they never reach items below.
    if (!QRectF(QPointF(0, 0), actions_->size()).contains(actions_->mapFromScene(event->scenePosition())))
        close(CloseReason::OutsidePress);
}

void CupertinoMenuOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close(CloseReason::Key);
        return;
    }
    // Other keys are ignored so that they can propagate.
    event->ignore();
}

// ---- the element ------------------------------------------------------------------------------

CupertinoContextMenuItem::CupertinoContextMenuItem(QQuickItem *parent) : SingleChildHost(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // The content keeps its presses; this item only watches them through childMouseEventFilter.
    setFiltersChildMouseEvents(true);
}

CupertinoContextMenuItem::~CupertinoContextMenuItem()
{
    // Stops a pending openMenu from running on a destroyed item.
    longPress_.cancel();
    if (overlay_)
        overlay_->close();
}

bool CupertinoContextMenuItem::checkChildren(const Control &control)
{
    if (!widget())
        return false;
    // Actions are checked before content, so only the first failure is reported.
    if (childControls(control, "actions").empty()) {
        widget()->fail(QStringLiteral("at least one action in CupertinoContextMenu.actions must be visible"));
        return false;
    }
    if (!childControl(control, "content")) {
        widget()->fail(QStringLiteral("CupertinoContextMenu.content must be visible"));
        return false;
    }
    return true;
}

void CupertinoContextMenuItem::readProperties(const Control &control)
{
    // Read, with nothing to drive: a desktop has no haptic engine.
    hapticFeedback_ = getBool(control, "enable_haptic_feedback", false);
    checkChildren(control);
}

void CupertinoContextMenuItem::contentChanged()
{
    if (control())
        checkChildren(*control());
}

QSizeF CupertinoContextMenuItem::layoutBox(const BoxConstraints &constraints, bool place)
{
    return layoutChildAtOrigin(child(), constraints, place);
}

void CupertinoContextMenuItem::openMenu()
{
    longPress_.cancel();
    // At most one overlay is open at a time. overlay_ is a QPointer, so it clears once the overlay
    // is destroyed and a new one can open.
    if (!control() || !child() || !window() || overlay_)
        return;
    auto *overlay = new CupertinoMenuOverlay(widget(), control(), child());
    overlay->setObjectName(QStringLiteral("cupertinoContextMenu"));
    PopupLayer::of(window())->open(overlay);
    overlay_ = overlay;
    // Polished after open, once the overlay has a window; updatePolish returns early without one.
    overlay->polish();
    // Focus lets Escape reach the overlay's keyPressEvent.
    overlay->forceActiveFocus(Qt::PopupFocusReason);
}

bool CupertinoContextMenuItem::pointerDown(QMouseEvent *event)
{
    // The same press can arrive twice: first through the child filter, then in mousePressEvent
    // when the child does not take it. Matching both the pointer and the timestamp keeps the timer
    // from restarting, and the result still tells mousePressEvent whether to accept.
    if (event == lastPress_ && event->timestamp() == lastPressStamp_)
        return longPress_.pending();
    lastPress_ = event;
    lastPressStamp_ = event->timestamp();
    // Any new press drops an earlier pending long press.
    longPress_.cancel();
    if (event->button() != Qt::LeftButton || widget() == nullptr || widget()->isDisabled())
        return false;
    pressScene_ = event->scenePosition();
    longPress_.start(kLongPressMs, [this] { openMenu(); });
    // True makes mousePressEvent accept the press, so the moves and the release come to this item.
    return true;
}

void CupertinoContextMenuItem::pointerMoved(QMouseEvent *event)
{
    // With kSlop 18, a move from the press to an offset of (12,14) measures about 18.4 and
    // cancels; an offset of (10,10) measures about 14.1 and keeps the timer.
    if (longPress_.pending() && QLineF(event->scenePosition(), pressScene_).length() > kSlop)
        longPress_.cancel();
}

bool CupertinoContextMenuItem::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: pointerDown(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseMove: pointerMoved(static_cast<QMouseEvent *>(event)); break;
    case QEvent::MouseButtonRelease: longPress_.cancel(); break;
    default: break;
    }
    // Never intercepts, so the content still handles every event.
    return false;
}

void CupertinoContextMenuItem::mousePressEvent(QMouseEvent *event)
{
    if (pointerDown(event))
        event->accept();
    else
        event->ignore();
}

void CupertinoContextMenuItem::mouseMoveEvent(QMouseEvent *event)
{
    pointerMoved(event);
}

void CupertinoContextMenuItem::mouseReleaseEvent(QMouseEvent *)
{
    // A release before kLongPressMs cancels the menu.
    longPress_.cancel();
}
