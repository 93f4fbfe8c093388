// Anchors the game library so it always has at least one object file.
namespace gravenix { int registryAnchor = 0; }
