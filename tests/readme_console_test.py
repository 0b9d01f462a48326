#!/usr/bin/env python3
"""Runs every console block of README.md and of the engine's guide (docs/guide.md) and compares
what the programs print with what the document shows, so a changed help page or message cannot
leave either behind.

A block is run unless the line before its fence reads `<!-- not run: REASON -->`. In a block
that runs, each `$ COMMAND` line is run by bash from the source folder (for the guide too) with the build folder
first on the PATH, its standard output and error together, on no terminal; what follows it, up
to the next `$ ` line (less the blank line before that), is what it must print. A shown
output that is JSON is compared as JSON, so a document may be shown indented.

Usage: readme_console_test.py SOURCE_DIR BUILD_DIR DOCUMENT...   (each relative to SOURCE_DIR)
"""
import json
import os
import re
import subprocess
import sys

NOT_RUN = re.compile(r"^<!-- not run: .+ -->$")


def console_blocks(lines):
    """Yields (line number, marked not run, block lines) for each ```console block."""
    for at, line in enumerate(lines):
        if line != "```console":
            continue
        end = lines.index("```", at + 1)
        before = lines[at - 2] if at >= 2 and lines[at - 1] == "" else lines[at - 1]
        yield at + 1, bool(NOT_RUN.match(before)), lines[at + 1:end]


def commands_of(block):
    """Splits a block into (command, shown output) pairs."""
    pairs = []
    for line in block:
        if line.startswith("$ "):
            pairs.append((line[2:], []))
        elif pairs:
            pairs[-1][1].append(line)
    for _, shown in pairs:
        if shown and shown[-1] == "":
            shown.pop()
    return [(command, "\n".join(shown)) for command, shown in pairs]


def same(shown, printed):
    try:
        return json.loads(shown) == json.loads(printed)
    except ValueError:
        return shown == printed


def main():
    source_dir, build_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    documents = sys.argv[3:]
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("COLUMNS", "NO_COLOR", "CLICOLOR_FORCE", "KITE_COMPLETE")}
    environment["PATH"] = build_dir + os.pathsep + environment.get("PATH", "")
    failures = ran = 0
    for document in documents:
        with open(os.path.join(source_dir, document), encoding="utf-8") as f:
            lines = f.read().split("\n")
        ran_here = 0
        for line_number, not_run, block in console_blocks(lines):
            if not_run:
                continue
            for command, shown in commands_of(block):
                ran_here += 1
                run = subprocess.run(["bash", "-c", command], cwd=source_dir, env=environment,
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL)
                printed = run.stdout.decode("utf-8", "replace").rstrip("\n")
                if not same(shown, printed):
                    failures += 1
                    print(f"{document}:{line_number}: `{command}` prints\n{printed}\n"
                          f"-- but {document} shows\n{shown}\n")
        print(f"{ran_here} commands of the console blocks of {document}")
        ran += ran_here
    if ran == 0:
        print("no console block of " + ", ".join(documents) + " runs")
        return 1
    print(f"{ran} commands of the console blocks, {failures} differing")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
