/*
 * Builds the table through which data can refer to UI classes by string: each Register call names
 * a class, and the Field and Method calls chained to it tie further strings to its members. Four
 * helpers split the work by area, and RegisterUiComponents runs them in turn before it installs
 * the prompt sink. The strings are the contract with the templates, so a C++ member can be renamed
 * freely, while a changed string breaks whatever data uses it. Where Base appears, the chain lists
 * just what the derived class adds.
 */
#include "ui/UiRegistry.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ads/RewardVideoView.h"
#include "ui/building/Bgui.h"
#include "ui/character/BoneAnim.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/InfoDialog.h"
#include "ui/dialogs/PicDialog.h"
#include "ui/dialogs/PicPrompt.h"
#include "ui/dialogs/Prompt.h"
#include "ui/dialogs/TurnItemRender.h"
#include "ui/dialogs/TurntableItemDialog.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/BaseRender.h"
#include "ui/frame/BaseScene.h"
#include "ui/frame/GuideHandView.h"
#include "ui/frame/SceneTool.h"
#include "ui/relays/BodyTrigger.h"
#include "ui/relays/DragArea.h"
#include "ui/relays/DragCompArea.h"
#include "ui/widgets/CoinParticle.h"
#include "ui/widgets/Effect.h"
#include "ui/widgets/ExpBar.h"
#include "ui/widgets/LongTapButton.h"
#include "ui/widgets/Pingpong.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SToggleGroup.h"
#include "ui/widgets/Swiper.h"

