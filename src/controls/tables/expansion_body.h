#pragma once

// ExpansionBody: the expanded content of an "ExpansionTile": the controls of its "controls" list,
// one under another inside the padding, each at its own size (stretched across with "stretch")
// and placed across by the cross-axis alignment. The body is as wide as its widest control (the
// whole width when stretched); the tile places it by "expanded_alignment".

#include "render/control_host.h"
#include "utils/geometry.h"
#include "utils/layout_enums.h"

#include <functional>

class ExpansionBody : public ControlHost {
    Q_OBJECT

public:
    explicit ExpansionBody(QQuickItem *parent = nullptr) : ControlHost(parent) {}

    void setCrossAlignment(CrossAxisAlignment alignment) { cross_ = alignment; }
    void setPadding(const EdgeInsets &padding) { padding_ = padding; }
    // Told when a control inside changes its size preferences.
    void setOnChildLayout(std::function<void()> callback) { onChildLayout_ = std::move(callback); }

    void childLayoutChanged(ControlWidget *child) override;

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

private:
    CrossAxisAlignment cross_ = CrossAxisAlignment::Center;
    EdgeInsets padding_;
    std::function<void()> onChildLayout_;
};
