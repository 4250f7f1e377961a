#pragma once

// DialogElement: the element of "AlertDialog", "AdaptiveAlertDialog", "CupertinoAlertDialog",
// "BottomSheet" and "CupertinoBottomSheet". It draws nothing in place; while its control is
// open it shows the control's panel (alert_panel.h, sheet_panel.h) in a ModalRoute over the page.
//
// The open/close cycle, at every change of the control:
//   - "open" true and "_open" not: the control is checked (an alert needs a title, a content or
//     an action; a sheet its content), a failure shows the error element in place and leaves it
//     closed (a later change tries again); else "_open" is set locally and, once the current
//     frame's work is done, the route is pushed (unless "_open" was cleared meanwhile);
//   - "open" not true and "_open" true: "_open" is cleared locally and the route popped;
//   - while open, other changes restyle the open panel (the iOS sheet keeps what it opened with).
// However the route closes (the program, a barrier tap, Escape or back, a drag down), once its
// exit has ended the control gets "_open" false locally, "open" false reported to the program,
// and one "dismiss" event. A route that closes after a newer one of the same control opened
// sends only its "dismiss".
//
// "AdaptiveAlertDialog" is the iOS alert when the control's "adaptive" (own or inherited) is true
// on an iOS or macOS page, else the Material one; an open dialog changes its form when the page's
// platform does.

#include "controls/dialogs/overlay_element.h"
#include "render/modal_route.h"

class DialogPanel;

class DialogElement : public OverlayElement {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class Form { MaterialAlert, CupertinoAlert, Sheet, CupertinoSheet };

    explicit DialogElement(QQuickItem *parent = nullptr);
    ~DialogElement() override;

    ModalRoute *route() const { return route_; }
    DialogPanel *panel() const { return panel_; }
    Form form() const { return form_; }

protected:
    void sync(const QStringList &keys) override;
    void themeChanged() override;
    void areaChanged() override;

private:
    Form formOf(const Control &control) const;
    QString validate(const Control &control, Form form) const;
    void push();
    void makePanel(const Control &control);
    void readPanel();
    void configureRoute(const Control &control);
    void onClosed(ModalRoute *route);

    QPointer<ModalRoute> route_;
    DialogPanel *panel_ = nullptr; // owned by the route
    Form form_ = Form::MaterialAlert;
};
