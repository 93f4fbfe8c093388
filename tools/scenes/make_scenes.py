#!/usr/bin/env python3
# Writes the game's scene files from their layout modules (one module per scene), so layouts stay easy to adjust.
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board_scene  # noqa: E402
import decor_kit  # noqa: E402
import demo_scene  # noqa: E402
import editor_scene  # noqa: E402
import game_scene  # noqa: E402
import kit_demo_scene  # noqa: E402
import dialog_templates  # noqa: E402
import level_menu_scene  # noqa: E402
import main_menu_scene  # noqa: E402
import start_scene  # noqa: E402
import kit_showcase_scene  # noqa: E402
import kit_templates  # noqa: E402
import scene_kit  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'scenes')

# Scene name -> the function that lays it out. A new scene is a module and one line here.
SCENES = {
    'Game': game_scene.game_scene,
    'Board': board_scene.board_scene,
    'Demo': demo_scene.demo_scene,
    'LevelEditor': editor_scene.editor_scene,
    'KitDemo': kit_demo_scene.kit_demo_scene,
    'Start': start_scene.start_scene,
    'MainMenu': main_menu_scene.main_menu_scene,
    'LevelMenu': level_menu_scene.level_menu_scene,
    'KitShowcase': kit_showcase_scene.kit_showcase_scene,
}

# Tools for the developer, reached only with --scene: their captions are not the player's and stay English.
DEVELOPER_SCENES = {'Board', 'Demo', 'KitDemo'}


def write(name, scene):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name + '.json'), 'w') as f:
        json.dump(scene, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    decor_kit.write_templates(os.path.join(ROOT, '..'))
    for scene_name, build in SCENES.items():
        scene_kit.developer_scene = scene_name in DEVELOPER_SCENES
        write(scene_name, build())
    scene_kit.developer_scene = False
    dialog_templates.write_templates()
    kit_templates.write_all()
