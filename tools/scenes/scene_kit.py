# Building blocks of the scene files: rect transforms, nodes, texts, buttons, canvases, bindings.
import json
import os

LANGUAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'localize', 'languages')


def _english_words():
    with open(os.path.join(LANGUAGES, '10.json'), encoding='utf-8') as f:
        words = json.load(f)['words']
    return {t: w for w, t in words.items()}


# A caption is the English text of a word: the scene carries the English and a LocalizeText that shows the
# player's language. A caption no word has fails the generator, so no English text reaches a scene unseen.
WORD_OF = _english_words()

# The scenes a developer opens with --scene (Board, Demo, KitDemo) keep their English captions as they stand.
developer_scene = False


def localized_word(t, word=None):
    """The word a caption t shows: word itself when given, none for word=False (a text the code fills, or
    one without letters), otherwise the word whose English text is t."""
    if word is False or developer_scene or not any(c.isalpha() for c in t):
        return None
    if word:
        return word
    if t not in WORD_OF:
        raise SystemExit("scene text %r is no word's English text: add the word to tools/localize/words.txt and "
                         "its texts to every file of assets/localize/languages, or pass word=False" % t)
    return WORD_OF[t]



def rect(size=None, pos=None, amin=None, amax=None, pivot=None):
    r = {"type": "RectTransform"}
    if amin is not None:
        r["anchorMin"] = amin
    if amax is not None:
        r["anchorMax"] = amax
    if pivot is not None:
        r["pivot"] = pivot
    r["sizeDelta"] = size if size is not None else [0, 0]
    if pos is not None:
        r["anchoredPosition"] = pos
    return r


def stretch():
    return rect([0, 0], None, [0, 0], [1, 1])


def node(name, comps=None, children=None, active=True, **kw):
    n = {"name": name}
    if not active:
        n["active"] = False
    n.update(kw)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def fix_image(c):
    # "type" names the component in data files, so the image's own type is "imageType".
    if c.pop("sliced", False):
        c["imageType"] = 1
    c.setdefault("raycastTarget", False)
    return c


def text(t, size=32, color="#FFFFFFFF", align=4, key=None, wrap=True, word=None, args=None, fit=None):
    """fit: the smallest size a caption may shrink to, on one line, where a language's words run long."""
    comps = [{"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
              "raycastTarget": False}]
    if fit:
        comps[0].update({"wrap": False, "bestFit": True, "minSize": fit, "maxSize": size})
    if key:
        comps.append({"type": "TextLocalizer", "key": key})
    elif localized_word(t, word):
        loc = {"type": "LocalizeText", "word": localized_word(t, word)}
        if args:
            loc["args"] = args
        comps.append(loc)
    return comps


def label(name, t, size, pos, box, color="#FFFFFFFF", amin=(0.5, 0.5), amax=None, key=None, align=4, word=None,
          fit=None):
    return node(name, [rect(box, pos, list(amin), list(amax or amin))] + text(t, size, color, align, key,
                                                                              word=word, fit=fit))


def binding(target, method, arg=None):
    b = {"target": target, "method": method}
    if arg:
        b["arg"] = arg
    return b


def press(on_click, pressed_color, pressed_scale, shrink):
    # A shrinking button takes 90 % of its own size while held (on real time) instead of the tint's shrink.
    if shrink:
        return {"type": "ShrinkButton", "pressedColor": pressed_color, "onClick": on_click}
    return {"type": "Button", "pressedScale": pressed_scale, "pressedColor": pressed_color, "onClick": on_click}


def round_button(name, icon, pos, on_click, size=132, color="#FFFFFFFF", icon_color="#2B4C6FFF", amin=(0.5, 0.5),
                 children=None, shrink=True):
    return node(name, [rect([size, size], pos, list(amin), list(amin)),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "color": color,
                                  "raycastTarget": True}),
                       press(on_click, "#D8E2ECFF", 0.92, shrink)],
                [node("icon", [rect([size * 0.52, size * 0.52]),
                               fix_image({"type": "Image", "sprite": "gravenix/ui/" + icon, "color": icon_color})])]
                + (children or []))


def pill_button(name, caption, pos, on_click, width=260, height=96, color="#3FB37FFF", key=None, amin=(0.5, 0.5),
                size=34, shrink=True, word=None, fit=None):
    return node(name, [rect([width, height], pos, list(amin), list(amin)),
                       {"type": "Image", "sprite": "Pelmora/sprite/button", "color": color, "imageType": 1,
                        "raycastTarget": True},
                       press(on_click, "#D0D0D0FF", 0.94, shrink)],
                [node("label", [stretch()] + text(caption, size, "#FFFFFFFF", 4, key, word=word, fit=fit))])


def camera():
    return node("Main Camera", [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#16324AFF"}],
                tag="MainCamera", pos=[0, 0, -10])


def canvas(name, children, mode=1, order=0, extra=None):
    comps = [{"type": "Canvas", "renderMode": mode, "sortingOrder": order},
             {"type": "CanvasScaler", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5}]
    return node(name, comps + (extra or []), children)


def board(size=672, pos=(0, 40)):
    return node("boardRoot", [rect([size, size], list(pos))], [
        node("boardArt", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/sprite/board",
                                                "raycastTarget": False})]),
        node("chessboard", [rect([600, 600]), {"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}]),
        node("gridContainerori", [rect([0, 0])]),
        node("gravenix", [rect([0, 0]), {"type": "gravenix"}]),
    ])


def services():
    return [node("music", template="gravenix/prefab/music"),
            node("MasterAudio", template="gravenix/prefab/MasterAudio"),
            node("EventManager", [{"type": "EventManager"}]),
            node("Localization", [{"type": "Localization", "languages": ["gravenix/localization/English",
                                                                         "gravenix/localization/French"]}]),
            node("UI", template="Pelmora/prefab/UI"),
            node("Pools", template="Pelmora/prefab/Pools"),
            node("GooglePlayGame", template="Pelmora/prefab/GooglePlayGame")]


def dim():
    return node("dim", [stretch(), {"type": "Image", "color": "#0A1A2AB0", "raycastTarget": True}])


def card(children, size=(600, 480), pos=(0, 40), name="card"):
    return node(name, [rect(list(size), list(pos)),
                       {"type": "Image", "sprite": "Pelmora/sprite/dialog_bg", "imageType": 1,
                        "raycastTarget": True}], children)
