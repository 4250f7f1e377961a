// The "Tester" service: its answers without a driver, and the driver acting on real items of an
// offscreen window.

#include "backend/mivo_backend.h"
#include "models/control.h"
#include "services/tester_service.h"
#include "support/scripted_channel.h"
#include "utils/icons.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A scene with what a user acts on: a clickable box with a text, a text input, a draggable box
// and an item standing for a control (it carries the control in "control").
const char *kScene = R"(
import QtQuick
Item {
    id: root
    width: 400; height: 300
    property int clicks: 0
    property int rightClicks: 0
    property int doubleClicks: 0
    property bool held: false
    property bool hovered: area.containsMouse
    property alias typed: input.text
    property alias boxX: box.x
    property QtObject shownControl: null
    Rectangle {
        x: 10; y: 10; width: 120; height: 40; color: "red"
        Text { anchors.centerIn: parent; text: "Press me" }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onClicked: (m) => { if (m.button === Qt.RightButton) root.rightClicks++; else root.clicks++ }
            onDoubleClicked: root.doubleClicks++
            onPressAndHold: root.held = true
        }
    }
    TextInput { id: input; x: 10; y: 80; width: 200; height: 30; text: "old text" }
    Text { x: 10; y: 120; text: "hidden"; visible: false }
    Rectangle { id: box; x: 200; y: 150; width: 50; height: 50; color: "blue"; DragHandler {} }
    property real slide: 0
    property bool spinning: false
    NumberAnimation on slide { id: slider; running: false; from: 0; to: 100; duration: 200 }
    Rectangle { width: 4; height: 4; color: "green"; x: root.slide
        RotationAnimation on rotation { running: root.spinning; loops: Animation.Infinite; from: 0; to: 360; duration: 500 }
    }
    function startSlide() { slider.start() }
    Item { objectName: "controlItem"; x: 300; y: 10; width: 40; height: 40; property QtObject control: root.shownControl }
    property alias scrolled: list.contentY
    Flickable {
        id: list
        x: 280; y: 100; width: 100; height: 80
        contentHeight: 400
        clip: true
        Text { text: "Scroll me" }
    }
    property var keys: []
    Item {
        focus: true
        Keys.onPressed: (e) => { root.keys = root.keys.concat([[e.key, e.text, e.modifiers]]) }
    }
}
)";

