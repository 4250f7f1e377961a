#pragma once

// SystemLocaleWatch: tells when the system's locales change. The platform sends the change to
// the application object (not to each window), so one filter on the application hears it for
// everyone who asks.

#include <QObject>

class SystemLocaleWatch : public QObject {
    Q_OBJECT

public:
    // The watch of this process; made (and its filter installed) on first use, once an
    // application object exists.
    static SystemLocaleWatch &instance();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SystemLocaleWatch();
};
