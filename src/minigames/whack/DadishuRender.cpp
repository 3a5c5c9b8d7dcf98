/*
 * Runs one hole as a small state machine: move starts a rise from kIdle, the last rise tween sets
 * kUp, Update counts down the time left up, and GoDown returns the hole to kIdle. onClickDishu
 * swings the hammer and, while the state is kUp, counts hits down and reports the result through
 * onScoreUpdateFunc. initView cancels whatever is under way and goes back to kIdle.
 */
#include "minigames/whack/DadishuRender.h"

#include "core/random/RandomSource.h"
#include "engine/tween/Tweens.h"
#include "minigames/MiniGameDialog.h"
#include "ui/widgets/Effect.h"

void DadishuRender::Awake() { BaseRender::Awake(); }

namespace {
void Place(Node* node, bool shown) {
  if (!node) return;
  // An earlier tween left alive would keep moving the node after it is placed.
  Tweens::Kill(node);
  node->SetAnchoredPosition({0, DadishuRender::kDownY});
  node->SetActive(shown);
}
Node* NodeOf(UIEffect* effect) { return effect ? effect->GetNode() : nullptr; }
}  // namespace

void DadishuRender::initView() {
  for (Node* n : {tran_dishu, tran_dishu2, tran_zha}) Place(n, false);
  for (UIEffect* e : {tran_qipao, tran_deng}) {
    Place(NodeOf(e), true);
    if (e) e->stop();
  }
  for (UIEffect* e : {xxEffect, bzEffect}) {
    if (!e) continue;
    // Dropped first, so an explosion cut short here cannot report kGameOver afterwards.
    e->OnComplete(nullptr);
    e->stop();
  }
  Tweens::Kill(tran_cui);
  tran_cui->SetActive(false);
  tran_xing->SetActive(false);
  moveing = kIdle;
  time = 0;
  clickCount = 0;
  hasQP = false;
  goingDown_ = false;
  // Killing the swing can leave its completion unrun, and a flag left set would keep the hammer
  // from swinging again.
  swinging_ = false;
  type.clear();
}

Node* DadishuRender::Target() const {
  if (type == "deng") return NodeOf(tran_deng);
  if (type == "zha") return tran_zha;
  return tran_dishu;
}

void DadishuRender::Rise(Node* node, bool last) {
  if (!node) return;
  Tween t = Tweens::AnchorPosY(node, kUpY, kMoveSeconds);
  // The parts move together for the same time, so one completion speaks for the group.
  if (last) t.OwnedBy(this).OnComplete([this] { moveing = kUp; });
}

void DadishuRender::move(const std::string& targetType, bool withBubble) {
  if (moveing != kIdle) return;
  type = targetType;
  moveing = kRising;
  goingDown_ = false;
  time = static_cast<float>(Random::Get().Uniform(0.5, 1.5));
  hasQP = withBubble;
  clickCount = withBubble ? 2 : 1;
  if (type == "dishu") {
    Place(tran_dishu, true);
    Place(tran_dishu2, false);
    Place(NodeOf(tran_qipao), true);
    if (hasQP)
      tran_qipao->play(0);
    else
      tran_qipao->stop();
    Rise(tran_dishu2, false);
    Rise(NodeOf(tran_qipao), false);
    Rise(tran_dishu, true);
  } else if (type == "deng") {
    Place(NodeOf(tran_deng), true);
    tran_deng->play(0);
    Rise(NodeOf(tran_deng), true);
  } else {
    Place(tran_zha, true);
    Rise(tran_zha, true);
  }
}

void DadishuRender::Update(float dt) {
  // moveing stays kUp until the descent ends; goingDown_ keeps Update from starting it again every
  // frame.
  if (moveing != kUp || goingDown_) return;
  time -= dt;
  if (time > 0) return;
  time = 0;
  GoDown();
}

void DadishuRender::GoDown() {
  goingDown_ = true;
  std::vector<Node*> nodes;
  if (type == "dishu")
    nodes = {tran_dishu2, NodeOf(tran_qipao), tran_dishu};
  else
    nodes = {Target()};
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (!nodes[i]) continue;
    Tween t = Tweens::AnchorPosY(nodes[i], kDownY, kMoveSeconds);
    if (i + 1 == nodes.size())
      t.OwnedBy(this).OnComplete([this] {
        moveing = kIdle;
        goingDown_ = false;
      });
  }
}

void DadishuRender::onClickDishu() {
  if (!swinging_) {
    swinging_ = true;
    tran_cui->SetActive(true);
    tran_cui->SetLocalRotation(-15);
    Tweens::Rotate(tran_cui, 15, 0.1f).OwnedBy(this).OnComplete([this] {
      swinging_ = false;
      tran_cui->SetActive(false);
    });
  }
  if (moveing != kUp) return;
  if (clickCount <= 0) {  // already scored: only the bubble plays
    if (hasQP) tran_qipao->play(false, false);
    return;
  }
  // A bubble mole goes from 2 to 1, which only plays the bubble, then from 1 to 0, which scores.
  clickCount -= 1;
  if (clickCount > 0) {
    tran_qipao->play(false, false);
    return;
  }
  int change = 0;
  if (type == "dishu") {
    tran_dishu->SetActive(false);
    tran_dishu2->SetAnchoredPosition(tran_dishu->AnchoredPosition());
    tran_dishu2->SetActive(true);
    tran_qipao->stop();
    xxEffect->play(false, true);
    change = 10;
  } else if (type == "deng") {
    tran_deng->play(false, false);
    MiniGameDialog::PlaySound("audio/posui");
    change = -5;
  } else {
    MiniGameDialog::PlaySound("audio/baozha");
    if (bzEffect) {
      // change stays 0 for a bomb, so the points call further down is skipped and this completion
      // reports the end.
      bzEffect->OnComplete([this] {
        if (onScoreUpdateFunc) onScoreUpdateFunc(kGameOver);
      });
      bzEffect->play(false, true);
    } else if (onScoreUpdateFunc) {
      onScoreUpdateFunc(kGameOver);
    }
  }
  if (change != 0 && onScoreUpdateFunc) onScoreUpdateFunc(change);
  // Replaces the time left: a target hit with 1.2 s to go sinks 0.3 s later.
  time = kMoveSeconds;  // stays up a moment, then goes down
}
