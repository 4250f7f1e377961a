/*
 * Maps each MouseCursor to one Qt::CursorShape with a switch; several names share a shape.
 */
#include "utils/mouse_cursor.h"

Qt::CursorShape toCursorShape(MouseCursor cursor)
{
    using M = MouseCursor;
    switch (cursor) {
    case M::Alias: return Qt::DragLinkCursor;
    case M::AllScroll: return Qt::SizeAllCursor;
    case M::Basic: return Qt::ArrowCursor;
    case M::Cell: return Qt::CrossCursor;
    case M::Click: return Qt::PointingHandCursor;
    // Qt has no context-menu or disappearing cursor; both show the arrow.
    case M::ContextMenu: return Qt::ArrowCursor;
    case M::Copy: return Qt::DragCopyCursor;
    case M::Disappearing: return Qt::ArrowCursor;
    case M::Forbidden: return Qt::ForbiddenCursor;
    case M::Grab: return Qt::OpenHandCursor;
    case M::Grabbing: return Qt::ClosedHandCursor;
    case M::Help: return Qt::WhatsThisCursor;
    case M::Move: return Qt::SizeAllCursor;
    case M::NoDrop: return Qt::ForbiddenCursor;
    case M::None: return Qt::BlankCursor;
    case M::Precise: return Qt::CrossCursor;
    case M::Progress: return Qt::BusyCursor;
    // Column and row resizing use the splitter cursors rather than the size arrows.
    case M::ResizeColumn: return Qt::SplitHCursor;
    case M::ResizeRow: return Qt::SplitVCursor;
    // Every single-direction resize collapses to its axis's two-way arrow, e.g. ResizeUp and
    // ResizeDown both give SizeVerCursor.
    case M::ResizeDown:
    case M::ResizeUp:
    case M::ResizeUpDown: return Qt::SizeVerCursor;
    case M::ResizeLeft:
    case M::ResizeRight:
    case M::ResizeLeftRight: return Qt::SizeHorCursor;
    case M::ResizeDownRight:
    case M::ResizeUpLeft:
    case M::ResizeUpLeftDownRight: return Qt::SizeFDiagCursor;
    case M::ResizeDownLeft:
    case M::ResizeUpRight:
    case M::ResizeUpRightDownLeft: return Qt::SizeBDiagCursor;
    case M::Text:
    case M::VerticalText: return Qt::IBeamCursor;
    case M::Wait: return Qt::WaitCursor;
    // Qt has no zoom shape; the crosshair stands in for both.
    case M::ZoomIn:
    case M::ZoomOut: return Qt::CrossCursor;
    }
    // Reached only for a value outside the enumerators.
    return Qt::ArrowCursor;
}
