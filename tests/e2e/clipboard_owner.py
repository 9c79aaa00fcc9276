"""A clipboard owner of the tests' own: holds the X clipboard with several
targets at once, as a browser does (its plain text beside its HTML), which
xclip, one target a process, cannot.

    clipboard_owner.py TARGET=FILE ...

Each TARGET is offered with the bytes of its FILE; TARGETS lists them all. A
text too long for one property goes in pieces (INCR). Prints "ready" once it
owns the clipboard, and serves until another client takes it. Run by the
system's Python, where python3-xlib lives."""

import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

# Pieces well under the server's request limit.
CHUNK = 64 * 1024


def main():
    targets = {}
    for argument in sys.argv[1:]:
        name, path = argument.rsplit("=", 1)
        with open(path, "rb") as source:
            targets[name] = source.read()
    server = display.Display()
    window = server.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard = server.intern_atom("CLIPBOARD")
    atom_targets = server.intern_atom("TARGETS")
    incr = server.intern_atom("INCR")
    atoms = {server.intern_atom(name): data for name, data in targets.items()}
    window.set_selection_owner(clipboard, X.CurrentTime)
    server.flush()
    if server.get_selection_owner(clipboard) != window:
        sys.exit("could not take the clipboard")
    print("ready", flush=True)

    pending = {}  # (requestor window id, property): the bytes still to send
    while True:
        request = server.next_event()
        if request.type == X.SelectionClear:
            return
        if request.type == X.PropertyNotify and request.state == X.PropertyDelete:
            key = (request.window.id, request.atom)
            if key in pending:
                piece, pending[key] = pending[key][:CHUNK], pending[key][CHUNK:]
                request.window.change_property(request.atom, pending_types[key], 8, piece)
                if not piece:
                    del pending[key]
                server.flush()
            continue
        if request.type != X.SelectionRequest:
            continue
        prop = request.property or request.target
        requestor = request.requestor
        if request.target == atom_targets:
            requestor.change_property(prop, Xatom.ATOM, 32, [atom_targets] + list(atoms))
        elif request.target in atoms:
            data = atoms[request.target]
            if len(data) > CHUNK:
                requestor.change_attributes(event_mask=X.PropertyChangeMask)
                pending[(requestor.id, prop)] = data
                pending_types[(requestor.id, prop)] = request.target
                requestor.change_property(prop, incr, 32, [len(data)])
            else:
                requestor.change_property(prop, request.target, 8, data)
        else:
            prop = X.NONE
        requestor.send_event(event.SelectionNotify(time=request.time, requestor=requestor,
                                                   selection=request.selection,
                                                   target=request.target, property=prop))
        server.flush()


pending_types = {}

if __name__ == "__main__":
    main()
