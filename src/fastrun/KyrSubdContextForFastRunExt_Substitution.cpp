// Face and border substitution of the fast run: the old result faces put into the new operand
// shells, the borders of the operand faces touched by regeneration rebuilt from the edges of
// their old result images, the valid vertices of the new borders, the runs of a loop compared
// with the edges found for them, the filling of the gaps between old edges, and the link of the
// substituted free borders to the regenerated cuttings.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrFace.h"
#include "KyrFillingEdgesManager.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayArrayBndingEdgePP.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayPCurveP.h"
#include "KyrSubdArrayPointOnEdgeCurveP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceNavigator.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqSharpnessData.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

// Does not return, and the checks below rely on that: after "if (!x) InternalError();" the code
// goes on to use x with no else branch.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

bool Holds(KyrSubdArrayVqEdgeP& edges, KyrVqEdge* edge) {
  for (int i = 0; i < edges.GetCount(); ++i)
    if (edges[i] == edge) return true;
  return false;
}

}  // namespace

// Face substitution.

short KyrSubdContextForFastRunExt::GetOrientationInOldResult(KyrVqFace* face) {
  // The value 2 means that no single orientation was found. It is returned for a null face, for a
  // face with no linked old result face, and when the linked face has no single orientation
  // either. Callers must test for it before using the result as a sign.
  if (!face) return 2;
  // The navigator on the old result must be in place before the first call with a face; a null
  // face returns earlier and does not need it.
  if (!navigatorInOldResult_) InternalError();
  const short orientation = navigatorInOldResult_->GetSingleOrientation(face);
  if (orientation != 2) return orientation;
  // A reconstructed face takes the orientation of its old result face on the same surface.
  auto* cell = dynamic_cast<KyrFace*>(face->GetInterface());
  KyrFace* old = cell ? GetLinkReconstructedFaceToOldResultFace(cell) : nullptr;
  if (!old) return 2;
  KyrVqFace* oldFace = KyrOrxTopologyImpl::GetImplementVqFace(old);
  if (!oldFace) InternalError();
  short faceSide = 1;
  short oldSide = 1;
  KyrSurface* surface = face->GetSurface(&faceSide);
  // Both faces must lie on the same surface object, since the sides read here are compared below
  // and would mean nothing across two surfaces.
  if (!surface || surface != oldFace->GetSurface(&oldSide)) InternalError();
  const short oldOrientation = navigatorInOldResult_->GetSingleOrientation(oldFace);
  if (oldOrientation == 2) return 2;
  // An orientation is relative to the face's side of the surface, so opposite sides flip the sign.
  // With faceSide 1, oldSide -1 and an old orientation of 1, the result is -1.
  return faceSide == oldSide ? oldOrientation : static_cast<short>(-oldOrientation);
}

// Border substitution.

void KyrSubdContextForFastRunExt::ClassifyVertices(KyrOrxHashTable& vertices) {
  // An entry counts only when it has both a key and an associated object, and only the key's
  // vertices are gathered. A table that was not built is skipped, so the set holds what the
  // existing ones give.
  for (KyrOrxHashTableWithAssoc* table :
       {fpTouchedByRegenerated_, fpOperandTouchedByRegenerated_, operandOldRun_, resultOldRun_}) {
    if (!table) continue;
    for (int i = 0; i < table->Size(); ++i)
      if (table->GetKey(i) && table->GetAssoc(i))
        AddCellVertices(static_cast<KyrCell*>(table->GetKey(i)), vertices);
  }
}

