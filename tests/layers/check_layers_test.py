#!/usr/bin/env python3
"""The layer check on small trees: it passes a tree that keeps the layers and names the file
and line of each include that runs the wrong way."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                     "check_layers", "check_layers.py")


def run_on(files):
    """Writes `files` (path below src/ -> text) into a new tree and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        for relative, text in files.items():
            path = os.path.join(root, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


CLEAN = {
    "platform/base/numeric.h": "#pragma once\n#include <cmath>\n",
    "platform/host/files.h": '#include "platform/base/numeric.h"\n',
    "core/settings.h": '#include "platform/host/files.h"\n#include "core/shared.h"\n',
    "core/shared.h": "#pragma once\n",
    "reduction/plate.h": '#include "core/shared.h"\n#include "beside.h"\n',
    "reduction/beside.h": "#pragma once\n",
    "app/main.cpp": '#include "reduction/plate.h"\n#include "core/settings.h"\n',
}


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        self.assertEqual(run_on(CLEAN), (0, ""))

    def test_an_upward_include_is_named_with_file_and_line(self):
        cases = [
            ("core/shared.h", '#pragma once\n#include "app/menus.h"\n', "core/shared.h:2: core"),
            ("reduction/plate.h", '#include "images/image.h"\n', "reduction/plate.h:1: reduction"),
            ("platform/base/numeric.h", '#include "platform/textui/view.h"\n',
             "platform/base/numeric.h:1: platform/base"),
            ("ephem/sun.cpp", '#include "core/shared.h"\n#include "graphics/box.h"\n',
             "ephem/sun.cpp:2: ephem"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                code, output = run_on({**CLEAN, path: text})
                self.assertEqual(code, 1)
                self.assertIn(expected, output)
                self.assertEqual(len(output.splitlines()), 1)

    def test_the_readers_include_no_screen_work(self):
        tree = {**CLEAN,
                "graphics/box.h": "#pragma once\n",
                "images/image_param.h": '#include "core/shared.h"\n',
                "images/readers/fits.cpp": '#include "images/image_param.h"\n',
                "images/display/scaling.cpp": '#include "images/readers/fits.h"\n'}
        self.assertEqual(run_on(tree), (0, ""))
        planted = [
            '#include "images/display/histogram.h"\n',
            '#include "images/commands/image_commands.h"\n',
            '#include "images/blink/blink_frames.h"\n',
            '#include "graphics/box.h"\n',
            '#include "platform/textui/dialog.h"\n',
            '#include "platform/graph/graph.h"\n',
            '#include "platform/screen/screen.h"\n',
            '#include "images/image_ui.h"\n',
        ]
        for include in planted:
            with self.subTest(include=include):
                code, output = run_on({**tree, "images/readers/fits.cpp":
                                       '#include "images/image_param.h"\n' + include})
                self.assertEqual(code, 1)
                self.assertIn("images/readers/fits.cpp:2: images/readers must not include", output)
                self.assertEqual(len(output.splitlines()), 1)

    def test_the_headless_rooms_include_nothing_of_the_screen(self):
        tree = {**CLEAN,
                "observation/steps.h": '#include "core/shared.h"\n',
                "reports/lines.h": '#include "observation/steps.h"\n',
                "night/series.h": '#include "reports/lines.h"\n',
                "app/reduce_tool/reduce.cpp": '#include "night/series.h"\n',
                "measurement/screen.cpp": '#include "night/series.h"\n#include "graphics/box.h"\n',
                "graphics/box.h": "#pragma once\n"}
        self.assertEqual(run_on(tree), (0, ""))
        planted = [
            ("observation/steps.h", '#include "platform/textui/dialog.h"\n'),
            ("reports/lines.h", '#include "graphics/box.h"\n'),
            ("night/series.h", '#include "platform/screen/screen.h"\n'),
            ("night/series.h", '#include "measurement/screen.h"\n'),
            ("app/reduce_tool/reduce.cpp", '#include "images/display/histogram.h"\n'),
            ("observation/steps.h", '#include "catalogues/chart/chart_layout.h"\n'),
            ("reports/lines.h", "#include <SDL2/SDL.h>\n"),
            ("core/shared.h", '#include "platform/graph/graph.h"\n'),
        ]
        for path, include in planted:
            with self.subTest(path=path, include=include):
                code, output = run_on({**tree, path: tree[path] + include})
                self.assertEqual(code, 1)
                self.assertIn(f"{path}:2: {path} runs without a screen", output)
                self.assertEqual(len(output.splitlines()), 1)

    def test_the_night_may_not_reach_up_to_the_screen_room(self):
        code, output = run_on({**CLEAN, "observation/steps.h": '#include "night/series.h"\n',
                               "night/series.h": "#pragma once\n"})
        self.assertEqual(code, 1)
        self.assertIn("observation/steps.h:1: observation may not include", output)

    def test_a_folder_outside_the_table_is_reported(self):
        code, output = run_on({**CLEAN, "newthing/x.h": "#pragma once\n"})
        self.assertEqual(code, 2)
        self.assertIn("newthing/x.h", output)


if __name__ == "__main__":
    unittest.main()
