# The kit's dialog templates under assets/Pelmora (and Prefads): confirm, pause, settings, rate, remove ads,
# more apps, leaderboard, and the main menu's promotion slot.
import json
import os

from scene_kit import *  # noqa: F401,F403

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')

INK = "#2B4C6FFF"
SOFT_INK = "#4A6380FF"
GREEN = "#3FB37FFF"
GREY = "#8A9BB0FF"
AMBER = "#F2A93BFF"
RED = "#E4574CFF"
BLUE = "#4C8BD9FF"


def header(caption, card_height, name="header", word=None):
    # The card's coloured band carries the dialog's name in white.
    return label(name, caption, 32, [0, card_height / 2 - 28], [440, 46], "#FFFFFFFF", word=word)


def dialog_root(name, comps, children):
    return node(name, [stretch(), {"type": "CanvasGroup", "alpha": 1}] + comps, children)


def close_button(name, target, method, pos, size=72):
    return round_button(name, "icon_close", pos, [binding(target, method)], size, color=RED, icon_color="#FFFFFFFF")


def icon_pill(name, caption, pos, method, width, color, icon, word=None):
    # A caption button with an icon at its left; the confirm dialog swaps both from the UI root's lists.
    return node(name, [rect([width, 96], pos),
                       {"type": "Image", "sprite": "Pelmora/sprite/button", "color": color, "imageType": 1,
                        "raycastTarget": True},
                       {"type": "Button", "pressedScale": 0.94, "pressedColor": "#D0D0D0FF",
                        "onClick": [binding(".", method)]}],
                [node("icon", [rect([46, 46], [-width / 2 + 46, 0]),
                               fix_image({"type": "Image", "sprite": "gravenix/ui/" + icon,
                                          "color": "#FFFFFFFF", "preserveAspect": True})]),
                 node("Text", [rect([width - 110, 80], [22, 0])] + text(caption, 32, word=word))])


def confirm():
    card_ = card([
        # Every text of the confirm dialog is given by the caller that opens it.
        header("Confirm", 420, "title", word=False),
        label("content", "Are you sure?", 30, [0, 50], [480, 150], SOFT_INK, word=False),
        icon_pill("buttonYes", "Yes", [130, -112], "onConfirmPostYes", 230, GREEN, "icon_check", word=False),
        icon_pill("buttonNo", "No", [-130, -112], "onConfirmPostNo", 230, GREY, "icon_close", word=False),
        close_button("buttonClose", ".", "onConfirmClose", [262, 182], 64),
    ], size=(580, 420), pos=(0, 0), name="bg")
    return dialog_root("DialogConfirm", [{
        "type": "DialogConfirmControl", "buttonClose": "bg/buttonClose", "buttonYes": "bg/buttonYes",
        "buttonNo": "bg/buttonNo", "title": "bg/title", "content": "bg/content", "btnYes_txt": "bg/buttonYes/Text",
        "btnNo_txt": "bg/buttonNo/Text", "btnYes_icon": "bg/buttonYes/icon", "btnNo_icon": "bg/buttonNo/icon"}],
        [dim(), card_])


def pause():
    def tool(name, icon, x, method, caption, color="#FFFFFFFF", icon_color=INK):
        return [round_button(name, icon, [x, -150], [binding(".", method)], 112, color=color, icon_color=icon_color),
                label(name + "Caption", caption, 24, [x, -226], [130, 34], SOFT_INK, fit=15)]
    card_ = card([
        node("badge", [rect([120, 120], [0, 250]),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "color": AMBER})],
             [node("icon", [rect([64, 64]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_pause",
                                                       "color": "#FFFFFFFF"})])]),
        label("title", "Pause", 46, [0, 140], [480, 64], INK),
        label("hint", "Take a breath. The board will wait.", 26, [0, 82], [480, 40], SOFT_INK),
        pill_button("btnResume", "Resume", [0, -10], [binding(".", "onResumeClick")], 360, 110, GREEN, size=42),
    ] + tool("btnRestart", "icon_retry", -195, "onRestartClick", "Restart")
      + tool("btnExit", "icon_home", -65, "onExitClick", "Menu")
      + tool("btnSetting", "icon_settings", 65, "onSettingClick", "Settings")
      + tool("btnRank", "icon_trophy", 195, "onRankClick", "Ranking", icon_color="#F2A93BFF"),
        size=(600, 640), pos=(0, 0), name="bg")
    return dialog_root("DialogPause", [{"type": "DialogPause"}], [dim(), card_])


