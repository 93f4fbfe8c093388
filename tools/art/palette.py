# The one palette every generated sprite draws from, so the whole game stays in harmony.
from gfx import hexc

NAVY = hexc('#1B3347')        # deep background accent
TEAL_DEEP = hexc('#1F5560')
SHADOW = hexc('#162033')      # colour of all drop shadows
INK = hexc('#2A2438')         # darkest line colour

FLOOR = hexc('#F6ECD9')       # warm cream board floor
FLOOR_TILE = hexc('#EFE1C8')
FLOOR_LINE = hexc('#DCC7A3')
FRAME = hexc('#D9B483')       # sand frame
FRAME_LIGHT = hexc('#ECD2A6')
FRAME_DARK = hexc('#A98156')

KEY_RED = hexc('#E4483F')
EXIT_GREEN = hexc('#3CC48A')
GOLD = hexc('#FFC93C')

# Two-cell blocks: warm tones; three-cell blocks: cool tones. Within a family the three differ in
# lightness, not just hue, and every one sits well below the cream floor, so the blocks stay apart
# (and apart from the red key) under protanopia, deuteranopia and tritanopia too.
WARM = {'': hexc('#F5C142'), '_b': hexc('#E07B2E'), '_c': hexc('#8A3E8C')}
COOL = {'': hexc('#2E9C88'), '_b': hexc('#4A62D0'), '_c': hexc('#1F2F5C')}

CAR = {'red': hexc('#E4483F'), 'blue': hexc('#3F7FD2'), 'yellow': hexc('#F4C14A')}

# The title lettering and the promo art keep the first block colours: they are pictures, never read
# against each other on the board.
TITLE_WARM = {'': hexc('#F2A33A'), '_b': hexc('#F07F3C'), '_c': hexc('#F4C94E')}
TITLE_COOL = {'': hexc('#2EA69B'), '_b': hexc('#3F7FD2'), '_c': hexc('#8463CC')}
