#pragma once

// The control model's types as QML sees them: elements declare properties of these types and
// receive them from ControlWidget.

#include "models/control.h"
#include "models/control_list_model.h"

#include <QObject>
#include <QtQml/qqml.h>

struct ForeignControl {
    Q_GADGET
    QML_FOREIGN(Control)
    QML_NAMED_ELEMENT(Control)
    QML_UNCREATABLE("Controls come from the session")
};

struct ForeignControlListModel {
    Q_GADGET
    QML_FOREIGN(ControlListModel)
    QML_NAMED_ELEMENT(ControlListModel)
    QML_UNCREATABLE("List models come from ControlWidget.childList")
};
