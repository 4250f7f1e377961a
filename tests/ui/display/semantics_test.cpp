// "Semantics" and "MergeSemantics" as assistive technologies see them: roles, states, texts and
// the actions offered for subscribed events.

#include "support/render_fixture.h"

#include <QAccessible>

namespace {

class Semantics : public RenderTest {
protected:
    QAccessibleInterface *nodeOf(int64_t id) const
    {
        // Returns null when no widget is known for the id or the widget has no element, so callers
        // can ASSERT_TRUE on the result instead of dereferencing a missing node.
        ControlWidget *w = widgetOf(id);
        return w && w->element() ? QAccessible::queryAccessibleInterface(w->element()) : nullptr;
    }

    // A "Semantics" (id 10) with the members `props` over a box (id 11), which has no node of its
    // own.
    QAccessibleInterface *showNode(const std::string &props)
    {
        // Without props the content is followed directly by the closing brace. With props a comma
        // joins them, so "image": true gives {..., "content": {...}, "image": true}. The empty
        // check keeps an empty props string from adding a stray comma.
        show(R"({"_c": "Semantics", "_i": 10, "content": {"_c": "Box", "_i": 11})" +
             (props.empty() ? "" : ", " + props) + "}");
        // Every call uses id 10, so loops that call this once per case always query the node of
        // the latest show.
        return nodeOf(10);
    }

    // Every node a screen reader finds from the window down, depth first.
    std::vector<QAccessibleInterface *> tree() const
    {
        std::vector<QAccessibleInterface *> out;
        // A lambda cannot name itself, so the walk is held in a std::function captured by
        // reference, which lets it recurse. Each node is pushed before its children.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            out.push_back(iface);
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i));
        };
        // Starting at the window's interface collects only nodes reachable through child() from
        // the window. A node that exists but is not linked into that tree stays out, which the
        // merge test relies on.
        walk(QAccessible::queryAccessibleInterface(window.get()));
        return out;
    }
};

// Pairs each event's target with its data, so one EXPECT_EQ checks both which node sent an event
// and what it carried.
std::vector<std::pair<int64_t, Value>> sent(const std::vector<ControlEventBody> &events)
{
    std::vector<std::pair<int64_t, Value>> out;
    for (const ControlEventBody &e : events)
        out.emplace_back(e.target, e.data);
    return out;
}

TEST_F(Semantics, FlagsGiveTheRole)
{
    // The order of flags in each case shows which one wins: text_field over slider and button,
    // slider over button, link over button, and button over checked. A flag given as false still
    // counts for checked and toggled (CheckBox). It does not count for button, which leaves a
    // labeled node as StaticText.
    const std::pair<const char *, QAccessible::Role> cases[] = {
        {R"("text_field": true, "slider": true, "button": true)", QAccessible::EditableText},
        {R"("slider": true, "button": true)", QAccessible::Slider},
        {R"("link": true, "button": true)", QAccessible::Link},
        {R"("header": true, "heading_level": 2)", QAccessible::Heading},
        {R"("image": true)", QAccessible::Graphic},
        {R"("button": true, "checked": true)", QAccessible::Button},
        {R"("checked": false)", QAccessible::CheckBox},
        {R"("toggled": false)", QAccessible::CheckBox},
        {R"("mixed": true)", QAccessible::CheckBox},
        {R"("button": false, "label": "x")", QAccessible::StaticText},
        {R"("container": true)", QAccessible::Grouping},
    };
    for (const auto &[props, role] : cases) {
        SCOPED_TRACE(props);
        // Each case replaces the previous node with id 10, so no flags carry over between cases.
        QAccessibleInterface *node = showNode(props);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->role(), role);
    }
}

