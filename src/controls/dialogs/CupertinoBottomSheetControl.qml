import Harbolt

// "CupertinoBottomSheet" (dialog_element.h): nothing in place; the sheet shows over the page while "open".
DialogElement {
}
