#pragma once

// ResponsiveRowLayout: the layout item of "ResponsiveRow". Each visible child takes "col" of
// "columns" (responsive numbers resolved at the page width, not the row's own width):
//     width = (maxWidth − (columns − 1) × spacing) ÷ columns × col + (col − 1) × spacing
// A child whose col resolves to 0 or less is left out. When the cols add up to more than
// "columns", the children flow into runs ("run_spacing" between them, "alignment" as the wrap
// alignment); otherwise they stand in one row with "alignment" on the main axis. The line's own
// spacing is "spacing" − 0.1, so that rounding never pushes the last child into another run.
// The row rebuilds when the page size changes; it scrolls vertically on request.

#include "render/scrollable_host.h"
#include "utils/layout_enums.h"
#include "utils/responsive_number.h"

#include <QHash>

class ResponsiveRowLayout : public ScrollableHost {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ResponsiveRowLayout(QQuickItem *parent = nullptr);

protected:
    void readProperties(const Control &control) override;
    bool readsKey(const QString &key) const override;
    bool scrollsVertically() const override { return true; }
    QSizeF layoutLine(const BoxConstraints &constraints, bool place) override;

private:
    void watchPage();
    // A child's "col" is the row's to read: a change of it lays the row out again.
    void onChildChanged(const QStringList &keys);

    ResponsiveNumber columns_, spacing_, runSpacing_;
    Breakpoints breakpoints_;
    MainAxisAlignment alignment_ = MainAxisAlignment::Start;
    CrossAxisAlignment crossAlignment_ = CrossAxisAlignment::Start;
    QObject *watchedPage_ = nullptr;
};
