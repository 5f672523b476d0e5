#!/usr/bin/python3
"""Looks at the running program through the accessibility bus, as a screen reader does.

  atspi_probe.py tree NAME            prints every object of the application NAME, one a line:
                                      depth, role, name, description, and value and maximum
  atspi_probe.py events NAME SECONDS  counts the accessibility events NAME sends in that time
                                      and prints the count, then one line per kind of event
  atspi_probe.py text NAME BOX        writes texts into the text box named BOX through the bus
                                      and asks for the text around every offset, for every kind
                                      of boundary, and with offsets at the ends of int; fails when
                                      an answer takes longer than a second or is out of place
"""
import sys
import time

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


INT_MIN, INT_MAX = -2**31, 2**31 - 1
BOUNDARIES = {
    "char": pyatspi.TEXT_BOUNDARY_CHAR,
    "word start": pyatspi.TEXT_BOUNDARY_WORD_START,
    "word end": pyatspi.TEXT_BOUNDARY_WORD_END,
    "sentence start": pyatspi.TEXT_BOUNDARY_SENTENCE_START,
    "sentence end": pyatspi.TEXT_BOUNDARY_SENTENCE_END,
    "line start": pyatspi.TEXT_BOUNDARY_LINE_START,
    "line end": pyatspi.TEXT_BOUNDARY_LINE_END,
}


def text_box(name, box):
    def find(node):
        if node is None:
            return None
        if node.name == box and node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
            return node
        for child in node:
            found = find(child)
            if found is not None:
                return found
        return None

    found = find(application(name))
    if found is None:
        sys.exit(f"atspi_probe: no text box {box!r} in {name!r}")
    return found


def text(name, box):
    """Exit status 1 with a line per fault; the last line counts the questions asked."""
    # A question unanswered for this long is a hung program, not a slow one.
    pyatspi.setTimeout(3000, 3000)
    node = text_box(name, box)
    reader, editor = node.queryText(), node.queryEditableText()
    faults, asked, slowest = [], 0, 0.0

    def ask(what, call, *args):
        nonlocal asked, slowest
        asked += 1
        began = time.monotonic()
        try:
            answer = call(*args)
        except Exception as error:  # a timeout or an error reply
            faults.append(f"{what}{args}: no answer ({error})")
            # A program that left one question unanswered is hung or gone: it answers no more.
            raise Unanswered() from error
        took = time.monotonic() - began
        slowest = max(slowest, took)
        if took > 1.0:
            faults.append(f"{what}{args}: answered after {took:.1f} s")
        return answer

    def check(condition, what):
        if not condition:
            faults.append(what)

    try:
        ask_all(ask, check, reader, editor)
    except Unanswered:
        pass

    for fault in faults[:40]:
        print(fault)
    print(f"{asked} questions, {len(faults)} faults, the slowest answer {slowest * 1000:.0f} ms")
    sys.exit(1 if faults else 0)


class Unanswered(Exception):
    pass


def ask_all(ask, check, reader, editor):
    for sample in ("", "12", "1 2", "999"):
        # Written as a client edits: everything deleted, the sample inserted.
        ask("DeleteText", editor.deleteText, 0, -1)
        ask("InsertText", editor.insertText, 0, sample, len(sample))
        check(ask("GetText", reader.getText, 0, -1) == sample, f"the box does not hold {sample!r}")
        length = len(sample)
        for kind, boundary in BOUNDARIES.items():
            for offset in list(range(-1, length + 2)) + [INT_MIN, INT_MAX]:
                for call in (reader.getTextAtOffset, reader.getTextBeforeOffset, reader.getTextAfterOffset):
                    answer = ask(f"{call.__name__} {kind} on {sample!r}", call, offset, boundary)
                    if answer is None:
                        continue
                    piece, start, end = answer
                    inside = 0 <= start <= end <= length and sample[start:end] == piece
                    nothing = piece == "" and start == end
                    check(inside or nothing, f"{call.__name__}({offset}, {kind}) on {sample!r}: {answer}")
        # Offsets at the ends of int, for reading, selecting and the caret.
        check(ask("GetText", reader.getText, INT_MIN, INT_MAX) == sample, f"GetText(INT_MIN, INT_MAX) on {sample!r}")
        for start, end in ((INT_MIN, INT_MAX), (INT_MAX, INT_MIN), (0, INT_MAX), (INT_MIN, 0)):
            ask("GetText", reader.getText, start, end)
            ask("SetSelection", reader.setSelection, 0, start, end)
            ask("AddSelection", reader.addSelection, start, end)
        ask("SetCaretOffset", reader.setCaretOffset, INT_MAX)
        check(ask("CaretOffset", lambda: reader.caretOffset) == length, f"the caret is not at the end of {sample!r}")
        ask("SetCaretOffset", reader.setCaretOffset, INT_MIN)
        ask("GetCharacterExtents", reader.getCharacterExtents, INT_MIN, pyatspi.DESKTOP_COORDS)
        ask("GetCharacterExtents", reader.getCharacterExtents, INT_MAX, pyatspi.DESKTOP_COORDS)

    # Edits with offsets at the ends of int: each lands at the nearest end of the text.
    ask("DeleteText", editor.deleteText, 0, -1)
    ask("InsertText", editor.insertText, INT_MAX, "12", 2)
    ask("InsertText", editor.insertText, INT_MIN, "3", 1)
    check(ask("GetText", reader.getText, 0, -1) == "312", "insertions at INT_MIN and INT_MAX")
    ask("DeleteText", editor.deleteText, INT_MIN, 1)
    ask("DeleteText", editor.deleteText, 1, INT_MAX)
    check(ask("GetText", reader.getText, 0, -1) == "1", "deletions from INT_MIN and to INT_MAX")
    ask("DeleteText", editor.deleteText, INT_MAX, INT_MIN)
    ask("DeleteText", editor.deleteText, INT_MIN, INT_MAX)
    check(ask("GetText", reader.getText, 0, -1) == "", "a deletion from INT_MIN to INT_MAX")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "tree":
        tree(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "events":
        events(sys.argv[2], float(sys.argv[3]))
    elif len(sys.argv) == 4 and sys.argv[1] == "text":
        text(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
