/*
 * Succeeds at once: onConnected runs on the next event-loop turn, and the failure handler is never
 * called.
 */
#include "transport/browser_backend_channel.h"

#include <QTimer>

void MivoJavaScriptBackendChannel::connect(ConnectedHandler onConnected, FailedHandler)
{
    QTimer::singleShot(0, this, [onConnected] { onConnected(); });
}
