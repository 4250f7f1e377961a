"""The canvas, its shapes and the paint format."""

from __future__ import annotations

__all__: list[str] = []
