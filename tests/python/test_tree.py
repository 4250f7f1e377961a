"""Patches: what update() sends, checked against a model of the client that applies it."""

import bisect
import gc
import random

import pytest
from harness import LocalSession

import mivo
from mivo.tree import ADD, MOVE, REMOVE, REPLACE, walk


@pytest.fixture
def local():
    s = LocalSession()
    yield s
    s.close()


def ops_of(patches):
    return [op for patch in patches for op in patch[1:]]


def test_registration_sends_the_page_and_merges_what_the_client_reported(local):
    action, payload = local.messages[0]
    assert action == mivo.session.messages.REGISTER_CLIENT
    assert payload["session_id"] == local.session.id and payload["error"] is None
    patch = payload["page_patch"]
    assert patch["views"][0]["_c"] == "View" and patch["views"][0]["route"] == "/"
    assert patch["window"]["_i"] == 2
    assert patch["_services"]["_internals"]["uid"]
    assert patch["_overlay"]["_internals"] == {"host_positioned": True}
    # Reported by the client, readable in Python, not echoed back.
    assert (local.page.width, local.page.height, local.page.route) == (800.0, 600.0, "/")
    assert local.update() == []
    local.assert_in_step()


def test_a_changed_property_deep_in_the_tree_is_one_replace_through_the_tree_index(local):
    text = mivo.Text("a")
    local.page.add(mivo.Column([mivo.Container(text)]))
    local.pump()
    text.value = "b"
    (patch,) = local.update()
    index, *ops = patch
    assert ops == [[REPLACE, ops[0][1], "value", "b"]]
    # The node names page.views[0].controls[0].controls[0].content.
    node, path = index, []
    while len(node) > 1:
        (key, node), = node[1].items()
        path.append(key)
    assert node[0] == ops[0][1]
    assert path == ["views", 0, "controls", 0, "controls", 0, "content"]
    local.assert_in_step()


def test_update_on_a_control_roots_the_patch_at_it(local):
    text = mivo.Text("a")
    local.page.add(text)
    local.pump()
    text.value = "b"
    text.update()
    (action, payload), = local.pump()
    assert payload == {"id": text.id, "patch": [[0], [REPLACE, 0, "value", "b"]]}


def test_nothing_changed_sends_nothing(local):
    local.page.add(mivo.Text("x"))
    local.pump()
    assert local.update() == []


@pytest.mark.parametrize("before, after, expected", [
    # A reordered list is moves only, and only of the items that left the longest kept run.
    ("abcd", "dabc", [[MOVE, 3, 0]]),
    ("abcd", "bcda", [[MOVE, 0, 3]]),
    ("abcd", "badc", [MOVE, MOVE]),
    ("abcd", "abd", [[REMOVE, 2]]),
    ("abcd", "xabcd", [[ADD, 0]]),
    ("abcd", "abxcd", [[ADD, 2]]),
    ("abcd", "dcba", [MOVE, MOVE, MOVE]),
    ("abcd", "xdcb", [REMOVE, MOVE, MOVE, ADD]),
])
def test_list_changes_are_minimal(local, before, after, expected):
    items = {c: mivo.Text(c) for c in "abcdx"}
    column = mivo.Column([items[c] for c in before])
    local.page.add(column)
    local.pump()
    column.controls = [items[c] for c in after]
    ops = ops_of(local.update())
    local.assert_in_step()
    kinds = [op[0] for op in ops]
    assert ADD not in kinds or set(after) - set(before), "existing controls are never sent again"
    if all(isinstance(e, int) for e in expected):
        assert sorted(kinds) == sorted(expected)
        return
    simplified = [[op[0], *(op[2::2] if op[0] == MOVE else op[2:3])] for op in ops]
    assert simplified == expected


def test_a_moved_control_keeps_its_id_and_is_not_resent(local):
    a, b = mivo.Text("a"), mivo.Text("b")
    column = mivo.Column([a, b])
    local.page.add(column)
    local.pump()
    ids = a.id, b.id
    column.controls.reverse()
    a.value = "a2"
    ops = ops_of(local.update())
    assert [op[0] for op in ops] == [MOVE, REPLACE]
    assert (a.id, b.id) == ids
    local.assert_in_step()


def test_a_control_moved_to_another_list_keeps_its_client_object(local):
    x, y, z = mivo.Text("x"), mivo.Text("y"), mivo.Text("z")
    a, b = mivo.Column([x, y]), mivo.Column([z])
    local.page.add(a, b)
    local.pump()
    client_y = local.model.controls[y.id]
    a.controls.remove(y)
    b.controls.insert(0, y)
    ops = ops_of(local.update())
    assert [op[0] for op in ops] == [MOVE, MOVE], "moved, never removed and sent again"
    assert local.model.controls[y.id] is client_y
    local.assert_in_step()


