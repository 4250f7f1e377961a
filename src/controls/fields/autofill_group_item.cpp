/*
 * Lays out the group's single content child and reads its "dispose_action"; the group itself draws
 * nothing and adds no space around the content.
 */
#include "controls/fields/autofill_group_item.h"

#include "models/control.h"
#include "render/control_access.h"
#include "render/control_widget.h"

void AutofillGroupItem::readProperties(const Control &c)
{
    // Any value other than "cancel" (in any case), or a missing one, means commit.
    dispose_ = getString(c, "dispose_action", QString()).toLower() == u"cancel" ? DisposeAction::Cancel
                                                                                : DisposeAction::Commit;
}

void AutofillGroupItem::contentChanged()
{
    // Reports the error only while the item is attached to a widget and a control, so a group that
    // is still being built or torn down without content does not fail.
    if (!child() && widget() && control())
        widget()->fail(QStringLiteral("AutofillGroup control has no content."));
}

QSizeF AutofillGroupItem::layoutBox(const BoxConstraints &c, bool place)
{
    // A child that takes no space counts as no content: the group then asks for the smallest size
    // the constraints allow.
    ControlWidget *content = child() && child()->takesSpace() ? child() : nullptr;
    if (!content)
        return c.constrain({0, 0});
    const QSizeF s = content->measure(c);
    // Measuring alone (place false) leaves the child where it is; only a placing pass moves it to
    // the origin at its measured size.
    if (place) {
        content->setPosition({0, 0});
        content->setSize(s);
    }
    return c.constrain(s);
}
