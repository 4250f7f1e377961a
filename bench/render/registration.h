#pragma once

// The registration of a big page, end to end: an application root (MivoApp, as the executable
// shows it) in an offscreen window registers over a scripted channel; the registration response
// carries a page whose one view holds n "Text" controls. Timed from the response's arrival (the
// packet's bytes handed to the session) to its first rendered frame, in parts:
//   decode    the packet's bytes to a message (the same bytes decoded alone, before)
//   tree      the page patch merged into the control tree (up to the page's change signal, less
//             the decoding)
//   elements  the rest of the packet's handling: the view, its body and one element per control
//             (elements are made as the packet is handled)
//   layout    the polish of the frame grabbed right after the packet (hosts measuring and placing
//             their children)
//   drawing   scene graph synchronisation, software rendering and the read-back of that grab
//   events    the event loop's turn after the frame (queued work, deferred deletions)
// Heap per control once rendered, as in the column figures.

struct RegistrationFigures {
    int n = 0;
    double decodeMs = 0, treeMs = 0, elementsMs = 0, eventsMs = 0, layoutMs = 0, drawingMs = 0, totalMs = 0;
    double heap = 0;
    int widgets = 0; // ControlWidgets in the window after the frame (the page, the view, the texts)
};

RegistrationFigures measureRegistration(int n, int runs);
void printRegistration(const RegistrationFigures &f, double bareFirstFrameMs);
