"""Writing a package's files and its archive, the same for every package,
and the one error that stops a package from being written.

Every package module writes through one `Files` object, passed to it as its
first argument, and fails by raising `PackageError`; assemble.py and
check.py catch it at the top and print its one line."""

import functools
import os
import shutil
import subprocess
import time
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The date of a tree that is no git checkout and names none.
FALLBACK_TIME = 1767225600  # 2026-01-01 00:00:00 UTC
# A zip cannot date a file before 1980.
ZIP_EARLIEST = 315532800


class PackageError(Exception):
    """A package cannot be written or checked: the file at fault and why."""

    def __init__(self, where, reason):
        super().__init__("%s: %s" % (where, reason))


@functools.lru_cache(maxsize=None)
def source_time():
    """The time, in seconds since 1970, that every dated thing in the
    packages carries, so that the same commit makes the same archives:
    SOURCE_DATE_EPOCH where it is set, else the last commit's time."""
    given = os.environ.get("SOURCE_DATE_EPOCH")
    if given is not None:
        if not given.isdigit():
            raise PackageError("SOURCE_DATE_EPOCH", "no whole number of seconds: %r" % given)
        return int(given)
    try:
        shown = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"], capture_output=True, text=True,
                               stdin=subprocess.DEVNULL)
    except OSError:
        return FALLBACK_TIME
    return int(shown.stdout) if shown.returncode == 0 and shown.stdout.strip().isdigit() else FALLBACK_TIME


def zip_time(seconds):
    """A zip member's date and time (UTC, to the even second below) for a
    time in seconds since 1970."""
    stamp = time.gmtime(max(seconds, ZIP_EARLIEST))
    return stamp[:5] + (stamp[5] // 2 * 2,)


class Files:
    """The writer of the packages' files."""

    def write(self, path, data):
        """The file at `path` with these bytes, its folders made as needed."""
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def copy(self, source, target, executable=False):
        """A copy of `source` at `target`, its folders made as needed, readable
        by all and executable where asked."""
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)
        os.chmod(target, 0o755 if executable else 0o644)

    def copy_tree(self, source, target):
        """A copy of the folder `source` at `target`."""
        shutil.copytree(source, target)

    def fresh(self, folder):
        """`folder` made anew, empty."""
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)

    def zip(self, tree, archive):
        """Writes `archive` anew with the tree's files, named relative to the
        tree (problem.yaml, task.yaml or problem.xml at the root, where the
        importers look for it), in name order, with their permissions, each
        dated by source_time()."""
        if os.path.exists(archive):
            os.remove(archive)
        when = zip_time(source_time())
        with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
            for directory, subdirectories, files in os.walk(tree):
                subdirectories.sort()
                for name in sorted(files):
                    path = os.path.join(directory, name)
                    member = zipfile.ZipInfo(os.path.relpath(path, tree), when)
                    member.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
                    member.compress_type = zipfile.ZIP_DEFLATED
                    with open(path, "rb") as f:
                        z.writestr(member, f.read())
