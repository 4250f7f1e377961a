/*
 * Keeps the host program's copy of this area's brightness, media facts and size up to date.
 * Changes to the enclosing area's size, the window's screen, palettes and the system locale all
 * lead to `scheduleCheck`, which merges them into one queued `check`. `check` sends brightness and
 * media only when they differ from what the backend holds, and sends everything while the backend
 * is not connected. A new size is kept in `pendingSize_` and sent through the single-shot
 * `debounce_` timer, or at once before connection. `attach` must run again whenever the item's
 * parent or scene changes, because both the area and the window are found from the tree.
 */
#include "controls/page/page_media_reporter.h"

#include "backend/mivo_backend.h"
#include "render/mivo_app.h"
#include "utils/device_info.h"
#include "utils/system_locale_watch.h"

#include <QLocale>
#include <QQuickWindow>

PageMediaReporter::PageMediaReporter(QQuickItem *parent) : QQuickItem(parent)
{
    // The item draws nothing; it exists only to watch its surroundings.
    setFlag(ItemHasContents, false);
    debounce_.setSingleShot(true);
    debounce_.setInterval(kResizeDebounceMs);
    // Every `debounce_.start()` in `check` restarts the countdown, so only the last size of a
    // burst is sent.
    connect(&debounce_, &QTimer::timeout, this, &PageMediaReporter::reportSize);
    // The 24-hour setting follows the system's locale.
    connect(&SystemLocaleWatch::instance(), &SystemLocaleWatch::changed, this, &PageMediaReporter::scheduleCheck);
    // An item built with a parent finds its area and window here; `itemChange` covers later moves.
    attach();
}

PageMediaReporter::~PageMediaReporter()
{
    // Undoes the `installEventFilter` from `attach`.
    if (window_)
        window_->removeEventFilter(this);
}

PageMediaData PageMediaReporter::currentMedia() const
{
    PageMediaData media;
    // With no window the ratio is 1.0.
    media.devicePixelRatio = window_ ? window_->effectiveDevicePixelRatio() : 1.0;
    const QSizeF size = area_ ? area_->size() : QSizeF();
    // A square or missing area (0 × 0) counts as Portrait; for example, 800 × 600 is Landscape.
    media.orientation = size.width() > size.height() ? Orientation::Landscape : Orientation::Portrait;
    // A 24-hour clock when the system's short time format has no AM/PM part.
    media.alwaysUse24HourFormat =
        !QLocale::system().timeFormat(QLocale::ShortFormat).contains(u'a', Qt::CaseInsensitive);
    return media;
}

void PageMediaReporter::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Both the area and the window depend on where the item sits in the tree.
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        attach();
}

void PageMediaReporter::attach()
{
    MivoApp *area = parentItem() ? MivoApp::enclosing(parentItem()) : nullptr;
    if (area != area_) {
        // Drops every connection from the old area to this item, so its resizes stop scheduling
        // checks.
        if (area_)
            disconnect(area_, nullptr, this, nullptr);
        area_ = area;
        if (area_) {
            connect(area_, &QQuickItem::widthChanged, this, &PageMediaReporter::scheduleCheck);
            connect(area_, &QQuickItem::heightChanged, this, &PageMediaReporter::scheduleCheck);
        }
    }
    if (window() != window_) {
        if (window_)
            window_->removeEventFilter(this);
        window_ = window();
        if (window_) {
            window_->installEventFilter(this);
            connect(window_, &QWindow::screenChanged, this, &PageMediaReporter::scheduleCheck);
        }
    }
    // Runs even when nothing changed, so the first attach leads to a first report.
    scheduleCheck();
}

bool PageMediaReporter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
    // A palette change leads to a recheck; `check` reads the host brightness again.
    case QEvent::PaletteChange: scheduleCheck(); break;
    default: break;
    }
    // The event is only observed, never consumed.
    return QQuickItem::eventFilter(watched, event);
}

// Several changes in one event (width and height of one resize) make one check.
void PageMediaReporter::scheduleCheck()
{
    if (checkQueued_)
        return;
    checkQueued_ = true;
    // Queued, so the check runs after the current event. A resize that emits `widthChanged` and
    // then `heightChanged` sets the flag once and gives one check.
    QMetaObject::invokeMethod(
        this,
        [this] {
            checkQueued_ = false;
            check();
        },
        Qt::QueuedConnection);
}

void PageMediaReporter::check()
{
    MivoBackend *backend = area_ ? area_->backend() : nullptr;
    if (!backend || backend->isDisposed() || !area_)
        return;
    const bool connected = backend->isConnected();
    const Brightness brightness = hostBrightness();
    // While not connected, brightness and media are sent on every check even if they are equal.
    if (brightness != backend->platformBrightness() || !connected)
        backend->updateBrightness(brightness);
    const PageMediaData media = currentMedia();
    if (!(media == backend->media()) || !connected)
        backend->updateMedia(media, control_);

    const QSizeF size = area_->size();
    // A size with zero width or height is never reported.
    if (size.isEmpty())
        return;
    if (size == backend->pageSize()) {
        // Back to the size the program has: a report of a size passed on the way is stale.
        debounce_.stop();
        return;
    }
    pendingSize_ = size;
    // For example, sizes 800, 810 and 820 arriving 30 ms apart give one report of 820, 100 ms
    // after the last. Before connection the size goes out at once.
    if (connected)
        debounce_.start();
    else
        reportSize();
}

void PageMediaReporter::reportSize()
{
    MivoBackend *backend = area_ ? area_->backend() : nullptr;
    // The backend may have been disposed between the timer's start and its firing.
    if (!backend || backend->isDisposed())
        return;
    // A null `control_` stands for the page, as the header says.
    backend->updatePageSize(pendingSize_, control_);
}
