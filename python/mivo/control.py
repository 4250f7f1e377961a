"""Controls: the nodes of the tree that a session mirrors to the client.

A control has a type name, an id (given when it first reaches a client), properties and event
handlers. Properties are plain attributes: ``text.value = "Hi"`` sets the property "value";
``button.on_click = handler`` subscribes to the event "click" (the client then sees "on_click":
true). Nothing is sent until ``update()`` is called on the control or on one of its ancestors.

``Control("Chip", label="x")`` expresses any control type by name with any properties; the typed
classes (``Text``, ``Column``, ...) add declared properties with checks, defaults and docstrings.
"""

from __future__ import annotations

from typing import Any, ClassVar

from . import kinds
from .type_names import internals_for


class Prop:
    """A declared property: the wire name, the kind of value it takes and its default.

    Reading a property that is not set gives the default (which is only the client's default,
    documented here; it is not sent). Assigning None unsets it.
    """

    def __init__(self, kind: kinds.Kind = kinds.ANY, default: Any = None, doc: str = "", name: str | None = None):
        self.kind = kind
        self.default = default
        self.name = name
        self.doc = doc
        # What help() shows: the property's meaning, then the forms it accepts with an example.
        self.__doc__ = (doc.rstrip() + "\n\n" if doc else "") + f"Accepts {kind.forms}."

    def __set_name__(self, owner, attr):
        self.attr = attr
        if self.name is None:
            self.name = attr

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        value = obj._props.get(self.name)
        return self.default if value is None else value

    def __set__(self, obj, value):
        if value is not None:
            value = self.kind.check(value, f"{obj.type_name}.{self.attr}")
        obj._set_prop(self.name, value)


class EventProp:
    """A declared event: ``control.on_<event> = handler``. The handler takes one argument, the
    event object (of ``event_class``), and may be a plain or an async function."""

    def __init__(self, event_class=None, doc: str = ""):
        self.event_class = event_class
        self.__doc__ = doc

    def __set_name__(self, owner, attr):
        if not attr.startswith("on_"):
            raise TypeError(f"event attributes are named on_<event>, not {attr}")
        self.attr = attr
        self.event = attr[3:]

    def __get__(self, obj, owner=None):
        if obj is None:
            return self
        return obj._handlers.get(self.event)

    def __set__(self, obj, handler):
        obj._set_handler(self.event, handler)


