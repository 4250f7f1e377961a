#pragma once

// URL values: an address with an optional target ("_blank" opens in an external application).

#include "protocol/value.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

struct UrlValue {
    QString url;
    std::optional<QString> target;
    friend bool operator==(const UrlValue &, const UrlValue &) = default;
};

// A text is the address; {"url", "target"} adds a target; anything else → not set.
std::optional<UrlValue> parseUrl(const Value &value);

// How a URL is opened: in an external application (a browser for web addresses) or as the
// platform decides.
enum class UrlLaunchMode { PlatformDefault, ExternalApplication };
UrlLaunchMode launchModeFor(const UrlValue &url);

// Opens the address. The opener can be replaced (tests, embedding hosts); it returns whether the
// URL was handed on.
using UrlOpener = std::function<bool(const QUrl &, UrlLaunchMode)>;
void setUrlOpener(UrlOpener opener);
bool openUrl(const UrlValue &url);
