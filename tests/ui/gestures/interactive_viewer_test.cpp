// Filled in with the control.
