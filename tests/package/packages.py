"""The packages written by package/assemble.py into a folder, for the tests
that read them."""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "package"))
import cms  # noqa: E402


def assemble(tools, out):
    """Runs assemble.py with the programs of the build folder `tools`. A
    sanitizer's build cannot be static, so its CMS checker is taken as it is."""
    static = cms.is_static_elf(os.path.join(tools, "fence-cms-checker"))
    subprocess.run([sys.executable, os.path.join(ROOT, "package", "assemble.py"), "--tools", tools, "--out", out]
                   + ([] if static else ["--any-checker"]), check=True)
