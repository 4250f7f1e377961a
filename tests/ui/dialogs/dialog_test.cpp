// Dialogs and sheets on a real page: opened and closed by the program's "open" and by the user
// (barrier taps, Escape, the back keys, a drag down), each close reported as "open" false and
// one "dismiss"; the modal and dismissible rules; validation errors in place that clear when the
// control gets what it lacks; changes reaching an open dialog; the focus kept inside; the
// adaptive dialog's form; the Material and iOS geometry.

#include "controls/dialogs/alert_panel.h"
#include "controls/dialogs/dialog_element.h"
#include "controls/dialogs/sheet_panel.h"
#include "kit/content_slot.h"
#include "kit/surface.h"
#include "render/modal_route.h"
#include "support/log_capture.h"
#include "support/page_fixture.h"

#include <QPointingDevice>

#include <functional>
#include <string>
#include <vector>

namespace {

class DialogTest : public PageTest {
protected:
    // A new window and session for the next case of a table.
    void fresh()
    {
        TearDown();
        peer.stop();
        peer.messages.clear();
    }

    // A page whose one view is white and whose dialog list holds `dialogs` (JSON list items).
    void startWith(const std::string &dialogs, const std::string &pageExtra = {}, QSize size = QSize(800, 600))
    {
        start(R"({"views": [{"_c": "View", "_i": 3, "bgcolor": "#ffffff", "controls": [
                  {"_c": "Box", "_i": 31, "bgcolor": "#00ff00", "box_width": 60, "box_height": 40}]}],
                  "_overlay": {"_c": "Overlay", "_i": 5, "controls": []},
                  "_dialogs": {"_c": "Dialogs", "_i": 6, "controls": [)" +
                  dialogs + "]}" + pageExtra + "}",
              size);
    }

    DialogElement *element(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<DialogElement *>(w->element()) : nullptr;
    }
    ModalRoute *route(int64_t id) const
    {
        DialogElement *e = element(id);
        return e ? e->route() : nullptr;
    }
    bool waitShown(int64_t id)
    {
        return QTest::qWaitFor(
            [&] {
                ModalRoute *r = route(id);
                return r && r->state() == ModalRoute::State::Shown;
            },
            3000);
    }
    // The values the client sent to the program for control `id`, in order.
    std::vector<ValueMap> sentUpdates(int64_t id) const
    {
        std::vector<ValueMap> out;
        for (const Message &m : peer.messages)
            if (m.action == MessageAction::updateControl) {
                const UpdateControlBody b = UpdateControlBody::fromJson(m.payload);
                if (b.id == id)
                    out.push_back(b.props);
            }
        return out;
    }
    bool sentOpenFalse(int64_t id) const
    {
        for (const ValueMap &m : sentUpdates(id))
            if (const Value *v = m.find("open"); v && v->isBool() && !v->toBool())
                return true;
        return false;
    }
    size_t dismissals(int64_t id) const
    {
        size_t n = 0;
        for (const ControlEventBody &e : events("dismiss"))
            n += e.target == id ? 1 : 0;
        return n;
    }
    bool recordedOpen(int64_t id) const
    {
        Control *c = backend()->findControl(id);
        const Value &v = c->value("_open");
        return v.isBool() && v.toBool();
    }
    void setOpen(int64_t id, bool open)
    {
        patch(id, std::string(R"([[0], [0, 0, "open", )") + (open ? "true" : "false") + "]]");
    }
    // Everything that follows a close: the exit ends, "open" false goes out, one "dismiss".
    void expectClosedOnce(int64_t id)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return dismissals(id) >= 1; }, 3000));
        EXPECT_TRUE(sentOpenFalse(id));
        EXPECT_FALSE(recordedOpen(id));
        EXPECT_FALSE(route(id)) << "the route is gone";
        grab();
        EXPECT_EQ(dismissals(id), 1u);
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons, ulong stamp)
    {
        QMouseEvent e(type, at, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        e.setTimestamp(stamp);
        QCoreApplication::sendEvent(window.get(), &e);
    }
};

const char *kAlert = R"({"_c": "AlertDialog", "_i": 10, "on_dismiss": true, "title": "Delete file?",
    "content": {"_c": "Box", "_i": 11, "bgcolor": "#0000ff", "box_width": 200, "box_height": 50},
    "actions": [{"_c": "Box", "_i": 12, "bgcolor": "#ff0000", "box_width": 60, "box_height": 40, "on_click": true}])";

} // namespace

