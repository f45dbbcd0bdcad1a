#pragma once

#include "KyrExtrusionManifoldCreatorBase.h"

class KyrCellManifoldGroupOperator;
class KyrFaceAnalyzer;
class KyrGeoFactory;
class KyrLiveBody;
class KyrSoftwareConfiguration;

/// The agent that records slots among the extrusion primitives of a make-live run's output body
/// (priority 30): closed, undrafted, non-local depressions with exactly two adjacency lists whose
/// walls are four planes at right angles (rectangular slot, declarative type 8) or two parallel
/// planes alternating with two parallel half-cylinders or two tritangent fillets of one size
/// (round slot, type 7). Each slot gets a group in the extrusion layer with a
/// KyrSlotManifoldAttribute (blind type 1 with an end, 2 through; width and length). From the
/// level KyrOrxVersionLevel_ExtrusionsReK_Perf on, the primitive of each recorded slot is taken
/// out of the shared container. The creator is not cloned.
///
/// Inconsistent primitives throw the internal errors 15 "TopOpIntBadTopology" and 51
/// "TopOpIntInvalidInput" of "KyrTopologicalOperators"; the public members turn every platform
/// error into the failure status.
class KyrSlotManifoldCreator : public KyrExtrusionManifoldCreatorBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// Without container; the angular tolerance is set by the run.
  KyrSlotManifoldCreator();
  /// With a shared container (not owned); angular tolerance 0.01.
  explicit KyrSlotManifoldCreator(KyrGMLiveExtrusionPrimitivesContainer* container);
  /// Deletes the group operator and the face analyzer.
  ~KyrSlotManifoldCreator() override;

  /// 0 when every primitive became a slot (also when there is none), 1 when some did, the
  /// failure status when none did or on a platform error.
  long CreateImageManifolds() override;
  int GetPriority() override { return 30; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return true;
  }
  /// Null: the creator is not cloned.
  KyrDeclarativeManifoldAgent* Clone() override { return nullptr; }
  KyrSlotManifoldCreator* GetAsSlotManifoldCreator() override { return this; }
  long BuildExtrusionPrimitiveSets(KyrBody* body, KyrListPtrKyrFace& facesToCheck,
                                   KyrGMLiveExtrusionPrimitivesContainer* container) override {
    return KyrExtrusionManifoldCreatorBase::BuildExtrusionPrimitiveSets(body, facesToCheck,
                                                                        container);
  }

  /// The results of the last identification: blind type (1, 2, -1 unknown), declarative type
  /// (7, 8, -1), width and length (-1.0 unknown).
  short GetBlindType() const { return blindType_; }
  short GetDeclarativeType() const { return declarativeType_; }
  double GetWidth() const { return width_; }
  double GetLength() const { return length_; }
  double GetAngularTolerance() const { return angularTolerance_; }

 protected:
  /// 0 when `primitive` is a slot, 1 when not, the failure status on a platform error.
  long IdentifySlotFeature(KyrBody& body, KyrGMLiveExtrusionPrimitive* primitive);
  /// 0 when the slot group of `primitive` was made, 1 when not (its extruded manifolds already
  /// lie in an extrusion group), the failure status on a platform error.
  long CreateSlotCMGroup(KyrCellManifoldGroupOperator* groupOperator, KyrLiveBody* liveBody,
                         KyrGMLiveExtrusionPrimitive* primitive);

 private:
  void CreateImageManifolds_c(int& primitives, int& slots);
  void IdentifySlotFeature_c(KyrBody& body, KyrGMLiveExtrusionPrimitive* primitive, bool& isSlot);
  void CreateSlotCMGroup_c(KyrCellManifoldGroupOperator* groupOperator, KyrLiveBody* liveBody,
                           KyrGMLiveExtrusionPrimitive* primitive, bool& made);
  void IdentifySlot_PlnCase(KyrListPtrKyrCellManifold& walls, bool& isSlot);
  void IdentifySlot_CylCase(KyrListPtrKyrCellManifold& walls, bool& isSlot);
  void IdentifySlot_TtgCase(KyrListPtrKyrCellManifold& walls, bool& isSlot);
  /// Empties the six lists, then sorts the two adjacency lists of `primitive`: the convex ones
  /// are the supports then the exits, the one concave list the end (`endPosition` 1 or 2).
  void SortAdjFaceLists(KyrGMLiveExtrusionPrimitive* primitive, bool& ok,
                        KyrListPtrKyrFace& supports, KyrListPtrKyrFace& supportDressUps,
                        KyrListPtrKyrFace& exits, KyrListPtrKyrFace& exitDressUps,
                        KyrListPtrKyrFace& end, KyrListPtrKyrFace& endDressUps, int& endPosition);

  KyrCellManifoldGroupOperator* groupOperator_ = nullptr;
  double angularTolerance_ = 0.01;
  short blindType_ = -1;
  short declarativeType_ = -1;
  double width_ = -1.0;
  double length_ = -1.0;
  KyrFaceAnalyzer* faceAnalyzer_ = nullptr;
  KyrGeoFactory* factory_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  short level_ = 0;
};

/// A new slot creator.
KyrDeclarativeManifoldAgent* KyrCreateSlotManifoldCreator();
