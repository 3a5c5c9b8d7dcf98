/*
 * Drives a demo screen through three optional parts: a list, a press counter and a spinner.
 * Register tells ComponentRegistry the names by which a template sets the fields and wires
 * OnPress; Start then fills the list and starts the tweens, skipping a part that is null.
 */
#include "engine/testing/DemoView.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

void DemoView::Register() {
  ComponentRegistry::Register<DemoView>("DemoView")
      .Field("list", &DemoView::list)
      .Field("counter", &DemoView::counter)
      .Field("spinner", &DemoView::spinner)
      .Field("itemCount", &DemoView::itemCount)
      .Method("OnPress", &DemoView::OnPress);
}

void DemoView::Start() {
  if (list) {
    list->SetItemCountFunc([this] { return itemCount; });
    // Cells are recycled, so each call sets picture, frame and text anew from the index. Index 50
    // gives "cw_3_1" (50 % 48 + 1), frame "pq_0", number 51 and a yield of 15 (10 + 1 * 5).
    list->SetUpdateFunc([](Node* cell, int i) {
      if (auto* icon = cell->Find("frame/icon")) {
        icon->GetComponent<Image>()->SetSprite("pet", "cw_" + std::to_string(i % 48 + 1) + "_1");
      }
      if (auto* frame = cell->Find("frame")) {
        frame->GetComponent<Image>()->SetSprite("ui", "pq_" + std::to_string(i % 5));
      }
      if (auto* label = cell->Find("label")) {
        static const char* kColours[] = {"#6b6b6b", "#3fa34d", "#4a62d8", "#d6457a", "#e8871e"};
        label->GetComponent<Text>()->SetText("<color=" + std::string(kColours[i % 5]) + ">第 " +
                                             std::to_string(i + 1) + " 只</color> 萌宠 · 产出 " +
                                             std::to_string(10 + i % 7 * 5) + " 金币/分");
      }
    });
    list->Refresh();
  }
  if (spinner) {
    Tween bob = Tweens::Sequence(spinner);
    float y = spinner->AnchoredPosition().y;
    bob.Append(Tweens::AnchorPosY(spinner, y + 24, 0.6f))
        .Append(Tweens::AnchorPosY(spinner, y, 0.6f))
        .SetLoops(-1);
    // A full turn ends where it began, so with linear easing the repeat shows no jump.
    Tweens::Rotate(spinner, 360, 3).SetEase(Ease::Linear).SetLoops(-1);
  }
}

void DemoView::OnPress() {
  ++presses_;
  if (counter)
    counter->SetText("已点击 <color=#ff5a5a>" + std::to_string(presses_) + "</color> 次");
}
