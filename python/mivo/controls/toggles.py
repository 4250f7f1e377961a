"""Toggle controls: checkboxes, radios and radio groups, switches and sliders, in their Material,
Cupertino and adaptive forms."""

from __future__ import annotations

__all__: list[str] = []
