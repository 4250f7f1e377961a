# Checkboxes, radios, switches and sliders, rendered offscreen through the plain root.
