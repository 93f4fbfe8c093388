// The list of the engine's behaviour types, registered by one explicit call; a type is one line.

#include "engine/EngineTypes.h"

#include "engine/core/TypeRegistry.h"

namespace gx {

// Fills the type registry with the engine's own behaviour types once per process: a static flag
// turns every later call into a no-op, so callers need not track whether it has already run, and
// calling again does not repeat the registrations.
void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  // Set before the first registration, so a call made while the list is still running returns at
  // once instead of starting it over.
  done = true;
  GX_TYPE(Animation);
  GX_TYPE(AudioListener);
  GX_TYPE(AudioSource);
  GX_TYPE(MasterAudio);
  GX_TYPE(PlaylistController);
  GX_TYPE(SoundVoice);
  GX_TYPE(BoxCollider2D);
  GX_TYPE(CircleCollider2D);
  GX_TYPE(ConstantForce2D);
  GX_TYPE(Rigidbody2D);
  GX_TYPE(Camera);
  GX_TYPE(ViewAnchor);
  GX_TYPE(ParticleSystem);
  GX_TYPE(SpriteRenderer);
  GX_TYPE(Button);
  GX_TYPE(Canvas);
  GX_TYPE(CanvasGroup);
  GX_TYPE(CanvasScaler);
  GX_TYPE(ContentSizeFitter);
  GX_TYPE(GridLayoutGroup);
  GX_TYPE(HorizontalLayoutGroup);
  GX_TYPE(Image);
  GX_TYPE(InputField);
  GX_TYPE(Mask);
  GX_TYPE(Outline);
  GX_TYPE(RectMask2D);
  GX_TYPE(RectTransform);
  GX_TYPE(ScrollRect);
  GX_TYPE(Shadow);
  GX_TYPE(Text);
  GX_TYPE(LocalizeText);
  GX_TYPE(Toggle);
  GX_TYPE(ToggleGroup);
  GX_TYPE(VerticalLayoutGroup);
}

}  // namespace gx
