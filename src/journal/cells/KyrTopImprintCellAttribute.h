#pragma once

#include "KyrOrxImprintAttribute.h"
#include "KyrOrxPool.h"

class KyrCloneManager;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxAttributeContainer;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
struct KyrOrxAttributeDef;

/// The imprint cell attribute (class "KyrTopImprintCellAttribute" of the domain "NoAppDef", over
/// KyrOrxImprintAttribute): one object per geometry factory, kept among the shared attributes of
/// the factory's attribute container and put on every imprinted cell of that factory. It holds
/// no data; its record is a version number.
class KyrTopImprintCellAttribute : public KyrOrxImprintAttribute {
 public:
  /// The version its record carries.
  static constexpr short kStreamVersion = 1;

  /// An attribute not yet in any container (use CreateKyrTopImprintCellAttribute).
  KyrTopImprintCellAttribute();
  ~KyrTopImprintCellAttribute() override;
  KYR_DECLARE_POOL();

  // KyrTopImprintCellAttribute.cpp
  /// Secures the class's identifier once: its parent's first, then its own with its name, its
  /// domain and its creation function. Answers the parent's securing marker, the same on every
  /// call; a later call registers nothing.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function registered with the identifier: a new attribute from the class's
  /// pool, or null when the pool has no memory.
  static KyrOrxAttribute* CreateAttribute();
  /// A new attribute of the class (through its registered creation function) added to the shared
  /// attributes of `container`. Null for a null container or when the creation fails.
  static KyrTopImprintCellAttribute* CreateKyrTopImprintCellAttribute(
      KyrOrxAttributeContainer* container);
  /// The shared attribute of `container`, null when none or for a null container.
  static KyrTopImprintCellAttribute* GetShared(const KyrOrxAttributeContainer* container);
  /// The attribute of the class carried by `object`, null when none.
  static KyrTopImprintCellAttribute* GetOn(const KyrOrxObject* object);

  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  // KyrTopImprintCellAttribute_Stream.cpp
  /// Writes the record: the version 1 under the label "Version".
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record's version (label "iVersion") and discards it; reads nothing when the
  /// debug switch "KyrTopImprintCellAttributeUnStreamOldVersion" was set at load.
  void UnStream(KyrOrxStream& stream) override;
  /// Writes "\t **** Attribut Imprint ***** ", the attribute's address when the switch
  /// "DumpAdresseImprintAttribute" was set at load, the platform's attribute dump and a closing
  /// line.
  void Dump(KyrOrxOutput& out) const override;

  // KyrTopImprintCellAttribute_Clone.cpp
  /// Called when `source` was cloned into `target`: when both are given, differ and are edges,
  /// puts the shared attribute of the target's factory on the target (made there when missing)
  /// and answers it; otherwise, or when the target has no factory or the creation fails, answers
  /// null and does nothing. The source's attribute object is never copied.
  KyrOrxAttribute* ReportClonableAttributes(KyrCloneManager* manager, KyrOrxObject* source,
                                            KyrOrxObject* target) override;
};
