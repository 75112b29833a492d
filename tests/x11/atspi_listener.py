#!/usr/bin/python3
"""What the program tells screen readers over AT-SPI, as a screen reader receives it.

    atspi_listener.py listen   prints "ready", then one line "notification: TEXT" for each
                               notification of the program shown, TEXT being its labels' names
                               (what a screen reader speaks of a notification as it shows)
    atspi_listener.py tree     prints every shown window of the program named zorvel and its
                               controls, one "ROLE: NAME" line each, the controls indented
    atspi_listener.py caret WINDOW
                               prints the line of text at the text cursor of the first control
                               with text in the shown window of that name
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


def caret(title):
    application = program()
    if application is None:
        print("no application named zorvel on the accessibility bus")
        return 1
    for window in application:
        if window.name != title or not window.getState().contains(pyatspi.STATE_SHOWING):
            continue
        for control in window:
            try:
                text = control.queryText()
            except NotImplementedError:
                continue
            line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
            print(line[0].rstrip("\n"))
            return 0
    print(f"no shown window {title} with text in it")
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
    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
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
    sys.exit(__doc__)
