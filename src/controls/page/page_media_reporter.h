#pragma once

// PageMediaReporter: a 0 × 0 item that the top view (or, while there is no view, the page) places
// in the tree. It reports the session's area to the Python program: the platform brightness and
// the media facts (device pixel ratio, orientation, 24-hour clock) whenever they differ from what
// the session stored, and the size. Before the first size report ("connected") everything is
// reported at once, which lets the registration go ahead; afterwards a size change is reported
// 100 ms after the last one of a burst, so dragging a window edge sends one "resize" per pause.

#include "models/page_media_data.h"

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QTimer>

class Control;
class MivoApp;
class MivoBackend;

class PageMediaReporter : public QQuickItem {
    Q_OBJECT

public:
    static constexpr int kResizeDebounceMs = 100;

    explicit PageMediaReporter(QQuickItem *parent = nullptr);
    ~PageMediaReporter() override;

    // The control the size and media are reported for (the page when not set).
    void setControl(Control *control) { control_ = control; }

    // The media facts of the host now.
    PageMediaData currentMedia() const;

    // Compares with the session's stored values and reports what differs.
    void check();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void scheduleCheck();
    void reportSize();

    QPointer<Control> control_;
    QPointer<MivoApp> area_;
    QPointer<QQuickWindow> window_;
    QTimer debounce_;
    QSizeF pendingSize_;
    bool checkQueued_ = false;
};
