# The text input controls, rendered offscreen through the plain root.