TEST_F(Semantics, TextsAreNameValueDescriptionAndHelp)
{
    QAccessibleInterface *node =
        showNode(R"("label": "Volume", "value": "40%", "hint": "Drag to change", "tooltip": "Speaker volume")");
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(QAccessible::Name), "Volume");
    EXPECT_EQ(node->text(QAccessible::Value), "40%");
    // Description joins hint and tooltip with a newline, hint first, while Help carries the
    // tooltip alone.
    EXPECT_EQ(node->text(QAccessible::Description), "Drag to change\nSpeaker volume");
    EXPECT_EQ(node->text(QAccessible::Help), "Speaker volume");

    // A patch reaches the node.
    patch(10, R"([[0], [0, 0, "label", "Level"], [0, 0, "hint", null], [0, 0, "value", 7]])");
    // The same interface pointer reads the patched values, so the node is updated in place. A null
    // hint drops out of Description, leaving only the tooltip, and the number 7 reads as the text
    // "7".
    EXPECT_EQ(node->text(QAccessible::Name), "Level");
    EXPECT_EQ(node->text(QAccessible::Value), "7");
    EXPECT_EQ(node->text(QAccessible::Description), "Speaker volume");
}

TEST_F(Semantics, FlagsThatAreSetBecomeStatesAndUnsetOnesSayNothing)
{
    using S = QAccessible::State;
    // Each lambda sets only the bits its flags imply on a default State. Some pairs go together:
    // checked false gives checkable alone, expanded false gives collapsed, and selected false
    // gives selectable. Hidden false, a live region and value lengths give nothing.
    const std::pair<const char *, std::function<void(S &)>> cases[] = {
        {"", [](S &) {}},
        {R"("checked": false)", [](S &s) { s.checkable = true; }},
        {R"("checked": true)", [](S &s) { s.checkable = s.checked = true; }},
        {R"("toggled": true)", [](S &s) { s.checkable = s.checked = true; }},
        {R"("checked": false, "mixed": true)", [](S &s) { s.checkable = s.checkStateMixed = true; }},
        {R"("selected": false)", [](S &s) { s.selectable = true; }},
        {R"("selected": true)", [](S &s) { s.selectable = s.selected = true; }},
        {R"("expanded": false)", [](S &s) { s.expandable = s.collapsed = true; }},
        {R"("expanded": true)", [](S &s) { s.expandable = s.expanded = true; }},
        {R"("hidden": true)", [](S &s) { s.invisible = true; }},
        {R"("hidden": false, "focusable": true, "focused": true)", [](S &s) { s.focusable = s.focused = true; }},
        {R"("text_field": true, "multiline": true, "obscured": true)",
         [](S &s) { s.editable = s.multiLine = s.passwordEdit = true; }},
        {R"("text_field": true, "read_only": true)", [](S &s) { s.readOnly = true; }},
        {R"("link": true)", [](S &s) { s.linked = true; }},
        {R"("disabled": true)", [](S &s) { s.disabled = true; }},
        {R"("live_region": true, "max_value_length": 10, "current_value_length": 3)", [](S &) {}},
    };
    for (const auto &[props, expect] : cases) {
        SCOPED_TRACE(props);
        QAccessibleInterface *node = showNode(props);
        ASSERT_TRUE(node);
        // A default State has every bit off, so the empty case checks that a bare node reports no
        // state at all. Comparing whole States also proves that no bit beyond the listed ones is
        // set.
        S expected;
        expect(expected);
        EXPECT_EQ(node->state(), expected);
    }
}

TEST_F(Semantics, ValuesOfTheWrongKindShowTheErrorElement)
{
    // checked takes a boolean, so a string here is a value of the wrong kind.
    showNode(R"("checked": "yes")");
    // Polls for up to 2000 ms rather than checking once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(), "Error displaying Semantics");
}

