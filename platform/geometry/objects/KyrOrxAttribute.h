#pragma once

#include <string>

#include "KyrBaseUnknown.h"

/// An attribute hung on modeler objects, reference counted. The chain an attribute is in
/// belongs to each object that carries it (KyrOrxObject::GetAttributes): one attribute may hang
/// on several objects (an attribute shared by the cells of a factory), each object holding one
/// reference on it.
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

 private:
  std::string name_;
};
