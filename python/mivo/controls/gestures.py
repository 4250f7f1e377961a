"""Gesture controls: pointer and keyboard input, window dragging, drag and drop, dismissal and
pan and zoom."""

from __future__ import annotations

__all__: list[str] = []
