// Reports of a model edge's cuttings onto the other subdivision edges that stand for it, and the
// rings of reports of its confused edges.

#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayConfusedEdgeP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdHomogenizationTable.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

// The unnamed namespace makes this helper local to the file, so it does not clash with the one of
// the same name beside the queries.
void CheckLive(const KyrSubdOccurence* occurrence) {
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError(0x2000d);
}

// The missing list of the parameters for the time of the coupling; null again on every path.
class MissingListScope {
 public:
  // Keeps plain pointers, so both the parameters and the list must outlive the scope, and the
  // parameters must not be null.
  MissingListScope(KyrSubdParameters* parameters, KyrSubdArrayIntersectionVertexP* missing)
      : parameters_(parameters) {
    parameters_->_CurrentMissingList = missing;
  }
  // Sets null instead of restoring the earlier list, so these scopes must not be nested on the
  // same parameters.
  ~MissingListScope() { parameters_->_CurrentMissingList = nullptr; }
  // A copy would clear the list when it is destroyed, while the first scope is still in use.
  MissingListScope(const MissingListScope&) = delete;
  MissingListScope& operator=(const MissingListScope&) = delete;

 private:
  KyrSubdParameters* parameters_;
};

// The homogenisation tables the coupling makes are not kept: deleted on every path.
class TableScope {
 public:
  // Holds references to the caller's pointers, not their values: both are still null at this
  // point, and the coupling fills them later.
  TableScope(KyrSubdHomogenizationTable*& a, KyrSubdHomogenizationTable*& b) : a_(a), b_(b) {}
  // Deletes whatever the pointers hold at the end. One that was never filled is null, and deleting
  // it does nothing.
  ~TableScope() {
    delete b_;
    delete a_;
  }
  TableScope(const TableScope&) = delete;
  TableScope& operator=(const TableScope&) = delete;

 private:
  KyrSubdHomogenizationTable*& a_;
  KyrSubdHomogenizationTable*& b_;
};

}  // namespace

