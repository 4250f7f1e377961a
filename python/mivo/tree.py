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
import contextlib
import enum
import gc
from itertools import repeat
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
        # Controls compare by identity (they define no __eq__), so tuple equality is identity.
        return isinstance(other, RefList) and other.controls == self.controls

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
    return isinstance(value, list) and all(map(isinstance, value, repeat(Control)))


_STATIC_TYPES = (str, int, float, bool, bytes, enum.Enum)
# Exact types whose values are their own wire form and their own state: most properties.
_SCALARS = frozenset((str, int, float, bool))


def _is_unchanged(control: Control) -> bool:
    """Whether a control the client has can be left out of a diff: no property set since the
    last one, none set below it, and nothing in it that can change without a property being set."""
    d = control.__dict__
    return not d["_dirty"] and not d["_kids"] and d["_static"] and d["_sent"] is not None


def _settled(control: Control, parent: Control | None, static: bool | None = None):
    """After a control was encoded or diffed: whether it is static (computed here unless the
    caller knows), and its parent's record of the children it must always look at."""
    d = control.__dict__
    if static is None:
        static = _static_props(control._props)
    d["_static"] = static
    if parent is not None:
        live = parent.__dict__["_live"]
        if static:
            live.discard(control)
        else:
            live.add(control)


def _static_props(props: dict) -> bool:
    """Whether a control with these properties is static: only immutable values and static
    children (a list or map may be edited in place, which sets no property)."""
    for value in props.values():
        if isinstance(value, Control):
            if not value.__dict__["_static"]:
                return False
        elif not isinstance(value, _STATIC_TYPES):
            return False
    return True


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


