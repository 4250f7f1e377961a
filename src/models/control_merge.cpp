// Control::update: merges a map of new property values into a control (changes made on the
// client side, registration responses). Maps merge key by key; a map carrying the "_i" of the
// control already stored under its key merges into that control; any other new value replaces
// the old one. Equal values change nothing.

#include "models/control_session.h"
#include "models/control.h"
#include "models/control_list_model.h"

namespace {

// Looks for a control map ("_c") at any depth. It decides whether a stored plain map must take
// tree form before a merge.
bool containsControlMap(const Value &v)
{
    if (v.isMap()) {
        if (v.map().contains("_c"))
            return true;
        for (const auto &e : v.map())
            if (containsControlMap(e.value))
                return true;
    } else if (v.isList()) {
        for (const Value &item : v.list())
            if (containsControlMap(item))
                return true;
    }
    return false;
}

bool isIdentityKey(const Value &key)
{
    return key == "_i" || key == "_c";
}

QString keyText(const Value &key)
{
    // Keys are strings or integers; integers are printed so they fit the QStringList of changed
    // keys.
    return key.isString() ? key.toQString() : QString::number(key.toInt());
}

} // namespace

class ControlMerger {
public:
    explicit ControlMerger(Control &root) : root_(root) {}

    bool run(const ValueMap &values, bool notify)
    {
        // Changes are collected during the whole merge and announced afterwards. Listeners
        // therefore see the finished tree, and each changed control is notified once with all its
        // keys.
        mergeTree(root_.props_, &root_, values, nullptr);
        if (notify) {
            for (const Changed &c : changed_)
                c.control->notify(c.keys);
        }
        // The parent hears of a "visible" change even when notify is false.
        if (visibleChanged_)
            root_.notifyParentOf("visible");
        return !changed_.empty();
    }

private:
    struct Changed {
        Control *control;
        QStringList keys;
    };

    // `top` is the control's own property key this map hangs under; null for the control's
    // property map itself.
    void mergeTree(PropertyMap &stored, Control *ctl, const ValueMap &values, const Value *top)
    {
        for (const auto &e : values) {
            const Value &key = e.key;
            const Value &nv = e.value;
            // Inside nested maps, every change is recorded under the control's top-level key; a
            // change at style.color records "style".
            const Value &topKey = top ? *top : key;
            PropertyValue *old = stored.find(MapKey(key));
            if (old && old->isMapLike() && nv.isMap()) {
                // A plain map that is about to receive a control is turned into tree form first,
                // so the new control can be stored as a child.
                if (old->isPlain() && containsControlMap(nv))
                    old->promote();
                if (old->isPlain())
                    mergePlain(old->plainMutable(), ctl, nv.map(), topKey);
                else
                    mergeTree(*old->treeMap(), ctl, nv.map(), &topKey);
                continue;
            }
            // A map with the stored child's "_i" merges into that child, and its changes are
            // recorded for the child. A map with any other id falls through and replaces the
            // child.
            if (old && old->isControl() && nv.isMap() && nv.map().value("_i") == Value(old->control()->id())) {
                Control *child = old->control();
                mergeTree(child->props_, child, nv.map(), nullptr);
                continue;
            }
            // An equal plain value changes nothing, and neither does a null for a key that is not
            // stored.
            if (old ? (old->isPlain() && old->plain() == nv) : nv.isNull())
                continue;
            if (isIdentityKey(key))
                continue;
            // List models exist only for top-level keys; replacing the value resets such a model
            // as a whole.
            ControlListModel *model = top ? nullptr : ctl->existingChildList(key.stringView());
            if (model)
                model->beginReset();
            stored.insert(MapKey(key), Control::transform(nv, ctl, root_.session_));
            if (model)
                model->endReset();
            record(ctl, topKey);
            // Only the root's own top-level "visible" sets the flag; the same key on nested
            // children does not.
            if (ctl == &root_ && !top && Control::notifiesParentOnChange(key.stringView()))
                visibleChanged_ = true;
        }
    }

    // Merges into a plain map; `values` holds no control maps.
    void mergePlain(Value &stored, Control *ctl, const ValueMap &values, const Value &topKey)
    {
        for (const auto &e : values) {
            const Value *old = stored.map().find(MapKey(e.key));
            if (old && old->isMap() && e.value.isMap()) {
                mergePlain(*stored.mutableMap().findMutable(MapKey(e.key)), ctl, e.value.map(), topKey);
                continue;
            }
            if (old ? *old == e.value : e.value.isNull())
                continue;
            if (isIdentityKey(e.key))
                continue;
            stored.mutableMap().insert(MapKey(e.key), e.value);
            record(ctl, topKey);
        }
    }

    // Groups the keys by control without duplicates, keeping the order in which controls first
    // changed.
    void record(Control *ctl, const Value &topKey)
    {
        const QString key = keyText(topKey);
        for (Changed &c : changed_) {
            if (c.control == ctl) {
                if (!c.keys.contains(key))
                    c.keys.append(key);
                return;
            }
        }
        changed_.push_back({ctl, {key}});
    }

    Control &root_;
    std::vector<Changed> changed_;
    bool visibleChanged_ = false;
};

bool Control::update(const ValueMap &values, bool notify)
{
    // Holds a reference for the length of the merge, since notifying listeners or replacing values
    // could drop the last other reference to this control.
    ControlPtr keepAlive = shared_from_this();
    return ControlMerger(*this).run(values, notify);
}
