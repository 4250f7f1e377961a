"""Menu bars, popup menus and context menus."""

from __future__ import annotations

__all__: list[str] = []