def test_a_child_rescued_from_a_removed_parent_is_moved_out_first(local):
    keep = mivo.Text("keep")
    doomed, target = mivo.Column([keep]), mivo.Column([])
    local.page.add(doomed, target)
    local.pump()
    client_keep = local.model.controls[keep.id]
    local.page.controls.remove(doomed)
    target.controls.append(keep)
    ops = ops_of(local.update())
    assert [op[0] for op in ops] == [MOVE, REMOVE]
    assert local.model.controls[keep.id] is client_keep
    local.assert_in_step()


def test_parent_and_child_swapping_places(local):
    t = mivo.Text("t")
    inner = mivo.Column([t])
    outer = mivo.Column([inner])
    local.page.add(outer)
    local.pump()
    kept = {c.id: local.model.controls[c.id] for c in (t, inner, outer)}
    outer.controls.remove(inner)
    local.page.controls[:] = [inner]
    inner.controls.append(outer)
    ops = ops_of(local.update())
    assert ADD not in [op[0] for op in ops]
    assert all(local.model.controls[i] is c for i, c in kept.items())
    local.assert_in_step()


def test_a_control_moved_into_a_new_container_is_sent_again(local):
    y = mivo.Text("y")
    a = mivo.Column([y])
    local.page.add(a)
    local.pump()
    a.controls.remove(y)
    local.page.controls.append(mivo.Column([y]))
    ops = ops_of(local.update())
    assert sorted(op[0] for op in ops) == [ADD, REMOVE]
    add = next(op for op in ops if op[0] == ADD)
    assert add[3]["controls"][0]["_i"] == y.id, "same id, sent whole inside the new column"
    local.assert_in_step()


def test_unset_property_is_removed_and_new_child_control_sent_whole(local):
    box = mivo.Container(bgcolor="red")
    local.page.add(box)
    local.pump()
    box.bgcolor = None
    box.content = mivo.Text("in")
    ops = ops_of(local.update())
    assert [op[0] for op in ops] == [REMOVE, REPLACE]
    assert ops[1][3]["_c"] == "Text" and ops[1][3]["value"] == "in"
    local.assert_in_step()


@pytest.mark.parametrize("old, new", [(1, True), (1, 1.0), (0, False), ({"a": 1}, {"a": True})])
def test_values_equal_in_python_but_not_on_the_wire_are_sent(local, old, new):
    box = mivo.Control("Widget", x=old)
    local.page.add(box)
    local.pump()
    box.x = new
    (op,) = ops_of(local.update())
    assert op[2:] == ["x", new] and type(op[3]) is type(new)


def test_same_control_twice_is_refused_and_nothing_is_half_sent(local):
    t = mivo.Text("t")
    local.page.add(mivo.Column([t]))
    local.pump()
    local.page.controls.append(t)
    with pytest.raises(ValueError, match="more than once"):
        local.page.update()
    local.page.controls.pop()
    assert local.update() == []
    local.assert_in_step()


def test_control_of_another_session_is_refused():
    first, second = LocalSession(), LocalSession()
    try:
        t = mivo.Text("t")
        first.page.add(t)
        second.page.controls.append(t)
        with pytest.raises(RuntimeError, match="another session"):
            second.page.update()
    finally:
        first.close()
        second.close()


def test_update_of_a_removed_control_sends_nothing(local):
    t = mivo.Text("t")
    local.page.add(t)
    local.pump()
    local.page.controls.remove(t)
    local.update()
    t.value = "later"
    t.update()
    assert local.pump() == []


def test_update_before_the_control_was_sent_says_what_to_do():
    with pytest.raises(RuntimeError, match="not on a page"):
        mivo.Text("x").update()


class RandomEdits:
    """Random edits of a tree of columns, stacks, containers and texts."""

    def __init__(self, page, rng):
        self.page = page
        self.rng = rng
        self.spare = []
        self.counter = 0

    def lists(self):
        """(owner, list of controls) for every control list on the page."""
        view = self.page.views[0]
        out = [(view, view.controls)]
        stack = list(view.controls)
        while stack:
            c = stack.pop()
            if c.type_name in ("Column", "Stack"):
                out.append((c, c.controls))
                stack.extend(c.controls)
            if c.type_name == "Container" and c.content is not None:
                stack.append(c.content)
        return out

    def new_control(self):
        self.counter += 1
        kind = self.rng.choice(["Text", "Text", "Column", "Stack", "Container"])
        if kind == "Text":
            return mivo.Text(f"t{self.counter}", size=self.rng.choice([None, 10, 12.5]))
        if kind == "Container":
            return mivo.Container(mivo.Text(f"in{self.counter}"), bgcolor=self.rng.choice([None, "red"]))
        cls = mivo.Column if kind == "Column" else mivo.Stack
        return cls([mivo.Text(f"c{self.counter}")])

    def edit(self):
        lists = self.lists()
        owner, target = self.rng.choice(lists)
        action = self.rng.randrange(7)
        if action == 0 or not target:
            # Insert a new control, or one removed earlier (it comes back with its id).
            item = self.spare.pop() if self.spare and self.rng.random() < 0.5 else self.new_control()
            target.insert(self.rng.randint(0, len(target)), item)
        elif action == 1:
            self.spare.append(target.pop(self.rng.randrange(len(target))))
        elif action == 2:
            self.rng.shuffle(target)
        elif action == 3:
            i, j = self.rng.randrange(len(target)), self.rng.randrange(len(target))
            target[i], target[j] = target[j], target[i]
        elif action == 4:
            # Move an item into another list, never into its own subtree.
            item = target.pop(self.rng.randrange(len(target)))
            inside = {id(c) for c in walk(item)}
            _, destination = self.rng.choice([(o, l) for o, l in self.lists() if id(o) not in inside])
            destination.insert(self.rng.randint(0, len(destination)), item)
        elif action == 5:
            for c in target:
                if c.type_name == "Text":
                    c.value = c.value + "*"
                    c.italic = self.rng.choice([None, True, False])
        else:
            for c in target:
                if c.type_name == "Container":
                    c.content = self.new_control() if self.rng.random() < 0.7 else None


