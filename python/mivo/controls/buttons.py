"""Button controls: Material and Cupertino buttons, icon buttons, floating buttons, chips and
segmented buttons."""

from __future__ import annotations

__all__: list[str] = []
