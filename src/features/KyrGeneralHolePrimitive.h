#pragma once

#include "KyrGeneralExtrusionPrimitive.h"

class KyrBody;
class KyrMathVector;

/// The hole kind of the general extrusion primitive: validation and repair of the chain as a
/// hole (a single extrusion oriented from its support to its exit, concave exit decoration
/// turned into clog, a chain built upside down reversed), and the hole group with its hole
/// attribute (simple, counterbored, countersunk, counterdrilled, tapered or general).
class KyrGeneralHolePrimitive : public KyrGeneralExtrusionPrimitive {
 public:
  KYR_DECLARE_POOL();

  KyrGeneralHolePrimitive(KyrSoftwareConfiguration* configuration, KyrLiveBody* liveBody,
                          KyrOrxExtrPrimFaceListAssociation& association);
  ~KyrGeneralHolePrimitive() override;

  /// A new general hole primitive grown from the first candidate that one accepts (that entry
  /// and those taken by the growth set to null); null when no candidate is accepted.
  static KyrGeneralHolePrimitive* GetNextGeneralHolePrimitive(
      KyrListPtrKyrGMLiveExtrusionPrimitive& candidates, KyrSoftwareConfiguration* configuration,
      KyrLiveBody* liveBody, KyrOrxExtrPrimFaceListAssociation& association);

  bool ValidateAndFix(bool repair) override;
  void CreateCMGroup(KyrCellManifoldGroupOperator& groupOperator) override;
  bool IsPrimitiveConnected(KyrGMLiveExtrusionPrimitive* candidate, ExtremityType& candidateEnd,
                            ExtremityType& chainEnd) override;
  bool IsFacePartOfGeneralHole(const KyrListPtrKyrFace& faces,
                               KyrGMLiveExtrusionPrimitive* primitive) override;

  bool ValidateSingleExtrusionGeneralHole();
  bool ValidateStandardHoleClog(KyrGMLiveExtrusionPrimitive* primitive);
  /// True when no pad stands in the clog of `primitive`.
  bool CheckForPadInClog(KyrGMLiveExtrusionPrimitive* primitive);
  /// 0 success, 1 when the primitive is not a single standard hole, 0x80004005 on failure.
  long UpdateSupportAndExitFacesForSingleExtrusionHoles(KyrBody* body,
                                                        KyrGMLiveExtrusionPrimitive* primitive,
                                                        bool update);

  bool CreateHoleCMGroupForStandardHoles(KyrCellManifoldGroupOperator& groupOperator);
  bool CreateHoleCMGroupForStandardHolesWithOneExtrusion(
      KyrCellManifoldGroupOperator& groupOperator);
  bool CreateHoleCMGroupForStandardHolesWithTwoExtrusions(
      KyrCellManifoldGroupOperator& groupOperator);
  /// Makes the group of the five lists (supports, support dress-ups, ends, end dress-ups,
  /// exits) and puts a hole attribute of `holeType` on it; whether both were made. The
  /// prototypes are handed over: the attribute takes them, and when none is made they are
  /// deleted (the list emptied), on a failure answered false as on an error raised.
  bool CreateHoleCMGroupImpl(KyrCellManifoldGroupOperator& groupOperator,
                             const KyrMathVector& direction,
                             KyrListPtrKyrPrototypeExtrusion& prototypes,
                             const KyrListPtrKyrCellManifold& supports,
                             const KyrListPtrKyrCellManifold& supportDressUps,
                             const KyrListPtrKyrCellManifold& ends,
                             const KyrListPtrKyrCellManifold& endDressUps,
                             const KyrListPtrKyrCellManifold& exits, int holeType);
};
