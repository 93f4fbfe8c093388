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

# two-cell blocks: warm tones; three-cell blocks: cool tones
WARM = {'': hexc('#F2A33A'), '_b': hexc('#F07F3C'), '_c': hexc('#F4C94E')}
COOL = {'': hexc('#2EA69B'), '_b': hexc('#3F7FD2'), '_c': hexc('#8463CC')}

CAR = {'red': hexc('#E4483F'), 'blue': hexc('#3F7FD2'), 'yellow': hexc('#F4C14A')}
