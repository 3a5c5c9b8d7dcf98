#pragma once

#include <string>
#include <vector>

#include "support/ScreenPixels.h"

class Camera;
class TestDriver;

// Asserts about a dialog on a screenshot of the running scene. `dialog` is the dialog's node
// path ("EverydayDialog"); its content box is `dialog`/Panel/box, as every dialog has it.

// Each named part of the box ("" is the box itself, "item_1/gou" a node below it) shows its own
// picture's colours where its node lands on the screenshot.
void ExpectParts(TestDriver& driver, const Camera& camera, const ScreenPixels& shot,
                 const std::string& dialog, const std::vector<std::string>& parts);

// The backdrop dims the view around the box: the top-left corner is darker than the box.
void ExpectDimmedAround(TestDriver& driver, const Camera& camera, const ScreenPixels& shot,
                        const std::string& dialog);

// The same for a scene fixture that offers Driver() and Tree() (GameScene and its kin).
template <class Scene>
void ExpectParts(Scene& scene, const ScreenPixels& shot, const std::string& dialog,
                 const std::vector<std::string>& parts) {
  ExpectParts(scene.Driver(), scene.Tree().GetCamera(), shot, dialog, parts);
}
template <class Scene>
void ExpectDimmedAround(Scene& scene, const ScreenPixels& shot, const std::string& dialog) {
  ExpectDimmedAround(scene.Driver(), scene.Tree().GetCamera(), shot, dialog);
}
