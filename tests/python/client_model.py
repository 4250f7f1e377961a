"""A model of the client's copy of the control tree, applying what the server sends the way the
harbolt client does: registration page patches merged into the page, patches of replace, add,
remove and move resolved through a tree index. Tests compare it with the Python tree."""

from __future__ import annotations


class ModelControl:
    def __init__(self, type_name: str, control_id: int):
        self.type = type_name
        self.id = control_id
        self.props: dict = {}

    def to_map(self) -> dict:
        """The wire-like map form: {"_c", "_i", properties...} with nested controls as maps."""
        out = {"_c": self.type, "_i": self.id}
        for key, value in self.props.items():
            if value is not None:
                out[key] = _plain(value)
        return out


def _plain(value):
    if isinstance(value, ModelControl):
        return value.to_map()
    if isinstance(value, dict):
        return {k: _plain(v) for k, v in value.items()}
    if isinstance(value, list):
        return [_plain(v) for v in value]
    return value


class ClientModel:
    def __init__(self):
        self.controls: dict[int, ModelControl] = {}
        self.page = self._new("Page", 1)
        self.page.props["window"] = self._new("Window", 2)

    def _new(self, type_name, control_id):
        c = ModelControl(type_name, control_id)
        self.controls[control_id] = c
        return c

    def transform(self, value):
        if isinstance(value, dict) and "_c" in value:
            c = self._new(value["_c"], value["_i"])
            for k, v in value.items():
                if k not in ("_c", "_i"):
                    c.props[k] = self.transform(v)
            return c
        if isinstance(value, dict):
            return {k: self.transform(v) for k, v in value.items()}
        if isinstance(value, list):
            return [self.transform(v) for v in value]
        return value

    def merge(self, control: ModelControl, values: dict):
        self._merge_into(control.props, values)

    def _merge_into(self, stored: dict, values: dict):
        for key, value in values.items():
            if key in ("_i", "_c"):
                continue
            current = stored.get(key)
            if isinstance(current, dict) and isinstance(value, dict):
                self._merge_into(current, value)
            elif isinstance(current, ModelControl) and isinstance(value, dict) and value.get("_i") == current.id:
                self._merge_into(current.props, value)
            elif current != value or type(current) is not type(value):
                stored[key] = self.transform(value)

    def apply_patch(self, control_id: int, patch: list):
        root = self.controls[control_id]
        assert len(patch) >= 2, "a patch is [tree index, operation, ...]"
        paths: dict[int, list] = {}

        def index(node, path):
            paths[node[0]] = path
            if len(node) >= 2 and isinstance(node[1], dict):
                for key, child in node[1].items():
                    index(child, path + [key])

        index(patch[0], [])

        def resolve(node):
            value = root
            for key in paths[node]:
                if isinstance(value, ModelControl):
                    value = value.props.get(key)
                elif isinstance(value, dict):
                    value = value.get(key)
                elif isinstance(value, list):
                    value = value[key]
                else:
                    raise AssertionError(f"path {paths[node]} runs through a scalar")
            return value.props if isinstance(value, ModelControl) else value

        for op in patch[1:]:
            code = op[0]
            if code == 0:
                container = resolve(op[1])
                container[op[2]] = self.transform(op[3])
            elif code == 1:
                container = resolve(op[1])
                if isinstance(container, list):
                    assert 0 <= op[2] <= len(container), f"add at {op[2]} of {len(container)}"
                    container.insert(op[2], self.transform(op[3]))
                else:
                    container[op[2]] = self.transform(op[3])
            elif code == 2:
                container = resolve(op[1])
                if isinstance(container, list):
                    assert 0 <= op[2] < len(container)
                    del container[op[2]]
                else:
                    del container[op[2]]
            elif code == 3:
                source, target = resolve(op[1]), resolve(op[3])
                if isinstance(source, list) and isinstance(target, list):
                    item = source.pop(op[2])
                    assert 0 <= op[4] <= len(target)
                    target.insert(op[4], item)
                else:
                    target[op[4]] = source.pop(op[2])
            else:
                raise AssertionError(f"unknown operation {code}")
