#!/usr/bin/env python3
"""Finds file-local names that two sources of one target share.

Batched compiles put several sources of a target into one translation unit, and which sources
share a batch changes whenever a source is added. Two file-local helpers of the same name (in an
anonymous namespace, or static) then clash, or worse, overload each other quietly. This check
reads the batches CMake wrote into a build folder, takes every source of a target together, and
lists each file-local name or macro that more than one of them defines.

usage: check_batch_names.py BUILD_DIR     (exit 1 when a name is shared)
"""

import glob
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^#include "([^"]+\.cpp)"', re.M)
# Declarations at the top level of an anonymous namespace (clang-format puts them in column 0).
FUNC = re.compile(r'^(?:template <[^>]*>\s*)?(?:static |inline |constexpr |\[\[nodiscard\]\] )*'
                  r'[A-Za-z_][\w:<>,\s\*&]*?[\s\*&](\w+)\(')
TYPE = re.compile(r'^(?:struct|class|enum class|enum|union) (\w+)\b(?!;)')
ALIAS = re.compile(r'^using (\w+) =')
VAR = re.compile(r'^(?:static |inline |constexpr |const )+[\w:<>,\s\*&]*?[\s\*&](\w+)(?:\[[^\]]*\])?\s*(?:=|\{|\(|;)')
STATIC = re.compile(r'^static ')
DEFINE = re.compile(r'^#define (\w+)', re.M)
UNDEF = re.compile(r'^#undef (\w+)', re.M)
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'operator'}


def strip(text):
    """The source without comments and string literals, lines kept."""
    text = re.sub(r'//[^\n]*', '', text)
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', lambda m: '""' + '\n' * m.group(0).count('\n'), text,
                  flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    text = re.sub(r"'(?:\\.|[^'\\\n])'", "''", text)
    return text


def local_names(path):
    """The names a source defines for itself alone (with the named namespaces around them), and
    the macros it defines without ever taking them back."""
    with open(path, encoding='utf-8') as f:
        raw = f.read()
    defined = set(DEFINE.findall('\n'.join(l for l in raw.split('\n') if l.startswith('#define'))))
    undone = set(UNDEF.findall('\n'.join(l for l in raw.split('\n') if l.startswith('#undef'))))
    macros = defined - undone
    names = set()
    text = strip(raw)
    depth = 0
    spaces = []  # (depth the namespace opened at, its name or '' for an anonymous one)
    for line in text.split('\n'):
        inner = spaces[-1] if spaces else None
        at_top = depth == (inner[0] + 1 if inner else 0)
        local = at_top and ((inner and inner[1] == '') or STATIC.match(line))
        if local:
            for pattern in (TYPE, ALIAS, FUNC, VAR):
                m = pattern.match(line)
                if m and m.group(1) not in KEYWORDS:
                    path_names = '::'.join(n for _, n in spaces if n)
                    names.add((path_names + '::' if path_names else '') + m.group(1))
                    break
        m = re.match(r'^\s*namespace\s*([\w:]*)\s*\{', line)
        if m:
            spaces.append((depth, m.group(1)))
        for ch in line:
            if ch == '{':
                depth += 1
            elif ch == '}':
                depth -= 1
                if spaces and depth == spaces[-1][0]:
                    spaces.pop()
    return names, macros


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().split('\n')[-1])
        return 2
    build = sys.argv[1]
    targets = defaultdict(set)
    # Only the batches the build still compiles: a folder keeps the batches of an earlier set-up.
    ninja = os.path.join(build, 'build.ninja')
    current = None
    if os.path.exists(ninja):
        with open(ninja, encoding='utf-8') as f:
            current = set(re.findall(r'(\S+/Unity/unity_\d+_cxx\.cxx)\.o\b', f.read()))
    for batch in glob.glob(os.path.join(build, '**', 'Unity', 'unity_*.cxx'), recursive=True):
        if current is not None and os.path.relpath(batch, build) not in current:
            continue
        target = os.path.dirname(os.path.dirname(batch))
        with open(batch, encoding='utf-8') as f:
            targets[target].update(INCLUDE.findall(f.read()))
    if not targets:
        print('no batched targets in ' + build)
        return 0
    shared = 0
    for target in sorted(targets):
        owners = defaultdict(list)
        for source in sorted(targets[target]):
            if not os.path.exists(source):  # a batch written before the source went
                continue
            names, macros = local_names(source)
            for n in names:
                owners[n].append(source)
            for n in macros:
                owners['#define ' + n].append(source)
        for name, sources in sorted(owners.items()):
            if len(sources) > 1:
                shared += 1
                rel = [os.path.relpath(s) for s in sources]
                print(f'{os.path.basename(target)}: {name} in {", ".join(rel)}')
    if shared:
        print(f'{shared} file-local names are shared within a target: share the helper or name it '
              'for its file')
        return 1
    print(f'{len(targets)} batched targets, no shared file-local names')
    return 0


if __name__ == '__main__':
    sys.exit(main())
