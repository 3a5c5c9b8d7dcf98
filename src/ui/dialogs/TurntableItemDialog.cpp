/*
 * Shows reward lists one at a time and pays the one on screen through Pay, where isGetJL blocks a
 * second payment. A list enters by ShowRewardList and Present, which either queues it or calls
 * show; the base then calls initParam, which settles a leftover list and has the cells built.
 * Claiming, doubling and closing all end in hide, which pays whatever is still unpaid before it
 * brings up the next waiting list.
 */
#include "ui/dialogs/TurntableItemDialog.h"

#include <spdlog/spdlog.h>

#include "core/state/GameManager.h"
#include "core/tools/ADType.h"
#include "core/tools/DataTool.h"
#include "core/tools/OwedRewards.h"
#include "core/tools/PromptSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "services/ads/ADTool.h"
#include "ui/dialogs/RewardLabel.h"
#include "ui/dialogs/TurnItemRender.h"
#include "ui/frame/SceneTool.h"

void TurntableItemDialog::Awake() {
  BaseDialog::Awake();
  jlObj->SetActive(false);
  // Turns off the base's tap-outside rule, so a press beside the box does not close the popup and
  // claim the list.
  isHitHide = false;
  if (Node* note = GetNode()->Find("Panel/box/txt_note")) txt_note = note->GetComponent<Text>();
}

void TurntableItemDialog::Present(std::shared_ptr<ParamVo> vo) {
  if (!vo) return;
  // closing_ is true while the callbacks of a settled or closing list run; a list they offer must
  // queue even if isShow() is already false. It is this class's own flag, separate from the base's
  // private closing_.
  if (closing_ || (isShow() && current_ && !isGetJL)) {
    waiting_.push_back(std::move(vo));
    return;
  }
  GetNode()->SetAsLastSibling();
  show(std::move(vo));
}

void TurntableItemDialog::initParam() {
  CancelReveals();
  // The same vo shown again skips this block, so its paid flag survives and only the cells are
  // rebuilt.
  if (paramVo != current_) {
    // A new list shown over one still unpaid: the old one is settled, not dropped.
    if (std::shared_ptr<ParamVo> old = current_; old && !isGetJL) {
      Pay(1);
      closing_ = true;  // lists offered by these callbacks wait their turn
      if (old->action1) old->action1();
      if (old->closeBackAction) old->closeBackAction();
      closing_ = false;
    }
    current_ = paramVo;
    // With no list there is nothing to pay, so the opening starts as paid.
    isGetJL = !current_;
    doubleRequest_.Cancel();
    ++opening_;
  }
  ShowCells();
}

void TurntableItemDialog::ShowCells() {
  for (TurnItemRender* cell : renderAry) cell->GetNode()->SetActive(false);
  if (txt_note) txt_note->SetText(current_ ? current_->paramStr.value_or("") : "");
  if (!current_) return;
  // A reward of nothing gets no cell (it is still part of the list that is paid).
  std::vector<ChildParamVo*> list;
  for (ChildParamVo& reward : current_->childParamVos)
    if (RewardShown(reward)) list.push_back(&reward);
  const int count = static_cast<int>(list.size());
  // For three rewards the row is 100 * 3 + 20 = 320 wide, and the cell positions below come to
  // -100, 0 and 100.
  jlCtn->SetSize({kCellWidth * count + kRowPadding, kCellWidth});

  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(renderAry.size())) {
      Node* copy = jlCtn->AddChild(jlObj->Clone());
      copy->SetName("jl_" + std::to_string(i));
      auto* cell = copy->GetComponent<TurnItemRender>();
      if (!cell) {
        spdlog::error("reward popup: the cell template has no TurnItemRender");
        copy->Destroy();
        return;
      }
      renderAry.push_back(cell);
    }
    TurnItemRender* cell = renderAry[i];
    cell->index = i;
    cell->SetParentDialog(this);
    // Has to come before initParam, which records the picture's world position.
    cell->GetNode()->SetAnchoredPosition({kCellWidth * i - kCellWidth / 2 * (count - 1), 0});
    cell->initParam(*list[i]);
    NodeRef node = cell->GetNode()->Ref();
    reveals_.push_back(StartCoroutine(TimerDelay::DelayToInvoke(
        [node] {
          if (Node* n = node.Get()) n->SetActive(true);
        },
        kRevealSeconds * (i + 1))));
  }
}

