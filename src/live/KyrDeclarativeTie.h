/*
 * Turns calls on a declarative interface into calls on the implementation object that stands
 * behind it. A kind's tie derives from this template, hands its implementation to the constructor
 * and adds the operations of its own interface. The calls reach the implementation through Self(),
 * which comes from KyrLiveTie. Arguments go through unchanged and answers come back as they are,
 * so the template adds no check and holds no state, and what a query answers is settled in the
 * implementation class.
 */
#pragma once

#include "KyrLiveTie.h"

/// The tie of a declarative kind `Impl` (a KyrDeclarativeManifoldOrx) presenting `Itf` (a
/// KyrDeclarativeManifold): it forwards the manifold operations, the casts and the
/// representation query to the implementation; the kind's tie adds its own operations.
template <class Itf, class Impl>
class KyrDeclarativeTie : public KyrLiveTie<Itf, Impl> {
 public:
  explicit KyrDeclarativeTie(Impl* impl) : KyrLiveTie<Itf, Impl>(impl) {}

  // Self() belongs to a base class that depends on the template parameters, so it has to be
  // written this->Self(): the bare name would not be looked up in that base.
  void GetAllCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    this->Self()->GetAllCellManifolds(manifolds);
  }
  long GetManifoldParameters(KyrTopData* topData,
                             KyrListPtrKyrManifoldParameter& parameters) override {
    return this->Self()->GetManifoldParameters(topData, parameters);
  }
  KyrDeclarativeManifold* GetAsDeclarativeManifold() override {
    return this->Self()->GetAsDeclarativeManifold();
  }
  KyrCellManifoldGroup* GetAsCellManifoldGroup() override {
    return this->Self()->GetAsCellManifoldGroup();
  }
  bool IsPublishable() override { return this->Self()->IsPublishable(); }
  bool HasDRepName() override { return this->Self()->HasDRepName(); }
  KyrDRepLabel* CreateDRepLabel(KyrLiveBody* liveBody) override {
    return this->Self()->CreateDRepLabel(liveBody);
  }
  KyrDRepLabel* CreateDRepLabelIfNamed() override {
    return this->Self()->CreateDRepLabelIfNamed();
  }
  void* GetAuxiliaryObject() override { return this->Self()->GetAuxiliaryObject(); }
  long GetManifoldParams(KyrListPtrKyrManifoldBaseParameter& parameters) override {
    return this->Self()->GetManifoldParams(parameters);
  }

  // The casts are virtual in the implementation, so a kind changes an answer by overriding the
  // cast there, as KyrDraftManifoldOrx does for GetAsDraftManifold. A cast that no class of the
  // kind overrides keeps the null of KyrDeclarativeManifoldOrx.
  KyrDatumManifold* GetAsDatumManifold() override { return this->Self()->GetAsDatumManifold(); }
  KyrGeometricManifold* GetAsGeometricManifold() override {
    return this->Self()->GetAsGeometricManifold();
  }
  KyrSubdivisionManifold* GetAsSubdivisionManifold() override {
    return this->Self()->GetAsSubdivisionManifold();
  }
  KyrPlaneManifold* GetAsPlaneManifold() override { return this->Self()->GetAsPlaneManifold(); }
  KyrCylinderManifold* GetAsCylinderManifold() override {
    return this->Self()->GetAsCylinderManifold();
  }
  KyrSphereManifold* GetAsSphereManifold() override {
    return this->Self()->GetAsSphereManifold();
  }
  KyrConeManifold* GetAsConeManifold() override { return this->Self()->GetAsConeManifold(); }
  KyrTorusManifold* GetAsTorusManifold() override { return this->Self()->GetAsTorusManifold(); }
  KyrContextualManifold* GetAsContextualManifold() override {
    return this->Self()->GetAsContextualManifold();
  }
  KyrBoneManifold* GetAsBoneManifold() override { return this->Self()->GetAsBoneManifold(); }
  KyrBoneFillet* GetAsBoneFillet() override { return this->Self()->GetAsBoneFillet(); }
  KyrJointFillet* GetAsJointFillet() override { return this->Self()->GetAsJointFillet(); }
  KyrBoneChamfer* GetAsBoneChamfer() override { return this->Self()->GetAsBoneChamfer(); }
  KyrDraftManifold* GetAsDraftManifold() override { return this->Self()->GetAsDraftManifold(); }
  KyrButtonManifold* GetAsButtonManifold() override {
    return this->Self()->GetAsButtonManifold();
  }
  KyrJointChamfer* GetAsJointChamfer() override { return this->Self()->GetAsJointChamfer(); }
  KyrJointManifold* GetAsJointManifold() override { return this->Self()->GetAsJointManifold(); }
  // GetCellManifolds is not virtual in KyrDeclarativeManifoldOrx, so this call is bound by the
  // type Impl at compile time, unlike GetAllCellManifolds, which a kind can override.
  void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds) override {
    this->Self()->GetCellManifolds(manifolds);
  }
};
