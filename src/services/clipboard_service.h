#pragma once

// The "Clipboard" service on the system clipboard (QClipboard).
//
// Methods: "set" ("data": text) → null; "get" → text or null; "set_image" ("data": image bytes,
// or a list of integers 0–255) → null; "get_image" → PNG bytes or null; "set_files" ("files":
// list, each element in string form, a path or a file URL) → true; "get_files" → list of paths.
// Files travel as a URI list ("text/uri-list"), as file managers put them.

#include "services/method_service.h"

class ClipboardService : public MethodService {
    Q_OBJECT

public:
    explicit ClipboardService(Control &control, QObject *parent = nullptr);

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;
};

MivoService *makeClipboardService(Control &control, QObject *parent);
