/*
 * Provides services that accept a fixed set of method names and resolve each one with an empty
 * answer, rejecting any other name through rejectUnknown. The two factories differ only in service
 * name and method list.
 */
#include "services/feedback_services.h"

NoOpService::NoOpService(Control &control, QString serviceName, QStringList methods, QObject *parent)
    : MethodService(control, std::move(serviceName), parent), methods_(std::move(methods))
{
}

void NoOpService::handle(const QString &method, const Value &, MethodReply reply)
{
    // Method names are matched exactly and case-sensitively, and the arguments are never read.
    if (!methods_.contains(method)) {
        rejectUnknown(method, reply);
        return;
    }
    reply.resolve();
}

MivoService *makeHapticFeedbackService(Control &control, QObject *parent)
{
    return new NoOpService(control, QStringLiteral("HapticFeedback"),
                           {QStringLiteral("heavy_impact"), QStringLiteral("light_impact"),
                            QStringLiteral("medium_impact"), QStringLiteral("vibrate"),
                            QStringLiteral("selection_click")},
                           parent);
}

MivoService *makeBrowserContextMenuService(Control &control, QObject *parent)
{
    return new NoOpService(control, QStringLiteral("BrowserContextMenu"),
                           {QStringLiteral("disable_menu"), QStringLiteral("enable_menu")}, parent);
}
