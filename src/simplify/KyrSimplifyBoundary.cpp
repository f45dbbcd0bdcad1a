// The boundary of a merged cell: the boundary cells that do not vanish, given as three
// parallel lists (cells, orientations relative to the group's first cell, owners), become the
// boundary of the new cell. A new edge gets its two vertices, the edges of a new face are
// chained into an outer loop and inner loops, and the faces of a new volume are flooded into
// shells.

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPositionPtLoop.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSimplifyDomainOperator.h"
#include "KyrSimplifyMergeCells.h"
#include "KyrSimplifyMergeLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrSimplifyMergeCells::BoundedCells;

constexpr double kTwoPi = 6.283185307179586;
constexpr double kAngleEpsilon = 0.001;
constexpr unsigned kSurfaceOfRevolution = 0x60d0004;

KyrCell* CellItf(KyrVqTopology* cell) {
  return cell ? static_cast<KyrCell*>(cell->GetInterface()) : nullptr;
}

// Positions of the cells of B, standing for the index-key marks while a boundary is built:
// an entry per implementation, so that two interfaces of one cell are one position.
class Positions {
 public:
  explicit Positions(const KyrListPtrKyrCell& cells) {
    for (int i = 1; i <= cells.Size(); ++i) {
      index_.emplace(KyrSimplifyMergeCells::KeyOf(cells[i]), i);
      all_[KyrSimplifyMergeCells::KeyOf(cells[i])].push_back(i);
    }
  }
  int Of(KyrCell* cell) const {
    auto found = index_.find(KyrSimplifyMergeCells::KeyOf(cell));
    return found == index_.end() ? 0 : found->second;
  }
  // Every position of `cell`: a seam that the new face keeps stands there twice, once per use.
  const std::vector<int>& AllOf(KyrCell* cell) const {
    static const std::vector<int> none;
    auto found = all_.find(KyrSimplifyMergeCells::KeyOf(cell));
    return found == all_.end() ? none : found->second;
  }

 private:
  std::unordered_map<const void*, int> index_;
  std::unordered_map<const void*, std::vector<int>> all_;
};

// The p-curve of `edge` on its owner face `owner` for `side`, with the parameters of the
// edge's ends on it in the loop's order (exchanged for side -1); null when none.
KyrPCurve* PCurveOnOwner(KyrCell* edge, KyrCell* owner, short side, KyrCrvParam& first,
                         KyrCrvParam& last) {
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  auto* face = owner ? dynamic_cast<KyrFace*>(owner) : nullptr;
  if (!impl || !face) return nullptr;
  KyrCrvParam start, end;
  KyrPCurve* pcurve = impl->GetGeometryOnFace(face, side, nullptr, &start, &end);
  first = side == -1 ? end : start;
  last = side == -1 ? start : end;
  return pcurve;
}

// The parameters on `support` where the use of `edge` by its owner `owner` on `side` starts
// (`atEnd` false) or ends in the loop; false when that use has no p-curve on the support.
bool UseEndOnSupport(KyrCell* edge, KyrCell* owner, short side, bool atEnd, KyrSurface* support,
                     KyrSurParam& param) {
  if (!support || side == 0) return false;
  KyrCrvParam first, last;
  KyrPCurve* pcurve = PCurveOnOwner(edge, owner, side, first, last);
  if (!pcurve || pcurve->GetSurface() != support) return false;
  param = pcurve->EvalParam(atEnd ? last : first);
  return true;
}

// Whether two parameters of a support closed along u or v lie half a period or more apart along
// it: one point of space seen from the two sides of the support's seam.
bool AcrossTheSeam(KyrSurface* support, const KyrSurParam& a, const KyrSurParam& b) {
  KyrSurLimits limits;
  support->GetLimits(limits);
  double lowU = 0, lowV = 0, highU = 0, highV = 0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  if (support->IsClosedU() && std::fabs(a.GetU() - b.GetU()) >= 0.5 * (highU - lowU)) return true;
  return support->IsClosedV() && std::fabs(a.GetV() - b.GetV()) >= 0.5 * (highV - lowV);
}

