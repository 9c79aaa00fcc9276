"""Reads the program's accessible objects from the accessibility bus, as a
screen reader does, and prints them as JSON: name, role, description, the
keys it says for each of its actions, and where each lies on the screen. Only objects that are showing are listed.
usage: accessible_tree.py APPLICATION_NAME
Run by Debian's own Python, which has the bindings."""

import json
import sys

import pyatspi


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def keys(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getKeyBinding(index) for index in range(action.nActions)]


def main():
    wanted = sys.argv[1]
    found = []
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != wanted:
            continue
        for node in walk(application):
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            try:
                x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            except NotImplementedError:
                continue
            found.append({"name": node.name, "role": node.getRoleName(), "description": node.description,
                          "keys": keys(node), "x": x, "y": y, "width": width, "height": height})
    json.dump(found, sys.stdout)


main()
