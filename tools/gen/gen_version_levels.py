#!/usr/bin/env python3
"""Writes platform/stream/KyrOrxVersionLevels.h and .cpp, the version-level constants of the
library, from tools/gen/version-level-constants.txt (one constant name a line, every name
beginning "KyrOrxVersionLevel_") and tools/gen/version-level-orders.txt (order constraints).

Values: the constants are put in one order, and the constant at position i (from 0) of that order
gets the value FIRST + STEP * i. The order is the order of the list of constants, changed only as
far as the constraints ask: each constraint line "A < B" (short names without the prefix, or full
names) says that A must come before B. Among the constants that may come next, the one that comes
first in the list is always taken, so a constraint moves as few constants as it can. A constraint
that names an unknown constant, or constraints that form a cycle, stop the generator with an error.

The newest level of the build (kKyrOrxCurrentVersionLevel) is one step above the largest value;
every value stays below 32000, a level that no configuration reaches.

Usage: gen_version_levels.py [--check]. With --check nothing is written; the exit status is 1 when
the committed files differ from what the lists give.
"""

import heapq
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIST_FILE = ROOT / "tools" / "gen" / "version-level-constants.txt"
ORDER_FILE = ROOT / "tools" / "gen" / "version-level-orders.txt"
HEADER = ROOT / "platform" / "stream" / "KyrOrxVersionLevels.h"
SOURCE = ROOT / "platform" / "stream" / "KyrOrxVersionLevels.cpp"

PREFIX = "KyrOrxVersionLevel_"
FIRST = 100
STEP = 10
NEVER_REACHED = 32000


def fail(message):
    sys.stderr.write(f"gen_version_levels.py: {message}\n")
    sys.exit(2)


def read_names(path):
    names = []
    seen = set()
    for number, line in enumerate(path.read_text().splitlines(), 1):
        name = line.strip()
        if not name or name.startswith("#"):
            continue
        if not name.startswith(PREFIX):
            fail(f"{path.name}:{number}: '{name}' does not begin with {PREFIX}")
        if not all(c.isalnum() or c == "_" for c in name):
            fail(f"{path.name}:{number}: '{name}' is not an identifier")
        if name not in seen:
            seen.add(name)
            names.append(name)
    return names


def read_orders(path, index_of):
    """The constraints as (index of A, index of B) pairs, in the order of the file."""
    orders = []
    if not path.exists():
        return orders
    for number, line in enumerate(path.read_text().splitlines(), 1):
        text = line.split("#", 1)[0].strip()
        if not text:
            continue
        parts = [p.strip() for p in text.split("<")]
        if len(parts) != 2 or not parts[0] or not parts[1]:
            fail(f"{path.name}:{number}: expected 'A < B', got '{text}'")
        pair = []
        for part in parts:
            full = part if part.startswith(PREFIX) else PREFIX + part
            if full not in index_of:
                fail(f"{path.name}:{number}: unknown version level '{part}'")
            pair.append(index_of[full])
        if pair[0] == pair[1]:
            fail(f"{path.name}:{number}: '{text}' orders a level against itself")
        orders.append(tuple(pair))
    return orders


def order_levels(count, orders):
    """Positions 0..count-1 in the order that keeps the list order and honours every constraint."""
    after = [[] for _ in range(count)]
    before_count = [0] * count
    for a, b in set(orders):
        after[a].append(b)
        before_count[b] += 1
    ready = [i for i in range(count) if before_count[i] == 0]
    heapq.heapify(ready)
    result = []
    while ready:
        i = heapq.heappop(ready)
        result.append(i)
        for j in after[i]:
            before_count[j] -= 1
            if before_count[j] == 0:
                heapq.heappush(ready, j)
    if len(result) != count:
        fail("the order constraints form a cycle")
    return result


