// The topology intersection stage of two operands: the pairwise intersection of their contents
// and the stages that bring the result into the state the disconnection expects. Everything the
// call makes for itself (the lock, the lists, the collector, the smart manager, the withheld
// journal, the session's current occurrence list) is held by a scope guard, so that every exit,
// also by error, gives it back.

#include <exception>
#include <memory>

#include "KyrBooleanFaceEqualityManager.h"
#include "KyrError.h"
#include "KyrMProcManager.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdArrayVqVolumeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdCutting.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"
#include "KyrWithinResolution.h"
#include "SubdTracesInNOrx.h"

namespace {

constexpr int kLocalListRoom = 20;

// The thresholds of the stage's behaviours. The two names that accept a per-name override, and
// the names that have no constant, are read once per process; the others are the constants.
struct StageThresholds {
  int reportByCuttingsAlways;
  int shrinkConfusedFaces;
  int smart;
  int rattrapHomogenize;
  int removeDeadEndsLight;
  int multiVolumeScarComplete;
};

const StageThresholds& Thresholds() {
  static KyrReadOnce<StageThresholds> once;
  return once.Get([] {
    return StageThresholds{KyrSubdBooleanThresholdLevel("InterTopo_ReportByCuttingsAlways"),
                           KyrSubdBooleanThresholdLevel("InterTopo_EventuallyShrinkConfusedFaces"),
                           KyrSubdBooleanThresholdLevel("InterShellShell_Smart"),
                           KyrSubdBooleanThresholdLevel("Boolean_RattrapHomogenizeField"),
                           KyrSubdBooleanThresholdLevel("RemoveDeadEndsLight"),
                           KyrSubdBooleanThresholdLevel("Intersection_MultiVolumeScarComplete")};
  });
}

int LevelOf(KyrSoftwareConfiguration* configuration) {
  return configuration ? configuration->GetOrxLevel("Orx_Versionning_Compatible_Journal")
                       : KyrSoftwareConfiguration::GetCurrentLevel();
}

// The multi-process lock, taken for the whole call.
class LockGuard {
 public:
  LockGuard() { KyrMProcManager::MProcLock(nullptr); }
  ~LockGuard() { KyrMProcManager::MProcUnlock(nullptr); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
};

// The session's current occurrence list, put back as it was at entry.
class CurrentListGuard {
 public:
  explicit CurrentListGuard(KyrSubdParameters* parameters)
      : parameters_(parameters), saved_(parameters->_CurrentOccurences) {}
  ~CurrentListGuard() { parameters_->_CurrentOccurences = saved_; }
  CurrentListGuard(const CurrentListGuard&) = delete;
  CurrentListGuard& operator=(const CurrentListGuard&) = delete;

 private:
  KyrSubdParameters* parameters_;
  KyrSubdArrayOccurenceP* saved_;
};

// The session's journal while the report is made by cuttings: withheld during the stages and
// given back at the latest when the call ends.
class JournalGuard {
 public:
  explicit JournalGuard(KyrSubdParameters* parameters)
      : parameters_(parameters), journal_(parameters->_Journal) {}
  ~JournalGuard() { Restore(); }
  JournalGuard(const JournalGuard&) = delete;
  JournalGuard& operator=(const JournalGuard&) = delete;
  void Withhold() {
    withheld_ = true;
    parameters_->_Journal = nullptr;
  }
  void Restore() {
    if (!withheld_) return;
    withheld_ = false;
    parameters_->_Journal = journal_;
  }
  KyrOrxJournalList* Journal() const { return journal_; }

 private:
  KyrSubdParameters* parameters_;
  KyrOrxJournalList* journal_;
  bool withheld_ = false;
};

// A garbage collector made for the call when the session has none: installed on the session,
// and at the end taken off, the main list cleaned of what it holds, flushed and freed.
class CollectorGuard {
 public:
  explicit CollectorGuard(KyrSubdParameters* parameters) : parameters_(parameters) {
    if (parameters_->_GarbageCollector) return;
    own_ = std::make_unique<KyrSubdGarbageCollector>();
    parameters_->_GarbageCollector = own_.get();
  }
  ~CollectorGuard() {
    if (!own_) return;
    if (parameters_->_GarbageCollector == own_.get()) parameters_->_GarbageCollector = nullptr;
    if (main_) main_->CleanGarbage();
    own_->Flush();
  }
  CollectorGuard(const CollectorGuard&) = delete;
  CollectorGuard& operator=(const CollectorGuard&) = delete;
  bool Made() const { return own_ != nullptr; }
  // The list that outlives the call and must not keep pointers to what the flush deletes.
  void SetMainList(KyrSubdArrayOccurenceP* list) { main_ = list; }
  void Uninstall() {
    if (own_ && parameters_->_GarbageCollector == own_.get())
      parameters_->_GarbageCollector = nullptr;
  }

