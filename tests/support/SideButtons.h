#pragma once

#include <string>
#include <vector>

#include "engine/play/PlayDriver.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

// Every side button of the main view shown, each followed by its label texts: what the board
// checks hold against the nests' bubbles and prices. Empty when a column is missing.
inline std::vector<Node*> ShowEverySideButton(PlayDriver& driver) {
  std::vector<Node*> out;
  for (const char* column : {"leftctn", "rightctn"}) {
    Node* ctn = driver.Find(std::string("GameView/Canvas/Panel/") + column);
    if (!ctn) return {};
    for (int i = 0; i < ctn->ChildCount(); ++i) {
      Node* button = ctn->Child(i);
      button->SetActive(true);
      out.push_back(button);
      for (int k = 0; k < button->ChildCount(); ++k)
        if (button->Child(k)->GetComponent<Text>()) out.push_back(button->Child(k));
    }
  }
  return out;
}
