// The kit's Surface drawn offscreen: every shape at every elevation level (the fill inside the
// shape only, the shadow below the box rather than above it), the state layers over a known
// fill, the disabled opacities, the focus ring, and the ripple cut to the shape.

#include "kit/ink_splash.h"
#include "kit/kit_tokens.h"
#include "kit/surface.h"
#include "support/render_fixture.h"
#include "utils/shapes.h"

#include <QQmlComponent>

#include <cmath>

namespace {

const QColor kFill(0x21, 0x96, 0xf3);
// Where the surfaces under test lie: 80 × 60 at (60, 60).
const QRectF kBox(60, 60, 80, 60);

class SurfaceTest : public RenderTest {
protected:
    Surface *surface = nullptr;

    void SetUp() override
    {
        RenderTest::SetUp();
        surface = new Surface(window->contentItem());
        surface->setPosition(kBox.topLeft());
        surface->setSize(kBox.size());
        surface->setColor(kFill);
    }
};

OutlinedBorder shapeOf(OutlinedBorder::Type type, double radius)
{
    OutlinedBorder shape;
    shape.type = type;
    shape.radius = BorderRadius::all(radius);
    return shape;
}

int gray(const QImage &image, QPointF p)
{
    return qGray(pixelAt(image, p.toPoint()).rgb());
}

// Each channel of `actual` within `tolerance` of `expected`.
::testing::AssertionResult near(QColor actual, QColor expected, int tolerance = 3)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// `over` at `opacity` over the opaque `under`.
QColor blend(QColor over, double opacity, QColor under)
{
    auto c = [&](int o, int u) { return int(std::lround(o * opacity + u * (1 - opacity))); };
    return QColor(c(over.red(), under.red()), c(over.green(), under.green()), c(over.blue(), under.blue()));
}

TEST_F(SurfaceTest, EveryShapeAtEveryElevationFillsItsShapeAndCastsItsShadowDownwards)
{
    struct Shape {
        const char *name;
        OutlinedBorder shape;
        bool roundCorners; // the box's corner pixel lies outside the shape
    };
    const Shape shapes[] = {
        {"rectangle", OutlinedBorder{}, false},
        {"rounded", shapeOf(OutlinedBorder::Type::RoundedRectangle, 16), true},
        {"stadium", shapeOf(OutlinedBorder::Type::Stadium, 0), true},
        {"circle", shapeOf(OutlinedBorder::Type::Circle, 0), true},
        {"beveled", shapeOf(OutlinedBorder::Type::BeveledRectangle, 16), true},
        {"continuous", shapeOf(OutlinedBorder::Type::ContinuousRectangle, 24), true},
    };
    const QPointF center = kBox.center();
    // The circle is the circle of the shorter side: its top and bottom are the box's.
    const QPointF above(center.x(), kBox.top() - 3), below(center.x(), kBox.bottom() + 3);
    for (const Shape &s : shapes) {
        int lastBelow = 255;
        for (const double elevation : kit::kElevationLevels) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(elevation));
            surface->setShape(s.shape);
            surface->setElevation(elevation);
            const QImage image = grab();
            if (elevation == 8)
                saveForReview(image, (std::string("surface_") + s.name).c_str());
            EXPECT_EQ(pixelAt(image, center.toPoint()), kFill);
            // The corner of the box: no fill outside a rounded shape (and no shadow at level 0).
            const QColor corner = pixelAt(image, (kBox.topLeft() + QPointF(1, 1)).toPoint());
            if (s.roundCorners) {
                EXPECT_GT(std::abs(corner.red() - kFill.red()) + std::abs(corner.blue() - kFill.blue()), 100);
            }
            if (s.roundCorners && elevation == 0) {
                EXPECT_EQ(corner, QColor(Qt::white));
            }
            if (elevation == 0) {
                EXPECT_EQ(gray(image, below), 255);
                EXPECT_EQ(gray(image, above), 255);
                continue;
            }
            // The key light is above: darker below the box than above it, and darker as the
            // surface rises.
            EXPECT_LT(gray(image, below), gray(image, above));
            EXPECT_LT(gray(image, below), 252);
            EXPECT_LE(gray(image, below), lastBelow);
            lastBelow = gray(image, below);
            // Far away nothing.
            EXPECT_EQ(gray(image, QPointF(center.x(), kBox.bottom() + 40)), 255);
        }
    }
}

TEST_F(SurfaceTest, StateLayersBlendTheStateColorOverTheFillAtTheTokenOpacity)
{
    const QColor fill(0xe0, 0xe0, 0xe0), on(0x10, 0x20, 0xc0);
    surface->setColor(fill);
    surface->setStateColor(on);
    struct Case {
        const char *state;
        void (Surface::*set)(bool);
        double opacity;
    };
    const Case cases[] = {
        {"hovered", &Surface::setHovered, kit::kHoverStateOpacity},
        {"focused", &Surface::setFocusVisible, kit::kFocusStateOpacity},
        {"pressed", &Surface::setPressed, kit::kPressedStateOpacity},
        {"dragged", &Surface::setDragged, kit::kDraggedStateOpacity},
    };
    // A plain rectangle (one colored node) and a rounded one (painted) blend alike.
    for (const double radius : {0.0, 12.0}) {
        surface->setRadius(radius);
        EXPECT_EQ(pixelAt(grab(), kBox.center().toPoint()), fill);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.state) + (radius > 0 ? " rounded" : " plain"));
            (surface->*c.set)(true);
            EXPECT_TRUE(near(pixelAt(grab(), kBox.center().toPoint()), blend(on, c.opacity, fill)));
            (surface->*c.set)(false);
        }
    }
    // The strongest state wins (pressed over hovered); no state color, no layer.
    surface->setHovered(true);
    surface->setPressed(true);
    EXPECT_TRUE(near(pixelAt(grab(), kBox.center().toPoint()), blend(on, kit::kPressedStateOpacity, fill)));
    surface->setStateColor(QColor());
    EXPECT_EQ(pixelAt(grab(), kBox.center().toPoint()), fill);
}

