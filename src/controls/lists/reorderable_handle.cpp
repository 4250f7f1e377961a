/*
 * Makes the default drag handle: a kSize square holding a centred icon slot. The slot shows the
 * Material "drag_handle" icon in the list theme's onSurfaceVariant color. The list gives the
 * handle a row with setRow, and it accepts presses only while it has one.
 */
#include "reorderable_handle.h"

#include "kit/content_slot.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/icons.h"

#include <QMouseEvent>

namespace {

// The code of the Material "drag_handle" icon, looked up in the table once.
int64_t dragHandleCode()
{
    // Found once, by a linear search of the Material names. It is 0 when the name is absent, and
    // the constructor then sets no icon code.
    static const int64_t code = [] {
        const IconTable &table = iconTable(IconSet::Material);
        for (size_t i = 0; i < table.size(); ++i)
            if (table.names[i] == u"drag_handle")
                return iconCode(IconSet::Material, int64_t(i));
        return int64_t(0);
    }();
    return code;
}

} // namespace

ReorderableHandle::ReorderableHandle(ControlWidget *list, QQuickItem *parent) : QQuickItem(parent), list_(list)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setSize({kSize, kSize});
    icon_ = new IconSlot(this);
    icon_->setMeasuredByOwner(true);
    icon_->setWidget(list);
    icon_->setIconSize(kIconSize);
    if (const int64_t code = dragHandleCode())
        icon_->setIconCode(code);
    icon_->setSize({kIconSize, kIconSize});
    icon_->setPosition({(kSize - kIconSize) / 2, (kSize - kIconSize) / 2});
    applyTheme();
}

void ReorderableHandle::applyTheme()
{
    if (ThemeObject *theme = list_ ? list_->theme() : nullptr)
        icon_->setIconColor(theme->onSurfaceVariant());
}

void ReorderableHandle::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(row_ != nullptr);
}