// Tries the cell as a face, then as an edge, then as a vertex; another kind of cell raises the
// error. Vertices are added to the set without clearing it, which lets ClassifyVertices call this
// for one cell after another.
void KyrSubdContextForFastRunExt::AddCellVertices(KyrCell* cell, KyrOrxHashTable& vertices) {
  if (!cell) InternalError();
  if (KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell)) {
    KyrSubdFaceSurface* subdFace = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(subdFace)) InternalError();
    KyrVqLocatedDomains* domains = subdFace->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      KyrSubdBoundingEdge* start = loop->GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = start; edge;) {
        if (!KyrSubdOccurence::IsLive(edge)) InternalError();
        auto* vqEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
        if (!vqEdge) InternalError();
        KyrVqVertex* first = nullptr;
        KyrVqVertex* last = nullptr;
        // One vertex per edge is enough, because the end of an edge is the start of the next one
        // round the loop. An edge stored from A to C but walked backwards has orientation False
        // and gives its last vertex, C; the following edge gives A.
        vqEdge->GetVerticesImpl(&first, &last);
        // The vertex where the edge starts in the loop's direction.
        KyrVqVertex* vertex = edge->GetOriVsEdgeDomain() == KyrSubdBooleanFalse ? last : first;
        if (!vertex) InternalError();
        vertices.Insert(vertex);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == start) break;
      }
    }
    return;
  }
  if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
    KyrVqVertex* first = nullptr;
    KyrVqVertex* last = nullptr;
    edge->GetVerticesImpl(&first, &last);
    // Unlike an edge met in a face's loop, an edge given directly may lack a vertex at either end;
    // that end is passed over without an error.
    if (first) vertices.Insert(first);
    if (last) vertices.Insert(last);
    return;
  }
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell)) {
    vertices.Insert(vertex);
    return;
  }
  InternalError();
}

bool KyrSubdContextForFastRunExt::IsAVertexToConsiderForSubstitution(KyrVqVertex* vertex) {
  // With no set of valid vertices, every vertex is accepted. OrderEdgesAndFillGaps applies the
  // same rule in its own test, so a change here has to be matched there.
  if (!validVertices_) {
    KyrOrxnull(__FILE__, __LINE__);
    return true;
  }
  return validVertices_->Locate(vertex) != nullptr;
}

