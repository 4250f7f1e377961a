// Text fields rendered offscreen and typed into: the width rule, value in and out while focused,
// selection in and out, Enter in each line mode, keys, the maximum length with multi-byte text,
// the password obscured on screen, focus tokens and the method, input-method pre-edit and commit,
// the decoration's parts and borders, the context menu's actions and the Cupertino form.

#include "controls/fields/field_border.h"
#include "controls/fields/field_input_hints.h"
#include "controls/fields/text_field_item.h"
#include "kit/content_slot.h"
#include "models/control.h"
#include "support/render_fixture.h"
#include "utils/icons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>

namespace {

class TextFieldRender : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(registerIconFonts());
    }

    TextFieldItem *field(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<TextFieldItem *>(w->element()) : nullptr;
    }
    QQuickItem *editor(int64_t id) const { return field(id) ? field(id)->editorItem() : nullptr; }
    QString shown(int64_t id) const { return editor(id)->property("text").toString(); }
    int caret(int64_t id) const { return editor(id)->property("cursorPosition").toInt(); }

    void focusField(int64_t id)
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor(id)->forceActiveFocus();
        ASSERT_TRUE(editor(id)->hasActiveFocus());
    }
    void type(const QString &text)
    {
        for (QChar ch : text) {
            QTest::sendKeyEvent(QTest::Press, window.get(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window.get(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window.get(), k, m); }

    // A visible item of the window by object name, searched through the item tree.
    QQuickItem *shownItem(const QString &name) const
    {
        std::vector<QQuickItem *> stack{window->contentItem()};
        while (!stack.empty()) {
            QQuickItem *item = stack.back();
            stack.pop_back();
            if (item->objectName() == name && item->isVisible())
                return item;
            for (QQuickItem *c : item->childItems())
                stack.push_back(c);
        }
        return nullptr;
    }

    // The "value" updates sent for control `id`, in order.
    std::vector<QString> valuesSent(int64_t id) const
    {
        std::vector<QString> out;
        for (const Message &m : script->sentOf(MessageAction::updateControl)) {
            const UpdateControlBody b = UpdateControlBody::fromJson(m.payload);
            if (b.id == id && b.props.contains("value"))
                out.push_back(b.props["value"].toQString());
        }
        return out;
    }
    std::vector<QString> eventTexts(const QString &name) const
    {
        std::vector<QString> out;
        for (const ControlEventBody &e : events(name))
            out.push_back(e.data.isNull() ? QStringLiteral("<none>") : e.data.toQString());
        return out;
    }
};

using Texts = std::vector<QString>;

TEST_F(TextFieldRender, WidthIs300WithoutWidthOrExpand)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11},
        {"_c": "TextField", "_i": 12, "width": 180},
        {"_c": "TestRow", "_i": 13, "width": 400, "_internals": {"host_expanded": true}, "controls": [
            {"_c": "TextField", "_i": 14, "expand": true}]},
        {"_c": "TextField", "_i": 15, "dense": true}
    ]})");
    EXPECT_EQ(geometryOf(11).size(), QSizeF(300, 56));
    EXPECT_EQ(geometryOf(12).width(), 180);
    EXPECT_EQ(geometryOf(14).width(), 400);
    EXPECT_EQ(geometryOf(15).height(), 48);
}

TEST_F(TextFieldRender, ProgramValueWhileTypingKeepsTheUsersText)
{
    show(R"({"_c": "TextField", "_i": 11, "value": "", "on_change": true})");
    focusField(11);
    type("a");
    EXPECT_EQ(valuesSent(11), Texts{"a"});
    EXPECT_EQ(eventTexts("change"), Texts{"a"});

    // The program echoes the text the user has, the caret moved to the start meanwhile: nothing
    // moves, and the next key lands where the caret is.
    key(Qt::Key_Home);
    patch(11, R"([[0], [0, 0, "value", "a"]])");
    EXPECT_EQ(caret(11), 0);
    type("b");
    EXPECT_EQ(shown(11), "ba");
    EXPECT_EQ(caret(11), 1);
    EXPECT_EQ(valuesSent(11), (Texts{"a", "ba"}));

    // A different text replaces the field's, the caret at its end.
    patch(11, R"([[0], [0, 0, "value", "hello"]])");
    EXPECT_EQ(shown(11), "hello");
    EXPECT_EQ(caret(11), 5);
    type("!");
    EXPECT_EQ(shown(11), "hello!");
    // The program's own values are not echoed back.
    EXPECT_EQ(valuesSent(11), (Texts{"a", "ba", "hello!"}));
}

