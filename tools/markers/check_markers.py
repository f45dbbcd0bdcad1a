#!/usr/bin/env python3
"""Audits the not-yet-built markers of the tree.

Every KYR_NOT_YET_BUILT("Class::Member") stands for a member that is owed. This script lists each
marker with the member it names and tells what looks wrong with it:

  STALE      the marker names, with no step, a member other than the one it sits in, and that
             member has a definition that is no marker: a stale stand-in (call the member).
  INHERITED  the marker names, with no step, a member of another class that a base class of
             that class defines without a marker: judge whether the base's answer serves (a
             default that refuses does not).
  CALLEE-BUILT  a MISNAMED marker naming a step of another member that is built: judge
             whether the step is still missing (a step in a file-local helper is HELPER only).
  OVERLOAD   the marker sits in the member it names, and another definition of that name is
             built (an overload, or a second stub of a built member).
  MISNAMED   the marker sits in a member of a class other than the member it names (a marker in
             one member naming another). A step of the enclosing member should read
             "Class::Member (what is missing)".
  CALLSITE   a MISNAMED marker whose member is not declared anywhere: it names, at its call, an
             owed member of a class or member not written yet (declare it with a stub of its own
             name when its caller needs it to be called).
  HELPER     the marker sits in a free function (a file-local helper or a stand-in for a member
             of a class not written yet) and names a member: information only.
  UNDECLARED the class it names exists but declares no member of that name.
  NOCLASS    no class of that name is written in the tree (an id-only attribute class, which
             holds only its identifier, is not written yet).
  NONAME     the name is not in the form Class::Member, nor the name of the free function it
             sits in.
  UNKNOWN    (with --names) no document of the names folder writes the member's name in backticks.

Run from the repository root (or give --root):

  python3 tools/markers/check_markers.py                    # every marker, one line each
  python3 tools/markers/check_markers.py --only STALE       # markers with a given flag
  python3 tools/markers/check_markers.py --names DIR        # also check names against DIR/*.md
  python3 tools/markers/check_markers.py --summary          # counts only

The C++ reading is a light scanner (comments and literals blanked, braces matched), good enough
for the style of this tree; it is a guide for a hand audit, not a proof.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

MARKER_RE = re.compile(r'KYR_NOT_YET_BUILT\s*\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)')
NAME_RE = re.compile(r'^\s*((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)::(~?[A-Za-z_]\w*|operator\s*\S+?)(?=\s|\(|$)(.*)$',
                     re.S)
FUNC_HEAD_RE = re.compile(
    r'((?:[A-Za-z_]\w*(?:<[^<>;{}]*>)?::)*~?[A-Za-z_]\w*|operator\s*[^\s(]+)\s*\(([^;{}]*)\)'
    r'\s*(?:const|override|final|noexcept(?:\([^)]*\))?|volatile|&|&&|->\s*[\w:<>,\s*&]+|\s)*'
    r'(?::[^;{}]*)?$', re.S)
CLASS_HEAD_RE = re.compile(r'\b(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:KYR_\w+\s+)?([A-Za-z_]\w*)'
                           r'(?:\s+final)?\s*(?::[^;{}]*)?$', re.S)
NAMESPACE_HEAD_RE = re.compile(r'\bnamespace\b[^;{}]*$|extern\s*"C"\s*$', re.S)
ID_ONLY_BASES = {'KyrVqIdOnlyAttribute'}
KEYWORDS = {'if', 'for', 'while', 'switch', 'catch', 'return', 'sizeof', 'do', 'else', 'try',
            'decltype', 'alignof', 'static_assert', 'defined', 'new', 'delete'}


def blank_code(text):
    """Blanks comments, string and char literals (keeping newlines and offsets)."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = ' '
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != '\n':
                    out[k] = ' '
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(')' + m.group(1) + '"', i)
            end = n if end < 0 else end + len(m.group(1)) + 2
            for k in range(i + 1, end):
                if out[k] != '\n':
                    out[k] = ' '
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            q = c
            j = i + 1
            while j < n and text[j] != q and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            for k in range(i + 1, min(j, n)):
                out[k] = ' '
            i = j + 1
        elif c == '#' and (i == 0 or text[i - 1] == '\n' or text[:i].rstrip(' \t').endswith('\n')):
            # preprocessor line (with continuations)
            j = i
            while True:
                e = text.find('\n', j)
                if e < 0:
                    e = n
                    break
                if text[e - 1] == '\\':
                    j = e + 1
                    continue
                break
            for k in range(i, e):
                if out[k] != '\n':
                    out[k] = ' '
            i = e
        else:
            i += 1
    return ''.join(out)


