# The game panel scene "Game": board, labels, hint and win panels, services.
import functools

import scene_kit
from scene_kit import *  # noqa: F401,F403
from decor_kit import decorations

# Every button of the game panel and its pop-ups shrinks while held, also under a paused game.
round_button = functools.partial(scene_kit.round_button, shrink=True)
pill_button = functools.partial(scene_kit.pill_button, shrink=True)


# The street's world sprites (passers-by, bubbles, the traffic light, balloons) draw at orders 3 to 5, over
# the panel's own canvas; a canvas of its own at a higher order keeps every control and caption above them.
DECOR_ABOVE = 8


def over_decor(nodes):
    for n in nodes:
        n["components"].append({"type": "Canvas", "renderMode": 1, "overrideSorting": True, "sortingOrder": DECOR_ABOVE})
    return nodes


def pause_button(path):
    # The pause button carries its own behaviour, so the binding's target is the button itself.
    btn = round_button("btnPause", "icon_pause", [-206, -92], [binding(path, "onClick")], 100, amin=(1, 1))
    btn["components"].append({"type": "ButtonPause"})
    return btn


def game_scene():
    main = "Canvas/gamePanel"
    # The background slides with the game panel: beside a menu it must not cover the menu.
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    top = [
        round_button("btnMain", "icon_home", [84, -92], [binding(main, "buttonHandler", "btnMain")], 116,
                     amin=(0, 1)),
        round_button("btnMenu", "icon_menu", [-84, -92], [binding(main, "buttonHandler", "btnMenu")], 116,
                     amin=(1, 1)),
        pause_button(main + "/all_game/btnPause"),
        label("levelTitle", "LEVEL", 30, [0, -62], [300, 40], "#FFFFFFB0", amin=(0.5, 1)),
        label("lb_level", "1", 72, [0, -118], [300, 84], amin=(0.5, 1)),
        label("lb_ins", "", 28, [0, -222], [640, 84], "#FFFFFFE0", amin=(0.5, 1)),
        label("lb_difficulty", "", 24, [0, -22], [300, 32], "#FFE08AFF", amin=(0.5, 1)),
        label("movesTitle", "MOVES", 22, [-170, -62], [140, 32], "#FFFFFFB0", amin=(0.5, 1)),
        label("lb_moves", "0", 46, [-170, -106], [140, 56], amin=(0.5, 1)),
        # Par sits under the moves made, so the pair reads as one figure and the right keeps the pause.
        label("parTitle", "PAR", 22, [-196, -152], [60, 30], "#FFFFFFB0", amin=(0.5, 1), fit=14),
        label("lb_par", "-", 26, [-146, -152], [50, 30], "#FFE08AFF", amin=(0.5, 1)),
    ]
    bottom = [
        node("road", [rect([720, 60], [0, 136], [0.5, 0], [0.5, 0]),
                      fix_image({"type": "Image", "sprite": "gravenix/ui/road", "raycastTarget": False})]),
        round_button("btnRetry", "icon_retry", [-214, 290], [binding(main, "OnRetryClick")], 132, amin=(0.5, 0)),
        round_button("btnTip", "icon_hint", [214, 290], [binding("PopupCanvas/TipPanel", "showTipPanel")], 132,
                     amin=(0.5, 0), icon_color="#F2A93BFF",
                     children=[node("badge", [rect([58, 58], [48, 48]),
                                              fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round",
                                                         "color": "#E4574CFF"})],
                                    [node("tipCount", [stretch()] + text("3", 30) + [{"type": "TipCount"}])])]),
        label("retryCaption", "Retry", 24, [-214, 205], [150, 34], "#FFFFFFC0", amin=(0.5, 0), fit=16),
        label("tipCaption", "Hint", 24, [214, 205], [150, 34], "#FFFFFFC0", amin=(0.5, 0), fit=16),
        # Undo and redo side by side between retry and hint: the pair reads as back and again.
        round_button("btnUndo", "icon_back", [-66, 290], [binding(main, "undo")], 100, amin=(0.5, 0)),
        label("undoCaption", "Undo", 24, [-66, 205], [120, 34], "#FFFFFFC0", amin=(0.5, 0), fit=16),
        round_button("btnRedo", "icon_redo", [66, 290], [binding(main, "redo")], 100, amin=(0.5, 0)),
        label("redoCaption", "Redo", 24, [66, 205], [120, 34], "#FFFFFFC0", amin=(0.5, 0), fit=16),
        # Over the instruction line and the bottom buttons while a solution plays: where it is, and Stop.
        node("solutionBar", [stretch()], [
            # The instruction line and the play buttons do nothing meanwhile: covered, they do not ask to be pressed.
            node("topShade", [rect([720, 100], [0, -222], [0.5, 1], [0.5, 1]),
                              {"type": "Image", "color": "#16324AFF", "raycastTarget": False}]),
            node("shade", [rect([720, 196], [0, 254], [0.5, 0], [0.5, 0]),
                           {"type": "Image", "color": "#16324AF2", "raycastTarget": True}]),
            label("lb_solutionStep", "", 30, [0, -222], [640, 60], "#FFE08AFF", amin=(0.5, 1), fit=18),
            pill_button("btnStopSolution", "Stop", [0, 250], [binding(main, "stopSolution")], 260, 96,
                        color="#E4574CFF", amin=(0.5, 0), word="StopSolution"),
        ], active=False),
    ]
    game_panel = node("gamePanel", [stretch(), {
        "type": "MainScript", "cars": ["gravenix/prefab/car_red", "gravenix/prefab/car_blue",
                                       "gravenix/prefab/car_yellow"],
        "road1": "Canvas/gamePanel/all_game/road", "panelWin": "PopupCanvas/panelWin",
        "panelBuyCoinC": "PopupCanvas/panelBuyCoinC", "StarDrop1": "StarDrop1",
        "StarDrop2": "StarDrop2", "effect": "effect"}, {"type": "MovePanel"}, {"type": "PlayTally"},
        {"type": "KeyboardPlay"},
        {"type": "SolutionShow", "bar": "Canvas/gamePanel/all_game/solutionBar", "card": "PopupCanvas/panelWin",
         "offer": "PopupCanvas/panelWin/card/btnSolution"}],
        [node("all_game", [stretch()], [bg] + over_decor(top) + [board()] + bottom[:1] + over_decor(bottom[1:]))])
    # The shield is shown by the panel while it is up, so presses never reach the buttons under it.
    shield = node("shield", [stretch(), {"type": "Image", "color": "#0A1A2A70", "raycastTarget": True}],
                  active=False)
    tip_panel = node("TipPanel", [stretch(), {"type": "TipPanel"}], [
        shield, card([
            label("header", "Hint", 32, [0, 232], [500, 50]),
            label("tipTitle", "", 34, [0, 96], [520, 150], "#2B4C6FFF"),
            label("lb_notip", "", 30, [0, -12], [520, 50], "#E4574CFF", key=None),
            pill_button("btnYes", "Yes", [130, -120], [binding("PopupCanvas/TipPanel", "yesHandler")], 220,
                        color="#3FB37FFF", word=False),
            pill_button("btnNo", "No", [-130, -120], [binding("PopupCanvas/TipPanel", "noHandler")], 220,
                        color="#8A9BB0FF", word=False),
            pill_button("btnBuy", "Get more hints", [0, -206], [binding("PopupCanvas/TipPanel", "buyNow")], 300, 64,
                        color="#F2A93BFF", size=26),
        ], size=(600, 520), pos=(720, 40), name="bg")])
    win_path = "PopupCanvas/panelWin"
    win = node("panelWin", [stretch(), {"type": "WinPopup", "btnNext": win_path + "/card/btnNext",
                                        "text": win_path + "/card/winTitle", "effect": "effect"}], [dim(), card([
        label("header", "Well done!", 32, [0, 312], [500, 50]),
        label("winTitle", "You passed level 1", 42, [0, 170], [540, 70], "#2B4C6FFF", word=False, fit=26),
        round_button("btnRank", "icon_trophy", [-236, 296], [binding(win_path, "onShowRanking")], 76,
                     icon_color="#F2A93BFF"),
        node("stars", [rect([420, 130], [0, 40])], [
            node("s1", [rect([110, 110], [-130, -6]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
            node("s2", [rect([140, 140], [0, 14]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
            node("s3", [rect([110, 110], [130, -6]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_gold"})]),
        ]),
        label("lb_winMoves", "", 26, [0, -28], [520, 36], "#4A6380FF", fit=18),
        # What the stars ask for, or that a hint was used: empty after a three-star solve.
        label("lb_winNote", "", 20, [0, -62], [540, 30], "#B0662AFF", word=False, fit=13),
        pill_button("btnNext", "Next", [0, -130], [binding(main, "OnContinueEventHandler")], 300, 104,
                    color="#3FB37FFF", size=40),
        pill_button("btnReplay", "Replay", [-115, -228], [binding(main, "OnReplayClick")], 210, 70,
                    color="#3D8FD6FF", size=28),
        pill_button("btnHome", "Menu", [115, -228], [binding(main, "loadMainScene")], 210, 70, color="#8A9BB0FF",
                    size=28),
        # Shown only after a win above par or with a hint.
        dict(pill_button("btnSolution", "Show best solution", [0, -294], [binding(main, "showSolution")], 400, 50,
                         color="#F2A93BFF", size=26, word="ShowSolution", fit=16), active=False),
    ], size=(600, 680), pos=(0, 20))], active=False)
    buy = node("panelBuyCoinC", [stretch(), {"type": "BuyHintPanel"}], [dim(), card([
        label("header", "Hints", 32, [0, 212], [500, 50]),
        label("buyTitle", "Need more hints?", 40, [0, 150], [520, 60], "#2B4C6FFF"),
        label("buyText", "Watch a video to get 2 hints", 30, [0, 50], [500, 110], "#4A6380FF"),
        pill_button("btnWatch", "Watch video", [0, -70], [binding("PopupCanvas/panelBuyCoinC", "watch")], 320, 100,
                    color="#3FB37FFF", size=34),
        round_button("btnClose", "icon_close", [262, 212], [binding("PopupCanvas/panelBuyCoinC", "close")], 64,
                     color="#E4574CFF", icon_color="#FFFFFFFF"),
    ], size=(600, 480))], active=False)
    popups = canvas("PopupCanvas", [tip_panel, win, buy], order=10)
    # World objects, so the effects keep their size in world units.
    effects = [node("StarDrop1", template="gravenix/prefab/StarDrop1"),
               node("StarDrop2", template="gravenix/prefab/StarDrop2"),
               node("effect", template="gravenix/prefab/Confetti")]
    # The banner at the bottom, the interstitial shown on continuing after wins, the rewarded hint video.
    ads = node("Ads", [{"type": "AdManager"}, {"type": "Ad_Popup"}, {"type": "Ad_Rewand"}])
    # Services first: the bus, the text table and the audio are awake before the panels that use them.
    return {"objects": services() + [camera(), canvas("Canvas", [game_panel]), popups] + effects + decorations()
                + [ads]}
