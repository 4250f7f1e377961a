import Harbolt

// "RotatedBox" (content_wrappers.h).
RotatedBoxItem {
}
