#!/usr/bin/env python3
# Writes the localization package's word table (assets/localize/app.json) from words.txt. The texts are not
# written here: each language is one file, assets/localize/languages/<number>.json, edited as it stands.
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', '..', 'assets', 'localize')


def words():
    out = {}
    with open(os.path.join(HERE, 'words.txt'), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.startswith('#'):
                name, number = line.split()
                assert name not in out, 'word %s is listed twice' % name
                assert int(number) not in out.values(), 'number %s is used twice' % number
                out[name] = int(number)
    return out


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, 'app.json'), 'w', encoding='utf-8') as f:
        json.dump({'words': words()}, f, ensure_ascii=False, indent=1)
        f.write('\n')
