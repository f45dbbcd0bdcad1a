// The wire's side of the projection flow after the couplings: the selection of the cuttings
// among the projected pieces (by the enumerated solutions and their choice, or by the older
// single connected cutting), the removal of the pieces not selected, the merge of the projected
// limits as on the shell, and the hand-over of the results.

#include <memory>

#include "KyrError.h"
#include "KyrMathConstants.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrVqWire_SolutionWalk.h"

using namespace KyrVqWireSolutions;

namespace {

// The level from which the selected pieces are isolated before the others are deleted: its
// per-name override, read once per process; without one no level reaches it.
int NoSecondAbsorbantThreshold() {
  static KyrReadOnce<int> once;
  return once.Get(
      [] { return KyrSubdGraphReadThreshold("Projection_NoSecondAbsorbantOnExtremityWire"); });
}

// Deletes the `count` solutions of `solutions` (each slot array, each solution) and the array.
void DeleteSolutions(int count, KyrSubdArrayArrayConfusedEdgePP** solutions) {
  if (!solutions) return;
  for (int i = 0; i < count; ++i) DeleteSolution(solutions[i]);
  delete[] solutions;
}

}  // namespace

void KyrVqWire::SelectCuttings(int mode, double& maxDistance) {
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();
  maxDistance = KyrMathInfinite;
  std::unique_ptr<KyrSubdArrayArrayConfusedEdgePP> cuttings(new KyrSubdArrayArrayConfusedEdgePP);
  std::exception_ptr held;
  try {
    SelectCuttings(cuttings.get(), mode, maxDistance);
  } catch (KyrError&) {
    held = std::current_exception();
  }
  // The pieces not selected go whatever happened, so that the projection data stay consistent.
  DeleteNonCuttings(cuttings.get());
  cuttings.reset();
  if (held) std::rethrow_exception(held);
}

void KyrVqWire::SelectCuttings(KyrSubdArrayArrayConfusedEdgePP* cuttings, int mode,
                               double& maxDistance) {
  maxDistance = KyrMathInfinite;
  const int level = RequiredLevel(kChoiceLevelName);
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  const int n = GetNbCellUses();
  if (n < 1 || !cuttings) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < n; ++k) cuttings->Add(nullptr);

  int count = 0;
  KyrSubdArrayArrayConfusedEdgePP** solutions = nullptr;
  try {
    if (level >= KyrOrxVersionLevel_SmartProject_PartialSolution || mode == 2) {
      SuppressDegDegConnected();
      ComputeSolutions(count, solutions);
      if (count > 0 && solutions) ChooseCuttings(count, solutions, cuttings, mode, &maxDistance);
    } else {
      KyrSubdBoundingEdge* start = nullptr;
      int index = 0;
      KyrSubdIntersectionVertex* vertex = InitCuttings(start, index);
      ComputeConnectedCutting(vertex, start, nullptr, index, cuttings, 1);
      KyrSubdBoundingEdge* edge = first;
      for (int k = 0; k < n && edge; ++k) {
        if (KyrSubdArrayConfusedEdgeP* slot = (*cuttings)[k]) edge->CheckDistance(slot);
        edge = NextEdgeOf(this, first, edge);
      }
    }
  } catch (...) {
    DeleteSolutions(count, solutions);
    throw;
  }
  DeleteSolutions(count, solutions);
}

void KyrVqWire::DeleteNonCuttings(KyrSubdArrayArrayConfusedEdgePP* cuttings) {
  if (!cuttings) KyrSubdBlockThrowInternalError();
  const int n = GetNbCellUses();
  if (n < 1) KyrSubdBlockThrowInternalError();
  const int level = RequiredLevel(kChoiceLevelName);
  KyrSubdBoundingEdge* first = FirstEdgeOf(this);
  if (level >= NoSecondAbsorbantThreshold()) {
    KyrSubdBoundingEdge* edge = first;
    for (int k = 0; k < n; ++k) {
      if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
      if (KyrSubdArrayConfusedEdgeP* slot = SlotAt(cuttings, k)) edge->SelectedIsolation(slot);
      edge = NextEdgeOf(this, first, edge);
    }
  }
  KyrSubdBoundingEdge* edge = first;
  for (int k = 0; k < n; ++k) {
    if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
    KyrSubdArrayConfusedEdgeP* slot = SlotAt(cuttings, k);
    edge->DeleteNonCuttings(slot);
    delete slot;
    (*cuttings)[k] = nullptr;
    edge = NextEdgeOf(this, first, edge);
  }
}

void KyrVqWire::RetrieveProjectionResults(KyrSubdArrayOccurenceP* results) {
  if (!results) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (first && !IsLive(first)) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingEdge* edge = first; edge; edge = NextEdgeOf(this, first, edge))
    edge->RetrieveProjectionResults(results);
}

void KyrVqWire::MergeLimitsAsOnShell() {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (first && !IsLive(first)) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingEdge* edge = first; edge; edge = NextEdgeOf(this, first, edge)) {
    std::unique_ptr<KyrSubdHomogenizationTable> table(edge->InitHomogenizationTable());
    if (table) table->MergeWireLimits();
  }
}

void KyrVqWire::DumpProjectionData(KyrOrxOutput& out) {
  out << " =============== ProjectionCoupling sur Wire[" << static_cast<unsigned>(GetTag())
      << "] ===============" << KyrOrxEndl;
}