 private:
  KyrSubdParameters* parameters_;
  std::unique_ptr<KyrSubdGarbageCollector> own_;
  KyrSubdArrayOccurenceP* main_ = nullptr;
};

// A local occurrence list; when the session's current occurrence list points to it at the end,
// that member is cleared before the list goes.
class LocalListGuard {
 public:
  explicit LocalListGuard(KyrSubdParameters* parameters)
      : parameters_(parameters), list_(new KyrSubdArrayOccurenceP(kLocalListRoom)) {
    if (!list_) KyrSubdBlockThrowInternalError();
  }
  ~LocalListGuard() {
    if (parameters_->_CurrentOccurences == list_) parameters_->_CurrentOccurences = nullptr;
    delete list_;
  }
  LocalListGuard(const LocalListGuard&) = delete;
  LocalListGuard& operator=(const LocalListGuard&) = delete;
  KyrSubdArrayOccurenceP* Get() const { return list_; }

 private:
  KyrSubdParameters* parameters_;
  KyrSubdArrayOccurenceP* list_;
};

void ThrowIfNull(const void* p) {
  if (!p) KyrSubdBlockThrowInternalError();
}

bool IsTrue(int value) { return value == KyrSubdBooleanTrue; }

// Reopens the free wires that a stopped has-intersection run may have left hermetised.
void DishermetiseFreeWires(KyrSubdMultiVolume* multiVolume) {
  KyrSubdArrayVqWireP& wires = multiVolume->GetWires();
  for (int i = 0; i < wires.GetCount(); ++i) {
    ThrowIfNull(wires[i]);
    wires[i]->Dishermetise();
  }
}
}  // namespace

KyrSubdBoolean KyrSubdMultiVolume::CombineResults(KyrSubdBoolean a, KyrSubdBoolean b) {
  if (a == KyrSubdBooleanTrue || b == KyrSubdBooleanTrue) return KyrSubdBooleanTrue;
  if (a == KyrSubdBooleanFalse && b == KyrSubdBooleanFalse) return KyrSubdBooleanFalse;
  if (a == KyrSubdBooleanUnset && b == KyrSubdBooleanUnset) return KyrSubdBooleanUnset;
  return static_cast<KyrSubdBoolean>(0);
}

KyrSubdBoolean KyrSubdMultiVolume::IntersectTopologyMulti(KyrSubdMultiVolume* other,
                                                          KyrSubdArrayOccurenceP* occurrences,
                                                          int* hasIntersection) {
  // 1. Entry.
  if (!other || other->GetCollectorMark() != 0) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = LevelOf(configuration);
  const StageThresholds& thresholds = Thresholds();

  // Destroyed in the reverse order: local lists, collector, smart manager, volume list, then
  // the current occurrence list and the journal put back, and the lock released last.
  LockGuard lock;
  CurrentListGuard currentList(parameters);
  JournalGuard journal(parameters);
  std::unique_ptr<KyrSubdArrayVqVolumeP> touchedVolumes;
  if (GetVolumes().GetCount() + other->GetVolumes().GetCount() > 0)
    touchedVolumes = std::make_unique<KyrSubdArrayVqVolumeP>(GetVolumes().GetCount() +
                                                             other->GetVolumes().GetCount());
  std::unique_ptr<KyrSubdSmartManager> smart;
  CollectorGuard collector(parameters);
  LocalListGuard firstLocal(parameters);
  LocalListGuard receivingLocal(parameters);
  KyrSubdArrayOccurenceP* list = occurrences ? occurrences : firstLocal.Get();
  KyrSubdArrayOccurenceP* receiving = receivingLocal.Get();
  collector.SetMainList(occurrences);

  if (hasIntersection) *hasIntersection = 0;
  KyrMathBox boxOfThis;
  KyrMathBox boxOfOther;
  GetMathBox(boxOfThis);
  other->GetMathBox(boxOfOther);

  KyrSubdBoolean result = KyrSubdBooleanFalse;
  KyrSubdBoolean stop = KyrSubdBooleanFalse;
  KyrVq_NOrx* traces = KyrVq_NOrx::GetDebug("SubdTraces");
  std::unique_ptr<KyrListPtrKyrIOrxObject> traceBodies;  // the trace collector, once made
  std::exception_ptr kept;
  try {
    // 2. Report by cuttings.
    const bool reportByCuttings =
        level >= thresholds.reportByCuttingsAlways ||
        (level >= KyrOrxVersionLevel_InterTopo_EdgeReportByCuttings &&
         !IsTrue(parameters->_AllCellsExpected) && IsTrue(parameters->_EdgeReportingMode) &&
         parameters->_VertexReportingMode == KyrSubdBooleanFalse);
    if (reportByCuttings) journal.Withhold();

    // 3. Smart manager.
    if (level >= thresholds.smart) {
      smart = std::make_unique<KyrSubdSmartManager>(factory, configuration);
      smart->AddOperand(this, 0, 0);
      smart->AddOperand(other, 1, 0);
      if (parameters->_ContextForFastRun) parameters->_ContextForFastRun->SetSmartManager(smart.get());
    }

    // 4. Pairwise intersection.
    KyrSubdMultiVolume* otherRef = other;
    int* hasRef = hasIntersection;
    result = CombineResults(result, IntersectTopology(otherRef, list, receiving, hasRef, stop,
                                                      smart.get(), touchedVolumes.get()));
    if (stop != KyrSubdBooleanTrue) {
      if (traces) traceBodies = std::make_unique<KyrListPtrKyrIOrxObject>();
      // The trace of the occurrences after each step that ran, under the step's name.
      auto traceStep = [&](const char* step) {
        SubdTracesBuildWireTrace(traces, traceBodies.get(), list, step, 0, 1);
      };
      traceStep("IntersectTopology");

      // 5. Fast-run post-processing. The context is kept for the marking of step 7, which it
      // owes also when an impossible fast run detached it here.
      KyrSubdContextForFastRunExt* const context = parameters->_ContextForFastRun;
      if (context) {
        const bool more = context->PostInterTopoProcessingForFastRun(list);
        result = CombineResults(result, more ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
        // An impossible fast run intersects everything again, without the context.
        if (context->GetBackUpMode()) {
          result = CombineResults(result, IntersectTopology(otherRef, list, receiving, hasRef, stop,
                                                            smart.get(), touchedVolumes.get()));
          parameters->_ContextForFastRun = nullptr;
        }
        traceStep("PostInterTopoProcessingForFastRun");
      }
      if (smart) smart->UpdateVertexParameters(list);

      // 6. Clean-up after intersection.
      if (level >= KyrOrxVersionLevel_InterTopo_StretchingForCuttings)
        KyrSubdBooleanOperators::CleanAfterIntersection(list, factory, configuration);

      // 7. Face-equality treatment: the intersections along the shared cells are repaired;
      // then the faces that a regenerated cut made falsely persistent are touched again.
      if (KyrBooleanFaceEqualityManager* manager = parameters->_FaceEqualityManager)
        manager->RepairAfterIntersection(*list, this, other);
      if (context) context->SetTouchedForFalsePersistentCutByRegenerated();

      // 8. Box test, report and missing, shrinking of confused faces.
      if (boxOfThis.Intersects(boxOfOther, KyrWithinResolution::Reach(GetFactoryResolution()))) {
        unsigned char scar = 0;
        ReportAndMissing(list, &scar);
        list->CleanGarbage();
        other->ReportAndMissing(list, &scar);
        traceStep("ReportAndMissing");
        if (level >= thresholds.shrinkConfusedFaces) {
          KyrSubdConfusedFace::ComputeConfusedFaces(configuration, list, factory);
          traceStep("EventuallyShrinkConfusedFaces");
        }

        // 9. Homogenisation.
        if (level >= thresholds.rattrapHomogenize) {
          SetHomogenize();
          other->SetHomogenize();
        }
        HomogenizeCuttings(list);
        other->HomogenizeCuttings(list);
        list->CleanGarbage();
        traceStep("HomogenizeCuttings");

        // 10. Global missing.
        CheckMultiConfusedOnIV(other, list);
        BuildIntersectionJournal(other, list);
        traceStep("GlobalMissing");
        const bool selection = level >= KyrOrxVersionLevel_Boolean_CheckReportSelectionForVolumic &&
                               !parameters->_FilteringTools &&
                               parameters->_AttributeKeyForFaceVsVolPosition == 0;
        KyrSubdCheckConfusionIEPosition(
            list, selection ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, KyrSubdBooleanFalse,
            level >= KyrOrxVersionLevel_Boolean_DeadEndInConfusedLoop ? KyrSubdBooleanTrue
                                                                      : KyrSubdBooleanFalse);
        traceStep("CheckConfusionIEPosition");

        // 11. Light removal of dead ends.
        if (level >= thresholds.removeDeadEndsLight) {
          KyrSubdBooleanOperators::RemoveDeadEndsLight(parameters, list);
          traceStep("RemoveDeadEndsLight");
        }
        if (parameters->_OperationType == KyrSubdOperationCompatible)
          KyrSubdBooleanOperators::RemoveArtifactIntersections(parameters, list);

        // 12. Extremities of intersection edges onto bounding edges in existing vertices.
        if (level >= KyrOrxVersionLevel_Boolean_LinkIEVtxToBEInExistingVqVtx) {
          KyrSubdBooleanOperators::TreatGapVertices(configuration, list);
          traceStep("ConnectIEExtremityToBorderInExistingClass");
        }

        // 13. Scar completion.
        if (level >= KyrOrxVersionLevel_InterTopoMulti_CompleteScar &&
            (scar != 0 || level >= thresholds.multiVolumeScarComplete)) {
          KyrSubdArrayVqShellP shellsOfThis;
          KyrSubdArrayVqShellP shellsOfOther;
          GetAllShells(shellsOfThis);
          other->GetAllShells(shellsOfOther);
          KyrSubdScarComplete(&shellsOfThis, &shellsOfOther, list, 1, 1, -1, 0);
          traceStep("KyrSubdScarComplete");
        }
      }

      // 14. Journal.
      collector.Uninstall();
      if (reportByCuttings && journal.Journal()) {
        journal.Restore();
        if (IsTrue(parameters->_VertexReportingMode) || IsTrue(parameters->_EdgeReportingMode) ||
            IsTrue(parameters->_AllCellsExpected))
          KyrSubdBooleanOperators::ReportByCuttings(list, journal.Journal(), 0);
      }
      if (GetReportJournal() && journal.Journal()) {
        KyrOrxJournalList* own = GetReportJournal();
        journal.Journal()->InsertJournal(own);
        _ReportJournal = nullptr;
      }
      traceStep("FillJournalWithCuttingInformations");

      // 15. Touched volumes. First the edges of the shared faces lose the report-done mark that
      // the repair of step 7 gave them for the report and missing of steps 8 to 13.
      if (KyrBooleanFaceEqualityManager* manager = parameters->_FaceEqualityManager)
        manager->SetReportDoneOnSharedFaceEdges(KyrSubdBooleanFalse);
      if (touchedVolumes) {
        for (int i = 0; i < touchedVolumes->GetCount(); ++i) {
          KyrVqVolume* volume = (*touchedVolumes)[i];
          ThrowIfNull(volume);
          volume->SetTouched(true);
        }
      }
    }
  } catch (KyrError& error) {
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }

  // 16. The traces collected go into the model dump.
  if (traceBodies) SubdTracesStreamWireTraces(traces, traceBodies.get());
  // 17. Has-intersection clean-up.
  if (level >= KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection && hasIntersection) {
    DishermetiseFreeWires(this);
    DishermetiseFreeWires(other);
  }

  // 18. Release: the guards give everything back, also when the kept error leaves here.
  if (kept) std::rethrow_exception(kept);
  if (hasIntersection && result == KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  return result;
}
