// The semantics debugger over real scenes, rendered offscreen: which nodes it draws and how they
// are labelled, where their outlines land (also after a node moves), and that input passes
// through it.

#include "controls/page/semantics_debugger.h"
#include "support/render_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A button, a heading, a group with a check box, and what a screen reader does not see: an
// ignored item (its accessible child still counts), a hidden button and a plain rectangle.
constexpr const char *kScene = R"(
import QtQuick
Rectangle {
    id: root
    width: 320; height: 240
    color: "white"
    property int clicks: 0
    Rectangle {
        objectName: "save"
        x: 20; y: 30; width: 100; height: 40
        color: "#c0c0c0"
        Accessible.role: Accessible.Button
        Accessible.name: "Save"
        MouseArea { anchors.fill: parent; onClicked: root.clicks += 1 }
    }
    Text {
        x: 20; y: 90
        text: "Title"
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Item {
        x: 150; y: 30; width: 150; height: 60
        Accessible.role: Accessible.Grouping
        Accessible.name: "Options"
        Rectangle {
            x: 10; y: 30; width: 20; height: 20
            Accessible.role: Accessible.CheckBox
            Accessible.name: "Remember"
        }
    }
    Rectangle {
        x: 150; y: 120; width: 80; height: 80
        color: "#e0e0e0"
        Accessible.role: Accessible.Button
        Accessible.name: "Ignored"
        Accessible.ignored: true
        Rectangle {
            x: 10; y: 10; width: 30; height: 30
            Accessible.role: Accessible.Slider
            Accessible.name: "Level"
        }
    }
    Rectangle {
        x: 20; y: 150; width: 60; height: 30
        visible: false
        Accessible.role: Accessible.Button
        Accessible.name: "Hidden"
    }
    Rectangle { x: 250; y: 150; width: 40; height: 40; color: "#a0a0ff" }
}
)";

std::string listed(const SemanticsDebugger &debugger)
{
    return debugger.labels().join(QStringLiteral(" | ")).toStdString();
}

QColor pixel(const QImage &image, QPoint p)
{
    return image.pixelColor(p);
}

class SemanticsDebuggerTest : public ::testing::Test {
protected:
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *scene = nullptr;
    SemanticsDebugger *debugger = nullptr;

    void SetUp() override
    {
        QQmlComponent component(&engine);
        // A local base address: the scene loads at once, with no wait for its imports.
        component.setData(kScene, QUrl::fromLocalFile(QStringLiteral(HARBOLT_TEST_DATA_DIR "/ui/page/scene.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(320, 240);
        scene = qobject_cast<QQuickItem *>(component.create());
        ASSERT_TRUE(scene) << component.errorString().toStdString();
        scene->setParentItem(window->contentItem());
        debugger = new SemanticsDebugger(window->contentItem());
        debugger->setSize(scene->size());
        debugger->setSubject(scene);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !debugger->labels().isEmpty(); }, 5000));
    }

    void TearDown() override
    {
        window.reset();
        delete scene;
    }

    QQuickItem *item(const char *name) const { return scene->findChild<QQuickItem *>(QLatin1String(name)); }
};

TEST_F(SemanticsDebuggerTest, DrawsEveryAccessibleNodeWithItsRoleAndNameAndOutline)
{
    // In tree order; the ignored item, the hidden button and the plain rectangle are not nodes,
    // the ignored item's own accessible child is.
    EXPECT_EQ(listed(*debugger),
              "Button: Save | Heading: Title | Grouping: Options | CheckBox: Remember | Slider: Level");

    const QImage image = window->grabWindow();
    const QColor outline = SemanticsDebugger::outlineColor();
    // The button spans x 20..119, y 30..69: its edges carry the outline, below the label.
    EXPECT_EQ(pixel(image, {20, 60}), outline);
    EXPECT_EQ(pixel(image, {119, 60}), outline);
    EXPECT_EQ(pixel(image, {70, 30}), outline);
    EXPECT_EQ(pixel(image, {70, 69}), outline);
    // Just outside and well inside it, the page shows as it is.
    EXPECT_EQ(pixel(image, {19, 60}), QColor(Qt::white));
    EXPECT_EQ(pixel(image, {121, 60}), QColor(Qt::white));
    EXPECT_EQ(pixel(image, {100, 60}), QColor("#c0c0c0"));
    // The label's plate darkens the node's top start corner.
    EXPECT_LT(pixel(image, {21, 31}).lightness(), 100);

    // Nothing outlines the ignored item's own bounds (150..229, 120..199), only its child's.
    EXPECT_EQ(pixel(image, {229, 190}), QColor("#e0e0e0"));
    EXPECT_EQ(pixel(image, {189, 150}), outline);
    // Nor the hidden button's or the plain rectangle's.
    EXPECT_EQ(pixel(image, {79, 170}), QColor(Qt::white));
    EXPECT_EQ(pixel(image, {289, 180}), QColor("#a0a0ff"));
}