// Cuts a loop into runs of consecutive edges that share a p-curve and advance steadily along it.
// The output arrays are parallel: index i describes run i in each. Edges, p-curves and
// orientations are added when a run opens and the other eight when it closes, so the arrays line
// up only after the last close. The edge array of each run is allocated here and handed over
// through edges.
void KyrSubdContextForFastRunExt::RetrieveLoopRuns(
    KyrVqLoop* loop, KyrSubdArrayArrayBndingEdgePP& edges, KyrSubdArrayPCurveP& pcurves,
    KyrSubdArrayBoolean& orientations, KyrSubdArrayCrvParam& startParameters,
    KyrSubdArrayCrvParam& endParameters, KyrSubdArrayVqVertexP& startVertices,
    KyrSubdArrayVqVertexP& endVertices, KyrSubdArrayVqEdgeP& startEdges,
    KyrSubdArrayVqEdgeP& endEdges, KyrSubdArrayPointOnEdgeCurveP& startPoints,
    KyrSubdArrayPointOnEdgeCurveP& endPoints, double tolerance) {
  if (!loop) InternalError();
  loop->ExpandDefinition();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first) || !first->GetClass() || !first->ReturnPCurve())
    InternalError();
  // The run holding the first edge starts where its p-curve starts, going backwards.
  KyrPCurve* firstCurve = first->ReturnPCurve();
  // Stepping back keeps a run that straddles the loop's first edge in one piece. If e4 and e1
  // share a p-curve in the loop e1, e2, e3, e4, the walk starts at e4 and not in the middle of
  // that run.
  KyrSubdBoundingEdge* start = first;
  KyrSubdBoundingEdge* previous = loop->GetPreviousEdgeInDomain(first);
  while (previous && previous != first && previous->ReturnPCurve() == firstCurve) {
    start = previous;
    previous = loop->GetPreviousEdgeInDomain(previous);
  }
  // The backward walk came all the way round, so the whole loop lies on one p-curve and there is
  // no change of curve to start from. The walk then begins at the edge after the first one.
  if (previous == first) start = loop->GetNextEdgeInDomain(first);
  if (!start) InternalError();

  // One end of a bounding edge: its vertex, the model edge's point there, its parameter.
  struct End {
    KyrVqVertex* vertex = nullptr;
    KyrPointOnEdgeCurve* point = nullptr;
    KyrCrvParam param;
    KyrVqEdge* edge = nullptr;
  };
  // Low and high are ordered by parameter on the p-curve, not by the direction of the loop. The
  // start arrays receive low and the end arrays high, even for a run walked backwards.
  struct Run {
    End low;
    End high;
  };
  bool open = false;
  Run run;
  KyrPCurve* runCurve = nullptr;
  KyrSubdBoolean runOrientation = KyrSubdBooleanUnset;
  KyrSubdArrayBoundingEdgeP* runEdges = nullptr;
  auto close = [&] {
    // The first edge calls this with no run open yet, and nothing must be added then or the arrays
    // would shift against each other.
    if (!open) return;
    startParameters.Add(run.low.param);
    endParameters.Add(run.high.param);
    startVertices.Add(run.low.vertex);
    endVertices.Add(run.high.vertex);
    startEdges.Add(run.low.edge);
    endEdges.Add(run.high.edge);
    startPoints.Add(run.low.point);
    endPoints.Add(run.high.point);
    open = false;
  };
  for (KyrSubdBoundingEdge* edge = start; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) InternalError();
    auto* vqEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    KyrPCurve* pcurve = edge->ReturnPCurve();
    KyrSubdBoundingVertex* from = edge->GetStart();
    KyrSubdBoundingVertex* to = edge->GetEnd();
    auto* fromVertex = from ? dynamic_cast<KyrVqVertex*>(from->GetClass()) : nullptr;
    auto* toVertex = to ? dynamic_cast<KyrVqVertex*>(to->GetClass()) : nullptr;
    if (!vqEdge || !pcurve || !fromVertex || !toVertex) InternalError();
    KyrVqVertex* modelStart = nullptr;
    KyrVqVertex* modelEnd = nullptr;
    vqEdge->GetVerticesImpl(&modelStart, &modelEnd);
    KyrPointOnEdgeCurve* startPoint = nullptr;
    KyrPointOnEdgeCurve* endPoint = nullptr;
    vqEdge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
    auto endAt = [&](KyrVqVertex* vertex) {
      End end{vertex, vertex == modelStart ? startPoint : endPoint, {}, vqEdge};
      // The vertex of the bounding edge must be one of the model edge's own two vertices,
      // otherwise the point picked above would belong to another place.
      if (vertex != modelStart && vertex != modelEnd) InternalError();
      if (!end.point || !end.point->GetParam(pcurve, end.param)) InternalError();
      return end;
    };
    const End bStart = endAt(fromVertex);
    const End bEnd = endAt(toVertex);
    // Half the parameter length of this edge, handed to both comparisons: an edge from 2 to 5
    // gives 1.5.
    const double gap = std::fabs(bEnd.param.GetParam() - bStart.param.GetParam()) / 2;
    auto atMost = [&](const End& a, const End& b) {
      const KyrMathPoint pa = a.point->GetMathPoint();
      const KyrMathPoint pb = b.point->GetMathPoint();
      return KyrSubdCrvParamLessOrEqual(tolerance, a.param, b.param, &pa, &pb, gap);
    };
    auto before = [&](const End& a, const End& b) {
      const KyrMathPoint pa = a.point->GetMathPoint();
      const KyrMathPoint pb = b.point->GetMathPoint();
      return KyrSubdCrvParamStrictlyLess(tolerance, a.param, b.param, &pa, &pb, gap);
    };
    // Sharing the p-curve is not enough; the edge must also lie wholly beyond what the run covers.
    // In a True run covering 0 to 3, an edge from 3 to 5 continues it, while one from 1 to 2 opens
    // a new run. A False run grows downwards from low, and another orientation has no position
    // test.
    bool continues = open && pcurve == runCurve;
    if (continues) {
      if (runOrientation == KyrSubdBooleanTrue)
        continues = atMost(run.high, bStart) && atMost(run.high, bEnd);
      else if (runOrientation == KyrSubdBooleanFalse)
        continues = atMost(bStart, run.low) && atMost(bEnd, run.low);
    }
    if (!continues) {
      close();
      runEdges = new KyrSubdArrayBoundingEdgeP(2);
      edges.Add(runEdges);
      pcurves.Add(pcurve);
      runOrientation = edge->GetOriVsEdgeDomain();
      orientations.Add(runOrientation);
      runCurve = pcurve;
      // Both bounds begin at the edge's start, and the comparisons below widen them. For an edge
      // going from 5 to 3, low and high are first 5, then low becomes 3 and high stays 5.
      run.low = bStart;
      run.high = bStart;
      open = true;
    }
    if (before(bStart, run.low)) run.low = bStart;
    if (before(run.high, bStart)) run.high = bStart;
    if (before(bEnd, run.low)) run.low = bEnd;
    if (before(run.high, bEnd)) run.high = bEnd;
    runEdges->Add(edge);
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == start) break;
  }
  // A run is normally closed by the edge that follows it; the last one has none, so its ends are
  // added here.
  close();
}

