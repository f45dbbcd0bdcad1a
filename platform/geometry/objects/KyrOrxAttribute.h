#pragma once

#include <string>

#include "KyrBaseUnknown.h"

/// An attribute hung on a modeler object, reference counted. Attributes of one object form a
/// chain in the order they were added.
class KyrOrxAttribute : public KyrBaseUnknown {
 public:
  /// An attribute named `name` (its class name for streams and dumps).
  explicit KyrOrxAttribute(std::string name);
  ~KyrOrxAttribute() override;
  const std::string& GetName() const { return name_; }
  /// Drops what the attribute caches about its object (nothing here).
  virtual void InvalidateCaches();
  /// Whether the attribute follows its object when the object is cloned (false here).
  virtual bool IsClonableAttribute() const { return false; }
  /// The next attribute of the chain, null at its end.
  KyrOrxAttribute* GetNext() const { return next_; }

 private:
  friend class KyrOrxObject;
  std::string name_;
  KyrOrxAttribute* next_ = nullptr;
};