class Control:
    """A control of any type. Subclasses set ``TYPE``; the generic class takes the type name as
    its first argument: ``Control("Text", value="Hi")``."""

    TYPE: ClassVar[str | None] = None
    # Property names that positional constructor arguments fill, in order.
    POSITIONAL: ClassVar[tuple[str, ...]] = ()
    # The event class of each event name (for events not declared with EventProp).
    EVENTS: ClassVar[dict[str, type]] = {}

    def __init__(self, *args, **props):
        cls = type(self)
        if cls.TYPE is None:
            if not args:
                raise TypeError("Control() needs the control's type name as its first argument")
            type_name, args = args[0], args[1:]
            if not isinstance(type_name, str) or not type_name:
                raise TypeError(f"a control type name must be a non-empty str, not {type_name!r}")
        else:
            type_name = cls.TYPE
        d = self.__dict__
        d["_type"] = type_name
        d["_props"] = {}
        d["_handlers"] = {}
        d["_id"] = None
        d["_session"] = None
        d["_parent"] = None
        d["_sent"] = None  # the properties as the client has them (see tree.py)
        d["_attached"] = False
        # What the next diff must look at (see tree.py): `_dirty`, a property set since the last
        # diff; `_kids`, the children with such a control at or below them; `_static`, nothing in
        # the properties that can change without a property being set (no list or map, and static
        # children); `_live`, the children that are not static.
        d["_dirty"] = True
        d["_kids"] = set()
        d["_static"] = False
        d["_live"] = set()
        if len(args) > len(cls.POSITIONAL):
            raise TypeError(
                f"{type_name}() takes at most {len(cls.POSITIONAL)} positional argument(s) "
                f"({', '.join(cls.POSITIONAL) or 'none'}), {len(args)} given")
        for name, value in zip(cls.POSITIONAL, args):
            if name in props:
                raise TypeError(f"{type_name}() got two values for {name!r}")
            props[name] = value
        marks = internals_for(type_name)
        if marks:
            self._props["_internals"] = marks
        for name, value in props.items():
            setattr(self, name, value)

    # ---- identity ---------------------------------------------------------------------------

    @property
    def type_name(self) -> str:
        """The control's type name ("Text", "Column", ...)."""
        return self._type

    @property
    def id(self) -> int | None:
        """The control's id in its session; None until the control has reached a client."""
        return self._id

    @property
    def parent(self) -> "Control | None":
        return self._parent

    @property
    def session(self):
        return self._session

    @property
    def page(self):
        """The page this control is on, or None before it has been sent."""
        return self._session.page if self._session is not None else None

    def __repr__(self):
        return f"{self._type}({self._id if self._id is not None else '-'})"

    # ---- properties ---------------------------------------------------------------------------

    def __setattr__(self, name, value):
        if name.startswith("_") or hasattr(type(self), name):
            object.__setattr__(self, name, value)
        elif name.startswith("on_"):
            if type(self).TYPE is not None and name[3:] not in type(self).EVENTS:
                # A typed class knows its events: a handler under another name would never fire.
                raise AttributeError(f"{self._type} has no event {name[3:]!r}; its events are "
                                     f"{', '.join(self.event_names()) or 'none'}")
            self._set_handler(name[3:], value)
        else:
            self._set_prop(name, None if value is None else kinds.check_wire_value(value, f"{self._type}.{name}"))

    def __getattr__(self, name):
        # Only reached for names that are not regular attributes: undeclared properties. The
        # generic class reads any of them (None when not set); a typed class only those set.
        if name.startswith("_"):
            raise AttributeError(name)
        if name.startswith("on_"):
            return self.__dict__["_handlers"].get(name[3:])
        props = self.__dict__["_props"]
        if name in props or type(self).TYPE is None:
            return props.get(name)
        raise AttributeError(f"{self._type} has no property {name!r} (set it first, or read it with control[{name!r}])")

    def __getitem__(self, name: str):
        """The raw value of a property (None when not set)."""
        return self._props.get(name)

    def __setitem__(self, name: str, value):
        """Sets a property by its wire name, bypassing declared checks (but not wire checks)."""
        if not isinstance(name, str) or not name:
            raise TypeError(f"property names are non-empty strings, not {name!r}")
        self._set_prop(name, None if value is None else kinds.check_wire_value(value, f"{self._type}.{name}"))

    def properties(self) -> dict:
        """A copy of the set properties, by wire name."""
        return dict(self._props)

    def _set_prop(self, name: str, value):
        if value is None:
            self._props.pop(name, None)
        else:
            self._props[name] = value
        self._touch()

    def _touch(self):
        """Marks the control for the next diff, and every control above it as having one below."""
        d = self.__dict__
        d["_dirty"] = True
        child, parent = self, d["_parent"]
        while parent is not None:
            kids = parent.__dict__["_kids"]
            if child in kids:
                break
            kids.add(child)
            child, parent = parent, parent.__dict__["_parent"]

    # ---- events -------------------------------------------------------------------------------

    def _set_handler(self, event: str, handler):
        if not event:
            raise ValueError("event names are not empty")
        self._touch()
        if handler is None or handler is False:
            self._handlers.pop(event, None)
            self._props.pop("on_" + event, None)
        elif handler is True or callable(handler):
            if handler is True:
                self._handlers.pop(event, None)
            else:
                self._handlers[event] = handler
            self._props["on_" + event] = True
        else:
            raise TypeError(f"{self._type}.on_{event} must be a function (or None), not {type(handler).__name__}")

    @classmethod
    def event_names(cls) -> list[str]:
        """The events a typed class declares (on_<event> attributes and EVENTS), in name order."""
        names = set(cls.EVENTS)
        for klass in cls.__mro__:
            for value in vars(klass).values():
                if isinstance(value, EventProp):
                    names.add(value.event)
        return sorted(names)

    def event_class(self, event: str):
        """The class of the event objects that handlers of `event` receive."""
        declared = getattr(type(self), "on_" + event, None)
        if isinstance(declared, EventProp) and declared.event_class is not None:
            return declared.event_class
        from .events import event_class_for

        return self.EVENTS.get(event) or event_class_for(event)

    # ---- updates and methods -------------------------------------------------------------------

    def update(self) -> None:
        """Sends what changed in this control and below it to the client.

        Does nothing for a control that was removed from the page; a control that has never been
        sent must first be added to a control on the page, and that one updated."""
        if self._session is None:
            raise RuntimeError(f"{self!r} is not on a page yet: add it to a control on the page and update that one")
        self._session.update(self)

    def invoke_method(self, name: str, args: dict | None = None, timeout: float = 10) -> Any:
        """Calls a method of this control's element (or service) in the client and returns its
        result. Raises MethodCallError when the client answers with an error,
        MethodTimeoutError after `timeout` seconds and SessionClosedError when the client
        disconnects first. Blocks: inside async handlers use ``await invoke_method_async(...)``."""
        return self._require_session(name).call_method(self, name, args, timeout)

    async def invoke_method_async(self, name: str, args: dict | None = None, timeout: float = 10) -> Any:
        """The awaitable form of `invoke_method`."""
        return await self._require_session(name).call_method_async(self, name, args, timeout)

    def _require_session(self, method):
        if self._session is None or not self._attached:
            raise RuntimeError(f"{self!r}.{method}: the control is not on the page; add it and update() first")
        return self._session
