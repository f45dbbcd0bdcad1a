// The surface intersection of two shells: the chosen faces of both shells are paired through a
// box tree, each pair that passes the filters becomes one face/face intersection record, and
// the records are computed through the worker-process framework when the process has a manager
// of it and the level allows it, else in this process. In the
// existence-test mode each record is computed and relimited at once and the step stops at the
// first intersection, leaving nothing behind.

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrExtGeoOperatorProgressBar.h"
#include "KyrFace.h"
#include "KyrGeoFilterUtils.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrMProcBooleanInterManager2.h"
#include "KyrMProcManager.h"
#include "KyrMathBox.h"
#include "KyrMathIsAGoodNumber.h"
#include "KyrMathTreeDim.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOutput.h"
#include "KyrOrxProgressBar.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayArrayOccurencePP.h"
#include "KyrSubdArrayInterFaceFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShell_SubdSupport.h"
#include "KyrVq_NOrx.h"

namespace {

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

constexpr const char* kFaceFaceFailed = "TopObInBoolFaceFaceFailed_ERR_4508";
constexpr const char* kCatalog = "KyrTopologicalObjects";

// The threshold of "Boolean_ConsiderFullLoop": its per-name override, read once per process;
// without one no level reaches it.
int ConsiderFullLoopThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Boolean_ConsiderFullLoop"); });
}

// Runs the records of both queues through the process's worker-process manager: the first
// queue (the pairs worth a worker) as the multi-process list, the second as the local list;
// with workers only when there are complex pairs, at least 4 records for them and the batches
// are not all for this process. False (nothing run) below the level, or when the process has no
// manager or its manager is unavailable. A failed run is the engine's internal error.
bool RunThroughWorkerProcesses(int level, KyrGeoFactory* factory,
                               KyrSoftwareConfiguration* configuration,
                               const std::vector<KyrSubdInterFaceFace*>& firstQueue,
                               const std::vector<KyrSubdInterFaceFace*>& secondQueue) {
  if (level < KyrOrxVersionLevel_MProcBoolean) return false;
  KyrMProcManager* framework = KyrMProcManager::GetMProcManager();
  if (!framework || !framework->IsAvailable()) return false;
  KyrSubdArrayInterFaceFaceP multiProcess;
  KyrSubdArrayInterFaceFaceP local;
  for (KyrSubdInterFaceFace* record : firstQueue) multiProcess.Add(record);
  for (KyrSubdInterFaceFace* record : secondQueue) local.Add(record);
  KyrMProcBooleanInterManager2 manager("IntersectSurfacesMP2", "KyrTopologicalObjects", factory,
                                       &multiProcess, &local);
  manager.SetSoftwareConfiguration(configuration);
  manager.PrepareBatches();
  framework->AddAppliManager(&manager);
  const bool workers = KyrMProcBooleanInterManager2::GetNbComplexPairs() != 0 &&
                       multiProcess.GetCount() >= 4 && !manager.IsSequentialOnly();
  const bool wasSequential = framework->IsSequentialMode();
  if (!workers) framework->SetSequentialMode(true);
  long status = 0;
  try {
    status = framework->Run();
  } catch (...) {
    framework->SetSequentialMode(wasSequential);
    framework->EndTransaction();
    throw;
  }
  framework->SetSequentialMode(wasSequential);
  framework->EndTransaction();
  if (status != 0) KyrSubdBlockThrowInternalError();
  return true;
}

bool AllGood(const KyrMathBox& box) {
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  for (double value : {low.GetX(), low.GetY(), low.GetZ(), high.GetX(), high.GetY(), high.GetZ()})
    if (!KyrMathIsAGoodNumber(value)) return false;
  return true;
}

// The one surface activated for the face/face intersection at a time.
class ActiveSurface {
 public:
  ~ActiveSurface() { Release(); }
  void Activate(KyrSurface* surface) {
    if (surface == active_) return;
    Release();
    active_ = surface;
    if (active_) active_->ActivateForFaceFaceIntersection();
  }
  void Release() {
    if (active_) active_->DeactivateForFaceFaceIntersection();
    active_ = nullptr;
  }

