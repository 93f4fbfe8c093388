// The list of the engine's behaviour types, registered by one explicit call.

#include "engine/EngineTypes.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MasterAudio.h"
#include "engine/audio/PlaylistController.h"
#include "engine/audio/SoundVoice.h"
#include "engine/core/TypeRegistry.h"
#include "engine/localize/LocalizeText.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace gx {

GX_REGISTER(Animation);
GX_REGISTER(AudioListener);
GX_REGISTER(AudioSource);
GX_REGISTER(MasterAudio);
GX_REGISTER(PlaylistController);
GX_REGISTER(SoundVoice);
GX_REGISTER(BoxCollider2D);
GX_REGISTER(CircleCollider2D);
GX_REGISTER(ConstantForce2D);
GX_REGISTER(Rigidbody2D);
GX_REGISTER(Camera);
GX_REGISTER(ParticleSystem);
GX_REGISTER(SpriteRenderer);
GX_REGISTER(Button);
GX_REGISTER(Canvas);
GX_REGISTER(CanvasGroup);
GX_REGISTER(CanvasScaler);
GX_REGISTER(ContentSizeFitter);
GX_REGISTER(GridLayoutGroup);
GX_REGISTER(HorizontalLayoutGroup);
GX_REGISTER(Image);
GX_REGISTER(InputField);
GX_REGISTER(Mask);
GX_REGISTER(Outline);
GX_REGISTER(RectMask2D);
GX_REGISTER(RectTransform);
GX_REGISTER(ScrollRect);
GX_REGISTER(Shadow);
GX_REGISTER(Text);
GX_REGISTER(LocalizeText);
GX_REGISTER(Toggle);
GX_REGISTER(ToggleGroup);
GX_REGISTER(VerticalLayoutGroup);

void registerEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  gx::registerType<Animation>("Animation");
  gx::registerType<AudioListener>("AudioListener");
  gx::registerType<AudioSource>("AudioSource");
  gx::registerType<MasterAudio>("MasterAudio");
  gx::registerType<PlaylistController>("PlaylistController");
  gx::registerType<SoundVoice>("SoundVoice");
  gx::registerType<BoxCollider2D>("BoxCollider2D");
  gx::registerType<CircleCollider2D>("CircleCollider2D");
  gx::registerType<ConstantForce2D>("ConstantForce2D");
  gx::registerType<Rigidbody2D>("Rigidbody2D");
  gx::registerType<Camera>("Camera");
  gx::registerType<ParticleSystem>("ParticleSystem");
  gx::registerType<SpriteRenderer>("SpriteRenderer");
  gx::registerType<Button>("Button");
  gx::registerType<Canvas>("Canvas");
  gx::registerType<CanvasGroup>("CanvasGroup");
  gx::registerType<CanvasScaler>("CanvasScaler");
  gx::registerType<ContentSizeFitter>("ContentSizeFitter");
  gx::registerType<GridLayoutGroup>("GridLayoutGroup");
  gx::registerType<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  gx::registerType<Image>("Image");
  gx::registerType<InputField>("InputField");
  gx::registerType<Mask>("Mask");
  gx::registerType<Outline>("Outline");
  gx::registerType<RectMask2D>("RectMask2D");
  gx::registerType<RectTransform>("RectTransform");
  gx::registerType<ScrollRect>("ScrollRect");
  gx::registerType<Shadow>("Shadow");
  gx::registerType<Text>("Text");
  gx::registerType<LocalizeText>("LocalizeText");
  gx::registerType<Toggle>("Toggle");
  gx::registerType<ToggleGroup>("ToggleGroup");
  gx::registerType<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace gx
