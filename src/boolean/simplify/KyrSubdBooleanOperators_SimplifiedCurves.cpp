// The simplified curves of merged edges, edge by edge or along runs of consecutive wire edges,
// and the sorting of the edges between the two.

#include <algorithm>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"

#include "KyrCurve.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrGeometricTypes.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayCurveP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdResultSimplifOwed.h"
#include "KyrSubdSimplifiedCurves.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"

// Turns merged edges into simplified curves and keeps the results as parallel lists.
// ClassifyMergedEdges sorts the edges first: those used on p-curves of loops go to one list, those
// used once on an edge curve of a wire go into runs of consecutive edges.
// CalculateSimplifiedCurves handles edges one by one, while CreateSimplifiedCurves handles runs
// and asks ChooseLeafCurvesOfEdges for one leaf curve per edge, preferring a leaf shared with
// neighbouring edges. Both report through Record, so entry i of each list describes the same edge.
// The results own the curve arrays given to Record, which is why they are deleted here.
KyrSubdSimplifiedCurves::~KyrSubdSimplifiedCurves() {
  for (int i = 1; i <= firstCurves.Size(); ++i) delete firstCurves[i];
  for (int i = 1; i <= secondCurves.Size(); ++i) delete secondCurves[i];
}

namespace {

// Whether the engine edge is a live bounding edge of a loop on a p-curve (1), of a wire on an
// edge curve (2), or neither (0).
int UseKind(KyrSubdEdge* edge) {
  KyrSubdBoundingEdge* bounding = edge->CastToBoundingEdge();
  if (!bounding || !KyrSubdOccurence::IsLive(bounding)) return 0;
  KyrVqEdgeDomain* domain = bounding->ReturnEdgeDomain();
  KyrCurve* geometry = nullptr;
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  bounding->GetGeometry(geometry, start, end);
  if (!domain || !geometry) return 0;
  // Domain and geometry must agree: a loop edge whose geometry is an edge curve, or a wire edge on
  // a p-curve, falls through to 0.
  if (domain->CastToLoop() && geometry->IsATypeOf(KyrGeometricTypes::kPCurve)) return 1;
  if (domain->CastToWire() && geometry->IsATypeOf(KyrGeometricTypes::kEdgeCurve)) return 2;
  return 0;
}

// Appends one entry to `results` when `curve` was made.
void Record(KyrSubdSimplifiedCurves& results, KyrVqEdge* edge, KyrEdgeCurve* curve,
            short orientation, KyrPointOnEdgeCurve* start, KyrPointOnEdgeCurve* end,
            KyrSubdArrayCurveP* first, KyrSubdArrayCurveP* second) {
  results.edges.Add(edge);
  results.curves.Append(curve);
  results.orientations.Append(orientation);
  results.starts.Append(start);
  results.ends.Append(end);
  results.firstCurves.Append(first);
  results.secondCurves.Append(second);
}

// A new curve array (capacity 2) holding the curves of `from`.
KyrSubdArrayCurveP* CopyOf(const KyrSubdArrayCurveP& from) {
  // The caller's array may be a local that dies with its loop pass, so the results get a heap copy
  // they can delete.
  auto* copy = new KyrSubdArrayCurveP(2);
  for (int i = 0; i < from.GetCount(); ++i) copy->Add(from[i]);
  return copy;
}

}  // namespace

void KyrSubdBooleanOperators::ClassifyMergedEdges(KyrSubdArrayVqEdgeP& edges,
                                                  KyrSubdArrayVqEdgeP& loopEdges,
                                                  KyrSubdArrayArrayVqEdgePP& runs) {
  KyrCellHashTable wireEdges(edges.GetCount());
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrVqEdge* edge = edges[i];
    if (!edge) KYR_THROW(KyrSubdInternalError(0x2000d));
    KyrSubdArrayMemEdgeP& uses = edge->GetSubdEdges();
    // An edge with no engine use would pass the loop test below with `onLoops` still true, so it
    // is left out here.
    if (uses.GetCount() == 0) continue;
    bool onLoops = true;
    // An edge goes to the wires only with exactly one use, since ChooseLeafCurvesOfEdges refuses
    // another count. With two uses of kinds 1 and 2, `onWires` starts false and `onLoops` falls at
    // the second, so the edge lands in neither list.
    bool onWires = uses.GetCount() == 1;
    for (int k = 0; k < uses.GetCount() && (onLoops || onWires); ++k) {
      if (!uses[k]) KYR_THROW(KyrSubdInternalError(0x2000d));
      const int kind = UseKind(uses[k]);
      onLoops = onLoops && kind == 1;
      onWires = onWires && kind == 2;
    }
    if (onLoops)
      loopEdges.Add(edge);
    else if (onWires)
      wireEdges.Insert(static_cast<KyrCell*>(edge->GetInterface()));
  }
  if (wireEdges.Size() > 0) GetSequencesOfEdges(wireEdges, runs);
}

