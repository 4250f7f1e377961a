/*
 * Keeps one process-wide timer, started by begin(), and logs each marked step's elapsed time.
 */
#include "app/startup_timeline.h"

#include "utils/log.h"

#include <QElapsedTimer>

namespace {

QElapsedTimer &sinceMain()
{
    static QElapsedTimer timer;
    return timer;
}

} // namespace

namespace startup_timeline {

void begin()
{
    if (!sinceMain().isValid())
        sinceMain().start();
}

void mark(const char *step)
{
    // Marks made before begin() are dropped.
    if (!sinceMain().isValid())
        return;
    // 1234567 ns prints as "1.2".
    qCDebug(lcApp).noquote() << QStringLiteral("Start-up: %1 at %2 ms")
                                    .arg(QLatin1String(step))
                                    .arg(double(sinceMain().nsecsElapsed()) / 1e6, 0, 'f', 1);
}

} // namespace startup_timeline
