#pragma once

#include <algorithm>
#include <vector>

// "The current one" of a kind of object (the running app, scene tree, event system) without
// a pointer that can outlive it: each object holds a LiveInstance made with `this`, and
// Latest() is the most recently made one still alive, whatever order they are freed in.
template <class T>
class LiveInstance {
 public:
  explicit LiveInstance(T* self) : self_(self) { All().push_back(self); }
  ~LiveInstance() {
    auto& all = All();
    all.erase(std::find(all.begin(), all.end(), self_));
  }
  LiveInstance(const LiveInstance&) = delete;
  LiveInstance& operator=(const LiveInstance&) = delete;

  static T* Latest() {
    auto& all = All();
    return all.empty() ? nullptr : all.back();
  }

 private:
  static std::vector<T*>& All() {
    static std::vector<T*> all;
    return all;
  }
  T* self_;
};
