#!/usr/bin/env python3
"""Small X11 helpers over libX11 (ctypes), for tests and benchmarks that
drive the program from outside, as a window manager would.

  xwindow.py close WINDOW_ID
      asks the window to close: a WM_PROTOCOLS client message carrying
      WM_DELETE_WINDOW, what a window manager's close button sends.
  xwindow.py startup TITLE PROGRAM [ARGS...]
      starts PROGRAM, waits for a top-level window titled TITLE to be mapped,
      prints the milliseconds from start to map, closes it as above and exits
      with the program's status."""
import ctypes
import ctypes.util
import subprocess
import sys
import time

CLIENT_MESSAGE = 33
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("map", MapEvent), ("pad", ctypes.c_long * 24)]


x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("xwindow: no display")
    return display


def close(display, window):
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)


def maximise(display, window):
    event = Event()
    event.client.type = CLIENT_MESSAGE
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"_NET_WM_STATE", 0)
    event.client.format = 32
    event.client.data[0] = 1  # _NET_WM_STATE_ADD
    event.client.data[1] = x11.XInternAtom(display, b"_NET_WM_STATE_MAXIMIZED_VERT", 0)
    event.client.data[2] = x11.XInternAtom(display, b"_NET_WM_STATE_MAXIMIZED_HORZ", 0)
    event.client.data[3] = 1  # from an application
    x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0,
                   SUBSTRUCTURE_REDIRECT_MASK | SUBSTRUCTURE_NOTIFY_MASK, ctypes.byref(event))
    x11.XFlush(display)


def title_of(display, window):
    name = ctypes.c_char_p()
    if not x11.XFetchName(display, window, ctypes.byref(name)) or not name.value:
        return None
    value = name.value.decode("utf-8", "replace")
    x11.XFree(name)
    return value


def startup(title, command):
    display = open_display()
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XFlush(display)
    start = time.monotonic()
    process = subprocess.Popen(command)
    event = Event()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == MAP_NOTIFY and title_of(display, event.map.window) == title:
            mapped = time.monotonic()
            break
    print(round((mapped - start) * 1000))
    sys.stdout.flush()
    time.sleep(0.3)  # let it paint and settle before the close request
    close(display, event.map.window)
    status = process.wait(timeout=30)
    x11.XCloseDisplay(display)
    sys.exit(status)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "close":
        display = open_display()
        close(display, int(sys.argv[2], 0))
        x11.XCloseDisplay(display)
    elif len(sys.argv) >= 3 and sys.argv[1] == "maximise":
        display = open_display()
        maximise(display, int(sys.argv[2], 0))
        x11.XCloseDisplay(display)
    elif len(sys.argv) >= 4 and sys.argv[1] == "startup":
        startup(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
