#pragma once

#include "KyrExtrusionManifoldCreatorBase.h"

/// The agent that records pads (protrusions) and pockets (depressions) on the live body of a
/// make-live run's output body (agent identifier 80, priority 33, after the notch and hole
/// creators). It leaves out the notch candidates and, unless accepted, the drafted and the local
/// primitives, sorts the faces around the others and hands them to the general pad-pocket
/// primitives, which join, validate and record them in the extrusion layer.
class KyrPadPocketManifoldCreator : public KyrExtrusionManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrPadPocketManifoldCreator();
  /// Works with `container` (shared, not owned).
  explicit KyrPadPocketManifoldCreator(KyrGMLiveExtrusionPrimitivesContainer* container);
  ~KyrPadPocketManifoldCreator() override;

  /// 0 when all went through; 1 when creating a group raised a platform error; the failure
  /// status without output body, live body, factory or configuration, or when the primitives
  /// cannot be built.
  long CreateImageManifolds() override;
  int GetPriority() override { return 33; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrPadPocketManifoldCreator; }
  KyrPadPocketManifoldCreator* GetAsPadPocketManifoldCreator() override { return this; }
  long BuildExtrusionPrimitiveSets(KyrBody* body, KyrListPtrKyrFace& facesToCheck,
                                   KyrGMLiveExtrusionPrimitivesContainer* container) override {
    return KyrExtrusionManifoldCreatorBase::BuildExtrusionPrimitiveSets(body, facesToCheck,
                                                                        container);
  }
  /// The pad-pocket form: chamfers and fillets (and cones concentric with the extruded faces)
  /// taken for the main list become its decoration, the faces beyond them the main list.
  void UpdateFacesWhenDecoHasNonPlanarSupports(KyrBody* body, KyrListPtrKyrFace& decoration,
                                               KyrListPtrKyrFace& main,
                                               const KyrListPtrKyrFace& extruded) override;

  /// Whether drafted primitives are accepted in the current configuration.
  bool AcceptsDrafted(KyrSoftwareConfiguration* configuration) const;
  /// Whether local primitives are accepted in the current configuration.
  bool AcceptsLocal(KyrSoftwareConfiguration* configuration) const;
};

/// The exported creation function: a new default pad-pocket creator.
KyrDeclarativeManifoldAgent* KyrCreatePadPocketManifoldCreator();
