#pragma once

#include "KyrExtrusionManifoldCreatorBase.h"

/// The agent that records holes on the live body of a make-live run's output body (agent
/// identifier 90, priority 31). It keeps the depressions whose extruded faces are cylinders (and,
/// from a level on, cones), splits a depression made of several holes into one primitive per
/// hole, sorts the faces around each primitive and hands them to the general hole primitives,
/// which validate each hole and create its group in the extrusion layer.
class KyrHoleManifoldCreator : public KyrExtrusionManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrHoleManifoldCreator();
  /// Deletes the pieces made by DivideCylindricalDepression, last first.
  ~KyrHoleManifoldCreator() override;

  /// 0 when all went through; 1 when creating a hole group raised a platform error; the failure
  /// status without output body, live body, factory or configuration, or when the primitives
  /// cannot be built.
  long CreateImageManifolds() override;
  int GetPriority() override { return 31; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrHoleManifoldCreator; }
  KyrHoleManifoldCreator* GetAsHoleManifoldCreator() override { return this; }
  long BuildExtrusionPrimitiveSets(KyrBody* body, KyrListPtrKyrFace& facesToCheck,
                                   KyrGMLiveExtrusionPrimitivesContainer* container) override {
    return KyrExtrusionManifoldCreatorBase::BuildExtrusionPrimitiveSets(body, facesToCheck,
                                                                        container);
  }

  /// 0 when `primitive` is a depression whose extruded faces are cylinders of one radius about
  /// one axis; 1 otherwise; the failure status without live body, factory or configuration.
  long CheckIfExtrusionIsCylindricalDepression(KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive);
  /// Splits `primitive` into one primitive per coaxial group of its extruded faces (the
  /// primitive itself when there is one group): 0, 1 when it cannot be divided, or the failure
  /// status.
  long DivideCylindricalDepression(KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive,
                                   KyrListPtrKyrGMLiveExtrusionPrimitive& pieces);

 private:
  KyrListPtrKyrGMLiveExtrusionPrimitive pieces_;
};

/// The exported creation function: a new default hole creator.
KyrDeclarativeManifoldAgent* KyrCreateHoleManifoldCreator();
