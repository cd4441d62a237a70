#!/usr/bin/env python3
"""Runs the README's checked commands as a user would type them.

A shell block preceded by the line <!-- checked --> (or <!-- checked: exit N -->)
runs with bash from a copy of the repository root whose build/ is the build
tree; a plain ``` block right after it is the output it must print. Blocks run
in order in the same folder, so one may use a file an earlier one wrote.
Every picture and local link the README names must exist.

With a walk (the guide's scenario file) and the scenario runner, the walk then
runs from a fresh start on the defaults the README's own commands wrote, its
pictures left out: the step-by-step case must reach its results with those
settings alone, and the README must name the file the walk saves.

    check_readme.py README.md REPO_ROOT BUILD_DIR [WALK.json SCENARIO_RUNNER]
"""
import base64
import json
import difflib
import os
import re
import subprocess
import sys
import tempfile

MARK = re.compile(r"^<!-- checked(?::\s*exit\s+(\d+))?\s*-->$")


def fence(lines, i):
    """The block opening at line i: (language, body lines, line after it), or None."""
    m = re.match(r"^```(\w*)\s*$", lines[i]) if i < len(lines) else None
    if not m:
        return None
    end = i + 1
    while end < len(lines) and lines[end].rstrip() != "```":
        end += 1
    if end == len(lines):
        sys.exit(f"README line {i + 1}: the block never closes")
    return m.group(1), lines[i + 1 : end], end + 1


def checked_blocks(text):
    lines = text.split("\n")
    blocks = []
    for i, line in enumerate(lines):
        m = MARK.match(line.strip())
        if not m:
            continue
        block = fence(lines, i + 1)
        if not block or block[0] != "sh":
            sys.exit(f"README line {i + 1}: a checked mark must stand right above a ```sh block")
        _, body, after = block
        output = fence(lines, after)
        expected = "\n".join(output[1]) + "\n" if output and output[0] == "" else None
        blocks.append((i + 1, "\n".join(body) + "\n", expected, int(m.group(1) or 0)))
    return blocks


def missing_links(text, repo):
    """Local pictures and links of the README that name no file of the repository."""
    targets = re.findall(r"\]\(([^)#\s]+)(?:#[^)]*)?\)", text)
    return [t for t in targets if "://" not in t and not os.path.exists(os.path.join(repo, t))]


def root_copy(repo, build, where):
    """Links to the repository's entries, build/ to the build tree; new files stay here."""
    for name in os.listdir(repo):
        if name not in ("build", ".git"):
            os.symlink(os.path.join(repo, name), os.path.join(where, name))
    os.symlink(os.path.abspath(build), os.path.join(where, "build"))


def walk_problems(text, walk, runner, data_root, tmp):
    """The walk run on the README's defaults: a list of what went wrong."""
    defaults = os.path.join(data_root, "DEPRARQ", "DEPRIMO.INI")
    if not os.path.isfile(defaults) or os.path.getsize(defaults) == 0:
        return ["the README's commands wrote no defaults file"]
    with open(defaults, "rb") as f:
        record = base64.b64encode(f.read()).decode()
    with open(walk, encoding="utf-8") as f:
        scenarios = json.load(f)
    problems = []
    for scenario in scenarios:
        scenario.pop("defaults", None)
        scenario["defaultsFile"] = record
        scenario["steps"] = [step for step in scenario["steps"] if "shot" not in step]
        for step in scenario["steps"]:
            for reply in step.get("answer", []):
                if isinstance(reply, dict) and "file" in reply:
                    name = os.path.basename(reply["file"])
                    if name not in text:
                        problems.append(f"the walk saves {name}, which the README does not name")
    fresh = os.path.join(tmp, "walk.json")
    with open(fresh, "w", encoding="utf-8") as f:
        json.dump(scenarios, f)
    run = subprocess.run([runner, fresh], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                         capture_output=True, text=True, timeout=300)
    if run.returncode != 0:
        problems.append("the walk on the README's defaults failed:\n" + run.stdout + run.stderr)
    return problems


def main():
    if len(sys.argv) not in (4, 6):
        sys.exit(__doc__)
    readme, repo, build = sys.argv[1:4]
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    blocks = checked_blocks(text)
    if not blocks:
        sys.exit("no checked block in " + readme)
    failures = 0
    for target in missing_links(text, repo):
        failures += 1
        print(f"the README names {target}, which does not exist")
    with tempfile.TemporaryDirectory() as tmp:
        root = os.path.join(tmp, "repo")
        os.mkdir(root)
        root_copy(repo, build, root)
        env = dict(os.environ, HOME=os.path.join(tmp, "home"), DEPRIMO_DATA_ROOT=os.path.join(tmp, "data"),
                   QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
        for path in (env["HOME"], env["DEPRIMO_DATA_ROOT"]):
            os.mkdir(path)
        for line, script, expected, status in blocks:
            run = subprocess.run(["bash", "-o", "pipefail", "-c", script], cwd=root, env=env,
                                 capture_output=True, text=True, timeout=120)
            problems = []
            if run.returncode != status:
                problems.append(f"exit status {run.returncode}, the README says {status}")
            if expected is not None and run.stdout != expected:
                diff = difflib.unified_diff(expected.splitlines(True), run.stdout.splitlines(True), "README", "printed")
                problems.append("output differs:\n" + "".join(diff))
            if problems:
                failures += 1
                print(f"README line {line}:\n{script}" + "\n".join(problems) + "\nstderr:\n" + run.stderr)
            else:
                print(f"README line {line}: ok")
        if len(sys.argv) == 6:
            problems = walk_problems(text, sys.argv[4], sys.argv[5], env["DEPRIMO_DATA_ROOT"], tmp)
            failures += len(problems)
            print("\n".join(problems) if problems else f"{os.path.basename(sys.argv[4])} on the README's defaults: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
