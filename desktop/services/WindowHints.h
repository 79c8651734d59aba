#pragma once

// What the window manager may do with the main window: move, minimise,
// maximise and close it, but not resize it by dragging its border. Qt's own
// hints offer either a fixed size (which no window manager maximises) or a
// free one, so the functions are told the window manager directly.
//
// Some window managers (openbox) maximise only a window they may also
// resize, and show a maximise button that does nothing on any other. Such a
// manager says so by leaving maximising out of the window's allowed actions
// once it manages the window; the window then lets it resize too, so that
// maximising works under it. Under a manager that maximises as asked
// (fluxbox, say), the border stays fixed.

class QWidget;

namespace tq::desktop {

// On X11, through the Motif hints that window managers read for the
// functions and decorations they offer; elsewhere (Wayland, offscreen) the
// platform has no such hint and nothing changes. Call once the native window
// exists and before it is mapped (from the first showEvent).
void AllowMaximiseButNotResize(QWidget* window);

}  // namespace tq::desktop
