// Keys the game asks about; Escape is also what the phone's back key reports.
#pragma once

namespace gx {

enum class KeyCode {
  None = 0,
  Escape,  // Escape, and the Android back key
  Return,
  Backspace,
  Tab,
  Space,
  Delete,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Menu,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  // Either of the pair: a shortcut does not care which hand holds it.
  Shift,
  Control,
  Alt,
  F11,
  Count
};

}  // namespace gx
