# Gestures and pointer input, drag and drop, dismissal, pan and zoom, rendered offscreen.
