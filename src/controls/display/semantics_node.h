#pragma once

// SemanticsNode: the element of "Semantics" and "MergeSemantics". It shows its "content" at the
// content's own size and is one node of the accessible tree, whose interface is
// SemanticsAccessible (semantics_accessible.h): what a screen reader sees of the node comes from
// the properties read here.
//
// "Semantics" annotates its content: texts, role and state flags, value lengths, heading level.
// A flag the control does not set stays unset, so that, say, a node without "checked" is not
// exposed as an unchecked check box. Without content the element is the error element.
// "MergeSemantics" reads nothing of its own: its node merges everything below it.
//
// When accessibility is active, a change of the node's texts, value or state is announced to the
// platform.

#include "render/single_child_host.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string_view>

class Value;

struct SemanticsProps {
    QString label, value, increasedValue, decreasedValue, hint, onTapHint, onLongPressHint, tooltip;
    std::optional<bool> expanded, hidden, selected, checked, button, slider, textField, image, link, header, liveRegion,
        obscured, multiline, focused, readOnly, focusable, toggled, mixed;
    bool container = false, excludeSemantics = false;
    std::optional<int64_t> maxValueLength, currentValueLength, headingLevel;

    bool operator==(const SemanticsProps &) const = default;
};

class SemanticsNode : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SemanticsNode(QQuickItem *parent = nullptr);

    const SemanticsProps &props() const { return props_; }
    // A "MergeSemantics" node: one node for everything below it.
    bool merges() const;
    // Enabled is not "disabled" (the control's own or inherited).
    bool isDisabled() const;
    // Whether the control subscribes to `event`; sending it when it does.
    bool subscribes(std::string_view event) const;
    void send(const QString &event, const Value &data) const;

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

private:
    void followDisabled();

    SemanticsProps props_;
};