TEST_F(SurfaceTest, DisabledFadesTheFillAndBorderAndDropsShadowAndStates)
{
    OutlinedBorder shape = shapeOf(OutlinedBorder::Type::RoundedRectangle, 8);
    shape.side = BorderSide{QColor(Qt::black), 4};
    surface->setShape(shape);
    surface->setElevation(6);
    surface->setStateColor(Qt::black);
    surface->setHovered(true);
    surface->setDisabled(true);
    const QImage image = grab();
    saveForReview(image, "surface_disabled");
    // Over the white window: the fill and the side over it at the container opacity.
    const QColor fill = blend(kFill, kit::kDisabledContainerOpacity, Qt::white);
    EXPECT_TRUE(near(pixelAt(image, kBox.center().toPoint()), fill));
    EXPECT_TRUE(near(pixelAt(image, QPoint(int(kBox.center().x()), int(kBox.top()) + 2)),
                     blend(Qt::black, kit::kDisabledContainerOpacity, fill)));
    EXPECT_EQ(gray(image, QPointF(kBox.center().x(), kBox.bottom() + 3)), 255);
}

TEST_F(SurfaceTest, FocusRingLiesOutsideTheShapeWhileFocusIsVisible)
{
    surface->setRadius(12);
    surface->setFocusRingColor(Qt::red);
    const double ring = kit::kFocusRingOffset + kit::kFocusRingWidth / 2;
    const QPoint onRing(int(kBox.center().x()), int(std::lround(kBox.bottom() + ring)));
    EXPECT_EQ(pixelAt(grab(), onRing), QColor(Qt::white));
    surface->setFocusVisible(true);
    QImage image = grab();
    saveForReview(image, "surface_focus_ring");
    EXPECT_TRUE(near(pixelAt(image, onRing), Qt::red, 40));
    // Between the shape and the ring: the offset stays clear.
    EXPECT_EQ(pixelAt(image, QPoint(onRing.x(), int(kBox.bottom()) + 1)), QColor(Qt::white));
    EXPECT_TRUE(near(pixelAt(image, kBox.center().toPoint()), kFill));
    surface->setFocusVisible(false);
    EXPECT_EQ(pixelAt(grab(), onRing), QColor(Qt::white));
}

TEST_F(SurfaceTest, RippleIsMadeOnTheFirstPressAndCutToTheShape)
{
    surface->setColor(Qt::white);
    surface->setShape(shapeOf(OutlinedBorder::Type::Circle, 0));
    surface->setRippleColor(Qt::blue);
    EXPECT_EQ(surface->ripple(), nullptr);
    EXPECT_TRUE(surface->childItems().isEmpty());
    // Pressed near the box's top left corner: the disc grows over the corner, which lies
    // outside the circle.
    surface->setPressPosition(QPointF(22, 10));
    surface->setPressed(true);
    ASSERT_NE(surface->ripple(), nullptr);
    const QPointF reached = kBox.topLeft() + QPointF(40, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return surface->ripple()->radius() > 30; }, 3000));
    const QImage image = grab();
    saveForReview(image, "surface_ripple");
    EXPECT_GT(pixelAt(image, reached.toPoint()).blue(), pixelAt(image, reached.toPoint()).red() + 50);
    EXPECT_EQ(pixelAt(image, (kBox.topLeft() + QPointF(2, 2)).toPoint()), QColor(Qt::white));
    // Released, it fades away.
    surface->setPressed(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !surface->ripple()->isActive(); }, 3000));
    EXPECT_EQ(pixelAt(grab(), reached.toPoint()), QColor(Qt::white));
    // Still no child item: the ripple is part of the surface's own drawing.
    EXPECT_TRUE(surface->childItems().isEmpty());
}

TEST_F(SurfaceTest, QmlSetsTheShapeAsAWireValueAndTheSideAsColorAndWidth)
{
    // The QML forms the elements use: an outlined border's wire value read in C++, a side from a
    // color and a width; taking the shape away gives the rectangle back.
    QQmlComponent component(engine.get());
    component.setData(R"(
        import QtQuick
        import Harbolt
        Surface {
            x: 200; y: 60; width: 80; height: 60
            color: "#2196f3"
            shape: ({"_type": "stadium"})
            borderColor: "#ff0000"
            borderWidth: 4
        })",
                      QUrl());
    auto *qml = qobject_cast<Surface *>(component.create());
    ASSERT_TRUE(qml) << component.errorString().toStdString();
    qml->setParentItem(window->contentItem());
    QImage image = grab();
    EXPECT_EQ(pixelAt(image, {202, 62}), QColor(Qt::white)); // outside the stadium
    EXPECT_EQ(pixelAt(image, {240, 61}), QColor(Qt::red));   // the side, inside the edge
    EXPECT_EQ(pixelAt(image, {240, 90}), kFill);
    qml->setProperty("shape", QVariant());
    image = grab();
    EXPECT_EQ(pixelAt(image, {202, 62}), QColor(Qt::red)); // the rectangle's side at its corner
    delete qml;
}

} // namespace
