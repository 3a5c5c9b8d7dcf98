#pragma once

// A component whose opacity a fade can drive (pictures, texts, canvas groups, sprites).
class Fadable {
 public:
  virtual ~Fadable() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};