// The angle from `from` to `to` about `axis`, in [0, 2 pi).
double AngleAbout(const KyrMathVector& from, const KyrMathVector& to, const KyrMathVector& axis) {
  double angle = std::atan2(from.Cross(to).Dot(axis), from.Dot(to));
  if (angle < 0) angle += kTwoPi;
  return angle;
}

}  // namespace

bool KyrSimplifyDomainOperator::BuildBoundary(KyrCell* newCell, KyrGeometry* support,
                                              short supportOrientation,
                                              const KyrListPtrKyrCell& cells,
                                              const KyrRawCollint& orientations,
                                              const KyrListPtrKyrCell& owners) {
  KyrGeoFactory* factory = GetFactory();
  KyrVqCell* newImpl = newCell ? KyrOrxTopologyImpl::GetImplementVqCell(newCell) : nullptr;
  if (!newImpl || !body || !factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (cells.Size() == 0) KyrSubdBlockThrowInternalError(0x20006);
  switch (newImpl->GetDimension()) {
    case 1:
      return BuildEdgeBoundary(newCell, cells, owners);
    case 2:
      return BuildFaceBoundary(newCell, support, supportOrientation, cells, orientations, owners);
    case 3:
      return BuildVolumeBoundary(newCell, cells, orientations);
    default:
      KyrSubdBlockThrowInternalError(0x20006);
  }
}

// A new edge: its two vertices, each with its point on the curve of the first owner edge it
// ends, the first one bounding the edge at its start when the curve runs from it to the other.
bool KyrSimplifyDomainOperator::BuildEdgeBoundary(KyrCell* newCell, const KyrListPtrKyrCell& cells,
                                                  const KyrListPtrKyrCell& owners) {
  if (cells.Size() != 2) KyrSubdBlockThrowInternalError(0x20006);
  KyrVqEdge* newEdge = KyrOrxTopologyImpl::GetImplementVqEdge(newCell);
  if (!newEdge) KyrSubdBlockThrowInternalError(0x20006);
  const short o = newEdge->GetGeometryOrientation();
  KyrPointOnEdgeCurve* points[2] = {nullptr, nullptr};
  double params[2] = {0, 0};
  // A chain closing on one vertex: the new edge starts where the chain leaves the vertex and
  // ends where it comes back, one turn of the curve further.
  const bool closing = cells[1] == cells[2];
  for (int k = 0; k < 2; ++k) {
    KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cells[k + 1]);
    if (!vertex) KyrSubdBlockThrowInternalError(0x20006);
    for (int i = 1; i <= owners.Size() && !points[k]; ++i) {
      KyrVqEdge* owner = KyrOrxTopologyImpl::GetImplementVqEdge(owners[i]);
      if (!owner) continue;
      KyrVqVertex *start = nullptr, *end = nullptr;
      owner->GetVerticesImpl(&start, &end);
      if (vertex != start && vertex != end) continue;
      if (closing && vertex != (k == 0 ? start : end)) continue;
      KyrPointOnEdgeCurve *startPoint = nullptr, *endPoint = nullptr;
      owner->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
      KyrCrvParam startParam, endParam;
      owner->GetVerticesParamsOnEdgeCurve(&startParam, &endParam);
      const bool atStart = vertex == start;
      points[k] = atStart ? startPoint : endPoint;
      params[k] = (atStart ? startParam : endParam).GetParam();
    }
    if (!points[k]) KyrSubdBlockThrowInternalError();
  }
  const short s = params[1] > params[0] ? o : static_cast<short>(-o);
  newEdge->AddBoundingCell(cells[1], s == 1 ? 1 : -1, nullptr, points[0]);
  newEdge->AddBoundingCell(cells[2], s == 1 ? -1 : 1, nullptr, points[1]);
  return true;
}

