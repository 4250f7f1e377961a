#pragma once

// The "SemanticsService": announcements to the screen reader and the desktop's accessibility
// settings.
//
// "announce_message" ("message" in string form, "rtl" and "assertiveness" required) and
// "announce_tooltip" ("message") put the text on an invisible alert item of the app's window and
// raise an accessibility alert for it, which AT-SPI passes to the screen reader; without a window
// nothing happens. "get_accessibility_features" answers the feature flags: navigation by
// assistive technology from Qt's accessibility state, animations and contrast from the desktop
// portal's settings where it runs, false otherwise.

#include "services/method_service.h"

#include <QPointer>

class QQuickItem;

// The desktop settings the features come from (the portal's "org.gnome.desktop.interface"
// "enable-animations", "org.gnome.desktop.a11y.interface" "high-contrast",
// "org.freedesktop.appearance" "contrast").
struct DesktopA11ySettings {
    bool animationsEnabled = true;
    bool highContrast = false;
};

class SemanticsService : public MethodService {
    Q_OBJECT

public:
    explicit SemanticsService(Control &control, QObject *parent = nullptr);
    ~SemanticsService() override;

    // The alert item of the last announcement (null before one); its accessible name is the text.
    QQuickItem *alertItem() const { return alert_; }

    static ValueMap features(bool assistiveTechnology, const DesktopA11ySettings &settings);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    void announce(const QString &text, bool assertive, bool rtl);

    QPointer<QQuickItem> alert_;
};

MivoService *makeSemanticsService(Control &control, QObject *parent);