 private:
  KyrSurface* active_ = nullptr;
};

// The framework's multi-process lock, held for the step and released on every exit.
class MProcLockScope {
 public:
  MProcLockScope() { KyrMProcManager::MProcLock(this); }
  ~MProcLockScope() { KyrMProcManager::MProcUnlock(this); }
  MProcLockScope(const MProcLockScope&) = delete;
  MProcLockScope& operator=(const MProcLockScope&) = delete;
};

// Destroys every live occurrence of `list` and hands it to the garbage collector, then empties
// the list.
void DisposeOf(KyrSubdArrayOccurenceP& list) {
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = list[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    occurrence->RemoveFromContainerContents();
    occurrence->IsolateCleaner();
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  if (list.GetCount() > 0) list.RemoveAllFrom(0);
}

// Removes the dead occurrences of the record's results.
void RemoveDeadResults(KyrSubdInterFaceFace* record) {
  KyrSubdArrayOccurenceP* results = record->GetResults();
  if (!results) return;
  for (int i = results->GetCount() - 1; i >= 0; --i)
    if (!KyrSubdOccurence::IsLive((*results)[i])) results->RemoveByIndex(i);
}

int CountResults(KyrSubdInterFaceFace* record) {
  return record->GetResults() ? record->GetResults()->GetCount() : 0;
}

// The arguments both roads require: the shells' faces, the tree built on the second faces, the
// output; pairs remaining only with pairs done.
void CheckArguments(const KyrVqShell* other, const KyrVqOrientedFaces* first,
                    const KyrVqOrientedFaces* second, const KyrMathTreeDim* tree,
                    const void* output, const int* pairsDone, const int* pairsRemaining) {
  if (!other || !first || !second || !output || !tree) KyrSubdBlockThrowInternalError();
  if (pairsRemaining && !pairsDone) KyrSubdBlockThrowInternalError();
  if (tree->GetNbBoxes() != second->Size()) KyrSubdBlockThrowInternalError();
}

// The scratch list of the existence test, recorded as the session's current occurrence list
// while the step runs; Finish destroys its occurrences into the garbage collector and gives the
// former list back.
class ScratchList {
 public:
  ScratchList(KyrSubdParameters* parameters, bool wanted)
      : parameters_(parameters), previous_(parameters->_CurrentOccurences) {
    if (!wanted) return;
    list_ = std::make_unique<KyrSubdArrayOccurenceP>(10);
    Record();
  }
  ~ScratchList() {
    // Only reached without Finish when an error escapes the step: nothing may be thrown here.
    try {
      Finish();
    } catch (...) {
      parameters_->_CurrentOccurences = previous_;
    }
  }
  /// Destroys the list's occurrences and gives the session its former list back.
  void Finish() {
    if (!list_) return;
    std::unique_ptr<KyrSubdArrayOccurenceP> list = std::move(list_);
    parameters_->_CurrentOccurences = previous_;
    DisposeOf(*list);
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  /// Records the list in the session again (a computation may have changed the current list).
  void Record() { parameters_->_CurrentOccurences = list_.get(); }
  KyrSubdArrayOccurenceP* Get() const { return list_.get(); }

 private:
  KyrSubdParameters* parameters_;
  KyrSubdArrayOccurenceP* previous_;
  std::unique_ptr<KyrSubdArrayOccurenceP> list_;
};

// What both roads of the surface intersection read on entry: the level and whether the faces of
// each shell, touched on entry, are to be homogenised.
struct SurfaceStep {
  KyrSubdParameters* parameters = nullptr;
  KyrSoftwareConfiguration* configuration = nullptr;
  KyrGeoFactory* factory = nullptr;
  int level = 0;
  bool thisFlagged = false;
  bool otherFlagged = false;
  KyrSubdContextForFastRunExt* context = nullptr;
  KyrIntersectFilteringTools* tools = nullptr;
  bool facePosition = false;

  SurfaceStep(KyrVqShell* shell, KyrVqShell* other) {
    parameters = KyrSubdSession::GetParameters();
    if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
    configuration = parameters->_SoftwareConfiguration;
    level = configuration->GetOrxLevel("Orx_Versionning_Boolean_Perfo");
    if (parameters->_OperationType == KyrSubdOperationCompatible ||
        level >= ConsiderFullLoopThreshold()) {
      thisFlagged = shell->IsTouched();
      otherFlagged = other->IsTouched();
    }
    // A fast-run context in backup mode takes no part.
    context = parameters->_ContextForFastRun;
    if (context && context->GetBackUpMode()) context = nullptr;
    tools = parameters->_FilteringTools;
    facePosition = parameters->_AttributeKeyForFaceVsVolPosition != 0;
    factory = shell->GetFactory();
    if (!factory) KyrSubdBlockThrowInternalError();
  }
  // The fast-run filter: a pair of faces neither of which appeared since the previous run keeps
  // the intersection of that run; from the level on, a pair with a new face that the context
  // calls a confusion it can recover is skipped too.
  bool SkippedByFastRun(KyrSubdFaceSurface* s1, KyrSubdFaceSurface* s2) const {
    if (!context) return false;
    const bool appeared1 =
        context->IsAppearedForFastRun(static_cast<KyrSubdOccurence*>(s1), nullptr) != 0;
    const bool appeared2 =
        context->IsAppearedForFastRun(static_cast<KyrSubdOccurence*>(s2), nullptr) != 0;
    if (!appeared1 && !appeared2) return true;
    if (level < KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment) return false;
    return context->IsAFilterableConfusion(s1, s2);
  }
  // The contact mode: the tools name the contact faces of a union by an attribute.
  bool ContactMode() const { return tools && tools->GetContactAttributeKey() != 0; }
  // Neither the contact mode nor the tools' intersecting function.
  bool DefaultMode() const {
    return !tools || (!ContactMode() && !tools->GetIntersectingFunction());
  }
  // Whether the pair (`s1` of this shell, `s2` of the other) is left out: by the fast run, by
  // the tools' pair test (from the generalised filtering on, unless the tools classify the pairs
  // by a function), in the contact mode when a face does not take part, or by the tools'
  // intersecting function. With the face-position key set, the two faces must also rest on one
  // support.
  bool Skipped(KyrSubdFaceSurface* s1, KyrSubdFaceSurface* s2) const {
    if (SkippedByFastRun(s1, s2)) return true;
    if (!tools) return false;
    const bool sameSupport = s1->GetSupportSurface() == s2->GetSupportSurface();
    if (level >= KyrOrxVersionLevel_Boolean_GeneralizedFiltering &&
        !tools->GetIntersectingFunction()) {
      if (!tools->IsToIntersect(PublicFace(s2), PublicFace(s1))) return true;
      if (facePosition && !sameSupport) return true;
    }
    if (ContactMode()) {
      int flag1 = parameters->GetOperandFlag(1);
      int flag2 = parameters->GetOperandFlag(2);
      if (facePosition) flag1 = flag2 = 1;
      const int key = static_cast<int>(tools->GetContactAttributeKey());
      const bool mine = flag2 != 1 || PublicFace(s1)->GetAttribute(key) != nullptr;
      const bool its = flag1 != 1 || PublicFace(s2)->GetAttribute(key) != nullptr;
      return !mine || !its || (facePosition && !sameSupport);
    }
    if (KyrIntersectFilteringTools::Function function = tools->GetIntersectingFunction()) {
      if (s1->IsFS() != KyrSubdBooleanTrue || s2->IsFS() != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      return static_cast<int>(function(InputFace(s1), InputFace(s2))) >= 2;
    }
    return false;
  }
  // The public model face of `face` (required).
  static KyrFace* PublicFace(KyrSubdFaceSurface* face) {
    KyrVqCell* cell = face->GetClass();
    auto* itf = cell ? dynamic_cast<KyrFace*>(cell->GetInterface()) : nullptr;
    if (!itf) KyrSubdBlockThrowInternalError();
    return itf;
  }
  // The input face `face` comes from, else its model face, as a public face (required).
  static KyrFace* InputFace(KyrSubdFaceSurface* face) {
    if (KyrVqFace* input = face->RetrieveInputFace()) {
      auto* itf = dynamic_cast<KyrFace*>(input->GetInterface());
      if (!itf) KyrSubdBlockThrowInternalError();
      return itf;
    }
    return PublicFace(face);
  }
  // The marks of a pair once it is treated; the contact mode sets no homogenise mark.
  void MarkPair(KyrSubdFaceSurface* s1, KyrSubdFaceSurface* s2) const {
    s1->SetIntersected(1);
    s2->SetIntersected(1);
    if (ContactMode()) return;
    if (thisFlagged) s1->SetHomogenizeMark(1);
    if (otherFlagged) s2->SetHomogenizeMark(1);
  }
  KyrSubdBoolean HomogenizeThis() const {
    return thisFlagged ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
  KyrSubdBoolean HomogenizeOther() const {
    return otherFlagged ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  }
};

// Runs `visit(s1, s2)` on the candidate pairs: each face of `first` that has an engine face (its
// surface activated the while), against each face of `second` whose box meets its box in
// `tree`, in the order of `second`. A face whose box is not finite meets nothing. Two shells
// that share a face are an invalid model: trace lines and 0x20001. Answers true when `visit`
// answered false, which ends the walk.
template <class Visit>
bool ForEachCandidatePair(KyrVqOrientedFaces& first, KyrVqOrientedFaces& second,
                          KyrMathTreeDim& tree, ActiveSurface& active, Visit&& visit) {
  std::vector<int> codes(static_cast<size_t>(second.Size()) + 1, 0);
  const int full = tree.GetFullMask();
  for (int i = 0; i < first.Size(); ++i) {
    KyrVqFace* face1 = first[i];
    KyrSubdFaceSurface* s1 = face1 ? face1->GetSubdFace() : nullptr;
    if (!s1) continue;
    active.Activate(s1->GetSupportSurface());
    const KyrMathBox* box1 = face1->Get3DBoundingBox();
    if (!box1) KyrSubdBlockThrowInternalError();
    if (AllGood(*box1)) {
      // Faces within the resolution of each other meet: the pair is asked, and its own tests
      // decide (two faces that close may lie on one plane).
      KyrMathBox reach = *box1;
      reach.Enlarge(s1->GetSupportSurface()->GetTolerance().GetResolution());
      tree.BoolBox(reach, codes.data());
    } else
      std::fill(codes.begin(), codes.end(), 0);
    for (int j = 0; j < second.Size(); ++j) {
      if (codes[j] != full) continue;
      KyrSubdBoundingFace* occurrence = nullptr;
      KyrSubdBoolean orientation = KyrSubdBooleanUnset;
      second.AccessSubd(j, occurrence, orientation);
      KyrVqFace* face2 = second[j];
      KyrSubdFaceSurface* s2 = face2 ? face2->GetSubdFace() : nullptr;
      if (!KyrSubdOccurence::IsLive(s2)) KyrSubdBlockThrowInternalError();
      if (s1 == s2) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        const char* stars = "*******************************************************************";
        out << stars << KyrOrxEndl;
        out << " Modele invalide : Partage de Faces entre Shells differents INTERDIT" << KyrOrxEndl;
        out << stars << KyrOrxEndl;
        KyrSubdBlockThrowInternalError(0x20001);
      }
      if (!visit(s1, s2)) return true;
    }
  }
  return false;
}

// The conversion of a failure met while the pair (`face1`, `face2`) was treated: a platform
// error other than a member not built yet, without filtering tools (or, below the generalised
// filtering, with tools that name no contact faces), becomes the input error
// that names the two faces (the caught error flushed); null when the error passes unchanged.
std::unique_ptr<KyrTopOpInError> ConvertFailure(const KyrError& error,
                                                KyrSubdParameters* parameters, int level,
                                                ActiveSurface& active, KyrSubdFace* face1,
                                                KyrSubdFace* face2, KyrVqShell* shell1,
                                                KyrVqShell* shell2) {
  // With tools, only a failure without contact faces below the generalised filtering is
  // converted.
  KyrIntersectFilteringTools* tools = parameters->_FilteringTools;
  if (KyrTopObjInternalError::IsNotYetBuilt(error) || !face1 || !face2 ||
      (tools && (tools->GetContactAttributeKey() != 0 ||
                 level >= KyrOrxVersionLevel_Boolean_GeneralizedFiltering)))
    return nullptr;
  parameters->ResetInterTopoShells();
  KyrSubdBoundingFace* saved = face1->CastToBoundingFace();
  if (saved && KyrVq_NOrx::GetDebug("InterTopoFaceFace"))
    saved->SaveFacesForDebug(face2->CastToBoundingFace(), shell1, shell2);
  active.Release();
  std::unique_ptr<KyrTopOpInError> replaced = KyrVqShellFaceFaceFailure(face1, face2);
  const_cast<KyrError&>(error).Flush();
  return replaced;
}
// ConvertFailure, except that a conversion that fails itself (the faces cannot be copied out)
// leaves the caught error to pass unchanged.
std::unique_ptr<KyrTopOpInError> ConvertFailureOrKeep(const KyrError& error,
                                                      KyrSubdParameters* parameters, int level,
                                                      ActiveSurface& active, KyrSubdFace* face1,
                                                      KyrSubdFace* face2, KyrVqShell* shell1,
                                                      KyrVqShell* shell2) {
  try {
    return ConvertFailure(error, parameters, level, active, face1, face2, shell1, shell2);
  } catch (const KyrError& failure) {
    if (KyrTopObjInternalError::IsNotYetBuilt(failure)) throw;
    const_cast<KyrError&>(failure).Flush();
    return nullptr;
  }
}

}  // namespace

// Pairs, filters and computes the face/face records of this shell's `first` faces against the
// other shell's `second` faces. The lock taken at the start is released on every exit, so that
// the stage driver finds it as it left it.
void KyrVqShell::IntersectSurfaces2(KyrVqShell* other, KyrVqOrientedFaces* first,
                                    KyrVqOrientedFaces* second, KyrMathTreeDim* tree,
                                    int* pairsDone, int* pairsRemaining, int* hasIntersection,
                                    KyrSubdArrayInterFaceFaceP* records,
                                    KyrSubdSmartManager* smartManager) {
  CheckArguments(other, first, second, tree, records, pairsDone, pairsRemaining);
  const SurfaceStep step(this, other);
  KyrSubdParameters* parameters = step.parameters;

  MProcLockScope lock;
  ActiveSurface active;
  std::vector<KyrSubdInterFaceFace*> firstQueue;
  std::vector<KyrSubdInterFaceFace*> secondQueue;
  ScratchList scratch(parameters, hasIntersection != nullptr);
  std::unique_ptr<KyrSubdArrayOccurenceP> relimited;
  KyrSubdFace* pairFace1 = nullptr;
  KyrSubdFace* pairFace2 = nullptr;
  std::exception_ptr held;
  std::unique_ptr<KyrTopOpInError> replaced;
  int scanTotal = 0;
  bool existenceRelimited = false;
  bool interrupted = false;
  KyrMProcBooleanInterManager2::ResetPairCounters();

  // The progress of this step: the slice of the pairs of shells done so far (the whole bar
  // without a count), as a child of the calling operator's own bar from the level of the
  // boolean operator's progress bar on. The child goes on every exit.
  double sliceStart = 0.0;
  double sliceEnd = 100.0;
  if (pairsRemaining && *pairsRemaining > 0) {
    sliceStart = *pairsDone * 80.0 / *pairsRemaining;
    sliceEnd = sliceStart + 80.0 / *pairsRemaining;
  }
  KyrOrxProgressBar* operatorBar =
      parameters->_CallingOperator && step.level >= KyrOrxVersionLevel_ProgressBarInBooleanOperator
          ? KyrExtGeoOperatorGetProgressBarNoCreation(parameters->_CallingOperator)
          : nullptr;
  const auto progress = std::make_unique<KyrOrxProgressBar>(operatorBar, sliceStart, sliceEnd);

  try {
    const bool stopped = ForEachCandidatePair(
        *first, *second, *tree, active, [&](KyrSubdFaceSurface* s1, KyrSubdFaceSurface* s2) {
          if (step.Skipped(s1, s2)) return true;
          pairFace1 = s1;
          pairFace2 = s2;
          auto record = std::make_unique<KyrSubdInterFaceFace>(step.factory, step.configuration, s1,
                                                               s2, this, other);
          if (!hasIntersection) {
            records->Add(record.get());
            KyrSubdInterFaceFace* kept = record.release();
            if (kept->GetStatus() == 1) {
              // The smart manager answers FALSE when its stored data serves for the pair; it
              // is asked in the default mode only.
              const bool served = smartManager && step.DefaultMode() &&
                                  smartManager->GetPairData(s1, s2, nullptr) == KyrSubdBooleanFalse;
              if (!served) {
                if (step.level < KyrOrxVersionLevel_MProcBoolean ||
                    KyrMProcBooleanInterManager2::CountPairKind(kept))
                  firstQueue.push_back(kept);
                else
                  secondQueue.push_back(kept);
              }
            }
            scanTotal += CountResults(kept);
            step.MarkPair(s1, s2);
            RemoveDeadResults(kept);
            pairFace1 = pairFace2 = nullptr;
            return true;
          }
          if (record->GetStatus() == 1) {
            record->Compute();
            scratch.Record();
          }
          scanTotal += CountResults(record.get());
          step.MarkPair(s1, s2);
          RemoveDeadResults(record.get());
          bool found = false;
          if (CountResults(record.get()) > 0) {
            if (!relimited) relimited = std::make_unique<KyrSubdArrayOccurenceP>(scanTotal);
            s1->RelimitTopology(s2, record->GetResults(), relimited.get());
            found = relimited->GetCount() > 0;
          }
          pairFace1 = pairFace2 = nullptr;
          return !found;
        });

    if (stopped) {
      *hasIntersection = 1;
      existenceRelimited = true;
      for (int r = 0; r < relimited->GetCount(); ++r) {
        KyrSubdOccurence* piece = (*relimited)[r];
        if (scratch.Get()->Find(piece) >= 0 && KyrSubdOccurence::IsLive(piece))
          piece->RemoveFromContainerContents();
      }
      relimited->RemoveAllFrom(0);
    }

    // Computation in this process, queue by queue.
    if (!hasIntersection && (!firstQueue.empty() || !secondQueue.empty())) {
      if (smartManager) smartManager->BeforeSurfaceIntersections();
      active.Release();
      const bool ranThere = RunThroughWorkerProcesses(step.level, step.factory, step.configuration,
                                                      firstQueue, secondQueue);
      // Progress before every step-th record, counted from 1 across both queues: out of the
      // record total on the operator's bar, else on 80 of the bar's 100.
      const int total = static_cast<int>(firstQueue.size() + secondQueue.size());
      const int every = total > 19 ? total / 10 : 1;
      int counted = 0;
      for (std::vector<KyrSubdInterFaceFace*>* queue : {&firstQueue, &secondQueue})
        for (KyrSubdInterFaceFace* record : *queue) {
          if (ranThere) {
            scanTotal += CountResults(record);
            continue;
          }
          if (++counted % every == 0) {
            const double reached = counted * (operatorBar ? 100.0 : 80.0) / total;
            try {
              progress->SetProgress(reached, 100.0, 0, nullptr);
            } catch (const KyrError&) {
              // An interruption asked from the bar ends the step as it was raised.
              interrupted = true;
              parameters->ResetInterTopoShells();
              active.Release();
              throw;
            }
          }
          pairFace1 = record->GetFace1();
          pairFace2 = record->GetFace2();
          if (!KyrSubdOccurence::IsLive(pairFace1)) KyrSubdBlockThrowInternalError();
          active.Activate(pairFace1->GetSupportSurface());
          record->Compute();
          // What the computation made counts as found, so that both shells are marked below.
          scanTotal += CountResults(record);
        }
      pairFace1 = pairFace2 = nullptr;
      if (smartManager) smartManager->AfterSurfaceIntersections();
    }

    active.Release();
    if (scanTotal > 0 && !hasIntersection) {
      SetTouched(true);
      other->SetTouched(true);
    }
    if (existenceRelimited) other->Dishermetise();
  } catch (const KyrError& error) {
    held = std::current_exception();
    if (!interrupted)
      replaced = ConvertFailureOrKeep(error, parameters, step.level, active, pairFace1, pairFace2,
                                      this, other);
    if (replaced) held = nullptr;
    for (int r = 0; r < records->GetCount(); ++r)
      if (KyrSubdInterFaceFace* record = (*records)[r])
        if (record->GetResults() && record->GetResults()->GetCount() > 0)
          DisposeOf(*record->GetResults());
  }

  // Clean-up, after an error too.
  active.Release();
  scratch.Finish();
  relimited.reset();
  if (smartManager) smartManager->EndSurfaceIntersections();
  if (held) std::rethrow_exception(held);
  if (replaced) KYR_THROW(*replaced);
}

// The older road: the pairs are chosen and filtered as in IntersectSurfaces2, and each accepted
// pair is intersected on the engine faces themselves into an occurrence array of its own.
void KyrVqShell::IntersectSurfaces(KyrVqShell* other, KyrVqOrientedFaces* first,
                                   KyrVqOrientedFaces* second, KyrMathTreeDim* tree, int* pairsDone,
                                   int* pairsRemaining, int* hasIntersection,
                                   KyrSubdArrayArrayOccurencePP* arrays) {
  CheckArguments(other, first, second, tree, arrays, pairsDone, pairsRemaining);
  const SurfaceStep step(this, other);
  KyrSubdParameters* parameters = step.parameters;

  MProcLockScope lock;
  ActiveSurface active;
  struct Pair {
    KyrSubdFaceSurface* s1;
    KyrSubdFaceSurface* s2;
    KyrSubdArrayOccurenceP* array;
  };
  std::vector<Pair> queue;
  ScratchList scratch(parameters, hasIntersection != nullptr);
  KyrSubdFace* pairFace1 = nullptr;
  KyrSubdFace* pairFace2 = nullptr;
  std::exception_ptr held;
  std::unique_ptr<KyrTopOpInError> replaced;
  const int first0 = arrays->GetCount();

  try {
    ForEachCandidatePair(
        *first, *second, *tree, active, [&](KyrSubdFaceSurface* s1, KyrSubdFaceSurface* s2) {
          KyrExtGeoOperator::S_MustInterruptExecution();
          if (step.Skipped(s1, s2)) return true;
          pairFace1 = s1;
          pairFace2 = s2;
          auto array = std::make_unique<KyrSubdArrayOccurenceP>(2);
          const KyrSubdBoolean extrude = KyrSubdFace::IsExtrudeCase(s1, s2);
          bool found = false;
          if (IsTrue(KyrSubdFace::IntersectSameSurface(s1, s2, step.HomogenizeThis(),
                                                       step.HomogenizeOther(), *array, extrude))) {
            found = array->GetCount() > 0;
            if (!hasIntersection) arrays->Add(array.release());
          } else {
            KyrVqCell* class1 = s1->GetClass();
            KyrVqCell* class2 = s2->GetClass();
            if (!class1 || !class2) KyrSubdBlockThrowInternalError();
            if (step.level >= KyrOrxVersionLevel_Boolean_OBBFiltering &&
                !KyrGeoFilterUtils::IsIntersectionPossible(
                    step.configuration, static_cast<KyrCell*>(class1->GetInterface()),
                    static_cast<KyrCell*>(class2->GetInterface()))) {
              pairFace1 = pairFace2 = nullptr;
              return true;
            }
            if (!hasIntersection) {
              queue.push_back({s1, s2, array.get()});
              arrays->Add(array.release());
            } else {
              KyrSubdFace::IntersectSupports(s1, s2, step.HomogenizeThis(), step.HomogenizeOther(),
                                             *array);
              scratch.Record();
              found = array->GetCount() > 0;
            }
          }
          step.MarkPair(s1, s2);
          if (array) DisposeOf(*array);
          pairFace1 = pairFace2 = nullptr;
          if (found && hasIntersection) {
            *hasIntersection = 1;
            return false;
          }
          return true;
        });

    // Computation in this process, pair by pair.
    for (const Pair& pair : queue) {
      KyrExtGeoOperator::S_MustInterruptExecution();
      pairFace1 = pair.s1;
      pairFace2 = pair.s2;
      if (!KyrSubdOccurence::IsLive(pair.s2)) KyrSubdBlockThrowInternalError();
      active.Activate(pair.s1->GetSupportSurface());
      if (step.level >= KyrOrxVersionLevel_Boolean_Perfo &&
          IsTrue(KyrSubdFace::IsExtrudeCase(pair.s1, pair.s2)))
        continue;
      KyrSubdFace::IntersectSupports(pair.s1, pair.s2, step.HomogenizeThis(),
                                     step.HomogenizeOther(), *pair.array);
    }
    pairFace1 = pairFace2 = nullptr;
  } catch (const KyrError& error) {
    held = std::current_exception();
    replaced = ConvertFailureOrKeep(error, parameters, step.level, active, pairFace1, pairFace2,
                                    this, other);
    if (replaced) held = nullptr;
    for (int a = first0; a < arrays->GetCount(); ++a)
      if (KyrSubdArrayOccurenceP* array = (*arrays)[a]) DisposeOf(*array);
  }

  active.Release();
  scratch.Finish();
  if (held) std::rethrow_exception(held);
  if (replaced) KYR_THROW(*replaced);
}

// The input error that names the two faces of a failed pair: each face copied into a standalone
// body, the first body in the diagnosis's first location list, the second in the second.
std::unique_ptr<KyrTopOpInError> KyrVqShellFaceFaceFailure(KyrSubdFace* face1, KyrSubdFace* face2,
                                                           bool bothCopiesRequired) {
  auto error = std::make_unique<KyrTopOpInError>(kFaceFaceFailed, kCatalog);
  KyrListPtrKyrBody first;
  KyrListPtrKyrBody second;
  int k = 0;
  for (KyrSubdFace* face : {face1, face2}) {
    KyrVqFace* shown = nullptr;
    KyrVqBody* body = nullptr;
    KyrBody* input = nullptr;
    KyrSubdFace::ExtractInBody(face, &shown, &body, &input);
    if (!body && bothCopiesRequired) KyrSubdBlockThrowInternalError(0x2000d);
    if (body) (k == 0 ? first : second).Append(static_cast<KyrBody*>(body->GetInterface()));
    ++k;
  }
  auto* diagnosis = new KyrOrxDiagnosis(kFaceFaceFailed, kCatalog);
  diagnosis->SetLocationWithInputBodies(first, second);
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  error->SetDiagnosisList(diagnoses);
  return error;
}