bool KyrSubdContextForFastRunExt::AreTheySameEdgesInRun(KyrSubdArrayBoundingEdgeP& run,
                                                        KyrSubdArrayVqEdgeP& edges,
                                                        KyrSubdArrayVqEdgeP* missing) {
  // Order does not matter: a run of a, b matches b, a. A difference in count alone gives false and
  // adds nothing to missing, so an empty missing does not prove that the edges are the same.
  bool same = run.GetCount() == edges.GetCount();
  for (int i = 0; i < run.GetCount(); ++i) {
    auto* edge = run[i] ? dynamic_cast<KyrVqEdge*>(run[i]->GetClass()) : nullptr;
    if (Holds(edges, edge)) continue;
    same = false;
    // Without a list to fill, the first absent edge settles the answer; with one, the scan goes on
    // to collect the others.
    if (!missing) break;
    missing->Add(edge);
  }
  return same;
}

bool KyrSubdContextForFastRunExt::AreTheySameEdgesInAllRuns(KyrSubdArrayArrayBndingEdgePP& runs,
                                                            KyrSubdArrayArrayVqEdgePP& edges,
                                                            KyrSubdArrayVqEdgeP* missing) {
  // Runs and edge lists are paired by index, so the counts must agree. When missing is given, the
  // runs after a difference are still compared and their absent edges are appended to the same
  // list.
  if (runs.GetCount() != edges.GetCount()) InternalError();
  bool same = true;
  for (int i = 0; i < runs.GetCount(); ++i) {
    if (!runs[i] || !edges[i]) InternalError();
    if (AreTheySameEdgesInRun(*runs[i], *edges[i], missing)) continue;
    same = false;
    if (!missing) break;
  }
  return same;
}

void KyrSubdContextForFastRunExt::TransferSharpnessData(KyrSubdArrayVqEdgeP& found,
                                                        KyrSubdArrayVqEdgeP& made) {
  for (int i = 0; i < made.GetCount(); ++i) {
    KyrVqEdge* edge = made[i];
    if (!edge) InternalError();
    // An edge that already has sharpness data keeps it. This is tested once before the inner loop,
    // so several found edges on the same curve can each give a record to one new edge.
    if (edge->HasSharpnessData()) continue;
    for (int j = 0; j < found.GetCount(); ++j) {
      KyrVqEdge* old = found[j];
      if (!old) InternalError();
      auto* data = dynamic_cast<KyrOrxSharpnessDataEdge*>(old->HasSharpnessData());
      // Edges are matched by sharing the same curve object; ends and extent are not compared, so a
      // new edge covering part of an old one still receives its record.
      if (!data || old->GetCurve() != edge->GetCurve()) continue;
      // A copy of the record, unchained, for the new edge.
      auto* copy = new KyrOrxSharpnessDataEdge(*data);
      copy->mainObject = edge;
      // The copied links still lead into the old edge's chains, so they are cleared before the
      // record is linked into the new ones.
      copy->nextOfMain = nullptr;
      copy->nextForBounded1 = nullptr;
      copy->nextForBounded2 = nullptr;
      edge->LinkSharpnessDataAsMain(copy);
      if (copy->bounded1) KyrVqSharpnessLinkBounded(copy->bounded1, copy);
      // When both bounded members name the same object, the record is linked to it once; a second
      // link would enter the same record twice.
      if (copy->bounded2 && copy->bounded2 != copy->bounded1)
        KyrVqSharpnessLinkBounded(copy->bounded2, copy);
    }
  }
}

