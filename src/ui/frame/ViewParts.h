#pragma once

#include <string>
#include <string_view>

#include "engine/scene/BindingErrors.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Finds a part of a view by name: a path ("Panel/btn_ok") when the name has a "/", otherwise
// the first node of that name anywhere below the owner. A missing part or component is a
// binding error naming the owner and the part.
template <class T>
T* ViewPart(const Component& owner, std::string_view name) {
  Node* root = owner.GetNode();
  Node* n = nullptr;
  if (root)
    n = name.find('/') != std::string_view::npos ? root->Find(name) : root->FindDescendant(name);
  if (!n) {
    BindingErrors::Report("\"" + (root ? root->Path() : std::string()) + "\": missing part \"" +
                          std::string(name) + "\"");
    return nullptr;
  }
  if constexpr (std::is_same_v<T, Node>) {
    return n;
  } else {
    T* t = n->GetComponent<T>();
    if (!t) BindingErrors::Report("\"" + n->Path() + "\": the part has no " + typeid(T).name());
    return t;
  }
}
