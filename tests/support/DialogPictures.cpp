/*
 * Checks a dialog's picture against its live nodes: each node is found by path through the driver,
 * projected onto the screenshot with the camera, and the pixels there are judged by colour or
 * brightness.
 */
#include "support/DialogPictures.h"

#include "engine/testing/TestDriver.h"

void ExpectParts(TestDriver& driver, const Camera& camera, const ScreenPixels& shot,
                 const std::string& dialog, const std::vector<std::string>& parts) {
  ASSERT_FALSE(shot.Empty());
  Renderer& renderer = *driver.GetApp().GetRenderer();
  for (const std::string& part : parts) {
    Node* node = driver.Find(dialog + "/Panel/box" + (part.empty() ? "" : "/" + part));
    // A missing node returns from this helper only: later parts go unchecked, but the calling test
    // runs on.
    ASSERT_NE(node, nullptr) << part;
    EXPECT_TRUE(HoldsItsSpriteColours(shot, *node, renderer, camera, 0.3)) << dialog << "/" << part;
  }
}

void ExpectDimmedAround(TestDriver& driver, const Camera& camera, const ScreenPixels& shot,
                        const std::string& dialog) {
  Renderer& renderer = *driver.GetApp().GetRenderer();
  Node* box = driver.Find(dialog + "/Panel/box");
  ASSERT_NE(box, nullptr);
  const RectI inside = shot.Where(*box, renderer, camera);
  const RectI corner{0, 0, 60, 60};
  EXPECT_LT(shot.Brightness(corner), shot.Brightness(inside)) << dialog;
}
