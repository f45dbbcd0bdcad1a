// The edge journal of the substitutions: every new edge of a rebuilt border reported once, made
// from the old edges of its run that it overlaps, and inserted into the fast journal at the end
// of the face substitution.

#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrEdge.h"
#include "KyrJournalWithNoDuplicata.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"

namespace {

// Reports, for each edge of a new border that the old border lacks, the old edges whose parameter
// intervals on one shared p-curve overlap its own. AddEdgeJournalOrders filters the new edges, and
// RetrieveOriginEdges compares intervals that OrderEnds has put in increasing order. The journal
// in edgeJournal_ is allocated by CreateEdgeJournal, then emptied into a target and deleted by
// InsertEdgeJournalInJournal, so the context holds one at a time. Null edges, and ends that have
// no parameter on the p-curve, lead to the internal error thrown here.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// The two ends of `edge` on `pcurve`, ordered by increasing parameter: ends that are one place
// are a degenerate edge, the engine's internal error.
struct OrderedEnds {
  KyrCrvParam low;
  KyrCrvParam high;
  KyrMathPoint lowPoint;
  KyrMathPoint highPoint;
};

OrderedEnds OrderEnds(KyrVqEdge* edge, KyrPCurve* pcurve, double parameterTolerance,
                      double lengthTolerance) {
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&start, &end);
  KyrCrvParam a;
  KyrCrvParam b;
  if (!start || !end || !start->GetParam(pcurve, a) || !end->GetParam(pcurve, b)) InternalError();
  const KyrMathPoint pa = start->GetMathPoint();
  const KyrMathPoint pb = end->GetMathPoint();
  if (KyrSubdCrvParamsAreConfused(lengthTolerance, a, b, &pa, &pb, parameterTolerance))
    InternalError();
  // The points swap together with the parameters: a = 0.8 and b = 0.2 give low 0.2 and high 0.8,
  // with pb as the low point.
  if (b < a) return {b, a, pb, pa};
  return {a, b, pa, pb};
}

}  // namespace

KyrJournalWithNoDuplicata* KyrSubdContextForFastRunExt::CreateEdgeJournal() {
  // The context owns one pending journal; overwriting the pointer would lose the orders already
  // reported to it.
  if (edgeJournal_) InternalError();
  edgeJournal_ = new KyrJournalWithNoDuplicata(GetSoftwareConfiguration());
  return edgeJournal_;
}

void KyrSubdContextForFastRunExt::InsertEdgeJournalInJournal(KyrOrxJournalList* journal) {
  // With a null `journal` the edge journal is neither inserted nor deleted: it stays pending in
  // the context, and CreateEdgeJournal still refuses to make another.
  if (!edgeJournal_ || !journal) return;
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces()) {
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "KyrSubdContextForFastRunExt::MakeFaceSubstitutionsAccordingToContext:   Edge journal "
           "before insertion in fast journal"
        << "\n";
    edgeJournal_->Dump(out);
  }
  edgeJournal_->InsertInto(journal);
  delete edgeJournal_;
  // The null pointer makes a second insertion do nothing and lets CreateEdgeJournal run again.
  edgeJournal_ = nullptr;
}

void KyrSubdContextForFastRunExt::AddEdgeJournalOrders(KyrJournalWithNoDuplicata* edgeJournal,
                                                       KyrSubdArrayBoundingEdgeP& oldEdges,
                                                       KyrSubdArrayVqEdgeP& newEdges,
                                                       KyrPCurve* pcurve, double parameterTolerance,
                                                       double lengthTolerance) {
  KyrOrxHashTable old((3 * oldEdges.GetCount()) / 2);
  for (int i = 0; i < oldEdges.GetCount(); ++i) {
    if (!oldEdges[i]) InternalError();
    old.Insert(oldEdges[i]->GetClass());
  }
  for (int i = 0; i < newEdges.GetCount(); ++i) {
    KyrVqEdge* edge = newEdges[i];
    if (!edge) InternalError();
    // An edge kept from the old border has no origin to report other than itself.
    if (old.Locate(static_cast<KyrVqCell*>(edge))) continue;
    KyrListPtrKyrCell origins;
    RetrieveOriginEdges(edge, oldEdges, origins, pcurve, parameterTolerance, lengthTolerance);
    // The origins are computed even without a journal, so the checks on the edges run in both
    // cases. An edge that overlaps no old edge is left unreported.
    if (edgeJournal && origins.Size() > 0)
      edgeJournal->Report(&origins, dynamic_cast<KyrCell*>(edge->GetInterface()));
  }
}

void KyrSubdContextForFastRunExt::RetrieveOriginEdges(KyrVqEdge* edge,
                                                      KyrSubdArrayBoundingEdgeP& oldEdges,
                                                      KyrListPtrKyrCell& origins, KyrPCurve* pcurve,
                                                      double parameterTolerance,
                                                      double lengthTolerance) {
  if (!edge || !pcurve) InternalError();
  const OrderedEnds made = OrderEnds(edge, pcurve, parameterTolerance, lengthTolerance);
  for (int i = 0; i < oldEdges.GetCount(); ++i) {
    KyrSubdBoundingEdge* bounding = oldEdges[i];
    if (!bounding) InternalError();
    auto* old = dynamic_cast<KyrVqEdge*>(bounding->GetClass());
    if (!old) InternalError();
    // For a made interval [0.4, 0.6], the old interval [0, 0.4] fails because 0.4 is not strictly
    // less than 0.4, while [0.5, 1] passes with 0.4 < 1 and 0.5 < 0.6.
    const OrderedEnds was = OrderEnds(old, pcurve, parameterTolerance, lengthTolerance);
    // The two pieces overlap along the p-curve over more than a point.
    if (KyrSubdCrvParamStrictlyLess(lengthTolerance, made.low, was.high, &made.lowPoint,
                                    &was.highPoint, parameterTolerance) &&
        KyrSubdCrvParamStrictlyLess(lengthTolerance, was.low, made.high, &was.lowPoint,
                                    &made.highPoint, parameterTolerance))
      origins.Append(dynamic_cast<KyrCell*>(old->GetInterface()));
  }
}
