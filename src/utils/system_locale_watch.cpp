/*
 * Turns the application's locale-change events into one changed() signal shared by every listener.
 */
#include "utils/system_locale_watch.h"

#include <QCoreApplication>
#include <QEvent>

// With no application object yet, the watch has no parent and installs no filter.
SystemLocaleWatch::SystemLocaleWatch() : QObject(QCoreApplication::instance())
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

SystemLocaleWatch &SystemLocaleWatch::instance()
{
    // Owned by the application object, which deletes it when it goes.
    static SystemLocaleWatch *watch = new SystemLocaleWatch();
    return *watch;
}

bool SystemLocaleWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        Q_EMIT changed();
    // The base result is returned, so the event still reaches the application.
    return QObject::eventFilter(watched, event);
}
