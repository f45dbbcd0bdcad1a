#pragma once

/// The dynamic object of a modeler object: a side block for data that few objects need, made on
/// demand. Classes that need more fields derive from it.
class KyrOrxDynObject {
 public:
  KyrOrxDynObject() = default;
  virtual ~KyrOrxDynObject();
  KyrOrxDynObject(const KyrOrxDynObject&) = delete;
  KyrOrxDynObject& operator=(const KyrOrxDynObject&) = delete;

  /// Resets every field.
  virtual void Clear();
  /// Whether the block holds nothing worth keeping (the plain block holds nothing).
  virtual bool IsUseless() const;
};