@contextlib.contextmanager
def collector_paused():
    """Encoding and diffing make many containers and free almost none: Python's cyclic
    collector, which would walk the growing heap again and again meanwhile, waits until the
    work is done (unless someone else has it off already)."""
    if not gc.isenabled():
        yield
        return
    gc.disable()
    try:
        yield
    finally:
        gc.enable()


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
                parent = control._parent
                if parent is not None:  # not kept alive by its parent's records
                    parent._live.discard(control)
                    parent._kids.discard(control)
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
        static = True
        for key, value in control._props.items():
            if type(value) in _SCALARS:
                wire[key] = sent[key] = value
                continue
            wire[key] = self.value(value, control)
            sent[key] = state_of(value)
            if static:
                static = _static_props({key: value})
        d = control.__dict__
        d["_dirty"] = False
        d["_kids"] = set()
        _settled(control, parent, static)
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
        self._skip = True  # unchanged controls are left out
        self._root = root
        self._lists: dict[int, tuple[bool, list]] = {}
        # id of a list of controls -> (the client's list it was compared with, the list, common
        # start, common end, rotation of the part between): found once per diff, valid while the
        # client's list is still that object (a move between lists replaces it).
        self._spans: dict[int, list] = {}
        try:
            self._move_between_lists(root)
            self._visit(root, ())
        except BaseException:
            # Nothing is sent: everything looked at is looked at again next time.
            for control in self.encoded:
                control._touch()
            root._touch()
            raise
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
        if not self._may_move_between_lists(root):
            return
        # Controls may have moved or been placed twice: everything is looked at, as a control
        # left unchanged in one place may be the one that turned up in another.
        self._skip = False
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

    def _control_list(self, value, old=None) -> bool:
        """_is_control_list, remembered for the lists met in this diff (they cannot change
        during it). Against the client's list `old` only the part that differs is checked."""
        if not isinstance(value, list):
            return False
        known = self._lists.get(id(value))
        if known is None:
            if isinstance(old, RefList):
                # The client's items are controls: only new ones need a look.
                span = self._span(value, old.controls)
                new, start, end = span[1], span[2], span[3]
                is_list = (start + end == len(new) or self._rotation(span)
                           or all(map(isinstance, new[start:len(new) - end], repeat(Control))))
            else:
                is_list = _is_control_list(value)
            known = self._lists[id(value)] = (is_list, value)
        return known[0]

    def _span(self, value: list, old: tuple) -> list:
        """[old, new, start, end, rotation] of a list against the client's list `old`: the common
        start and end, and whether the part between is one item moved from one end to the other
        (None until asked for by _rotation)."""
        span = self._spans.get(id(value))
        if span is None or span[0] is not old:
            new = tuple(value)
            start, end = _window(old, new)
            span = self._spans[id(value)] = [old, new, start, end, None]
        return span

    @staticmethod
    def _rotation(span: list) -> int:
        if span[4] is None:
            old, new, start, end = span[:4]
            span[4] = _rotated(old, new, start, end)
        return span[4]

    def _may_move_between_lists(self, root: Control) -> bool:
        """Whether a list the client has gained a control the client has under another parent
        (the only way a control can have moved between lists). Looks only at what may have
        changed: the changed part of each changed list, below controls not left unchanged."""
        stack = [root]
        walked = set()  # the records of children may be stale (a parent that became a child)
        while stack:
            owner = stack.pop()
            if id(owner) in walked:
                continue
            walked.add(id(owner))
            sent = owner._sent or {}
            for key, value in owner._props.items():
                if isinstance(value, Control):
                    old = sent.get(key)
                    if value._attached and not (isinstance(old, Ref) and old.control is value):
                        return True  # a control the client has elsewhere, now a child here
                    if not _is_unchanged(value):
                        stack.append(value)
                elif self._control_list(value, sent.get(key)):
                    old = sent.get(key)
                    if not isinstance(old, RefList):
                        if any(c._attached for c in value):
                            return True  # a new list holding controls the client has elsewhere
                        continue
                    span = self._span(value, old.controls)
                    new, p, q = span[1], span[2], span[3]
                    if old.controls != new:
                        if self._rotation(span):
                            continue  # one item moved within the list
                        old_part, new_part = old.controls[p:len(old.controls) - q], new[p:len(new) - q]
                        before = set(map(id, old_part))
                        for c in new_part:
                            if c._attached and id(c) not in before:
                                return True  # a control the client has elsewhere, now in this list
            # Lists below: only through the children that may have changed.
            stack.extend(c for c in owner._kids | owner._live if not _is_unchanged(c))
        return False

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
        d = control.__dict__
        # Taken before reading: a property set meanwhile counts next time.
        d["_dirty"] = False
        self._kids, d["_kids"] = d["_kids"], set()
        old = self._old_state(control)
        spans = self._spans
        new = {key: RefList(spans[id(value)][1] if id(value) in spans else value)
               if self._control_list(value, old.get(key)) else state_of(value)
               for key, value in control._props.items()}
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
                self._diff_list(control, key, old_state.controls, control._props[key], path + (key,), children)
            elif old_state is _MISSING or not same_state(old_state, new_state):
                self._ops.append([REPLACE, self._node(path), key, self.value(control._props[key], control)])
                if old_state is not _MISSING:
                    self._drop_state(old_state)
        self._commits.append((control, new))
        for child, child_path in children:
            child.__dict__["_parent"] = control
            if not (self._skip and _is_unchanged(child)):
                self._visit(child, child_path)
        _settled(control, d["_parent"] if control is not self._root else None)

    def _diff_list(self, owner, key, old, value, path, children):
        """Removals (from the end, so each index is the original one), then the moves and
        additions that put the kept items in their new order around the longest run that kept its
        order; each index as the client's list has it when the operation is applied. Only the
        part between the common start and end of the two lists is looked at; O(n log n) in it."""
        span = self._span(value, old)
        new, start, end = span[1], span[2], span[3]
        if start + end == len(old) == len(new):
            kept = set()  # unchanged
        elif rotated := self._rotation(span):
            # The client's items only, each once: no duplicate check needed.
            if not self._skip and len(set(map(id, new))) != len(new):
                raise ValueError(f"{owner!r}.{key} holds the same control more than once")
            n = len(old) - start - end
            source, target = (start + n - 1, start) if rotated > 0 else (start, start + n - 1)
            node = self._node(path)
            self._ops.append([MOVE, node, source, node, target])
            kept = _All()
        else:
            old_part, new_part = old[start:len(old) - end], new[start:len(new) - end]
            # A control twice in the list is twice in its changed part, or once there while the
            # client has it elsewhere (then nothing is skipped and the whole list is checked).
            checked = new_part if self._skip else new
            if len(set(map(id, checked))) != len(checked):
                raise ValueError(f"{owner!r}.{key} holds the same control more than once")
            kept = self._diff_part(owner, path, start, old_part, new_part)
        # The kept items are diffed in turn: those that may have changed (marked, or not static),
        # found by their place without a walk of the list; all of them when nothing is skipped.
        changed_end = len(new) - end
        if not self._skip:
            candidates = [k for k in range(len(new)) if not start <= k < changed_end or id(new[k]) in kept]
        else:
            maybe = [c for c in self._kids | owner._live if not _is_unchanged(c)]
            if len(maybe) > 16:
                place = {id(c): k for k, c in enumerate(new)}
                candidates = [place[id(c)] for c in maybe if id(c) in place]
            else:
                candidates = []
                for c in maybe:
                    try:
                        candidates.append(new.index(c))
                    except ValueError:
                        pass  # no longer in this list
            # In the changed part only the kept ones: the others were just sent whole.
            candidates = sorted(k for k in candidates if not start <= k < changed_end or id(new[k]) in kept)
        for k in candidates:
            children.append((new[k], path + (k,)))

    def _diff_part(self, owner, path, offset, old, new):
        node = self._node(path)
        new_ids = set(map(id, new))
        current = []
        removed = []
        for i, c in enumerate(old):
            if id(c) in new_ids:
                current.append(c)
            else:
                removed.append(i)
                self.dropped.append(c)
        self._ops.extend([REMOVE, node, offset + i] for i in reversed(removed))
        # Kept items that form the longest run in their old order stay where they are.
        position = {id(c): i for i, c in enumerate(current)}
        kept = [position[id(c)] for c in new if id(c) in position]
        staying = {id(current[i]) for i in _longest_increasing(kept)}
        if len(staying) == len(current):
            # Nothing moves: every new item goes right after the one before it, at its own index.
            for k, control in enumerate(new):
                if id(control) not in staying:
                    self._ops.append([ADD, node, offset + k, self.encode(control, owner)])
        else:
            self._place(owner, node, offset, current, position, staying, new)
        return set(position)

    def _place(self, owner, node, offset, current, position, staying, new):
        """Moves and additions for the items of `new` that do not stay, in the order of `new`: each
        goes right after the item before it. The client's list is tracked as ordered slots: an
        item's original place, or the place it takes after the nearest staying item before it in
        `new` (later items of `new` right after earlier ones); a Fenwick tree counts the occupied
        slots before a slot, which is the item's index at that moment."""
        # Slot keys: (original position, -1) for the items as they are; (anchor, k) for new[k]
        # placed after the staying item at original position `anchor` (-1: the list's start).
        keys = []
        anchor = -1
        for k, control in enumerate(new):
            at = position.get(id(control))
            if id(control) in staying:
                anchor = at
            else:
                keys.append((anchor, k))
        keys.extend((i, -1) for i in range(len(current)))
        keys.sort()
        slot = {key: n for n, key in enumerate(keys)}
        size = len(keys)
        tree = [0] * (size + 1)

        def add(n, delta):
            n += 1
            while n <= size:
                tree[n] += delta
                n += n & -n

        def before(n):  # occupied slots before slot n
            total = 0
            while n > 0:
                total += tree[n]
                n -= n & -n
            return total

        for i in range(len(current)):
            add(slot[(i, -1)], 1)
        anchor = -1
        for k, control in enumerate(new):
            at = position.get(id(control))
            if id(control) in staying:
                anchor = at
                continue
            target = slot[(anchor, k)]
            if at is not None:
                source = slot[(at, -1)]
                j = before(source)
                add(source, -1)
                to = before(target)
                if to != j:
                    self._ops.append([MOVE, node, offset + j, node, offset + to])
            else:
                self._ops.append([ADD, node, offset + before(target), self.encode(control, owner)])
            add(target, 1)

    def _drop_state(self, state):
        if isinstance(state, Ref):
            self.dropped.append(state.control)
        elif isinstance(state, RefList):
            self.dropped.extend(state.controls)