// Unlike the service fixture, this one does not wait for or answer the client registration; tests
// only call methods of the Tester control, id 10, whose service start() makes and whose scene
// showScene() puts into the window.
class TesterServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedChannel::Script> script = std::make_shared<ScriptedChannel::Script>();
    std::unique_ptr<MivoBackend> backend;
    ControlPtr tester;
    ControlPtr shown;
    std::unique_ptr<TesterService> service;
    QQmlEngine engine;
    QQuickWindow window;
    // Set by showScene; null until a test calls it.
    QQuickItem *root = nullptr;

    void SetUp() override
    {
        MivoAppOptions o;
        o.pageUrl = QStringLiteral("tcp://127.0.0.1:1");
        o.channelBuilder = scriptedChannelBuilder(script);
        backend = std::make_unique<MivoBackend>(o);
        ValueMap map;
        map.insert("_c", Value("Tester"));
        map.insert("_i", Value(10));
        tester = Control::fromMap(map, backend.get());
    }

    // Without a driver, find, pump and screenshot calls fail; hasScrollKey decides which scroll
    // keys find_by_key accepts.
    void start(bool withDriver, std::function<bool(const QString &)> hasScrollKey = {})
    {
        TesterOptions options;
        if (withDriver)
            options.driver = std::make_unique<UiTestDriver>([this] { return &window; });
        options.hasScrollKey = std::move(hasScrollKey);
        service = std::make_unique<TesterService>(*tester, std::move(options));
        service->init();
    }

    void showScene()
    {
        QQmlComponent component(&engine);
        // The empty URL gives the inline QML no base location.
        component.setData(kScene, QUrl());
        root = qobject_cast<QQuickItem *>(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        // Parented to the window's content item and resized to the scene's own 400 × 300, then
        // shown and waited on until exposed, so items have their geometry before anything is found
        // or clicked.
        root->setParentItem(window.contentItem());
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The method itself times out after 1000 ms; the test waits up to 5000 ms for any answer and
    // reports "no answer" when none comes.
    MethodResult call(const QString &name, ValueMap args = {})
    {
        std::optional<MethodResult> result;
        tester->invokeMethod(name, Value(std::move(args)), 1000, [&](MethodResult r) { result = std::move(r); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000)) << name.toStdString();
        return result.value_or(MethodResult::failure(QStringLiteral("no answer")));
    }

    // The finder id of a successful find, and its count.
    std::pair<int64_t, int64_t> find(const QString &method, const char *key, Value value)
    {
        ValueMap args;
        args.insert(key, std::move(value));
        const MethodResult r = call(method, args);
        // The message after << is evaluated only when the expectation fails, so error is
        // dereferenced only when it is set.
        EXPECT_FALSE(r.error) << r.error->toStdString();
        return {r.value.map().value("id").toInt(), r.value.map().value("count").toInt()};
    }

    // finder_id is the id a find call answered, and it tells the action which elements to act on.
    MethodResult act(const QString &method, int64_t finder, ValueMap extra = {})
    {
        extra.insert("finder_id", Value(finder));
        return call(method, extra);
    }
};

// Used for the offset, start and delta arguments.
ValueMap point(double x, double y)
{
    ValueMap p;
    p.insert("x", Value(x));
    p.insert("y", Value(y));
    return p;
}

TEST_F(TesterServiceTest, WithoutTheDriverFindingFailsAndActionsDoNothing)
{
    start(false);
    // Finding, pumping and screenshots fail with an error naming the variable that switches the
    // driver on.
    for (const char *method : {"find_by_text", "pump", "pump_and_settle", "take_screenshot"}) {
        const MethodResult r = call(QString::fromLatin1(method));
        ASSERT_TRUE(r.error) << method;
        EXPECT_TRUE(r.error->contains("HARBOLT_TEST_DRIVER=1")) << r.error->toStdString();
    }
    // Actions answer null without error when there is no driver.
    for (const char *method : {"tap", "enter_text", "tap_at", "drag_from", "scroll", "system_back", "teardown"}) {
        const MethodResult r = call(QString::fromLatin1(method));
        EXPECT_FALSE(r.error) << method;
        EXPECT_TRUE(r.value.isNull()) << method;
    }
    const MethodResult unknown = call(QStringLiteral("shake"));
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(*unknown.error, QStringLiteral("Unknown Tester method: shake"));
}

TEST_F(TesterServiceTest, UnknownIconsAndUnregisteredScrollKeysFailBeforeTheDriverIsNeeded)
{
    start(false, [](const QString &key) { return key == QLatin1String("known"); });
    ValueMap icon;
    // 3 * 65536 appears in the error as its decimal 196608.
    icon.insert("icon", Value(3 * 65536));
    const MethodResult badIcon = call(QStringLiteral("find_by_icon"), icon);
    ASSERT_TRUE(badIcon.error);
    EXPECT_EQ(*badIcon.error, QStringLiteral("Icon not found: 196608"));

    // A scroll key is a map with _type "scroll"; its value is checked with hasScrollKey before the
    // driver is needed.
    ValueMap scroll;
    scroll.insert("_type", Value("scroll"));
    scroll.insert("value", Value("missing"));
    ValueMap args;
    args.insert("key", Value(scroll));
    const MethodResult badKey = call(QStringLiteral("find_by_key"), args);
    ASSERT_TRUE(badKey.error);
    EXPECT_EQ(*badKey.error, QStringLiteral("Scroll key not found: missing"));

    // A known icon and a registered key get as far as the driver.
    icon.insert("icon", Value(iconCode(IconSet::Material, 0)));
    EXPECT_TRUE(call(QStringLiteral("find_by_icon"), icon).error->contains("HARBOLT_TEST_DRIVER"));
    scroll.insert("value", Value("known"));
    args.insert("key", Value(scroll));
    EXPECT_TRUE(call(QStringLiteral("find_by_key"), args).error->contains("HARBOLT_TEST_DRIVER"));
}

TEST_F(TesterServiceTest, FindsShownTextsExactlyOrContaining)
{
    start(true);
    showScene();
    // Exact matching: "Press" does not find "Press me".
    EXPECT_EQ(find("find_by_text", "text", Value("Press me")).second, 1);
    EXPECT_EQ(find("find_by_text", "text", Value("Press")).second, 0);
    EXPECT_EQ(find("find_by_text_containing", "pattern", Value("ext")).second, 1); // "old text"
    // The hidden Text has visible set to false.
    EXPECT_EQ(find("find_by_text", "text", Value("hidden")).second, 0) << "invisible items are not found";
}

TEST_F(TesterServiceTest, PointerActionsReachTheItemsUnderTheFoundElement)
{
    start(true);
    showScene();
    const int64_t button = find("find_by_text", "text", Value("Press me")).first;
    EXPECT_FALSE(act("tap", button).error);
    EXPECT_EQ(root->property("clicks").toInt(), 1);
    EXPECT_FALSE(act("mouse_click", button).error);
    EXPECT_EQ(root->property("clicks").toInt(), 2);
    EXPECT_FALSE(act("right_mouse_click", button).error);
    EXPECT_EQ(root->property("rightClicks").toInt(), 1);
    EXPECT_FALSE(act("mouse_double_click", button).error);
    EXPECT_EQ(root->property("doubleClicks").toInt(), 1);
    EXPECT_FALSE(act("mouse_hover", button).error);
    // The MouseArea sets hoverEnabled, so containsMouse, and thus hovered, follows the hover.
    EXPECT_TRUE(root->property("hovered").toBool());
    EXPECT_FALSE(act("long_press", button).error);
    EXPECT_TRUE(root->property("held").toBool());

    ValueMap at;
    at.insert("offset", Value(point(20, 20)));
    EXPECT_FALSE(call(QStringLiteral("tap_at"), at).error);
    // The offset (20, 20) falls inside the red rectangle (x 10 to 130, y 10 to 50); clicks counts
    // tap 1, mouse_click 2, the double click 3, this tap 4, long_press adding none.
    EXPECT_EQ(root->property("clicks").toInt(), 4); // the double click counted one click too
}

// Keys by the labels keyboard events report, with modifiers; the system back key; a wheel
// over a found element scrolls what lies under it.
TEST_F(TesterServiceTest, KeysBackAndWheelScrollsReachTheWindow)
{
    start(true);
    showScene();
    // The window is activated so key events reach the focused Item whose Keys handler records
    // them.
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        const char *label;
        std::vector<const char *> modifiers;
        int key;
        const char *text;
        Qt::KeyboardModifiers held;
    };
    // Labels come in more than one spelling: "Space" and " " both give Key_Space, and "esc" and
    // "page down" are accepted in lower case; ctrl+s and keys without a character carry empty
    // text, while shift with "A" carries "A".
    const Case cases[] = {
        {"Enter", {}, Qt::Key_Return, "\r", {}},
        {"a", {}, Qt::Key_A, "a", {}},
        {"A", {"shift"}, Qt::Key_A, "A", Qt::ShiftModifier},
        {"s", {"ctrl"}, Qt::Key_S, "", Qt::ControlModifier},
        {"Arrow Left", {"alt", "meta"}, Qt::Key_Left, "", Qt::AltModifier | Qt::MetaModifier},
        {"page down", {}, Qt::Key_PageDown, "", {}},
        {"F5", {}, Qt::Key_F5, "", {}},
        {" ", {}, Qt::Key_Space, " ", {}},
        {"/", {}, Qt::Key_Slash, "/", {}},
        {"Tab", {}, Qt::Key_Tab, "\t", {}},
        {"esc", {}, Qt::Key_Escape, "", {}},
        {"Space", {}, Qt::Key_Space, " ", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The list is emptied before each case, so exactly one recorded event belongs to the
        // label.
        root->setProperty("keys", QVariantList());
        ValueMap args;
        args.insert("key", Value(c.label));
        // Each modifier is a boolean argument named shift, ctrl, alt or meta.
        for (const char *m : c.modifiers)
            args.insert(m, Value(true));
        ASSERT_FALSE(call(QStringLiteral("press_key"), args).error);
        const QVariantList keys = root->property("keys").toList();
        ASSERT_EQ(keys.size(), 1);
        const QVariantList k = keys.front().toList();
        EXPECT_EQ(k.at(0).toInt(), c.key);
        EXPECT_EQ(k.at(1).toString(), QString::fromLatin1(c.text));
        // The QML handler stores e.modifiers as a number, so the expected flags are compared as an
        // int.
        EXPECT_EQ(k.at(2).toInt(), int(c.held));
    }
    ValueMap unknown;
    unknown.insert("key", Value("Hyperdrive"));
    const MethodResult refused = call(QStringLiteral("press_key"), unknown);
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->contains("unknown key")) << refused.error->toStdString();

    root->setProperty("keys", QVariantList());
    // system_back arrives at the window as one Key_Back press.
    ASSERT_FALSE(call(QStringLiteral("system_back")).error);
    ASSERT_EQ(root->property("keys").toList().size(), 1);
    EXPECT_EQ(root->property("keys").toList().front().toList().at(0).toInt(), int(Qt::Key_Back));

    const int64_t list = find("find_by_text", "text", Value("Scroll me")).first;
    ValueMap delta;
    delta.insert("delta", Value(point(0, 100)));
    // A delta of (0, 100) over the Flickable (80 high, content 400) moves contentY to about 100,
    // within its range of 0 to 320; the value is polled until it gets there.
    EXPECT_FALSE(act("scroll", list, delta).error);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->property("scrolled").toDouble() >= 99; }, 3000))
        << root->property("scrolled").toDouble();
}