TEST_F(Semantics, ActionsAreOfferedForSubscribedEventsOnlyAndSendThem)
{
    using A = QAccessibleActionInterface;
    struct Case {
        QString action;
        const char *event;
        Value data;
    };
    const Case cases[] = {
        {A::pressAction(), "click", Value()},
        {"Long Press", "long_press", Value()},
        {A::increaseAction(), "increase", Value()},
        {A::decreaseAction(), "decrease", Value()},
        {A::scrollLeftAction(), "scroll_left", Value()},
        {A::scrollRightAction(), "scroll_right", Value()},
        {A::scrollUpAction(), "scroll_up", Value()},
        {A::scrollDownAction(), "scroll_down", Value()},
        {"Dismiss", "dismiss", Value()},
        {"Copy", "copy", Value()},
        {"Cut", "cut", Value()},
        {"Paste", "paste", Value()},
        {"Move Cursor Forward", "move_cursor_forward_by_character", Value(false)},
        {"Extend Selection Forward", "move_cursor_forward_by_character", Value(true)},
        {"Move Cursor Backward", "move_cursor_backward_by_character", Value(false)},
        {"Extend Selection Backward", "move_cursor_backward_by_character", Value(true)},
        {A::setFocusAction(), "did_gain_accessibility_focus", Value()},
        {"Clear Focus", "did_lose_accessibility_focus", Value()},
    };

    // Nothing subscribed: no actions, and asking for one sends nothing.
    QAccessibleInterface *node = showNode("");
    ASSERT_TRUE(node && node->actionInterface());
    EXPECT_TRUE(node->actionInterface()->actionNames().isEmpty());
    // Every action is tried, including those a subscribed node would offer, so an unsubscribed
    // event would show up here if any were sent.
    for (const Case &c : cases)
        node->actionInterface()->doAction(c.action);
    EXPECT_TRUE(events().empty());

    // Maps an offered action name back to its event. A name missing from cases gives an empty
    // view, which never equals an event, so any unexpected action fails the check below.
    const auto eventOf = [&cases](const QString &action) {
        const auto it =
            std::find_if(std::begin(cases), std::end(cases), [&](const Case &c) { return c.action == action; });
        return it == std::end(cases) ? std::string_view() : std::string_view(it->event);
    };
    // Each event alone offers its actions, and each action sends its event with its data.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        // One subscription per case, for example "on_scroll_up": true.
        node = showNode(std::string(R"("on_)") + c.event + R"(": true)");
        ASSERT_TRUE(node);
        const QStringList offered = node->actionInterface()->actionNames();
        EXPECT_TRUE(offered.contains(c.action)) << offered.join(", ").toStdString();
        // Every offered name must belong to this event. For example,
        // on_move_cursor_forward_by_character offers exactly "Move Cursor Forward" and "Extend
        // Selection Forward".
        for (const QString &name : offered)
            EXPECT_EQ(eventOf(name), c.event) << name.toStdString();
        // Clearing the record first makes the count below cover only the actions done in this
        // pass.
        script->sent.clear();
        for (const Case &other : cases)
            node->actionInterface()->doAction(other.action);
        // Doing every action must send one event per case sharing this event, for example 2 for
        // move_cursor_forward_by_character and 1 for click. Actions of other events must send
        // nothing.
        const auto expected = std::count_if(std::begin(cases), std::end(cases),
                                            [&c](const Case &o) { return std::string_view(o.event) == c.event; });
        EXPECT_EQ(long(events().size()), expected);
        script->sent.clear();
        node->actionInterface()->doAction(c.action);
        // Done alone, the action sends one event from node 10 with the case's data: false for a
        // caret move, true for extending the selection, and null otherwise.
        EXPECT_EQ(sent(events(c.event)), (std::vector<std::pair<int64_t, Value>>{{10, c.data}}));
    }
}

TEST_F(Semantics, HintsAndValuesDescribeTheirActions)
{
    using A = QAccessibleActionInterface;
    QAccessibleInterface *node = showNode(R"("on_tap_hint": "Opens the album", "on_long_press_hint": "Shows options",
        "increased_value": "60%", "decreased_value": "40%", "on_click": true, "on_long_press": true,
        "on_increase": true, "on_decrease": true)");
    ASSERT_TRUE(node);
    QAccessibleActionInterface *actions = node->actionInterface();
    // The tap hint describes the press action, and the long press hint describes "Long Press".
    EXPECT_EQ(actions->localizedActionDescription(A::pressAction()), "Opens the album");
    EXPECT_EQ(actions->localizedActionDescription("Long Press"), "Shows options");
    // Only containment is checked for increase and decrease, so any wording around the values
    // passes.
    EXPECT_TRUE(actions->localizedActionDescription(A::increaseAction()).contains("60%"));
    EXPECT_TRUE(actions->localizedActionDescription(A::decreaseAction()).contains("40%"));
}

