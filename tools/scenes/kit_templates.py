#!/usr/bin/env python3
# Writes the kit's language and rank list templates under assets/Pelmora (their layout and the rank data).
import json
import os
import random

from scene_kit import binding, fix_image, node, rect, stretch, text
import rank_names

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
INK = '#2B4C6FFF'


def localized(t, word, size=32, color='#FFFFFFFF', align=4, before=None, after=None):
    # The word is named here, with its framing, instead of being found from the caption.
    comps = text(t, size, color, align, word=False)
    loc = {'type': 'LocalizeText', 'word': word}
    if before:
        loc['before'] = before
    if after:
        loc['after'] = after
    return comps + [loc]


def shrink_pill(name, word, caption, pos, on_click, width=280, height=92, color='#3FB37FFF'):
    return node(name, [rect([width, height], pos),
                       {'type': 'Image', 'sprite': 'Pelmora/sprite/button', 'color': color, 'imageType': 1,
                        'raycastTarget': True},
                       {'type': 'ShrinkButton', 'pressedColor': '#E0E0E0FF', 'onClick': on_click}],
                [node('label', [stretch()] + localized(caption, word, 34))])


def shrink_round(name, icon, pos, on_click, size=116, color='#FFFFFFFF', icon_color=INK, amin=(0.5, 0.5), extra=None):
    return node(name, [rect([size, size], pos, list(amin), list(amin)),
                       fix_image({'type': 'Image', 'sprite': 'Pelmora/sprite/button_round', 'color': color,
                                  'raycastTarget': True}),
                       {'type': 'ShrinkButton', 'pressedColor': '#D8E2ECFF', 'onClick': on_click}] + (extra or []),
                [node('icon', [rect([size * 0.56, size * 0.56]),
                               fix_image({'type': 'Image', 'sprite': icon, 'color': icon_color})])])


def dim():
    return node('dim', [stretch(), {'type': 'Image', 'color': '#0A1A2AB8', 'raycastTarget': True}])


def card(children, size, pos=(0, 0)):
    return node('card', [rect(list(size), list(pos)),
                         {'type': 'Image', 'sprite': 'Pelmora/sprite/dialog_bg', 'imageType': 1,
                          'raycastTarget': True}], children)


# Language button and dialog.

def btn_language():
    # BtnLanguage listens to the button on its own object, so the template needs no binding to itself.
    t = shrink_round('BtnLanguage', 'Pelmora/sprite/icon_language', [0, 0], [],
                     extra=[{'type': 'BtnLanguage', 'dialogLanguage': 'Pelmora/Language/DialogLanguage'}])
    return t


def language_item():
    return node('LanguageItem', [rect([284, 88]),
                                 fix_image({'type': 'Image', 'sprite': 'Pelmora/sprite/lang_item', 'imageType': 1,
                                            'raycastTarget': True}),
                                 {'type': 'ShrinkButton', 'pressedColor': '#E8ECF0FF'}],
                [node('text', [rect([-84, -12], [-14, 4], [0, 0], [1, 1]),
                               {'type': 'Text', 'text': 'English', 'fontSize': 28, 'color': INK, 'alignment': 4,
                                'bestFit': True, 'minSize': 16, 'maxSize': 28, 'wrap': False,
                                'raycastTarget': False}])])


def dialog_language():
    return node('DialogLanguage', [stretch(), {
        'type': 'DialogLanguage', 'itemsPrelad': 'Pelmora/Language/LanguageItem', 'grid': 'card/grid',
        'itemColorDefault': 'Pelmora/sprite/lang_item', 'itemColorSelected': 'Pelmora/sprite/lang_item_selected'}],
        [dim(), card([
            node('header', [rect([520, 52], [0, 424])] + localized('Language', 'Language', 34)),
            node('grid', [rect([600, 584], [0, 28]),
                          {'type': 'GridLayoutGroup', 'cellSize': [284, 88], 'spacing': [16, 12],
                           'constraint': 1, 'constraintCount': 2, 'childAlignment': 1}]),
            shrink_pill('btnClose', 'Close', 'Close', [0, -366], [binding('.', 'Close')], color='#8A9BB0FF'),
        ], (640, 904))])


# Rank list dialog and its row.

