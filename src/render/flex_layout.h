#pragma once

// FlexLayout: the layout item of "Row" and "Column" (and the body of the page's "View"): the
// visible children of the control's list in a line along `horizontal` with "spacing",
// "alignment" (main axis), the cross alignment ("vertical_alignment" of a row, default center;
// "horizontal_alignment" of a column, default start), "tight", expansion shares, and with "wrap"
// runs of children with "run_spacing" and "run_alignment"; "intrinsic_height" (row) or
// "intrinsic_width" (column) gives every child the cross size of the largest. With `padded`,
// the control's "padding" goes around the line (inside the scroll view).
//
// It scrolls when the control's scroll properties ask for it (ScrollableHost): along the line
// without "wrap", across it with "wrap".
//
//     FlexLayout { horizontal: false }                              // ColumnControl.qml
//     FlexLayout { widget: root.widget; horizontal: false; padded: true }   // inside another element

#include "render/flex_line.h"
#include "render/scrollable_host.h"
#include "utils/geometry.h"

class FlexLayout : public ScrollableHost {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY horizontalChanged)
    Q_PROPERTY(bool padded READ padded WRITE setPadded NOTIFY paddedChanged)

public:
    explicit FlexLayout(QQuickItem *parent = nullptr);

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool horizontal);
    bool padded() const { return padded_; }
    void setPadded(bool padded);

    // How often the children were placed (tests and benchmarks of incremental layout).
    int placements() const { return placements_; }

Q_SIGNALS:
    void horizontalChanged();
    void paddedChanged();

protected:
    // The property of the main-axis alignment: "alignment" (a view's body reads
    // "vertical_alignment").
    virtual const char *mainAlignmentKey() const { return "alignment"; }
    // The padding of a padded layout whose control sets none.
    virtual EdgeInsets defaultPadding() const { return {}; }
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    bool scrollsVertically() const override;
    QSizeF layoutLine(const BoxConstraints &constraints, bool place) override;

private:
    bool horizontal_ = true;
    bool padded_ = false;
    bool wrap_ = false;
    EdgeInsets padding_;
    FlexLineSettings line_;
    WrapSettings wrapSettings_;
    int placements_ = 0;
};
