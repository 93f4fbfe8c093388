// The game's own key-to-text table, one table per language read from "key = text" resources.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/common/Singleton.h"

namespace gravenix {

class Localization : public Singleton<Localization> {
 public:
  using Table = std::map<std::string, std::string>;

  // Set in the scene; index 0 is the language the game uses.
  std::vector<std::shared_ptr<const gx::TextAsset>> languages;
  // By resource name; none until the first language is set.
  std::optional<std::map<std::string, Table>> data;
  std::optional<Table> CurrentData;

  void Generate();
  void SetLanguage(int id);
  std::string GetString(const std::string& key);
  // The scene's table; the key itself when the scene has none.
  static std::string Get(const std::string& key);

  // Callbacks run on every language change while their owner lives; the handle unsubscribes.
  int Subscribe(const gx::Object& owner, std::function<void()> callback);
  void Unsubscribe(int handle);

  // One resource's text as a table; exposed so text files can be checked without a scene.
  static Table parse(const std::string& text, const std::string& resourceName = "");
  // The name a resource is known by in `data`: the last part of its path.
  static std::string resourceName(const gx::TextAsset& asset);

 private:
  void notify();

  struct Subscriber {
    int handle;
    std::weak_ptr<const void> owner;
    std::function<void()> callback;
  };
  std::vector<Subscriber> onLocalize;
  int nextHandle_ = 1;
};

}  // namespace gravenix
