// Control::applyPatch: the patch format is [tree index, operation, operation, ...]. The tree index
// names nodes ([number, {key: child node, ...}]) by their path from the patched control; each
// operation names its container by node number:
//   [0, node, key, value]                  replace
//   [1, node, key or position, value]      add
//   [2, node, key or position]             remove
//   [3, from node, from key, to node, to key]  move
//
// Containers are resolved from the patched control through controls, maps and lists. The last
// control met on the way is the operation's owner: it is notified, and a list directly under one
// of its properties updates that property's list model row by row.

#include "models/control_session.h"
#include "models/control.h"
#include "models/control_error.h"
#include "models/control_list_model.h"
#include "utils/log.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

enum OperationType : int64_t { replaceOp = 0, addOp = 1, removeOp = 2, moveOp = 3 };

std::string text(const Value &v)
{
    return v.toDebugString();
}

QString keyText(const Value &key)
{
    return key.isString() ? key.toQString() : QString::number(key.toInt());
}

} // namespace

class ControlPatcher {
public:
    ControlPatcher(Control &root, const ValueList &patch) : root_(root), patch_(patch) {}

    void run()
    {
        buildIndex(patch_[0], {});
        for (size_t i = 1; i < patch_.size(); ++i)
            apply(patch_[i]);
    }

private:
    // A resolved container. Exactly one of map, list, plain is set when the path leads to a map
    // or list; none when it leads nowhere or to a scalar.
    struct Node {
        Control *owner = nullptr;
        std::vector<Value> ownerPath; // keys from the owner to the container
        PropertyMap *map = nullptr;
        PropertyList *list = nullptr;
        Value *plain = nullptr; // a plain map or list
        bool isList() const { return list || (plain && plain->isList()); }
        bool isMap() const { return map || (plain && plain->isMap()); }
        const void *identity() const
        {
            return map ? static_cast<const void *>(map) : list ? static_cast<const void *>(list) : plain;
        }
        size_t listSize() const { return list ? list->size() : plain->list().size(); }
    };

    void buildIndex(const Value &node, std::vector<Value> path)
    {
        if (!node.isList() || node.list().empty() || !node[size_t(0)].isInt())
            throw ControlError("Invalid patch tree index node: " + text(node));
        const ValueList &l = node.list();
        if (l.size() >= 2 && l[1].isMap()) {
            for (const auto &e : l[1].map()) {
                std::vector<Value> childPath = path;
                childPath.push_back(e.key);
                buildIndex(e.value, std::move(childPath));
            }
        }
        index_[l[0].toInt()] = std::move(path);
    }

    const std::vector<Value> &pathOf(const Value &node) const
    {
        auto it = node.isInt() ? index_.find(node.toInt()) : index_.end();
        if (it == index_.end())
            throw ControlError("Unknown patch node: " + text(node));
        return it->second;
    }

    // Walks `path` from the patched control. With `promote`, plain maps and lists on the way are
    // turned into the tree form, so that a control can be stored at the end.
    Node resolve(const std::vector<Value> &path, bool promote)
    {
        Node n;
        n.owner = &root_;
        n.map = &root_.props_;
        for (const Value &key : path) {
            PropertyValue *next = nullptr;
            Value *nextPlain = nullptr;
            if (n.map) {
                next = n.map->find(MapKey(key));
            } else if (n.list) {
                if (key.isInt() && key.toInt() >= 0 && size_t(key.toInt()) < n.list->size())
                    next = &(*n.list)[size_t(key.toInt())];
            } else if (n.plain) {
                if (n.plain->isMap()) {
                    nextPlain = n.plain->mutableMap().findMutable(MapKey(key));
                } else if (key.isInt() && key.toInt() >= 0 && size_t(key.toInt()) < n.plain->list().size()) {
                    nextPlain = &n.plain->mutableList()[size_t(key.toInt())];
                }
            }
            n.map = nullptr;
            n.list = nullptr;
            n.plain = nullptr;
            n.ownerPath.push_back(key);
            if (next) {
                if (promote)
                    next->promote();
                if (Control *c = next->control()) {
                    n.owner = c;
                    n.ownerPath.clear();
                    n.map = &c->props_;
                } else if (next->treeMap()) {
                    n.map = next->treeMap();
                } else if (next->treeList()) {
                    n.list = next->treeList();
                } else if (next->plain().isMap() || next->plain().isList()) {
                    n.plain = &next->plainMutable();
                }
            } else if (nextPlain && (nextPlain->isMap() || nextPlain->isList())) {
                n.plain = nextPlain;
            }
        }
        return n;
    }

