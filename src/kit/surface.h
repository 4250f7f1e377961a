#pragma once

// Surface: the Material surface of a control, one item with one paint. The item's rectangle is
// the box; what it draws, bottom up:
//   - the elevation shadow (the key and ambient shadows of `elevation`, elevation.h) and any
//     box shadows given with a decoration, painted once per shape, size and pixel ratio
//     (shadow_paint.h) and reaching out of the box;
//   - the fill inside the shape: a color, or a whole box decoration (gradient, image, blend mode);
//   - the state layer: `stateColor` over the fill at the token opacity of the strongest state
//     (dragged 0.16, pressed 0.10, focused 0.10, hovered 0.08; kit_tokens.h), cut to the shape;
//   - the ripple (ink_splash.h): started when `pressed` turns true (at `pressPosition`) while a
//     `rippleColor` is set, cut to the shape; with a `splashRadius` above 0, a disc of that
//     radius centred in the box instead;
//   - the border: the shape's side, or the decoration's border (with `borderOnForeground`, over
//     the content instead);
//   - the focus ring while `focusVisible`: outside the shape (kFocusRingWidth wide,
//     kFocusRingOffset away), in `focusRingColor`, by default the theme's secondary color.
// `disabled` fades the fill and the border to the disabled container opacity (0.12) and drops
// the shadow and the state layer; the element fades its own content (kDisabledContentOpacity).
//
// Content: children of the surface are its content (C++ owners parent them to
// `contentParent()`). With `clip`, the content is cut to the shape, anti-aliased: a shape that is
// a plain rectangle clips like any item; other shapes are cut by a mask (surface_clip.h) with a
// shader on GPU scene graphs and by two render nodes with the software one.
//
// Shapes: `radius` (a rounded rectangle), `shape` (an outlined border's wire value, e.g.
// {"_type": "stadium"}, read in C++ against `theme`), or from C++ `setShape(OutlinedBorder)` and
// `setDecoration(BoxDecoration)` (its rectangle with radii or circle). `borderColor` and
// `borderWidth` give a side from QML (inside the edge).
//
// Cheap by construction: the fill of a plain rectangle is one rectangle node; shadows, painted
// fills, the ripple and the focus ring are scene graph nodes made when first needed; the only
// child items it makes are the clip's (when clipping a shape) and the foreground border's.
//
// QML:
//   Surface {
//       color: theme.surfaceContainerLow; radius: 12; elevation: 1
//       stateColor: theme.onSurface; rippleColor: ...
//       hovered: interaction.hovered; pressed: interaction.pressed
//       pressPosition: interaction.pressPosition; focusVisible: interaction.focusVisible
//       clip: true
//       ... content ...
//   }

#include "render/theme_object.h"
#include "utils/box_decoration.h"
#include "utils/control_enums.h"
#include "utils/shapes.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class ImageFetch;
class InkSplash;
class SurfaceBorder;
class SurfaceClip;

class Surface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY appearanceChanged)
    Q_PROPERTY(QVariant shape READ shapeValue WRITE setShapeValue NOTIFY appearanceChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY appearanceChanged)
    Q_PROPERTY(double borderWidth READ borderWidth WRITE setBorderWidth NOTIFY appearanceChanged)
    Q_PROPERTY(bool borderOnForeground READ borderOnForeground WRITE setBorderOnForeground NOTIFY appearanceChanged)
    Q_PROPERTY(double elevation READ elevation WRITE setElevation NOTIFY appearanceChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor stateColor READ stateColor WRITE setStateColor NOTIFY stateChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY stateChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY stateChanged)
    Q_PROPERTY(bool focusVisible READ focusVisible WRITE setFocusVisible NOTIFY stateChanged)
    Q_PROPERTY(bool dragged READ dragged WRITE setDragged NOTIFY stateChanged)
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY stateChanged)
    Q_PROPERTY(QPointF pressPosition READ pressPosition WRITE setPressPosition NOTIFY stateChanged)
    Q_PROPERTY(QColor rippleColor READ rippleColor WRITE setRippleColor NOTIFY stateChanged)
    Q_PROPERTY(QColor focusRingColor READ focusRingColor WRITE setFocusRingColor NOTIFY stateChanged)
    // Shadows QQuickItem::clip: here the content is cut to the shape (anti-aliased), and the
    // surface's own shadow and focus ring are never cut.
    Q_PROPERTY(bool clip READ clipsContent WRITE setClipsContent NOTIFY clipChanged)
    Q_PROPERTY(ThemeObject *theme READ theme WRITE setTheme NOTIFY appearanceChanged)

