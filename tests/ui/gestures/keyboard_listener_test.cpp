// KeyboardListener: key sequences against the events they send while the focus is on the
// listener or inside it (a focused field inside still gets its keys), nothing while the focus is
// elsewhere; held keys repeat; the "focus" method and autofocus; unknown methods and a missing
// content fail with their texts.

#include "controls/gestures/keyboard_listener_item.h"
#include "models/method_call.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QKeyEvent>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeyEvents = std::vector<std::pair<QString, QString>>;

// The fixture's helpers all work on the recorded sent events and the backend of RenderTest: each
// test shows a tree, then drives keys or method calls and reads back only what control 10 sent.
class KeyboardListenerTest : public RenderTest {
protected:
    // A listener (10) around a field (11), and a field (12) beside it.
    void showListener(const std::string &extra = {})
    {
        // The `extra` text is spliced in after the last subscription flag and before "content", so
        // it must start with a comma, as in ", \"autofocus\": true".
        show(sentTree(R"({"_c": "Column", "_i": 5, "controls": [
            {"_c": "KeyboardListener", "_i": 10, "on_key_down": true, "on_key_up": true, "on_key_repeat": true)" +
                      extra + R"(, "content": {"_c": "TextField", "_i": 11}},
            {"_c": "TextField", "_i": 12}]})"));
        // The window must be active before any key or focus call; an ASSERT failing in this void
        // helper returns only from the helper, so the calling test goes on.
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Focus checks read hasActiveFocus on this item of control 10's widget.
    QQuickItem *listener() const { return widgetOf(10)->element(); }

