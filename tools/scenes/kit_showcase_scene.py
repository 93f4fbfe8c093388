# The kit's showcase scene "KitShowcase": the language button, localized texts and the rank list.
from scene_kit import *  # noqa: F401,F403
from kit_templates import localized, shrink_pill

INK = '#2B4C6FFF'


def switch(name, word, caption, icon, pos):
    # A sound switch as the main menu has them: it shrinks while held and swaps its icon when flipped.
    path = 'Canvas/switches/' + name
    return node(name, [rect([132, 132], pos),
                       fix_image({'type': 'Image', 'sprite': 'Pelmora/sprite/button_round', 'raycastTarget': True}),
                       {'type': 'ShrinkToggleButton', 'isOn': True, 'pressedColor': '#D8E2ECFF',
                        'onValueChanged': [binding(path, 'onChecked')]},
                       {'type': 'ToggleControl', 'label': path + '/icon', 'iconOn': 'gravenix/ui/' + icon + '_on',
                        'iconOff': 'gravenix/ui/' + icon + '_off'}],
                [node('icon', [rect([72, 72]), fix_image({'type': 'Image', 'sprite': 'gravenix/ui/' + icon + '_on',
                                                          'color': INK})]),
                 node('caption', [rect([220, 40], [0, -96])] + localized(caption, word, 28, '#FFFFFFC0'))])


def kit_showcase_scene():
    words = node('words', [rect([600, 560], [0, 40])], [
        node('title', [rect([600, 90], [0, 220])] + localized('Play', 'Play', 72)),
        node('level', [rect([600, 60], [0, 140])] + localized('Level', 'Youarepasslevel', 38, '#FFFFFFE0',
                                                              after=' 12')),
        node('settings', [rect([600, 48], [0, 80])] + localized('Settings', 'Setting', 32, '#FFFFFFC0')),
        node('login', [rect([600, 48], [0, 20])] + localized('Sign in', 'Login', 30, '#F2C14AFF', before='- ',
                                                             after=' -')),
        node('question', [rect([600, 48], [0, -40])] + localized('Are you sure?', 'ExitConfirm', 30, '#FFFFFFC0')),
    ])
    switches = node('switches', [rect([600, 200], [0, -180])], [
        switch('music', 'Music', 'Music', 'icon_music', [-130, 0]),
        switch('sound', 'SoundEffect', 'Sound', 'icon_sound', [130, 0]),
    ])
    buttons = [
        node('languageCorner', [rect([116, 116], [84, -92], [0, 1], [0, 1])],
             [node('btnLanguage', template='Pelmora/Language/BtnLanguage')]),
        shrink_pill('btnRank', 'Ranking', 'Ranking', [0, -400], [binding('Canvas/btnRank', 'ShowRankList')], 340, 100),
        shrink_pill('btnPlay', 'Play', 'Play', [0, -515], [], 340, 100, color='#F2A93BFF'),
    ]
    buttons[1]['components'].append({'type': 'BtnRankList', 'index': 0})
    bg = node('bg', [stretch(), fix_image({'type': 'Image', 'sprite': 'gravenix/ui/bg_game'})])
    # The logo breathes a little, also while game time is stopped.
    logo = node('logo', [rect([560, 158], [0, -230], [0.5, 1], [0.5, 1]),
                         fix_image({'type': 'Image', 'sprite': 'gravenix/ui/logo'}),
                         {'type': 'LinearAnimatior', 'sizeX': True, 'sizeXampl': 0.03, 'sizeXfreq': 2.2,
                          'sizeY': True, 'sizeYampl': 0.03, 'sizeYfreq': 2.2, 'sizeYphase': 0.6,
                          'rotZ': True, 'rotZampl': 1.5, 'rotZfreq': 1.1}])
    return {'objects': [node('EventManager', [{'type': 'EventManager'}]), camera(),
                        canvas('Canvas', [bg, logo, words, switches] + buttons),
                        node('UI', template='Pelmora/prefab/UI')]}
