/*
 * Holds the current route string, reduces route information to path, query and fragment, and
 * converts it to and from a string. RouteState and the local provider both compare before storing,
 * so an equal value emits nothing. The provider normalises first, so URIs that differ only in
 * scheme or host count as equal.
 */
#include "routing/route_state.h"

void RouteState::setRoute(const QString &route)
{
    if (route == route_)
        return;
    route_ = route;
    Q_EMIT routeChanged(route_);
}

RouteInformation normalizeRouteInformation(const RouteInformation &info)
{
    QUrl uri;
    const QString path = info.uri.path(QUrl::FullyEncoded);
    uri.setPath(path.isEmpty() ? QStringLiteral("/") : path, QUrl::StrictMode);
    if (info.uri.hasQuery())
        uri.setQuery(info.uri.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (info.uri.hasFragment())
        uri.setFragment(info.uri.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return {uri, info.state};
}

QString RouteParser::parseRouteInformation(const RouteInformation &info)
{
    return info.uri.toString(QUrl::FullyEncoded);
}

RouteInformation RouteParser::restoreRouteInformation(const QString &route)
{
    return {QUrl(route), {}};
}

MivoLocalRouteInformationProvider::MivoLocalRouteInformationProvider(const RouteInformation &initial, QObject *parent)
    : QObject(parent), value_(normalizeRouteInformation(initial))
{
}

void MivoLocalRouteInformationProvider::routerReportsRouteInformation(const RouteInformation &info)
{
    const RouteInformation normalized = normalizeRouteInformation(info);
    // The state takes part in the comparison, so the same URI with a new state is still stored and
    // announced.
    if (normalized == value_)
        return;
    value_ = normalized;
    Q_EMIT valueChanged();
}