def rank_item():
    return node('DialogRankList_Item', [
        rect([560, 92], None, [0.5, 1], [0.5, 1], [0.5, 1]),
        fix_image({'type': 'Image', 'sprite': 'Pelmora/sprite/rank_row', 'imageType': 1, 'color': '#FFFFFFFF'}),
        {'type': 'DialogRankList_Item', 'numberTxt': 'number', 'nameTxt': 'name', 'valueTxt': 'value',
         'icon': 'flag', 'panel': '.', 'player1': '#FFD86AFF', 'player2': '#DCE3ECFF', 'player3': '#F1BE8EFF',
         'playerColor': '#8FE0B0FF'}], [
        node('number', [rect([86, 60], [-226, 2])] + text('1.', 30, INK, 5)),
        node('flag', [rect([72, 50], [-140, 2]), fix_image({'type': 'Image'})]),
        node('name', [rect([250, 60], [26, 2])] + text('Name', 28, INK, 3, wrap=False, word=False)),
        node('value', [rect([110, 60], [208, 2])] + text('0', 32, '#1F5560FF', 5)),
    ])


def rank_data(seed=2026, count=200):
    # The same draw as RankList.getRandom: a nationality, a gender, a first name and, if any, a last name.
    rnd = random.Random(seed)
    elements = []
    for nation, names in rank_names.NATIONS:
        elements.append({'fag': 'Pelmora/sprite/flag_' + nation.lower(), 'listFristName': names['m'],
                         'listLastName': names['ml'], 'listFristNameF': names['f'], 'listLastNameF': names['fl']})
    players = []
    for i in range(count):
        # Many players near the top of the first difficulty's 250 levels, thinning out towards the start.
        value = max(1, round(249 * (1 - i / count) ** 1.3))
        e = rnd.choice(elements)
        female = rnd.random() < 0.5
        first = e['listFristNameF' if female else 'listFristName']
        last = e['listLastNameF' if female else 'listLastName']
        name = rnd.choice(first)
        if last:
            name += ' ' + rnd.choice(last)
        players.append({'fag': e['fag'], 'name': name, 'value': value})
    players.sort(key=lambda p: -p['value'])
    return players, elements


def dialog_rank_list():
    players, elements = rank_data()
    content = 'card/scroll/viewport/content'
    return node('DialogRankList', [
        stretch(), {'type': 'CanvasGroup'},
        {'type': 'DialogRankList', 'content': content, 'grid': content, 'itemPrelab': 'Pelmora/DialogRankList_Item',
         'yourRankTxt': 'card/yourRank', 'rankList': '.', 'playerIcon': 'Pelmora/sprite/flag_you', 'totalRow': 50},
        {'type': 'RankList', 'listPlayer': players, 'list_Element': elements}], [
        dim(), card([
            node('header', [rect([520, 52], [0, 514])] + localized('Ranking', 'Ranking', 34)),
            node('yourRank', [rect([580, 56], [0, 432])] + text('Your rank', 32, INK, 4, word=False)),
            node('scroll', [rect([584, 784], [0, -14]),
                            {'type': 'ScrollRect', 'content': content, 'viewport': 'card/scroll/viewport',
                             'horizontal': False, 'vertical': True}], [
                node('viewport', [stretch(), {'type': 'RectMask2D'},
                                  {'type': 'Image', 'color': '#00000000', 'raycastTarget': True}], [
                    node('content', [rect([584, 0], [0, 0], [0.5, 1], [0.5, 1], [0.5, 1]),
                                     {'type': 'VerticalLayoutGroup', 'spacing': 8, 'paddingTop': 8,
                                      'paddingBottom': 8, 'childAlignment': 1},
                                     {'type': 'ContentSizeFitter', 'verticalFit': 2}])])]),
            shrink_pill('btnClose', 'Close', 'Close', [0, -464], [binding('.', 'onClose')], color='#8A9BB0FF'),
        ], (640, 1088))])


TEMPLATES = {
    'Pelmora/Language/BtnLanguage': btn_language,
    'Pelmora/Language/LanguageItem': language_item,
    'Pelmora/Language/DialogLanguage': dialog_language,
    'Pelmora/DialogRankList_Item': rank_item,
    'Pelmora/DialogRankList': dialog_rank_list,
}


def write_all():
    for path, build in TEMPLATES.items():
        f = os.path.join(ROOT, path + '.json')
        os.makedirs(os.path.dirname(f), exist_ok=True)
        with open(f, 'w', encoding='utf-8') as out:
            json.dump(build(), out, ensure_ascii=False, indent=1)
            out.write('\n')


if __name__ == '__main__':
    write_all()