TEST_F(TesterServiceTest, EnterTextReplacesTheInputsText)
{
    start(true);
    showScene();
    // The TextInput is found by its shown text; entering text replaces it rather than appending.
    const int64_t input = find("find_by_text", "text", Value("old text")).first;
    ValueMap text;
    text.insert("text", Value("new words"));
    EXPECT_FALSE(act("enter_text", input, text).error);
    EXPECT_EQ(root->property("typed").toString(), QStringLiteral("new words"));
    const int64_t label = find("find_by_text", "text", Value("Press me")).first;
    // "Press me" is a plain Text, which takes no input, so the action fails.
    const MethodResult refused = act("enter_text", label, text);
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->contains("takes no text"));
}

TEST_F(TesterServiceTest, DragMovesADraggableItem)
{
    start(true);
    showScene();
    ValueMap args;
    // The start (225, 175) is the centre of the blue box (x 200, y 150, 50 × 50); dragging 100 to
    // the left must move its x from 200 to below 150.
    args.insert("start", Value(point(225, 175)));
    args.insert("offset", Value(point(-100, 0)));
    EXPECT_FALSE(call(QStringLiteral("drag_from"), args).error);
    EXPECT_LT(root->property("boxX").toDouble(), 150.0);
}

TEST_F(TesterServiceTest, FindsControlsByKeyTooltipAndIcon)
{
    // Every scroll key is accepted here.
    start(true, [](const QString &) { return true; });
    ValueMap map;
    map.insert("_c", Value("Icon"));
    map.insert("_i", Value(20));
    map.insert("key", Value("save"));
    map.insert("tooltip", Value("Save the file"));
    map.insert("icon", Value(iconCode(IconSet::Material, 0)));
    shown = Control::fromMap(map, backend.get());
    showScene();
    // The control is attached after showScene because root exists only then; the controlItem
    // exposes it through its "control" property, where the finders read key, tooltip and icon.
    root->setProperty("shownControl", QVariant::fromValue<QObject *>(shown.get()));
    EXPECT_EQ(find("find_by_key", "key", Value("save")).second, 1);
    ValueMap valueKey;
    valueKey.insert("_type", Value("value"));
    valueKey.insert("value", Value("save"));
    // A key given as a map with _type "value" finds the same control as the plain string.
    EXPECT_EQ(find("find_by_key", "key", Value(valueKey)).second, 1);
    EXPECT_EQ(find("find_by_key", "key", Value("other")).second, 0);
    EXPECT_EQ(find("find_by_tooltip", "value", Value("Save the file")).second, 1);
    EXPECT_EQ(find("find_by_icon", "icon", Value(iconCode(IconSet::Material, 0))).second, 1);
}