// A new face: the edges of B chained into loops around their vertices, the loop that holds
// the others first (outer), each loop made a loop domain of the new face.
bool KyrSimplifyDomainOperator::BuildFaceBoundary(KyrCell* newCell, KyrGeometry* support,
                                                  short supportOrientation,
                                                  const KyrListPtrKyrCell& cells,
                                                  const KyrRawCollint& orientations,
                                                  const KyrListPtrKyrCell& owners) {
  const Positions positions(cells);
  const bool considerFull = level >= SimplifyConsiderFullThreshold();
  // T: the positions still to chain, in the order of B.
  std::vector<bool> inTable(cells.Size() + 1, true);
  int remaining = cells.Size();
  auto take = [&](int position) {
    if (inTable[position]) --remaining;
    inTable[position] = false;
  };
  // Whether a use of a kept seam (a cell standing twice in B) still to chain leaves `vertex`:
  // the loop of a face closed on its support runs on along it rather than closing there.
  auto seamLeaves = [&](KyrVqVertex* vertex) {
    for (const auto& [bounded, boundedDomain, side] : BoundedCells(CellItf(vertex), body, 1)) {
      (void)boundedDomain;
      const std::vector<int>& uses = positions.AllOf(bounded);
      if (uses.size() != 2) continue;
      for (const int c : uses)
        if (inTable[c] && orientations[c] * side == 1) return true;
    }
    return false;
  };
  auto* supportSurface = dynamic_cast<KyrSurface*>(support);
  KyrSurface* closedSupport =
      supportSurface && (supportSurface->IsClosedU() || supportSurface->IsClosedV())
          ? supportSurface
          : nullptr;
  std::vector<KyrRawCollint> loops;
  while (remaining > 0) {
    int e = 1;
    while (!inTable[e]) ++e;
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cells[e]);
    if (!edge) {
      take(e);
      continue;
    }
    KyrRawCollint loop;
    short o = static_cast<short>(orientations[e]);
    KyrVqVertex* startVertex = nullptr;
    KyrVqVertex* farVertex = nullptr;
    bool closed = false;
    KyrSurParam loopStart;
    bool startKnown = false;
    for (;;) {
      loop.Append(e);
      take(e);
      if (considerFull && o == 0) {
        closed = true;
        break;
      }
      KyrVqVertex *s = nullptr, *t = nullptr;
      edge->GetVerticesImpl(&s, &t);
      farVertex = o == -1 ? s : t;
      // On a closed support, where the loop arrives and where it started in the parameters.
      KyrSurParam arrival;
      const bool arrivalKnown = closedSupport && UseEndOnSupport(cells[e], owners[e], o, true,
                                                                 closedSupport, arrival);
      if (loop.Size() == 1) {
        startVertex = o == -1 ? t : s;
        startKnown = closedSupport &&
                     UseEndOnSupport(cells[e], owners[e], o, false, closedSupport, loopStart);
      }
      // Back at its start vertex across the seam from where it started, the loop is not closed
      // on the support yet: it runs on when an edge leads on, and closes there otherwise.
      bool backAcross = false;
      if (farVertex && farVertex == startVertex) {
        backAcross = arrivalKnown && startKnown && AcrossTheSeam(closedSupport, arrival, loopStart);
        if (!backAcross) {
          closed = true;
          if (level >= KyrOrxVersionLevel_General_Perfo_Egret && !seamLeaves(farVertex)) break;
        }
      }
      // The candidates around the far vertex that run on from it. On a closed support, a
      // candidate that starts across the seam from where the loop arrives (the same point of
      // space, half a period away in the parameters) is taken only when none starts where the
      // loop is: the loop of the face runs on along the seam that the face keeps.
      auto isAcross = [&](int c) {
        KyrSurParam departure;
        return arrivalKnown &&
               UseEndOnSupport(cells[c], owners[c], static_cast<short>(orientations[c]), false,
                               closedSupport, departure) &&
               AcrossTheSeam(closedSupport, arrival, departure);
      };
      int choice = 0;
      bool choiceAcross = false;
      for (const auto& [bounded, boundedDomain, side] : BoundedCells(CellItf(farVertex), body, 1)) {
        (void)boundedDomain;
        for (const int c : positions.AllOf(bounded)) {
          // The other use of a seam just run along would only lead back.
          if (c == e || !inTable[c] || bounded == cells[e]) continue;
          const int oc = orientations[c];
          if (oc * side == -1) continue;
          if (considerFull && oc == 0) continue;
          const bool across = isAcross(c);
          if (choice == 0 || (choiceAcross && !across) ||
              (choiceAcross == across &&
               PreferNextEdge(support, supportOrientation, CellItf(farVertex), cells[e], o,
                              cells[choice], static_cast<short>(orientations[choice]), cells[c],
                              static_cast<short>(oc)))) {
            choice = c;
            choiceAcross = across;
          }
        }
      }
      if (choice == 0) {
        closed = closed || backAcross;
        break;
      }
      e = choice;
      edge = KyrOrxTopologyImpl::GetImplementVqEdge(cells[e]);
      o = static_cast<short>(orientations[e]);
    }
    // A chain that never comes back to its start is no loop: the face it would bound is
    // open, and no later step could make it whole.
    if (!closed) KyrVqThrowModelError(0x20010u);
    loops.push_back(std::move(loop));
  }

  // The outer loop first.
  const int m = static_cast<int>(loops.size());
  if (m > 1) {
    int outer = -1;
    const bool cedar = level >= KyrOrxVersionLevel_General_Perfo_Cedar;
    for (int p = 0; p < m && outer < 0; p += 2) {
      const int q = p + 1 < m ? p + 1 : 0;
      if (q == p) break;
      const int first = cedar ? p : q, second = cedar ? q : p;
      if (IsLoopInside(cells, orientations, owners, loops[first], loops[second]))
        outer = first;
      else if (IsLoopInside(cells, orientations, owners, loops[second], loops[first]))
        outer = second;
    }
    if (outer < 0) return false;
    if (outer != 0) std::swap(loops[0], loops[outer]);
  }

  if (level >= KyrOrxVersionLevel_Simplify_CheckLoopsBeforeCreation) {
    const double factoryResolution = GetFactory()->GetResolution();
    for (const KyrRawCollint& loop : loops)
      if (!CheckLoopOnRevolution(loop, cells, orientations, owners, factoryResolution))
        return false;
  }

  KyrVqFace* newFace = KyrOrxTopologyImpl::GetImplementVqFace(newCell);
  auto* newFaceItf = dynamic_cast<KyrFace*>(newCell);
  if (!newFace || !newFaceItf) KyrSubdBlockThrowInternalError(0x20006);
  for (int k = 0; k < m; ++k) {
    const KyrRawCollint& loop = loops[k];
    short location = k == 0 ? 1 : -1;
    if (considerFull && loop.Size() == 1) location = 2;
    KyrLoop* loopItf = body->CreateLoop(location);
    newFace->AddDomain(loopItf, location);
    for (int i = 1; i <= loop.Size(); ++i) {
      const int e = loop[i];
      const short o = static_cast<short>(orientations[e]);
      newFace->AddBoundingCell(cells[e], o, loopItf, nullptr);
      KyrCrvParam first, last;
      KyrPCurve* pcurve = PCurveOnOwner(cells[e], owners[e], o, first, last);
      if (!pcurve) {
        KyrOrxnull(__FILE__, __LINE__);
        return false;
      }
      SetPCurveOnNewFace(newFaceItf, dynamic_cast<KyrEdge*>(cells[e]), pcurve, o);
    }
    KyrVqEdgeDomain* edgeDomain = KyrOrxTopologyImpl::GetImplementVqEdgeDomain(loopItf);
    if (!edgeDomain) KyrSubdBlockThrowInternalError(0x2000d);
    if (location == 2)
      edgeDomain->VqDone();
    else
      edgeDomain->Done();
  }
  return true;
}

