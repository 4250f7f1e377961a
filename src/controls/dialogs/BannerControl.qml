import Harbolt

// "Banner" (notice_element.h): nothing in place; the notice shows over the view while "open".
NoticeElement {
}
