// Short-lived sprites or coloured quads emitted in bursts and streams: star bursts, confetti, sparks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Graphic.h"
#include "engine/render/WorldRenderers.h"

namespace gx {

enum class ParticleShape { Point = 0, Circle = 1, Cone = 2 };

// Runs on game time. Each Play draws one seed from gx::Random, so a run with the same seed shows the
// same particles. Ranges are (min, max) pairs picked uniformly per particle.
class ParticleSystem : public Graphic {
 public:
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  Vec2 startLifetime{1, 1};
  Vec2 startSpeed{2, 2};
  Vec2 startSize{0.2f, 0.2f};  // world units
  Vec2 startRotation{0, 0};    // degrees
  Vec2 angularVelocity{0, 0};  // degrees per second
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float endSizeScale = 1;
  // Multiples of 9.81 world units per second squared, downwards.
  float gravityModifier = 0;
  int burstCount = 10;
  float emissionRate = 0;  // particles per second while emitting
  ParticleShape shape = ParticleShape::Point;
  float radius = 0.5f;
  float angle = 25;  // cone half-angle in degrees around the object's up
  int maxParticles = 1000;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  std::shared_ptr<const Sprite> sprite;

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances the simulation; the particle system service calls it with game time each frame.
  void Simulate(float dt);

  void draw(Painter& p) override;
  bool worldBounds(Bounds& out) const override;
  bool isWorldRenderer() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Particle {
    Vec3 pos, vel;
    float life, maxLife, size, rot, spin;
  };
  float rand01();
  float range(Vec2 r) { return r.x + (r.y - r.x) * rand01(); }
  void emit(int n);
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false;
  float time_ = 0, pending_ = 0;
  std::uint64_t rng_ = 1;
  WorldRenderers::Entry worldEntry_{this};
};

}  // namespace gx