TEST_F(Semantics, TextFieldEditsAndCaretMovesSendTheirEvents)
{
    QAccessibleInterface *node = showNode(R"("text_field": true, "value": "abc", "on_set_text": true,
        "on_move_cursor_forward_by_character": true, "on_move_cursor_backward_by_character": true)");
    ASSERT_TRUE(node && node->textInterface() && node->editableTextInterface());
    QAccessibleTextInterface *text = node->textInterface();
    // The whole value is read as the text, three characters long.
    EXPECT_EQ(text->text(0, text->characterCount()), "abc");

    // Every edit sends the whole new text.
    QAccessibleEditableTextInterface *edit = node->editableTextInterface();
    // Nothing patches the value, so each edit applies to "abc". Inserting "d" at 3 gives "abcd",
    // replacing 0..1 with "X" gives "Xbc", and deleting 1..2 gives "ac".
    edit->insertText(3, "d");
    edit->replaceText(0, 1, "X");
    edit->deleteText(1, 2);
    node->setText(QAccessible::Value, "new");
    std::vector<Value> texts;
    for (const ControlEventBody &e : events("set_text"))
        texts.push_back(e.data);
    EXPECT_EQ(texts, (std::vector<Value>{Value("abcd"), Value("Xbc"), Value("ac"), Value("new")}));

    // The caret starts at the end; a move sends one event per character, a selection extends
    // from its fixed end.
    using Moves = std::vector<std::pair<QString, Value>>;
    // Returns the caret events sent since its last call, in order, and clears the record so the
    // next call starts fresh.
    const auto moves = [this] {
        Moves out;
        for (const ControlEventBody &e : events())
            if (e.name.startsWith("move_cursor"))
                out.emplace_back(e.name, e.data);
        script->sent.clear();
        return out;
    };
    // Drops the set_text events from the edits above before the caret checks.
    script->sent.clear();
    EXPECT_EQ(text->cursorPosition(), 3);
    // Going from 3 to 1 takes two steps back, without extending.
    text->setCursorPosition(1);
    EXPECT_EQ(moves(), (Moves{{"move_cursor_backward_by_character", Value(false)},
                              {"move_cursor_backward_by_character", Value(false)}}));
    // The caret at 1 stays as the fixed end, and the other end moves one character forward,
    // extending.
    text->setSelection(0, 1, 2);
    EXPECT_EQ(moves(), (Moves{{"move_cursor_forward_by_character", Value(true)}}));
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 2));
    // The fixed end 1 stays, and the moving end goes from 2 to 0: two steps back, each extending.
    text->setSelection(0, 0, 1);
    EXPECT_EQ(moves(), (Moves{{"move_cursor_backward_by_character", Value(true)},
                              {"move_cursor_backward_by_character", Value(true)}}));
    // A selection that keeps neither end: the caret goes to its start, then extends.
    text->setSelection(0, 2, 3);
    EXPECT_EQ(moves(), (Moves{{"move_cursor_forward_by_character", Value(false)},
                              {"move_cursor_forward_by_character", Value(false)},
                              {"move_cursor_forward_by_character", Value(true)}}));
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(2, 3));
    // A new value puts the caret at its end again.
    patch(10, R"([[0], [0, 0, "value", "abcdef"]])");
    EXPECT_EQ(text->cursorPosition(), 6);
    // The earlier selection 2..3 is dropped along with the caret reset.
    EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(Semantics, TextFieldsAreEditableOnlyWhenSubscribedAndWritable)
{
    // A node is editable only with all three: text_field, a set_text subscription and no
    // read_only. on_set_text alone gives no editable interface.
    const std::pair<const char *, bool> cases[] = {
        {R"("text_field": true, "on_set_text": true)", true},
        {R"("text_field": true)", false},
        {R"("text_field": true, "on_set_text": true, "read_only": true)", false},
        {R"("on_set_text": true)", false},
    };
    for (const auto &[props, editable] : cases) {
        SCOPED_TRACE(props);
        QAccessibleInterface *node = showNode(props);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->editableTextInterface() != nullptr, editable);
        script->sent.clear();
        // Setting the Value text sends set_text exactly when the node is editable, and does
        // nothing otherwise.
        node->setText(QAccessible::Value, "x");
        EXPECT_EQ(events("set_text").size(), editable ? 1u : 0u);
    }
}

