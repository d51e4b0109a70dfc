#!/usr/bin/python3
# Reads the accessible tree of a running program over AT-SPI, as a screen
# reader sees it, and checks what a blind user needs of the player's window:
#   accessibletree.py PID [--button NAME]... [--slider NAME]... [--tree NAME]
#                         [--item NAME]... [--dump]
# Every focusable control (labels aside: they are read, not worked) has a
# name; each --button is a push button and each --slider a slider of that
# name with a value; the --tree has the --item rows among its shown cells. Prints one line per
# failure and a closing count; exits 1 on any failure, 2 when the program does
# not show on the bus.
import argparse
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Roles a user reads rather than works, even when the toolkit lets them take a click.
READ_ONLY_ROLES = {Atspi.Role.LABEL, Atspi.Role.STATIC, Atspi.Role.IMAGE}


def find_application(pid, seconds):
    # The program registers once its first window is shown; until then the
    # desktop does not list it. Bounded: the caller waited for the window.
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid and app.get_child_count() > 0:
                return app
        time.sleep(0.1)
    return None


def walk(node, depth=0, seen=None):
    # Deep item views can be large; the player's tree is small in these tests.
    if seen is None:
        seen = set()
    if node is None or depth > 40 or len(seen) > 5000:
        return
    yield node, depth
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        key = hash(child)
        if key in seen:
            continue
        seen.add(key)
        yield from walk(child, depth + 1, seen)


def actions(node):
    action = node.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def describe(node):
    return "%s %r" % (node.get_role_name(), node.get_name())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pid", type=int)
    parser.add_argument("--button", action="append", default=[])
    parser.add_argument("--slider", action="append", default=[])
    parser.add_argument("--tree")
    parser.add_argument("--item", action="append", default=[])
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("--wait", type=float, default=30.0)
    args = parser.parse_args()

    app = find_application(args.pid, args.wait)
    if app is None:
        print("no accessible application with process id %d" % args.pid)
        return 2

    nodes = list(walk(app))
    failures = []
    checks = 0
    for node, depth in nodes:
        states = node.get_state_set()
        if args.dump:
            print("%s%s desc=%r%s %s" % ("  " * depth, describe(node), node.get_description(),
                                         " focusable" if states.contains(Atspi.StateType.FOCUSABLE) else "",
                                         actions(node)))
        if not (states.contains(Atspi.StateType.FOCUSABLE) and
                states.contains(Atspi.StateType.SHOWING)):
            continue
        if node.get_role() in READ_ONLY_ROLES:
            continue
        # Cells of an item view are named by their model's text; the view is the control.
        if node.get_role() in (Atspi.Role.TABLE_CELL, Atspi.Role.TREE_ITEM, Atspi.Role.LIST_ITEM):
            continue
        checks += 1
        if not node.get_name().strip():
            parent = node.get_parent()
            failures.append("focusable %s has no name (in %s)"
                            % (node.get_role_name(), describe(parent) if parent else "?"))

    def named(role, name):
        return [n for n, _ in nodes if n.get_role() == role and n.get_name() == name]

    for name in args.button:
        checks += 1
        if not named(Atspi.Role.PUSH_BUTTON, name):
            failures.append("no push button named %r" % name)
    for name in args.slider:
        checks += 1
        sliders = named(Atspi.Role.SLIDER, name)
        if not sliders:
            failures.append("no slider named %r" % name)
            continue
        value = sliders[0].get_value_iface()
        if value is None or not value.get_maximum_value() > value.get_minimum_value():
            failures.append("slider %r tells no range of values" % name)

    if args.tree:
        checks += 1
        trees = [n for n, _ in nodes if n.get_name() == args.tree and
                 n.get_role() in (Atspi.Role.TREE, Atspi.Role.TREE_TABLE, Atspi.Role.TABLE)]
        if not trees:
            failures.append("no tree named %r" % args.tree)
        else:
            shown = {n.get_name() for n, _ in walk(trees[0])}
            for item in args.item:
                checks += 1
                if item not in shown:
                    failures.append("tree %r shows no row %r (it shows %s)"
                                    % (args.tree, item, sorted(shown)))

    for failure in failures:
        print("FAIL: " + failure)
    print("accessibletree: %d passed, %d failed" % (checks - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
