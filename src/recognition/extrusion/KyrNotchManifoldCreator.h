#pragma once

#include "KyrExtrusionManifoldCreatorBase.h"

class KyrCellManifoldGroupOperator;
class KyrLiveBody;
class KyrSoftwareConfiguration;

/// The agent that records notches on the live body of a make-live run's output body (priority
/// 29, before the slot, hole and pad-pocket creators): open depressions with exactly two
/// adjacency lists (a convex support and either a convex exit or a concave clog) whose extruded
/// declarative manifolds are planar, possibly with cylinders or tritangent fillets. Each notch
/// gets a group in the extrusion layer with a KyrNotchManifoldAttribute (type 2 through, 1
/// blind; end-wall type 1 all planar, 2 planar and cylindrical). From the level
/// KyrOrxVersionLevel_ExtrusionsReK_Perf on, the primitive of each recorded notch is taken out
/// of the shared container so that the later creators no longer see it.
///
/// Inconsistent primitives throw the internal errors 15 "TopOpIntBadTopology" and 51
/// "TopOpIntInvalidInput" of "KyrTopologicalOperators"; the public members turn every platform
/// error into the failure status.
class KyrNotchManifoldCreator : public KyrExtrusionManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrNotchManifoldCreator();
  /// With a shared container (not owned).
  explicit KyrNotchManifoldCreator(KyrGMLiveExtrusionPrimitivesContainer* container);
  /// Deletes the group operator of an interrupted run.
  ~KyrNotchManifoldCreator() override;

  /// 0 when every primitive is a notch (also when there is none), 1 when some are, the failure
  /// status when none of at least one primitive is, or on a platform error.
  long CreateImageManifolds() override;
  int GetPriority() override { return 29; }
  /// A new default notch creator.
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrNotchManifoldCreator; }
  KyrNotchManifoldCreator* GetAsNotchManifoldCreator() override { return this; }
  long BuildExtrusionPrimitiveSets(KyrBody* body, KyrListPtrKyrFace& facesToCheck,
                                   KyrGMLiveExtrusionPrimitivesContainer* container) override {
    return KyrExtrusionManifoldCreatorBase::BuildExtrusionPrimitiveSets(body, facesToCheck,
                                                                        container);
  }

  /// 0 when `primitive` is a notch, 1 when not, the failure status on a platform error.
  long IdentifyNotchFeature(KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive);
  /// 0 when the notch group of `primitive` was created, 1 when not (its extruded manifolds
  /// already lie in an extrusion group), the failure status on a platform error.
  long CreateNotchCMGroup(KyrCellManifoldGroupOperator* groupOperator, KyrLiveBody* liveBody,
                          KyrGMLiveExtrusionPrimitive* primitive);
  /// The notch sorting of the adjacency lists: exactly two lists; the convex ones are the
  /// support then the exit, at most one concave one is the clog. `notchShape` tells whether the
  /// primitive has that shape (the lists are filled as far as the walk went).
  void SortAdjFaceLists(KyrGMLiveExtrusionPrimitive* primitive, bool& notchShape,
                        KyrListPtrKyrFace& support, KyrListPtrKyrFace& supportDecoration,
                        KyrListPtrKyrFace& exit, KyrListPtrKyrFace& exitDecoration,
                        KyrListPtrKyrFace& clog, KyrListPtrKyrFace& clogDecoration);

  /// The end-wall type of the last identified primitive (0 none, 1 planar, 2 planar and
  /// cylindrical).
  int GetEndWallType() const { return endWallType_; }

 private:
  void CreateImageManifolds_c(int& primitives, int& notches);
  void IdentifyNotchFeature_c(KyrBody* body, KyrGMLiveExtrusionPrimitive* primitive, bool& notch);
  void CreateNotchCMGroup_c(KyrCellManifoldGroupOperator* groupOperator, KyrLiveBody* liveBody,
                            KyrGMLiveExtrusionPrimitive* primitive, bool& created);

  KyrCellManifoldGroupOperator* groupOperator_ = nullptr;
  KyrSoftwareConfiguration* runConfiguration_ = nullptr;
  int level_ = 0;
  int endWallType_ = 0;
};
