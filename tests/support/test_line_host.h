#pragma once

// A small layout host for tests of the host contract: a line (horizontal or vertical, children
// one after another with expansion shares) or a stack (children at the top left, positioned
// children at their edges). The real Row, Column and Stack implement the same contract.

#include "render/control_host.h"

class TestLineHost : public ControlHost {
    Q_OBJECT
    Q_PROPERTY(int axis READ axis WRITE setAxis)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing)

public:
    enum Axis { Stack = 0, Horizontal = 1, Vertical = 2 };

    explicit TestLineHost(QQuickItem *parent = nullptr) : ControlHost(parent) {}

    int axis() const { return axis_; }
    void setAxis(int axis);
    double spacing() const { return spacing_; }
    void setSpacing(double spacing);

    // How often the host laid its children out (tests of incremental updates).
    int layouts() const { return layouts_; }

    static void registerType(); // as HarboltTest.TestLineHost

protected:
    QSizeF layout(const BoxConstraints &constraints, bool place) override;

private:
    QSizeF line(const BoxConstraints &constraints, bool place);
    QSizeF stack(const BoxConstraints &constraints, bool place);

    int axis_ = Vertical;
    double spacing_ = 0;
    int layouts_ = 0;
};