    MethodResult invoke(int64_t id, const QString &name)
    {
        std::optional<MethodResult> result;
        // The method gets an empty Value argument and a 3000 ms timeout; the callback stores the
        // answer, which is polled for up to 3000 ms.
        backend->findControl(id)->invokeMethod(name, Value(), 3000, [&](MethodResult r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        // With no answer the EXPECT above fails and a "no answer" failure comes back, so callers
        // checking `.error` fail instead of reading an empty optional.
        return result.value_or(MethodResult::failure("no answer"));
    }

    KeyEvents keyEvents() const
    {
        // Keeps, in sent order, only events targeted at 10, as pairs of event name and the data's
        // "key" label; anything from the fields 11 and 12 is dropped.
        KeyEvents out;
        for (const ControlEventBody &e : events())
            if (e.target == 10)
                out.emplace_back(e.name, e.data["key"].toQString());
        return out;
    }

public:
    // Public so the table's lambdas, which get the fixture by reference, can call it; the event
    // carries no modifiers and goes straight to the window, and the caller sets the auto-repeat
    // flag.
    void send(QEvent::Type type, Qt::Key key, const QString &text, bool repeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
        QCoreApplication::sendEvent(window.get(), &event);
    }
};

// One row of the table: a trace name, the keys it sends through the fixture, and the (event,
// label) pairs expected from control 10 in order.
struct KeySequence {
    const char *name;
    std::function<void(KeyboardListenerTest &)> keys;
    KeyEvents expected;
};

} // namespace

TEST_F(KeyboardListenerTest, KeySequencesSendTheirEventsWithTheKeyLabels)
{
    using T = KeyboardListenerTest;
    const std::vector<KeySequence> table{
        {"a letter",
         [](T &t) {
             // The typed text "a" is reported under the label "A".
             t.send(QEvent::KeyPress, Qt::Key_A, "a");
             t.send(QEvent::KeyRelease, Qt::Key_A, "a");
         },
         {{"key_down", "A"}, {"key_up", "A"}}},
        {"named keys",
         [](T &t) {
             // Named keys carry no text, so their labels ("Arrow Left", "F5") cannot come from it;
             // Return, sent with "\r", is reported as "Enter".
             t.send(QEvent::KeyPress, Qt::Key_Left, {});
             t.send(QEvent::KeyRelease, Qt::Key_Left, {});
             t.send(QEvent::KeyPress, Qt::Key_Return, "\r");
             t.send(QEvent::KeyPress, Qt::Key_F5, {});
         },
         {{"key_down", "Arrow Left"}, {"key_up", "Arrow Left"}, {"key_down", "Enter"}, {"key_down", "F5"}}},
        {"a held key repeats; the releases between repeats are not reported",
         [](T &t) {
             t.send(QEvent::KeyPress, Qt::Key_B, "b");
             // Releases flagged as auto-repeat send nothing, each flagged press sends key_repeat,
             // and only the final unflagged release sends key_up.
             t.send(QEvent::KeyRelease, Qt::Key_B, "b", true);
             t.send(QEvent::KeyPress, Qt::Key_B, "b", true);
             t.send(QEvent::KeyRelease, Qt::Key_B, "b", true);
             t.send(QEvent::KeyPress, Qt::Key_B, "b", true);
             t.send(QEvent::KeyRelease, Qt::Key_B, "b");
         },
         {{"key_down", "B"}, {"key_repeat", "B"}, {"key_repeat", "B"}, {"key_up", "B"}}},
        {"a digit and a symbol as typed",
         [](T &t) {
             t.send(QEvent::KeyPress, Qt::Key_7, "7");
             t.send(QEvent::KeyPress, Qt::Key_Slash, "/");
         },
         {{"key_down", "7"}, {"key_down", "/"}}},
    };
    showListener();
    // The listener is focused once before all rows; each row starts from a cleared sent log, so
    // its expected list holds only that row's events.
    ASSERT_FALSE(invoke(10, "focus").error);
    ASSERT_TRUE(listener()->hasActiveFocus());
    for (const KeySequence &s : table) {
        SCOPED_TRACE(s.name);
        script->sent.clear();
        s.keys(*this);
        EXPECT_EQ(keyEvents(), s.expected);
    }
}

TEST_F(KeyboardListenerTest, ReportsWhileTheFocusIsInsideOnly)
{
    showListener();
    // Nothing focused yet: nothing reported.
    send(QEvent::KeyPress, Qt::Key_A, "a");
    EXPECT_TRUE(keyEvents().empty());

    // A field inside has the focus: the listener hears the keys, and the field still gets them.
    ASSERT_FALSE(invoke(11, "focus").error);
    ASSERT_TRUE(listener()->hasActiveFocus());
    // keyClick sends a press and a release, hence one key_down and one key_up.
    QTest::keyClick(window.get(), Qt::Key_X);
    EXPECT_EQ(keyEvents(), (KeyEvents{{"key_down", "X"}, {"key_up", "X"}}));
    // The field's value is read from its backend control and polled, since it is not checked until
    // the typed "x" has reached it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return backend->findControl(11)->value("value").toQString() == "x"; }, 2000));

    // The field beside it has the focus: nothing.
    script->sent.clear();
    ASSERT_FALSE(invoke(12, "focus").error);
    EXPECT_FALSE(listener()->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Y);
    EXPECT_TRUE(keyEvents().empty());

    // Back on the listener itself by its method.
    ASSERT_FALSE(invoke(10, "focus").error);
    QTest::keyClick(window.get(), Qt::Key_Z);
    EXPECT_EQ(keyEvents(), (KeyEvents{{"key_down", "Z"}, {"key_up", "Z"}}));
}

TEST_F(KeyboardListenerTest, AutofocusTakesTheFocusOnceShown)
{
    showListener(R"(, "autofocus": true)");
    // Polled because the focus is taken some time after showing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener()->hasActiveFocus(); }, 2000));
    QTest::keyClick(window.get(), Qt::Key_Q);
    EXPECT_EQ(keyEvents(), (KeyEvents{{"key_down", "Q"}, {"key_up", "Q"}}));
}

TEST_F(KeyboardListenerTest, UnsubscribedEventsAreNotSent)
{
    // Only on_key_up is subscribed, so the press of the click sends nothing; the content is a
    // plain Container rather than a field.
    show(sentTree(R"({"_c": "KeyboardListener", "_i": 10, "on_key_up": true,
                      "content": {"_c": "Container", "width": 50, "height": 50}})"));
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_FALSE(invoke(10, "focus").error);
    QTest::keyClick(window.get(), Qt::Key_K);
    EXPECT_EQ(keyEvents(), (KeyEvents{{"key_up", "K"}}));
}

TEST_F(KeyboardListenerTest, UnknownMethodsAndMissingContentFail)
{
    showListener();
    EXPECT_EQ(invoke(10, "shake").error, QStringLiteral("Unknown KeyboardListener method: shake"));

    show(R"({"_c": "KeyboardListener", "_i": 20})");
    // widgetOf(20) is tested for null before hasError while polling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(20) && widgetOf(20)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(20)->errorElement()->property("message").toString(), "KeyboardListener control has no content.");
}
