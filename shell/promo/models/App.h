// One app of the maker's cross-promotion list.
#pragma once

#include <string>

namespace gravenix {

class App {
 public:
  App() = default;
  App(int id, std::string name, std::string package, std::string icon, int priority)
      : id(id), name(std::move(name)), package(std::move(package)), icon(std::move(icon)), priority(priority) {}

  int Id() const { return id; }
  void Id(int v) { id = v; }
  const std::string& Name() const { return name; }
  void Name(std::string v) { name = std::move(v); }
  const std::string& Package() const { return package; }
  void Package(std::string v) { package = std::move(v); }
  const std::string& Icon() const { return icon; }
  void Icon(std::string v) { icon = std::move(v); }
  int Priority() const { return priority; }
  void Priority(int v) { priority = v; }

  int id = 1;
  std::string name = "Animal";
  std::string package = "Animal";
  std::string icon = "icon_animal";
  int priority = 1;
};

}  // namespace gravenix
