// The name table behind keyNamed: letters and digits by themselves, the rest by a word.
#include "engine/input/KeyNames.h"

#include <utility>

namespace gx {

KeyCode keyNamed(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  static constexpr std::pair<std::string_view, KeyCode> words[] = {
      {"back", KeyCode::Escape},     {"escape", KeyCode::Escape},       {"enter", KeyCode::Return},
      {"return", KeyCode::Return},   {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},
      {"space", KeyCode::Space},     {"delete", KeyCode::Delete},       {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},         {"down", KeyCode::DownArrow},
      {"menu", KeyCode::Menu},       {"shift", KeyCode::Shift},         {"ctrl", KeyCode::Control},
      {"alt", KeyCode::Alt},         {"f11", KeyCode::F11},
  };
  for (auto [word, key] : words)
    if (word == name) return key;
  return KeyCode::None;
}

}  // namespace gx
