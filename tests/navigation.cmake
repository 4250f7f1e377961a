# App bars, navigation bars, rails, drawers and tabs.
