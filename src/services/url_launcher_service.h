#pragma once

// The "UrlLauncher" service: opens URLs with the desktop's handler (QDesktopServices, which on
// Linux starts xdg-open with the URL as its one argument, never through a shell).
//
// Methods: "launch_url" ("url": a string or {"url", "target"}; "mode"; "web_view_configuration";
// "browser_configuration"; "web_only_window_name") → null; "can_launch_url" ("url") → bool;
// "close_in_app_web_view", "open_window" → null (nothing to do on a desktop);
// "supports_launch_mode", "supports_close_for_launch_mode" ("mode") → bool.
//
// A desktop has no in-app web view: "inAppWebView" and "inAppBrowserView" are not supported
// modes, and a launch asking for one opens the URL in the browser.

#include "services/method_service.h"

#include <QUrl>

#include <functional>

class UrlLauncherService : public MethodService {
    Q_OBJECT

public:
    using Opener = std::function<bool(const QUrl &)>;
    // `open`: opens a URL (null: QDesktopServices::openUrl).
    UrlLauncherService(Control &control, Opener open, QObject *parent = nullptr);

    // Whether the desktop can open URLs with this scheme: a local file that exists, or a scheme
    // with a handler in the XDG MIME associations (mimeapps.list, mimeinfo.cache).
    static bool canOpen(const QUrl &url);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    Opener open_;
};

// Every launch mode, by its wire name.
bool isLaunchMode(const QString &mode);

MivoService *makeUrlLauncherService(Control &control, QObject *parent);
