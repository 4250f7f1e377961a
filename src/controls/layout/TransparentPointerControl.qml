import Harbolt

// "TransparentPointer" (content_wrappers.h).
TransparentPointerItem {
}
