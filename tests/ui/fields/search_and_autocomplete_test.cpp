// The search bar (opening by tap and method, closing by method, Escape and a tap outside, the
// events it sends, the suggestions it lists, its capitalisation) and the autocomplete field
// (options filtered while typing, chosen with the arrows and Enter or a click).

#include "controls/fields/autocomplete_item.h"
#include "controls/fields/search_bar_item.h"
#include "kit/content_slot.h"
#include "kit/surface.h"
#include "models/control.h"
#include "support/render_fixture.h"
#include "utils/icons.h"

#include <QQuickItem>
#include <QWheelEvent>

namespace {

class SearchRender : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(registerIconFonts());
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename T> T *element(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<T *>(w->element()) : nullptr;
    }
    void type(const QString &text)
    {
        for (QChar ch : text) {
            QTest::sendKeyEvent(QTest::Press, window.get(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window.get(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        QCoreApplication::processEvents();
    }
    void key(Qt::Key k) { QTest::keyClick(window.get(), k); }
    void click(QPointF at) { QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, at.toPoint()); }
    std::optional<QString> call(int64_t id, const char *method, const std::string &args = "null")
    {
        std::optional<QString> error;
        widgetOf(id)->target()->invokeMethod(QString::fromLatin1(method), json(args.c_str()), 1000,
                                             [&](MethodResult r) { error = r.error; });
        return error;
    }
};

TEST_F(SearchRender, SearchBarOpensClosesAndReports)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "SearchBar", "_i": 11, "bar_hint_text": "Search", "capitalization": "words",
         "on_tap": true, "on_change": true, "on_submit": true, "on_tap_outside_view": true,
         "controls": [{"_c": "Box", "_i": 21, "height": 30, "bgcolor": "#ff0000"},
                      {"_c": "Box", "_i": 22, "height": 30, "bgcolor": "#00ff00"}]},
        {"_c": "Box", "_i": 12, "width": 40, "height": 40}
    ]})");
    SearchBarItem *bar = element<SearchBarItem>(11);
    ASSERT_TRUE(bar);
    // Material's bar takes the width it is given between 360 and 800: here the window's 400.
    EXPECT_EQ(geometryOf(11).size(), QSizeF(400, 56));
    EXPECT_FALSE(bar->isViewOpen());

    // A tap opens the view with the suggestions stretched to its width.
    click(geometryOf(11).center());
    ASSERT_TRUE(waitForEvent("tap"));
    ASSERT_TRUE(bar->isViewOpen());
    ASSERT_EQ(bar->suggestionSlots().size(), 2u);
    EXPECT_EQ(bar->suggestionSlots()[0]->width(), 400);
    EXPECT_TRUE(bar->viewEditor()->hasFocus());

    // Typing: the search bar's capitalisation, "value" and "change"; Enter submits.
    type("hELLO");
    EXPECT_EQ(bar->viewEditor()->text(), "Hello");
    EXPECT_EQ(widgetOf(11)->target()->value("value").toQString(), "Hello");
    EXPECT_EQ(events("change").back().data.toQString(), "Hello");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForEvent("submit"));
    EXPECT_EQ(events("submit").back().data.toQString(), "Hello");

    // Escape closes; the bar shows the text.
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isViewOpen(); }));
    EXPECT_EQ(bar->barText(), "Hello");

    // The methods; a tap outside the view closes it and reports.
    EXPECT_FALSE(call(11, "open_view"));
    EXPECT_TRUE(bar->isViewOpen());
    EXPECT_FALSE(call(11, "close_view", R"({"text": "apple pie"})"));
    EXPECT_FALSE(bar->isViewOpen());
    EXPECT_EQ(bar->barText(), "Apple Pie");
    EXPECT_EQ(widgetOf(11)->target()->value("value").toQString(), "Apple Pie");
    EXPECT_FALSE(call(11, "open_view"));
    click(QPointF(395, 295));
    ASSERT_TRUE(waitForEvent("tap_outside_view"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isViewOpen(); }));
    EXPECT_EQ(call(11, "explode"), QStringLiteral("Unknown SearchBar method: explode"));

    // The program's value reaches the bar after the frame.
    patch(11, R"([[0], [0, 0, "value", "Pear"]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->barText() == "Pear"; }));
}