def switch(name, target, method, pos):
    return node(name, [rect([150, 76], pos),
                       {"type": "Image", "sprite": "Pelmora/sprite/button", "imageType": 1, "color": "#C5CFDAFF",
                        "raycastTarget": True},
                       {"type": "Toggle", "isOn": True, "graphic": "bg/%s/on" % name, "graphicTree": True,
                        "onValueChanged": [binding(target, method)]}], [
        node("knobOff", [rect([60, 60], [-36, 0]),
                         fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round"})]),
        node("on", [stretch(), {"type": "Image", "sprite": "Pelmora/sprite/button", "imageType": 1,
                                "color": GREEN, "raycastTarget": False}], [
            node("knob", [rect([60, 60], [36, 0]),
                          fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round"})])]),
    ])


def setting_row(name, icon, caption, y, method):
    return node(name, [rect([480, 100], [0, y])], [
        node("icon", [rect([64, 64], [-200, 0]), fix_image({"type": "Image", "sprite": "gravenix/ui/" + icon,
                                                              "color": INK})]),
        label("caption", caption, 32, [-40, 0], [220, 60], INK, align=3),
    ])


def setting():
    # Sign-in and the leaderboards sit here, where a player whose sign-in at start failed looks for them.
    login = pill_button("btnLogin", "", [0, -90], [binding("bg/btnLogin", "onClick")], 460, 80, BLUE, size=26)
    login["components"].append({"type": "LoginButton", "txt": "bg/btnLogin/label", "btnLogin": "bg/btnLogin"})
    card_ = card([
        header("Settings", 880, "title"),
        setting_row("rowMusic", "icon_music_on", "Music", 270, "onToggleMusicBG"),
        switch("toggleMusic", ".", "onToggleMusicBG", [165, 270]),
        setting_row("rowSound", "icon_sound_on", "Sound", 160, "onToggleSoundEffect"),
        switch("toggleSoundEffect", ".", "onToggleSoundEffect", [165, 160]),
        pill_button("btnLeaderboards", "Leaderboard", [0, 30], [binding(".", "showLeaderboards")], 360, 88, GREEN,
                    size=32),
        login,
        pill_button("btnRate", "Rate the game", [0, -210], [binding(".", "rateGame")], 360, 88, AMBER, size=32),
        # Behind a confirmation: it forgets every solved level, star and best result.
        pill_button("btnStartOver", "Start over", [0, -330], [binding(".", "startOver")], 360, 88, RED, size=32),
        close_button("btnClose", ".", "Close", [270, 412], 64),
    ], size=(600, 880), pos=(0, 0), name="bg")
    return dialog_root("DialogSetting", [{"type": "DialogSetting", "toggleMusic": "bg/toggleMusic",
                                          "toggleSoundEffect": "bg/toggleSoundEffect"}], [dim(), card_])


def rate():
    stars = []
    for i in range(5):
        stars.append(node("star%d" % (i + 1), [rect([92, 92], [-200 + i * 100, 0]),
                                              {"type": "Image", "sprite": "gravenix/ui/icon_star_gold",
                                               "preserveAspect": True, "raycastTarget": True},
                                              {"type": "Button", "pressedScale": 0.85,
                                               "onClick": [binding(".", "onRatePress", str(i + 1))]}]))
    panel_rate = node("panelRate", [rect([560, 300], [0, 40])], [
        label("question", "Do you like the game?", 36, [0, 110], [520, 56], INK),
        label("ask", "Please choose your stars", 26, [0, 60], [520, 40], SOFT_INK),
        node("stars", [rect([520, 110], [0, -40])], stars),
    ])
    phrases = ["Too hard", "Too easy", "More levels"]
    # The phrase goes to the developer in English; its button shows it in the player's language.
    quick = [pill_button("quick%d" % i, p, [-180 + i * 180, -40], [binding(".", "addTextToFeedback", p)], 168, 60,
                         BLUE, size=24, fit=15) for i, p in enumerate(phrases)]
    panel_feedback = node("panelFeedback", [rect([560, 300], [0, 40])], [
        label("question", "How can we do better?", 34, [0, 120], [520, 56], INK, fit=22),
        node("editText", [rect([500, 110], [0, 40]),
                          {"type": "Image", "sprite": "Pelmora/sprite/panel", "imageType": 1,
                           "color": "#EEF2F7FF", "raycastTarget": True},
                          {"type": "InputField", "textComponent": "bg/panelFeedback/editText/Text",
                           "placeholder": "bg/panelFeedback/editText/Placeholder", "characterLimit": 300}], [
            node("Placeholder", [rect([470, 96])] + text("Write to the developer...", 26, "#8A9BB0FF", 0)),
            node("Text", [rect([470, 96])] + text("", 26, INK, 0)),
        ]),
    ] + quick, active=False)
    card_ = card([
        header("Rate the game", 640, "title"),
        panel_rate, panel_feedback,
        node("btnRate", [rect([340, 96], [0, -170]),
                         {"type": "Image", "sprite": "Pelmora/sprite/button", "color": GREEN, "imageType": 1,
                          "raycastTarget": True},
                         {"type": "Button", "pressedScale": 0.94, "onClick": [binding(".", "RateIt")]}],
             # DialogRate sets the caption: "Rate", then "Send to Developer".
             [node("tvwRate", [stretch()] + text("Rate", 32, word=False))]),
        pill_button("btnClose2", "Not now", [0, -262], [binding(".", "Close")], 220, 60, GREY, size=26),
        close_button("btnClose", ".", "Close", [280, 292], 64),
    ], size=(620, 640), pos=(0, 0), name="bg")
    return node("DialogRate", [stretch(), {
        "type": "DialogRate", "star1": "bg/panelRate/stars/star1", "star2": "bg/panelRate/stars/star2",
        "star3": "bg/panelRate/stars/star3", "star4": "bg/panelRate/stars/star4", "star5": "bg/panelRate/stars/star5",
        "star_Unselect": "gravenix/ui/icon_star_empty_grey", "star_Selected": "gravenix/ui/icon_star_gold",
        "panelRate": "bg/panelRate", "panelFeedback": "bg/panelFeedback", "btnClose2": "bg/btnClose2",
        "tvwRate": "bg/btnRate/tvwRate", "editText": "bg/panelFeedback/editText"}], [dim(), card_])


def remove_ad():
    card_ = card([
        header("Remove ads", 420, "title"),
        label("text", "Play without banners and videos.", 30, [0, 50], [480, 90], SOFT_INK),
        pill_button("btnOk", "Not now", [0, -110], [binding(".", "Close")], 320, 96, GREY, size=32),
    ], size=(580, 420), pos=(0, 0), name="bg")
    return node("DialogRemoveAd", [stretch(), {"type": "DialogRemoveAd"}], [dim(), card_])


def apps():
    card_ = card([
        header("More games", 760, "title"),
        label("subtitle", "From the makers of Gravenix", 28, [0, 300], [480, 40], SOFT_INK),
        label("status", "", 28, [0, 0], [480, 80], SOFT_INK),
        node("grid", [rect([560, 600], [0, -40]), {"type": "VerticalLayoutGroup", "spacing": 18,
                                                   "childAlignment": 1}]),
        close_button("btnClose", ".", "hide", [280, 352], 64),
    ], size=(620, 760), pos=(0, 0), name="bg")
    return node("DialogApps", [stretch(), {"type": "CanvasGroup", "alpha": 1},
                               {"type": "DialogApps", "grid": "bg/grid", "rowPrelab": "Pelmora/AppsRow",
                                "ItemPrelad": "Pelmora/AppsItem"}], [dim(), card_])


def apps_row():
    return node("row", [rect([560, 200]), {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4}])


def apps_item():
    return node("item", [rect([170, 200]), fix_image({"type": "Image", "color": "#FFFFFF00", "raycastTarget": True}),
                         {"type": "Button", "pressedScale": 0.92}], [
        node("frame", [rect([150, 150], [0, 22]),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/panel", "imageType": 1,
                                  "color": "#EEF2F7FF"})]),
        node("Image", [rect([128, 128], [0, 22]),
                       fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_empty_grey",
                                  "color": "#FFFFFF80", "preserveAspect": True})]),
        node("Text", [rect([170, 40], [0, -78])] + text("", 22, INK, 4, wrap=False)),
    ])


def ranking():
    def board_button(name, caption, y, method, color):
        return pill_button(name, caption, [0, y], [binding(".", method)], 400, 96, color, size=32)
    card_ = card([
        node("badge", [rect([120, 120], [0, 250]),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "color": AMBER})],
             [node("icon", [rect([70, 70]), fix_image({"type": "Image", "sprite": "gravenix/ui/icon_trophy",
                                                       "color": "#FFFFFFFF"})])]),
        label("title", "Leaderboard", 44, [0, 140], [480, 60], INK),
        board_button("btnEasy", "Easy", 40, "showLevelEasy", GREEN),
        board_button("btnMedium", "Medium", -70, "showLevelMedium", BLUE),
        board_button("btnHard", "Hard", -180, "showLevelHard", RED),
        close_button("btnClose", ".", "CloseClick", [260, 280]),
    ], size=(600, 660), pos=(0, 0), name="bg")
    return node("DialogRanking", [stretch(), {"type": "CanvasGroup", "alpha": 1}, {"type": "DialogRanking"}],
                [dim(), card_])


