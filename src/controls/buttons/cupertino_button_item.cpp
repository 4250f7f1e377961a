/*
 * Builds a Cupertino button from its control. The type name picks the filled, tinted or plain
 * look, the icon leads the label, and the parsed url goes to the input setup along with click,
 * long-press and focus.
 */
#include "controls/buttons/cupertino_button_item.h"

#include "controls/buttons/cupertino_button_look.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "utils/log.h"

CupertinoButtonItem::CupertinoButtonItem(QQuickItem *parent) : ButtonItem(parent) {}

void CupertinoButtonItem::readControl(const Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "CupertinoButton build: " << c.id();
    setLook(readCupertinoButtonLook(c, *widget()->theme(), cupertinoButtonStyleOf(c.type())));
    const ContentChoice icon = iconOrControl(c, "icon");
    ContentChoice label = textOrControl(c, "content");
    // With neither an icon nor content, an empty text becomes the label, so the button still has a
    // label part.
    if (label.kind == ContentChoice::Kind::None && icon.kind == ContentChoice::Kind::None)
        label = ContentChoice{ContentChoice::Kind::Text, nullptr, QString(), 0, {}, {}};
    setLeading(icon);
    setLabel(label);
    setAccessibleName(label.kind == ContentChoice::Kind::Text ? label.text : QString());
    setInput(Interaction::Click | Interaction::LongPress | Interaction::Focus, parseUrl(plainValue(c, "url")),
             getBool(c, "autofocus", false));
}
