#pragma once

#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrDeclarativeContext;
class KyrOrxAttrId;
struct KyrOrxAttributeDef;

/// The copy-paste attribute of a body: a private copy of the declarative context the body was
/// recognised with, so that a body copied and pasted elsewhere keeps that context. Written with
/// its body.
///
/// Record: Short "CopyPasteAttributVersion" 1; Boolean (empty label) whether a context is
/// carried; then, when it is, the context's own record (KyrDeclarativeContext::Write).
class KyrtfoCopyPasteAttribut : public KyrOrxStreamAttribute {
 public:
  /// An attribute carrying a duplicate of `context`; a null context, or one that cannot be
  /// duplicated, raises the invalid-internal-data error.
  explicit KyrtfoCopyPasteAttribut(const KyrDeclarativeContext* context);
  /// An attribute carrying a duplicate of `other`'s context (none when `other` carries none).
  KyrtfoCopyPasteAttribut(const KyrtfoCopyPasteAttribut& other);
  KyrtfoCopyPasteAttribut& operator=(const KyrtfoCopyPasteAttribut&) = delete;
  /// Releases the carried context.
  ~KyrtfoCopyPasteAttribut() override;
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function of the identifier: an attribute without context (to be read).
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }
  const KyrOrxAttributeDef* GetAttributeDefinition() const override { return GetAttributeDef(); }

  /// The carried context (owned by the attribute); null for an attribute read without one.
  KyrDeclarativeContext* GetContext() const { return context_; }

  /// The attribute is written with its body at every stream level.
  bool HasStreamRecord(int) const override { return true; }
  void Stream(KyrOrxStream& stream) const override;
  /// Reads the record; a version above 1, or no version at all, raises the
  /// invalid-internal-data error. The context read replaces the carried one.
  void UnStream(KyrOrxStream& stream) override;

  /// The copy-paste attribute `impl` carries; null for none or a null object.
  static KyrtfoCopyPasteAttribut* FindOn(const KyrOrxObject* impl);

 private:
  KyrtfoCopyPasteAttribut();

  KyrDeclarativeContext* context_ = nullptr;
};
