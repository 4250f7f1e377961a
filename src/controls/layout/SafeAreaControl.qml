import Harbolt

// "SafeArea" (content_wrappers.h).
SafeAreaItem {
}