TEST_F(TextFieldRender, SelectionInAndOut)
{
    show(R"({"_c": "TextField", "_i": 11, "value": "hello", "on_selection_change": true,
             "selection": {"base_offset": 2, "extent_offset": 100}})");
    QQuickItem *e = editor(11);
    EXPECT_EQ(e->property("selectionStart").toInt(), 2);
    EXPECT_EQ(e->property("selectionEnd").toInt(), 5);

    // A backwards selection keeps its direction.
    patch(11, R"([[0], [0, 0, "selection", {"base_offset": 4, "extent_offset": 1}]])");
    EXPECT_EQ(e->property("selectionStart").toInt(), 1);
    EXPECT_EQ(e->property("cursorPosition").toInt(), 1);

    // Another change of the control leaves the user's caret alone.
    focusField(11);
    key(Qt::Key_End);
    ASSERT_TRUE(waitForEvent("selection_change"));
    patch(11, R"([[0], [0, 0, "label", "Name"]])");
    EXPECT_EQ(e->property("cursorPosition").toInt(), 5);

    // The user selects: "selection_change" with the text and the map, written to the control.
    script->sent.clear();
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto ev = events("selection_change");
        return !ev.empty() && ev.back().data["selected_text"].toQString() == "lo";
    }));
    const ControlEventBody last = events("selection_change").back();
    EXPECT_EQ(last.data["selection"]["base_offset"].toInt(), 5);
    EXPECT_EQ(last.data["selection"]["extent_offset"].toInt(), 3);
    EXPECT_EQ(last.data["selection"]["affinity"].toQString(), "downstream");
    EXPECT_EQ(widgetOf(11)->target()->value("selection")["extent_offset"].toInt(), 3);
}

TEST_F(TextFieldRender, EnterSubmitsOrBreaksTheLineByMode)
{
    struct Case {
        const char *props;
        Texts submits; // after Enter, then Shift+Enter
        QString text;  // the text after both
    };
    const Case cases[] = {
        {"", {"ab", "ab"}, "ab"},
        {R"(, "multiline": true)", {}, "ab\n\n"},
        {R"(, "shift_enter": true)", {"<none>"}, "ab\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        script->sent.clear();
        show(std::string(R"({"_c": "TextField", "_i": 11, "value": "ab", "on_submit": true)") + c.props + "}");
        focusField(11);
        key(Qt::Key_End);
        key(Qt::Key_Return);
        key(Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(eventTexts("submit"), c.submits);
        EXPECT_EQ(shown(11), c.text);
        show(R"({"_c": "Box", "_i": 99})");
    }
}

TEST_F(TextFieldRender, MultilineFieldGrowsWithItsLinesUpToMaxLines)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "multiline": true, "max_lines": 3},
        {"_c": "TextField", "_i": 12, "multiline": true, "min_lines": 2},
        {"_c": "Box", "_i": 13, "width": 20, "height": 20}
    ]})");
    const double one = geometryOf(11).height();
    EXPECT_EQ(one, 56);
    // Two lines at least from the start.
    EXPECT_GT(geometryOf(12).height(), one);

    focusField(11);
    std::vector<double> heights{one};
    for (int line = 2; line <= 5; ++line) {
        key(Qt::Key_Return);
        type(QString::number(line));
        grab();
        heights.push_back(geometryOf(11).height());
    }
    EXPECT_EQ(shown(11), "\n2\n3\n4\n5");
    // Taller with the second line (the 56 px container held one line with room to spare) and by a
    // whole line with the third, then no taller; the control below moves along.
    const double lineStep = heights[2] - heights[1];
    EXPECT_GT(lineStep, 16);
    EXPECT_GT(heights[1] - heights[0], lineStep / 2);
    EXPECT_EQ(heights[3], heights[2]);
    EXPECT_EQ(heights[4], heights[2]);
    EXPECT_EQ(geometryOf(13).top(), geometryOf(12).bottom());
    EXPECT_EQ(geometryOf(12).top(), geometryOf(11).bottom());
    // The caret's line, the last, stays in view: the text scrolled up inside the field.
    EXPECT_LT(editor(11)->y(), 0);

    // Lines removed: the field shrinks again.
    field(11)->selectAll();
    key(Qt::Key_Backspace);
    grab();
    EXPECT_EQ(geometryOf(11).height(), one);
}