TEST_F(Semantics, SliderValueSetHigherOrLowerSendsIncreaseOrDecrease)
{
    QAccessibleInterface *node =
        showNode(R"("slider": true, "value": "50%", "on_increase": true, "on_decrease": true)");
    ASSERT_TRUE(node && node->valueInterface());
    // The shown "50%" is read as the number 50.
    EXPECT_EQ(node->valueInterface()->currentValue(), QVariant(50.0));
    // Each set value is compared with the shown 50, not with the last value set. So 60 is higher
    // and sends increase, 50 is equal and sends nothing, and 10 is lower and sends decrease.
    // Comparing with the last value set would have given two decreases.
    node->valueInterface()->setCurrentValue(60);
    node->valueInterface()->setCurrentValue(50);
    node->valueInterface()->setCurrentValue(10);
    std::vector<QString> names;
    for (const ControlEventBody &e : events())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<QString>{"increase", "decrease"}));

    // Without the slider flag, a node with a value has no value interface.
    EXPECT_FALSE(showNode(R"("value": "50%")")->valueInterface());
}

TEST_F(Semantics, TakingTheAccessibilityFocusTellsTheNodeThatHadIt)
{
    show(R"({"_c": "TestColumn", "_i": 1000, "controls": [
        {"_c": "Semantics", "_i": 10, "on_did_gain_accessibility_focus": true, "on_did_lose_accessibility_focus": true,
         "content": {"_c": "Box", "_i": 11}},
        {"_c": "Semantics", "_i": 12, "on_did_gain_accessibility_focus": true, "content": {"_c": "Box", "_i": 13}}
    ]})");
    const QString focus = QAccessibleActionInterface::setFocusAction();
    // Node 12 subscribes only to gaining focus, while node 10 also subscribes to losing it.
    nodeOf(10)->actionInterface()->doAction(focus);
    nodeOf(12)->actionInterface()->doAction(focus);
    std::vector<std::pair<QString, int64_t>> seen;
    for (const ControlEventBody &e : events())
        seen.emplace_back(e.name, e.target);
    // Node 10's loss is sent after its own gain and before node 12's gain.
    EXPECT_EQ(seen, (std::vector<std::pair<QString, int64_t>>{{"did_gain_accessibility_focus", 10},
                                                              {"did_lose_accessibility_focus", 10},
                                                              {"did_gain_accessibility_focus", 12}}));
}

TEST_F(Semantics, ChildrenAreTheNodesOfTheContentUnlessExcluded)
{
    show(R"({"_c": "Semantics", "_i": 10, "label": "Greeting", "content": {"_c": "TestColumn", "_i": 11, "controls": [
        {"_c": "Text", "_i": 12, "value": "Hello"}, {"_c": "Box", "_i": 13}, {"_c": "Text", "_i": 14, "value": "World"}
    ]}})");
    QAccessibleInterface *node = nodeOf(10);
    ASSERT_TRUE(node);
    // The Box 13 has no node, so only the two Texts are children, in the content's order.
    ASSERT_EQ(node->childCount(), 2);
    EXPECT_EQ(node->child(0)->text(QAccessible::Name), "Hello");
    EXPECT_EQ(node->child(1)->text(QAccessible::Name), "World");
    // Parent links and indexes agree with child(), so a screen reader can walk the tree both ways.
    EXPECT_EQ(node->child(1)->parent(), node);
    EXPECT_EQ(node->indexOfChild(node->child(1)), 1);
    // Grouping here, even though no container flag is set.
    EXPECT_EQ(node->role(), QAccessible::Grouping);
    // The node is where a screen reader finds it, inside the window's area.
    const std::vector<QAccessibleInterface *> all = tree();
    EXPECT_NE(std::find(all.begin(), all.end(), node), all.end());
    // Its rect lies inside its parent's rect and has the widget's size, so a screen reader finds
    // it where it is drawn.
    EXPECT_TRUE(node->parent()->rect().contains(node->rect()));
    EXPECT_EQ(node->rect().size(), geometryOf(10).size().toSize());

    patch(10, R"([[0], [0, 0, "exclude_semantics", true]])");
    // The same interface drops its children once excluded but keeps its own label.
    EXPECT_EQ(node->childCount(), 0);
    EXPECT_EQ(node->text(QAccessible::Name), "Greeting");
}

