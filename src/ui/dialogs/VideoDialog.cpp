/*
 * Runs a countdown in place of a video and reports how it ended. play stores the callback and
 * opens the dialog, Update counts down and swaps the skip button for the close button, and both
 * buttons finish through End. The presenter below finds or creates the dialog and hands it the
 * request.
 */
#include "ui/dialogs/VideoDialog.h"

#include <cmath>
#include <string>

#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/frame/SceneTool.h"
#include "ui/frame/ViewParts.h"

void VideoDialog::Awake() {
  BaseDialog::Awake();
  // A tap outside must not close the dialog, since only End reports the outcome.
  isHitHide = false;
  txt_time = ViewPart<Text>(*this, "txt_time");
  btn_skip = ViewPart<Button>(*this, "btn_skip");
  btn_close = ViewPart<Button>(*this, "btn_close");
}

void VideoDialog::Start() {
  if (btn_skip) btn_skip->onClick.AddListener([this] { onSkip(); });
  if (btn_close) btn_close->onClick.AddListener([this] { onClose(); });
}

void VideoDialog::play(int seconds, std::function<void(VideoOutcome)> finished) {
  if (playing_) End(VideoOutcome::ClosedEarly);  // a new video replaces one still running
  finished_ = std::move(finished);
  // Zero or negative seconds count as already run out: the close button shows at once and closing
  // reports Watched.
  timeLeft = static_cast<float>(seconds > 0 ? seconds : 0);
  playing_ = true;
  if (btn_skip) btn_skip->GetNode()->SetActive(timeLeft > 0);
  if (btn_close) btn_close->GetNode()->SetActive(timeLeft <= 0);
  ShowTime();
  show(false);
}

void VideoDialog::Update(float dt) {
  if (!playing_ || timeLeft <= 0) return;
  timeLeft -= dt;
  // Repeated subtraction leaves tiny float remainders; anything this small counts as finished.
  if (timeLeft <= 1e-4f) {
    timeLeft = 0;
    if (btn_skip) btn_skip->GetNode()->SetActive(false);
    if (btn_close) btn_close->GetNode()->SetActive(true);
  }
  ShowTime();
}

void VideoDialog::ShowTime() {
  if (!txt_time) return;
  if (timeLeft > 0) {
    // Rounds up, so 4.2 shows 5; the small offset keeps 5.00005 from showing 6.
    txt_time->SetText(std::to_string(static_cast<int>(std::ceil(timeLeft - 1e-4f))) + "秒后可领取奖励");
  } else {
    txt_time->SetText("奖励已到手");
  }
}

void VideoDialog::onSkip() { End(VideoOutcome::ClosedEarly); }

void VideoDialog::onClose() { End(timeLeft > 0 ? VideoOutcome::ClosedEarly : VideoOutcome::Watched); }

void VideoDialog::End(VideoOutcome outcome) {
  if (!playing_) return;
  // The flag and the callback are cleared before the callback runs, so it is told only once and
  // may itself start a new video.
  playing_ = false;
  auto finished = std::move(finished_);
  finished_ = nullptr;
  hide(false);
  if (finished) finished(outcome);
}

void ScreenVideoPresenter::Present(int seconds, std::function<void(VideoOutcome)> finished) {
  auto* dialog = dynamic_cast<VideoDialog*>(SceneTool::videoDialog.Get());
  if (!dialog) {
    Node* parent = SceneTool::promptPar.Get();
    if (!parent) {
      // With no prompt layer the request is answered at once, and the caller gets its callback
      // before Present returns.
      finished(VideoOutcome::Watched);
      return;
    }
    Node* view = TemplateLibrary::Instance().Instantiate(VideoDialog::kTemplate, parent);
    dialog = view ? view->GetComponent<VideoDialog>() : nullptr;
    if (!dialog) {
      // A view that cannot be built, or one without a VideoDialog, reports Failed, which keeps it
      // apart from a skipped video.
      finished(VideoOutcome::Failed);
      return;
    }
    SceneTool::videoDialog = dialog->Ref();
  }
  // The dialog is reused between videos, so it is moved in front of siblings added since.
  dialog->GetNode()->SetAsLastSibling();
  dialog->play(seconds, std::move(finished));
}