TEST_F(TextFieldRender, LabelFloatsOverAnAnimationAndTheNotchOpensWithIt)
{
    show(R"({"_c": "TextField", "_i": 11, "label": "Name"})");
    TextFieldItem *f = field(11);
    EXPECT_EQ(f->labelFloat(), 0);
    EXPECT_GT(f->labelSlot()->y(), 0);
    EXPECT_EQ(f->container()->look().gapEnd, f->container()->look().gapStart);

    focusField(11);
    grab();
    EXPECT_LT(f->labelFloat(), 1); // on its way
    ASSERT_TRUE(QTest::qWaitFor([&] {
        grab();
        return f->labelFloat() == 1;
    }));
    EXPECT_LT(f->labelSlot()->y(), 0);
    EXPECT_NEAR(f->labelSlot()->scale(), 0.75, 0.01);
    const fields::BorderLook &open = f->container()->look();
    EXPECT_GT(open.gapEnd - open.gapStart, f->labelSlot()->width() * 0.75);

    // Leaving the empty field: back to rest, the notch closed.
    editor(11)->setFocus(false);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        grab();
        return f->labelFloat() == 0;
    }));
    EXPECT_EQ(f->container()->look().gapEnd, f->container()->look().gapStart);
}

TEST_F(TextFieldRender, InputMethodHintsByKeyboardAndPrediction)
{
    using fields::InputHintSettings;
    struct Case {
        InputHintSettings settings;
        Qt::InputMethodHints has, hasNot;
    };
    auto with = [](auto change) {
        InputHintSettings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {with([](auto &s) { s.keyboardType = "EMAIL"; }), Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase,
         Qt::ImhNoPredictiveText},
        {with([](auto &s) { s.keyboardType = "number"; }), Qt::ImhFormattedNumbersOnly, Qt::ImhMultiLine},
        {with([](auto &s) { s.keyboardType = "phone"; }), Qt::ImhDialableCharactersOnly, {}},
        {with([](auto &s) { s.keyboardType = "number", s.multiline = true; }), Qt::ImhMultiLine,
         Qt::ImhFormattedNumbersOnly},
        {with([](auto &s) { s.keyboardType = "mystery"; }), {}, Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText},
        {with([](auto &s) { s.autocorrect = false; }), Qt::ImhNoPredictiveText, {}},
        {with([](auto &s) { s.suggestions = false; }), Qt::ImhNoPredictiveText, {}},
        {with([](auto &s) { s.obscured = true; }), Qt::ImhHiddenText | Qt::ImhSensitiveData, {}},
        {with([](auto &s) { s.personalizedLearning = false; }), Qt::ImhSensitiveData, Qt::ImhHiddenText},
        {with([](auto &s) { s.capitalization = fields::Capitalization::Words; }), {}, Qt::ImhNoAutoUppercase},
        {with([](auto &s) { s.capitalization = fields::Capitalization::Characters; }), Qt::ImhPreferUppercase, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings.keyboardType.toStdString());
        const Qt::InputMethodHints hints = fields::inputMethodHints(c.settings);
        EXPECT_EQ(hints & c.has, c.has);
        EXPECT_EQ(hints & c.hasNot, Qt::InputMethodHints());
    }
    // The rendered editor is told.
    show(R"({"_c": "TextField", "_i": 11, "keyboard_type": "url", "enable_suggestions": false})");
    const auto hints = editor(11)->property("inputMethodHints").value<Qt::InputMethodHints>();
    EXPECT_TRUE(hints.testFlag(Qt::ImhUrlCharactersOnly));
    EXPECT_TRUE(hints.testFlag(Qt::ImhNoPredictiveText));
}

