#!/usr/bin/env python3
"""Keeps the layers of src/ as they are meant to be: reads every #include "..." under the
given source folder and names each one that reaches a folder its own folder may not use, or
one of the neighbours a folder must keep free of.

Usage: check_layers.py [SRC_DIR]   (default: the src/ beside tools/)
Exit status 0 when every include is allowed, 1 otherwise, 2 on a folder missing from the table.
"""
import os
import re
import sys

# Who may include whom, read from the bottom up. A folder may always include its own files.
ALLOWED = {
    "platform/base":   [],
    "platform/host":   ["platform/base"],
    "platform/screen": ["platform/base", "platform/host"],
    "platform/graph":  ["platform/base", "platform/host", "platform/screen"],
    "platform/textui": ["platform/base", "platform/host", "platform/screen", "platform/graph"],
    "core":            ["platform"],
    "graphics":        ["platform", "core"],
    "ephem":           ["platform", "core"],
    "reduction":       ["platform", "core", "ephem"],
    "detection":       ["platform", "core", "ephem", "reduction"],
    "astrometry":      ["platform", "core", "ephem", "reduction", "detection"],
    "images":          ["platform", "core", "graphics", "ephem", "reduction", "detection",
                        "astrometry"],
    "stacking":        ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images"],
    "catalogues":      ["platform", "core", "graphics", "ephem", "reduction", "detection",
                        "astrometry", "images"],
    "calibration":     ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images"],
    "blind":           ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images", "catalogues"],
    "observation":     ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images", "calibration", "catalogues", "blind"],
    "reports":         ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images", "calibration", "catalogues", "blind", "observation"],
    "orbit_fit":       ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images", "calibration", "catalogues", "blind", "observation",
                        "reports"],
    "night":           ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images", "calibration", "catalogues", "blind", "stacking",
                        "observation", "reports", "orbit_fit"],
    "movers":          ["platform", "core", "ephem", "reduction", "detection", "astrometry",
                        "images", "calibration", "catalogues", "blind", "stacking",
                        "observation", "reports", "orbit_fit", "night"],
    "measurement":     ["platform", "core", "graphics", "ephem", "reduction", "detection",
                        "astrometry", "images", "calibration", "catalogues", "blind",
                        "stacking", "observation", "reports", "orbit_fit", "night", "movers"],
    "options":         ["platform", "core", "graphics", "ephem", "reduction", "detection",
                        "astrometry", "images", "calibration", "catalogues", "blind",
                        "stacking", "observation", "reports", "orbit_fit", "night", "movers",
                        "measurement"],
    "app":             ["platform", "core", "graphics", "ephem", "reduction", "detection",
                        "astrometry", "images", "calibration", "catalogues", "blind",
                        "stacking", "observation", "reports", "orbit_fit", "night", "movers",
                        "measurement", "options"],
}

# Folders that must keep free of some of what their layer may use. The readers are
# computations that run without a screen: they give values and leave it to their callers what
# the user sees.
FORBIDDEN = {
    "images/readers": ["images/display", "images/commands", "images/blink", "graphics",
                       "platform/textui", "platform/graph", "platform/screen",
                       "images/image_ui.h"],
}

# The folders whose code runs without a screen: quelvara-reduce and quelvara-catalog are made of
# them alone, so none of them may reach the screen's side: the window, the graphics library and
# the text framework, SDL, or the parts of a subsystem that draw and ask (SCREEN_SIDE). A folder
# of SCREEN_SIDE inside a headless one is no part of it.
HEADLESS = ["core", "ephem", "reduction", "detection", "astrometry", "images", "calibration",
            "stacking", "catalogues", "blind", "observation", "reports", "orbit_fit", "night",
            "movers", "app/reduce_tool", "app/catalog_tool", "app/orbit_tool"]
SCREEN_SIDE = ["platform/screen", "platform/graph", "platform/textui", "graphics",
               "ephem/commands", "images/display", "images/dialogs", "images/commands",
               "images/blink", "catalogues/chart", "measurement", "options",
               "app/shell"]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<(SDL[^>]*)>')


def layer_of(path):
    """The key of ALLOWED that a path below src/ (or an include path) belongs to, or None."""
    parts = path.split("/")
    for length in (2, 1):
        key = "/".join(parts[:length])
        if key in ALLOWED:
            return key
    return None


def may_use(user, used):
    if user == used:
        return True
    return any(used == allowed or used.startswith(allowed + "/") for allowed in ALLOWED[user])


def under(path, entry):
    return path == entry or path.startswith(entry + "/")


def headless(path):
    """Whether the file `path` (below src/) belongs to the code that runs without a screen."""
    return (any(under(path, folder) for folder in HEADLESS)
            and not any(under(path, part) for part in SCREEN_SIDE))


def forbidden_for(path, included):
    """Why the file `path` (below src/) may not include `included`, or None."""
    for folder, barred in FORBIDDEN.items():
        if not path.startswith(folder + "/"):
            continue
        for entry in barred:
            if included == entry or included.startswith(entry + "/"):
                return f"{folder} must not include {included} ({entry})"
    if headless(path):
        for part in SCREEN_SIDE:
            if under(included, part):
                return f"{path} runs without a screen and must not include {included} ({part})"
    return None


def check(src_dir):
    faults, unknown = [], []
    for folder, _, files in sorted(os.walk(src_dir)):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src_dir).replace(os.sep, "/")
            user = layer_of(relative)
            if user is None:
                unknown.append(f"{relative}: folder not in the table of layers")
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    system = SYSTEM_INCLUDE.match(line)
                    if system and headless(relative):
                        faults.append(f"{relative}:{number}: {relative} runs without a screen and "
                                      f"must not include <{system.group(1)}>")
                        continue
                    match = INCLUDE.match(line)
                    if not match or "/" not in match.group(1):
                        continue  # a file beside this one
                    barred = forbidden_for(relative, match.group(1))
                    if barred:
                        faults.append(f"{relative}:{number}: {barred}")
                        continue
                    used = layer_of(match.group(1))
                    if used is None:
                        if os.path.exists(os.path.join(src_dir, match.group(1))):
                            unknown.append(f"{relative}:{number}: {match.group(1)} is in a folder "
                                           "not in the table of layers")
                        continue  # not one of ours (a system or generated header)
                    if not may_use(user, used):
                        faults.append(f"{relative}:{number}: {user} may not include "
                                      f"{match.group(1)} ({used})")
    return faults, unknown


def main(argv):
    src_dir = argv[1] if len(argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    faults, unknown = check(src_dir)
    for line in unknown + faults:
        print(line)
    if unknown:
        return 2
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