// The program opens the dialog and closes it again: the dialog comes over a darkened page, and
// the close is reported like a user's ("open" false, one "dismiss") once the route is gone.
TEST_F(DialogTest, TheProgramOpensAndClosesAnAlertDialog)
{
    startWith(std::string(kAlert) + "}");
    EXPECT_FALSE(route(10)) << "closed: nothing shown";
    EXPECT_EQ(pixelAt(grab(), {790, 590}), QColor("#ffffff"));

    setOpen(10, true);
    ASSERT_TRUE(waitShown(10));
    const QImage shown = grab();
    // The barrier: black at 54 % over white.
    const QColor barrier = pixelAt(shown, {790, 590});
    EXPECT_NEAR(barrier.red(), 117, 3);
    EXPECT_EQ(barrier.red(), barrier.blue());
    // The content and the action inside the dialog, which is centred.
    const QRect content = colorBounds(shown, QColor("#0000ff"));
    EXPECT_EQ(content.size(), QSize(200, 50));
    const QRectF panel = route(10)->panel()->mapRectToScene(QRectF(QPointF(), route(10)->panel()->size()));
    EXPECT_NEAR(panel.center().x(), 400, 1);
    EXPECT_NEAR(panel.center().y(), 300, 1);
    EXPECT_GE(panel.width(), MaterialAlertPanel::kMinWidth);
    EXPECT_LE(panel.width(), MaterialAlertPanel::kMaxWidth);
    EXPECT_TRUE(recordedOpen(10));

    setOpen(10, false);
    expectClosedOnce(10);
    EXPECT_EQ(pixelAt(grab(), {790, 590}), QColor("#ffffff"));

    // And again: the cycle starts over.
    setOpen(10, true);
    ASSERT_TRUE(waitShown(10));
}

struct UserClose {
    const char *name;
    std::string dialog; // the dialog control (id 10), open
    std::function<void()> act;
    bool closes;
};

// Each way a user may close a dialog or sheet, against the modal and dismissible rules.
TEST_F(DialogTest, UsersCloseDialogsAndSheetsUnlessTheyAreModal)
{
    auto tapBarrier = [this] { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10)); };
    auto escape = [this] { QTest::keyClick(window.get(), Qt::Key_Escape); };
    auto back = [this] { QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier); };
    auto backButton = [this] {
        mouse(QEvent::MouseButtonPress, {400, 300}, Qt::BackButton, Qt::BackButton, 1);
        mouse(QEvent::MouseButtonRelease, {400, 300}, Qt::BackButton, Qt::NoButton, 2);
    };
    const std::string alert = R"({"_c": "AlertDialog", "_i": 10, "open": true, "on_dismiss": true, "title": "T")";
    const std::string cupertino =
        R"({"_c": "CupertinoAlertDialog", "_i": 10, "open": true, "on_dismiss": true, "title": "T")";
    const std::string sheet = R"({"_c": "BottomSheet", "_i": 10, "open": true, "on_dismiss": true,
        "content": {"_c": "Box", "_i": 11, "bgcolor": "#0000ff", "box_width": 100, "box_height": 100})";
    const std::string iosSheet = R"({"_c": "CupertinoBottomSheet", "_i": 10, "open": true, "on_dismiss": true,
        "content": {"_c": "Box", "_i": 11, "bgcolor": "#0000ff", "box_width": 100, "box_height": 100})";
    const std::vector<UserClose> table{
        {"a barrier tap closes an alert", alert + "}", tapBarrier, true},
        {"a modal alert ignores barrier taps", alert + R"(, "modal": true})", tapBarrier, false},
        {"Escape closes an alert", alert + "}", escape, true},
        {"a modal alert keeps Escape from closing it", alert + R"(, "modal": true})", escape, false},
        {"Alt+Left (back) closes an alert", alert + "}", back, true},
        {"the mouse's back button closes an alert", alert + "}", backButton, true},
        {"a barrier tap closes an iOS alert", cupertino + "}", tapBarrier, true},
        {"a barrier tap closes a sheet", sheet + "}", tapBarrier, true},
        {"Escape closes a sheet", sheet + "}", escape, true},
        {"a sheet that is not dismissible stays", sheet + R"(, "dismissible": false})", tapBarrier, false},
        {"a tap on the sheet itself does not close it", sheet + "}",
         [this] { QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(400, 590)); }, false},
        {"an iOS sheet closes on a barrier tap", iosSheet + "}", tapBarrier, true},
        {"a modal iOS sheet stays", iosSheet + R"(, "modal": true})", tapBarrier, false},
    };
    for (const UserClose &row : table) {
        SCOPED_TRACE(row.name);
        fresh();
        startWith(row.dialog);
        ASSERT_TRUE(waitShown(10));
        row.act();
        if (row.closes) {
            expectClosedOnce(10);
        } else {
            // A pop would have started the exit at once.
            ASSERT_TRUE(route(10));
            EXPECT_EQ(route(10)->state(), ModalRoute::State::Shown);
            EXPECT_TRUE(recordedOpen(10));
            EXPECT_EQ(dismissals(10), 0u);
        }
        // The view's own back handling saw nothing: no view was popped.
        EXPECT_TRUE(events("view_pop").empty());
    }
}