TEST_F(TextFieldRender, SizeAlignmentAndIconBoxes)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "size_constraints": {"max_width": 200, "min_height": 100}, "text_vertical_align": -1},
        {"_c": "TextField", "_i": 12, "size_constraints": {"max_width": 200, "min_height": 100}, "text_vertical_align": 1},
        {"_c": "TextField", "_i": 13, "prefix_icon": {"_c": "Box", "_i": 21, "width": 24, "height": 24},
         "prefix_icon_constraints": {"min_width": 32, "min_height": 32}},
        {"_c": "TextField", "_i": 14, "prefix_icon": {"_c": "Box", "_i": 22, "width": 24, "height": 24}},
        {"_c": "TextField", "_i": 15, "strut_style": {"size": 30, "height": 2, "force_strut_height": true}},
        {"_c": "TextField", "_i": 16, "clip_behavior": "none", "mouse_cursor": "forbidden"}
    ]})");
    EXPECT_EQ(geometryOf(11).size(), QSizeF(200, 100));
    // The text at the top and at the bottom of the space between the paddings.
    const double top = editor(11)->mapToItem(field(11), QPointF()).y();
    const double bottom = editor(12)->mapToItem(field(12), QPointF()).y();
    EXPECT_NEAR(top, 16, 1);
    EXPECT_NEAR(bottom + editor(12)->height(), 100 - 16, 1);
    // The text starts after the prefix icon's box: 32 wide, or 48 by default.
    EXPECT_NEAR(editor(13)->mapToItem(field(13), QPointF()).x(), 32 + 4, 1);
    EXPECT_NEAR(editor(14)->mapToItem(field(14), QPointF()).x(), 48 + 4, 1);
    // A forced strut of 30 × 2 makes the line 60 high: the container 16 + 60 + 16.
    EXPECT_EQ(geometryOf(15).height(), 92);
    EXPECT_FALSE(editor(16)->parentItem()->clip());
    EXPECT_TRUE(editor(15)->parentItem()->clip());
    EXPECT_EQ(field(16)->cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(field(15)->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(TextFieldRender, PointerAndFocusSettings)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "can_request_focus": false, "on_click": true},
        {"_c": "TextField", "_i": 12, "ignore_pointers": true, "on_click": true},
        {"_c": "TextField", "_i": 13, "on_click": true},
        {"_c": "TextField", "_i": 14, "on_click": true, "always_call_on_tap": true}
    ]})");
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto clicksOf = [&](int64_t id) {
        const std::vector<ControlEventBody> clicks = events("click");
        return std::count_if(clicks.begin(), clicks.end(), [&](const ControlEventBody &e) { return e.target == id; });
    };
    // No focus by press, token or method; the press is still a click.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, geometryOf(11).center().toPoint());
    patch(11, R"([[0], [0, 0, "focus", "t1"]])");
    EXPECT_FALSE(editor(11)->hasActiveFocus());
    EXPECT_EQ(clicksOf(11), 1);
    // Pointers pass through: no focus, no click.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, geometryOf(12).center().toPoint());
    EXPECT_FALSE(editor(12)->hasActiveFocus());
    EXPECT_EQ(clicksOf(12), 0);
    // A double click: one click, or two with always_call_on_tap.
    for (int64_t id : {13, 14}) {
        // (Two presses and releases, the second press a double click.)
        QTest::mouseDClick(window.get(), Qt::LeftButton, Qt::NoModifier, geometryOf(id).center().toPoint());
    }
    EXPECT_EQ(clicksOf(13), 1);
    EXPECT_EQ(clicksOf(14), 2);
}

TEST_F(TextFieldRender, UpDownKeysCanBeSwallowed)
{
    show(R"({"_c": "TextField", "_i": 11, "value": "abc\ndef", "multiline": true, "ignore_up_down_keys": true})");
    focusField(11);
    key(Qt::Key_End);
    const int before = caret(11);
    key(Qt::Key_Up);
    EXPECT_EQ(caret(11), before);
    patch(11, R"([[0], [0, 0, "ignore_up_down_keys", false]])");
    key(Qt::Key_Up);
    EXPECT_LT(caret(11), before);
}

