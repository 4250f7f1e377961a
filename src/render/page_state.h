#pragma once

// The page-wide state that elements follow: the target platform and the page size with its
// breakpoint. One per session; each property notifies only when its own value changes, so a
// binding on `widget.page.platform` re-evaluates when the platform changes and only then
// (and likewise `width`, `height`, `breakpoint`).

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class MivoBackend;

class PageState : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MivoPageState)
    QML_UNCREATABLE("Page state comes from ControlWidget.page")
    Q_PROPERTY(QString platform READ platform NOTIFY platformChanged)
    Q_PROPERTY(double width READ width NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged)
    Q_PROPERTY(QString breakpoint READ breakpoint NOTIFY breakpointChanged)
    Q_PROPERTY(QVariantMap breakpoints READ breakpoints CONSTANT)

public:
    // The session's page state, made on first use (a child of the backend).
    static PageState *of(MivoBackend *backend);

    QString platform() const { return platform_; }
    double width() const { return size_.width(); }
    double height() const { return size_.height(); }
    QSizeF size() const { return size_; }
    // The largest breakpoint whose minimum width the page width reaches ("xs" … "xxl").
    QString breakpoint() const { return breakpoint_; }
    QVariantMap breakpoints() const;

    static QString breakpointFor(double width);

Q_SIGNALS:
    void platformChanged();
    void sizeChanged();
    void breakpointChanged();

private:
    explicit PageState(MivoBackend *backend);
    void refresh();

    MivoBackend *backend_;
    QString platform_;
    QSizeF size_;
    QString breakpoint_;
};
