"""Starts a private X server on a display of its own choosing: the server picks a free display
number and writes it to a pipe (-displayfd), so test runs side by side never collide."""

import os
import subprocess


def start(size="1024x768x24", *options):
    """Starts Xvfb with a screen of `size`; returns the server and its display name (":N"), or
    the server and None when it did not say which display it took."""
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size, "-nolisten", "tcp", *options],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    return server, ":" + number.decode().strip() if number.endswith(b"\n") else None