def generate(names, orders):
    order = order_levels(len(names), orders)
    value = {}
    for position, index in enumerate(order):
        value[names[index]] = FIRST + STEP * position
    current = FIRST + STEP * len(names)
    if current >= NEVER_REACHED:
        fail(f"{len(names)} levels do not fit below {NEVER_REACHED}")

    header = [
        "#pragma once",
        "",
        "// Written by tools/gen/gen_version_levels.py from tools/gen/version-level-constants.txt and",
        "// tools/gen/version-level-orders.txt. Do not edit: change the lists and run the generator.",
        "",
        "/// Version levels. Every behaviour change of an algorithm is guarded by a named level: the code",
        "/// compares the level that the software configuration gives (KyrSoftwareConfiguration::",
        "/// GetOrxLevel) with the constant of that behaviour and runs the newer behaviour when the",
        "/// configuration's level is at least the constant.",
        "///",
        f"/// Values: every constant has a distinct value {FIRST} + {STEP} * i, where i is its rank in an",
        "/// order that keeps every order the library relies on (a window from one level up to another",
        "/// has its first level below the second; a behaviour that replaces an older one has the higher",
        "/// level). kKyrOrxCurrentVersionLevel, the level of this build, is above every constant, and",
        f"/// every value is below {NEVER_REACHED}, a level that no configuration reaches.",
        "",
        f"/// First value given to a constant, and the step between two consecutive ranks.",
        f"constexpr int kKyrOrxFirstVersionLevel = {FIRST};",
        f"constexpr int kKyrOrxVersionLevelStep = {STEP};",
        f"/// Number of constants.",
        f"constexpr int kKyrOrxVersionLevelCount = {len(names)};",
        "/// The level of this build: the newest behaviour of every algorithm.",
        f"constexpr int kKyrOrxCurrentVersionLevel = {current};",
        "/// A level that no configuration reaches (behaviours compared with it never run).",
        f"constexpr int kKyrOrxNeverReachedVersionLevel = {NEVER_REACHED};",
        "",
        "/// One entry of the table of constants: the name without the \"KyrOrxVersionLevel_\" prefix",
        "/// (empty for the constant of the general level) and the value.",
        "struct KyrOrxVersionLevelEntry {",
        "  const char* name;",
        "  int value;",
        "};",
        "",
        "/// The table of every constant, sorted by name (byte order). Its size is",
        "/// kKyrOrxVersionLevelCount.",
        "extern const KyrOrxVersionLevelEntry kKyrOrxVersionLevelTable[];",
        "",
        "/// Finds the constant of `name` (without the \"KyrOrxVersionLevel_\" prefix; the full name is",
        "/// accepted too). Answers true and its value in `value`, or false (and `value` unchanged) when",
        "/// no constant has that name or `name` is null.",
        "bool KyrOrxFindVersionLevel(const char* name, int& value);",
        "",
        "/// The constants.",
    ]
    for name in names:
        header.append(f"extern const int {name};")
    header.append("")

    source = [
        '#include "KyrOrxVersionLevels.h"',
        "",
        "// Written by tools/gen/gen_version_levels.py. Do not edit.",
        "",
        "#include <algorithm>",
        "#include <cstring>",
        "",
    ]
    for name in names:
        source.append(f"const int {name} = {value[name]};")
    source.append("")
    source.append("const KyrOrxVersionLevelEntry kKyrOrxVersionLevelTable[] = {")
    for name in sorted(names, key=lambda n: n[len(PREFIX):].encode()):
        source.append(f'    {{"{name[len(PREFIX):]}", {value[name]}}},')
    source.append("};")
    source += [
        "",
        "static_assert(sizeof(kKyrOrxVersionLevelTable) / sizeof(kKyrOrxVersionLevelTable[0]) ==",
        "              kKyrOrxVersionLevelCount);",
        "",
        "bool KyrOrxFindVersionLevel(const char* name, int& value) {",
        "  if (!name) return false;",
        f'  static constexpr char kPrefix[] = "{PREFIX}";',
        "  if (std::strncmp(name, kPrefix, sizeof(kPrefix) - 1) == 0) name += sizeof(kPrefix) - 1;",
        "  const KyrOrxVersionLevelEntry* begin = kKyrOrxVersionLevelTable;",
        "  const KyrOrxVersionLevelEntry* end = begin + kKyrOrxVersionLevelCount;",
        "  const KyrOrxVersionLevelEntry* it =",
        "      std::lower_bound(begin, end, name, [](const KyrOrxVersionLevelEntry& e, const char* n) {",
        "        return std::strcmp(e.name, n) < 0;",
        "      });",
        "  if (it == end || std::strcmp(it->name, name) != 0) return false;",
        "  value = it->value;",
        "  return true;",
        "}",
        "",
    ]
    return "\n".join(header), "\n".join(source)


def main():
    check = "--check" in sys.argv[1:]
    names = read_names(LIST_FILE)
    index_of = {name: i for i, name in enumerate(names)}
    orders = read_orders(ORDER_FILE, index_of)
    header, source = generate(names, orders)
    if check:
        same = all(p.exists() and p.read_text() == text for p, text in ((HEADER, header), (SOURCE, source)))
        if not same:
            sys.stderr.write("KyrOrxVersionLevels.h/.cpp are out of date: run tools/gen/gen_version_levels.py\n")
        return 0 if same else 1
    HEADER.write_text(header)
    SOURCE.write_text(source)
    return 0


if __name__ == "__main__":
    sys.exit(main())