TEST_F(TextFieldRender, TypingObeysFilterCapitalisationAndMaxLength)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "input_filter": {"regex_string": "^[0-9]*$"}},
        {"_c": "TextField", "_i": 12, "capitalization": "words"},
        {"_c": "TextField", "_i": 13, "max_length": 3, "value": "é😀"}
    ]})");
    focusField(11);
    type("1a2");
    EXPECT_EQ(shown(11), "12");
    EXPECT_EQ(valuesSent(11), (Texts{"1", "12"}));

    focusField(12);
    type("hello   world");
    EXPECT_EQ(shown(12), "Hello World");

    focusField(13);
    key(Qt::Key_End);
    type("xyz");
    EXPECT_EQ(shown(13), QString::fromUtf8("é😀x"));
    EXPECT_EQ(field(13)->counterTextShown(), "3/3");
}

TEST_F(TextFieldRender, PasswordIsObscuredOnScreenUntilRevealed)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "value": "WWWWWW", "password": true, "can_reveal_password": true,
         "border": "none", "text_style": {"color": "#ff0000"}},
        {"_c": "TextField", "_i": 12, "value": "x", "password": true, "can_reveal_password": true,
         "suffix_icon": {"_c": "Box", "_i": 13, "width": 10, "height": 10}}
    ]})");
    TextFieldItem *f = field(11);
    ASSERT_TRUE(f->suffixIconSlot());
    const QRect obscured = colorBounds(grab(), QColor("#ff0000"), 60);
    ASSERT_TRUE(obscured.isValid());
    // Six dots are far narrower than six W.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, f->mapToScene(f->revealRect().center()).toPoint());
    EXPECT_EQ(editor(11)->property("echoMode").toInt(), 0);
    const QRect revealed = colorBounds(grab(), QColor("#ff0000"), 60);
    EXPECT_GT(revealed.width(), obscured.width() * 1.5);
    // The text itself stays what the user typed.
    EXPECT_EQ(shown(11), "WWWWWW");
    // A suffix icon of the program's own hides the eye.
    EXPECT_EQ(field(12)->suffixIconSlot()->kind(), ContentSlot::Kind::Control);
    EXPECT_TRUE(field(12)->revealRect().isEmpty());
}

TEST_F(TextFieldRender, FocusTokensAndMethod)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "on_focus": true, "on_blur": true},
        {"_c": "TextField", "_i": 12}
    ]})");
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    patch(11, R"([[0], [0, 0, "focus", "t1"]])");
    EXPECT_TRUE(editor(11)->hasActiveFocus());
    ASSERT_TRUE(waitForEvent("focus"));
    editor(12)->forceActiveFocus();
    ASSERT_TRUE(waitForEvent("blur"));
    // The same token again does nothing; a new one focuses.
    patch(11, R"([[0], [0, 0, "value", "x"]])");
    patch(11, R"([[0], [0, 0, "focus", "t1"]])");
    EXPECT_FALSE(editor(11)->hasActiveFocus());
    patch(11, R"([[0], [0, 0, "focus", "t2"]])");
    EXPECT_TRUE(editor(11)->hasActiveFocus());
    patch(11, R"([[0], [0, 0, "blur", "b1"]])");
    EXPECT_FALSE(editor(11)->hasActiveFocus());

    // The method; an unknown one fails with its name.
    std::optional<QString> error;
    bool answered = false;
    widgetOf(12)->target()->invokeMethod(QStringLiteral("focus"), Value(), 1000, [&](MethodResult r) {
        answered = true;
        error = r.error;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(error);
    EXPECT_TRUE(editor(12)->hasActiveFocus());
    widgetOf(12)->target()->invokeMethod(QStringLiteral("shake"), Value(), 1000,
                                         [&](MethodResult r) { error = r.error; });
    EXPECT_EQ(error, QStringLiteral("Unknown TextField method: shake"));
}

TEST_F(TextFieldRender, InputMethodPreeditIsShownAndCommittedOnce)
{
    show(R"({"_c": "TextField", "_i": 11, "value": "a", "on_change": true})");
    focusField(11);
    key(Qt::Key_End);
    QInputMethodEvent preedit(QStringLiteral("ni"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1)});
    QCoreApplication::sendEvent(editor(11), &preedit);
    EXPECT_EQ(editor(11)->property("preeditText").toString(), "ni");
    EXPECT_EQ(shown(11), "a");
    EXPECT_TRUE(valuesSent(11).empty());

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("你"));
    QCoreApplication::sendEvent(editor(11), &commit);
    EXPECT_EQ(shown(11), QString::fromUtf8("a你"));
    EXPECT_EQ(valuesSent(11), Texts{QString::fromUtf8("a你")});
    EXPECT_EQ(eventTexts("change"), Texts{QString::fromUtf8("a你")});
}

