// The topology intersection of a shell with a vertex or a wire: each face of the shell that has
// an engine face is intersected with the vertex, or with the wire's edges and gaps, and what is
// made goes into the caller's list; as an existence test the step stops at the first
// intersection and leaves nothing behind.

#include <exception>
#include <memory>

#include "KyrError.h"
#include "KyrMathBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBoxXYZ.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectTopologyIntError.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdReportMissingIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSurface.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqShellInterTopoIntError.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWithinResolution.h"

namespace {

// Drops the null and collected entries of `list`, keeping the order of the others.
void KeepLiveInOrder(KyrSubdArrayOccurenceP& list) {
  int kept = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = list[i];
    if (occurrence && occurrence->GetCollectorMark() != KyrSubdOccurence::kCollectedMark)
      list[kept++] = occurrence;
  }
  if (kept < list.GetCount()) list.RemoveAllFrom(kept);
}

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The thresholds of named behaviours that the level table gives no constant for: their
// per-name override, read once per process; without one no level reaches them.
int NoTwinOnVertexThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Compatible_NoTwinOnVertex"); });
}
int JournalFaceContainerThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Compatible_JournalFaceContainer"); });
}
int CleanHermetiseOnClashThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] { return KyrSubdGraphReadThreshold("Boolean_CleanHermetiseOnClash"); });
}

KyrSubdParameters* OpenSessionParameters() {
  if (!IsTrue(KyrSubdSession::GetSubdSession())) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters || !parameters->_SoftwareConfiguration) KyrSubdBlockThrowInternalError();
  return parameters;
}

KyrMathBox BoxOf(KyrSubdBoundingBox* box) {
  KyrSubdBoundingBoxXYZ* xyz = box ? box->GetBoxXYZ() : nullptr;
  if (!xyz) KyrSubdBlockThrowInternalError();
  return xyz->GetBox();
}

// Destroys every live occurrence of `list` into the garbage collector and empties it.
void Discard(KyrSubdArrayOccurenceP& list) {
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = list[i];
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    occurrence->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  if (list.GetCount() > 0) list.RemoveAllFrom(0);
}

// The session's restriction to this shell and its current occurrence list, for the length of
// the call.
class CellScope {
 public:
  CellScope(KyrSubdParameters* parameters, KyrVqShell* shell, KyrSubdArrayOccurenceP* list)
      : parameters_(parameters), previous_(parameters->_CurrentOccurences) {
    parameters_->_CurrentOccurences = list;
    parameters_->SetSingleInterTopoShell(shell);
  }
  ~CellScope() {
    parameters_->ResetInterTopoShells();
    parameters_->_CurrentOccurences = previous_;
  }
  CellScope(const CellScope&) = delete;
  CellScope& operator=(const CellScope&) = delete;

 private:
  KyrSubdParameters* parameters_;
  KyrSubdArrayOccurenceP* previous_;
};

}  // namespace

// Every face with an engine face meets the vertex; in the compatible operation on a touched
// shell, the faces that receive something are also to be homogenised.
void KyrVqShell::IntersectTopology(KyrVqVertex* vertex, KyrSubdArrayOccurenceP* created,
                                   int* hasIntersection) {
  if (!vertex || !created) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = OpenSessionParameters();
  const int level =
      parameters->_SoftwareConfiguration->GetOrxLevel("Orx_Versionning_Compatible_Journal");
  if (hasIntersection) *hasIntersection = 0;

  KyrMathBox vertexBox;
  vertex->_GetBoundingBox(vertexBox);
  if (!BoxOf(CalculateBoxOnSupport())
           .Intersects(vertexBox, KyrWithinResolution::Reach(GetFactoryResolution())))
    return;
  KyrPoint* point = vertex->GetPoint();
  if (!point) KyrSubdBlockThrowInternalError();

  auto* subdVertex = new KyrSubdVertex(point);
  vertex->LinkOccurence(subdVertex);
  const int before = created->GetCount();
  std::exception_ptr held;
  try {
    CellScope scope(parameters, this, created);
    const bool faceMark =
        parameters->_OperationType == KyrSubdOperationCompatible && IsTouched();
    for (int i = 0; i < GetNbFaces(); ++i) {
      KyrVqFace* face = faces_[i];
      KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
      if (!subd) continue;
      KyrSubdArrayOccurenceP results(4);
      subdVertex->IntersectTopology(subd, &results);
      if (results.GetCount() == 0) continue;
      if (hasIntersection) {
        *hasIntersection = 1;
        Discard(results);
        break;
      }
      const int count = created->GetCount();
      created->Concat(results);
      if (created->GetCount() > count) {
        subd->SetIntersected(1);
        if (faceMark) subd->SetHomogenizeMark(1);
        if (level >= NoTwinOnVertexThreshold())
          for (int k = count; k < created->GetCount(); ++k)
            if ((*created)[k] && IsTrue((*created)[k]->IsIV()))
              vertex->PropagateMultiConfusedOnCutting(KyrSubdBooleanFalse);
      }
    }

    KyrOrxJournalList* journal = parameters->_Journal;
    if (!hasIntersection && journal) {
      for (int k = before; k < created->GetCount(); ++k) {
        KyrSubdOccurence* occurrence = (*created)[k];
        KyrSubdOccurence* container = occurrence ? occurrence->GetContainer() : nullptr;
        if (!container) KyrSubdBlockThrowInternalError();
        const bool onFace = dynamic_cast<KyrSubdFaceSurface*>(container) != nullptr;
        if (parameters->_VertexReportingMode != 1 && parameters->_AllCellsExpected != 1 &&
            !(onFace && level >= JournalFaceContainerThreshold()))
          continue;
        KyrVqCell* cell = occurrence->GetClass();
        if (!cell) KyrSubdBlockThrowInternalError();
        KyrListPtrKyrIOrxObject parents;
        parents.Append(vertex->GetInterface());
        journal->ReportCreation(parents, cell->GetInterface());
        if (parameters->_OperationType == KyrSubdOperationCompatible &&
            level >= KyrOrxVersionLevel_Compatible_Journal)
          journal->ReportDeletion(parents);
      }
    }
  } catch (const KyrError&) {
    held = std::current_exception();
  }
  if (!held && created->GetCount() > before) SetTouched(true);
  // The engine vertex served the call only: it leaves its model vertex and goes to the garbage
  // collector.
  try {
    vertex->RemoveOccurence(subdVertex, 1);
    KyrSubdOccurence* collected = subdVertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
  } catch (const KyrError&) {
    if (!held) held = std::current_exception();
  }
  if (held) std::rethrow_exception(held);
}

