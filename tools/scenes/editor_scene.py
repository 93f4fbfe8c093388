# The level editor scene "LevelEditor": the board, the palette, the level line and the test-play board.
from scene_kit import *  # noqa: F401,F403

BOARD = 560          # canvas units across the editing board, whatever its cell count
BOARD_LL = (-280, -140)  # its lower-left corner, the position of cell (0, 0)
FLOOR_PX = 1200      # pixels across every editor floor sprite (tools/art/editor_art.py)
PPU = 200
CELL = 50            # canvas units per cell of a palette piece
PALETTE_Y = -345     # lower edge of the palette pieces


def text_button(name, caption, pos, on_click, size=76, amin=(0.5, 1)):
    # A round kit button with a sign on it instead of an icon.
    return node(name, [rect([size, size], pos, list(amin), list(amin)),
                       fix_image({"type": "Image", "sprite": "Pelmora/sprite/button_round", "raycastTarget": True}),
                       {"type": "Button", "pressedScale": 0.92, "pressedColor": "#D8E2ECFF", "onClick": on_click}],
                [node("label", [stretch()] + text(caption, 54, "#2B4C6FFF"))])


def piece(name, spr, x, w_cells, h_cells):
    # Block sprites are one local unit per cell, pivot lower-left like the pieces on the board.
    return node(name, [{"type": "SpriteRenderer", "sprite": spr, "sortingOrder": 6}, {"type": "DragInEditor"}],
                pos=[x, PALETTE_Y, 0], scale=[CELL, CELL, 1])


