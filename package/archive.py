"""Writing a package's files and its archive, the same for every package."""

import os
import shutil
import zipfile

# A fixed time for every member of a zip, so that the same tree makes the
# same archive.
ZIP_TIME = (2026, 1, 1, 0, 0, 0)


def write(path, data):
    """The file at `path` with these bytes, its folders made as needed."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def copy(source, target, executable=False):
    """A copy of `source` at `target`, its folders made as needed, readable
    by all and executable where asked."""
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)
    os.chmod(target, 0o755 if executable else 0o644)


def make_zip(tree, archive):
    """Writes `archive` anew with the tree's files, named relative to the
    tree (problem.yaml, task.yaml or problem.xml at the root, where the
    importers look for it), in name order, with their permissions."""
    if os.path.exists(archive):
        os.remove(archive)
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
        for directory, subdirectories, files in os.walk(tree):
            subdirectories.sort()
            for name in sorted(files):
                path = os.path.join(directory, name)
                member = zipfile.ZipInfo(os.path.relpath(path, tree), ZIP_TIME)
                member.external_attr = (os.stat(path).st_mode & 0o777 | 0o100000) << 16
                member.compress_type = zipfile.ZIP_DEFLATED
                with open(path, "rb") as f:
                    z.writestr(member, f.read())
