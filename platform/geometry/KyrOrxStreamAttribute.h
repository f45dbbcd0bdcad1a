#pragma once

#include <string>

#include "KyrOrxAttribute.h"

class KyrOrxAttrId;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// An attribute known by a secured identifier (KyrOrxAttrId) and written with its object: the
/// base of the attributes that the model looks up by class. A look-up by identifier finds the
/// attributes of that class and of the classes secured below it.
class KyrOrxStreamAttribute : public KyrOrxAttribute {
 public:
  /// An attribute named `name` (its class name).
  explicit KyrOrxStreamAttribute(std::string name);
  ~KyrOrxStreamAttribute() override;

  /// The identifier of the attribute's class.
  virtual const KyrOrxAttrId& GetOrxAttrId() const = 0;
  /// The definition of the attribute's class (that of GetOrxAttrId), null before securing.
  virtual const KyrOrxAttributeDef* GetAttributeDefinition() const;
  /// Writes the attribute's record (nothing here).
  virtual void Stream(KyrOrxStream& stream) const;
  /// Reads the attribute's record (nothing here).
  virtual void UnStream(KyrOrxStream& stream);
  /// Whether the attribute is written with its object (true here).
  virtual bool IsStreamable() const { return true; }
  /// Whether the attribute changed since it was last written (false here).
  virtual bool IsDirty() const { return false; }
  /// Writes " Attribute <name> References = <count>" and a line end to `out`.
  virtual void Dump(KyrOrxOutput& out) const;

  /// Whether the attribute's class is the class of `id` or a class secured below it.
  bool IsOfId(const KyrOrxAttrId& id) const;
  /// The first attribute of `object`'s chain whose class is that of `id` or below it; null when
  /// none or for a null object.
  static KyrOrxStreamAttribute* FindOn(const KyrOrxObject* object, const KyrOrxAttrId& id);
};