void KyrSubdContextForFastRunExt::ClearOrphanLoopEdges(KyrVqLoop* loop) {
  if (!loop) InternalError();
  KyrSubdBoundingEdge* start = loop->GetFirstEdge();
  // Resets the touched and report marks of edges that no longer bound a face; edges still in use
  // keep theirs. Occurrences in the given loop are not excluded from the test, so while it still
  // belongs to a face its own edges count as used.
  for (KyrSubdBoundingEdge* edge = start; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) InternalError();
    auto* vqEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    if (!vqEdge) InternalError();
    // Still in use when one of its occurrences bounds a face through a loop.
    KyrSubdArrayOccurenceP occurrences;
    vqEdge->GetOccurences(occurrences);
    bool used = false;
    for (int i = 0; i < occurrences.GetCount() && !used; ++i) {
      KyrSubdOccurence* occurrence = occurrences[i];
      if (!occurrence) InternalError();
      KyrSubdEdgeCurve* curve = occurrence->CastToEdgeCurve();
      KyrVqEdgeDomain* domain = curve ? curve->RetrieveEdgeDomain() : nullptr;
      used = domain && domain->IsLoop() == KyrSubdBooleanTrue && curve->RetrieveFace();
    }
    if (!used) {
      vqEdge->SetTouched(false);
      vqEdge->SetReportDone(KyrSubdBooleanFalse);
    }
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == start) break;
  }
}

void KyrSubdContextForFastRunExt::DumpLoop(KyrVqLoop* loop, KyrOrxOutput& output) {
  if (!loop) InternalError();
  output << "Loop " << TopoDebugTools::SafeGetPersistentTag(loop) << " :"
         << "\n";
  KyrSubdBoundingEdge* start = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = start; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) InternalError();
    auto* vqEdge = dynamic_cast<KyrVqEdge*>(edge->GetClass());
    KyrSubdBoundingVertex* first = edge->GetStart();
    KyrSubdBoundingVertex* last = edge->GetEnd();
    KyrVqCell* firstVertex = first ? first->GetClass() : nullptr;
    KyrVqCell* lastVertex = last ? last->GetClass() : nullptr;
    if (!vqEdge || !firstVertex || !lastVertex) InternalError();
    // Start and End are the vertices of the bounding edge, as used in the loop, and not those read
    // from the model edge.
    output << "Edge " << TopoDebugTools::SafeGetPersistentTag(vqEdge) << " "
           << "Start " << TopoDebugTools::SafeGetPersistentTag(firstVertex) << " "
           << "End " << TopoDebugTools::SafeGetPersistentTag(lastVertex) << " "
           << "\n";
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == start) break;
  }
  output << "\n";
}

// Filling of gaps.

KyrFillingEdgesManager* KyrSubdContextForFastRunExt::GetOrCreateFillingEdgesManager() {
  // Built on first request and kept until DeleteFillingEdgesManager, so stretches filled at
  // different times go through one manager and its record of filling edges.
  if (fillingEdgesManager_) return fillingEdgesManager_;
  fillingEdgesManager_ = new KyrFillingEdgesManager(GetSoftwareConfiguration());
  // Below this level the manager needs a table by vertex, sized at twice the valid vertices: 10 of
  // them give 20. The set of valid vertices must therefore exist before the first call.
  if (GetLevelToExecute() < KyrOrxVersionLevel_BooleanFastRun_PropagSymetry) {
    if (!validVertices_ || fillingEdgesManager_->GetFillingEdgesByVertex()) InternalError();
    fillingEdgesManager_->SetFillingEdgesByVertex(
        new KyrOrxHashTableWithAssoc(2 * validVertices_->Size()));
  }
  return fillingEdgesManager_;
}

void KyrSubdContextForFastRunExt::DeleteFillingEdgesManager() {
  delete fillingEdgesManager_;
  // Clearing the pointer lets the next request build a fresh manager, and makes lookups in between
  // answer false.
  fillingEdgesManager_ = nullptr;
}

bool KyrSubdContextForFastRunExt::FindFillingEdgeCreationInformation(KyrVqVertex* from,
                                                                     KyrVqVertex* to,
                                                                     KyrPCurve* pcurve,
                                                                     KyrSubdArrayVqEdgeP& edges) {
  // A pure lookup: it does not create the manager, and without one it returns false and leaves
  // edges as it was.
  return fillingEdgesManager_ && fillingEdgesManager_->FindFillingEdges(from, to, pcurve, edges);
}

