#pragma once

// The desktop's file dialogs for the file picker: the XDG desktop portal's FileChooser over
// D-Bus where the portal runs (the desktop's own dialog, also inside a sandbox), otherwise Qt
// Quick's file and folder dialogs (QtQuick.Dialogs) shown in the app's window. The portal is
// tried first; a bus without it falls back at once.
//
// Qt Quick apps have no QtWidgets (QFileDialog needs a QApplication), so the fallback is the
// Quick dialog: no extra library, and it follows the window.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QQuickItem;

struct FileDialogRequest {
    enum class Mode { Open, OpenMultiple, Save, Directory };
    Mode mode = Mode::Open;
    QString title;
    QString initialDirectory;
    QString fileName; // Save: the proposed name
    // Named groups of glob patterns ("Images", {"*.png", "*.jpg"}); empty: any file.
    QList<QPair<QString, QStringList>> filters;
};

// The chosen paths; empty when the user cancelled.
using FileDialogDone = std::function<void(const QStringList &paths)>;
// Shows a dialog for a request; `host` is an item of the app's window (null without one).
using FileDialogRunner = std::function<void(const FileDialogRequest &request, QQuickItem *host, FileDialogDone done)>;

// The portal first, then the Quick dialog.
void runDesktopFileDialog(const FileDialogRequest &request, QQuickItem *host, FileDialogDone done);
// The Quick dialog alone. It is created in the window's content item with the object name
// "harboltFileDialog" (a FileDialog, or a FolderDialog for directories), so that a test can find
// it, choose and accept.
void runQuickFileDialog(const FileDialogRequest &request, QQuickItem *host, FileDialogDone done);
