#pragma once

// The "Share" service: "share_text", "share_uri" and "share_files", each answering
// {"status": "success" | "dismissed" | "unavailable", "raw": the host's answer text}.
//
// The arguments are checked first (an empty request, an empty text or file list, a file map
// without a path and with bad "data" fail). A Linux desktop offers no share sheet (the desktop
// portal has none), so a checked request answers "unavailable".

#include "services/method_service.h"

#include <QByteArray>
#include <QList>
#include <QRectF>

// One file to share: a path, or bytes with their MIME type; `name` as the receiver sees it.
struct ShareFile {
    QString path;
    QByteArray data;
    QString mimeType;
    QString name;
};

struct ShareRequest {
    std::optional<QString> text, title, subject, uri;
    QList<ShareFile> files;
    std::optional<QRectF> origin;
    QStringList excludedActivities; // known iOS activity names only
};

// The request of a share method, checked; throws with the method's error texts.
ShareRequest shareRequest(const QString &method, const Value &args);

class ShareService : public MethodService {
    Q_OBJECT

public:
    explicit ShareService(Control &control, QObject *parent = nullptr);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;
};

MivoService *makeShareService(Control &control, QObject *parent);
