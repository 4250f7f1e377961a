#pragma once

// Elision of rich text, which Qt's text items do not elide: the text is laid out at a width, and
// when it takes more than a number of lines it is cut after the last of them with an ellipsis
// ("…", in the format of the character before it) that still fits on that line.

#include <QFont>
#include <QString>

// `html` laid out at `width` with `font` as the default font; unchanged (the same text) when it
// fits in `maxLines` lines, otherwise the cut text as HTML.
QString elideRichText(const QString &html, const QFont &font, qreal width, int maxLines);
