#pragma once

#include <string>
#include <vector>

// Problems found while a view is bound to its code: a behaviour that cannot find a child
// it needs, a template with an unknown key. While a Scope is open (the template loader opens
// one per instantiation) reports go to it; otherwise they are logged as errors.
class BindingErrors {
 public:
  class Scope {
   public:
    explicit Scope(std::string what);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::string& What() const { return what_; }

   private:
    friend class BindingErrors;
    std::string what_;
    std::vector<std::string> errors_;
    Scope* outer_;
  };

  static void Report(const std::string& message);
  static Scope* Current();
};