// Without a title, a content or an action the dialog shows its error in place and stays
// closed; a title given later opens it.
TEST_F(DialogTest, AnEmptyAlertShowsItsErrorUntilItGetsATitle)
{
    const std::vector<std::pair<std::string, std::string>> table{
        {"AlertDialog", "AlertDialog has nothing to display. Provide at minimum one of the following: title, "
                        "content, actions."},
        {"CupertinoAlertDialog", "CupertinoAlertDialog has nothing to display. Provide at minimum one of the "
                                 "following: title, content, actions."},
    };
    for (const auto &[type, message] : table) {
        SCOPED_TRACE(type);
        fresh();
        startWith(R"({"_c": ")" + type + R"(", "_i": 10, "open": true, "actions": []})");
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10) && widgetOf(10)->hasError(); }, 3000));
        EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString().toStdString(), message);
        EXPECT_FALSE(recordedOpen(10));
        patch(10, R"([[0], [0, 0, "title", "Now"]])");
        ASSERT_TRUE(waitShown(10));
        EXPECT_FALSE(widgetOf(10)->hasError());
    }
    // Sheets need their content.
    for (const auto &[type, message] : std::vector<std::pair<std::string, std::string>>{
             {"BottomSheet", "BottomSheet.content must be visible"},
             {"CupertinoBottomSheet", "CupertinoBottomSheet.content is empty."}}) {
        SCOPED_TRACE(type);
        fresh();
        startWith(R"({"_c": ")" + type + R"(", "_i": 10, "open": true})");
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10) && widgetOf(10)->hasError(); }, 3000));
        EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString().toStdString(), message);
    }
}

// Title and barrier color changes reach the dialog on screen; the route stays the same one.
TEST_F(DialogTest, ChangesApplyToTheOpenDialogWithoutReopeningIt)
{
    for (const char *type : {"AlertDialog", "CupertinoAlertDialog"}) {
        SCOPED_TRACE(type);
        fresh();
        startWith(std::string(R"({"_c": ")") + type + R"(", "_i": 10, "open": true, "title": "One",
                  "barrier_color": "#ff0000"})");
        ASSERT_TRUE(waitShown(10));
        ModalRoute *before = route(10);
        EXPECT_EQ(pixelAt(grab(), {5, 5}), QColor("#ff0000"));
        patch(10, R"([[0], [0, 0, "barrier_color", "#0000ff"], [0, 0, "title", "Two"]])");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pixelAt(grab(), {5, 5}) == QColor("#0000ff"); }, 3000));
        EXPECT_EQ(route(10), before);
        const auto slots = before->panel()->findChildren<TextSlot *>();
        bool found = false;
        for (TextSlot *s : slots)
            found = found || (s->contentItem() && s->contentItem()->property("text").toString() == u"Two");
        EXPECT_TRUE(found) << "the title reads the new text";
        EXPECT_EQ(dismissals(10), 0u);
    }
}

// Tab and Backtab cycle through the dialog's buttons and never reach the page behind it.
TEST_F(DialogTest, TheFocusStaysInsideAModalDialog)
{
    startWith(R"({"_c": "AlertDialog", "_i": 10, "open": true, "title": "Focus",
        "actions": [{"_c": "TextButton", "_i": 12, "content": "One"}, {"_c": "TextButton", "_i": 13, "content": "Two"}]})",
              R"(, "platform": "linux")");
    ASSERT_TRUE(waitShown(10));
    ModalRoute *r = route(10);
    std::vector<QQuickItem *> seen;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(window.get(), Qt::Key_Tab);
        QQuickItem *focus = window->activeFocusItem();
        ASSERT_TRUE(focus);
        EXPECT_TRUE(r->isAncestorOf(focus)) << "Tab " << i << " left the dialog";
        seen.push_back(focus);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]) << "two buttons: the third Tab is back at the first";
    QTest::keyClick(window.get(), Qt::Key_Backtab);
    EXPECT_TRUE(r->isAncestorOf(window->activeFocusItem()));
    // Focus moved outside by code comes back.
    widgetOf(31)->forceActiveFocus();
    EXPECT_TRUE(r->isAncestorOf(window->activeFocusItem()) || window->activeFocusItem() == r);
}