class Scope:
    __slots__ = ('kind', 'name', 'start', 'end', 'parent', 'line')

    def __init__(self, kind, name, start, parent, line):
        self.kind, self.name, self.start, self.end, self.parent, self.line = kind, name, start, None, parent, line


def scan(text):
    """Answers (functions, classes) of a source text.

    functions: list of (qualified name, body start offset, body end offset, line of the head).
    classes: dict class name -> set of member names declared in its body (methods only).
    """
    code = blank_code(text)
    funcs, classes, bases = [], defaultdict(set), defaultdict(set)
    stack = []
    last = 0  # offset after the last ';', '{' or '}' at the current level

    def class_path():
        return [s.name for s in stack if s.kind == 'class']

    def in_function():
        return any(s.kind in ('function', 'block') for s in stack)

    def line_of(off):
        return code.count('\n', 0, off) + 1

    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if c == ';':
            if stack and stack[-1].kind == 'class':
                decl = code[last:i]
                m = re.search(r'(~?[A-Za-z_]\w*|operator\s*[^\s(]+)\s*\([^;]*\)[^()]*$', decl, re.S)
                if m and m.group(1) not in KEYWORDS:
                    classes[stack[-1].name].add(m.group(1).replace(' ', ''))
            last = i + 1
        elif c == '{':
            head = code[last:i].strip()
            head_flat = re.sub(r'\s+', ' ', head)
            kind, name = 'block', None
            if not in_function():
                mc = CLASS_HEAD_RE.search(head_flat)
                mf = FUNC_HEAD_RE.search(head_flat)
                if NAMESPACE_HEAD_RE.search(head_flat) and not mf:
                    kind = 'namespace'
                elif mc and not (mf and mf.start() > mc.start()) and not re.search(r'\benum\b', head_flat):
                    kind, name = 'class', mc.group(1)
                    tail = head_flat[mc.end(1):]
                    own_bases = set()
                    if ':' in tail:
                        for base in re.findall(r'(?:public|protected|private|virtual|\s|,|:)\s*([A-Za-z_]\w*)\s*(?:<[^>]*>)?\s*(?=,|$)',
                                               tail.split(':', 1)[1]):
                            if base not in ('public', 'protected', 'private', 'virtual'):
                                bases[name].add(base)
                                own_bases.add(base)
                    # A class that declares no method is written all the same, but for an id-only
                    # attribute class, which holds only its identifier until the rest of it is built.
                    if own_bases != ID_ONLY_BASES:
                        classes[name]
                elif mf and mf.group(1).split('::')[-1] not in KEYWORDS and '=' not in head_flat[:mf.start()]:
                    kind = 'function'
                    qual = re.sub(r'<[^<>]*>', '', mf.group(1)).replace(' ', '')
                    # A macro that defines a function and names it by its last argument
                    # (KYR_LIVE_IMPLEMENTATION(Class, meta, Creation) { ... }).
                    last_arg = re.search(r'([A-Za-z_]\w*)\s*$', mf.group(2) or '')
                    if re.fullmatch(r'[A-Z][A-Z0-9_]*', qual) and last_arg:
                        qual = last_arg.group(1)
                    path = class_path()
                    if path and '::' not in qual:
                        qual = path[-1] + '::' + qual
                        classes[path[-1]].add(qual.split('::')[-1])
                    elif path and '::' in qual:
                        pass
                    name = qual
                elif re.search(r'\benum\b', head_flat) or '=' in head_flat or head_flat.endswith(')') is False:
                    kind = 'init'
            head_at = last + (len(code[last:i]) - len(code[last:i].lstrip()))
            s = Scope(kind, name, i, stack[-1] if stack else None, line_of(head_at))
            stack.append(s)
            last = i + 1
        elif c == '}':
            if stack:
                s = stack.pop()
                s.end = i
                if s.kind == 'function':
                    funcs.append((s.name, s.start, s.end, s.line))
            last = i + 1
        i += 1
    return funcs, classes, bases


