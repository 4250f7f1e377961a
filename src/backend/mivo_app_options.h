#pragma once

// What an application root (MivoApp) and its session backend are made with.

#include "backend/extension_list.h"
#include "protocol/value.h"
#include "transport/mivo_backend_channel.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DataChannelFactory;
class MivoAppErrorsHandler;
class ObservableBootStatus;

// Makes the channel when the session is not to pick one from the page address (the in-process
// bridge in production mode).
using ChannelBuilder =
    std::function<MivoBackendChannel *(MivoBackendChannel::DisconnectHandler, MivoBackendChannel::MessageHandler)>;

// A bridge opened for an application nested inside a page ("lumobridge://" address).
struct EmbeddedLumoBridge {
    int port = 0;
    ChannelBuilder channelBuilder;
    std::shared_ptr<DataChannelFactory> dataChannelFactory;
    std::function<void()> close;
};

struct MivoAppOptions {
    QString pageUrl; // where the Python side is; see createBackendChannel
    QString assetsDir;
    QString bootScreenName = QStringLiteral("mivo");
    ValueMap bootScreenOptions;
    // The status the boot overlay shows; absent for nested applications (the backend then keeps
    // its own).
    QPointer<ObservableBootStatus> bootStatus;
    // Template of fatal error texts, with "{message}" and "{details}".
    std::optional<QString> appErrorMessage;
    // The id of the "MivoApp" control that hosts a nested application in its parent session.
    std::optional<int64_t> controlId;
    QPointer<MivoAppErrorsHandler> errorsHandler;
    std::optional<int> reconnectIntervalMs;
    std::optional<int> reconnectTimeoutMs;
    ValueMap args;
    bool forceBrowserChannel = false;
    ChannelBuilder channelBuilder;
    std::shared_ptr<DataChannelFactory> dataChannelFactory;
    // Opens a fresh bridge for each nested application that asks for one (production mode:
    // the embedded runtime's); empty where there is none.
    std::function<EmbeddedLumoBridge()> nestedBridgeFactory;
    // The application's extensions, consulted in order before the core extension.
    MivoExtensionList extensions;

    // Host facilities that tests replace.
    std::function<qint64()> clock;                     // wall-clock milliseconds
    std::function<void(const QString &)> printOutput;  // the Python program's console output
    // Remote peers back off by doubling the delay; this caps it so that the delay stays usable
    // (and within what a timer takes).
    int maxReconnectDelayMs = 60000;
};
