// Every view template the game ships builds and binds cleanly inside the running game: the
// test walks assets/prefab/, so a template added there is checked without editing a list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "app/AppComponents.h"
#include "engine/art/SpriteLibrary.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/testing/DemoView.h"

namespace startup_test {
namespace {

// Template keys of every file under assets/prefab/ ("prefab/scene/base/Prompt").
std::vector<std::string> ShippedTemplateKeys() {
  namespace fs = std::filesystem;
  std::vector<std::string> keys;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets + "/prefab")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    fs::path relative = fs::relative(entry.path(), kAssets);
    keys.push_back(relative.replace_extension().generic_string());
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST_F(StartupTest, EveryShippedTemplateBindsCleanlyInTheGame) {
  ASSERT_TRUE(Launch()) << startError;
  ASSERT_TRUE(StepUntilMainView());
  DemoView::Register();
  Node* layer = game->GetApp().Tree().Root()->Find("DialogCanvas/topCanvas");
  ASSERT_NE(layer, nullptr);

  const std::vector<std::string> keys = ShippedTemplateKeys();
  ASSERT_GE(keys.size(), 10u);
  for (const std::string& key : keys) {
    std::vector<std::string> problems;
    Node* view = nullptr;
    EXPECT_NO_THROW(view = TemplateLibrary::Instance().Instantiate(key, layer, &problems)) << key;
    EXPECT_TRUE(problems.empty()) << key << ": " << (problems.empty() ? "" : problems.front());
    if (view) view->Detach().reset();
  }
  driver->StepFrames(2);
  EXPECT_TRUE(SpriteLibrary::Instance()->Misses().empty());
}

// Whatever a layer registers comes into a copy: a property without a way across is a fault
// found here, not in a copied view that silently lost it.
TEST(RegisteredComponents, EveryFieldOfEveryLayerHasAWayIntoACopy) {
  RegisterAllComponents();
  for (const std::string& name : ComponentRegistry::Names()) {
    const TypeInfo* type = ComponentRegistry::Find(name);
    for (const FieldInfo& field : type->fields)
      EXPECT_TRUE(field.copy || field.notCopied) << name << "." << field.name;
  }
}

}  // namespace
}  // namespace startup_test
