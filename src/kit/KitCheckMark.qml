import QtQuick

// KitCheckMark: the check of a checkbox (or of a radio in check-mark style), or the dash of a
// mixed checkbox, stroked in `color` across the box it fills. `progress` (0–1) draws the check
// part-way, so that checking animates.
Canvas {
    id: mark

    property color color: "white"
    property bool mixed: false
    property real progress: 1
    property real lineWidth: 2

    onColorChanged: requestPaint()
    onMixedChanged: requestPaint()
    onProgressChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        if (progress <= 0)
            return;
        ctx.strokeStyle = mark.color;
        ctx.lineWidth = mark.lineWidth;
        ctx.lineCap = "butt";
        ctx.lineJoin = "miter";
        const w = width, h = height;
        ctx.beginPath();
        if (mixed) {
            const half = w * 0.28 * progress;
            ctx.moveTo(w / 2 - half, h / 2);
            ctx.lineTo(w / 2 + half, h / 2);
        } else {
            // Two legs: down to the corner, then up to the right; `progress` runs along both.
            const a = [w * 0.22, h * 0.52], b = [w * 0.42, h * 0.72], c = [w * 0.8, h * 0.3];
            const first = Math.hypot(b[0] - a[0], b[1] - a[1]);
            const second = Math.hypot(c[0] - b[0], c[1] - b[1]);
            let along = (first + second) * progress;
            ctx.moveTo(a[0], a[1]);
            const t1 = Math.min(1, along / first);
            ctx.lineTo(a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1);
            along -= first;
            if (along > 0) {
                const t2 = Math.min(1, along / second);
                ctx.lineTo(b[0] + (c[0] - b[0]) * t2, b[1] + (c[1] - b[1]) * t2);
            }
        }
        ctx.stroke();
    }
}
