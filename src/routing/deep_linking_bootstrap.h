#pragma once

// Keeps a deep link that the platform delivers before the router exists: installed by the entry
// point first thing, it captures the first non-empty route information pushed to it; the page takes
// that as its initial route and marks the router ready, which removes the bootstrap.

#include "routing/route_state.h"

#include <optional>

class MivoDeepLinkingBootstrap {
public:
    static MivoDeepLinkingBootstrap &instance();

    void install();
    bool isInstalled() const { return installed_; }
    // A route pushed by the platform; true when the bootstrap took it (the first non-empty one
    // while installed), false to let the platform's usual handling go on.
    bool didPushRouteInformation(const RouteInformation &info);
    // The captured route information, once; cleared by taking it.
    std::optional<RouteInformation> takeCaptured();
    void markRouterReady();

private:
    bool installed_ = false;
    std::optional<RouteInformation> captured_;
};
