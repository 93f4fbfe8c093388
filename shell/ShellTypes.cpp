// The list of the app-shell kit's behaviour types, registered by one explicit call.

#include "shell/ShellTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "shell/ads/AdManager.h"
#include "shell/ads/AdOverlay.h"
#include "shell/ads/Ad_Popup.h"
#include "shell/ads/Ad_Rewand.h"
#include "shell/ads/PopUpAd.h"
#include "shell/ads/RewandAd.h"
#include "shell/anim/LinearAnimatior.h"
#include "shell/audio/AudioMasterManager.h"
#include "shell/audio/AudioMasterPlay.h"
#include "shell/audio/ButtonSound.h"
#include "shell/demo/CommonLib_DevName.h"
#include "shell/demo/TestLib_ToastandDialog.h"
#include "shell/dialogs/ButtonPause.h"
#include "shell/dialogs/DialogConfirmControl.h"
#include "shell/dialogs/DialogPause.h"
#include "shell/dialogs/DialogRate.h"
#include "shell/dialogs/DialogRemoveAd.h"
#include "shell/dialogs/DialogSetting.h"
#include "shell/dialogs/ExitApp.h"
#include "shell/effects/CritText.h"
#include "shell/effects/CritTextControler.h"
#include "shell/effects/MessageFace.h"
#include "shell/effects/MessageFaceManager.h"
#include "shell/events/EventManager.h"
#include "shell/language/BtnLanguage.h"
#include "shell/language/DialogLanguage.h"
#include "shell/links/Sevice.h"
#include "shell/pools/DelayToDestoryRT.h"
#include "shell/pools/EffectManager.h"
#include "shell/pools/Pools.h"
#include "shell/pools/TouchEffects.h"
#include "shell/promo/DialogApps.h"
#include "shell/promo/LoadListAds.h"
#include "shell/promo/MainMenuAds.h"
#include "shell/promo/appaditem.h"
#include "shell/rank/BtnRankList.h"
#include "shell/rank/DialogRankList.h"
#include "shell/rank/DialogRankList_Item.h"
#include "shell/rank/RankList.h"
#include "shell/services/DialogRanking.h"
#include "shell/services/GooglePlayGame.h"
#include "shell/services/LoginButton.h"
#include "shell/services/ServiceOverlay.h"
#include "shell/services/ServiceSignInSheet.h"
#include "shell/toasts/ToastControl.h"
#include "shell/ui/UIControl.h"
#include "shell/widgets/CPanel.h"
#include "shell/widgets/DelayToDestroyOnStart.h"
#include "shell/widgets/DestroyOnInvibility.h"
#include "shell/widgets/DontTouchList.h"
#include "shell/widgets/ShrinkButton.h"
#include "shell/widgets/ShrinkToggleButton.h"
#include "shell/widgets/ToggleControl.h"