@pytest.mark.parametrize("seed", range(40))
def test_random_edits_keep_the_client_in_step(seed):
    local = LocalSession()
    try:
        rng = random.Random(seed)
        edits = RandomEdits(local.page, rng)
        local.page.add(*[edits.new_control() for _ in range(4)])
        local.pump()
        seen_ops = set()
        for _ in range(25):
            for _ in range(rng.randint(1, 4)):
                edits.edit()
            for op in ops_of(local.update()):
                seen_ops.add(op[0] if op[0] != MOVE or op[1] == op[3] else "move between lists")
            local.assert_in_step()
            # Ids are unique among the controls on the page.
            ids = [c.id for c in walk(local.page)]
            assert len(ids) == len(set(ids))
        assert seen_ops >= {REPLACE, ADD, REMOVE, MOVE}
    finally:
        local.close()


def test_unchanged_controls_left_out_of_a_diff_still_send_what_changes_in_them(local):
    # Controls whose properties were not set since the last update are not looked at again, unless
    # they hold something that can change without a property being set (a list or a map).
    texts = [mivo.Text(f"t{i}") for i in range(50)]
    boxes = [mivo.Container(mivo.Text(f"in{i}"), border_radius={"top_left": 1}) for i in range(3)]
    column = mivo.Column([*texts, *boxes])
    local.page.add(column)
    local.pump()
    assert local.update() == []
    texts[20].value = "changed"  # a property set deep in an unchanged list
    boxes[1].content.value = "inner"  # below a control holding a map
    boxes[2].border_radius["top_left"] = 9  # a map edited in place
    ops = ops_of(local.update())
    assert sorted(op[2] for op in ops) == ["border_radius", "value", "value"]
    local.assert_in_step()
    # A control the client has in one place, set as a child in another, is refused as before.
    with pytest.raises(ValueError, match="more than once"):
        boxes[0].content = texts[3]
        local.page.update()
    boxes[0].content = mivo.Text("fresh")
    local.update()
    local.assert_in_step()


@pytest.mark.parametrize("seed", range(6))
def test_reordered_long_lists_are_minimal(local, seed):
    # Moves only for the items outside the longest run that kept its order; additions once each.
    rng = random.Random(seed)
    items = [mivo.Text(f"r{i}") for i in range(300)]
    column = mivo.Column(list(items))
    local.page.add(column)
    local.pump()
    kept = rng.sample(items, 250)
    for i in rng.sample(range(len(kept)), 40):
        kept.insert(rng.randrange(len(kept)), kept.pop(i))
    added = [mivo.Text(f"n{i}") for i in range(30)]
    for t in added:
        kept.insert(rng.randrange(len(kept) + 1), t)
    column.controls = kept
    ops = ops_of(local.update())
    local.assert_in_step()
    order = [items.index(c) for c in kept if c in items]
    tails = []
    for v in order:  # the longest increasing run's length
        k = bisect.bisect_left(tails, v)
        tails[k:k + 1] = [v]
    kinds = [op[0] for op in ops]
    assert kinds.count(ADD) == len(added) and kinds.count(REMOVE) == 50
    assert kinds.count(MOVE) <= len(order) - len(tails)


def test_a_list_of_controls_that_gains_a_plain_value_is_sent_whole(local):
    # Only the changed part of a list the client has is checked for controls: a map there makes
    # the list a plain value again.
    texts = [mivo.Text(f"t{i}") for i in range(40)]
    row = mivo.Row(texts)
    local.page.add(row)
    local.pump()
    row.controls.insert(20, {"k": 1})
    (op,) = ops_of(local.update())
    assert op[0] == REPLACE and op[2] == "controls"
    assert op[-1][20] == {"k": 1} and len(op[-1]) == 41


def test_the_cyclic_collector_is_back_on_after_an_update_even_a_refused_one(local):
    t = mivo.Text("t")
    local.page.add(mivo.Column([t]))
    local.pump()
    assert gc.isenabled()
    local.page.controls.append(t)
    with pytest.raises(ValueError, match="more than once"):
        local.page.update()
    assert gc.isenabled()
