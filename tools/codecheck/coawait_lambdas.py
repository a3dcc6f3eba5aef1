#!/usr/bin/env python3
"""Rejects a capturing lambda written inside a co_await expression.

GCC 12 destroys the temporaries of a co_await expression twice, so a lambda that captures (a shared_ptr, a
std::string, anything with a destructor) written inside one frees its captures twice. Name the lambda in a variable
first and await with the variable:

    auto ready = [flag] { return *flag; };
    co_await WaitUntil{ready};

The check reads every C++ source of the tree (comments and string literals left out) and looks at what follows each
`co_await` up to the end of its statement. `coawait_lambdas.py [source root]` prints one line per finding
(file:line), then the count, and exits 1 when there is any.
"""

import os
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
SKIPPED_FOLDERS = {"build", ".git"}
CO_AWAIT = re.compile(r"\bco_await\b")
OPENERS = {"(": ")", "[": "]", "{": "}"}
CLOSERS = {")", "]", "}"}
# What may follow a lambda's capture list.
AFTER_CAPTURE = re.compile(r"\s*(\(|\{|mutable\b|constexpr\b|->|<)")


def strip_comments_and_strings(text):
    """The text with comments, string and character literals blanked out (line breaks kept, so lines still count)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if c == "/" and nxt == "/":
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif c == "/" and nxt == "*":
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and nxt == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2 : open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * max(0, j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def statement_after(code, start):
    """The code from `start` up to the end of its statement: a ';' outside brackets, or a bracket closing one that
    was open before `start` (the awaited expression sits in a condition or an argument list)."""
    depth = 0
    i = start
    while i < len(code):
        c = code[i]
        if c in OPENERS:
            depth += 1
        elif c in CLOSERS:
            depth -= 1
            if depth < 0:
                break
        elif c == ";" and depth == 0:
            break
        i += 1
    return code[start:i]


def matching_bracket(code, start):
    depth = 0
    for i in range(start, len(code)):
        if code[i] == "[":
            depth += 1
        elif code[i] == "]":
            depth -= 1
            if depth == 0:
                return i
    return -1


def capturing_lambdas(span):
    """Offsets in `span` of lambdas with a non-empty capture list."""
    found = []
    for i, c in enumerate(span):
        if c != "[" or span.startswith("[[", i) or (i > 0 and span[i - 1] == "["):
            continue
        before = span[:i].rstrip()
        if before and (before[-1].isalnum() or before[-1] in "_)]"):
            continue  # a subscript
        close = matching_bracket(span, i)
        if close < 0:
            continue
        if span[i + 1 : close].strip() and AFTER_CAPTURE.match(span, close + 1):
            found.append(i)
    return found


def check_text(text):
    """Line numbers (1-based) of co_await expressions holding a capturing lambda."""
    code = strip_comments_and_strings(text)
    lines = []
    for match in CO_AWAIT.finditer(code):
        span = statement_after(code, match.end())
        for offset in capturing_lambdas(span):
            lines.append(code.count("\n", 0, match.end() + offset) + 1)
    return lines


def sources(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            if Path(name).suffix in SOURCE_SUFFIXES:
                yield Path(folder) / name


def check(root):
    problems = []
    for path in sources(root):
        text = path.read_text(encoding="utf-8", errors="replace")
        if "co_await" not in text:
            continue
        for line in check_text(text):
            problems.append(
                f"{path.relative_to(root)}:{line}: a capturing lambda inside a co_await expression "
                "(GCC 12 destroys its captures twice): name it in a variable first"
            )
    return problems


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2]
    problems = check(root)
    print("\n".join(problems + [f"{len(problems)} capturing lambda(s) inside co_await expressions under {root}"]))
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