// Sorts the edge curves into one adjacent pair or one border edge in the shell, and passive edge
// curves of other shells; the coupling of the vertices then reports the cuttings.
void KyrVqEdge::ReportOnEdge(KyrVqShell* shell) {
  if (!shell) KyrOrxnull(__FILE__, __LINE__);
  if (KyrSubdSession::IsOutsideAnySubdSession()) {
    KyrOrxnull(__FILE__, __LINE__);
    // Without a session there are no parameters to record the shell and the missing list in.
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  // Remains set when the method returns; CheckReportCycle reads it in mode 1 to find adjacent
  // edges.
  parameters->_CurrentShell = shell;
  KyrSubdArrayEdgeP pairs;
  KyrSubdArrayEdgeP oneSide;
  KyrSubdArrayEdgeP passive;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsEC() != KyrSubdBooleanTrue) continue;
    // An adjacent edge was stored together with its partner, so it is skipped when the scan
    // reaches it. Without this, one pair would be entered twice and give four entries instead of
    // two.
    if (pairs.Find(edge) >= 0) continue;
    CheckLive(edge);
    const KyrSubdBoolean inShell = edge->BelongsToShell(shell);
    if (inShell == KyrSubdBooleanTrue) {
      KyrSubdEdge* adjacent = static_cast<KyrSubdEdgeCurve*>(edge)->GetAdjacentEdge(shell, 1);
      if (adjacent) {
        pairs.Add(edge);
        pairs.Add(adjacent);
      } else {
        oneSide.Add(edge);
      }
    } else if (inShell == KyrSubdBooleanFalse) {
      // Edge curves outside the shell take no part in the coupling. An answer that is neither true
      // nor false raises below.
      passive.Add(edge);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  KyrSubdArrayIntersectionVertexP missing(2);
  // Declared outside the block because the passive edges need it after the tables and the missing
  // list scope are gone.
  KyrSubdBoundingEdge* reference = nullptr;
  {
    MissingListScope scope(parameters, &missing);
    KyrSubdHomogenizationTable* table = nullptr;
    KyrSubdHomogenizationTable* otherTable = nullptr;
    TableScope tables(table, otherTable);
    // `pairs` holds two entries per pair, so 2 means one adjacent pair and 4 would be two pairs,
    // which raises. One pair must come with no border edge, and no pair with exactly one.
    if (pairs.GetCount() == 2) {
      if (oneSide.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
      CheckLive(pairs[0]);
      reference = pairs[0]->CastToBoundingEdge();
      KyrSubdBoundingEdge* other = pairs[1]->CastToBoundingEdge();
      if (!reference || !other) KyrSubdBlockThrowInternalError(0x2000d);
      reference->AdjacentVerticesCoupling(other, nullptr, &missing, &table, &otherTable);
    } else if (pairs.GetCount() == 0) {
      if (oneSide.GetCount() != 1) KyrSubdBlockThrowInternalError(0x2000d);
      CheckLive(oneSide[0]);
      reference = oneSide[0]->CastToBoundingEdge();
      if (!reference) KyrSubdBlockThrowInternalError(0x2000d);
      reference->VerticesCouplingOnOneSide(nullptr, &missing, &table);
    } else {
      KyrSubdBlockThrowInternalError(0x2000d);
    }
  }
  // Missing vertices left by the coupling are solved by the shell.
  if (missing.GetCount() != 0) {
    // Runs after the scope has closed, so the parameters no longer point to the list; it is handed
    // over as an argument. The shell must empty it, otherwise the method raises.
    shell->EpureMissingList(&missing, nullptr, nullptr);
    if (missing.GetCount() != 0) KyrSubdBlockThrowInternalError(0x2000d);
  }
  // Comes last, when no vertex is missing any more, since the reference edge passes its result on
  // to the passive edges.
  for (int i = 0; i < passive.GetCount(); ++i) {
    KyrSubdEdge* edge = passive[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    CheckLive(reference);
    KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
    if (!bounding) KyrSubdBlockThrowInternalError(0x2000d);
    reference->ReportOnPassive(bounding);
  }
}

// Asks the edge curves that lie in a loop and stops at the first true. Otherwise the answer of the
// last one asked is returned, or false if none was asked.
KyrSubdBoolean KyrVqEdge::NeedReport() {
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsEC() != KyrSubdBooleanTrue) continue;
    CheckLive(edge);
    auto* bounding = static_cast<KyrSubdBoundingEdge*>(edge);
    if (!bounding->ReturnLoop()) continue;
    answer = bounding->NeedReport();
    if (answer == KyrSubdBooleanTrue) return answer;
  }
  return answer;
}

// One representative per ring of reports; in mode 1 the confused edges without report whose
// container has no adjacent edge curve in the current shell are loose.
void KyrVqEdge::CheckReportCycle(KyrSubdBoolean mode) {
  if (mode != KyrSubdBooleanTrue && mode != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayConfusedEdgeP cycles;
  KyrSubdArrayConfusedEdgeP loose;
  KyrVqShell* shell = nullptr;
  if (mode == KyrSubdBooleanTrue) {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    shell = parameters ? parameters->_CurrentShell : nullptr;
  }
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsCE() != KyrSubdBooleanTrue) continue;
    CheckLive(edge);
    auto* confused = static_cast<KyrSubdConfusedEdge*>(edge);
    if (confused->GetReport()) {
      bool met = false;
      for (int r = 0; r < cycles.GetCount() && !met; ++r)
        met = cycles[r]->IsInReportRing(confused) == KyrSubdBooleanTrue;
      if (!met) cycles.Add(confused);
    } else if (mode == KyrSubdBooleanTrue) {
      KyrSubdOccurence* container = confused->GetContainer();
      CheckLive(container);
      if (container->IsEC() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
      if (static_cast<KyrSubdEdgeCurve*>(container)->GetAdjacentEdge(shell, 1)) continue;
      loose.Add(confused);
    }
  }
  if (mode == KyrSubdBooleanFalse) {
    if (cycles.GetCount() >= 2) {
      KyrOrxOutput::GetOut() << "****************** WARNING MULTIPLE CYCLE ******************\n";
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    return;
  }
  const int representatives = cycles.GetCount();
  // Ring representatives join the loose edges, so that each ring counts as one. One ring and one
  // loose edge make two, which is enough to mark them below.
  for (int r = 0; r < representatives; ++r) loose.Add(cycles[r]);
  if (loose.GetCount() > 1) {
    for (int i = 0; i < loose.GetCount(); ++i) {
      KyrSubdConfusedEdge* confused = loose[i];
      // The mark starts from the linked confused edge when there is one, and from the edge itself
      // otherwise.
      KyrSubdEdge* marked = confused->GetConfusedEdge() ? confused->GetConfusedEdge() : confused;
      marked->PropagateMultiConfused(KyrSubdBooleanTrue);
    }
  }
  if (representatives >= 2) {
    CheckLive(cycles[0]);
    cycles[0]->CheckReportCycle();
  }
}

// Joins the rings of the confused edges whose container's model edge has its report done. The
// first becomes the head and each later one is merged into it; with none or just one, nothing
// changes.
void KyrVqEdge::UpdateReportCycle() {
  KyrSubdConfusedEdge* head = nullptr;
  KyrSubdArrayConfusedEdgeP listed;
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsCE() != KyrSubdBooleanTrue) continue;
    auto* confused = static_cast<KyrSubdConfusedEdge*>(edge);
    KyrSubdOccurence* container = confused->GetContainer();
    CheckLive(container);
    auto* owner = dynamic_cast<KyrVqEdge*>(container->GetClass());
    if (!owner) KyrSubdBlockThrowInternalError(0x2000d);
    if (owner->GetReportDone() != KyrSubdBooleanTrue) continue;
    if (!head)
      head = confused;
    else
      listed.Add(confused);
  }
  if (!head) return;
  for (int i = 0; i < listed.GetCount(); ++i)
    KyrSubdConfusedEdge::MergeConfusionRings(head, listed[i]);
}

// Prepares the edge curves of the shell and their end vertices as twins. Existing twin data is
// kept, so a second call creates none again.
void KyrVqEdge::AddInScar(KyrVqShell* shell) {
  if (!shell) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* edge = subdEdges_[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    if (edge->IsEC() != KyrSubdBooleanTrue) continue;
    if (edge->BelongsToShell(shell) != KyrSubdBooleanTrue) continue;
    auto* curve = static_cast<KyrSubdEdgeCurve*>(edge);
    if (!curve->GetTwinData()) curve->BecomeTwin(1);
    curve->SetPositionVs3DDisconnector(static_cast<KyrSubdPosition>(2));
    // A vertex shared by two curves is met twice, and the test on its twin data keeps the second
    // visit from creating them anew.
    KyrSubdBoundingVertex* ends[2] = {curve->GetStart(), curve->GetEnd()};
    for (KyrSubdBoundingVertex* end : ends) {
      CheckLive(end);
      if (!end->GetTwinData()) end->CreateTwinData();
    }
  }
}