// Every face with an engine face meets each bounding edge of the wire, on the p-curve of that
// face for the time of the intersection, then each gap of the wire. The engine's topology and
// report errors become the shell's own intersection errors.
void KyrVqShell::IntersectTopology(KyrVqWire* wire, KyrSubdArrayOccurenceP* created,
                                   int* hasIntersection) {
  using KyrVqEdgeDomainSubdWalks::ForEachEdge;
  using KyrVqEdgeDomainSubdWalks::ForEachGap;
  if (!wire || !created) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = OpenSessionParameters();
  const int level = parameters->_SoftwareConfiguration->GetOrxLevel("");
  if (hasIntersection) *hasIntersection = 0;

  std::unique_ptr<KyrSubdArrayOccurenceP> local;
  std::unique_ptr<KyrSubdGarbageCollector> collector;
  std::exception_ptr held;
  std::unique_ptr<KyrVqShellInterTopoIntError> replaced;
  try {
    const double resolution = GetFactoryResolution();
    if (BoxOf(CalculateBoxOnSupport())
            .Intersects(BoxOf(wire->CalculateBoxOnSupport()), resolution)) {
      wire->ExpandDefinition();
      if (hasIntersection) local = std::make_unique<KyrSubdArrayOccurenceP>(10);
      CellScope scope(parameters, this, local ? local.get() : created);
      const bool faceMark =
          parameters->_OperationType == KyrSubdOperationCompatible && IsTouched();
      KyrSurface* active = nullptr;
      bool found = false;
      for (int i = 0; i < GetNbFaces() && !found; ++i) {
        KyrVqFace* face = faces_[i];
        KyrSubdFaceSurface* subd = face ? face->GetSubdFace() : nullptr;
        if (!subd) continue;
        KyrSurface* surface = subd->GetSupportSurface();
        if (surface != active) {
          if (active) active->DeactivateForFaceFaceIntersection();
          active = surface;
          if (active) active->ActivateForFaceFaceIntersection();
        }
        const int count = created->GetCount();
        auto meet = [&](KyrSubdBoundingEdge* edge, bool onSupport) {
          if (found) return;
          KyrCurve* former = edge->GetSupportCurve();
          if (onSupport) edge->OptimizeGeometricalSupport(subd);
          KyrSubdArrayOccurenceP results(4);
          subd->IntersectTopology(edge, &results);
          if (onSupport && former && edge->GetSupportCurve() != former)
            edge->ChangeGeometricalSupport(former, KyrSubdBooleanFalse);
          if (results.GetCount() == 0) return;
          if (hasIntersection) {
            *hasIntersection = 1;
            Discard(results);
            found = true;
            if (level >= CleanHermetiseOnClashThreshold()) subd->DishermetiseLoops();
            return;
          }
          created->Concat(results);
        };
        ForEachEdge(wire, [&](KyrSubdBoundingEdge* edge) { meet(edge, true); });
        ForEachGap(wire, [&](KyrSubdVirtualEdge* gap) { meet(gap, false); });
        if (created->GetCount() > count) {
          subd->SetIntersected(1);
          if (faceMark) subd->SetHomogenizeMark(1);
          subd->DishermetiseLoops();
        }
      }
      if (active) active->DeactivateForFaceFaceIntersection();
      if (created->GetCount() > 0) {
        SetTouched(true);
        wire->SetTouched(true);
      }
      if (!parameters->_GarbageCollector) {
        collector = std::make_unique<KyrSubdGarbageCollector>();
        parameters->_GarbageCollector = collector.get();
      }
      wire->SingleEliminateRedondancy();
      // The elimination collects the redundant occurrences it meets, some of them listed here
      // already: they leave the list (in order) before the collector that holds them is flushed.
      KeepLiveInOrder(*created);
    }
  } catch (const KyrError& error) {
    if (error.IsAKindOf("KyrSubdIntersectTopologyIntError")) {
      const_cast<KyrError&>(error).Flush();
      replaced = std::make_unique<KyrVqShellInterTopoIntError>(0x20001);
    } else if (error.IsAKindOf("KyrSubdReportMissingIntError")) {
      const_cast<KyrError&>(error).Flush();
      replaced = std::make_unique<KyrVqShellInterTopoIntError>(0x20002);
    } else {
      held = std::current_exception();
    }
  }
  if (local) Discard(*local);
  if (collector) {
    parameters->_GarbageCollector = nullptr;
    collector->Flush();
  }
  if (held) std::rethrow_exception(held);
  if (replaced) throw *replaced->Setup(__FILE__, __LINE__);
}