TEST_F(TextFieldRender, ClickAndTapOutside)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "on_click": true, "on_tap_outside": true},
        {"_c": "Box", "_i": 12, "width": 50, "height": 50, "bgcolor": "#00ff00"}
    ]})");
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, geometryOf(11).center().toPoint());
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_TRUE(editor(11)->hasActiveFocus());
    EXPECT_TRUE(events("tap_outside").empty());
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, geometryOf(12).center().toPoint());
    ASSERT_TRUE(waitForEvent("tap_outside"));
}

TEST_F(TextFieldRender, DecorationParts)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "TextField", "_i": 11, "label": "Name", "value": "abc", "counter": "{symbols_left} left", "max_length": 10,
         "helper": "Help"},
        {"_c": "TextField", "_i": 12, "counter": "{symbols_left}", "value": "abc"},
        {"_c": "TextField", "_i": 13, "error": "Wrong", "helper": "Help"}
    ]})");
    EXPECT_EQ(field(11)->counterTextShown(), "7 left");
    EXPECT_EQ(field(12)->counterTextShown(), "None");
    // Helper and counter under the container.
    EXPECT_EQ(geometryOf(11).height(), 56 + 4 + 16);
    // The label floats on the outline over a notch, its text has the theme's body-small size.
    const fields::BorderLook &b = field(11)->container()->look();
    EXPECT_LT(b.gapStart, b.gapEnd);
    EXPECT_LT(field(11)->labelSlot()->y(), 0);
    // The error replaces the helper, in the error color; the border turns the error color.
    const ThemeObject *t = widgetOf(13)->theme();
    EXPECT_EQ(field(13)->look().border.color, t->error());
    EXPECT_EQ(field(13)->look().error.color, t->error());
}

TEST_F(TextFieldRender, BordersByProperties)
{
    struct Case {
        const char *props;
        fields::BorderKind kind;
        QColor color;
        double width;
        bool focusedCustom;
    };
    const Case cases[] = {
        {"", fields::BorderKind::Outline, QColor(), 1, false},
        {R"("border_color": "#ff0000")", fields::BorderKind::Outline, QColor("#ff0000"), 1, true},
        {R"("border_width": 3)", fields::BorderKind::Outline, QColor(), 3, true},
        {R"("border_width": 0)", fields::BorderKind::Outline, QColor(), 0, true},
        {R"("border": "underline")", fields::BorderKind::Underline, QColor(), 1, false},
        {R"("border": "underline", "border_color": "#0000ff", "border_width": 2)", fields::BorderKind::Underline,
         QColor("#0000ff"), 2, true},
        {R"("border": "none")", fields::BorderKind::None, QColor(), 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        show(std::string(R"({"_c": "TextField", "_i": 11)") + (*c.props ? ", " : "") + c.props + "}");
        const fields::BorderLook &b = field(11)->container()->look();
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.width, c.width);
        if (c.color.isValid()) {
            EXPECT_EQ(b.color, c.color);
        }
        const Control &control = *widgetOf(11)->target();
        EXPECT_EQ(fields::customFocusedBorder(control, widgetOf(11)->theme()).has_value(), c.focusedCustom);
        show(R"({"_c": "Box", "_i": 99})");
    }
    // Focused without customisation: Material's primary at 2.
    show(R"({"_c": "TextField", "_i": 11})");
    focusField(11);
    grab();
    EXPECT_EQ(field(11)->container()->look().width, 2);
    EXPECT_EQ(field(11)->container()->look().color, widgetOf(11)->theme()->primary());
    // "focus_color" over the fill of a filled field while it has the focus.
    show(R"({"_c": "TextField", "_i": 11, "filled": true, "focus_color": "#400000ff"})");
    EXPECT_NE(field(11)->container()->look().stateLayer, QColor("#400000ff"));
    focusField(11);
    grab();
    EXPECT_EQ(field(11)->container()->look().stateLayer, QColor("#400000ff"));
}

// The plain borders (no color, no width given) are drawn in the text's color of the scheme:
// near black on a light page and light on a dark one, never black on black.
TEST_F(TextFieldRender, DefaultBordersFollowTheScheme)
{
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": ")" + std::string(mode) + R"(", "controls": [
                   {"_c": "TextField", "_i": 11},
                   {"_c": "TextField", "_i": 12, "border": "underline"},
                   {"_c": "CupertinoTextField", "_i": 13}]})");
        const ThemeObject *theme = widgetOf(11)->theme();
        ASSERT_EQ(theme->isDark(), std::string(mode) == "dark");
        const QColor onSurface = theme->onSurface();
        EXPECT_EQ(field(11)->container()->look().color, onSurface);
        EXPECT_EQ(field(12)->container()->look().color, onSurface);
        const QColor cupertino = field(13)->container()->look().color;
        EXPECT_EQ(cupertino, theme->isDark() ? QColor(Qt::white) : QColor(Qt::black));
        // Drawn so: the outline's top edge in the middle of the field.
        const QImage image = grab();
        EXPECT_EQ(pixelAt(image, geometryOf(11).topLeft().toPoint() + QPoint(150, 0)), onSurface);
    }
}