def git_files(root, paths):
    out = subprocess.run(['git', '-C', root, 'ls-files', '--'] + paths, capture_output=True, text=True,
                         check=True).stdout.split('\n')
    return [f for f in out if f.endswith(('.cpp', '.h', '.hpp', '.cc', '.inl'))]


def parse_literal(lit):
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', lit)
    return ''.join(parts)


def load_names(folder):
    """Backticked spans of the markdown documents of a folder."""
    qualified, bare = set(), set()
    for fn in sorted(os.listdir(folder)):
        if not fn.endswith('.md'):
            continue
        with open(os.path.join(folder, fn), encoding='utf-8', errors='replace') as f:
            for span in re.findall(r'`([^`\n]+)`', f.read()):
                for q in re.findall(r'((?:[A-Za-z_]\w*::)+~?[A-Za-z_]\w*)', span):
                    qualified.add(q)
                    for p in q.split('::'):
                        bare.add(p)
                for w in re.findall(r'~?[A-Za-z_]\w*', span):
                    bare.add(w)
    return qualified, bare


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    ap.add_argument('--root', default='.')
    ap.add_argument('--paths', nargs='*', default=['src', 'platform'])
    ap.add_argument('--names', help='folder of markdown documents whose backticked names the code uses')
    ap.add_argument('--only', action='append', help='list only markers with this flag (repeatable)')
    ap.add_argument('--summary', action='store_true')
    ap.add_argument('--under', help='list only markers in files under this path')
    args = ap.parse_args()
    root = args.root

    files = git_files(root, args.paths)
    defs = defaultdict(list)  # qualified -> [(file, line, marker-only?)]
    classes = defaultdict(set)
    bases_of = defaultdict(set)
    namespaces = set()  # a step marker of a function of a namespace names its own member
    markers = []  # (file, line, name, enclosing, body marker-only)
    for f in files:
        try:
            with open(os.path.join(root, f), encoding='utf-8', errors='replace') as fh:
                text = fh.read()
        except OSError:
            continue
        funcs, cls, bs = scan(text)
        namespaces.update(re.findall(r'\bnamespace\s+([A-Za-z_]\w*)\s*\{', text))
        for k, v in cls.items():
            classes[k] |= v
        for k, v in bs.items():
            bases_of[k] |= v
        code = None
        if 'KYR_NOT_YET_BUILT' in text or funcs:
            code = blank_code(text)
        for (q, a, b, line) in funcs:
            body = text[a + 1:b]
            body_code = code[a + 1:b]
            stripped = re.sub(r'\s+', '', body_code)
            marker_only = bool(re.fullmatch(r'(\(void\)[^;]*;)*KYR_NOT_YET_BUILT\([^;]*\);(return[^;]*;)?', stripped))
            defs[q].append((f, line, marker_only, 'KYR_NOT_YET_BUILT' in body))
            short = q.split('::')
            if len(short) > 2:
                defs['::'.join(short[-2:])].append((f, line, marker_only, 'KYR_NOT_YET_BUILT' in body))
        if 'KYR_NOT_YET_BUILT(' not in text or f.endswith('KyrNotYetBuilt.h'):
            continue
        for m in MARKER_RE.finditer(text):
            if code[m.start():m.start() + 17] != 'KYR_NOT_YET_BUILT':
                continue  # in a comment
            line = text.count('\n', 0, m.start()) + 1
            name = parse_literal(m.group(1))
            encl = None
            best = None
            for (q, a, b, fl) in funcs:
                if a < m.start() < b and (best is None or a > best[1]):
                    best = (q, a, b, fl)
            # the outermost named function holds lambdas and local blocks
            outer = [fn for fn in funcs if fn[1] < m.start() < fn[2]]
            if outer:
                encl = min(outer, key=lambda t: t[1])[0]
            markers.append((f, line, name, encl))

    names = load_names(args.names) if args.names else None

    def lineage(cls):
        seen, todo = [], [cls]
        while todo:
            c = todo.pop(0)
            if c in seen:
                continue
            seen.append(c)
            todo.extend(sorted(bases_of.get(c, ())))
        return seen

    def definitions(cls, mem):
        found = []
        for c in lineage(cls):
            found.extend(defs.get(c + '::' + mem, []))
        return found

    rows = []
    counts = defaultdict(int)
    for (f, line, name, encl) in markers:
        flags = []
        m = NAME_RE.match(name)
        member = None
        if not m:
            first = re.match(r'\s*([A-Za-z_]\w*)', name)
            if not (first and encl and encl.split('::')[-1] == first.group(1)):
                flags.append('NONAME')  # a free function's own marker names it alone
        else:
            cls, mem, rest = m.group(1), m.group(2).replace(' ', ''), m.group(3).strip()
            member = cls + '::' + mem
            short_cls = cls.split('::')[-1]
            here = bool(encl) and (encl == member or encl.endswith('::' + member)
                                   or encl.split('::')[-2:] == [short_cls, mem])
            if not here and encl and encl.count('::') >= 1 and encl.split('::')[-1] == mem:
                # an override of the member in a class derived from the one named
                here = short_cls in lineage(encl.split('::')[-2])
            own = [d for d in defs.get(member, []) if not d[3]]
            built = [d for d in definitions(short_cls, mem) if not d[3]]
            if here:
                if own and not rest:
                    flags.append('OVERLOAD')
            else:
                if encl and '::' in encl and not encl.split('::')[0].endswith('Owed'):
                    flags.append('MISNAMED')
                else:
                    flags.append('HELPER')
                if own and not rest:
                    flags.append('STALE')
                elif built and not rest:
                    flags.append('INHERITED')
                elif built and flags[-1] == 'MISNAMED':
                    flags.append('CALLEE-BUILT')
            if short_cls not in classes and here and short_cls in namespaces:
                pass
            elif short_cls not in classes:
                flags.append('NOCLASS')
            elif not any(mem in classes[c] for c in lineage(short_cls)) and not definitions(short_cls, mem):
                flags.append('UNDECLARED')
            if 'MISNAMED' in flags and ('NOCLASS' in flags or 'UNDECLARED' in flags):
                flags[flags.index('MISNAMED')] = 'CALLSITE'
            if names is not None:
                if member not in names[0] and not (mem in names[1] and short_cls in names[1]):
                    flags.append('UNKNOWN')
        for fl in flags:
            counts[fl] += 1
        rows.append((f, line, name, encl, flags,
                     definitions(member.split('::')[-2], member.split('::')[-1]) if member else []))

    if args.summary:
        print('markers:', len(rows))
        for k in sorted(counts):
            print(f'{k:11s} {counts[k]}')
        return 0
    for (f, line, name, encl, flags, d) in rows:
        if args.under and not f.startswith(args.under):
            continue
        if args.only and not any(o in flags for o in args.only):
            continue
        print(f'{f}:{line}: "{name}" in {encl or "-"} [{" ".join(flags) or "ok"}]')
        if {'STALE', 'INHERITED', 'CALLEE-BUILT', 'OVERLOAD'} & set(flags):
            for (df, dl, mo, hm) in d:
                if not hm:
                    print(f'    built at {df}:{dl}')
    print(f'-- {len(rows)} markers; ' + ', '.join(f'{k} {counts[k]}' for k in sorted(counts)), file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main())
