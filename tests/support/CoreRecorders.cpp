/*
 * Subscribes one listener per given name on construction and appends each delivery to `posts`. The
 * listeners capture `this`, so the recorder must stay where it was built.
 */
#include "support/CoreRecorders.h"

EventRecorder::EventRecorder(const std::vector<std::string>& names) {
  for (const auto& name : names) {
    subscriptions_.push_back(
        std::make_unique<EventSubscription>(name, [this, name](const BaseEventVo* vo) {
          Post post;
          post.name = name;
          post.hasPayload = vo != nullptr;
          if (vo) post.payload = *vo;
          posts.push_back(post);
        }));
  }
}

int EventRecorder::Count(const std::string& name) const {
  int count = 0;
  for (const auto& post : posts) {
    if (post.name == name) ++count;
  }
  return count;
}