void KyrSubdBooleanOperators::CalculateSimplifiedCurves(KyrSubdArrayVqEdgeP& edges,
                                                        KyrSubdSimplifiedCurves& results,
                                                        int option) {
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrVqEdge* edge = edges[i];
    if (!edge) KYR_THROW(KyrSubdInternalError(0x2000d));
    short orientation = 2;
    KyrEdgeCurve* curve = nullptr;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    KyrSubdArrayCurveP first(1), second(1);
    edge->CalculateSimplifiedCurve(curve, orientation, start, end, &first, &second, option);
    // An edge for which no curve is made gets no entry, so `results` can be shorter than `edges`
    // and its positions don't follow those of `edges`.
    if (curve) Record(results, edge, curve, orientation, start, end, CopyOf(first), CopyOf(second));
  }
}

void KyrSubdBooleanOperators::CreateSimplifiedCurves(KyrSubdArrayArrayVqEdgePP& runs,
                                                     KyrSubdSimplifiedCurves& results,
                                                     int option) {
  for (int r = 0; r < runs.GetCount(); ++r) {
    KyrSubdArrayVqEdgeP* run = runs[r];
    if (!run) KYR_THROW(KyrSubdInternalError(0x2000d));
    KyrSubdArrayCurveP edgeCurves, leaves;
    ChooseLeafCurvesOfEdges(*run, edgeCurves, leaves);
    for (int i = 0; i < run->GetCount(); ++i) {
      KyrCurve* own = i < edgeCurves.GetCount() ? edgeCurves[i] : nullptr;
      KyrCurve* leaf = i < leaves.GetCount() ? leaves[i] : nullptr;
      if (!own || !leaf) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdArrayCurveP chosen(4);
      chosen.Add(leaf);
      short orientation = 2;
      KyrEdgeCurve* curve = nullptr;
      KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
      (*run)[i]->CreateSimplifiedCurve(&chosen, curve, orientation, start, end, option);
      // The two arrays are made only after this test, so an edge without a curve leaves no array
      // behind.
      if (!curve) continue;
      auto* first = new KyrSubdArrayCurveP(2);
      first->Add(own);
      auto* second = new KyrSubdArrayCurveP(2);
      second->Add(leaf);
      Record(results, (*run)[i], curve, orientation, start, end, first, second);
    }
  }
}

void KyrSubdBooleanOperators::ChooseLeafCurvesOfEdges(KyrSubdArrayVqEdgeP& run,
                                                      KyrSubdArrayCurveP& edgeCurves,
                                                      KyrSubdArrayCurveP& leaves) {
  const int n = run.GetCount();
  std::vector<std::vector<KyrCurve*>> candidates(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    KyrVqEdge* edge = run[i];
    if (!edge) KYR_THROW(KyrSubdInternalError(0x2000d));
    KyrSubdArrayMemEdgeP& uses = edge->GetSubdEdges();
    if (uses.GetCount() != 1 || !KyrSubdOccurence::IsLive(uses[0]))
      KyrSubdBlockThrowInternalError(0x2000d);
    KyrCurve* geometry = nullptr;
    KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
    uses[0]->GetGeometry(geometry, start, end);
    auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(geometry);
    if (!edgeCurve) KyrSubdBlockThrowInternalError(0x2000d);
    edgeCurves.Add(edgeCurve);
    // Leaves are kept once each, in walk order: a size of 1 then means there is no choice, and
    // `own[0]` is the first leaf met.
    KyrEdgeCurveIterator walk(edgeCurve, 1);
    std::vector<KyrCurve*>& own = candidates[static_cast<std::size_t>(i)];
    for (KyrCurve* leaf = walk.Next(); leaf; leaf = walk.Next())
      if (std::find(own.begin(), own.end(), leaf) == own.end()) own.push_back(leaf);
    if (own.empty()) KyrSubdBlockThrowInternalError(0x2000d);
  }

  // Candidates {A, B}, {B, C}, {B}: the first edge narrows to {B} against the second, stays at {B}
  // against the third and takes B; the second finds B among its own and takes it too; the third
  // has no other. The whole run shares B.
  for (int i = 0; i < n; ++i) {
    std::vector<KyrCurve*>& own = candidates[static_cast<std::size_t>(i)];
    KyrCurve* chosen = nullptr;
    if (own.size() == 1) {
      chosen = own[0];
    } else {
      if (i > 0) {
        const std::vector<KyrCurve*>& previous = candidates[static_cast<std::size_t>(i - 1)];
        // Edge i - 1 was reduced to its chosen leaf at the end of its pass, so another size means
        // the order of the passes was broken.
        if (previous.size() != 1) KyrSubdBlockThrowInternalError(0x2000d);
        if (std::find(own.begin(), own.end(), previous[0]) != own.end()) chosen = previous[0];
      }
      if (!chosen && i == n - 1) chosen = own[0];
      if (!chosen) {
        // Narrow the candidates to the curves the following edges keep too, as long as some.
        for (int j = i + 1; j < n; ++j) {
          const std::vector<KyrCurve*>& next = candidates[static_cast<std::size_t>(j)];
          std::vector<KyrCurve*> common;
          for (KyrCurve* curve : own)
            if (std::find(next.begin(), next.end(), curve) != next.end()) common.push_back(curve);
          // An edge sharing nothing with what is left ends the look-ahead; `own` keeps its last
          // non-empty state, so `own[0]` below exists.
          if (common.empty()) break;
          if (common.size() < own.size()) own = common;
        }
        chosen = own[0];
      }
    }
    // The next edge reads this list as `previous` and expects exactly the chosen leaf in it.
    own.assign(1, chosen);
    leaves.Add(chosen);
  }
}