// A new volume: shells flooded across the edges of the faces of B, from the face whose box
// lies lowest (outer), then from the first face left (inner shells).
bool KyrSimplifyDomainOperator::BuildVolumeBoundary(KyrCell* newCell,
                                                    const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations) {
  const Positions positions(cells);
  std::vector<bool> inTable(cells.Size() + 1, true);
  int remaining = cells.Size();
  auto take = [&](int position) {
    if (inTable[position]) --remaining;
    inTable[position] = false;
  };
  // The seed starts from the far corner of the model space.
  const double bound = GetFactory()->GetTolerance().GetInfiniteLength();
  KyrMathPoint lowest(bound, bound, bound);
  int seed = 0;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(cells[i]);
    const KyrMathBox* box = face ? face->Get3DBoundingBox() : nullptr;
    if (!box || box->IsEmpty()) continue;
    const KyrMathPoint low = box->GetLow();
    if (low.GetX() <= lowest.GetX() && low.GetY() <= lowest.GetY() && low.GetZ() <= lowest.GetZ()) {
      lowest = low;
      seed = i;
    }
  }
  if (seed == 0) KyrSubdBlockThrowInternalError(0x20006);
  KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(newCell);
  if (!volume) KyrSubdBlockThrowInternalError(0x20006);
  bool firstShell = true;
  while (remaining > 0) {
    const short location = firstShell ? 1 : -1;
    firstShell = false;
    KyrShell* shell = body->CreateShell(location);
    volume->AddDomain(shell, location);
    std::vector<int> work = {seed};
    take(seed);
    for (size_t w = 0; w < work.size(); ++w) {
      const int f = work[w];
      volume->AddBoundingCell(cells[f], static_cast<short>(orientations[f]), shell, nullptr);
      KyrVqCell* face = KyrOrxTopologyImpl::GetImplementVqCell(cells[f]);
      if (!face) continue;
      KyrListPtrKyrCell edges;
      face->GetAllCells(edges, 1);
      for (int i = 1; i <= edges.Size(); ++i)
        for (const auto& around : BoundedCells(edges[i], body)) {
          const int c = positions.Of(around.cell);
          if (c == 0 || c == f || !inTable[c]) continue;
          take(c);
          work.push_back(c);
        }
    }
    seed = 1;
    while (seed <= cells.Size() && !inTable[seed]) ++seed;
  }
  return true;
}

