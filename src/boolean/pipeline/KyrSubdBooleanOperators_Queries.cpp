/*
 * Answers geometric and topological questions for the boolean operations: the order of points
 * along a curve, the normal or distance at a point, the shells beside a cell, and the
 * self-intersections of a body. The parameter comparisons share one confusion test, so they agree
 * on which points count as the same. The cutting test collects the supports of a cell and looks
 * for the shell on either side of each. Broken preconditions mostly raise the internal error,
 * while the normal and self-intersection queries note a null argument and return without a result.
 */
#include <cmath>

#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrTopData.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrShell.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrVqVertex.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeEnds.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"

// Both tests must pass: the points lie within tolerance, bound included, and the parameters within
// maxGap. The second keeps apart places that meet in space but are far along the curve. With
// tolerance 0.01, points 0.004 apart and parameters 0 and 10, a maxGap of 1 gives false and a
// maxGap of -1 gives true.
bool KyrSubdCrvParamsAreConfused(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap) {
  if (!firstPoint || !secondPoint) KyrSubdBlockThrowInternalError(0x2000d);
  if (firstPoint->DistanceTo(*secondPoint) > tolerance) return false;
  // Exactly -1.0 switches the parameter test off. Another negative gap would reject even equal
  // parameters, since 0 is greater than it.
  if (maxGap != -1.0 && std::fabs(first.GetParam() - second.GetParam()) > maxGap) return false;
  return true;
}

// Confused points are not less in either direction: parameters 1.0 and 1.2 with points 0.004 apart
// and tolerance 0.01 give false both ways when maxGap is -1. Confusion does not chain from
// neighbour to neighbour, so this is no valid ordering for a standard sort.
bool KyrSubdCrvParamStrictlyLess(double tolerance, const KyrCrvParam& first,
                                 const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                 const KyrMathPoint* secondPoint, double maxGap) {
  if (!firstPoint || !secondPoint) KyrSubdBlockThrowInternalError(0x2000d);
  if (!(first.GetParam() < second.GetParam())) return false;
  return !KyrSubdCrvParamsAreConfused(tolerance, first, second, firstPoint, secondPoint, maxGap);
}

// A lower first parameter settles the answer without measuring the points. Otherwise confusion
// decides, so 1.2 against 1.0 is accepted when the points are confused, and equal parameters still
// fail if the points are farther apart than tolerance.
bool KyrSubdCrvParamLessOrEqual(double tolerance, const KyrCrvParam& first,
                                const KyrCrvParam& second, const KyrMathPoint* firstPoint,
                                const KyrMathPoint* secondPoint, double maxGap) {
  if (!firstPoint || !secondPoint) KyrSubdBlockThrowInternalError(0x2000d);
  if (first.GetParam() < second.GetParam()) return true;
  return KyrSubdCrvParamsAreConfused(tolerance, first, second, firstPoint, secondPoint, maxGap);
}

bool KyrSubdBooleanOperators::IsPOECBeforeOrConfused(double tolerance, KyrCurve* curve,
                                                     KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b,
                                                     double maxGap) {
  if (!curve || !a || !b) KyrSubdBlockThrowInternalError(0x2000d);
  KyrCrvParam pa, pb;
  // Both points need a parameter on this same curve, as values taken on different curves could not
  // be compared.
  if (!a->GetParam(curve, pa) || !b->GetParam(curve, pb)) KyrSubdBlockThrowInternalError(0x2000d);
  if (pa.GetParam() < pb.GetParam()) return true;
  const KyrMathPoint qa = a->GetMathPoint();
  const KyrMathPoint qb = b->GetMathPoint();
  return KyrSubdCrvParamsAreConfused(tolerance, pa, pb, &qa, &qb, maxGap);
}

// Returns 1 when the vertex has the lower parameter of its edge's two ends. For ends at 2 and 5,
// the vertex at 5 has own 5 and far 2, which gives 0.
int KyrSubdBooleanOperators::IsVertexBeforeOtherEnd(double tolerance,
                                                    KyrSubdBoundingVertex* vertex) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdEdge* edge = vertex->GetEdge();
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  const bool atStart = edge->GetStart() == vertex;
  // The vertex must be one of the two ends of the edge it names, otherwise there is no opposite
  // end to compare with.
  if (!atStart && edge->GetEnd() != vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingVertex* other = atStart ? edge->GetEnd() : edge->GetStart();
  if (!KyrSubdOccurence::IsLive(other)) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdEdgeEnds ends(edge, nullptr);
  const KyrCrvParam& own = atStart ? ends.startParam : ends.endParam;
  const KyrCrvParam& far = atStart ? ends.endParam : ends.startParam;
  // Ends that meet within tolerance or share a parameter have no usable order, so they raise
  // instead of returning 0. An edge closed on itself therefore cannot be asked.
  if (ends.start->GetMathPoint().DistanceTo(ends.end->GetMathPoint()) <= tolerance ||
      own.GetParam() == far.GetParam())
    KyrSubdBlockThrowInternalError(0x2000d);
  return own.GetParam() < far.GetParam() ? 1 : 0;
}

