# The canvas, its shapes and the paint format.
