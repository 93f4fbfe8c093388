#!/usr/bin/env python3
"""Writes every character the game's text files can show, for cutting the browser's CJK face to them.

Usage: text_characters.py ASSETS_DIR OUT_FILE. Reads each .json and .txt file under ASSETS_DIR (the texts,
scenes and templates); printable ASCII is always included, as the game formats numbers and names into
texts that also hold CJK characters, and the face that draws such a text draws all of it.
"""
import pathlib
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: text_characters.py ASSETS_DIR OUT_FILE")
    root = pathlib.Path(sys.argv[1])
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".json", ".txt") or not path.is_file():
            continue
        try:
            chars.update(path.read_text(encoding="utf-8"))
        except UnicodeDecodeError as e:
            print(f"text_characters: {path} is not UTF-8 ({e}); its characters are left out", file=sys.stderr)
    text = "".join(sorted(c for c in chars if c >= " "))
    out = pathlib.Path(sys.argv[2])
    # Unchanged characters leave the file alone, so the font is not cut again for nothing.
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
