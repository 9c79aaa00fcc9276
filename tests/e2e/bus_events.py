"""Listens on the accessibility bus as a screen reader does, and prints one line
for each event an application named APPLICATION_NAME sends, "TYPE\tROLE\tNAME",
the events a screen reader would have to take in.
usage: bus_events.py APPLICATION_NAME
Run by Debian's own Python, which has the bindings."""

import sys

import pyatspi

WANTED = sys.argv[1]


def on_event(event):
    try:
        application = event.host_application
        if application is None or application.name != WANTED:
            return
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # an object gone by the time it is asked about
        role, name = "gone", ""
    print(f"{event.type}\t{role}\t{name}", flush=True)


for kind in ("object:", "window:", "focus:"):
    pyatspi.Registry.registerEventListener(on_event, kind)
print("listening", flush=True)
pyatspi.Registry.start()
