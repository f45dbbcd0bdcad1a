#pragma once

#include <string>

#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxStreamFormatLevels.h"

class KyrMathStream;
class KyrOrxAttrId;
class KyrOrxAttribute;
class KyrOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrUuid;
struct KyrOrxAttributeDef;

/// The persistent name of a declarative manifold: a unique identifier carried as an attribute
/// (class "KyrDRepName" of the domain "Orx_DRep"). Names are compared by their identifier, never
/// by the object that holds them. A name lives by reference counting: whoever files it holds a
/// reference, and the geometry that carries it holds one.
///
/// Record (from stream level 1712 on): Short "DRepNameVersion" 1, then the 36-character text of
/// the identifier. A model stream of level 0 carries no level; a mathematics stream that is not
/// a model stream carries none either.
///
/// Errors: a null geometry at construction, and a name without identifier asked for its text,
/// dumped or written, raise the invalid-internal-data error; so does a record of a version
/// outside 0 and 1 read without stream level.
class KyrDRepName : public KyrOrxStreamAttribute {
 public:
  /// The first stream level that carries names.
  static constexpr int kFirstLevel = kKyrOrxStreamLevelDRepLabels;

  /// A new name with a fresh identifier, put on `geometry` as its attribute (the geometry then
  /// holds a reference; the caller holds the other).
  explicit KyrDRepName(KyrOrxObject* geometry);
  /// An empty name, without identifier, to be read.
  KyrDRepName();
  /// Puts on `geometry` a new name holding the identifier of `name` (the geometry holds the
  /// only reference). An attribute sits on the chain of one object only, so a name already
  /// carried elsewhere reaches another manifold as this equal copy. Nothing for a null
  /// geometry or a name without identifier.
  static void PutCopyOn(const KyrDRepName& name, KyrOrxObject* geometry);
  ~KyrDRepName() override;
  KYR_DECLARE_POOL();

  // Identity.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: an empty name.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  /// The name carried by `object`, or null.
  static KyrDRepName* FindOn(const KyrOrxObject* object);

  /// The identifier, null in a name built empty and not read yet.
  const KyrUuid* GetUuid() const { return uuid_; }
  /// The 36-character text of the identifier.
  std::string GetNameStr() const;
  /// 1 when `other` is a name too and both hold equal identifiers, else 0.
  int Compare(const KyrOrxAttribute* other) const;
  /// The byte 0x95, " KyrDRepName = ", the text and a new line.
  void Dump(KyrOrxOutput& out) const override;

  /// The record on a model stream from level 1712 on; nothing below or without level.
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;
  /// The record on any stream: nothing when the stream carries a level below 1712.
  void StreamForAll(KyrMathStream& stream) const;
  void UnStreamForAll(KyrMathStream& stream);

 private:
  KyrUuid* uuid_ = nullptr;
};
