# The game scene's decorations (world objects beside and below the buttons) and the passer-by templates.
import json
import os

from scene_kit import node

WALKERS = ['gravenix/decor/walker_' + k for k in 'abcd']
LANE_Y = -4.58   # world y of the pavement just above the road
ENTRY_X = 3.9    # just outside the view; a passer-by walks 6 units and ends behind a bush


def sprite(name, spr, pos, scale=1.0, order=4, comps=None, children=None):
    return node(name, [{"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}] + (comps or []),
                children, pos=list(pos) + [0], scale=[scale, scale, 1])


def templates():
    # Two walkers of four shirts each: RandomCar picks the shirt when one is made.
    return {
        'gravenix/prefab/walker': {"name": "walker", "scale": [1.3, 1.3, 1], "components": [
            {"type": "SpriteRenderer", "sprite": WALKERS[0], "sortingOrder": 4},
            {"type": "RandomCar", "sprite": WALKERS}]},
        'gravenix/prefab/walker_small': {"name": "walker_small", "scale": [1.1, 1.1, 1], "components": [
            {"type": "SpriteRenderer", "sprite": WALKERS[2], "sortingOrder": 4},
            {"type": "RandomCar", "sprite": WALKERS}]},
    }


def write_templates(assets):
    for path, data in templates().items():
        with open(os.path.join(assets, path + '.json'), 'w') as f:
            json.dump(data, f)
            f.write('\n')


def decorations():
    walkers = node("passersBy", [{"type": "RandomEvent", "posL": "street/passersBy/posL", "posR": "street/passersBy/posR",
                                  "list": ["gravenix/prefab/walker", "gravenix/prefab/walker_small"],
                                  "durationMove": 8}],
                   [node("posL", pos=[-ENTRY_X, LANE_Y, 0]), node("posR", pos=[ENTRY_X, LANE_Y, 0])])
    # The bushes hide where the passers-by end their walk (6 units from the entry points).
    end = round(6 - ENTRY_X, 3)
    bushes = [sprite("bushL", "gravenix/decor/bush", [-end, LANE_Y - 0.22], 0.85, 5),
              sprite("bushR", "gravenix/decor/bush", [end, LANE_Y - 0.22], 0.85, 5)]
    person = sprite("person", "gravenix/decor/torso", [-2.85, -4.35], 0.8, 4, children=[
        sprite("head", "gravenix/decor/head", [0, 0.5], 1.0, 5, comps=[{"type": "Head"}])])
    light = sprite("trafficLight", "gravenix/decor/traffic_light", [3.1, -4.4], 0.85, 4, children=[
        sprite("redLamp", "gravenix/decor/lamp_red", [0, 1.33], 1.0, 5,
               comps=[{"type": "flashRed", "spd": -0.01}])])
    light["children"][0]["components"][0]["color"] = [1, 1, 1, 0.5]

    def balloon(name, spr, pos):
        return sprite(name, spr, pos, 0.8, 3, comps=[
            {"type": "Rigidbody2D", "mass": 1, "drag": 2.5, "gravityScale": 0},
            {"type": "Tether", "stiffness": 9},
            {"type": "Explosion", "Power": 0.6, "Radius": 2.2}])
    balloons = [balloon("balloonRed", "gravenix/decor/balloon_red", [-2.2, -3.55]),
                balloon("balloonGold", "gravenix/decor/balloon_gold", [2.3, -3.6])]
    # One street that keeps to the bottom of the view, so that a taller window leaves it on the road.
    return [node("street", [{"type": "ViewAnchor", "edge": -1}], [walkers] + bushes + [person, light] + balloons)]
