"""Listens on the accessibility bus as a screen reader does, and prints one line
for each object that takes the focus: "focus NAME". Run by Debian's own Python,
which has the bindings."""

import pyatspi


def on_focus(event):
    if event.detail1:
        print("focus", event.source.name, flush=True)


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
print("listening", flush=True)
pyatspi.Registry.start()