void KyrSubdContextForFastRunExt::FindOrCreateFillingEdges(
    KyrVqVertex* from, KyrVqVertex* to, KyrPCurve* pcurve, KyrPointOnEdgeCurve* fromPoint,
    KyrPointOnEdgeCurve* toPoint, double tolerance, KyrSubdArrayVqEdgeP& edges,
    KyrSubdArrayEdgeP& subdEdges, KyrVqBody* body, KyrGeoFactory* factory) {
  KyrFillingEdgesManager* manager = GetOrCreateFillingEdgesManager();
  if (!manager) InternalError();
  manager->FindOrCreateFillingEdges(from, to, pcurve, fromPoint, toPoint, tolerance, edges,
                                    subdEdges, body, factory);
}

namespace {

// A place on the p-curve of a border stretch: a vertex, its point and its parameter.
struct Place {
  KyrVqVertex* vertex = nullptr;
  KyrPointOnEdgeCurve* point = nullptr;
  KyrCrvParam param;
};

// Tells whether a comes no later than b on the p-curve, within the tolerance. Both places need a
// point, since it is read without a test.
bool AtMost(double tolerance, double gap, const Place& a, const Place& b) {
  const KyrMathPoint pa = a.point->GetMathPoint();
  const KyrMathPoint pb = b.point->GetMathPoint();
  return KyrSubdCrvParamLessOrEqual(tolerance, a.param, b.param, &pa, &pb, gap);
}

}  // namespace

