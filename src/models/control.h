#pragma once

// Control: one node of the mirrored control tree.
//
// A control has an id (wire key "_i"), a type name (wire key "_c") and a map of property values
// in which child controls stand as values (see property_value.h). The tree owns its controls
// through shared pointers; UI elements that show a control hold one too. The backend's control
// table only points at controls and loses the entry when a control is freed.
//
// Changes are announced with `changed(keys)`, naming the top-level property keys that changed,
// so that an element updates only what reads them; an empty list means "anything may have
// changed". A list-valued property can be watched as a list model (`childList`) that patch
// operations edit row by row.

#include "models/method_call.h"
#include "models/property_value.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <string_view>
#include <vector>

class ControlListModel;
class ControlSession;

class Control : public QObject, public std::enable_shared_from_this<Control> {
    Q_OBJECT
    Q_PROPERTY(qint64 controlId READ id CONSTANT)
    Q_PROPERTY(QString type READ typeName CONSTANT)

    struct Key {};

public:
    // Builds a control and its subtree from its map form and enters each control in the
    // session's table (when there is a session). Throws ControlError without "_c" or "_i".
    static ControlPtr fromMap(const ValueMap &map, ControlSession *session, Control *parent = nullptr);
    // A received value as the tree stores it: maps with "_c" become controls under `parent`.
    static PropertyValue transform(const Value &value, Control *parent, ControlSession *session);

    Control(Key, int64_t id, Value type, ControlSession *session, Control *parent);
    ~Control() override;

    int64_t id() const { return id_; }
    std::string_view type() const { return type_.stringView(); }
    QString typeName() const { return type_.toQString(); }
    bool isComponentWrapper() const { return type() == "C"; }

    const PropertyMap &properties() const { return props_; }
    const PropertyValue *property(const MapKey &key) const { return props_.find(key); }
    // The plain value at `key`; null when not set or when it holds controls.
    const Value &value(const MapKey &key) const;
    // The control stored directly at `key`, if any.
    Control *child(const MapKey &key) const;

    // The list model of the list at `key`, made on first use and kept while the control lives.
    ControlListModel *childList(std::string_view key);
    ControlListModel *existingChildList(std::string_view key) const;

    // The parent, skipping component wrappers; null for the page or when the parent is gone.
    Control *parent() const;
    Control *directParent() const { return parent_.lock().get(); }
    // The session that holds the control; null for a control outside any (tests) or once the
    // session is gone.
    ControlSession *session() const;

    // When set, notifications go to the parent instead of this control's listeners.
    bool notifyParent() const { return notifyParent_; }
    void setNotifyParent(bool on) { notifyParent_ = on; }
    // Property keys whose change also notifies the parent: "visible".
    static bool notifiesParentOnChange(std::string_view key) { return key == "visible"; }

    // Merges property values (client-side changes, registration responses). Returns whether
    // anything changed. A change of "visible" notifies the parent even when `notify` is false.
    bool update(const ValueMap &values, bool notify);
    void notify(const QStringList &keys = {});
    // Applies a patch rooted at this control. Throws ControlError at the first failing
    // operation; the operations before it stay applied.
    void applyPatch(const ValueList &patch);

    // Runs the registered method handlers in order and answers `done` exactly once. Without a
    // handler, waits up to `timeoutMs` for the first one to register.
    void invokeMethod(const QString &name, const Value &args, int timeoutMs, MethodResultCallback done);
    // Returns a handle for removeInvokeMethodListener.
    int addInvokeMethodListener(InvokeMethodHandler handler);
    void removeInvokeMethodListener(int handle);

    // Properties without nulls, nested controls as their own map form; no "_c" or "_i".
    ValueMap toMap() const;
    QString toString() const;

    size_t hash() const;
    friend bool operator==(const Control &a, const Control &b);

Q_SIGNALS:
    void changed(const QStringList &keys);

private:
    friend class ControlPatcher;
    friend class ControlMerger;
    struct Methods;
    struct PendingInvoke;

    void startInvoke(const std::shared_ptr<PendingInvoke> &call);
    void runHandlers(const std::shared_ptr<PendingInvoke> &call);
    void notifyParentOf(std::string_view key);

    int64_t id_;
    Value type_;
    PropertyMap props_;
    std::weak_ptr<Control> parent_;
    QPointer<ControlSession> session_;
    std::vector<ControlListModel *> listModels_; // children of this object
    std::unique_ptr<Methods> methods_;
    bool notifyParent_ = false;
};

Q_DECLARE_METATYPE(Control *)
