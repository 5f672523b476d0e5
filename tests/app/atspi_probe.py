#!/usr/bin/python3
"""Looks at the running program through the accessibility bus, as a screen reader does.

  atspi_probe.py tree NAME            prints every object of the application NAME, one a line:
                                      depth, role, name, description, and value and maximum
  atspi_probe.py events NAME SECONDS  counts the accessibility events NAME sends in that time
                                      and prints the count, then one line per kind of event
"""
import sys

import pyatspi
from gi.repository import GLib


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    sys.exit(f"atspi_probe: no application {name!r} on the accessibility bus")


def tree(name):
    def walk(node, depth):
        try:
            role = node.getRoleName()
            line = [str(depth), role, repr(node.name), repr(node.description)]
            states = node.getState()
            if not states.contains(pyatspi.STATE_SHOWING):
                line.append("not-showing")
            try:
                value = node.queryValue()
                line.append(f"value={value.currentValue:g} max={value.maximumValue:g}")
            except NotImplementedError:
                pass
            print(" ".join(line))
            for child in node:
                if child is not None:
                    walk(child, depth + 1)
        except Exception as error:  # an object that went while it was read
            print(f"{depth} gone {error}")

    walk(application(name), 0)


def events(name, seconds):
    app = application(name)
    pid = app.get_process_id()
    kinds = {}

    def seen(event):
        try:
            if event.host_application is None or event.host_application.get_process_id() != pid:
                return
        except Exception:
            return
        kinds[event.type] = kinds.get(event.type, 0) + 1

    pyatspi.Registry.registerEventListener(seen, "object", "window", "focus")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    print(sum(kinds.values()))
    for kind, count in sorted(kinds.items()):
        print(f"{kind} {count}")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "tree":
        tree(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "events":
        events(sys.argv[2], float(sys.argv[3]))
    else:
        sys.exit(__doc__)
