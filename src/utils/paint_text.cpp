/*
 * Turns a laid-out text into one path of glyph outlines and hands it to paintPath, so text is
 * filled or stroked like any other shape.
 */
#include "utils/paint_text.h"

#include "utils/paint_painter.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

QPainterPath glyphOutlines(const QTextLayout &layout, QPointF at)
{
    QPainterPath out;
    // Winding fill keeps overlapping glyph outlines filled instead of cancelling each other out.
    out.setFillRule(Qt::WindingFill);
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            out.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + at));
    }
    return out;
}

void paintTextLayout(QPainter &painter, const QTextLayout &layout, QPointF at, const Paint &paint)
{
    paintPath(painter, glyphOutlines(layout, at), paint, paint.style == PaintStyle::Stroke);
}
