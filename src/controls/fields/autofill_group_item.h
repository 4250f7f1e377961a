#pragma once

// AutofillGroupItem: the root of "AutofillGroup" (AutofillGroupControl.qml). It shows its
// "content" as it is; the fields inside form one group for the platform's autofill, and
// "dispose_action" ("commit" or "cancel") says what becomes of the group's context when it goes
// away. This desktop has no platform autofill, so nothing is filled or saved: the group keeps the
// setting for the day one exists. Without visible content it shows its error element.

#include "render/single_child_host.h"

class AutofillGroupItem : public SingleChildHost {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class DisposeAction { Commit, Cancel };

    explicit AutofillGroupItem(QQuickItem *parent = nullptr) : SingleChildHost(parent) {}

    DisposeAction disposeAction() const { return dispose_; }

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override { return key == u"dispose_action"; }
    QSizeF layoutBox(const BoxConstraints &constraints, bool place) override;
    void contentChanged() override;

private:
    DisposeAction dispose_ = DisposeAction::Commit;
};
