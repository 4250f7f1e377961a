#pragma once

// The baselines: packets of the click event's and the patch's sizes bounced off the Python echo
// peer (click_app.py) over the same transport, with the same length framing.
//   rawPingPong      a blocking socket: one write, one blocking read (the transport and the
//                    peer's loop, nothing of the client)
//   channelPingPong  the client's socket channel driven by the Qt event loop, as the session
//                    uses it (the transport plus the client's socket handling)
// Each returns the round trips in nanoseconds; empty when the peer cannot be reached.

#include <QString>

#include <vector>

std::vector<double> rawPingPong(const QString &address, int requestBytes, int replyBytes, int rounds);
std::vector<double> channelPingPong(const QString &address, int requestBytes, int replyBytes, int rounds);
