// Creating object trees from templates, scene files and live objects.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace gx {

// A copy of a template as a child of parent, keeping the template's local placement
// (at the root of the active scene when parent is null). Named like the template with "(Clone)".
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<const Prefab>& prefab, GameObject* parent = nullptr);
// A copy placed at a world position and rotation.
GameObject* Instantiate(const Prefab& prefab, Vec3 worldPos, float rotation, GameObject* parent = nullptr);
// A copy of a live object with its components' fields; references inside the copied tree point to the copy.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vec3 worldPos, float rotation, GameObject* parent = nullptr);

// Builds the roots of a scene file into a scene (used as the engine's scene builder).
bool buildSceneFromData(Scene& scene, const Json& data, const std::string& where);
// Installs the scene-file builder into the engine.
void installSceneFiles();

// The data form of a live tree, as a template file would hold it.
Json serializeObject(GameObject& root);

}  // namespace gx
