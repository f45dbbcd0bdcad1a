#pragma once

#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrUnicodeString.h"

class KyrIOrxObject;
class KyrOrxAttrId;
class KyrOrxAttributeDef;

/// A text label that any modeler object can carry: put on objects with PutOn, collected in one
/// text with the static Dump. Record: the text as one string under the empty label, no version.
class KyrTextStampOrx : public KyrOrxStreamAttribute {
 public:
  KyrTextStampOrx();
  explicit KyrTextStampOrx(KyrUnicodeString text);
  KyrTextStampOrx(const KyrTextStampOrx& other);
  KyrTextStampOrx& operator=(const KyrTextStampOrx& other);
  ~KyrTextStampOrx() override;
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: an empty stamp.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  const KyrUnicodeString& GetText() const { return text_; }
  /// Puts the stamp on `object` (which then holds a reference); nothing for null.
  void PutOn(KyrIOrxObject* object);
  /// " ", the text, " ".
  void Dump(KyrOrxOutput& out) const override;
  /// The texts of the stamps `object` carries, in chain order, separated by " "; empty for
  /// null or an object without stamps.
  static void Dump(KyrIOrxObject* object, KyrUnicodeString& text);

  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream) override;

 private:
  KyrUnicodeString text_;
};
