#pragma once

// RichTextHeight: keeps the implicit height of a Text item showing rich text with a fixed line
// height at the height of its lines. Qt lays such text out at the pitch (its content height is
// the lines times the pitch) but reports an implicit height short of the last line by the
// difference between the pitch and the font's own line height; the item's bottom padding makes up
// for it, so that the item takes the room its lines take, as plain text does.

#include <QObject>

class QQuickItem;

class RichTextHeight : public QObject {
    Q_OBJECT

public:
    // Keeps `text`'s height (making its keeper when it has none).
    static void assign(QQuickItem *text);
    // Drops the keeper, if any, and the padding it added.
    static void remove(QQuickItem *text);

private Q_SLOTS:
    void fit();

private:
    explicit RichTextHeight(QQuickItem *text);

    QQuickItem *text_;
    bool fitting_ = false;
};
