"""From the Python control tree to the client's copy of it: full encodings and minimal patches.

Every control that has reached the client keeps ``_sent``: its properties as the client has them,
in a comparable form ("states"). A child control is remembered by identity (``Ref``), a list of
controls by the identities of its items (``RefList``), anything else by its wire value. Diffing a
subtree compares the current properties against ``_sent`` and yields patch operations:

- a changed value or a different child control: replace (0) of that property;
- an unset property: remove (2) of that key;
- a list of controls: removals, then moves of the items that changed places (the longest run
  that kept its order stays put), then additions of new items, then the kept items' own diffs.

Operations name their target by a node of the tree index: [number, {key: child node}], where
keys are property names or list positions, resolved from the patched control at the moment each
operation is applied. The patch is [tree index, operation, ...].
"""

from __future__ import annotations

import bisect
import enum
from typing import Callable

from .control import Control

REPLACE, ADD, REMOVE, MOVE = 0, 1, 2, 3

_MISSING = object()


class Ref:
    """The state of a property holding one control."""

    __slots__ = ("control",)

    def __init__(self, control):
        self.control = control

    def __eq__(self, other):
        return isinstance(other, Ref) and other.control is self.control

    def __repr__(self):
        return f"Ref({self.control!r})"


class RefList:
    """The state of a property holding a list of controls."""

    __slots__ = ("controls",)

    def __init__(self, controls):
        self.controls = tuple(controls)

    def __eq__(self, other):
        return (isinstance(other, RefList) and len(other.controls) == len(self.controls)
                and all(a is b for a, b in zip(self.controls, other.controls)))

    def __repr__(self):
        return f"RefList({list(self.controls)!r})"


class Embedded:
    """A control inside a plain value (a map or a mixed list): compared by identity and content."""

    __slots__ = ("control", "state")

    def __init__(self, control, state):
        self.control = control
        self.state = state

    def __eq__(self, other):
        return isinstance(other, Embedded) and other.control is self.control and same_state(other.state, self.state)


def same_state(a, b) -> bool:
    """Equality of states that, unlike ==, tells True from 1 and 1 from 1.0 (they differ on the wire)."""
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return len(a) == len(b) and all(k in b and same_state(v, b[k]) for k, v in a.items())
    if isinstance(a, list):
        return len(a) == len(b) and all(same_state(x, y) for x, y in zip(a, b))
    if isinstance(a, float) and a != a:
        return b != b  # NaN stays NaN
    return a == b


def _is_control_list(value) -> bool:
    return isinstance(value, list) and all(isinstance(v, Control) for v in value)


def state_of(value):
    """The comparable form of a property value."""
    if isinstance(value, Control):
        return Ref(value)
    if _is_control_list(value):
        return RefList(value)
    return _plain_state(value)