// Focused in a scrolling column, the field brings its caret into view with "scroll_padding"
// (20 by default) below it: the column scrolls as little as that takes.
TEST_F(TextFieldRender, FocusScrollsTheCaretIntoViewWithScrollPadding)
{
    for (const int padding : {20, 60}) {
        SCOPED_TRACE(padding);
        const std::string own = padding == 20 ? "" : R"(, "scroll_padding": )" + std::to_string(padding);
        show(R"({"_c": "Column", "_i": 10, "spacing": 0, "scroll": "auto", "controls": [
                   {"_c": "Box", "_i": 20, "height": 400},
                   {"_c": "TextField", "_i": 11)" +
             own + R"(},
                   {"_c": "Box", "_i": 21, "height": 400}]})");
        ASSERT_GT(geometryOf(11).top(), 300); // below the window
        focusField(11);
        auto caretBottom = [&] {
            const QRectF caret = editor(11)->property("cursorRectangle").toRectF();
            return editor(11)->mapRectToScene(caret).bottom();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(caretBottom() + padding - 300) < 0.5; }, 2000))
            << caretBottom();
        // In view already: focusing again moves nothing.
        const double top = geometryOf(11).top();
        editor(11)->setFocus(false);
        focusField(11);
        grab();
        EXPECT_EQ(geometryOf(11).top(), top);
        show(R"({"_c": "Box", "_i": 99})");
    }
}

TEST_F(TextFieldRender, EditingActionsAndContextMenu)
{
    show(R"({"_c": "TextField", "_i": 11, "value": "hello world"})");
    focusField(11);
    TextFieldItem *f = field(11);
    f->selectAll();
    f->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello world");
    key(Qt::Key_End);
    key(Qt::Key_Left, Qt::ControlModifier); // a word back
    EXPECT_EQ(caret(11), 6);
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(shown(11), "world");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(11), "hello world");
    EXPECT_EQ(valuesSent(11).back(), "hello world");

    // The menu opens at a right click and pastes.
    QGuiApplication::clipboard()->setText(QStringLiteral("X"));
    key(Qt::Key_End);
    QTest::mouseClick(window.get(), Qt::RightButton, Qt::NoModifier, geometryOf(11).center().toPoint());
    // The menu's entries live in the window's popup layer, among the content's items (not its
    // QObject children); those that cannot act are disabled.
    QQuickItem *paste = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        grab();
        paste = shownItem("menu_paste");
        return paste != nullptr;
    }));
    for (const char *name : {"menu_cut", "menu_copy", "menu_paste", "menu_selectAll", "menu_undo", "menu_redo"})
        EXPECT_TRUE(shownItem(name)) << name;
    auto canAct = [&](const char *name) { return shownItem(name)->property("modelData").toMap()["enabled"].toBool(); };
    EXPECT_FALSE(canAct("menu_copy")); // nothing selected
    EXPECT_TRUE(canAct("menu_paste"));
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier,
                      paste->mapToScene(QPointF(20, paste->height() / 2)).toPoint());
    EXPECT_EQ(shown(11), "hello worldX");
}

