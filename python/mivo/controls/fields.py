"""Text input controls: text fields, the search bar and autocomplete."""

from __future__ import annotations

__all__: list[str] = []
