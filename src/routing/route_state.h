#pragma once

// The application's route: a URI path with optional query and fragment ("/settings?tab=2"),
// kept in step with the Python program through the page's "route" property and "route_change".

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

// The current route; notifies only when it really changes.
class RouteState : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY routeChanged)

public:
    using QObject::QObject;

    const QString &route() const { return route_; }
    void setRoute(const QString &route);

Q_SIGNALS:
    void routeChanged(const QString &route);

private:
    QString route_;
};

// What a route provider or the platform hands the router: a URI and an optional state object.
struct RouteInformation {
    QUrl uri;
    QVariant state;

    friend bool operator==(const RouteInformation &a, const RouteInformation &b)
    {
        return a.uri == b.uri && a.state == b.state;
    }
};

// Keeps the path ("/" when empty), the query and the fragment when present, and the state; drops
// scheme, authority and the rest: "app://x/a/b?x=1#f" → "/a/b?x=1#f", "" → "/".
RouteInformation normalizeRouteInformation(const RouteInformation &info);

// Route information ↔ route string.
struct RouteParser {
    static QString parseRouteInformation(const RouteInformation &info);
    static RouteInformation restoreRouteInformation(const QString &route);
};

// A provider that only keeps a value: the route of a session embedded in another application.
class MivoLocalRouteInformationProvider : public QObject {
    Q_OBJECT

public:
    explicit MivoLocalRouteInformationProvider(const RouteInformation &initial, QObject *parent = nullptr);

    const RouteInformation &value() const { return value_; }
    // The router's new information, normalised; stored and announced only when it differs.
    void routerReportsRouteInformation(const RouteInformation &info);

Q_SIGNALS:
    void valueChanged();

private:
    RouteInformation value_;
};
