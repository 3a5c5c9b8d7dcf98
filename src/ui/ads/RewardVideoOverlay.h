#pragma once

#include <functional>
#include <memory>

#include "engine/scene/NodeRef.h"
#include "services/ads/VideoPresenter.h"

class Node;
class TemplateLibrary;
class RewardVideoView;

// Shows the desktop build's rewarded videos on screen. Each Present builds the overlay from
// its template (kTemplate) under the node it was installed on, as the top-most layer of the
// screen (its own canvas, sortingOrder kSortingOrder), so nothing under it takes a press while
// it shows. One video at a time: a Present while one is on screen reports Failed at once, as
// does a Present with nowhere to show it (its parent gone or inactive, the template broken).
//
// Everything runs on the main thread: Present is called there (ADTool::ShowRewardAd) and the
// outcome is reported from the close button's click, in a frame.
class RewardVideoOverlay final : public VideoPresenter {
 public:
  static constexpr const char* kTemplate = "prefab/ads#RewardVideoOverlay";
  static constexpr int kSortingOrder = 10000;

  // Makes the overlay show its videos under `parent` (best the scene root, which outlives
  // every view) and returns it. Installing again moves the same overlay to the new parent.
  // `templates` defaults to TemplateLibrary::Instance().
  static std::shared_ptr<RewardVideoOverlay> Install(Node& parent,
                                                     TemplateLibrary* templates = nullptr);
  // Install, then hand the overlay to the ad front's provider when that is the desktop one
  // (ADTool::Provider()); false when the provider is another SDK (nothing set then).
  static bool InstallForDesktopAds(Node& parent, TemplateLibrary* templates = nullptr);
  // The installed overlay, or null.
  static std::shared_ptr<RewardVideoOverlay> Instance();
  // Forgets the installed overlay; a video on screen is removed (it reports Failed).
  static void Uninstall();

  void Present(int seconds, std::function<void(VideoOutcome)> finished) override;

  bool IsShowing() const;
  // The video on screen, or null.
  RewardVideoView* View() const;

 private:
  NodeRef parent_;
  TemplateLibrary* templates_ = nullptr;
  ComponentRef view_;
  int presented_ = 0;
};
