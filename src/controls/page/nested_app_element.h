#pragma once

// NestedAppElement: the element of a "MivoApp" control, a second, independent session shown in
// the area the control takes. It makes an application root (MivoApp) whose backend has the
// enclosing session as parent: the nested page inherits the theme mode, and the nested session's
// console output and errors reach the enclosing program as "python_output" and "error" events of
// the control. A "lumobridge://" address in a packed application gets a bridge of its own, whose
// port goes to the program with the event "connect". The nested session's boot screen covers the
// area while that session starts, reconnects or has failed.

#include "protocol/value.h"
#include "render/box_layout.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class Control;
class ControlWidget;
class MivoApp;

class NestedAppElement : public QQuickItem, public SizedElement {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ControlWidget *host READ host WRITE setHost NOTIFY hostChanged)

public:
    explicit NestedAppElement(QQuickItem *parent = nullptr);
    ~NestedAppElement() override;

    ControlWidget *host() const { return host_; }
    void setHost(ControlWidget *host);
    MivoApp *app() const { return app_; }
    QQuickItem *bootOverlay() const { return bootOverlay_; }

    QSizeF sizeFor(const BoxConstraints &constraints) override;

Q_SIGNALS:
    void hostChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void start();
    void onControlChanged(const QStringList &keys);

    QPointer<ControlWidget> host_;
    QPointer<Control> control_;
    MivoApp *app_ = nullptr;
    QPointer<QQuickItem> bootOverlay_; // the nested session's boot screen, above the application
    ValueList connection_; // the connection properties the session was made from
    std::function<void()> closeBridge_;
};