// The bar's styles: each one plain or per state, the hover state read from the pointer.
TEST_F(SearchRender, SearchBarStylesApplyPerState)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "SearchBar", "_i": 11, "bar_hint_text": "Find",
         "bar_bgcolor": {"hovered": "#00ff00", "default": "#ff0000"},
         "bar_overlay_color": {"pressed": "#80000000"},
         "bar_elevation": {"hovered": 4, "default": 2}, "bar_shadow_color": "#0000ff",
         "bar_border_side": {"width": 2, "color": "#123456"},
         "bar_shape": {"_type": "roundedRectangle", "radius": 4},
         "bar_padding": {"left": 30, "top": 0, "right": 30, "bottom": 0},
         "bar_text_style": {"size": 18, "color": "#ff00ff"},
         "bar_hint_text_style": {"hovered": {"size": 20, "color": "#00ffff"}, "default": {"size": 20, "color": "#00ff00"}},
         "bar_size_constraints": {"min_width": 100, "max_width": 250, "min_height": 70}},
        {"_c": "Box", "_i": 12, "width": 40, "height": 40}]})");
    SearchBarItem *bar = element<SearchBarItem>(11);
    ASSERT_TRUE(bar);
    EXPECT_EQ(geometryOf(11).size(), QSizeF(250, 70));
    Surface *s = bar->barSurface();
    EXPECT_EQ(s->color(), QColor("#ff0000"));
    EXPECT_EQ(s->elevation(), 2);
    EXPECT_EQ(s->shadowColor(), QColor("#0000ff"));
    EXPECT_EQ(s->shape().type, OutlinedBorder::Type::RoundedRectangle);
    EXPECT_EQ(s->shape().radius.topLeft, 4);
    ASSERT_TRUE(s->shape().side);
    EXPECT_EQ(s->shape().side->width, 2);
    EXPECT_EQ(s->shape().side->color, QColor("#123456"));
    // The hint in its style; the leading icon after the padding.
    ASSERT_TRUE(bar->barLabel()->style().textStyle);
    EXPECT_EQ(bar->barLabel()->style().textStyle->color, QColor("#00ff00"));
    EXPECT_EQ(bar->barLabel()->style().textStyle->size, 20);
    EXPECT_GE(bar->barLabel()->x(), 30 + 8 + 24);

    // Hovered: the hovered entries.
    QTest::mouseMove(window.get(), geometryOf(11).center().toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->color() == QColor("#00ff00"); }, 2000));
    EXPECT_EQ(s->elevation(), 4);
    EXPECT_EQ(bar->barLabel()->style().textStyle->color, QColor("#00ffff"));
    QTest::mouseMove(window.get(), geometryOf(12).center().toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->color() == QColor("#ff0000"); }, 2000));

    // A text in the text style.
    patch(11, R"([[0], [0, 0, "value", "pear"]])");
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->barText() == "pear"; }));
    EXPECT_EQ(bar->barLabel()->style().textStyle->color, QColor("#ff00ff"));
    EXPECT_EQ(bar->barLabel()->style().textStyle->size, 18);

    // A new "focus" token focuses the bar once, a new "blur" token unfocuses it.
    patch(11, R"([[0], [0, 0, "focus", "t1"]])");
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->hasActiveFocus(); }, 2000));
    patch(11, R"([[0], [0, 0, "blur", "t1"]])");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->hasActiveFocus(); }, 2000));
    patch(11, R"([[0], [0, 0, "value", "plum"]])"); // the same focus token again: nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->barText() == "plum"; }));
    EXPECT_FALSE(bar->hasActiveFocus());
}

