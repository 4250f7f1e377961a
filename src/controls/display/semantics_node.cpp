/*
 * Keeps a Semantics node's properties and tells assistive technologies what changed. Three tables
 * map each property key to its field in SemanticsProps. readsKey answers from these tables, and
 * readProperties fills a fresh SemanticsProps from them, swapping it in only when it differs. The
 * accessible state is captured before that swap, so announce can compare the old properties and
 * state with what the interface reports afterwards. A separate connection to the widget reports
 * disabled changes.
 */
#include "controls/display/semantics_node.h"

#include "controls/display/semantics_accessible.h"
#include "controls/display/semantics_tree.h"
#include "models/control.h"
#include "render/child_at_origin.h"
#include "render/control_access.h"
#include "render/control_widget.h"

#include <QAccessible>

#include <algorithm>

namespace {

using Flag = std::optional<bool> SemanticsProps::*;
using Count = std::optional<int64_t> SemanticsProps::*;

// Text keys, each read as a string that defaults to an empty QString.
constexpr std::pair<std::string_view, QString SemanticsProps::*> kTexts[] = {
    {"label", &SemanticsProps::label},
    {"value", &SemanticsProps::value},
    {"increased_value", &SemanticsProps::increasedValue},
    {"decreased_value", &SemanticsProps::decreasedValue},
    {"hint", &SemanticsProps::hint},
    {"on_tap_hint", &SemanticsProps::onTapHint},
    {"on_long_press_hint", &SemanticsProps::onLongPressHint},
    {"tooltip", &SemanticsProps::tooltip},
};

// Flag keys, read with getBool without a default into optional fields, unlike container and
// exclude_semantics, which default to false.
constexpr std::pair<std::string_view, Flag> kFlags[] = {
    {"expanded", &SemanticsProps::expanded},
    {"hidden", &SemanticsProps::hidden},
    {"selected", &SemanticsProps::selected},
    {"checked", &SemanticsProps::checked},
    {"button", &SemanticsProps::button},
    {"slider", &SemanticsProps::slider},
    {"text_field", &SemanticsProps::textField},
    {"image", &SemanticsProps::image},
    {"link", &SemanticsProps::link},
    {"header", &SemanticsProps::header},
    {"live_region", &SemanticsProps::liveRegion},
    {"obscured", &SemanticsProps::obscured},
    {"multiline", &SemanticsProps::multiline},
    {"focused", &SemanticsProps::focused},
    {"read_only", &SemanticsProps::readOnly},
    {"focusable", &SemanticsProps::focusable},
    {"toggled", &SemanticsProps::toggled},
    {"mixed", &SemanticsProps::mixed},
};

constexpr std::pair<std::string_view, Count> kCounts[] = {
    {"max_value_length", &SemanticsProps::maxValueLength},
    {"current_value_length", &SemanticsProps::currentValueLength},
    {"heading_level", &SemanticsProps::headingLevel},
};

// Tells the platform what differs between the node as it was and as it is.
void announce(SemanticsNode *node, const SemanticsProps &was, QAccessible::State stateWas)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(node);
    if (!iface)
        return;
    const SemanticsProps &is = node->props();
    if (is.label != was.label) {
        QAccessibleEvent e(node, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    if (is.hint != was.hint || is.tooltip != was.tooltip) {
        QAccessibleEvent e(node, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
    }
    // The value event carries what the value interface reports when the node has one, and the raw
    // value string otherwise.
    if (is.value != was.value) {
        QAccessibleValueInterface *value = iface->valueInterface();
        QAccessibleValueChangeEvent e(node, value ? value->currentValue() : QVariant(is.value));
        QAccessible::updateAccessibility(&e);
    }
    // XOR keeps only the bits that flipped: a node that became checked and lost focus gets one
    // event with exactly those two bits set.
    const quint64 changed = stateBits(iface->state()) ^ stateBits(stateWas);
    if (changed) {
        QAccessibleStateChangeEvent e(node, stateFromBits(changed));
        QAccessible::updateAccessibility(&e);
    }
}

} // namespace

SemanticsNode::SemanticsNode(QQuickItem *parent) : SingleChildHost(parent)
{
    // Called by each node, so the factory is in place before Qt first asks for this node's
    // interface.
    SemanticsAccessible::install();
    // The widget can be set after construction, so the disabled listener is attached each time the
    // widget changes.
    connect(this, &SingleChildHost::widgetChanged, this, &SemanticsNode::followDisabled);
}

bool SemanticsNode::merges() const
{
    return control() && control()->type() == "MergeSemantics";
}

bool SemanticsNode::isDisabled() const
{
    return widget() && widget()->isDisabled();
}

bool SemanticsNode::subscribes(std::string_view event) const
{
    return control() && hasEventHandler(*control(), event);
}

void SemanticsNode::send(const QString &event, const Value &data) const
{
    if (control())
        triggerEvent(*control(), event, data);
}

void SemanticsNode::followDisabled()
{
    if (!widget())
        return;
    // The event names only the disabled flag as changed; the flag's new value comes from the
    // interface's state.
    connect(widget(), &ControlWidget::disabledChanged, this, [this] {
        // Nothing is sent while no assistive technology is active.
        if (!QAccessible::isActive())
            return;
        QAccessible::State disabled;
        disabled.disabled = true;
        QAccessibleStateChangeEvent e(this, disabled);
        QAccessible::updateAccessibility(&e);
    });
}

bool SemanticsNode::readsKey(const QString &key) const
{
    // The tables hold std::string_view names, so the key is compared as its UTF-8 bytes.
    const QByteArray k = key.toUtf8();
    const auto named = [&k](const auto &row) { return row.first == std::string_view(k.data(), size_t(k.size())); };
    return std::ranges::any_of(kTexts, named) || std::ranges::any_of(kFlags, named) ||
           std::ranges::any_of(kCounts, named) || key == u"container" || key == u"exclude_semantics";
}

void SemanticsNode::readProperties(const Control &c)
{
    // A MergeSemantics node reads no keys; its props_ stay at their defaults.
    if (merges())
        return;
    SemanticsProps next;
    for (const auto &[name, field] : kTexts)
        next.*field = getString(c, name, QString());
    for (const auto &[name, field] : kFlags)
        next.*field = getBool(c, name);
    for (const auto &[name, field] : kCounts)
        next.*field = getInt(c, name);
    next.container = getBool(c, "container", false);
    next.excludeSemantics = getBool(c, "exclude_semantics", false);
    // Unchanged properties send no events, so rereading a control with the same values is silent.
    if (next == props_)
        return;
    // The interface is looked up only while accessibility is active; otherwise props_ changes
    // without any announcement.
    QAccessibleInterface *iface = QAccessible::isActive() ? QAccessible::queryAccessibleInterface(this) : nullptr;
    // The old state must be taken before props_ is replaced, because the interface derives its
    // state from the current props; taken afterwards, it would equal the new state and announce
    // would find no change.
    const QAccessible::State stateWas = iface ? iface->state() : QAccessible::State();
    const SemanticsProps was = std::exchange(props_, next);
    if (iface)
        announce(this, was, stateWas);
}

QSizeF SemanticsNode::layoutBox(const BoxConstraints &c, bool place)
{
    return layoutChildAtOrigin(child(), c, place);
}

void SemanticsNode::contentChanged()
{
    // Only a Semantics node that has a control and a widget but no shown child fails; a
    // MergeSemantics node may be empty.
    if (!child() && widget() && control() && !merges())
        widget()->fail(QStringLiteral("Semantics.content must be provided and visible"));
}
