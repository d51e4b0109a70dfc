#!/usr/bin/env python3
"""Prints the keys the X server holds down (keysym names, one a line) and exits 1
if there is one. A key left down repeats into whichever window has the focus."""
import ctypes
import ctypes.util
import sys


def main():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
    x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
    x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
    x11.XKeysymToString.restype = ctypes.c_char_p
    x11.XKeysymToString.argtypes = [ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("heldkeys.py: cannot open the display")
    keys = (ctypes.c_char * 32)()
    x11.XQueryKeymap(display, keys)
    held = []
    for code in range(8, 256):
        if keys.raw[code // 8] & (1 << (code % 8)):
            name = x11.XKeysymToString(x11.XkbKeycodeToKeysym(display, code, 0, 0))
            held.append(name.decode() if name else "keycode %d" % code)
    x11.XCloseDisplay(display)
    for name in held:
        print(name)
    sys.exit(1 if held else 0)


if __name__ == "__main__":
    main()