def _common_start(a: tuple, b: tuple, limit: int) -> int:
    """How many leading items two tuples of controls share (at most `limit`), by slices that
    compare at C speed: doubling steps, then halving inside the first that differs."""
    lo, step = 0, 8
    while lo < limit:
        hi = min(limit, lo + step)
        if a[lo:hi] == b[lo:hi]:
            lo, step = hi, step * 2
            continue
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if a[lo:mid] == b[lo:mid]:
                lo = mid
            else:
                hi = mid
        return lo
    return lo


def _common_end(a: tuple, b: tuple, limit: int) -> int:
    """How many trailing items two tuples of controls share (at most `limit`): _common_start
    from the other end, on slices of the ends (no reversed copies)."""
    la, lb = len(a), len(b)
    lo, step = 0, 8
    while lo < limit:
        hi = min(limit, lo + step)
        if a[la - hi:la - lo] == b[lb - hi:lb - lo]:
            lo, step = hi, step * 2
            continue
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if a[la - mid:la - lo] == b[lb - mid:lb - lo]:
                lo = mid
            else:
                hi = mid
        return lo
    return lo


class _All:
    """A set that holds everything."""

    def __contains__(self, item) -> bool:
        return True


def _rotated(old: tuple, new: tuple, start: int = 0, end: int = 0) -> int:
    """For the parts of `old` and `new` between `start` items and the last `end` items: 1 when
    the new part is the old one with its last item moved to the front, -1 with its first moved to
    the end, else 0 (compared at C speed, on one slice of each)."""
    n = len(old)
    if n != len(new) or n - start - end < 2:
        return 0
    last = n - end - 1
    if new[start] is old[last] and new[start + 1:last + 1] == old[start:last]:
        return 1
    if new[last] is old[start] and new[start:last] == old[start + 1:last + 1]:
        return -1
    return 0


def _window(old: tuple, new: tuple) -> tuple[int, int]:
    """(start, end): the lengths of the common start and the common end of two lists of
    controls, not overlapping."""
    limit = min(len(old), len(new))
    start = _common_start(old, new, limit)
    return start, _common_end(old, new, limit - start)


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
