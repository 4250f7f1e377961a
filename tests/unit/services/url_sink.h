#pragma once

// Receives what the desktop would be asked to open (installed with QDesktopServices::setUrlHandler).
// It lives in a header of its own: moc reads it here rather than in the test file, whose raw JSON
// strings with "//" inside macro arguments moc's preprocessor cannot follow.

#include <QList>
#include <QObject>
#include <QUrl>

class UrlSink : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};
