#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttribute.h"

class KyrCloneManager;
class KyrIOrxObject;
class KyrManifoldBaseParameter;
class KyrManifoldParameter;
class KyrOrxAttrId;
class KyrOrxAttributeDef;

/// The mark of a changed feature parameter: put on the parameter's declarative manifold or
/// cell-manifold group, it points at the changed parameter (not owned, never released by the
/// attribute). Transient; it follows its object when the object is cloned. Identifier
/// "KyrGMLiveSpecChg" in the domain "NoAppDef".
class KyrGMLiveSpecChg : public KyrOrxAttribute {
 public:
  KyrGMLiveSpecChg();
  explicit KyrGMLiveSpecChg(KyrManifoldBaseParameter* target);
  KyrGMLiveSpecChg(const KyrGMLiveSpecChg& other);
  KyrGMLiveSpecChg& operator=(const KyrGMLiveSpecChg& other);
  ~KyrGMLiveSpecChg() override;

  /// Secures the identifier once (after the base attribute's) and answers the kept marker.
  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  virtual const KyrOrxAttrId& GetOrxAttrId() const { return GetId(); }
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The registered creation: an attribute without target.
  static KyrOrxAttribute* CreateAttribute();

  KyrManifoldBaseParameter* GetTargetBaseParam() const { return target_; }
  void SetTargetBaseParam(KyrManifoldBaseParameter* target) { target_ = target; }
  void SetTargetParam(KyrManifoldParameter* target);
  /// The target seen as a manifold parameter; null without target.
  KyrManifoldParameter* GetTargetParam() const;

  /// The first attribute of this kind on `object`; null for a null object or none.
  static KyrGMLiveSpecChg* GetSpecChg(KyrIOrxObject* object);
  /// `out` becomes every attribute of this kind on `object`, in the object's order.
  static void GetSpecChg(KyrIOrxObject* object, KyrListPtrKyrGMLiveSpecChg& out);

  bool IsClonableAttribute() const override { return true; }
  /// `origin` was cloned into `clone`: the clone receives a new attribute with the same target
  /// (the manager is not consulted), held by the clone. Null for a missing or same object, a clone
  /// without factory, or an origin that does not carry this attribute (a trace line then).
  virtual KyrOrxAttribute* ReportClonableAttributes(KyrCloneManager* manager, KyrIOrxObject* origin,
                                                    KyrIOrxObject* clone);

 private:
  KyrManifoldBaseParameter* target_ = nullptr;
};