// Goes through the curves of the edge for one lying on the face's own surface, takes the point's
// parameter there and evaluates the normal at the resulting surface position. The normal is
// meaningful only when found is 1.
void KyrSubdBooleanOperators::GetNormalToFaceOnPOEC(KyrPointOnEdgeCurve* point, KyrEdge* edge,
                                                    KyrFace* face, KyrMathVector& normal,
                                                    int& found) {
  found = 0;
  if (!point || !edge || !face) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrSurface* surface = face->GetSurface();
  KyrEdgeCurve* edgeCurve = edge->GetCurve();
  if (!surface || !edgeCurve) return;
  for (int i = 1; i <= edgeCurve->GetNumberOfCurves() && !found; ++i) {
    auto* pcurve = dynamic_cast<KyrPCurve*>(edgeCurve->GetCurve(i));
    // A curve drawn on another surface would give coordinates that mean nothing on this face.
    if (!pcurve || pcurve->GetSurface() != surface) continue;
    KyrCrvParam param;
    if (!point->GetParam(pcurve, param)) continue;
    // A failed evaluation leaves found at 0, so the loop goes on to the next curve on the same
    // surface.
    found = face->EvalNormal(pcurve->EvalParam(param), normal, 1) ? 1 : 0;
  }
}

// The distance operator lives for this call alone and is removed on success and on failure. The
// caller's param is assigned after the run and the distance have succeeded, so a failed run leaves
// it untouched.
double KyrSubdBooleanOperators::GetPointCurveDistance(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      const KyrMathPoint& point, KyrCurve* curve,
                                                      KyrCrvParam& param) {
  KyrDistanceMinPtCrv* distance = KyrCreateDistanceMin(factory, configuration, point, curve, 0);
  if (!distance) KyrSubdBlockThrowInternalError(0x2000d);
  double answer = 0.0;
  try {
    distance->Run();
    answer = distance->GetDistance();
    param = distance->GetParam();
  } catch (...) {
    distance->Remove();
    throw;
  }
  distance->Remove();
  return answer;
}

// A null body is written out as such and is no error, whereas a body without an implementation
// raises.
void KyrSubdBooleanOperators::HomeMadeDump(KyrBody* body) {
  if (!body) {
    KyrOrxOutput::GetOut() << "body=NULL"
                           << "\n";
    return;
  }
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  vq->Inventory(0, "");
}

void KyrSubdBooleanOperators::HomeMadeDump(KyrCell* cell) {
  if (!cell) {
    KyrOrxOutput::GetOut() << "cell=NULL"
                           << "\n";
    return;
  }
  KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  // A face shows its engine face first, when it has one; the cell's own line follows (a face
  // without engine face is not written twice).
  if (auto* face = dynamic_cast<KyrVqFace*>(vq)) {
    if (KyrSubdFaceSurface* engine = face->GetSubdFace()) {
      char prefix[1] = {'\0'};
      engine->Inventory(0, prefix);
    }
  }
  vq->Inventory(0, "");
}

namespace {

// The shell must not be null: a side without shell stays null here and would compare equal to it.
bool Separates(KyrSubdOccurence* occurrence, KyrVqShell* shell) {
  if (!occurrence) return false;
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  occurrence->RetrieveShells(first, second);
  return first == shell || second == shell;
}

}  // namespace

