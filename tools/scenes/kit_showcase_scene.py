# The kit's showcase scene "KitShowcase": the language button, localized texts and the rank list.
from scene_kit import *  # noqa: F401,F403
from kit_templates import localized, shrink_pill

INK = '#2B4C6FFF'


def kit_showcase_scene():
    words = node('words', [rect([600, 560], [0, 60])], [
        node('title', [rect([600, 90], [0, 230])] + localized('Play', 'Play', 72)),
        node('level', [rect([600, 60], [0, 150])] + localized('Level', 'Youarepasslevel', 38, '#FFFFFFE0',
                                                              after=' 12')),
        node('settings', [rect([600, 48], [0, 80])] + localized('Settings', 'Setting', 32, '#FFFFFFC0')),
        node('music', [rect([290, 48], [-150, 20])] + localized('Music', 'Music', 30, '#FFFFFFC0')),
        node('sound', [rect([290, 48], [150, 20])] + localized('Sound', 'SoundEffect', 30, '#FFFFFFC0')),
        node('login', [rect([600, 48], [0, -40])] + localized('Sign in', 'Login', 30, '#F2C14AFF', before='- ',
                                                             after=' -')),
        node('question', [rect([600, 48], [0, -100])] + localized('Are you sure?', 'ExitConfirm', 30, '#FFFFFFC0')),
    ])
    buttons = [
        node('languageCorner', [rect([116, 116], [84, -92], [0, 1], [0, 1])],
             [node('btnLanguage', template='Pelmora/Language/BtnLanguage')]),
        shrink_pill('btnRank', 'Ranking', 'Ranking', [0, -300], [binding('Canvas/btnRank', 'ShowRankList')], 340, 100),
        shrink_pill('btnPlay', 'Play', 'Play', [0, -420], [], 340, 100, color='#F2A93BFF'),
    ]
    buttons[1]['components'].append({'type': 'BtnRankList', 'index': 0})
    bg = node('bg', [stretch(), fix_image({'type': 'Image', 'sprite': 'gravenix/ui/bg_game'})])
    logo = node('logo', [rect([560, 158], [0, -230], [0.5, 1], [0.5, 1]),
                         fix_image({'type': 'Image', 'sprite': 'gravenix/ui/logo'})])
    return {'objects': [node('EventManager', [{'type': 'EventManager'}]), camera(),
                        canvas('Canvas', [bg, logo, words] + buttons),
                        node('UI', template='Pelmora/prefab/UI')]}
