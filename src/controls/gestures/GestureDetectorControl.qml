import Harbolt

// "GestureDetector" (gesture_detector_item.h).
GestureDetectorItem {
}