def _plain_state(value):
    if isinstance(value, Control):
        return Embedded(value, {k: _plain_state(v) for k, v in value._props.items()})
    if isinstance(value, dict):
        return {k: _plain_state(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [_plain_state(v) for v in value]
    if isinstance(value, enum.Enum):
        return _plain_state(value.value)
    if isinstance(value, bytearray):
        return bytes(value)
    to_wire = getattr(value, "__mivo_value__", None)
    if to_wire is not None:
        return _plain_state(to_wire())
    return value


class Encoder:
    """Turns controls into their wire maps and diffs subtrees; `attach` gives a control its id and
    session the first time it is sent."""

    def __init__(self, attach: Callable[[Control, Control | None], None]):
        self._attach = attach
        self.encoded: list[Control] = []  # every control encoded or visited in this run
        self._seen: set[int] = set()
        self.dropped: list[Control] = []  # controls that left the tree in this run
        self._commits: list[tuple[Control, dict]] = []

    def commit(self):
        """Records the new client state of every control this run touched. Call once the
        encoding or patch is certain to be sent; until then nothing of the tree changes but ids."""
        for control, sent in self._commits:
            control._sent = sent
            control._attached = True
        seen = self._seen
        for control in self.dropped:
            if id(control) not in seen:
                for c in walk(control):
                    if id(c) not in seen:
                        c._attached = False
        self._commits = []

    # ---- full encodings --------------------------------------------------------------------

    def encode(self, control: Control, parent: Control | None) -> dict:
        """The full wire map {"_c", "_i", properties...} of a control and everything below it."""
        self._enter(control)
        self._attach(control, parent)
        wire = {"_c": control._type, "_i": control._id}
        sent = {}
        for key, value in control._props.items():
            wire[key] = self.value(value, control)
            sent[key] = state_of(value)
        self._commits.append((control, sent))
        return wire

    def value(self, value, owner: Control):
        """The wire form of a property value; controls inside it are encoded in full."""
        if isinstance(value, Control):
            return self.encode(value, owner)
        if isinstance(value, dict):
            return {k: self.value(v, owner) for k, v in value.items()}
        if isinstance(value, (list, tuple)):
            return [self.value(v, owner) for v in value]
        if isinstance(value, enum.Enum):
            return self.value(value.value, owner)
        if isinstance(value, bytearray):
            return bytes(value)
        to_wire = getattr(value, "__mivo_value__", None)
        if to_wire is not None:
            return self.value(to_wire(), owner)
        return value

    def _enter(self, control: Control):
        key = id(control)
        if key in self._seen:
            raise ValueError(f"{control!r} appears more than once in the tree; a control can have one place only")
        self._seen.add(key)
        self.encoded.append(control)

    # ---- patches -----------------------------------------------------------------------------

    def diff(self, root: Control) -> list | None:
        """The patch that brings the client's copy of `root`'s subtree up to date, or None."""
        self._ops: list = []
        self._index = [0]
        self._next_node = 1
        self._nodes: dict[tuple, list] = {(): self._index}
        self._old: dict[int, dict] = {}  # client states changed by the moves between lists
        self._move_between_lists(root)
        self._visit(root, ())
        if not self._ops:
            return None
        return [self._index, *self._ops]

    def _node(self, path: tuple) -> int:
        node = self._nodes.get(path)
        if node is None:
            parent = self._nodes.get(path[:-1])
            if parent is None:
                self._node(path[:-1])
                parent = self._nodes[path[:-1]]
            node = [self._next_node]
            self._next_node += 1
            if len(parent) == 1:
                parent.append({})
            parent[1][path[-1]] = node
            self._nodes[path] = node
        return node[0]

    def _old_state(self, control: Control) -> dict:
        return self._old.get(id(control), control._sent or {})

    def _old_lists(self, root: Control):
        """(owner, key, path of the list) for every list of controls in the client's copy of the
        subtree, as the moves so far left it."""
        stack = [(root, ())]
        while stack:
            control, path = stack.pop()
            for key, state in self._old_state(control).items():
                if isinstance(state, Ref):
                    stack.append((state.control, path + (key,)))
                elif isinstance(state, RefList):
                    yield control, key, path + (key,)
                    stack.extend((c, path + (key, i)) for i, c in enumerate(state.controls))

    def _move_between_lists(self, root: Control):
        """A control that left one list of controls for another one that the client already has
        moves there (to the end; the list's own diff then puts it in place), so that the client
        keeps the control object and its element."""
        now: dict[int, tuple[Control, str]] = {}
        stack = [root]
        while stack:
            owner = stack.pop()
            sent = owner._sent or {}
            for key, value in owner._props.items():
                if isinstance(value, Control):
                    stack.append(value)
                elif _is_control_list(value):
                    if owner._attached and isinstance(sent.get(key), RefList):
                        for c in value:
                            now[id(c)] = (owner, key)
                    stack.extend(value)
        pending = [(c, owner, key) for owner, key, _ in self._old_lists(root)
                   for c in self._old_state(owner)[key].controls
                   if id(c) in now and now[id(c)] != (owner, key)]
        # A move into a list inside the moving control's own subtree waits until that list has
        # moved out of it (a parent and child that swap places); one that never can is left to
        # the lists' own diffs (removed there, sent again here).
        while pending:
            waiting = [move for move in pending if not self._move(root, *move, now[id(move[0])])]
            if len(waiting) == len(pending):
                break
            pending = waiting

    def _move(self, root, control, source_owner, source_key, target) -> bool:
        target_owner, target_key = target
        lists = {(id(o), k): p for o, k, p in self._old_lists(root)}
        source_path = lists.get((id(source_owner), source_key))
        target_path = lists.get((id(target_owner), target_key))
        if source_path is None or target_path is None:
            return False
        source = list(self._old_state(source_owner)[source_key].controls)
        at = _index_of(source, control)
        if target_path[:len(source_path) + 1] == source_path + (at,):
            return False  # the target list lies inside the moving control
        del source[at]
        self._set_old(source_owner, source_key, source)
        target_list = list(self._old_state(target_owner)[target_key].controls)
        self._ops.append([MOVE, self._node(source_path), at, self._node(target_path), len(target_list)])
        self._set_old(target_owner, target_key, target_list + [control])
        return True

    def _set_old(self, owner: Control, key: str, controls: list):
        state = dict(self._old_state(owner))
        state[key] = RefList(controls)
        self._old[id(owner)] = state

    def _visit(self, control: Control, path: tuple):
        self._enter(control)
        old = self._old_state(control)
        new = {key: state_of(value) for key, value in control._props.items()}
        for key, old_state in old.items():
            if key not in new:
                self._ops.append([REMOVE, self._node(path), key])
                self._drop_state(old_state)
        children: list[tuple[Control, tuple]] = []
        for key, new_state in new.items():
            old_state = old.get(key, _MISSING)
            if isinstance(new_state, Ref) and new_state == old_state:
                children.append((new_state.control, path + (key,)))
            elif isinstance(new_state, RefList) and isinstance(old_state, RefList):
                self._diff_list(control, key, old_state.controls, new_state.controls, path + (key,), children)
            elif old_state is _MISSING or not same_state(old_state, new_state):
                self._ops.append([REPLACE, self._node(path), key, self.value(control._props[key], control)])
                if old_state is not _MISSING:
                    self._drop_state(old_state)
        self._commits.append((control, new))
        for child, child_path in children:
            child._parent = control
            self._visit(child, child_path)

    def _diff_list(self, owner, key, old, new, path, children):
        current = list(old)
        new_ids = {id(c) for c in new}
        if len(new_ids) != len(new):
            raise ValueError(f"{owner!r}.{key} holds the same control more than once")
        node = None
        for i in range(len(current) - 1, -1, -1):
            if id(current[i]) not in new_ids:
                node = self._node(path) if node is None else node
                self._ops.append([REMOVE, node, i])
                self.dropped.append(current[i])
                del current[i]
        # Kept items that form the longest run in their old order stay where they are.
        position = {id(c): i for i, c in enumerate(current)}
        kept = [position[id(c)] for c in new if id(c) in position]
        staying = {id(current[i]) for i in _longest_increasing(kept)}
        for k, control in enumerate(new):
            if id(control) in staying:
                continue
            node = self._node(path) if node is None else node
            if id(control) in position:
                j = _index_of(current, control)
                del current[j]
                to = 0 if k == 0 else _index_of(current, new[k - 1]) + 1
                current.insert(to, control)
                if to != j:
                    self._ops.append([MOVE, node, j, node, to])
            else:
                to = 0 if k == 0 else _index_of(current, new[k - 1]) + 1
                self._ops.append([ADD, node, to, self.encode(control, owner)])
                current.insert(to, control)
        for k, control in enumerate(new):
            if id(control) in position:
                children.append((control, path + (k,)))

    def _drop_state(self, state):
        if isinstance(state, Ref):
            self.dropped.append(state.control)
        elif isinstance(state, RefList):
            self.dropped.extend(state.controls)


def _index_of(items: list, control) -> int:
    for i, item in enumerate(items):
        if item is control:
            return i
    raise ValueError(control)


def _longest_increasing(seq: list[int]) -> list[int]:
    """The values of one longest strictly increasing subsequence of `seq`."""
    tails: list[int] = []  # tails[k]: smallest tail value of an increasing run of length k + 1
    tail_at: list[int] = []  # index in seq of that tail
    previous = [-1] * len(seq)
    for i, value in enumerate(seq):
        k = bisect.bisect_left(tails, value)
        if k == len(tails):
            tails.append(value)
            tail_at.append(i)
        else:
            tails[k] = value
            tail_at[k] = i
        previous[i] = tail_at[k - 1] if k > 0 else -1
    result = []
    i = tail_at[-1] if tail_at else -1
    while i >= 0:
        result.append(seq[i])
        i = previous[i]
    return result[::-1]


def walk(control: Control):
    """The control and every control below it (through properties, lists and maps)."""
    stack = [control]
    while stack:
        c = stack.pop()
        yield c
        for value in c._props.values():
            _collect_controls(value, stack)


def _collect_controls(value, out: list):
    if isinstance(value, Control):
        out.append(value)
    elif isinstance(value, dict):
        for v in value.values():
            _collect_controls(v, out)
    elif isinstance(value, (list, tuple)):
        for v in value:
            _collect_controls(v, out)