// An action closes the dialog from its handler: the program sets "open" false.
TEST_F(DialogTest, AnActionsClickReachesTheProgram)
{
    startWith(std::string(kAlert) + R"(, "open": true})");
    ASSERT_TRUE(waitShown(10));
    const QRect action = colorBounds(grab(), QColor("#ff0000"));
    ASSERT_FALSE(action.isEmpty());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, action.center());
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click")[0].target, 12);
    EXPECT_EQ(route(10)->state(), ModalRoute::State::Shown) << "a tap on the dialog is no barrier tap";
    setOpen(10, false);
    expectClosedOnce(10);
}

// The program closes and opens again before the first exit has ended: the old route's end sends
// its "dismiss" but leaves the new one open.
TEST_F(DialogTest, ReopeningDuringTheExitKeepsTheNewDialogOpen)
{
    startWith(std::string(kAlert) + R"(, "open": true})");
    ASSERT_TRUE(waitShown(10));
    patch(10, R"([[0], [0, 0, "open", false]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return route(10) && route(10)->state() == ModalRoute::State::Exiting; }, 3000));
    setOpen(10, true);
    ASSERT_TRUE(waitForEvent("dismiss"));
    ASSERT_TRUE(waitShown(10));
    EXPECT_TRUE(recordedOpen(10));
    grab();
    EXPECT_EQ(dismissals(10), 1u);
}

// The log names the dialog that closes.
TEST_F(DialogTest, ClosingAnAlertLogsItsDismissal)
{
    LogCapture log;
    startWith(std::string(kAlert) + R"(, "open": true})");
    ASSERT_TRUE(waitShown(10));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_TRUE(waitForEvent("dismiss"));
    EXPECT_TRUE(log.contains(QStringLiteral("Dismissing AlertDialog(10)")));
}

// The adaptive dialog is the iOS alert for an adaptive page on macOS, the Material one on Linux.
TEST_F(DialogTest, TheAdaptiveDialogTakesThePlatformsForm)
{
    struct Row {
        const char *platform;
        bool adaptive;
        DialogElement::Form form;
    };
    for (const Row &row : {Row{"macos", true, DialogElement::Form::CupertinoAlert},
                           Row{"macos", false, DialogElement::Form::MaterialAlert},
                           Row{"linux", true, DialogElement::Form::MaterialAlert}}) {
        SCOPED_TRACE(std::string(row.platform) + (row.adaptive ? " adaptive" : ""));
        fresh();
        startWith(R"({"_c": "AdaptiveAlertDialog", "_i": 10, "open": true, "title": "T",
                      "actions": [{"_c": "CupertinoDialogAction", "_i": 12, "content": "OK"},
                                  {"_c": "CupertinoDialogAction", "_i": 13, "content": "Cancel"}]})",
                  std::string(R"(, "platform": ")") + row.platform + R"(", "adaptive": )" +
                      (row.adaptive ? "true" : "false"));
        ASSERT_TRUE(waitShown(10));
        EXPECT_EQ(element(10)->form(), row.form);
        if (row.form == DialogElement::Form::CupertinoAlert) {
            auto *panel = qobject_cast<CupertinoAlertPanel *>(route(10)->panel());
            ASSERT_TRUE(panel);
            EXPECT_EQ(panel->width(), CupertinoAlertPanel::kWidth);
            EXPECT_TRUE(panel->actionsInRow()) << "two short actions stand side by side";
            ASSERT_EQ(panel->actions().size(), 2u);
            // At least the iOS button height; taller only as far as the font's line needs.
            EXPECT_GE(panel->actions()[0]->height(), CupertinoAlertPanel::kActionHeight);
            EXPECT_EQ(panel->actions()[0]->height(), panel->actions()[1]->height()) << "one row, one height";
        }
    }
}

