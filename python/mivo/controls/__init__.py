"""The typed control classes, one module per family of control types (the same families as the
client's control folders)."""
