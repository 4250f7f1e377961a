"""App bars, navigation bars, rails, drawers and tabs."""

from __future__ import annotations

__all__: list[str] = []