// The bottom sheet: at the bottom, 28 px top corners, the drag handle, and a drag down closes it.
TEST_F(DialogTest, ABottomSheetSitsAtTheBottomAndClosesWhenDraggedDown)
{
    startWith(R"({"_c": "BottomSheet", "_i": 10, "open": true, "on_dismiss": true, "draggable": true,
                  "show_drag_handle": true,
                  "content": {"_c": "Box", "_i": 11, "bgcolor": "#0000ff", "box_width": 100, "box_height": 150}})",
              {}, QSize(1000, 600));
    ASSERT_TRUE(waitShown(10));
    auto *sheet = qobject_cast<SheetPanel *>(route(10)->panel());
    ASSERT_TRUE(sheet);
    const QRectF r = sheet->mapRectToScene(QRectF(QPointF(), sheet->size()));
    EXPECT_EQ(r.width(), SheetPanel::kMaxWidth) << "at most 640 wide";
    EXPECT_NEAR(r.bottom(), 600, 0.5);
    EXPECT_NEAR(r.height(), SheetPanel::kHandleStrip + 150, 0.5);
    ASSERT_TRUE(sheet->handle());
    EXPECT_EQ(sheet->handle()->size(), QSizeF(32, 4));
    const QRectF handle = sheet->handle()->mapRectToScene(QRectF(QPointF(), sheet->handle()->size()));
    EXPECT_NEAR(handle.center().x(), 500, 0.5);

    // A slow drag a third of the way springs back; past half its height it closes.
    ulong t = 1000;
    const QPointF from(500, r.top() + 20);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, t);
    for (int i = 1; i <= 10; ++i)
        mouse(QEvent::MouseMove, from + QPointF(0, 6.6 * i), Qt::NoButton, Qt::LeftButton, t += 200);
    mouse(QEvent::MouseButtonRelease, from + QPointF(0, 66), Qt::LeftButton, Qt::NoButton, t += 200);
    EXPECT_EQ(route(10)->state(), ModalRoute::State::Shown);
    EXPECT_EQ(route(10)->dragOffset(), 0);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, t += 1000);
    for (int i = 1; i <= 10; ++i)
        mouse(QEvent::MouseMove, from + QPointF(0, 12 * i), Qt::NoButton, Qt::LeftButton, t += 200);
    mouse(QEvent::MouseButtonRelease, from + QPointF(0, 120), Qt::LeftButton, Qt::NoButton, t += 200);
    expectClosedOnce(10);
}

// Full-screen sheets fill the area whatever their size constraints say; other sheets keep them.
TEST_F(DialogTest, AFullScreenSheetIgnoresItsSizeConstraints)
{
    struct Row {
        const char *name;
        std::string extra;
        QSizeF size;
    };
    for (const Row &row :
         {Row{"constrained", R"(, "size_constraints": {"max_width": 300, "max_height": 200})", {300, 200}},
          Row{"full screen", R"(, "fullscreen": true, "size_constraints": {"max_width": 300})", {800, 600}},
          Row{"not scroll-controlled: 9/16 of the height", "", {640, 337.5}},
          Row{"scroll-controlled: the whole height", R"(, "scrollable": true)", {640, 500}}}) {
        SCOPED_TRACE(row.name);
        fresh();
        startWith(R"({"_c": "BottomSheet", "_i": 10, "open": true,
                      "content": {"_c": "Box", "_i": 11, "bgcolor": "#0000ff", "box_width": 100, "box_height": 500})" +
                  row.extra + "}");
        ASSERT_TRUE(waitShown(10));
        EXPECT_EQ(route(10)->panel()->size(), row.size);
    }
}

// An iOS sheet holding a date picker is 220 high and spans the width.
TEST_F(DialogTest, AnIosSheetGivesAPickerItsBox)
{
    startWith(R"({"_c": "CupertinoBottomSheet", "_i": 10, "open": true,
                  "content": {"_c": "CupertinoDatePicker", "_i": 11}})");
    ASSERT_TRUE(waitShown(10));
    EXPECT_EQ(route(10)->panel()->size(), QSizeF(800, SheetPanel::kPickerHeight));
    EXPECT_NEAR(route(10)->panel()->mapRectToScene(QRectF(QPointF(), route(10)->panel()->size())).bottom(), 600, 0.5);
}
