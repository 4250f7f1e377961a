/*
 * Builds a floating action button from its control. It picks the icon and the content, chooses the
 * form from which of them are present, and reads the look for that form. It then passes the icon,
 * the label, an accessible name and the click input to the ButtonItem base.
 */
#include "controls/buttons/fab_item.h"

#include "controls/buttons/fab_look.h"
#include "models/control.h"
#include "render/control_widget.h"
#include "utils/log.h"

FabItem::FabItem(QQuickItem *parent) : ButtonItem(parent) {}

void FabItem::readControl(const Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "FloatingActionButtonControl build: " << c.id();
    const ContentChoice icon = iconOrControl(c, "icon");
    const ContentChoice content = textOrControl(c, "content");
    // An icon counts when it is given by code or as a control. Content counts when it is given as
    // text or as a control.
    const bool hasIcon = icon.kind == ContentChoice::Kind::Icon || icon.kind == ContentChoice::Kind::Control;
    const bool hasContent = content.kind == ContentChoice::Kind::Text || content.kind == ContentChoice::Kind::Control;
    if (!hasIcon && !hasContent)
        throw ButtonContentError{QStringLiteral(
            "FloatingActionButton has nothing to display. Provide at minimum one of these: icon, content")};
    // When both are present the form is Extended and "mini" is not read. With only one of them,
    // "mini" true gives Small, otherwise Regular.
    const FabForm form = hasIcon && hasContent       ? FabForm::Extended
                         : getBool(c, "mini", false) ? FabForm::Small
                                                     : FabForm::Regular;
    setLook(readFabLook(c, *widget()->theme(), form, isRtl()));
    setLeading(icon);
    setLabel(content);
    // Only text content names the button for accessibility. Content given as a control leaves the
    // name empty.
    setAccessibleName(content.kind == ContentChoice::Kind::Text ? content.text : QString());
    setInput(Interaction::Click, parseUrl(plainValue(c, "url")), getBool(c, "autofocus", false));
}