    // A position of an existing item (`insert` false) or an insert position (`insert` true).
    static size_t position(const Value &key, size_t length, bool insert, const Value &op)
    {
        const size_t limit = insert ? length + 1 : length;
        if (!key.isInt() || key.toInt() < 0 || size_t(key.toInt()) >= limit)
            throw ControlError("Index out of range: " + text(key) + " (length " + std::to_string(length) +
                               ") in patch operation: " + text(op));
        return size_t(key.toInt());
    }

    // The model of the list the node points at, when that list sits directly under a property.
    static ControlListModel *listModel(const Node &n)
    {
        if (n.ownerPath.size() != 1 || !n.ownerPath[0].isString() || !n.isList())
            return nullptr;
        return n.owner->existingChildList(n.ownerPath[0].stringView());
    }

    // The model of property `key` when the node is the owner's own property map.
    static ControlListModel *propertyModel(const Node &n, const Value &key)
    {
        if (!n.ownerPath.empty() || !key.isString())
            return nullptr;
        return n.owner->existingChildList(key.stringView());
    }

    // A change inside a plain item of a modelled list is a change of that row.
    static void touchRow(const Node &n)
    {
        if (n.ownerPath.size() < 2 || !n.ownerPath[0].isString() || !n.ownerPath[1].isInt())
            return;
        if (ControlListModel *m = n.owner->existingChildList(n.ownerPath[0].stringView()))
            m->rowChanged(int(n.ownerPath[1].toInt()));
    }

    static QString topKey(const Node &n, const Value &key)
    {
        return keyText(n.ownerPath.empty() ? key : n.ownerPath.front());
    }

    // Stores `v` under `key` of a map node, resetting a list model that shows that property.
    static void checkKey(const Value &key)
    {
        if (!key.isString() && !key.isInt())
            throw ControlError("Invalid patch key: " + text(key));
    }

    static void storeInMap(Node &n, const Value &key, PropertyValue v)
    {
        checkKey(key);
        ControlListModel *model = propertyModel(n, key);
        if (model)
            model->beginReset();
        if (n.map)
            n.map->insert(MapKey(key), std::move(v));
        else
            n.plain->mutableMap().insert(MapKey(key), v.plain());
        if (model)
            model->endReset();
    }

    static void insertInList(Node &n, size_t pos, PropertyValue v)
    {
        ControlListModel *model = listModel(n);
        if (model)
            model->beginInsert(int(pos));
        if (n.list)
            n.list->insert(pos, std::move(v));
        else
            n.plain->mutableList().insert(pos, v.plain());
        if (model)
            model->endInsert();
    }

    static PropertyValue takeFromList(Node &n, size_t pos)
    {
        ControlListModel *model = listModel(n);
        if (model)
            model->beginRemove(int(pos));
        PropertyValue v = n.list ? n.list->takeAt(pos) : PropertyValue(n.plain->mutableList().takeAt(pos));
        if (model)
            model->endRemove();
        return v;
    }

    static PropertyValue takeFromMap(Node &n, const Value &key)
    {
        checkKey(key);
        ControlListModel *model = propertyModel(n, key);
        if (model)
            model->beginReset();
        PropertyValue v;
        if (n.map) {
            v = n.map->take(MapKey(key));
        } else if (const Value *old = n.plain->map().find(MapKey(key))) {
            v = PropertyValue(*old);
            n.plain->mutableMap().remove(MapKey(key));
        }
        if (model)
            model->endReset();
        return v;
    }