namespace {
// BaseDialog and BaseRender are registered ahead of the types that name them with Base; keep that
// order when adding another derived type.
void RegisterFrame() {
  // The string "Panel" and the member panel differ in case, so the one cannot be worked out from
  // the other. What is bound here also serves the four dialogs below that name this class as their
  // Base.
  ComponentRegistry::Register<BaseDialog>("BaseDialog")
      .Field("Panel", &BaseDialog::panel)
      .Field("isHitHide", &BaseDialog::isHitHide)
      .Field("isCallClose", &BaseDialog::isCallClose)
      .Field("runWhenHidden", &BaseDialog::runWhenHidden)
      .Method("hide", &BaseDialog::hide);
  // Handlers such as onGk are reached by string, so a search of the C++ code alone does not show
  // whether one is in use; look through the templates before removing it.
  ComponentRegistry::Register<AlertDialog>("AlertDialog")
      .Base<BaseDialog>()
      .Field("txt_info", &AlertDialog::txt_info)
      .Field("txt_title", &AlertDialog::txt_title)
      .Field("btn_ok", &AlertDialog::btn_ok)
      .Field("btn_cancel", &AlertDialog::btn_cancel)
      .Field("btn_gk", &AlertDialog::btn_gk)
      .Field("ctn", &AlertDialog::ctn)
      .Field("txt_gk", &AlertDialog::txt_gk)
      .Method("onOk", &AlertDialog::onOk)
      .Method("onCancel", &AlertDialog::onCancel)
      .Method("onGk", &AlertDialog::onGk);
  ComponentRegistry::Register<PicDialog>("PicDialog")
      .Base<BaseDialog>()
      .Field("img_icon", &PicDialog::img_icon);
  // Stands beside PicDialog rather than on top of it, which is why both bind an img_icon of their
  // own.
  ComponentRegistry::Register<InfoDialog>("InfoDialog")
      .Base<BaseDialog>()
      .Field("txt_title", &InfoDialog::txt_title)
      .Field("img_icon", &InfoDialog::img_icon)
      .Field("txt_cont", &InfoDialog::txt_cont);
  ComponentRegistry::Register<TurntableItemDialog>("TurntableItemDialog")
      .Base<BaseDialog>()
      .Field("jlObj", &TurntableItemDialog::jlObj)
      .Field("jlCtn", &TurntableItemDialog::jlCtn)
      .Method("onClickLinqu", &TurntableItemDialog::onClickLinqu)
      .Method("onClickDouble", &TurntableItemDialog::onClickDouble);
  // The slash makes this a path, Panel below Canvas, where BaseDialog binds a plain "Panel".
  ComponentRegistry::Register<BaseScene>("BaseScene").Field("Canvas/Panel", &BaseScene::panel);
  ComponentRegistry::Register<BaseRender>("BaseRender").Field("index", &BaseRender::index);
  // The index is not listed because it comes with BaseRender.
  ComponentRegistry::Register<TurnItemRender>("TurnItemRender")
      .Base<BaseRender>()
      .Field("img_skin", &TurnItemRender::img_skin)
      .Field("img_skinsui", &TurnItemRender::img_skinsui)
      .Field("img_gold", &TurnItemRender::img_gold)
      .Field("img_food", &TurnItemRender::img_food)
      .Field("img_zuan", &TurnItemRender::img_zuan)
      .Field("img_travel", &TurnItemRender::img_travel)
      .Field("img_box", &TurnItemRender::img_box)
      .Field("txt_num", &TurnItemRender::txt_num)
      .Field("txt_name", &TurnItemRender::txt_name);
  // Prompt and PicPrompt share no Base here, so a change to the txt binding of one does not carry
  // over to the other.
  ComponentRegistry::Register<Prompt>("Prompt").Field("txt", &Prompt::txt);
  ComponentRegistry::Register<PicPrompt>("PicPrompt")
      .Field("txt", &PicPrompt::txt)
      .Field("img", &PicPrompt::img);
  ComponentRegistry::Register<GuideHandView>("GuideHandView");
  // The title and the close button both own a child called txt, so these two are bound by full
  // path. The view's petText_ and progressWidth_ are left out because Awake derives them from pet
  // and bar, which must therefore be bound by the time Awake runs.
  ComponentRegistry::Register<RewardVideoView>("RewardVideoView")
      .Field("Panel", &RewardVideoView::panel_)
      .Field("Panel/title/txt", &RewardVideoView::titleText_)
      .Field("txt_count", &RewardVideoView::countText_)
      .Field("btn_close", &RewardVideoView::closeImage_)
      .Field("Panel/btn_close/txt", &RewardVideoView::closeText_)
      .Field("pet", &RewardVideoView::pet_)
      .Field("shadow", &RewardVideoView::shadow_)
      .Field("bar", &RewardVideoView::bar_)
      .Field("fill", &RewardVideoView::progress_)
      .Field("sparkles", &RewardVideoView::sparkles_)
      .Field("clouds", &RewardVideoView::clouds_)
      .Method("OnClose", &RewardVideoView::OnClose);
}

// These components expose events and no methods: data fills in who listens, and nothing here can
// be called by name.
void RegisterRelays() {
  ComponentRegistry::Register<DragArea>("DragArea")
      .Field("downEvent", &DragArea::downEvent)
      .Field("dragEvent", &DragArea::dragEvent)
      .Field("upEvent", &DragArea::upEvent);
  // The three events mirror those of DragArea under other strings, so data written for one does
  // not fit the other by swapping the class name alone.
  ComponentRegistry::Register<DragCompArea>("DragCompArea")
      .Field("mouseDownEvent", &DragCompArea::mouseDownEvent)
      .Field("mouseMoveEvent", &DragCompArea::mouseMoveEvent)
      .Field("mouseUpEvent", &DragCompArea::mouseUpEvent);
  ComponentRegistry::Register<BodyTrigger>("BodyTrigger")
      .Field("contactEvent", &BodyTrigger::contactEvent);
}

void RegisterWidgets() {
  ComponentRegistry::Register<Swiper>("Swiper")
      .Field("defaultItemSize", &Swiper::defaultItemSize)
      .Field("itemTemplate", &Swiper::itemTemplate)
      .Method("Next", &Swiper::Next)
      .Method("Pre", &Swiper::Pre);
  ComponentRegistry::Register<SToggleGroup>("SToggleGroup")
      .Field("changeEvent", &SToggleGroup::changeEvent)
      .Method("setToggleIndex", &SToggleGroup::setToggleIndex);
  // No fields or methods: the entry makes the class known by name and gives data nothing to set.
  ComponentRegistry::Register<LongTapButton>("LongTapButton");
  ComponentRegistry::Register<ProgressBar>("ProgressBar")
      .Field("fill", &ProgressBar::fill)
      .Field("maxValue", &ProgressBar::maxValue)
      .Field("followRate", &ProgressBar::followRate);
  ComponentRegistry::Register<ExpBar>("ExpBar")
      .Field("mask", &ExpBar::mask)
      .Field("img", &ExpBar::img)
      .Field("txt_p", &ExpBar::txt_p)
      .Field("bgSpr", &ExpBar::bgSpr)
      .Field("imgSpr", &ExpBar::imgSpr)
      .Field("imgx", &ExpBar::imgx)
      .Field("imgy", &ExpBar::imgy)
      .Field("isSingle", &ExpBar::isSingle)
      .Field("isPrecent", &ExpBar::isPrecent)
      .Field("isBigCHN", &ExpBar::isBigCHN)
      .Field("isBigEN", &ExpBar::isBigEN);
  ComponentRegistry::Register<RingProgress>("RingProgress")
      .Method("setProgress", &RingProgress::setProgress);
  // Effect and UIEffect below take these bindings through Base, so a field added or renamed here
  // changes all three.
  ComponentRegistry::Register<FrameEffect>("FrameEffect")
      .Field("res", &FrameEffect::res)
      .Field("sprs", &FrameEffect::sprs)
      .Field("sp", &FrameEffect::sp)
      .Field("tranDelay", &FrameEffect::tranDelay)
      .Method("stop", &FrameEffect::stop);
  ComponentRegistry::Register<Effect>("Effect").Base<FrameEffect>();
  ComponentRegistry::Register<UIEffect>("UIEffect").Base<FrameEffect>();
  // Optional() follows targetPos directly and qualifies that field, so its place in the chain
  // matters: a field inserted between the two would take over the mark.
  ComponentRegistry::Register<CoinParticle>("CoinParticle")
      .Field("coinSpr", &CoinParticle::coinSpr)
      .Field("targetPos", &CoinParticle::targetPos)
      .Optional()
      .Field("coinCount", &CoinParticle::coinCount)
      .Field("spreadRadius", &CoinParticle::spreadRadius)
      .Field("size", &CoinParticle::size)
      .Field("skDelay", &CoinParticle::skDelay)
      .Field("flyDelay", &CoinParticle::flyDelay);
  ComponentRegistry::Register<Pingpong>("Pingpong")
      .Method("play", &Pingpong::play)
      .Method("stop", &Pingpong::stop);
}

void RegisterCharacter() {
  // BoneAnimBase uses skeleton without a null check in its methods, so a template with a BoneAnim
  // or BoneAnimUI has to bind it.
  ComponentRegistry::Register<BoneAnimBase>("BoneAnimBase")
      .Field("skeleton", &BoneAnimBase::skeleton);
  ComponentRegistry::Register<BoneAnim>("BoneAnim").Base<BoneAnimBase>();
  ComponentRegistry::Register<BoneAnimUI>("BoneAnimUI").Base<BoneAnimBase>();
  // bg has to be bound, since updateData and updatebg use it unchecked; the seven img_ parts may
  // stay null and are then skipped. wearDefaultSkins is static and is called from code, so it has
  // no entry.
  ComponentRegistry::Register<Bgui>("Bgui")
      .Field("bg", &Bgui::bg)
      .Field("img_zhong", &Bgui::img_zhong)
      .Field("img_fangzi", &Bgui::img_fangzi)
      .Field("img_caodi", &Bgui::img_caodi)
      .Field("img_ditan", &Bgui::img_ditan)
      .Field("img_shujia", &Bgui::img_shujia)
      .Field("img_qizi", &Bgui::img_qizi)
      .Field("img_lb", &Bgui::img_lb)
      .Method("updateData", &Bgui::updateData)
      .Method("updatebg", &Bgui::updatebg);
}
}  // namespace

// Brings the four groups in first and the prompt routing last.
void RegisterUiComponents() {
  RegisterFrame();
  RegisterRelays();
  RegisterWidgets();
  RegisterCharacter();
  // Prompt and PicPrompt are registered by now, so a prompt that arrives once the sink is in place
  // finds its view classes known.
  SceneTool::InstallPromptSink();
}
