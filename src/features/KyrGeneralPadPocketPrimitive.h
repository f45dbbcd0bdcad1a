#pragma once

#include "KyrGeneralExtrusionPrimitive.h"

class KyrMathVector;

/// The pad-pocket kind of the general extrusion primitive: a chain of primitives that are
/// neither drafted nor local and share one protrusion sense, made into one pad or pocket group
/// with its pad-pocket attribute.
class KyrGeneralPadPocketPrimitive : public KyrGeneralExtrusionPrimitive {
 public:
  KYR_DECLARE_POOL();

  KyrGeneralPadPocketPrimitive(KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
                               KyrOrxExtrPrimFaceListAssociation& association);
  ~KyrGeneralPadPocketPrimitive() override;

  /// As the hole form: a new primitive grown from the first candidate one accepts, or null.
  static KyrGeneralPadPocketPrimitive* GetNextGeneralPadPocketPrimitive(
      KyrListPtrKyrGMLiveExtrusionPrimitive& candidates, KyrSoftwareConfiguration* configuration,
      KyrLiveBody* liveBody, KyrOrxExtrPrimFaceListAssociation& association);

  bool ValidateAndFix(bool repair) override;
  void CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) override;
  bool IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive* candidate, ExtremityType& candidateEnd,
                            ExtremityType& chainEnd) override;
  bool ArePrimitivesConnected(KyrGMLiveExtrusionPrimitive* first, ExtremityType end1,
                              KyrGMLiveExtrusionPrimitive* second, ExtremityType end2,
                              const KyrTolerance& tolerance) override;

  bool ValidateSingleExtrusionGeneralHole();
  /// Whether the common faces of two touching primitives lie on one side of both.
  bool ArePadPocketInSameSide(const KyrListPtrKyrFace& common,
                              KyrGMLiveExtrusionPrimitive* first,
                              KyrGMLiveExtrusionPrimitive* second);
  bool CreateCMGroupForPadPocketWithOneExtrusion(KyrCellManifoldGroupOperator& groupOperator);
  /// Makes the group of the six lists (supports, support dress-ups, ends, end dress-ups, exits,
  /// bottom exit decoration) and puts a pad-pocket attribute on it; whether both were made.
  bool CreateCMGroupImpl(KyrCellManifoldGroupOperator& groupOperator,
                         const KyrMathVector& direction,
                         KyrListPtrKyrPrototypeExtrusion& prototypes,
                         const KyrListPtrKyrCellManifold& supports,
                         const KyrListPtrKyrCellManifold& supportDressUps,
                         const KyrListPtrKyrCellManifold& ends,
                         const KyrListPtrKyrCellManifold& endDressUps,
                         const KyrListPtrKyrCellManifold& exits,
                         const KyrListPtrKyrCellManifold& bottomExitDecorations, int legacyType,
                         int padPocketType, bool local, bool constantDraft, double angle);
};