TEST_F(TesterServiceTest, FinderErrorsNameTheProblem)
{
    start(true);
    showScene();
    // A find that matches nothing still answers a finder id; acting on it fails with "found
    // nothing", while an id never handed out fails with "Unknown finder".
    const int64_t none = find("find_by_text", "text", Value("absent")).first;
    const MethodResult empty = act("tap", none);
    ASSERT_TRUE(empty.error);
    EXPECT_TRUE(empty.error->contains("found nothing"));
    const MethodResult unknown = act("tap", 999);
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(*unknown.error, QStringLiteral("Unknown finder: 999"));
    EXPECT_FALSE(call(QStringLiteral("teardown")).error);
    // After teardown, a new find and an action on it still work.
    const int64_t button = find("find_by_text", "text", Value("Press me")).first;
    EXPECT_FALSE(act("tap", button).error);
}

TEST_F(TesterServiceTest, ScreenshotIsAPngOfTheWindowAndPumpingSettles)
{
    start(true);
    showScene();
    EXPECT_FALSE(call(QStringLiteral("pump_and_settle")).error);
    ValueMap pump;
    pump.insert("duration", Value(20));
    EXPECT_FALSE(call(QStringLiteral("pump"), pump).error);
    const MethodResult shot = call(QStringLiteral("take_screenshot"));
    ASSERT_FALSE(shot.error);
    // The screenshot answers the PNG bytes as a string value.
    const std::string_view bytes = shot.value.stringView();
    const QByteArray png(bytes.data(), qsizetype(bytes.size()));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    // The image is in device pixels: 400 × 300 times the window's devicePixelRatio.
    EXPECT_EQ(image.size(), QSize(400, 300) * window.devicePixelRatio());
    // (15, 15) lies inside the red rectangle at (10, 10).
    EXPECT_EQ(image.pixelColor(QPoint(15, 15) * window.devicePixelRatio()), QColor(Qt::red));
}

