/*
 * A process-wide bootstrap that, between install and markRouterReady, holds at most one pushed
 * route; takeCaptured hands it out once and leaves it empty.
 */
#include "routing/deep_linking_bootstrap.h"

MivoDeepLinkingBootstrap &MivoDeepLinkingBootstrap::instance()
{
    static MivoDeepLinkingBootstrap bootstrap;
    return bootstrap;
}

void MivoDeepLinkingBootstrap::install()
{
    installed_ = true;
}

bool MivoDeepLinkingBootstrap::didPushRouteInformation(const RouteInformation &info)
{
    if (!installed_ || captured_ || info.uri.isEmpty())
        return false;
    captured_ = info;
    return true;
}

std::optional<RouteInformation> MivoDeepLinkingBootstrap::takeCaptured()
{
    return std::exchange(captured_, std::nullopt);
}

void MivoDeepLinkingBootstrap::markRouterReady()
{
    // captured_ is left as it is, so a route not yet taken can still be taken after this call.
    installed_ = false;
}
