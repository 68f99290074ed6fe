#!/usr/bin/env python3
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
r"""Writes "WordSwarm for VCL.rtf" (the keyfinder start document) from outline.txt.

Outline lines: "#H title", "#S subtitle", "#H2 heading", "#P paragraph",
"#U2 paragraph whose characters beyond Windows-1252 carry two fallback
characters", "#B bulleted item starting with a **name**", "#C code line",
"#T table row (cells separated by tabs)", "#L closing line". Inline:
**bold**, *italic*, __underline__. Characters of Windows-1252 become \'hh
escapes, all others \uN with fallback characters. Run it from anywhere:
    python3 demos/keyfinder/data/source/make_rtf.py
"""
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

def png1x1():
    def chunk(t, d):
        c = struct.pack('>I', len(d)) + t + d
        return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    raw = b'\x00' + bytes([0x1f, 0x3f, 0x8f])  # one navy-ish pixel
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))

def esc(text, uc=1):
    out = []
    for ch in text:
        o = ord(ch)
        if ch in '\\{}':
            out.append('\\' + ch)
        elif o < 128:
            out.append(ch)
        else:
            try:
                b = ch.encode('cp1252')
                out.append("\\'%02x" % b[0])
            except UnicodeEncodeError:
                assert o < 0x10000
                n = o if o < 32768 else o - 65536
                out.append('\\u%d%s' % (n, '?' * uc))
    return ''.join(out)

def inline(text, uc=1):
    # **bold**, *italic*, __underline__
    parts = re.split(r'(\*\*[^*]+\*\*|\*[^*]+\*|__[^_]+__)', text)
    out = []
    for p in parts:
        if p.startswith('**'):
            out.append('{\\b ' + esc(p[2:-2], uc) + '}')
        elif p.startswith('__'):
            out.append('{\\ul ' + esc(p[2:-2], uc) + '}')
        elif p.startswith('*') and len(p) > 1:
            out.append('{\\i ' + esc(p[1:-1], uc) + '}')
        else:
            out.append(esc(p, uc))
    return ''.join(out)

def wrap(s):
    # break only after a blank, which stays on the line
    lines, cur = [], ''
    for w in re.split(r'(?<= )', s):
        if len(cur) + len(w) > 96 and cur:
            lines.append(cur)
            cur = ''
        cur += w
    if cur:
        lines.append(cur)
    return '\n'.join(lines)

out = []
out.append('{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033')
out.append('{\\fonttbl{\\f0\\fswiss\\fcharset0 Segoe UI;}{\\f1\\fmodern\\fcharset0 Courier New;}'
           '{\\f2\\froman\\fcharset0 Georgia;}{\\f3\\fswiss\\fcharset238 Arial CE;}}')
out.append('{\\colortbl ;\\red0\\green0\\blue128;\\red128\\green0\\blue0;\\red0\\green110\\blue0;\\red96\\green96\\blue96;}')
out.append('{\\stylesheet{\\s0\\f0\\fs20 Normal;}{\\s1\\b\\f2\\fs28\\cf1 heading 1;}}')
out.append('{\\*\\generator WordSwarm documentation notes;}')
out.append('{\\info{\\title WordSwarm for VCL}{\\author WordSwarm team}{\\subject Component suite guide}}')
out.append('\\viewkind4\\uc1')
code = []
table = []
sig = []
picture_done = False

def flush():
    global code, table, sig
    if code:
        out.append('\\pard\\li360\\sa120{\\f1\\fs18\\cf3 ' + '\\line\n'.join(esc(c) for c in code) + '}\\par')
        code = []
    if table:
        rows = []
        for i, r in enumerate(table):
            cells = r.split('\t')
            body = '\\tab '.join(esc(c) for c in cells)
            rows.append(('{\\b ' + body + '}' if i == 0 else body) + '\\par')
        out.append('\\pard\\tx360\\tx1440\\tx3240\\sa0 ' + '\n'.join(rows))
        out.append('\\pard\\sa120\\par')
        table = []
    if sig:
        out.append('\\pard\\sa0{\\i\\cf4 ' + '\\line\n'.join(esc(c) for c in sig) + '}\\par')
        sig = []

for line in open(os.path.join(HERE, 'outline.txt'), encoding='utf-8').read().splitlines():
    if not line.strip():
        continue
    tag, _, text = line.partition(' ')
    if tag != '#C': 
        if code: flush()
    if tag != '#T' and table: flush()
    if tag != '#L' and sig: flush()
    if tag == '#H':
        out.append('\\pard\\qc\\sa120{\\f2\\fs40\\b\\cf1 ' + esc(text) + '}\\par')
    elif tag == '#S':
        out.append('\\pard\\qc\\sa240{\\i ' + esc(text) + '}\\par')
    elif tag == '#H2':
        out.append('\\pard\\sb240\\sa120{\\f2\\fs28\\b\\cf1 ' + esc(text) + '}\\par')
    elif tag == '#P':
        out.append('\\pard\\sa120\\f0\\fs20 ' + wrap(inline(text)) + '\\par')
    elif tag == '#U2':
        out.append('\\pard\\sa120{\\uc2 ' + wrap(inline(text, 2)) + '}\\par')
    elif tag == '#B':
        name_end = text.index('**', 2) + 2
        name, rest = text[:name_end], text[name_end:]
        out.append('\\pard\\fi-240\\li480\\sa60\\bullet\\tab {\\cf2 ' + inline(name) + '}' + wrap(inline(rest)) + '\\par')
        if not picture_done and 'crumbshow' in text:
            hexdata = png1x1().hex()
            out.append('\\pard\\sa120{\\pict\\pngblip\\picw1\\pich1\\picwgoal240\\pichgoal240\n' + hexdata + '}\\par')
            picture_done = True
    elif tag == '#C':
        code.append(text.lstrip(' '))
    elif tag == '#T':
        table.append(text.lstrip(' ').lstrip('\t'))
    elif tag == '#L':
        sig.append(text)
    else:
        raise SystemExit('bad line ' + line)
flush()
out.append('}')
data = '\n'.join(out) + '\n'
open(os.path.join(HERE, '..', 'WordSwarm for VCL.rtf'), 'w', newline='\n', encoding='ascii').write(data)
