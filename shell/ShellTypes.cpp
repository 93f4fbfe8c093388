// The list of the app-shell kit's behaviour types, registered by one explicit call; a type is one line.

#include "shell/ShellTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "shell/ads/AdOverlay.h"
#include "shell/services/ServiceOverlay.h"

namespace gravenix {

void registerShellTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  gx::registerEngineTypes();
  GX_TYPE(AudioMasterManager);
  GX_TYPE(AudioMasterPlay);
  GX_TYPE(ButtonSound);
  GX_TYPE(CritText);
  GX_TYPE(CritTextControler);
  GX_TYPE(MessageFace);
  GX_TYPE(MessageFaceManager);
  GX_TYPE(EventManager);
  GX_TYPE(Sevice);
  GX_TYPE(DelayToDestoryRT);
  GX_TYPE(EffectManager);
  GX_TYPE(Pools);
  GX_TYPE(TouchEffects);
  GX_TYPE(GooglePlayGame);
  GX_TYPE(ServiceOverlay);
  GX_TYPE(ServiceSignInSheet);
  GX_TYPE(ToastControl);
  GX_TYPE(UIControl);
  GX_TYPE(BtnRankList);
  GX_TYPE(RankList);
  GX_TYPE(DialogRankList);
  GX_TYPE(DialogRankList_Item);
  GX_TYPE(BtnLanguage);
  GX_TYPE(DialogLanguage);
  GX_TYPE(ShrinkButton);
  GX_TYPE(ShrinkToggleButton);
  GX_TYPE(ToggleControl);
  GX_TYPE(CPanel);
  GX_TYPE(DelayToDestroyOnStart);
  GX_TYPE(DestroyOnInvibility);
  GX_TYPE(DontTouchList);
  GX_TYPE(LinearAnimatior);
  GX_TYPE(AdManager);
  GX_TYPE(AdOverlay);
  GX_TYPE(Ad_Popup);
  GX_TYPE(Ad_Rewand);
  GX_TYPE(PopUpAd);
  GX_TYPE(RewandAd);
  GX_TYPE(ButtonPause);
  GX_TYPE(DialogConfirmControl);
  GX_TYPE(DialogPause);
  GX_TYPE(DialogRate);
  GX_TYPE(DialogRemoveAd);
  GX_TYPE(DialogSetting);
  GX_TYPE(ExitApp);
  GX_TYPE(DialogRanking);
  GX_TYPE(LoginButton);
  GX_TYPE(LoadListAds);
  GX_TYPE(MainMenuAds);
  GX_TYPE(DialogApps);
  GX_TYPE(appaditem);
  GX_TYPE(TestLib_ToastandDialog);
  GX_TYPE(CommonLib_DevName);
  // The engine's stand-ins show their screens through these; the engine never includes the kit.
  AdOverlay::installPresenter();
  ServiceOverlay::installPresenter();
}

}  // namespace gravenix