// The view's settings; its height by "shrink_wrap" and the constraints; the suggestions scroll.
TEST_F(SearchRender, SearchViewLookSizeAndScrolling)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "SearchBar", "_i": 11, "view_bgcolor": "#ff0000", "view_elevation": 1,
         "view_side": {"width": 3, "color": "#0000ff"}, "view_shape": {"_type": "roundedRectangle", "radius": 10},
         "view_header_height": 40, "view_header_text_style": {"size": 22, "color": "#00ff00"},
         "view_hint_text": "Hint", "view_size_constraints": {"max_width": 300, "min_height": 100},
         "shrink_wrap": true, "divider_color": "#00ffff",
         "controls": [{"_c": "Box", "_i": 21, "height": 30}]}]})");
    SearchBarItem *bar = element<SearchBarItem>(11);
    ASSERT_TRUE(bar);
    EXPECT_FALSE(call(11, "open_view"));
    ASSERT_TRUE(bar->isViewOpen());
    grab();
    Surface *v = bar->viewSurface();
    EXPECT_EQ(v->color(), QColor("#ff0000"));
    EXPECT_EQ(v->elevation(), 1);
    EXPECT_EQ(v->shape().radius.topLeft, 10);
    ASSERT_TRUE(v->shape().side);
    EXPECT_EQ(v->shape().side->width, 3);
    QQuickItem *editor = bar->viewEditor()->item();
    EXPECT_EQ(editor->property("color").value<QColor>(), QColor("#00ff00"));
    EXPECT_EQ(editor->property("font").value<QFont>().pixelSize(), 22);
    // Shrink-wrapped: the header, the divider and the one suggestion, at most 300 wide.
    EXPECT_EQ(bar->viewItem()->size(), QSizeF(300, 40 + 1 + 30));

    // Without shrink_wrap: two thirds of the window, here 200; ten suggestions of 60 scroll.
    EXPECT_FALSE(call(11, "close_view"));
    patch(11, R"([[0], [0, 0, "shrink_wrap", false]])");
    std::string boxes;
    for (int i = 0; i < 10; ++i)
        boxes +=
            (i ? ", " : "") + std::string(R"({"_c": "Box", "_i": )") + std::to_string(30 + i) + R"(, "height": 60})";
    patch(11, R"([[0], [0, 0, "controls", [)" + boxes + "]]]");
    EXPECT_FALSE(call(11, "open_view"));
    grab();
    EXPECT_EQ(bar->viewItem()->height(), 200);
    QQuickItem *list = bar->suggestionList();
    ASSERT_TRUE(list);
    ASSERT_EQ(bar->suggestionSlots().size(), 10u);
    EXPECT_EQ(list->height(), 200 - 41);
    EXPECT_EQ(list->property("contentHeight").toDouble(), 600);
    const QPointF at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    for (int i = 0; i < 5; ++i) {
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window.get(), &wheel);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("contentY").toDouble() > 0; }, 3000));
    // Set while open: the view follows.
    patch(11, R"([[0], [0, 0, "view_bgcolor", "#00ff00"]])");
    ASSERT_TRUE(bar->isViewOpen());
    EXPECT_EQ(bar->viewSurface()->color(), QColor("#00ff00"));
}

TEST_F(SearchRender, AutoCompleteChoiceByKeyboardAndClick)
{
    show(R"({"_c": "AutoComplete", "_i": 11, "on_change": true, "on_select": true, "suggestions": [
        {"key": "apple"}, {"value": "Banana"}, {"key": "grape", "value": "Grape"}, {}, {"key": "pineapple", "value": "Pineapple"}]})");
    AutoCompleteItem *ac = element<AutoCompleteItem>(11);
    ASSERT_TRUE(ac);
    ac->editorItem()->forceActiveFocus();

    // Options while typing: keys containing the text, ignoring case, in order.
    type("AN");
    ASSERT_EQ(ac->options().size(), 1u);
    EXPECT_EQ(ac->options()[0].value, "Banana");
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    type("p");
    ASSERT_EQ(ac->options().size(), 3u);
    ASSERT_TRUE(ac->optionsItem());

    // Down twice, Enter: the third option ("pineapple", index 4 in the suggestions).
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(ac->highlighted(), 2);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitForEvent("select"));
    const ControlEventBody chosen = events("select").back();
    EXPECT_EQ(chosen.data["index"].toInt(), 4);
    EXPECT_EQ(chosen.data["selection"]["key"].toQString(), "pineapple");
    EXPECT_EQ(chosen.data["selection"]["value"].toQString(), "Pineapple");
    EXPECT_EQ(widgetOf(11)->target()->value("_selected_index").toInt(), 4);
    EXPECT_EQ(widgetOf(11)->target()->value("value").toQString(), "Pineapple");
    EXPECT_FALSE(ac->optionsItem());

    // A click on an option.
    script->sent.clear();
    ac->editorItem()->setProperty("text", QString());
    type("gr");
    ASSERT_TRUE(ac->optionsItem());
    click(ac->optionsItem()->mapToScene(QPointF(20, 24)));
    ASSERT_TRUE(waitForEvent("select"));
    EXPECT_EQ(events("select").back().data["index"].toInt(), 2);

    // A value that is not a list offers nothing.
    EXPECT_TRUE(fields::parseSuggestions(Value("apple")).empty());
    EXPECT_TRUE(fields::optionsFor(fields::parseSuggestions(json(R"([{"key": "a"}])")), "").empty());
}

TEST_F(SearchRender, AutofillGroupShowsItsContentOrItsError)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "AutofillGroup", "_i": 11, "dispose_action": "CANCEL", "content":
            {"_c": "TextField", "_i": 12, "autofill_hints": ["email"]}},
        {"_c": "AutofillGroup", "_i": 13}
    ]})");
    EXPECT_EQ(geometryOf(12).width(), 300);
    ASSERT_TRUE(widgetOf(13));
    EXPECT_TRUE(widgetOf(13)->hasError());
}

} // namespace