TEST_F(Semantics, MergeSemanticsIsOneNodeForEverythingInside)
{
    show(R"({"_c": "MergeSemantics", "_i": 10, "content": {"_c": "TestRow", "_i": 11, "controls": [
        {"_c": "Text", "_i": 12, "value": "Wi-Fi"},
        {"_c": "Semantics", "_i": 13, "label": "On", "toggled": true, "on_click": true,
         "content": {"_c": "Box", "_i": 14}},
        {"_c": "Semantics", "_i": 15, "label": "Not read", "hidden": true, "on_copy": true,
         "content": {"_c": "Text", "_i": 16, "value": "Nor this"}},
        {"_c": "Semantics", "_i": 17, "hint": "Home network", "content": {"_c": "Text", "_i": 18, "value": "Connected"}}
    ]}})");
    QAccessibleInterface *node = nodeOf(10);
    ASSERT_TRUE(node);
    // Nothing inside is exposed as a child.
    EXPECT_EQ(node->childCount(), 0);
    // Name joins, in row order and with newlines, text 12's value, node 13's label and text 18's
    // value. Node 15 is hidden, so neither its label nor its text 16 is read. Node 17's hint
    // becomes the Description.
    EXPECT_EQ(node->text(QAccessible::Name), "Wi-Fi\nOn\nConnected");
    EXPECT_EQ(node->text(QAccessible::Description), "Home network");
    // Role and check state come from node 13's toggled flag.
    EXPECT_EQ(node->role(), QAccessible::CheckBox);
    EXPECT_TRUE(node->state().checkable && node->state().checked);

    // What is inside is not found on its own.
    const std::vector<QAccessibleInterface *> all = tree();
    EXPECT_NE(std::find(all.begin(), all.end(), node), all.end());
    // Interfaces may exist for the nodes inside, but none of them is reachable from the window.
    for (int64_t inside : {12, 13, 16, 17, 18})
        EXPECT_EQ(std::find(all.begin(), all.end(), nodeOf(inside)), all.end()) << inside;

    // The actions of the nodes inside are the merged node's, done by them; a hidden node's are
    // not.
    const QStringList actions = node->actionInterface()->actionNames();
    EXPECT_TRUE(actions.contains(QAccessibleActionInterface::pressAction()));
    // Copy comes only from hidden node 15, so it is not offered.
    EXPECT_FALSE(actions.contains("Copy"));
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The click is sent by node 13, which subscribed, not by the merged node 10.
    EXPECT_EQ(sent(events("click")), (std::vector<std::pair<int64_t, Value>>{{13, Value()}}));
}

TEST_F(Semantics, WithoutContentTheErrorElementShowsUntilContentComes)
{
    show(R"({"_c": "Semantics", "_i": 10, "label": "x"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "Semantics.content must be provided and visible");

    patch(10, R"([[0], [0, 0, "content", {"_c": "Text", "_i": 11, "value": "Here"}]])");
    // Once content arrives the error goes away, and the new Text becomes the node's one child.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !widgetOf(10)->hasError(); }, 2000));
    QAccessibleInterface *node = nodeOf(10);
    ASSERT_TRUE(node);
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->text(QAccessible::Name), "Here");
}

} // namespace

TEST_F(Semantics, ATextIsStaticTextNamedByItsLabelOrItsValue)
{
    show(R"({"_c": "TestColumn", "_i": 5, "controls": [
        {"_c": "Text", "_i": 10, "value": "3 new", "semantics_label": "Three new messages"},
        {"_c": "Semantics", "_i": 20, "content": {"_c": "Text", "_i": 21, "value": "Inbox"}}]})");
    // Text 10 is named by its semantics_label rather than its value. Text 21, inside a Semantics
    // with no label, keeps its own node named by its value.
    for (const auto &[id, name] : {std::pair{10, "Three new messages"}, std::pair{21, "Inbox"}}) {
        QAccessibleInterface *node = nodeOf(id);
        ASSERT_TRUE(node) << id;
        EXPECT_EQ(node->role(), QAccessible::StaticText) << id;
        EXPECT_EQ(node->text(QAccessible::Name), name) << id;
    }
    // The label follows patches, and without it the value names the text.
    patch(10, R"([[0], [2, 0, "semantics_label"]])");
    // Polls for up to 3000 ms for the name to fall back to the value "3 new".
    ASSERT_TRUE(QTest::qWaitFor([&] { return nodeOf(10)->text(QAccessible::Name) == "3 new"; }, 3000));
}
