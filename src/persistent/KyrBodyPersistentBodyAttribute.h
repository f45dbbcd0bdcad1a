#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrOrxStreamAttribute.h"

class KyrBody;
class KyrOrxAttrId;
class KyrPersistentBody;
class KyrPersistentCellInfra;
struct KyrOrxAttributeDef;

/// An attribute that ties a body to the persistent body standing for it and to the
/// infrastructure owning that persistent body, with the persistent faces set aside for a pattern
/// still to be made. Transient: no stream form. A body carries at most one.
class KyrBodyPersistentBodyAttribute : public KyrOrxStreamAttribute {
 public:
  KyrBodyPersistentBodyAttribute();
  /// Copy and assignment copy the three pointers and the list.
  KyrBodyPersistentBodyAttribute(const KyrBodyPersistentBodyAttribute& other);
  KyrBodyPersistentBodyAttribute& operator=(const KyrBodyPersistentBodyAttribute& other);
  /// Nulls the pointers.
  ~KyrBodyPersistentBodyAttribute() override;

  /// The identifier ("KyrBodyPersistentBodyAttribute", domain "Orx_DRep", over the platform
  /// attribute's), secured once.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A new empty attribute (one reference, held by the caller).
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  /// The attribute of `body` for `persistentBody` of `infra`: null without infrastructure or when
  /// the infrastructure's body of the persistent body is not `body`; the attribute already on
  /// the body (unchanged); else a new one put on the body.
  static KyrBodyPersistentBodyAttribute* CreateBodyPersistentBodyAttribute(
      KyrBody*& body, KyrPersistentBody*& persistentBody, KyrPersistentCellInfra* infra);
  /// The attribute `body` carries; null for a null body or when it has none.
  static KyrBodyPersistentBodyAttribute* GetPersistentBodyAttribute(KyrBody* body);

  virtual void SetInputs(KyrBody* body, KyrPersistentBody* persistentBody,
                         KyrPersistentCellInfra* infra);
  KyrBody* GetBody() const { return body_; }
  virtual KyrPersistentBody* GetPersistentBody() const { return persistentBody_; }
  virtual KyrPersistentCellInfra* GetPersistentCellInfra() const { return infra_; }
  /// Replaces the list with a copy of `faces`.
  virtual void SetPersistentFacesForFuturePattern(const KyrListPtrKyrPersistentFace& faces);
  /// Replaces the content of `out` by the list.
  virtual void GetFuturePersistentPatternFaces(KyrListPtrKyrPersistentFace& out) const;

  KYR_DECLARE_POOL();

 private:
  KyrBody* body_ = nullptr;
  KyrPersistentBody* persistentBody_ = nullptr;
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrListPtrKyrPersistentFace futurePatternFaces_;
};