    // A value moved to another owner belongs to it from now on.
    static void reparent(PropertyValue &v, Control *owner)
    {
        if (Control *c = v.control()) {
            c->parent_ = owner->weak_from_this();
        } else if (PropertyMap *m = v.treeMap()) {
            for (auto &e : *m)
                reparent(e.value, owner);
        } else if (PropertyList *l = v.treeList()) {
            for (size_t i = 0; i < l->size(); ++i)
                reparent((*l)[i], owner);
        }
    }

    Node resolveFor(const Value &node, const PropertyValue &value)
    {
        Node n = resolve(pathOf(node), false);
        if (n.plain && !value.isPlain())
            n = resolve(pathOf(node), true);
        return n;
    }

    void apply(const Value &op)
    {
        if (!op.isList() || op.list().empty())
            throw ControlError("Unknown patch operation: " + text(op));
        const Value &code = op[size_t(0)];
        switch (code.isInt() ? code.toInt() : -1) {
        case replaceOp: replace(op); break;
        case addOp: add(op); break;
        case removeOp: remove(op); break;
        case moveOp: move(op); break;
        default: throw ControlError("Unknown patch operation: " + text(code));
        }
    }

    // Checks the target of a replace or add before its value is built: building enters the
    // value's controls in the session's table, and a failure after that would free them again.
    // Returns the list position when the target is a list.
    static std::optional<size_t> checkTarget(const Node &target, const Value &key, bool insert, const Value &op,
                                             const char *what)
    {
        if (target.isMap()) {
            checkKey(key);
            return std::nullopt;
        }
        if (target.isList())
            return position(key, target.listSize(), insert, op);
        throw ControlError(std::string(what) + " operation can be applied to lists or maps: " + text(op));
    }

    void replace(const Value &op)
    {
        const Value &key = op[2];
        Node probe = resolve(pathOf(op[1]), false);
        const std::optional<size_t> checkedPos = checkTarget(probe, key, false, op, "Replace");
        PropertyValue v = Control::transform(op[3], probe.owner, root_.session_);
        Node n = resolveFor(op[1], v); // the same container, in the tree form when v holds controls
        if (n.isMap()) {
            storeInMap(n, key, std::move(v));
        } else if (n.isList()) {
            const size_t pos = *checkedPos;
            if (n.list)
                (*n.list)[pos] = std::move(v);
            else
                n.plain->mutableList()[pos] = v.plain();
            if (ControlListModel *model = listModel(n))
                model->rowChanged(int(pos));
        } else {
            throw ControlError("Replace operation can be applied to lists or maps: " + text(op));
        }
        touchRow(n);
        n.owner->notify({topKey(n, key)});
        if (n.ownerPath.empty() && key.isString() && Control::notifiesParentOnChange(key.stringView()))
            n.owner->notifyParentOf(key.stringView());
    }

    void add(const Value &op)
    {
        const Value &key = op[2];
        Node probe = resolve(pathOf(op[1]), false);
        const std::optional<size_t> checkedPos = checkTarget(probe, key, true, op, "Add");
        PropertyValue v = Control::transform(op[3], probe.owner, root_.session_);
        Node n = resolveFor(op[1], v);
        if (n.isMap()) {
            storeInMap(n, key, std::move(v));
        } else if (n.isList()) {
            insertInList(n, *checkedPos, std::move(v));
        } else {
            throw ControlError("Add operation can be applied to lists or maps: " + text(op));
        }
        touchRow(n);
        n.owner->notify({topKey(n, key)});
    }

    void remove(const Value &op)
    {
        const Value &key = op[2];
        Node n = resolve(pathOf(op[1]), false);
        PropertyValue removed; // freed after the notification, together with its subtree
        if (n.isList()) {
            removed = takeFromList(n, position(key, n.listSize(), false, op));
        } else if (n.isMap()) {
            removed = takeFromMap(n, key);
        } else {
            throw ControlError("Remove operation can be applied to lists or maps: " + text(op));
        }
        touchRow(n);
        n.owner->notify({topKey(n, key)});
    }

