#pragma once

// The client-side timestamps of one event round trip, in nanoseconds on one steady clock
// (QElapsedTimer, CLOCK_MONOTONIC), -1 until reached.

#include <QElapsedTimer>

struct RoundStamps {
    qint64 press = -1;      // before the synthesized press is delivered
    qint64 sent = -1;       // the "click" message handed to the socket channel
    qint64 written = -1;    // its bytes written to the socket: when the channel's send returns with
                            // nothing left to write, else when the socket's bytesWritten is emitted
    qint64 arrived = -1;    // the patch's packet taken off the socket, before it is decoded
    qint64 handled = -1;    // the packet handled: decoded, control tree patched, elements updated
    qint64 frameStart = -1; // the frame that shows the new text: its first signal (afterAnimating)
    qint64 polished = -1;   // its polish (layout) done: beforeSynchronizing
    qint64 synced = -1;     // scene graph synchronised: afterSynchronizing
    qint64 rendered = -1;   // drawn: afterRendering
    qint64 swapped = -1;    // shown: frameSwapped
    int eventBytes = 0;     // the "click" packet
    int patchBytes = 0;     // the patch packet
};

// The clock every stamp is read from, and the round being stamped.
class RoundProbe {
public:
    RoundProbe() { clock_.start(); }
    qint64 now() const { return clock_.nsecsElapsed(); }
    RoundStamps &round() { return round_; }
    // Starts a round: every stamp cleared, the press taken now.
    void begin()
    {
        round_ = RoundStamps{};
        round_.press = now();
    }
    // Stamps `field` if it is not set yet.
    void mark(qint64 RoundStamps::*field)
    {
        if (round_.*field < 0)
            round_.*field = now();
    }

private:
    QElapsedTimer clock_;
    RoundStamps round_;
};
