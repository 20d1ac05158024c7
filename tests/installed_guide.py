"""Checks that the installed guide points only at what is installed beside it,
or says that the rest is in the source tree.

    installed_guide.py README DOC_DIR

README is the guide as installed, DOC_DIR the folder it is installed in. Every
path the guide names (in backticks, as a link target, or as a word of a code
block) that starts with a folder of the source tree must either exist in
DOC_DIR, or stand in a paragraph that says "source tree", or in a section
whose heading or first paragraph says so. Prints each path that does neither,
with its line, and exits with 1.
"""

import re
import sys
from pathlib import Path

TREE_PATH = re.compile(r"^(?:\./)?((?:\.ci|src|tests|bench|fuzz|cmake|tools|include|docs|examples|build[\w-]*)/\S*)$")
BACKTICKS = re.compile(r"`([^`\n]+)`")
LINK = re.compile(r"\]\(([^)\s]+)\)")


def paragraphs(text):
    """(first line number, lines) of each paragraph; a fenced block is one."""
    block, start, fenced = [], 0, False
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            if fenced:
                block.append(line)
                yield start, block
                block, fenced = [], False
                continue
            if block:
                yield start, block
            block, start, fenced = [line], number, True
            continue
        if not fenced and not line.strip():
            if block:
                yield start, block
            block = []
            continue
        if not block:
            start = number
        block.append(line)
    if block:
        yield start, block


def references(lines):
    text = "\n".join(lines)
    words = BACKTICKS.findall(text) + LINK.findall(text)
    if lines[0].startswith("```"):
        words += text.split()
    for word in words:
        for part in word.split():
            match = TREE_PATH.match(part.strip("(),;:"))
            if match:
                yield match.group(1)


def main() -> int:
    readme, doc_dir = Path(sys.argv[1]), Path(sys.argv[2])
    faults = []
    section_in_tree, first_of_section = False, False
    for start, lines in paragraphs(readme.read_text(encoding="utf-8")):
        says_tree = "source tree" in " ".join(lines)
        if lines[0].startswith("#"):
            section_in_tree, first_of_section = says_tree, True
            continue
        if first_of_section:
            section_in_tree = section_in_tree or says_tree
            first_of_section = False
        if says_tree or section_in_tree:
            continue
        for path in references(lines):
            if not list(doc_dir.glob(path.rstrip("/"))):
                faults.append(f"{readme}:{start}: {path} is not installed, and the text does not say where it is")
    print("\n".join(faults) if faults else f"{readme}: every path it names is installed or said to be in the source tree")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
