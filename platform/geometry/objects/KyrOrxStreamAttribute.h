#pragma once

#include <string>

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"

class KyrIOrxObject;
class KyrOrxAttrId;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// An attribute known by a secured identifier (KyrOrxAttrId) and written with its object: the
/// base of the attributes that the model looks up by class. A look-up by identifier finds the
/// attributes of that class and of the classes secured below it.
///
/// Records in the object stream: an attribute that answers HasStreamRecord (at the stream's
/// level) and IsStreamable true is written with its object (KyrOrxStreamImpl): its class and
/// domain names, its linked objects (GetStreamLinks: the stream writes their records too), then
/// its own fields (Stream). The reader makes the attribute through the creation function
/// registered for those names, hangs it on its object, hands it its object (PutObject) and its
/// linked objects (SetStreamLinks), then calls UnStream once every record of the block is read.
/// Attributes without a record of their own (the default) are not written at all, so that
/// objects carrying only those write what they wrote before attributes had records.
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
  /// Whether the attribute has a record of its own in an object stream of level `level` (false
  /// here).
  virtual bool HasStreamRecord(int level) const {
    (void)level;
    return false;
  }
  /// `links` becomes the objects the attribute's record refers to, in order (none here).
  virtual void GetStreamLinks(KyrListPtrKyrIOrxObject& links) const;
  /// Receives the linked objects of the attribute's record, in order, before UnStream (null for
  /// an object not written); nothing here.
  virtual void SetStreamLinks(const KyrListPtrKyrIOrxObject& links);
  /// Receives the object the attribute is hung on while a stream is read (nothing here).
  virtual void PutObject(KyrIOrxObject* object);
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