namespace gravenix {

GX_REGISTER(AudioMasterManager);
GX_REGISTER(AudioMasterPlay);
GX_REGISTER(ButtonSound);
GX_REGISTER(CritText);
GX_REGISTER(CritTextControler);
GX_REGISTER(MessageFace);
GX_REGISTER(MessageFaceManager);
GX_REGISTER(EventManager);
GX_REGISTER(Sevice);
GX_REGISTER(DelayToDestoryRT);
GX_REGISTER(EffectManager);
GX_REGISTER(Pools);
GX_REGISTER(TouchEffects);
GX_REGISTER(GooglePlayGame);
GX_REGISTER(ServiceOverlay);
GX_REGISTER(ServiceSignInSheet);
GX_REGISTER(ToastControl);
GX_REGISTER(UIControl);
GX_REGISTER(BtnRankList);
GX_REGISTER(RankList);
GX_REGISTER(DialogRankList);
GX_REGISTER(DialogRankList_Item);
GX_REGISTER(BtnLanguage);
GX_REGISTER(DialogLanguage);
GX_REGISTER(ShrinkButton);
GX_REGISTER(ShrinkToggleButton);
GX_REGISTER(ToggleControl);
GX_REGISTER(CPanel);
GX_REGISTER(DelayToDestroyOnStart);
GX_REGISTER(DestroyOnInvibility);
GX_REGISTER(DontTouchList);
GX_REGISTER(LinearAnimatior);
GX_REGISTER(AdManager);
GX_REGISTER(AdOverlay);
GX_REGISTER(Ad_Popup);
GX_REGISTER(Ad_Rewand);
GX_REGISTER(PopUpAd);
GX_REGISTER(RewandAd);
GX_REGISTER(ButtonPause);
GX_REGISTER(DialogConfirmControl);
GX_REGISTER(DialogPause);
GX_REGISTER(DialogRate);
GX_REGISTER(DialogRemoveAd);
GX_REGISTER(DialogSetting);
GX_REGISTER(ExitApp);
GX_REGISTER(DialogRanking);
GX_REGISTER(LoginButton);
GX_REGISTER(LoadListAds);
GX_REGISTER(MainMenuAds);
GX_REGISTER(DialogApps);
GX_REGISTER(appaditem);
GX_REGISTER(TestLib_ToastandDialog);
GX_REGISTER(CommonLib_DevName);

void registerShellTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  gx::registerEngineTypes();
  gx::registerType<AudioMasterManager>("AudioMasterManager");
  gx::registerType<AudioMasterPlay>("AudioMasterPlay");
  gx::registerType<ButtonSound>("ButtonSound");
  gx::registerType<CritText>("CritText");
  gx::registerType<CritTextControler>("CritTextControler");
  gx::registerType<MessageFace>("MessageFace");
  gx::registerType<MessageFaceManager>("MessageFaceManager");
  gx::registerType<EventManager>("EventManager");
  gx::registerType<Sevice>("Sevice");
  gx::registerType<DelayToDestoryRT>("DelayToDestoryRT");
  gx::registerType<EffectManager>("EffectManager");
  gx::registerType<Pools>("Pools");
  gx::registerType<TouchEffects>("TouchEffects");
  gx::registerType<GooglePlayGame>("GooglePlayGame");
  gx::registerType<ServiceOverlay>("ServiceOverlay");
  gx::registerType<ServiceSignInSheet>("ServiceSignInSheet");
  gx::registerType<ToastControl>("ToastControl");
  gx::registerType<UIControl>("UIControl");
  gx::registerType<BtnRankList>("BtnRankList");
  gx::registerType<RankList>("RankList");
  gx::registerType<DialogRankList>("DialogRankList");
  gx::registerType<DialogRankList_Item>("DialogRankList_Item");
  gx::registerType<BtnLanguage>("BtnLanguage");
  gx::registerType<DialogLanguage>("DialogLanguage");
  gx::registerType<ShrinkButton>("ShrinkButton");
  gx::registerType<ShrinkToggleButton>("ShrinkToggleButton");
  gx::registerType<ToggleControl>("ToggleControl");
  gx::registerType<CPanel>("CPanel");
  gx::registerType<DelayToDestroyOnStart>("DelayToDestroyOnStart");
  gx::registerType<DestroyOnInvibility>("DestroyOnInvibility");
  gx::registerType<DontTouchList>("DontTouchList");
  gx::registerType<LinearAnimatior>("LinearAnimatior");
  gx::registerType<AdManager>("AdManager");
  gx::registerType<AdOverlay>("AdOverlay");
  gx::registerType<Ad_Popup>("Ad_Popup");
  gx::registerType<Ad_Rewand>("Ad_Rewand");
  gx::registerType<PopUpAd>("PopUpAd");
  gx::registerType<RewandAd>("RewandAd");
  gx::registerType<ButtonPause>("ButtonPause");
  gx::registerType<DialogConfirmControl>("DialogConfirmControl");
  gx::registerType<DialogPause>("DialogPause");
  gx::registerType<DialogRate>("DialogRate");
  gx::registerType<DialogRemoveAd>("DialogRemoveAd");
  gx::registerType<DialogSetting>("DialogSetting");
  gx::registerType<ExitApp>("ExitApp");
  gx::registerType<DialogRanking>("DialogRanking");
  gx::registerType<LoginButton>("LoginButton");
  gx::registerType<LoadListAds>("LoadListAds");
  gx::registerType<MainMenuAds>("MainMenuAds");
  gx::registerType<DialogApps>("DialogApps");
  gx::registerType<appaditem>("appaditem");
  gx::registerType<TestLib_ToastandDialog>("TestLib_ToastandDialog");
  gx::registerType<CommonLib_DevName>("CommonLib_DevName");
}

}  // namespace gravenix
