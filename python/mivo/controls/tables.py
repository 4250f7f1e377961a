"""Data tables, expansion tiles and expansion panels."""

from __future__ import annotations

__all__: list[str] = []
