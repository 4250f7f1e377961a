/*
 * Admits an update only when strictly more than the interval has passed since the last admitted
 * one.
 */
#include "controls/gestures/update_throttle.h"

bool UpdateThrottle::admit(qint64 nowMs, qint64 intervalMs)
{
    if (nowMs - last_ <= intervalMs)
        return false;
    last_ = nowMs;
    return true;
}
