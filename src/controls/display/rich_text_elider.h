#pragma once

// RichTextElider: keeps a Text item's rich text (texts with spans) cut to a number of lines with
// an ellipsis, which Qt does only for plain text. It holds the full text and writes the cut one
// into the item now and whenever the item's width changes.

#include <QFont>
#include <QObject>
#include <QString>

class QQuickItem;

class RichTextElider : public QObject {
    Q_OBJECT

public:
    // Elides `html` in `text` to `maxLines` lines (making the item's elider when it has none).
    static void assign(QQuickItem *text, const QString &html, const QFont &font, int maxLines);
    // Drops the item's elider, if any (the caller writes the text it wants).
    static void remove(QQuickItem *text);

private:
    explicit RichTextElider(QQuickItem *text);
    void elide();

    QQuickItem *text_;
    QString html_;
    QFont font_;
    int maxLines_ = 0;
};