void TurntableItemDialog::CancelReveals() {
  for (TaskHandle& handle : reveals_) StopCoroutine(handle);
  reveals_.clear();
}

void TurntableItemDialog::Pay(int multiplier) {
  if (isGetJL || !current_) return;
  // Set before paying, so a callback that comes back here, or the hide that follows, cannot pay
  // the list again.
  isGetJL = true;
  doubleRequest_.Cancel();
  DataTool::chulijiangli(current_->childParamVos, multiplier);
  if (current_->paidAction) current_->paidAction();
}

void TurntableItemDialog::onClickLinqu() {
  if (!isShow()) return;
  if (ADTool::isShowAD) {
    PromptSink::Get().ShowText(ADTool::kShowingPrompt);
    return;
  }
  // A list already paid (shown again) only closes.
  const bool paying = !isGetJL;
  // Kept because hide may show the next waiting list and replace current_ before action1 runs.
  std::shared_ptr<ParamVo> vo = current_;
  Pay(1);
  hide(false);
  if (paying && vo && vo->action1) vo->action1();
}

void TurntableItemDialog::onClickDouble() {
  if (!isShow()) return;
  if (isGetJL) {
    hide(false);
    return;
  }
  if (ADTool::isShowAD) {
    PromptSink::Get().ShowText(ADTool::kShowingPrompt);
    return;
  }
  const int opening = opening_;
  doubleRequest_.Ask(ADType::turntableitem, 2, [this, opening] { OnDoubleReward(opening); });
}

void TurntableItemDialog::OnDoubleReward(int opening) {
  // Only the opening that asked, and only while its list is unpaid.
  if (opening != opening_ || isGetJL || !current_) return;
  GameManager::Instance().gkNum += 1;
  std::shared_ptr<ParamVo> vo = current_;
  // The doubled payment has to come before hide, whose own Pay(1) then finds the list settled.
  Pay(2);
  hide(false);
  if (vo->action2) vo->action2();
}

void TurntableItemDialog::hide(bool isDestroy) {
  if (!isShow()) return;
  CancelReveals();
  Pay(1);
  // closeBackAction runs inside the base call; a list it offers is queued and gets its turn once
  // the flag drops.
  closing_ = true;
  BaseDialog::hide(isDestroy);
  closing_ = false;
  if (!isDestroy) ShowNextWaiting();
}

void TurntableItemDialog::SettleAll() {
  Pay(1);
  // The queue is emptied before paying, so a second call finds nothing left to pay and a
  // paidAction that offers a list cannot disturb the loop.
  std::deque<std::shared_ptr<ParamVo>> waiting = std::move(waiting_);
  waiting_.clear();
  for (const auto& vo : waiting) {
    DataTool::chulijiangli(vo->childParamVos, 1);
    if (vo->paidAction) vo->paidAction();
  }
}

void SettleRewardLists() {
  if (auto* popup = dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog()))
    popup->SettleAll();
}

void TurntableItemDialog::ShowNextWaiting() {
  if (waiting_.empty() || isShow()) return;
  std::shared_ptr<ParamVo> next = std::move(waiting_.front());
  waiting_.pop_front();
  Present(std::move(next));
}

void KeepOwedUntilPaid(ParamVo& vo) {
  // OweRewards runs now, in the capture; only SettleOwed waits for the payment, with the text
  // returned here.
  vo.paidAction = [text = OweRewards(vo.childParamVos)] { SettleOwed(text); };
}

bool ShowRewardList(std::shared_ptr<ParamVo> vo) {
  if (!vo) return false;
  auto* popup = dynamic_cast<TurntableItemDialog*>(SceneTool::TurntableItemDialog());
  if (!popup) {
    popup = dynamic_cast<TurntableItemDialog*>(SceneTool::GetTopDialog(TurntableItemDialog::kPath));
    if (popup) SceneTool::Get().turntableItemDialog = popup->Ref();
  }
  if (!popup) {
    spdlog::warn("no reward popup: the list is paid at once");
    DataTool::chulijiangli(vo->childParamVos, 1);
    if (vo->paidAction) vo->paidAction();
    if (vo->action1) vo->action1();
    if (vo->closeBackAction) vo->closeBackAction();
    return false;
  }
  popup->Present(std::move(vo));
  return true;
}
