# The button controls, rendered offscreen through the plain root.