TEST_F(TextFieldRender, CupertinoBoxGradientAndShadows)
{
    show(R"({"_c": "TestColumn", "_i": 10, "spacing": 20, "controls": [
        {"_c": "CupertinoTextField", "_i": 11, "border": "none", "padding": 20,
         "gradient": {"_type": "linear",
                      "colors": ["#ff0000", "#0000ff"]},
         "shadows": {"color": "#00ff00", "blur_radius": 0, "spread_radius": 0, "offset": {"x": 0, "y": 6}}},
        {"_c": "CupertinoTextField", "_i": 12, "bgcolor": "#ffff00", "border": "none"}
    ]})");
    ASSERT_TRUE(field(11)->cupertinoBox());
    EXPECT_FALSE(field(12)->cupertinoBox());
    const QImage image = grab();
    const QRectF box = geometryOf(11);
    // Red at the start, blue at the end, the green shadow below.
    const QColor start = pixelAt(image, (box.topLeft() + QPointF(4, box.height() / 2)).toPoint());
    const QColor end = pixelAt(image, (box.topRight() + QPointF(-4, box.height() / 2)).toPoint());
    EXPECT_GT(start.red(), 200);
    EXPECT_LT(start.blue(), 60);
    EXPECT_GT(end.blue(), 200);
    EXPECT_LT(end.red(), 60);
    const QColor shadow = pixelAt(image, (box.bottomLeft() + QPointF(box.width() / 2, 3)).toPoint());
    EXPECT_GT(shadow.green(), 200);
    EXPECT_LT(shadow.red(), 60);
    // A plain fill stays the border's own.
    EXPECT_EQ(pixelAt(image, geometryOf(12).center().toPoint() + QPoint(100, 0)), QColor("#ffff00"));
}

TEST_F(TextFieldRender, CupertinoFieldAndAdaptiveForm)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoTextField", "_i": 11, "placeholder_text": "Search", "clear_button_visibility_mode": "always"},
        {"_c": "CupertinoTextField", "_i": 12, "label": "Name"},
        {"_c": "TextField", "_i": 13}
    ]})");
    EXPECT_TRUE(field(11)->isCupertino());
    EXPECT_FALSE(field(13)->isCupertino());
    EXPECT_EQ(geometryOf(11).width(), 300);
    EXPECT_EQ(field(11)->look().padding, EdgeInsets::all(7));
    EXPECT_FALSE(field(11)->suffixIconSlot()); // nothing to clear yet
    patch(11, R"([[0], [0, 0, "value", "abc"]])");
    ASSERT_TRUE(field(11)->suffixIconSlot());
    // Named for screen readers: "Clear", or "clear_button_semantics_label".
    auto clearName = [&] {
        return QQmlProperty(field(11)->suffixIconSlot(), QStringLiteral("Accessible.name"), qmlContext(field(11)))
            .read()
            .toString();
    };
    EXPECT_EQ(clearName(), "Clear");
    patch(11, R"([[0], [0, 0, "clear_button_semantics_label", "Erase the search"]])");
    EXPECT_EQ(clearName(), "Erase the search");
    const QRectF clear(field(11)->suffixIconSlot()->position(), field(11)->suffixIconSlot()->size());
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, field(11)->mapToScene(clear.center()).toPoint());
    EXPECT_EQ(shown(11), "");
    EXPECT_EQ(widgetOf(11)->target()->value("value").toQString(), "");

    std::optional<QString> error;
    widgetOf(11)->target()->invokeMethod(QStringLiteral("shake"), Value(), 1000,
                                         [&](MethodResult r) { error = r.error; });
    EXPECT_EQ(error, QStringLiteral("Unknown CupertinoTextField method: shake"));

    // An adaptive field on a macOS page.
    patch(1, R"([[0], [0, 0, "platform", "macos"], [0, 0, "adaptive", true]])");
    show(R"({"_c": "TextField", "_i": 21, "adaptive": true})");
    EXPECT_TRUE(field(21)->isCupertino());
}

} // namespace
