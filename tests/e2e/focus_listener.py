"""Listens on the accessibility bus as a screen reader does, and prints one line
for each object that takes the focus, "focus NAME", and for each description
that changes, "description NAME: DESCRIPTION". Run by Debian's own Python, which
has the bindings."""

import pyatspi


def on_focus(event):
    if event.detail1:
        print("focus", event.source.name, flush=True)


def on_description(event):
    print(f"description {event.source.name}: {event.source.description}", flush=True)


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
print("listening", flush=True)
pyatspi.Registry.start()
