#pragma once

#include <vector>

#include "KyrLinkedObjectsMngt.h"
#include "KyrListTypes.h"
#include "KyrOrxPool.h"

class KyrExplicitCheck_AnomalyBase;
class KyrExplicitCheck_SetOfAnomalies;
class KyrGeoFactory;
class KyrIOrxObject;
class KyrOrxHashTable;
class KyrOrxHashTableWithAssoc;
class KyrVqHashTab_CurveWithListOfIdxArcAndLength;
class KyrVqReport;
class KyrVq_CHECKUP;

/// The checker of one explicit-check run. Given the listed model objects, the context bodies
/// and the selection, its check operation (called by the gatherer's Run once the linked objects
/// are gathered) runs two phases, each in an error scope that flushes a KyrError and marks the
/// run failed (0x80004005) while keeping the records made:
/// - the check-up phase: the check-up service "ExplicitCheck" checks the listed and gathered
///   objects in its explicit mode, when anomaly 0 or an anomaly of the check-up family is
///   selected;
/// - the explicit phase: every selected specific anomaly is dispatched on every gathered object
///   (KyrLinkedObjectsCheck_Dispatch.cpp), calling the checks of KyrVqExplicitCheckServices with
///   the anomaly's parameters and the tolerance defaults of the factory.
/// The records of both phases are then read with GetRecords.
class KyrLinkedObjectsCheck final : public KyrLinkedObjectsMngt {
 public:
  /// A checker on `factory` with its check-up service made and started.
  explicit KyrLinkedObjectsCheck(KyrGeoFactory* factory);
  /// Deletes the service and the context tables, releases the selection.
  ~KyrLinkedObjectsCheck() override;

  /// Appends `bodies` to the context bodies.
  void AddContextBodies(const KyrListPtrKyrBody& bodies);
  /// Keeps `selection` (one reference) when the checker has none yet.
  void SetSelection(KyrExplicitCheck_SetOfAnomalies* selection);
  /// Switches on the internal-anomalies behaviour (check-up level 2 when anomaly 0 is the only
  /// anomaly selected).
  void ActivateInternalAnomaliesBehavior() { _InternalAnomaliesBehavior = 1; }
  /// The records of the run (null before the check operation took them).
  const std::vector<KyrVqReport*>* GetRecords() const { return records_; }
  /// The check-up service of the run.
  KyrVq_CHECKUP* GetCheckUp() const { return checkup_; }

  KYR_DECLARE_POOL();

 protected:
  /// Runs the two phases and takes the records; 0, or 0x80004005 when a phase failed.
  int CheckObjects() override;

 private:
  // The tolerance defaults of the factory, read once per explicit phase: R the resolution, A the
  // angular tolerance in degrees, K the default minimum curvature ratio.
  struct Defaults {
    double R = 0.0;
    double A = 0.0;
    double K = 0.0;
  };
  // The once-per-object and once-per-run groups of the dispatch.
  struct Flags {
    bool loopPositions = false, edgeDiscontinuity = false, edgeDomainDiscontinuity = false,
         shellDiscontinuity = false, faceDiscontinuity = false;
    bool embeddedWires = false, embeddedSkins = false, embeddedSolids = false,
         unusedPatches = false;
    void ResetObject() {
      loopPositions = edgeDiscontinuity = edgeDomainDiscontinuity = shellDiscontinuity =
          faceDiscontinuity = false;
    }
  };

  int CheckUpPhase();
  int ExplicitPhase();
  // Builds the context tables; false when the phase must end (answering 0).
  bool PrepareContext();
  /// Appends to `geometry` the geometry of every face and edge of `table`.
  static void AppendCellGeometry(const KyrOrxHashTableWithAssoc& table,
                                 KyrListPtrKyrIOrxObject& geometry);
  /// Removes from `table` the curves on surfaces (unless `dimension` is 1) and the points on
  /// edge curves whose support is not in `geometry`. False, after a null report, when one has
  /// no support.
  static bool RemoveOrphanedGeometry(KyrOrxHashTableWithAssoc& table,
                                     const KyrListPtrKyrIOrxObject& geometry, int dimension);
  // KyrLinkedObjectsCheck_Dispatch.cpp
  void Dispatch(KyrExplicitCheck_AnomalyBase* anomaly, KyrOrxObject* object, KyrIOrxObject* itf,
                const Defaults& d, Flags& flags);
  bool IsLinkedToListed(KyrIOrxObject* itf, bool (*accept)(unsigned kind, int dimension)) const;
  bool PassesDomainScope(KyrIOrxObject* itf, bool wire, bool loop, bool strict) const;
  bool IsInBodyOfDimension(KyrIOrxObject* itf, int dimension) const;

  unsigned char _InternalAnomaliesBehavior = 0;
  KyrVq_CHECKUP* checkup_ = nullptr;
  const std::vector<KyrVqReport*>* records_ = nullptr;
  KyrListPtrKyrBody contextBodies_;
  std::vector<unsigned> kinds_;
  std::vector<int> dimensions_;
  std::vector<KyrOrxHashTableWithAssoc*> contextTables_;
  KyrOrxHashTable* contextTable_ = nullptr;
  std::vector<KyrListPtrKyrIOrxObject> contextGeometry_;
  KyrExplicitCheck_SetOfAnomalies* selection_ = nullptr;
  KyrVqHashTab_CurveWithListOfIdxArcAndLength* arcs_ = nullptr;
  // The modes and masks of the selection (explicit phase, computed once).
  short loopPositionMode_ = 0;
  int edgeDiscontinuityMask_ = 0;
  int faceDiscontinuityMask_ = 0;
  KyrListPtrKyrBody wireBodies_;
  KyrListPtrKyrBody skinBodies_;
  KyrListPtrKyrBody solidBodies_;
};