TEST_F(SemanticsDebuggerTest, FollowsChangesOfTheTreeAfterTheyShow)
{
    QQuickItem *save = item("save");
    ASSERT_TRUE(save);
    const QColor outline = SemanticsDebugger::outlineColor();

    // Moved right by 20 px (x 40..139): the outline follows with a refresh after the next frame.
    save->setX(40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixel(window->grabWindow(), {139, 60}) == outline; }, 5000));
    const QImage image = window->grabWindow();
    EXPECT_EQ(pixel(image, {40, 60}), outline);
    EXPECT_EQ(pixel(image, {119, 60}), QColor("#c0c0c0"));
    EXPECT_EQ(pixel(image, {20, 60}), QColor(Qt::white));

    // A hidden node leaves the list and the picture.
    save->setVisible(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !debugger->labels().contains("Button: Save"); }, 5000));
    EXPECT_EQ(pixel(window->grabWindow(), {139, 60}), QColor(Qt::white));

    // Without a subject nothing is drawn.
    debugger->setSubject(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return debugger->labels().isEmpty(); }, 5000));
    EXPECT_NE(pixel(window->grabWindow(), {189, 150}), outline);
}

TEST_F(SemanticsDebuggerTest, InputPassesThroughToThePage)
{
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(70, 50));
    EXPECT_EQ(scene->property("clicks").toInt(), 1);
    EXPECT_EQ(debugger->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(debugger->acceptHoverEvents());
}

// The project's own nodes: "Semantics" through its own accessible interface, and a
// "MergeSemantics" that is one node for all inside it.
class SemanticsDebuggerOverControls : public RenderTest {};

TEST_F(SemanticsDebuggerOverControls, ShowsSemanticsNodesAsScreenReadersFindThem)
{
    show(R"({"_c": "TestColumn", "_i": 5, "controls": [
        {"_c": "Semantics", "_i": 10, "label": "Send", "button": true,
         "content": {"_c": "Box", "_i": 11, "box_width": 80, "box_height": 30}},
        {"_c": "MergeSemantics", "_i": 20, "content": {"_c": "TestRow", "_i": 21, "controls": [
            {"_c": "Text", "_i": 22, "value": "Wi-Fi"},
            {"_c": "Semantics", "_i": 23, "label": "On", "toggled": true,
             "content": {"_c": "Box", "_i": 24}}
        ]}},
        {"_c": "Semantics", "_i": 30, "label": "Outer", "exclude_semantics": true,
         "content": {"_c": "Semantics", "_i": 31, "label": "Inner", "content": {"_c": "Box", "_i": 32}}}
    ]})");
    auto *debugger = new SemanticsDebugger(window->contentItem());
    debugger->setSize(view->size());
    debugger->setSubject(view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !debugger->labels().isEmpty(); }, 5000));
    EXPECT_EQ(listed(*debugger), "Button: Send | CheckBox: Wi-Fi On | StaticText: Outer");

    // The outline sits on the node's bounds.
    const QRectF send = geometryOf(10);
    ASSERT_FALSE(send.isEmpty());
    const QImage image = grab();
    const int midY = int(send.top() + send.height() * 0.75);
    EXPECT_EQ(pixel(image, QPoint(int(send.left()), midY)), SemanticsDebugger::outlineColor());
    EXPECT_EQ(pixel(image, QPoint(int(send.right()) - 1, midY)), SemanticsDebugger::outlineColor());
}

} // namespace