TEST_F(TesterServiceTest, PumpAndSettleWaitsForAnimationsToEnd)
{
    start(true);
    showScene();
    // startSlide runs a 200 ms animation of slide from 0 to 100; pump_and_settle, stepping 50 ms,
    // answers only once it has ended.
    QMetaObject::invokeMethod(root, "startSlide");
    ValueMap step;
    step.insert("duration", Value(50));
    EXPECT_FALSE(call(QStringLiteral("pump_and_settle"), step).error);
    EXPECT_EQ(root->property("slide").toDouble(), 100.0) << "settled only after the animation ended";

    // The rotation loops forever, so it never settles, and with a 300 ms timeout the call fails
    // with a fixed message.
    root->setProperty("spinning", true);
    step.insert("timeout", Value(300));
    const MethodResult endless = call(QStringLiteral("pump_and_settle"), step);
    ASSERT_TRUE(endless.error);
    EXPECT_EQ(*endless.error, QStringLiteral("pump_and_settle timed out"));
}

TEST(TesterDriverSwitch, OnlyTheEnvironmentVariableSwitchesTheDriverOn)
{
    // Only "1" switches the driver on; unset or "0" leaves it off, and the variable is unset again
    // at the end, as at the start.
    qunsetenv("HARBOLT_TEST_DRIVER");
    EXPECT_FALSE(testDriverEnabled());
    qputenv("HARBOLT_TEST_DRIVER", "1");
    EXPECT_TRUE(testDriverEnabled());
    qputenv("HARBOLT_TEST_DRIVER", "0");
    EXPECT_FALSE(testDriverEnabled());
    qunsetenv("HARBOLT_TEST_DRIVER");
}

} // namespace