bool KyrSimplifyDomainOperator::PreferNextEdge(KyrGeometry* support, short supportOrientation,
                                               KyrCell* vertex, KyrCell* incoming,
                                               short incomingOrientation, KyrCell* current,
                                               short currentOrientation, KyrCell* candidate,
                                               short candidateOrientation) {
  KyrVqEdge* edges[3] = {incoming ? KyrOrxTopologyImpl::GetImplementVqEdge(incoming) : nullptr,
                         current ? KyrOrxTopologyImpl::GetImplementVqEdge(current) : nullptr,
                         candidate ? KyrOrxTopologyImpl::GetImplementVqEdge(candidate) : nullptr};
  const short sides[3] = {incomingOrientation, currentOrientation, candidateOrientation};
  if (!support || !edges[0] || !edges[1] || !edges[2]) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrEdgeCurve* curves[3];
  for (int k = 0; k < 3; ++k) {
    curves[k] = edges[k]->GetCurve();
    if (!curves[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  }
  auto* surface = dynamic_cast<KyrSurface*>(support);
  if (!surface) return false;
  short onSurfaceOrientation = 1;
  KyrPCurve* incomingOnSurface = edges[0]->GetGeometryOnSurface(surface, &onSurfaceOrientation);
  if (!incomingOnSurface) return false;

  const bool degenerateGuide = level >= KyrOrxVersionLevel_Sweep_CircleGuideCenter_Degen;
  KyrMathVector tangents[3];
  KyrMathPoint middles[3];
  KyrCrvParam starts[3], ends[3];
  for (int k = 0; k < 3; ++k) {
    edges[k]->GetVerticesParamsOnEdgeCurve(&starts[k], &ends[k]);
    bool atStart = sides[k] == 1;
    if (k == 0 && degenerateGuide) atStart = sides[k] != 1;
    tangents[k] = curves[k]->EvalFirstDerivative(atStart ? starts[k] : ends[k]);
    if (sides[k] == -1) tangents[k] = tangents[k] * -1.0;
    KyrCrvParam middle;
    middle.SetParam(0.5, starts[k], ends[k]);
    middles[k] = curves[k]->EvalPoint(middle);
  }

  // The surface's normal at the incoming edge's start in the loop.
  const KyrCrvParam& at = incomingOrientation == 1 ? starts[0] : ends[0];
  KyrCrvParam onPCurve;
  if (!curves[0]->ConvertParam(curves[0], at, incomingOnSurface, onPCurve)) onPCurve = at;
  KyrMathVector normal;
  surface->EvalNormal(incomingOnSurface->EvalParam(onPCurve), normal);
  if (supportOrientation == -1) {
    normal = normal * -1.0;
    if (normal.Normalize() == 0.0) normal = KyrMathVector(1, 0, 0);
  }

  if (degenerateGuide) {
    KyrMathPoint atVertex;
    if (KyrVqVertex* far = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr)
      far->EstimateCenter(atVertex);
    const KyrMathVector back = tangents[0] * -1.0;
    double angles[2];
    for (int k = 1; k <= 2; ++k) {
      double angle = AngleAbout(back, tangents[k], normal);
      if (std::fabs(angle - kTwoPi) < kAngleEpsilon) angle = 0.0;
      if (level >= KyrOrxVersionLevel_General_Perfo_Egret && angle < kAngleEpsilon) {
        // Tangent edges: their chords from the vertex tell them apart.
        angle = AngleAbout(middles[0] - atVertex, middles[k] - atVertex, normal);
      }
      angles[k - 1] = angle;
    }
    return angles[0] > angles[1];
  }
  return tangents[0].Cross(tangents[1]).Dot(normal) > tangents[0].Cross(tangents[2]).Dot(normal);
}

bool KyrSimplifyDomainOperator::IsLoopInside(const KyrListPtrKyrCell& cells,
                                             const KyrRawCollint& orientations,
                                             const KyrListPtrKyrCell& owners,
                                             const KyrRawCollint& outer,
                                             const KyrRawCollint& inner) {
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrCrvParam> starts, ends;
  for (int i = 1; i <= outer.Size(); ++i) {
    const int e = outer[i];
    KyrCrvParam first, last;
    KyrPCurve* pcurve =
        PCurveOnOwner(cells[e], owners[e], static_cast<short>(orientations[e]), first, last);
    if (!pcurve) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    pcurves.push_back(pcurve);
    starts.push_back(first);
    ends.push_back(last);
  }
  KyrGeoFactory* factory = GetFactory();
  KyrPositionPtLoop position(factory, GetSoftwareConfiguration(), KyrSurParam(),
                             static_cast<int>(pcurves.size()), pcurves.data(), starts.data(),
                             ends.data(), 0.5 * factory->GetResolution(), 1);
  for (int i = 1; i <= inner.Size(); ++i) {
    const int e = inner[i];
    KyrCrvParam first, last;
    KyrPCurve* pcurve =
        PCurveOnOwner(cells[e], owners[e], static_cast<short>(orientations[e]), first, last);
    if (!pcurve) continue;
    for (int s = 0; s < 10; ++s) {
      KyrCrvParam sample;
      sample.SetParam(0.05 + 0.1 * s, first, last);
      position.SetSurParam(pcurve->EvalParam(sample));
      position.Run();
      const int answer = position.GetResult();
      if (answer != 0) return answer == 1;
    }
  }
  return false;
}

bool KyrSimplifyDomainOperator::CheckLoopOnRevolution(const KyrRawCollint& loop,
                                                      const KyrListPtrKyrCell& cells,
                                                      const KyrRawCollint& orientations,
                                                      const KyrListPtrKyrCell& owners,
                                                      double resolutionValue) {
  if (loop.Size() < 2) return true;
  auto* ownerFace = dynamic_cast<KyrFace*>(owners[loop[1]]);
  KyrSurface* surface = ownerFace ? ownerFace->GetSurface() : nullptr;
  KyrSurface* canonical = surface ? surface->GetCanonicalSurface() : nullptr;
  if (!canonical) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  if (canonical->GetVolatileType() != kSurfaceOfRevolution) return true;
  const double eps = 101.0 * resolutionValue;
  const bool closedU = closureCache.IsClosedInU(canonical);
  const bool closedV = closureCache.IsClosedInV(canonical);
  struct Ends {
    KyrSurParam start, end;
    short o;
    bool isoU, isoV;
  };
  std::vector<Ends> ends;
  for (int i = 1; i <= loop.Size(); ++i) {
    const int e = loop[i];
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cells[e]);
    auto* owner = dynamic_cast<KyrFace*>(owners[e]);
    if (!edge || !owner) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    const short o = static_cast<short>(orientations[e]);
    KyrCrvParam start, end;
    KyrPCurve* pcurve = edge->GetGeometryOnFace(owner, o, nullptr, &start, &end);
    if (!pcurve) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    Ends record{pcurve->EvalParam(start), pcurve->EvalParam(end), o, false, false};
    record.isoU = closedU && std::fabs(record.end.GetU() - record.start.GetU()) < eps;
    record.isoV = closedV && std::fabs(record.end.GetV() - record.start.GetV()) < eps;
    ends.push_back(record);
  }
  auto junction = [&](const Ends& x, const Ends& y) {
    KyrSurParam a, b;
    if (x.o == 1 && y.o == 1) {
      a = x.end, b = y.start;
    } else if (x.o == 1) {
      a = x.end, b = y.end;
    } else if (x.o == -1 && y.o == -1) {
      a = y.end, b = x.start;
    } else if (x.o == -1) {
      a = x.start, b = y.start;
    } else {
      a = x.end, b = y.end;
    }
    const bool du = std::fabs(a.GetU() - b.GetU()) < eps;
    const bool dv = std::fabs(a.GetV() - b.GetV()) < eps;
    if (du && dv) return true;
    if (du) return x.isoV || y.isoV;
    if (dv) return x.isoU || y.isoU;
    return false;
  };
  for (size_t i = 0; i + 1 < ends.size(); ++i)
    if (!junction(ends[i], ends[i + 1])) return false;
  return junction(ends.back(), ends.front());
}

void KyrSimplifyDomainOperator::SetPCurveOnNewFace(KyrFace* face, KyrEdge* edge, KyrPCurve* pcurve,
                                                   short side) {
  KyrVqEdge* impl = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!face || !impl || !pcurve) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrPointOnEdgeCurve *start = nullptr, *end = nullptr;
  impl->GetVerticesPointsOnEdgeCurve(&start, &end);
  short c = 1;
  KyrEdgeCurve* curve = impl->GetCurve(&c);
  const short q = curve ? curve->GetOrientation(pcurve) : 0;
  const int s = q * c;
  if (s == 1)
    impl->SetGeometryOnFace(face, side, pcurve, start, end);
  else if (s == -1)
    impl->SetGeometryOnFace(face, side, pcurve, end, start);
  else
    KyrSubdBlockThrowInternalError(0x20006);
}
