#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "live/KyrManifoldAttribute.h"

class KyrThreadSpecParams;
class KyrCellManifoldGroup;
class KyrCellManifoldsManager;
class KyrDeclarativeManifold;
class KyrMathTransformation;
class KyrOrxAttrId;
class KyrOrxAttributeDef;

/// The base of the manifold attributes that carry the specification parameters of a
/// cell-manifold group. When a group attribute goes from its parent groups to an image group,
/// this base gathers the image group's cell manifolds and context cell manifolds and the
/// transformations that the input data of the live operation derive from them, and hands them
/// to the derived kind's BuildImageAttribute.
///
/// Registered as "KyrGroupSpecParams" in the domain "Orx_DRep", below the feature attributes'
/// root, without creation function (a record cannot make one by itself).
class KyrGroupSpecParams : public KyrManifoldAttribute {
 public:
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  const KyrOrxAttrId& GetOrxAttrId() const override;
  const KyrOrxAttributeDef* GetAttributeDefinition() const override;

  /// The image attribute of `image` from the first of `parents` (see the class comment), in
  /// `result`; answers 0. An empty parent list or a null first parent raises the
  /// invalid-internal-data error.
  long CreateImageAttribute(KyrListPtrKyrCellManifoldGroup& parents, KyrCellManifoldGroup* image,
                            KyrCellManifoldsManager* manager,
                            KyrManifoldAttribute*& result) override;
  /// The image attribute of the derived kind: `transformation` of the group's cell manifolds
  /// (the identity when none was derived), the context cell manifolds and the transformation of
  /// the contexts (null when none).
  virtual KyrManifoldAttribute* BuildImageAttribute(KyrCellManifoldsManager* manager,
                                                    const KyrMathTransformation& transformation,
                                                    const KyrListPtrKyrCellManifold& contexts,
                                                    const KyrMathTransformation* second) = 0;
  /// The second operation of the derived kinds; not called by this base.
  virtual long UpdateSpecificParameters() = 0;
  KyrGroupSpecParams* GetAsGroupSpecParams() override { return this; }
  /// This specification as a thread specification: null here (the thread kind answers itself).
  virtual KyrThreadSpecParams* GetAsThreadSpecParams() { return nullptr; }
  /// The declarative manifold of the first cell manifold of the group's tree that has one;
  /// null when none.
  static KyrDeclarativeManifold* GetDeclarativeManifoldFromCMGroup(KyrCellManifoldGroup* group);

  short GetValue() const { return value_; }

 protected:
  explicit KyrGroupSpecParams(std::string name = "KyrGroupSpecParams");
  KyrGroupSpecParams(const KyrGroupSpecParams& other);
  ~KyrGroupSpecParams() override;
  // stream version of the derived kinds
  /// Sets the value GetValue answers (the record's stream version of a derived kind).
  void SetValue(short value) { value_ = value; }

 private:
  short value_ = 0;
};
