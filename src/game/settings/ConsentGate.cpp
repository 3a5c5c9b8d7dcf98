/*
 * Keeps the player's answer in privacyAgree and lets the web client read it through Granted, so a
 * changed answer counts from the next check.
 */
#include "game/settings/ConsentGate.h"

#include <memory>

#include "core/state/GameManager.h"
#include "core/tools/PromptSink.h"
#include "services/web/PhpWeb.h"
#include "ui/frame/BaseDialog.h"
#include "ui/frame/SceneTool.h"

namespace {
void Store(int answer) {
  GameManager& gm = GameManager::Instance();
  gm.privacyAgree = answer;
  gm.markChanged(SaveRecord::Base);
}
}  // namespace

bool ConsentGate::Granted() { return GameManager::Instance().privacyAgree == kAgreed; }

void ConsentGate::Install() { PhpWeb::SetConsentCheck(&Granted); }

void ConsentGate::AskOnce() {
  if (GameManager::dadianurl.empty() || GameManager::Instance().privacyAgree != kUnasked) return;
  Ask();
}

void ConsentGate::Ask() {
  BaseDialog* dialog = SceneTool::GetTopDialog(kDialog);
  if (!dialog) return;
  dialog->show(std::make_shared<ParamVo>(&Agree, &Decline));
}

// The answer is stored first because the web client's consent check reads it; CreateUser called
// before that would still find the old answer.
void ConsentGate::Agree() {
  Store(kAgreed);
  PhpWeb::CreateUser();
}

void ConsentGate::Decline() {
  Store(kDeclined);
  PromptSink::Get().ShowText("可在设置中重新选择");
}
