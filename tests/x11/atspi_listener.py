#!/usr/bin/python3
"""What the program tells screen readers over AT-SPI, as a screen reader receives it.

    atspi_listener.py listen   prints "ready", then one line "notification: TEXT" for each
                               notification of the program shown, TEXT being its labels' names
                               (what a screen reader speaks of a notification as it shows), and
                               one line "focus: ROLE: NAME" for each control that takes the focus
    atspi_listener.py tree     prints every shown window of the program named zorvel and its
                               controls, one "ROLE: NAME" line each, the controls indented
    atspi_listener.py caret WINDOW
                               prints the line of text at the text cursor of the first control
                               with text in the shown window of that name
    atspi_listener.py parts WINDOW
                               prints the parts of the first control with text in the shown
                               window of that name (its headings and links), one "ROLE: NAME"
                               line each, shown on the screen or not
    atspi_listener.py follow WINDOW "ROLE: NAME"
                               does the press action of the part so named of that control (a
                               link followed as a screen reader follows it)
    atspi_listener.py find "ROLE: NAME" "ROLE: NAME"
                               prints "X Y WIDTH HEIGHT", the place on the screen of the first
                               shown control so named (at any depth) in the shown window so
                               named, as the tree's lines name them: how the X test finds what
                               it clicks, as a screen reader's user finds it
"""

import sys

import pyatspi


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == "zorvel":
            return application
    return None


def tree():
    application = program()
    if application is None:
        print("no application named zorvel on the accessibility bus")
        return 1
    for window in application:
        if not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        print(f"{window.getRoleName()}: {window.name}")
        for control in window:
            print(f"  {control.getRoleName()}: {control.name}")
    return 0


def named(accessible):
    return f"{accessible.getRoleName()}: {accessible.name}"


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def first_named(parent, wanted):
    for child in parent:
        if child is None or not showing(child):
            continue
        if named(child) == wanted:
            return child
        found = first_named(child, wanted)
        if found is not None:
            return found
    return None


def every_named(parent):
    for child in parent:
        if child is not None and showing(child):
            yield named(child)
            yield from every_named(child)


def find(window_name, control_name):
    application = program()
    if application is None:
        print("no application named zorvel on the accessibility bus")
        return 1
    windows = [w for w in application if w is not None and showing(w) and named(w) == window_name]
    if not windows:
        print(f"no shown window «{window_name}»")
        return 1
    control = first_named(windows[0], control_name)
    if control is None:
        shown = "; ".join(f"«{name}»" for name in every_named(windows[0]))
        print(f"no shown control «{control_name}» in the window «{window_name}», only {shown}")
        return 1
    place = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if place.width <= 0 or place.height <= 0:
        print(f"the control «{control_name}» has no place on the screen")
        return 1
    print(place.x, place.y, place.width, place.height)
    return 0


def first_text(title):
    """The first control with text in the shown window of that name, and the text, or None."""
    application = program()
    if application is None:
        print("no application named zorvel on the accessibility bus")
        return None
    for window in application:
        if window.name != title or not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        for control in window:
            try:
                return control, control.queryText()
            except NotImplementedError:
                continue
    print(f"no shown window {title} with text in it")
    return None


def caret(title):
    found = first_text(title)
    if found is None:
        return 1
    text = found[1]
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    print(line[0].rstrip("\n"))
    return 0


def parts(title):
    found = first_text(title)
    if found is None:
        return 1
    for part in found[0]:
        if part is not None:
            print(named(part))
    return 0


def follow(title, part_name):
    found = first_text(title)
    if found is None:
        return 1
    for part in found[0]:
        if part is None or named(part) != part_name:
            continue
        action = part.queryAction()
        for index in range(action.nActions):
            if action.getName(index).lower() == "press":
                return 0 if action.doAction(index) else 1
        names = ", ".join(action.getName(index) for index in range(action.nActions))
        print(f"«{part_name}» has no press action, only {names or 'none'}")
        return 1
    print(f"no part «{part_name}» in the text of the window «{title}»")
    return 1


def listen():
    def shown(event):
        if event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        labels = [child.name for child in event.source if child.getRole() == pyatspi.ROLE_LABEL]
        print("notification: " + " ".join(labels), flush=True)

    # As a screen reader does, the listener asks for name changes too: the names it has read are
    # kept by the AT-SPI library until a change of name is announced, which the program sends
    # only where someone listens for it.
    def focused(event):
        if event.detail1 == 1:
            print("focus: " + named(event.source), flush=True)

    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "listen":
        sys.exit(listen())
    if len(sys.argv) == 2 and sys.argv[1] == "tree":
        sys.exit(tree())
    if len(sys.argv) == 3 and sys.argv[1] == "caret":
        sys.exit(caret(sys.argv[2]))
    if len(sys.argv) == 3 and sys.argv[1] == "parts":
        sys.exit(parts(sys.argv[2]))
    if len(sys.argv) == 4 and sys.argv[1] == "follow":
        sys.exit(follow(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 4 and sys.argv[1] == "find":
        sys.exit(find(sys.argv[2], sys.argv[3]))
    sys.exit(__doc__)
