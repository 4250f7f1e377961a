#pragma once

// Services a desktop host answers without doing anything:
// - "HapticFeedback": "heavy_impact", "light_impact", "medium_impact", "vibrate",
//   "selection_click" ask for a haptic pattern; a desktop has no haptics, so each answers null.
// - "BrowserContextMenu": "disable_menu", "enable_menu" switch a web browser's own context menu;
//   a native window has none, so each answers null.

#include "services/method_service.h"

#include <QStringList>

class NoOpService : public MethodService {
    Q_OBJECT

public:
    NoOpService(Control &control, QString serviceName, QStringList methods, QObject *parent = nullptr);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    QStringList methods_;
};

MivoService *makeHapticFeedbackService(Control &control, QObject *parent);
MivoService *makeBrowserContextMenuService(Control &control, QObject *parent);
