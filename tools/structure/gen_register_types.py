#!/usr/bin/env python3
"""Writes each engine module's and game subsystem's RegisterTypes function from the component
types its sources define (ENGINE_DEFINE_COMPONENT), so the lists never miss a type.

  gen_register_types.py          rewrite the Register*Types.cpp files
  gen_register_types.py --check  exit 1 if a file would change, or a source still registers
                                 a type from a static initialiser
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# folder -> (function name, namespace or None, file stem)
ENGINE = {m: (f"Register{m.capitalize()}Types", "engine") for m in
          ["core", "physics", "anim", "audio", "render", "ui"]}
GAME = {d: (f"Register{d.capitalize()}Types", None) for d in
        ["profile", "track", "run", "pickups", "ui", "rewards", "meta", "server", "app"]}
# The start-up and composition inside src/app is a library of its own, with its own list.
GAME["app/start"] = ("RegisterStartTypes", None)
# The app's menu services (mailbox, badges, announcements) stand on the profile and the screens.
GAME["app/menu"] = ("RegisterMenuTypes", None)

# Headers a list needs beyond the declaring ones (Transform.h only names GameObject).
EXTRA = {"engine/core": ["engine/core/GameObject.h"]}

DEFINE = re.compile(r"^ENGINE_DEFINE_COMPONENT(?:_NAMED)?\((\w+)")
# Named namespaces around a definition (clang-format closes each with its name).
OPEN = re.compile(r"^namespace ([\w:]+) \{")
CLOSE = re.compile(r"^\}  // namespace [\w:]+")
OLD = re.compile(r"^ENGINE_REGISTER_COMPONENT\((\w+)\)\s*$", re.M)


def folder_files(folder, suffix, nested=()):
    return sorted(p for p in folder.rglob(f"*{suffix}") if not p.name.startswith("Register")
                  and not any(p.is_relative_to(n) for n in nested))


def render(base, name, func, ns, table):
    folder = ROOT / base / name
    # Subfolders with a list of their own are left to it.
    nested = [ROOT / base / other for other in table if other.startswith(name + "/")]
    types = {}
    for cpp in folder_files(folder, ".cpp", nested):
        stack = []
        for line in cpp.read_text().splitlines():
            if m := OPEN.match(line):
                stack.append(m.group(1))
            elif CLOSE.match(line) and stack:
                stack.pop()
            elif m := DEFINE.match(line):
                qual = "::".join(stack + [m.group(1)])
                if ns and qual.startswith(ns + "::"):
                    qual = qual[len(ns) + 2:]
                types[m.group(1)] = [qual, None]
    decl = re.compile(r"ENGINE_COMPONENT\((\w+)\)")
    for h in folder_files(folder, ".h", nested):
        for m in decl.finditer(h.read_text()):
            if m.group(1) in types and types[m.group(1)][1] is None:
                types[m.group(1)][1] = h.relative_to(ROOT).as_posix()
    missing = [t for t, (_, h) in types.items() if h is None]
    if missing:
        sys.exit(f"{folder}: no header declares {', '.join(missing)}")
    rel = f"{base}/{name}/{func}"
    out = [f'#include "{rel}.h"', ""]
    headers = {h for _, h in types.values()} | set(EXTRA.get(f"{base}/{name}", []))
    out += [f'#include "{h}"' for h in sorted(headers)]
    out += ["", "// Written by tools/structure/gen_register_types.py from the types this folder defines.", ""]
    if ns:
        out += [f"namespace {ns} {{", ""]
    out.append(f"void {func}() {{")
    out += [f"  ENGINE_REGISTER_COMPONENT({q});" for q in sorted(q for q, _ in types.values())]
    out.append("}")
    if ns:
        out += ["", f"}}  // namespace {ns}"]
    return ROOT / f"{rel}.cpp", "\n".join(out) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for base in ("engine", "src"):
        for cpp in (ROOT / base).rglob("*.cpp"):
            text = cpp.read_text()
            if OLD.search(text):
                if check:
                    stale.append(f"{cpp.relative_to(ROOT)} registers from a static initialiser")
                else:
                    cpp.write_text(OLD.sub(r"ENGINE_DEFINE_COMPONENT(\1)", text))
    for base, table in (("engine", ENGINE), ("src", GAME)):
        for folder, (func, ns) in table.items():
            path, text = render(base, folder, func, ns, table)
            if not path.exists() or path.read_text() != text:
                if check:
                    stale.append(f"{path.relative_to(ROOT)} is out of date")
                else:
                    path.write_text(text)
    if stale:
        print("\n".join(stale) + "\nrun tools/structure/gen_register_types.py", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