// Walks from v1 to v2 in increasing parameter, each turn taking the nearest remaining old edge and
// filling the gap before it. For a stretch from 0 to 10 with edges 6 to 8 and 2 to 4, all vertices
// valid, both edges useful and both fill flags set, out receives a filling for 0 to 2, the edge 2
// to 4, a filling for 4 to 6, the edge 6 to 8 and a filling for 8 to 10.
void KyrSubdContextForFastRunExt::OrderEdgesAndFillGaps(
    KyrGeoFactory* factory, KyrVqBody* body, KyrSubdArrayEdgeP& subdEdges, KyrSubdArrayVqEdgeP& in,
    KyrSubdArrayVqEdgeP& out, KyrPCurve* pcurve, const KyrCrvParam& t1, const KyrCrvParam& t2,
    KyrVqVertex* v1, KyrVqVertex* v2, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* p2,
    bool fillStart, bool fillEnd, KyrVqVertex* v3, KyrVqVertex* v4) {
  if (!factory || !body || !pcurve || !v1 || !v2 || !p1 || !p2 || !v3 || !v4 || in.GetCount() < 1)
    InternalError();
  const double tolerance = factory->GetResolution();
  const double gap = std::fabs(t2.GetParam() - t1.GetParam()) / 2;
  std::vector<KyrVqEdge*> work;
  for (int i = 0; i < in.GetCount(); ++i) {
    if (!in[i]) InternalError();
    work.push_back(in[i]);
  }
  if (!validVertices_) KyrOrxnull(__FILE__, __LINE__);
  auto counts = [&](KyrVqVertex* vertex) {
    return !validVertices_ || validVertices_->Locate(vertex) != nullptr;
  };
  auto placeOf = [&](KyrVqVertex* vertex, KyrPointOnEdgeCurve* point) {
    Place place{vertex, point, {}};
    // A vertex whose point has no parameter on this p-curve cannot be ordered, so the edge list
    // must hold only edges lying on it.
    if (!point || !point->GetParam(pcurve, place.param)) InternalError();
    return place;
  };
  Place current{v1, p1, t1};
  const Place last{v2, p2, t2};
  while (current.vertex != v2 || !work.empty()) {
    // The end of the stretch is the default target, so once the old edges are used up the last
    // turn goes straight to v2 and ends the loop.
    Place target = last;
    KyrVqEdge* targetEdge = nullptr;
    Place far;
    bool farCounts = false;
    bool direct = false;
    const std::size_t before = work.size();
    for (KyrVqEdge* edge : work) {
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      KyrPointOnEdgeCurve* startPoint = nullptr;
      KyrPointOnEdgeCurve* endPoint = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      if (!start || !end) InternalError();
      const Place ends[2] = {placeOf(start, startPoint), placeOf(end, endPoint)};
      const bool counted[2] = {counts(start), counts(end)};
      // At least one end must be a valid vertex, as only such an end can become a target.
      if (!counted[0] && !counted[1]) InternalError();
      for (int k = 0; k < 2 && !direct; ++k) {
        if (!counted[k]) continue;
        const Place& near = ends[k];
        const Place& other = ends[1 - k];
        // The near end must lie between the current place and the best target so far, and once an
        // edge is chosen the other end must not pass that target either. An edge stored from 4 to
        // 2 is first taken at 4, then turned round: 2 is nearer and its other end, 4, does not
        // pass the target.
        if (AtMost(tolerance, gap, near, target) && AtMost(tolerance, gap, current, near) &&
            (!targetEdge || AtMost(tolerance, gap, other, target))) {
          target = near;
          targetEdge = edge;
          far = other;
          farCounts = counted[1 - k];
        }
        // The edge begins at the vertex already reached and leads forward, so no gap precedes it
        // and the search can stop. The parameter test rejects an edge that merely ends at this
        // vertex.
        direct =
            targetEdge && target.vertex == current.vertex && AtMost(tolerance, gap, target, far);
      }
      if (direct) break;
    }
    if (before > 0) {
      if (targetEdge) work.erase(std::find(work.begin(), work.end(), targetEdge));
      // Each turn must use up exactly one old edge while some remain, which also guarantees that
      // the loop ends. An edge lying outside the stretch or behind the current place is never
      // chosen and ends up raising the error here.
      if (work.size() + 1 != before) InternalError();
    }
    // The gap from the current place to the target's near end.
    if (!direct) {
      // Three gaps stay unfilled: the whole stretch from v1 to v2, whatever the flags say; the one
      // at v1 when fillStart is false, unless v1 is v3; and the one at v2 when fillEnd is false,
      // unless v2 is v4. The walk still moves on past them.
      const bool open = (current.vertex == v1 && target.vertex == v2) ||
                        (current.vertex == v1 && !fillStart && current.vertex != v3) ||
                        (target.vertex == v2 && !fillEnd && target.vertex != v4);
      if (!open) {
        KyrFillingEdgesManager* manager = GetOrCreateFillingEdgesManager();
        if (!manager) InternalError();
        KyrSubdArrayVqEdgeP filling;
        manager->FindOrCreateFillingEdges(current.vertex, target.vertex, pcurve, current.point,
                                          target.point, tolerance, filling, subdEdges, body,
                                          factory);
        for (int i = 0; i < filling.GetCount(); ++i) {
          if (!filling[i]) InternalError();
          out.Add(filling[i]);
        }
      }
    }
    // An old edge that is not kept leaves the walk at its near end, so the next filling covers its
    // span too. If the edge 6 to 8 is refused in a stretch ending at 10, the next gap runs from 6
    // to 10.
    current = target;
    if (targetEdge && farCounts && AllBoundedFacesAreUsefulOldResults(targetEdge)) {
      out.Add(targetEdge);
      current = far;
    }
  }
}

bool KyrSubdContextForFastRunExt::AllBoundedFacesAreUsefulOldResults(KyrVqEdge* edge) {
  if (!edge) InternalError();
  if (!navigatorInOldResult_) InternalError();
  // This comes before the count of faces: with neither table, even an edge with a single face is
  // refused.
  if (!fpResultToRegenerate_ && !resultOldRun_) return false;
  KyrListPtrKyrVqCell faces;
  navigatorInOldResult_->CollectFaces(edge, faces);
  // Only an edge between exactly two old result faces is examined further; with one face, or
  // three, it is accepted as it stands.
  if (faces.Size() != 2) return true;
  for (KyrVqCell* face : faces) {
    auto* cell = face ? dynamic_cast<KyrFace*>(face->GetInterface()) : nullptr;
    if (!cell) InternalError();
    if (fpResultToRegenerate_ && fpResultToRegenerate_->Locate(cell)) continue;
    // A face not due for regeneration is looked up under the reconstructed face linked to it, when
    // there is one, and under itself otherwise. Both faces must pass one of the two lookups, and a
    // single failure refuses the edge.
    KyrFace* linked = GetLinkOldResultFaceToReconstructedFace(cell);
    if (resultOldRun_ && resultOldRun_->Locate(linked ? linked : cell)) continue;
    return false;
  }
  return true;
}
