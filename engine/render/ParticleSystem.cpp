// Particle emission, motion and batched drawing.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/NumberRange.h"
#include "engine/core/Random.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/render/TextureCache.h"

namespace gx {

// Emits particles in bursts and at a steady rate, moves and ages them, and draws the living ones
// as one batch of turned, tinted squares. Enabling a system lists it with the service that calls
// Simulate, while Play seeds its random stream and fires the first burst. Simulate emits before it
// moves, so new particles take part in the same step. Emission, bounds and drawing must agree on
// worldSpace, which decides the space positions are stored in.
GX_REGISTER(ParticleSystem) {
  Graphic::describe(t);
  t.field("duration", &ParticleSystem::duration)
      .field("looping", &ParticleSystem::looping)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startRotation", &ParticleSystem::startRotation)
      .field("angularVelocity", &ParticleSystem::angularVelocity)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("endSizeScale", &ParticleSystem::endSizeScale)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("burstCount", &ParticleSystem::burstCount)
      .field("emissionRate", &ParticleSystem::emissionRate)
      .field("shape", &ParticleSystem::shape)
      .field("radius", &ParticleSystem::radius)
      .field("angle", &ParticleSystem::angle)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .field("sprite", &ParticleSystem::sprite);
}

float ParticleSystem::rand01() {
  // xorshift64*: a private stream, so other users of gx::Random do not shift this one.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
  return static_cast<float>((rng_ * 2685821657736338717ULL) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::OnEnable() {
  ParticleSimulation::get().add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  ParticleSimulation::get().remove(this);
  Clear();
  playing_ = emitting_ = false;
}

void ParticleSystem::Play() {
  // The + 1 keeps the state from being zero, where the xorshift would stay stuck. Particles still
  // alive from an earlier Play are kept.
  rng_ = static_cast<std::uint64_t>(Random::Range(1, 0x7fffffff)) * 2654435761ULL + 1;
  playing_ = emitting_ = true;
  time_ = 0;
  pending_ = 0;
  emit(burstCount);
}

void ParticleSystem::Stop() {
  emitting_ = false;
  playing_ = !particles_.empty();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::emit(int n) {
  // The room left is negative when maxParticles was lowered below the live count; nothing is
  // emitted then.
  n = std::min(n, std::max(0, maxParticles) - static_cast<int>(particles_.size()));
  if (n <= 0) return;
  Affine m = transform().localToWorld();
  for (int i = 0; i < n; ++i) {
    Vec3 pos{}, dir{0, 1, 0};
    float a = 0;
    switch (shape) {
      case ParticleShape::Point:
        a = rand01() * 360 * kDeg2Rad;
        dir = {std::cos(a), std::sin(a), 0};
        break;
      case ParticleShape::Circle: {
        a = rand01() * 360 * kDeg2Rad;
        dir = {std::cos(a), std::sin(a), 0};
        // The square root spreads points evenly over the disc: a quarter land within half the
        // radius, where a plain random factor would put half of them.
        pos = dir * (radius * std::sqrt(rand01()));
        break;
      }
      case ParticleShape::Cone:
        // With angle 25 the direction lies between 65 and 115 degrees, 90 being straight up.
        a = (90 + (rand01() * 2 - 1) * angle) * kDeg2Rad;
        dir = {std::cos(a), std::sin(a), 0};
        pos = {(rand01() * 2 - 1) * radius, 0, 0};
        break;
    }
    Particle p;
    p.vel = dir * range(startSpeed);
    p.pos = pos;
    if (worldSpace) {
      p.pos = m.apply(pos);
      p.vel = m.applyVector(p.vel);
    }
    // The floor keeps maxLife above zero, as draw divides by it.
    p.maxLife = p.life = std::max(0.01f, range(startLifetime));
    p.size = range(startSize);
    p.rot = range(startRotation);
    p.spin = range(angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  if (emitting_) {
    time_ += dt;
    // No more than the system can hold is ever owed, so a huge or broken rate cannot overflow the count.
    const float room = static_cast<float>(std::max(0, maxParticles));
    pending_ = std::clamp(pending_ + emissionRate * dt, 0.f, room);
    // NaN slips through the clamp and would otherwise stay in pending_ for good.
    if (!std::isfinite(pending_)) pending_ = 0;
    int n = wholeNumber<int>(pending_).value_or(0);
    // The fraction carries over: 1.5 owed emits one and leaves 0.5. Particles that emit has no
    // room for are dropped, not owed.
    pending_ -= static_cast<float>(n);
    emit(n);
    if (time_ >= duration) {
      if (looping && duration > 0) {
        // Keeps the overshoot, so 1.25 with duration 1 goes on from 0.25. A step spanning several
        // loops still fires one burst.
        time_ = std::fmod(time_, duration);
        emit(burstCount);
      } else {
        emitting_ = false;
      }
    }
  }
  // Velocity changes before position. Without worldSpace this pulls along the object's own y axis.
  float g = gravityModifier * 9.81f * dt;
  for (auto& p : particles_) {
    p.vel.y -= g;
    p.pos += p.vel * dt;
    p.rot += p.spin * dt;
    p.life -= dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
  playing_ = emitting_ || !particles_.empty();
}

bool ParticleSystem::worldBounds(Bounds& out) const {
  if (particles_.empty()) return false;
  Affine m = worldSpace ? Affine{} : transform().localToWorld();
  bool first = true;
  for (auto& p : particles_) {
    Vec3 c = m.apply(p.pos);
    float h = p.size * std::max(1.f, endSizeScale);
    if (first) out = {c, c};
    first = false;
    out.min = {std::min(out.min.x, c.x - h), std::min(out.min.y, c.y - h), c.z};
    out.max = {std::max(out.max.x, c.x + h), std::max(out.max.y, c.y + h), c.z};
  }
  return true;
}

void ParticleSystem::draw(Painter& p) {
  if (particles_.empty()) return;
  SDL_Texture* tex = sprite ? TextureCache::get().of(sprite.get()) : TextureCache::get().white();
  // World-space particles were already transformed when emitted, so only the view applies to them.
  Affine m = p.view() * (worldSpace ? Affine{} : transform().localToWorld());
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  Color t = drawColor();
  for (auto& q : particles_) {
    // Runs from 0 at birth towards 1 at death; Simulate has erased those with no life left.
    float k = 1 - q.life / q.maxLife;
    Color c = Color::lerp(startColor, endColor, k);
    SDL_Color col{ch(c.r * t.r), ch(c.g * t.g), ch(c.b * t.b), ch(c.a * t.a)};
    if (col.a == 0) continue;
    // Half the side: size 0.2 with endSizeScale 3 at k 0.5 gives 0.2 * 2 / 2 = 0.2.
    float h = q.size * (1 + (endSizeScale - 1) * k) / 2;
    float cs = std::cos(q.rot * kDeg2Rad) * h, sn = std::sin(q.rot * kDeg2Rad) * h;
    // The turned corners go bottom left, top left, top right, bottom right; us, vs and the two
    // triangles below rely on that order.
    Vec3 corner[4] = {{-cs + sn, -sn - cs, 0}, {-cs - sn, -sn + cs, 0}, {cs - sn, sn + cs, 0}, {cs + sn, sn - cs, 0}};
    const float us[4] = {0, 0, 1, 1}, vs[4] = {1, 0, 0, 1};
    int base = static_cast<int>(verts.size());
    for (int i = 0; i < 4; ++i) {
      Vec3 w = m.apply(q.pos + corner[i]);
      verts.push_back({{w.x, w.y}, col, {us[i], vs[i]}});
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  p.geometry(tex, verts, idx);
}

}  // namespace gx
