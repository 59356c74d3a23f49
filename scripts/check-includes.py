#!/usr/bin/env python3
"""Fails when an #include reaches past what its target links.

Usage: check-includes.py SOURCE_DIR INCLUDE_MAP

INCLUDE_MAP is written by CMake, one target a line:
    target|prefix|folder|type|link;list|source;list
A library's sources may include the headers of the library itself and of the libraries it lists
in its own link list; a program's (executable or shared library) sources those of everything it
links, directly or not. Project headers are named "prefix/File.h"; a test folder's own header may
also be named by its bare file name (a benchmark's likewise), and shared test headers as "tests/<folder>/File.h".
"""
import os
import re
import sys

SOURCE_EXTENSIONS = ('.h', '.cpp')
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_map(path):
    targets = {}
    for line in open(path, encoding='utf-8'):
        line = line.rstrip('\n')
        if not line:
            continue
        name, prefix, folder, kind, links, sources = line.split('|')
        targets[name] = {
            'prefix': prefix,
            'folder': folder,
            'library': kind in ('STATIC_LIBRARY', 'INTERFACE_LIBRARY', 'OBJECT_LIBRARY'),
            'links': [l for l in links.split(';') if l],
            'sources': [s for s in sources.split(';') if s],
        }
    return targets


def closure(targets, name):
    seen, stack = set(), [name]
    while stack:
        current = stack.pop()
        for link in targets.get(current, {}).get('links', []):
            if link in targets and link not in seen:
                seen.add(link)
                stack.append(link)
    return seen


def main():
    source_dir, map_path = sys.argv[1], sys.argv[2]
    targets = read_map(map_path)
    prefixes = sorted(((t['prefix'], name) for name, t in targets.items() if t['prefix']),
                      key=lambda pair: -len(pair[0]))

    allowed = {}
    for name, t in targets.items():
        reach = set(l for l in t['links'] if l in targets) if t['library'] else closure(targets, name)
        allowed[name] = reach | {name}

    owners = {}
    for name, t in targets.items():
        for source in t['sources']:
            path = source if os.path.isabs(source) else os.path.join(source_dir, t['folder'], source)
            owners.setdefault(os.path.normpath(path), set()).add(name)
    folder_owners = {}
    for name, t in targets.items():
        folder_owners.setdefault(os.path.normpath(os.path.join(source_dir, t['folder'])), set()).add(name)

    def owners_of(path):
        if path in owners:
            return owners[path]
        folder = os.path.dirname(path)
        while folder.startswith(source_dir):
            if folder in folder_owners:
                return folder_owners[folder]
            folder = os.path.dirname(folder)
        return set()

    faults = []
    for top in ('app', 'framework', 'Gridwell', 'tests', 'bench', 'preview'):
        for folder, _, files in os.walk(os.path.join(source_dir, top)):
            for file_name in files:
                if not file_name.endswith(SOURCE_EXTENSIONS):
                    continue
                path = os.path.normpath(os.path.join(folder, file_name))
                relative = os.path.relpath(path, source_dir)
                mine = owners_of(path)
                if not mine:
                    faults.append(f'{relative}: belongs to no target of the build')
                    continue
                reach = set().union(*(allowed[o] for o in mine))
                in_tests = relative.startswith(('tests/', 'bench/'))
                text = open(path, encoding='utf-8', errors='replace').read()
                for line_number, include in ((text.count('\n', 0, m.start()) + 1, m.group(1))
                                             for m in INCLUDE.finditer(text)):
                    where = f'{relative}:{line_number}: "{include}"'
                    if include.endswith('.moc'):
                        continue
                    if '/' not in include:
                        if not (in_tests and os.path.exists(os.path.join(folder, include))):
                            faults.append(f'{where}: name project headers as "subsystem/File.h"')
                        continue
                    if include.startswith('tests/'):
                        if not relative.startswith('tests/'):
                            faults.append(f'{where}: only tests include test headers')
                        continue
                    provider = next((name for prefix, name in prefixes
                                     if include.startswith(prefix + '/')), None)
                    if provider is None:
                        faults.append(f'{where}: no library exports this folder')
                        continue
                    # Targets built from one folder (a header-only interface and its
                    # implementation) share the folder's headers.
                    siblings = {name for name, t in targets.items()
                                if t['folder'] == targets[provider]['folder']}
                    if not siblings & reach:
                        faults.append(f'{where}: {provider} is not linked by {", ".join(sorted(mine))}')

    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) reach past the link list; link the library the header'
              ' belongs to, or let the lower library declare an interface that the higher one'
              ' implements.')
        return 1
    print('every include matches its target\'s link list')
    return 0


if __name__ == '__main__':
    sys.exit(main())
