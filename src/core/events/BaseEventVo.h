#pragma once

#include <cstdint>
#include <string>

// A 3-component float vector, as carried by event payloads and reward records.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
};

// Payload of an event. Features that need more derive from it.
class BaseEventVo {
 public:
  BaseEventVo() = default;
  explicit BaseEventVo(int v) : valint(v) {}
  explicit BaseEventVo(std::string v) : valstr(std::move(v)) {}
  BaseEventVo(float x, float y, float z) : valVec3{x, y, z} {}
  virtual ~BaseEventVo() = default;

  int valint = 0;
  int64_t vallong = 0;
  std::string valstr;
  Vec3 valVec3;
};
