#pragma once

#include "KyrListTypes.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxPool.h"

class KyrCell;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxOutput;
class KyrOrxStream;
class KyrUuid;
struct KyrOrxAttributeDef;

/// The imprint attribute of the library (class "KyrOrxImprintAttributeDummy" of the domain
/// "NoAppDef", under KyrOrxImprintAttribute): one object shared by every cell of one imprint,
/// whose content is a UUID; equal UUIDs mean the same imprint.
///
/// Record: the UUID under the label "KyrUuid" (KyrWriteUuid); no version field.
class KyrOrxImprintAttributeDummy : public KyrOrxImprintAttribute {
 public:
  ~KyrOrxImprintAttributeDummy() override;
  KYR_DECLARE_POOL();

  // Identity.
  /// Secures the class's identifier once (under the platform's imprint attribute).
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: a new attribute without UUID.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// Gives the attribute a new UUID when it has none.
  void GenerateUuid();
  /// The UUID, null before one is generated or read.
  const KyrUuid* GetUuid() const { return uuid_; }

  /// Writes the record. A stream without implementation is a null report first.
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record into a new UUID. A stream without implementation is a null report first.
  void UnStream(KyrOrxStream& stream) override;
  /// In brief mode " UUid = " and the UUID's text (nothing without UUID); otherwise the
  /// address (switch "DumpAdresseImprintAttribute"), the platform's attribute dump, the UUID
  /// and a closing line.
  void Dump(KyrOrxOutput& out) const override;

 private:
  KyrOrxImprintAttributeDummy();
  KyrUuid* uuid_ = nullptr;
};

/// One new imprint attribute with a fresh UUID put on every non-null cell of `cells`, in list
/// order (the cells hold it; the creator's reference is dropped when at least one cell took it).
/// Null for an empty list.
KyrOrxImprintAttribute* CreateKyrOrxImprintAttribute(const KyrListPtrKyrCell& cells);
/// A new imprint attribute with a fresh UUID; with a non-zero `link` put on `cell`, which then
/// holds its only reference; without, the caller holds it. Null after a null report for a null
/// cell.
KyrOrxImprintAttribute* CreateKyrOrxImprintAttribute(KyrCell* cell, unsigned char link);