def promo_slot():
    # A main-menu slot: MainMenuAds fills "Image" with the app's icon and "Text" with its name.
    return node("slot", [rect([140, 170]), fix_image({"type": "Image", "color": "#FFFFFF00", "raycastTarget": True}),
                         {"type": "Button", "pressedScale": 0.92}, {"type": "appaditem"}], [
        node("frame", [rect([124, 124], [0, 18]),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/panel", "imageType": 1,
                                  "color": "#FFFFFFD8"})]),
        node("Image", [rect([108, 108], [0, 18]),
                       fix_image({"type": "Image", "sprite": "gravenix/ui/icon_star_empty_grey",
                                  "color": "#FFFFFF60", "preserveAspect": True})]),
        node("Text", [rect([150, 34], [0, -66])] + text("", 20, "#FFFFFFFF", 4, wrap=False), active=False),
    ])


def daily():
    # Four weeks of days, Monday first, the last row ending today; the code colours and numbers each cell.
    cells = [node("cell%d" % i, [rect([70, 62], [(i % 7 - 3) * 78, 20 - (i // 7) * 70]),
                                 {"type": "Image", "sprite": "Pelmora/sprite/button", "color": "#FFFFFFFF",
                                  "imageType": 1, "raycastTarget": False}],
                  [label("label", "", 26, [0, 0], [66, 50], INK, word=False)]) for i in range(28)]
    heads = [label("head%d" % i, day, 22, [(i - 3) * 78, 68], [74, 30], SOFT_INK, fit=14)
             for i, day in enumerate(["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"])]
    card_ = card([
        header("Daily puzzle", 900, "title"),
        label("date", "", 30, [0, 330], [520, 44], INK, word=False),
        label("par", "", 30, [0, 282], [520, 44], SOFT_INK, word=False),
        label("solved", "", 28, [0, 232], [560, 44], SOFT_INK, word=False, fit=18),
        node("calendar", [rect([560, 290], [0, 110])], heads + cells),
        label("streak", "", 34, [0, -160], [560, 50], GREEN, word=False, fit=20),
        label("longest", "", 28, [0, -210], [560, 44], SOFT_INK, word=False, fit=18),
        pill_button("btnPlay", "Play", [0, -320], [binding(".", "play")], 360, 100, GREEN, size=40),
        close_button("btnClose", ".", "Close", [280, 422], 64),
    ], size=(640, 900), pos=(0, 0), name="bg")
    return dialog_root("DialogDaily", [{"type": "DailyDialog"}], [dim(), card_])


def stats():
    def row(name, y, children):
        return node(name, [rect([560, 56], [0, y])], children)
    rows = [row("heads", 250, [label("solved", "Solved", 24, [70, 0], [180, 40], GREY, fit=14),
                               label("stars", "Stars", 24, [210, 0], [160, 40], GREY, fit=14)])]
    for d in range(5):
        rows.append(row("row%d" % d, 196 - d * 56, [
            label("name", "", 28, [-150, 0], [260, 44], INK, word=False, align=3, fit=16),
            label("solved", "", 28, [70, 0], [180, 44], INK, word=False),
            label("stars", "", 28, [210, 0], [160, 44], AMBER, word=False)]))
    figures = [("perfect", "Perfect solves (at par)"), ("hints", "Hints used"), ("moves", "Moves made"),
               ("streak", "Longest daily streak"), ("time", "Time played")]
    for i, (name, caption) in enumerate(figures):
        rows.append(row(name, -110 - i * 60, [
            label("caption", caption, 28, [-80, 0], [400, 44], SOFT_INK, align=3, fit=16),
            label("value", "", 30, [200, 0], [180, 44], INK, word=False, align=5)]))
    card_ = card([header("Statistics", 820, "title")] + rows
                 + [close_button("btnClose", ".", "Close", [280, 382], 64)], size=(640, 820), pos=(0, 0), name="bg")
    return dialog_root("DialogStats", [{"type": "StatsDialog"}], [dim(), card_])


TEMPLATES = {
    'Pelmora/DialogConfirm': confirm,
    'Pelmora/DialogPause': pause,
    'Pelmora/DialogSetting': setting,
    'Pelmora/DialogRate': rate,
    'Prefads/UI/DialogRemoveAd': remove_ad,
    'Pelmora/DialogApps': apps,
    'Pelmora/AppsRow': apps_row,
    'Pelmora/AppsItem': apps_item,
    'Pelmora/DialogRanking': ranking,
    'Pelmora/PromoSlot': promo_slot,
    'gravenix/prefab/DialogDaily': daily,
    'gravenix/prefab/DialogStats': stats,
}


def write_templates():
    for path, build in TEMPLATES.items():
        out = os.path.join(ASSETS, path + '.json')
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, 'w') as f:
            json.dump(build(), f, indent=1)
            f.write('\n')


if __name__ == '__main__':
    write_templates()
