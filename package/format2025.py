"""The package in the 2025-09 problem package format (BAPCtools), made from
the legacy package: the same tests, validators, submissions and statements'
sources, laid out as that version has them.

    problem.yaml            problem_format_version, uuid, type, name by
                            language, the licence, limits with the time limit
    statement/              problem.LANG.tex
    data/test_group.yaml    output_validator_args
    data/*/NAME.yaml        the test's description
    output_validator/       the output validator's one file and build script
    attachments/            as in the legacy package
"""

import glob
import json
import os
import re

# The problem's identity across versions and renames; a new one only when
# the problem changes in substance.
UUID = "8a4c6f2e-1b7d-4e35-9c0a-5d2f3e6b7a91"


def problem_yaml(legacy_yaml, names, time_limit):
    memory = re.search(r"^\s+memory:\s*(\d+)", legacy_yaml, re.MULTILINE)
    lines = ["problem_format_version: 2025-09", "uuid: " + UUID, "type: pass-fail", "name:"]
    lines += ["  %s: %s" % (language, json.dumps(name, ensure_ascii=False)) for language, name in sorted(names.items())]
    # The licence and its owner, as the legacy package has them.
    lines += re.findall(r"^(?:license|rights_owner):.*$", legacy_yaml, re.MULTILINE)
    lines += ["limits:", "  time_limit: %s" % json.dumps(float(time_limit))]
    if memory:
        lines.append("  memory: " + memory.group(1))
    return "\n".join(lines) + "\n"


def write_package(files, legacy, tree, time_limit, names):
    """Writes the 2025-09 package in `tree` from the legacy one in `legacy`;
    `names` maps each statement's language to the problem's name in it."""
    with open(os.path.join(legacy, "problem.yaml")) as f:
        files.write(os.path.join(tree, "problem.yaml"), problem_yaml(f.read(), names, time_limit).encode())
    for tex in sorted(glob.glob(os.path.join(legacy, "problem_statement", "problem.*.tex"))):
        files.copy(tex, os.path.join(tree, "statement", os.path.basename(tex)))
    with open(os.path.join(legacy, "data", "testdata.yaml")) as f:
        testdata = f.read()
    files.write(os.path.join(tree, "data", "test_group.yaml"),
          testdata.replace("output_validator_flags: space_change_sensitive",
                           "output_validator_args: [space_change_sensitive]").encode())
    for kind in ("sample", "secret"):
        for path in sorted(glob.glob(os.path.join(legacy, "data", kind, "*"))):
            stem, extension = os.path.splitext(os.path.basename(path))
            target = os.path.join(tree, "data", kind, os.path.basename(path))
            if extension == ".desc":
                with open(path) as f:
                    description = f.read().rstrip("\n")
                files.write(os.path.join(tree, "data", kind, stem + ".yaml"),
                      ("description: %s\n" % json.dumps(description, ensure_ascii=False)).encode())
            else:
                files.copy(path, target)
    for folder, new in (("output_validators/fence-validator", "output_validator"),
                        ("input_validators", "input_validators"), ("submissions", "submissions"),
                        ("attachments", "attachments")):
        source = os.path.join(legacy, folder)
        files.copy_tree(source, os.path.join(tree, new))
