#pragma once

// Services: controls without a visual element (the window, the clipboard, ...). A service object
// is made for a service control and follows it: `init` after creation, `update` whenever the
// control changes, `dispose` at the end.

#include <QObject>
#include <QPointer>

#include <functional>

class Control;

class MivoService : public QObject {
    Q_OBJECT

public:
    explicit MivoService(Control &control, QObject *parent = nullptr);

    virtual void init() {}
    virtual void update() {}
    virtual void dispose() {}

    // Null once the control is gone.
    Control *control() const { return control_; }

private:
    QPointer<Control> control_;
};

// Makes the service for a control, or returns null when no extension knows its type: the
// backend's extensions asked in order, the first answer winning.
using ServiceMaker = std::function<MivoService *(Control &control, QObject *parent)>;