public:
    explicit Surface(QQuickItem *parent = nullptr);
    ~Surface() override;

    // ---- shape, fill, border, elevation ----
    QColor color() const { return look_.fill.color.value_or(QColor()); }
    void setColor(const QColor &color);
    double radius() const { return look_.shape.radius.topLeft; }
    void setRadius(double radius);
    QVariant shapeValue() const { return shapeValue_; }
    void setShapeValue(const QVariant &value);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor &color);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    bool borderOnForeground() const { return borderOnForeground_; }
    void setBorderOnForeground(bool on);
    double elevation() const { return elevation_; }
    void setElevation(double elevation);
    QColor shadowColor() const { return shadowColor_; }
    void setShadowColor(const QColor &color);
    ThemeObject *theme() const { return theme_; }
    void setTheme(ThemeObject *theme);

    // From C++: an outlined border (its side is the border), or a whole box decoration (its
    // shape, fill, border and shadows; the elevation's shadows come on top). Each replaces what
    // the other set.
    void setShape(const OutlinedBorder &shape);
    void setDecoration(const BoxDecoration &decoration);
    const OutlinedBorder &shape() const { return look_.shape; }
    // Right-to-left text around the surface: a decoration image that follows the text direction
    // is mirrored.
    void setRightToLeft(bool rtl);

    // ---- states ----
    QColor stateColor() const { return stateColor_; }
    void setStateColor(const QColor &color);
    bool hovered() const { return hovered_; }
    void setHovered(bool on);
    bool pressed() const { return pressed_; }
    void setPressed(bool on);
    bool focusVisible() const { return focusVisible_; }
    void setFocusVisible(bool on);
    bool dragged() const { return dragged_; }
    void setDragged(bool on);
    bool disabled() const { return disabled_; }
    void setDisabled(bool on);
    QPointF pressPosition() const { return pressPosition_; }
    void setPressPosition(QPointF position);
    QColor rippleColor() const { return rippleColor_; }
    void setRippleColor(const QColor &color);
    double splashRadius() const { return splashRadius_; }
    void setSplashRadius(double radius) { splashRadius_ = radius; }
    QColor focusRingColor() const { return focusRingColor_; }
    void setFocusRingColor(const QColor &color);
    // The ripple at `position` (box coordinates), without a press state (a programmatic tap).
    Q_INVOKABLE void startRipple(QPointF position);
    // The ripple of the last press; null before the first one.
    InkSplash *ripple() const { return ripple_; }
    // The opacity of the state layer for the current states (0 without a state color).
    double stateLayerOpacity() const;
    // All that the surface draws, its shadows and focus ring included, in its coordinates (the
    // box itself is (0, 0) to its size).
    QRectF paintedBounds() const;

    // ---- content ----
    bool clipsContent() const { return clip_ != ClipBehavior::None; }
    void setClipsContent(bool clip);
    ClipBehavior clipBehavior() const { return clip_; }
    // "none" leaves the content uncut; "hardEdge" cuts without anti-aliasing; the others cut
    // anti-aliased.
    void setClipBehavior(ClipBehavior behavior);
    // Where the content belongs: the clip's holder while clipping, the surface otherwise.
    QQuickItem *contentParent() const;
    // The surface's own items (clip, foreground border), which are not content.
    bool isOwnItem(const QQuickItem *item) const;

Q_SIGNALS:
    void appearanceChanged();
    void stateChanged();
    void clipChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void updatePolish() override;
    void releaseResources() override;

private:
    friend class SurfaceBorder;

    // What the surface draws, apart from the states.
    struct Look {
        OutlinedBorder shape;           // the outline (its side: the border, if any)
        BoxDecoration fill;             // color, gradient, image, blend mode, four-sided border
        std::vector<BoxShadow> shadows; // the decoration's own shadows
    };
    enum Dirty : unsigned { ShadowDirty = 1, BodyDirty = 2, RippleDirty = 4, RingDirty = 8, AllDirty = 15 };

    void changed(unsigned dirty);
    void decodeShapeValue();
    void updateSide();
    void updateForeground();
    void updateClip();
    void moveStrayContent();
    std::vector<BoxShadow> shadows() const;
    // The side drawn along the shape (from the outlined border or the QML border settings).
    std::optional<BorderSide> side() const;
    QColor fadedIfDisabled(QColor color) const;
    QColor ringColor() const;
    // Paints the fill, state layer and border (unless on the foreground) into `painter` at `rect`.
    void paintBody(QPainter &painter, const QRectF &rect) const;
    void paintBorder(QPainter &painter, const QRectF &rect) const;
    // How far the border reaches out of the box (a stroke aligned outside).
    double borderOutset() const;
    bool bodyIsPlainRectangle() const;

    Look look_;
    QVariant shapeValue_;
    QColor borderColor_;
    double borderWidth_ = 0;
    bool borderOnForeground_ = false;
    double elevation_ = 0;
    QColor shadowColor_;
    QPointer<ThemeObject> theme_;
    bool rtl_ = false;

    QColor stateColor_, rippleColor_, focusRingColor_;
    double splashRadius_ = 0; // 0: the ripple grows from the press to cover the box
    QPointF pressPosition_;
    bool hovered_ = false, pressed_ = false, focusVisible_ = false, dragged_ = false, disabled_ = false;

    ClipBehavior clip_ = ClipBehavior::None;
    std::unique_ptr<SurfaceClip> clipper_;
    SurfaceBorder *foreground_ = nullptr;
    InkSplash *ripple_ = nullptr;
    ImageFetch *fetch_ = nullptr; // the decoration image, made for the first one
    unsigned dirty_ = AllDirty;
};
