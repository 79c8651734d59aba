#pragma once

// What the window manager may do with the main window: move, minimise,
// maximise and close it, but not resize it by dragging its border. Qt's own
// hints offer either a fixed size (which no window manager maximises) or a
// free one, so the functions are told the window manager directly.

class QWidget;

// On X11, through the Motif hints that window managers read for the
// functions and decorations they offer; elsewhere (Wayland, offscreen) the
// platform has no such hint and nothing changes. Call once the native window
// exists and before it is mapped (from the first showEvent).
void AllowMaximiseButNotResize(QWidget* window);