def editor_scene():
    canvas_path = "Canvas"
    floor_scale = BOARD / FLOOR_PX * PPU
    size_row = [
        label("sizeCaption", "Board size", 26, [-220, -165], [220, 40], "#FFFFFFC0", amin=(0.5, 1), fit=15),
        text_button("btnMinus", "-", [-70, -165], [binding(canvas_path, "Minus")]),
        label("txtSize", "5", 46, [20, -165], [90, 70], amin=(0.5, 1)),
        text_button("btnPlus", "+", [110, -165], [binding(canvas_path, "plus")]),
        pill_button("btnClear", "Clear", [255, -165], [binding(canvas_path, "clearAll")], 150, 72,
                    color="#E4574CFF", amin=(0.5, 1), size=28),
    ]
    board_world = [
        node("editorFrame", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/editor_frame", "sortingOrder": 1}],
             pos=[BOARD_LL[0] + BOARD / 2, BOARD_LL[1] + BOARD / 2, 0],
             scale=[floor_scale, floor_scale, 1]),
        node("editorBoard", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/editor_grid5", "sortingOrder": 2}],
             pos=[BOARD_LL[0], BOARD_LL[1], 0], scale=[floor_scale, floor_scale, 1]),
        node("placeRect", [{"type": "SpriteRenderer", "sprite": "gravenix/sprite/editor_place", "sortingOrder": 3}],
             pos=[-999999, 0, 0], scale=[BOARD / 5 / 200 * PPU, BOARD / 5 / 200 * PPU, 1]),
        node("container", pos=[0, 0, 0]),
    ]
    tray = node("paletteTray", [rect([680, 205], [0, -270]),
                                fix_image({"type": "Image", "sprite": "gravenix/sprite/editor_tray", "imageType": 1})])
    palette = node("palette", pos=[0, 0, 0], children=[
        piece("blocks1", "gravenix/sprite/block_key", -310, 2, 1),
        piece("blocks2", "gravenix/sprite/block_h2", -180, 2, 1),
        piece("blocks3", "gravenix/sprite/block_v2", -50, 1, 2),
        piece("blocks4", "gravenix/sprite/block_h3", 30, 3, 1),
        piece("blocks5", "gravenix/sprite/block_v3", 240, 1, 3),
    ])
    palette_hint = label("paletteHint", "Drag pieces onto the board; drop one off it to remove it", 20,
                         [-70, -188], [520, 30], "#FFFFFFB0", fit=13)
    json_text = node("jsonText", [rect([-28, -20], None, [0, 0], [1, 1])] + [
        {"type": "Text", "text": "", "fontSize": 16, "color": "#2B4C6FFF", "alignment": 0, "wrap": True,
         "bestFit": True, "minSize": 7, "maxSize": 16, "raycastTarget": False}])
    json_field = node("JsonField", [rect([660, 128], [0, -440]),
                                    fix_image({"type": "Image", "sprite": "Pelmora/sprite/button", "color": "#FFF8EEFF",
                                               "imageType": 1, "raycastTarget": True}),
                                    {"type": "InputField", "textComponent": "Canvas/editorScene/JsonField/jsonText"}],
                      [json_text])
    verdict = node("txtVerdict", [rect([660, 36], [0, -528])] + text("", 26, "#FFE27AFF") +
                   [{"type": "SolverVerdict"}])
    copy = pill_button("btnCopy", "Copy line", [-200, 50], [binding(canvas_path, "copyLevel")], 220, 72,
                       color="#3F7FD2FF", amin=(0.5, 0), size=28, word=False)
    editor_half = node("editorScene", [stretch()],
                       size_row + [tray] + board_world + [palette, palette_hint, json_field, verdict, copy])

    test_board = node("boardRoot", [rect([600, 600], [0, 130])], [
        node("testFrame", [rect([644, 644]), fix_image({"type": "Image", "sprite": "gravenix/sprite/editor_frame"})]),
        node("testGridArt", [rect([600, 600]), fix_image({"type": "Image", "sprite": "gravenix/sprite/editor_grid5"})]),
        node("chessboard", [rect([600, 600]), {"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}]),
        node("gridContainerori", [rect([0, 0])]),
        node("gravenix", [rect([0, 0]), {"type": "gravenix"}]),
    ])
    # The game panel's counters: moves made and the solver's par, kept up by the same MovePanel.
    counters = [
        label("movesTitle", "MOVES", 22, [-90, 400], [140, 30], "#FFFFFFB0", amin=(0.5, 0), fit=14),
        label("lb_moves", "0", 40, [-90, 360], [140, 48], amin=(0.5, 0)),
        label("parTitle", "PAR", 22, [90, 400], [140, 30], "#FFFFFFB0", amin=(0.5, 0), fit=14),
        label("lb_par", "-", 40, [90, 360], [140, 48], "#FFE08AFF", amin=(0.5, 0)),
    ]
    # After a win: our solver's solution of the level, played on the test board, with a way to stop it.
    solution = [
        dict(pill_button("btnSolution", "Show best solution", [-160, 50],
                         [binding("Canvas/testScene", "showSolution")], 300, 72, color="#F2A93BFF", amin=(0.5, 0),
                         size=24, word="ShowSolution", fit=14), active=False),
        node("solutionBar", [stretch()], [
            label("lb_solutionStep", "", 24, [0, -119], [660, 34], "#FFE08AFF", amin=(0.5, 1), fit=14),
            pill_button("btnStopSolution", "Stop", [-160, 50], [binding("Canvas/testScene", "stopSolution")], 300,
                        72, color="#E4574CFF", amin=(0.5, 0), size=28, word="StopSolution"),
        ], active=False),
    ]
    test_half = node("testScene", [stretch(), {"type": "EditorTest"}, {"type": "MovePanel"},
                                   {"type": "SolutionShow", "bar": "Canvas/testScene/solutionBar",
                                    "offer": "Canvas/testScene/btnSolution"}], [
        label("testCaption", "Test play: slide the blocks until the red one gets out", 26, [0, -160], [660, 40],
              "#FFFFFFD0", amin=(0.5, 1), fit=14),
    ] + counters + [test_board] + solution, active=False)

    title = label("title", "Level editor", 40, [0, -70], [500, 60], amin=(0.5, 1))
    # The editor sets both captions: "Play" or "Edit", "Copy line" or "Copied".
    play = pill_button("btnPlay", "Play", [200, 50], [binding(canvas_path, "play")], 220, 72, color="#3FB37FFF",
                       amin=(0.5, 0), size=32, word=False)
    play["children"][0]["name"] = "playText"
    bg = node("bg", [stretch(), fix_image({"type": "Image", "sprite": "gravenix/ui/bg_game"})])
    editor = {"type": "LevelEditor", "txtSize": "Canvas/editorScene/txtSize", "container": "Canvas/editorScene/container",
              "chessBoard": "Canvas/editorScene/editorBoard", "jsonField": "Canvas/editorScene/JsonField",
              "editorScene": "Canvas/editorScene", "testScene": "Canvas/testScene",
              "playText": "Canvas/btnPlay/playText", "testGridArt": "Canvas/testScene/boardRoot/testGridArt",
              "verdict": "Canvas/editorScene/txtVerdict", "copyText": "Canvas/editorScene/btnCopy/label"}
    cam = node("gameCam", [{"type": "Camera", "orthographicSize": 6.4, "backgroundColor": "#16324AFF"},
                           # The view is the whole editor: panning would slide the board under a held piece.
                           {"type": "CameraControls", "sizeX": [-3.6, -6.4], "sizeY": [3.6, 6.4],
                            "bounds": [3.6, 6.4]}],
               tag="MainCamera", pos=[0, 0, -10])
    # No game-services sign-in here: the editor is a designer's tool.
    kit = [s for s in services() if s["name"] != "GooglePlayGame"]
    return {"objects": kit + [cam, canvas("Canvas", [bg, title, editor_half, test_half, play],
                                                 extra=[editor])]}
