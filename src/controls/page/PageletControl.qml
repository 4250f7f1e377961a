import Harbolt

// "Pagelet": a screen-like frame with app bar, content, bars, drawers and floating button,
// placed anywhere in the page (view_element.h).
ViewControl {
    pagelet: true
}
