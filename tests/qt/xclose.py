#!/usr/bin/python3
"""Asks X windows to close as a window manager's close box does: sends each
window id given on the command line a WM_DELETE_WINDOW client message."""
import sys

from Xlib import X, display, protocol


def close_window(dpy, window_id):
    window = dpy.create_resource_object("window", window_id)
    protocols = dpy.intern_atom("WM_PROTOCOLS")
    delete = dpy.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)


def main():
    dpy = display.Display()
    for arg in sys.argv[1:]:
        close_window(dpy, int(arg, 0))
    dpy.sync()


if __name__ == "__main__":
    main()
