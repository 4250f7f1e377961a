/*
 * Provides the shared base of the dialog panels. It keeps the owner widget, passes a child's
 * layout change on as layoutChanged, matches a list of child widgets to a list of controls, and
 * creates content slots that are bound to the owner.
 */
#include "controls/dialogs/dialog_panel.h"

#include "kit/content_slot.h"
#include "render/control_widget.h"

DialogPanel::DialogPanel(ControlWidget *owner, QQuickItem *parent) : QQuickItem(parent), owner_(owner) {}

void DialogPanel::childLayoutChanged(ControlWidget *)
{
    Q_EMIT layoutChanged();
}

void DialogPanel::syncWidgets(std::vector<ControlWidget *> &widgets, const std::vector<Control *> &controls,
                              QQuickItem *parent)
{
    // Widgets are matched to controls by position. Example: three widgets and two controls keep
    // the first two, given the new controls if they differ, and retire the third.
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i < widgets.size()) {
            if (widgets[i]->control() != controls[i])
                widgets[i]->setControl(controls[i]);
        } else {
            widgets.push_back(ControlWidget::create(controls[i], parent));
        }
    }
    while (widgets.size() > controls.size()) {
        widgets.back()->retire();
        widgets.pop_back();
    }
}

template <typename Slot> Slot *DialogPanel::makeSlot(QQuickItem *parent)
{
    auto *slot = new Slot(parent);
    // Each slot is measured by the panel, and its layout changes are passed on as the panel's own
    // layoutChanged.
    slot->setMeasuredByOwner(true);
    slot->setWidget(owner_);
    connect(slot, &ContentSlot::layoutChanged, this, &DialogPanel::layoutChanged);
    return slot;
}

template TextSlot *DialogPanel::makeSlot<TextSlot>(QQuickItem *);
template IconSlot *DialogPanel::makeSlot<IconSlot>(QQuickItem *);
