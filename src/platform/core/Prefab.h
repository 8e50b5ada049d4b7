#pragma once
// An object template: a factory that builds a fresh object tree with the scene
// author's values, at the origin and without a parent; Scene::Instantiate places it.
#include <functional>
#include <string>

namespace arena {

class GameObject;
class Scene;

struct Prefab {
  std::string name;
  std::function<GameObject&(Scene&)> build;
};

}  // namespace arena