// Returns 1 as soon as one support of the cell has the shell on one of its sides. A cell without
// supports gives 0.
int KyrSubdBooleanOperators::IsCutting(KyrBody* body, KyrShell* shell, KyrCell* cell) {
  if (!shell || !cell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqShell* vqShell = KyrOrxTopologyImpl::GetImplementVqShell(shell);
  if (!vqShell) KyrSubdBlockThrowInternalError(0x2000d);
  try {
    // The body is optional; without it the call does not ask for the inverse cache to be filled.
    if (body)
      vqShell->EnsureInverseCache(KyrOrxTopologyImpl::GetImplementVqBody(body), "IsCutting", 0);
    KyrListPtrKyrCell supports;
    GetAllCellSupports(cell, supports, 1);
    for (int i = 1; i <= supports.Size(); ++i) {
      KyrCell* support = supports[i];
      if (support->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(support);
        if (face && Separates(face->GetSubdFace(), vqShell)) return 1;
      } else if (support->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) {
        KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(support);
        if (!edge) continue;
        KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
        // An edge may have several occurrences, and one beside the shell is enough.
        for (int k = 0; k < occurrences.GetCount(); ++k)
          if (Separates(occurrences[k], vqShell)) return 1;
      } else {
        KyrSubdBlockThrowInternalError(0x2000d);
      }
    }
  } catch (KyrError& error) {
    // The text is written before the error goes on to the caller; exceptions of other types pass
    // through unwritten.
    KyrOrxOutput::GetOut() << error.GetText() << "\n";
    throw;
  }
  return 0;
}

// A vertex or an edge is supported by the cells of its occurrences' containers, a face by the
// container of its confused partner; volumes have no supports. The list holds each support once.
void KyrSubdBooleanOperators::GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports,
                                                 int mode) {
  // The mode matters for edges alone; vertices always use 0 and faces ignore it.
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayOccurenceP containers;
  if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kVertexCode)) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell);
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    vertex->RetrieveContainers(&containers, 0);
  } else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kEdgeCode)) {
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell);
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    edge->RetrieveContainers(&containers, mode);
  } else if (cell->IsImplementationOfType(KyrOrxTopologyImpl::kFaceCode)) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
    if (!face || !KyrSubdOccurence::IsLive(face->GetSubdFace()))
      KyrSubdBlockThrowInternalError(0x2000d);
    // The occurrence an engine face links is its confused partner: the face it coincides with
    // in the other operand supports it.
    KyrSubdOccurence* partner = face->GetSubdFace()->RetrieveConfusedOccurence();
    KyrSubdOccurence* container = partner ? partner->RetrieveContainer() : nullptr;
    // A face without partner, or whose partner has no container, simply has no support.
    if (container) containers.Add(container);
  }
  for (int i = 0; i < containers.GetCount(); ++i) {
    KyrSubdOccurence* container = containers[i];
    if (!container) KyrSubdBlockThrowInternalError(0x2000d);
    KyrCell* support = container->GetClassItf();
    if (!support) KyrSubdBlockThrowInternalError(0x2000d);
    supports.Append(support);
  }
  // Different containers can share one cell. The list is appended to, never emptied first, so
  // duplicates among the caller's earlier entries go too.
  supports.RemoveDuplicates();
}

// Looks without building anything; a null topology or one without implementation counts as not
// set.
bool KyrSubdBooleanOperators::IsInverseCacheSet(KyrTopology* topology) {
  KyrVqTopology* vq = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  return vq && vq->GetUpwardLinksBody() != nullptr;
}

void KyrSubdBooleanOperators::FindSelfIntersectionPairs(KyrSoftwareConfiguration* configuration,
                                                        KyrBody* body,
                                                        KyrNewHashTable2Entries& pairs) {
  if (!configuration || !body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The checker receives the address of this local, which therefore has to outlive it; each path
  // below releases the checker before leaving the function.
  KyrTopData data(configuration, nullptr);
  KyrCheckerBody* checker = KyrCreateBodyChecker(body->GetFactory(), &data, body, nullptr);
  if (!checker) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  try {
    // Has to come before the run, whose invalid cells are read back below.
    checker->SetKeepInvalidCells(1);
    checker->Run();
    // Pairs are collected for a logical result of 0 alone; otherwise the table stays as the caller
    // passed it.
    if (checker->GetLogicalResult() == 0) {
      KyrListPtrKyrCell cells;
      checker->GetInvalidIntersections(cells);
      // The list is flat, two neighbouring entries forming a pair, and counts from 1. With five
      // cells the loop takes 1 with 2 and 3 with 4, then stops, leaving the fifth out.
      for (int i = 1; i + 1 <= cells.Size(); i += 2) {
        // A pair with a null member is dropped whole, which keeps the following pairs aligned.
        if (cells[i] && cells[i + 1]) pairs.Insert(cells[i], cells[i + 1]);
      }
    }
  } catch (...) {
    checker->Release();
    throw;
  }
  checker->Release();
}
