import Harbolt

// "AlertDialog" and "AdaptiveAlertDialog" (dialog_element.h): nothing in place; the dialog shows over the page while "open".
DialogElement {
}