    // Where the target path passes through the source container, the removal of the moved item
    // shifts the later positions of that container by one; the target keeps meaning the same
    // container it named before the removal.
    std::vector<Value> adjustedTargetPath(const std::vector<Value> &fromPath, const Value &fromKey, bool lists,
                                          const std::vector<Value> &toPath, const Value &op) const
    {
        std::vector<Value> out = toPath;
        if (toPath.size() <= fromPath.size() || !std::equal(fromPath.begin(), fromPath.end(), toPath.begin()))
            return out;
        Value &step = out[fromPath.size()];
        if (step == fromKey)
            throw ControlError("Move operation cannot move a value into itself: " + text(op));
        if (lists && step.isInt() && fromKey.isInt() && step.toInt() > fromKey.toInt())
            step = Value(step.toInt() - 1);
        return out;
    }

    void move(const Value &op)
    {
        const Value &fromKey = op[2];
        const Value &toKey = op[4];
        const std::vector<Value> &fromPath = pathOf(op[1]);
        const std::vector<Value> &toPath = pathOf(op[3]);
        Node from = resolve(fromPath, false);
        Node to = resolve(toPath, false);
        const bool lists = from.isList() && to.isList();
        const bool maps = from.isMap() && to.isMap();
        if (!lists && !maps)
            throw ControlError("Move operation can only be applied to lists or maps: " + text(op));
        const bool same = from.identity() == to.identity();
        Control *fromOwner = from.owner;
        const QString fromTop = topKey(from, fromKey);

        if (lists) {
            const size_t fromPos = position(fromKey, from.listSize(), false, op);
            const size_t toPos = same ? position(toKey, from.listSize(), false, op)
                                      : position(toKey, to.listSize(), true, op);
            if (same) {
                ControlListModel *model = listModel(from);
                const bool announced = model && model->beginMove(int(fromPos), int(toPos));
                if (from.list) {
                    PropertyValue v = from.list->takeAt(fromPos);
                    from.list->insert(toPos, std::move(v));
                } else {
                    from.plain->mutableList().move(fromPos, toPos);
                }
                if (announced)
                    model->endMove();
            } else {
                const std::vector<Value> target = adjustedTargetPath(fromPath, fromKey, true, toPath, op);
                PropertyValue v = takeFromList(from, fromPos);
                to = resolve(target, !v.isPlain());
                if (!to.isList() || toPos > to.listSize())
                    throw ControlError("Move operation lost its target: " + text(op));
                reparent(v, to.owner);
                insertInList(to, toPos, std::move(v));
            }
        } else if (same) {
            PropertyValue v = takeFromMap(from, fromKey);
            storeInMap(from, toKey, std::move(v));
        } else {
            const std::vector<Value> target = adjustedTargetPath(fromPath, fromKey, false, toPath, op);
            PropertyValue v = takeFromMap(from, fromKey);
            to = resolve(target, !v.isPlain());
            if (!to.isMap())
                throw ControlError("Move operation lost its target: " + text(op));
            reparent(v, to.owner);
            storeInMap(to, toKey, std::move(v));
        }

        if (fromOwner->id() != to.owner->id())
            fromOwner->notify({fromTop});
        to.owner->notify({topKey(to, toKey)});
    }

    Control &root_;
    const ValueList &patch_;
    std::unordered_map<int64_t, std::vector<Value>> index_;
};

void Control::applyPatch(const ValueList &patch)
{
    qCDebug(lcBackend).noquote().nospace() << "Control(" << id_ << ").applyPatch: "
                                           << QString::fromStdString(Value(patch).toDebugString())
                                           << ", shouldNotify = true";
    if (patch.size() < 2)
        throw ControlError("Patch must be a list with at least 2 elements: tree_index, operation");
    ControlPtr keepAlive = shared_from_this();
    ControlPatcher(*this, patch).run();
}
