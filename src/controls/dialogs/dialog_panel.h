#pragma once

// DialogPanel: the visible part of a dialog or sheet, the panel a ModalRoute shows. A panel is
// made by the element that opens the route, reads the control again at every change (`read`,
// which throws DecodeError for a value it cannot read) and lays its parts out for the area the
// route covers (`place`, in the area's coordinates). Its parts are slots (kit/content_slot.h) for
// texts, icons and single controls and ControlWidgets for lists of controls; it tells the route
// to lay out again when one of them changes its size (`layoutChanged`).

#include "render/box_layout.h"

#include <QPointer>
#include <QQuickItem>

#include <vector>

class Control;
class ControlWidget;
class ContentSlot;

class DialogPanel : public QQuickItem, public LayoutHost {
    Q_OBJECT

public:
    // `owner`: the ControlWidget of the dialog control (theme, page, events).
    DialogPanel(ControlWidget *owner, QQuickItem *parent = nullptr);

    virtual void read(const Control &control) = 0;
    virtual QRectF place(QSizeF area) = 0;

    void childLayoutChanged(ControlWidget *child) override;

Q_SIGNALS:
    void layoutChanged();

protected:
    ControlWidget *owner() const { return owner_; }
    // Keeps one ControlWidget per control of `controls` under `parent`, in order: widgets whose
    // control stays are kept, others handed the new control or retired.
    static void syncWidgets(std::vector<ControlWidget *> &widgets, const std::vector<Control *> &controls,
                            QQuickItem *parent);
    // A slot owned by this panel, measured and placed by it.
    template <typename Slot> Slot *makeSlot(QQuickItem *parent);

private:
    QPointer<ControlWidget> owner_;
};
