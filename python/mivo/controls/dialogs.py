"""Dialogs, bottom sheets, snack bars, banners and action sheets."""

from __future__ import annotations

__all__: list[str] = []
