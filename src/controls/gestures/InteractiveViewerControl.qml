import Harbolt

// "InteractiveViewer" (interactive_viewer_item.h).
InteractiveViewerItem {
}
