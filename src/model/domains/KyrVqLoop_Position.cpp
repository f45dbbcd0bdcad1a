// The loop's turning sense by geometry and the check of its orientation against its location.

#include <vector>

#include "KyrComputeUVTolerance.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperatorsError.h"
#include "KyrLocation.h"
#include "KyrOrientationLoop.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPlane.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPositionPtLoop.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrVqLoop.h"

namespace {

/// The p-curves of the loop's edges in walk order, with the parameters of each edge's start
/// and end in the loop's direction.
struct LoopGeometry {
  // The three vectors run in parallel: index i is the rank of the edge in the walk from the first
  // edge. The p-curves are borrowed from the edges and are not deleted here.
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrCrvParam> starts;
  std::vector<KyrCrvParam> ends;
};

// The parameter of `vertex` on `pcurve` (a live vertex on a point on edge curve, else 0x2000d).
KyrCrvParam ParamOn(KyrSubdBoundingVertex* vertex, const KyrPCurve* pcurve) {
  if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrPointOnEdgeCurve* point = vertex->GetPOEC();
  KyrCrvParam param;
  // `param` is read only after GetParam has succeeded on this very p-curve; a vertex without a
  // point on edge curve raises as well.
  if (!point || !point->GetParam(pcurve, param)) KyrSubdBlockThrowInternalError();
  return param;
}

LoopGeometry GatherGeometry(KyrVqLoop& loop) {
  const int count = loop.GetNbEdges();
  LoopGeometry geometry;
  // Room for every edge at once: the geometry is gathered for each point asked.
  if (count > 0) {
    geometry.pcurves.reserve(count);
    geometry.starts.reserve(count);
    geometry.ends.reserve(count);
  }
  KyrSubdBoundingEdge* first = loop.GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrPCurve* pcurve = edge->RetrievePCurve();
    if (!pcurve) KyrSubdBlockThrowInternalError();
    KyrCrvParam start = ParamOn(edge->GetStart(), pcurve);
    KyrCrvParam end = ParamOn(edge->GetEnd(), pcurve);
    // An edge that runs against the loop has its ends exchanged, so the parameters follow the
    // loop's direction. An edge from 0 to 5 walked backwards is stored with start 5 and end 0.
    if (edge->GetOriVsEdgeDomain() == KyrSubdBooleanFalse) std::swap(start, end);
    geometry.pcurves.push_back(pcurve);
    geometry.starts.push_back(start);
    geometry.ends.push_back(end);
    edge = loop.GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  // The walk must meet as many edges as GetNbEdges announces. Callers size arrays and address them
  // with that count, so a difference raises here instead of reading out of range later.
  if (static_cast<int>(geometry.pcurves.size()) != count) KyrSubdBlockThrowInternalError();
  return geometry;
}

}  // namespace

KyrSubdBoolean KyrVqLoop::MathematicalCalculateOrientation(
    const KyrSoftwareConfiguration* configuration) {
  // A confused loop takes the global factory, another loop the one of its own object;
  // PositioningFactory makes the same choice.
  KyrGeoFactory* factory =
      IsConfusedLoop() == KyrSubdBooleanTrue ? ::GetFactory() : KyrOrxObject::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  const LoopGeometry geometry = GatherGeometry(*this);
  const int count = static_cast<int>(geometry.pcurves.size());
  // An empty loop has no turning sense and raises, where the position by point answers Unknown
  // instead.
  if (count <= 0) KyrSubdBlockThrowInternalError();
  // The operator only reads the configuration.
  auto* orientation =
      new KyrOrientationLoop(factory, const_cast<KyrSoftwareConfiguration*>(configuration), count,
                             geometry.pcurves.data(), geometry.starts.data(), geometry.ends.data());
  int sense = 0;
  try {
    // A run that returns anything but 0 leaves `sense` at 0, so the method answers 0, neither true
    // nor false.
    if (orientation->Run() == 0) sense = orientation->GetOrientation();
  } catch (...) {
    // The operator is given back through Remove on both paths, here before the error goes on and
    // below after a normal run.
    orientation->Remove();
    throw;
  }
  orientation->Remove();
  if (sense == 1) return KyrSubdBooleanTrue;
  if (sense == -1) return KyrSubdBooleanFalse;
  return static_cast<KyrSubdBoolean>(0);
}

KyrSubdBoolean KyrVqLoop::CheckOrientation(const KyrSoftwareConfiguration* configuration) {
  const short location = GetLocation();
  if (location == KyrLocationFull) {
    KyrSubdBoundingEdge* first = GetFirstEdge();
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
    KyrSubdEdgeCurve* curve = first ? first->CastToEdgeCurve() : nullptr;
    // A full loop has no sense to compute, so it is judged by adjacency. Without an edge curve or
    // a current shell this cannot be done and the answer is false.
    if (!curve || !shell) return KyrSubdBooleanFalse;
    KyrSubdBoundingEdge* adjacent = KyrSubdEdgeGetAdjacentEdge(curve, shell, 1);
    // The orientation holds when the edge adjacent to the first one in the current shell is also
    // the next one in the loop.
    return adjacent && adjacent == GetNextEdgeInDomain(first) ? KyrSubdBooleanTrue
                                                              : KyrSubdBooleanFalse;
  }
  const KyrSubdBoolean sense = MathematicalCalculateOrientation(configuration);
  int effective = 0;
  // The sense is turned round for a loop reversed in its face; this relies on true being 1 and
  // false -1. A computed sense of -1 on a reversed loop gives 1, which is right for an outer loop
  // and wrong for an inner one. An undecided sense stays 0 and fails both tests below.
  if (sense == KyrSubdBooleanTrue || sense == KyrSubdBooleanFalse)
    effective = IsReversedInFace() ? -sense : sense;
  if (location == KyrLocationOuter && effective == 1) return KyrSubdBooleanTrue;
  if (location == KyrLocationInner && effective == -1) return KyrSubdBooleanTrue;
  return KyrSubdBooleanFalse;
}

// A plane's parameters are lengths: the 3D resolution is its UV tolerance. On another surface
// the UV tolerance at the point comes from the resolution through the surface's derivatives
// there, which also tell whether the point lies at a pole; from the pole-fix level on, a point at
// a pole skips the box test (the box of a loop about a pole does not hold every parameter of
// it) and an In or Out answer there with p-curves within the resolution is on the boundary.
KyrSubdPosition KyrVqLoop::MathematicalCalculatePosition(
    const KyrSurParam& point, KyrSubdBoolean mode, double tolerance,
    KyrSubdArrayBoundingEdgeP* boundaryEdges, KyrSubdArrayCrvParam* boundaryParams,
    KyrPCurve*** pcurvesCache, KyrCrvParam** paramsCache, KyrSubdBoolean* inGap) {
  if (!boundaryEdges || !boundaryParams) KyrSubdBlockThrowInternalError();
  // Set before the early returns, so a caller reads false when the answer comes from the box or
  // from a missing surface.
  if (inGap) *inGap = KyrSubdBooleanFalse;
  KyrSurface* surface = RetrieveSurface();
  // Without a surface there is nothing to place the point against, and the answer is In.
  if (!surface) {
    KyrOrxnull();
    return KyrSubdPositionIn;
  }
  const bool isPlane = dynamic_cast<KyrPlane*>(surface) != nullptr;
  KyrGeoFactory* factory = PositioningFactory();
  const double resolution = factory->GetResolution();
  KyrSoftwareConfiguration* configuration = nullptr;
  // The session's configuration is borrowed and is not released here.
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue)
    if (KyrSubdParameters* parameters = KyrSubdSession::GetParameters())
      configuration = parameters->_SoftwareConfiguration;
  // A configuration made for this call when the surface needs one and no session gives it.
  struct OwnConfiguration {
    KyrSoftwareConfiguration* made = nullptr;
    // Runs on each way out, returns and errors alike, and releases only a configuration made by
    // this call.
    ~OwnConfiguration() {
      if (made) made->Release();
    }
  } own;
  if (!isPlane && !configuration) configuration = own.made = new KyrSoftwareConfiguration();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  const bool fixPole = level >= KyrOrxVersionLevel_VqLoop_MathCalcPos_FixPole;

  double toleranceUV = resolution;
  bool atPole = false;
  if (!isPlane) {
    // The point counts as a pole when either flag comes back non-zero. On a plane the flags are
    // not computed and `atPole` stays false.
    int flagU = 0;
    int flagV = 0;
    KyrComputeUVTolerance::KyrGetUVTolerance(configuration, surface, point, resolution, toleranceUV,
                                             flagU, flagV);
    atPole = flagU != 0 || flagV != 0;
  }

  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();
  // The box is a quick refusal: a point outside it is Out without building the operator or
  // gathering the edges. It is still needed for a pole point that skips the test, as its limits
  // are given to the operator below.
  if (!(fixPole && atPole)) {
    const KyrSubdBoolean inBox = boxUV->IsContaining(point, toleranceUV);
    if (inBox == KyrSubdBooleanFalse) return KyrSubdPositionOut;
    if (inBox != KyrSubdBooleanTrue) return KyrSubdPositionUnknown;
  }

  const int count = GetNbEdges();
  // Tested before the cache is looked at, so no arrays of length 0 are made.
  if (count == 0) return KyrSubdPositionUnknown;
  std::vector<KyrPCurve*> pcurves;
  std::vector<KyrCrvParam> starts;
  std::vector<KyrCrvParam> ends;
  // The cache is used only when both arrays exist. It must come from this same loop with its edges
  // unchanged, because it is read with the present count and nothing is compared.
  if (pcurvesCache && paramsCache && *pcurvesCache && *paramsCache) {
    pcurves.assign(*pcurvesCache, *pcurvesCache + count);
    // One array holds both ends: the starts first, then the ends. With 3 edges the starts are at 0
    // to 2 and the ends at 3 to 5.
    starts.assign(*paramsCache, *paramsCache + count);
    ends.assign(*paramsCache + count, *paramsCache + 2 * count);
  } else {
    LoopGeometry geometry = GatherGeometry(*this);
    pcurves = std::move(geometry.pcurves);
    starts = std::move(geometry.starts);
    ends = std::move(geometry.ends);
    // The first call that gets this far fills the cache for the following ones. The arrays then
    // belong to the caller, who frees them with delete[], as the overload for another loop does. A
    // call settled by the box leaves the cache empty.
    if (pcurvesCache && paramsCache) {
      *pcurvesCache = new KyrPCurve*[count];
      *paramsCache = new KyrCrvParam[2 * count];
      for (int i = 0; i < count; ++i) {
        (*pcurvesCache)[i] = pcurves[i];
        (*paramsCache)[i] = starts[i];
        (*paramsCache)[count + i] = ends[i];
      }
    }
  }

  // The operator receives the raw data of the vectors, so they must live until Remove. Three
  // tolerances are in play: `toleranceUV` for the box, `tolerance` for the operator and
  // `resolution` for collecting hits.
  auto* positioning = new KyrPositionPtLoop(factory, configuration, point, count, pcurves.data(),
                                            starts.data(), ends.data(), tolerance, 1);
  KyrSubdPosition position = KyrSubdPositionUnknown;
  try {
    // The box limits are given before Run, which works out the result.
    positioning->SetBoxUV(boxUV->GetLimits());
    positioning->Run();
    int answer = positioning->GetResult();
    // The frontier hits of a point at a pole that the operator placed inside or outside.
    std::vector<int> poleIndices;
    std::vector<KyrCrvParam> poleParams;
    // An answer of 1 or -1 at a pole becomes 0 when hits are found within the resolution. Unless
    // mode is true, the first hit alone is kept, in line with the single hit asked for elsewhere.
    if (fixPole && atPole && (answer == 1 || answer == -1) &&
        positioning->GetAllHits(resolution, poleIndices, poleParams) > 0) {
      answer = 0;
      if (mode != KyrSubdBooleanTrue) {
        poleIndices.resize(1);
        poleParams.resize(1);
      }
    }
    if (answer == 1) {
      position = KyrSubdPositionIn;
    } else if (answer == -1) {
      position = KyrSubdPositionOut;
    } else if (answer == 0) {
      position = KyrSubdPositionBoundary;
      std::vector<int> indices = std::move(poleIndices);
      std::vector<KyrCrvParam> params = std::move(poleParams);
      bool gapCrossing = false;
      if (mode != KyrSubdBooleanTrue && mode != KyrSubdBooleanFalse)
        KyrSubdBlockThrowInternalError();
      // Hits already collected for a pole are kept rather than asked for again.
      if (mode == KyrSubdBooleanTrue && indices.empty())
        positioning->GetAllHits(resolution, indices, params);
      // Reached with mode false, and also with mode true when GetAllHits returned nothing. A
      // boundary answer must name at least one edge, so a negative index raises.
      if (indices.empty()) {
        int index = -1;
        KyrCrvParam param;
        gapCrossing = positioning->GetSimpleHit(index, param);
        if (index < 0) KyrSubdBlockThrowInternalError();
        indices.push_back(index);
        params.push_back(param);
      }
      // The hits come in increasing order of index: one walk of the loop finds their edges.
      std::size_t next = 0;
      int rank = 0;
      KyrSubdBoundingEdge* first = GetFirstEdge();
      for (KyrSubdBoundingEdge* edge = first; edge && next < indices.size(); ++rank) {
        // The inner loop takes all hits of the same rank, so several hits on one edge add the edge
        // once but one parameter each. Hits 0, 2, 2 give two edges and three parameters. The walk
        // depends on the increasing order: an index below the current rank would never match and
        // would hold up those behind it.
        while (next < indices.size() && indices[next] == rank) {
          if (boundaryEdges->Find(edge) < 0) boundaryEdges->Add(edge);
          boundaryParams->Add(params[next]);
          ++next;
        }
        edge = GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
      // With mode true there must be as many edges as hits. The array has to come in empty, and
      // hits 0, 2, 2 would raise with 2 edges against 3.
      if (mode == KyrSubdBooleanTrue &&
          boundaryEdges->GetCount() != static_cast<int>(indices.size()))
        KyrSubdBlockThrowInternalError();
      if (inGap && (positioning->IsInGap() || gapCrossing)) *inGap = KyrSubdBooleanTrue;
    } else {
      // The operator's answer must be 1, -1 or 0; another value raises and passes through the
      // handler below, which removes the operator.
      KyrSubdBlockThrowInternalError();
    }
  } catch (...) {
    positioning->Remove();
    throw;
  }
  positioning->Remove();
  return position;
}

KyrSubdPosition KyrVqLoop::MathematicalCalculatePosition(KyrSubdEdge* edge, KyrSubdBoolean* inGap,
                                                         KyrPCurve*** pcurvesCache,
                                                         KyrCrvParam** paramsCache,
                                                         KyrSubdBoundingEdge** singleBoundaryEdge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  if (inGap) *inGap = KyrSubdBooleanFalse;
  if (singleBoundaryEdge) *singleBoundaryEdge = nullptr;
  SampledPosition sampled = PositionSamples(edge, pcurvesCache, paramsCache);
  // A decided edge leaves `inGap` false and the single edge null, as set above, since both
  // describe boundary contact only.
  if (sampled.decided) return sampled.position;
  // The position is that of the last sample, so a gap is reported only when that sample is on the
  // boundary.
  if (inGap && sampled.position == KyrSubdPositionBoundary) *inGap = sampled.allInGap;
  if (singleBoundaryEdge) *singleBoundaryEdge = sampled.single;
  return sampled.position;
}

KyrGeoFactory* KyrVqLoop::PositioningFactory() {
  KyrGeoFactory* factory =
      IsConfusedLoop() == KyrSubdBooleanTrue ? ::GetFactory() : KyrOrxObject::GetFactory();
  // Raises rather than returning null, so callers use the result without a test.
  if (!factory) KyrSubdBlockThrowInternalError();
  return factory;
}

// The ten samples of an edge are its surface parameters at 0.05, 0.15, ... 0.95 of it, each
// placed with the first boundary hit only and half the resolution. The first sample In or Out
// decides. While every boundary sample lies on one boundary edge, that edge is the single one;
// each such sample must then come with exactly one boundary edge. The edge is in a gap when every
// boundary sample is, and the last sample is on the boundary.
KyrVqLoop::SampledPosition KyrVqLoop::PositionSamples(KyrSubdEdge* edge, KyrPCurve*** pcurvesCache,
                                                      KyrCrvParam** paramsCache) {
  const double tolerance = PositioningFactory()->GetResolution() / 2.0;
  SampledPosition sampled;
  bool tracking = true;
  // Sample k lies at 0.05 + 0.1 * k: k = 3 gives 0.35. Both ends of the edge are avoided, where it
  // may touch the loop at a vertex.
  for (int k = 0; k < 10; ++k) {
    KyrSurParam sample;
    edge->EvaluateGeometricalMiddle(0.05 + 0.1 * k, sample);
    KyrSubdArrayBoundingEdgeP boundaryEdges;
    KyrSubdArrayCrvParam boundaryParams;
    KyrSubdBoolean sampleInGap = KyrSubdBooleanFalse;
    sampled.position =
        MathematicalCalculatePosition(sample, KyrSubdBooleanFalse, tolerance, &boundaryEdges,
                                      &boundaryParams, pcurvesCache, paramsCache, &sampleInGap);
    // The first In or Out ends the sampling. Boundary at 0.05 and 0.15 followed by In at 0.25
    // gives In after three samples, and the single edge found so far is dropped.
    if (sampled.position == KyrSubdPositionIn || sampled.position == KyrSubdPositionOut) {
      sampled.decided = true;
      sampled.single = nullptr;
      return sampled;
    }
    // An Unknown sample does not end the sampling or change the single edge, but it remains the
    // result when it is the last one.
    if (sampled.position != KyrSubdPositionBoundary) continue;
    if (tracking) {
      if (boundaryEdges.GetCount() != 1) KyrSubdBlockThrowInternalError();
      if (!sampled.single) {
        sampled.single = boundaryEdges[0];
      } else if (boundaryEdges[0] != sampled.single) {
        // Once two edges have been met the search for a single one is over. Samples on A, A, B, A
        // give none, because `tracking` stays false when A comes back.
        sampled.single = nullptr;
        tracking = false;
      }
    }
    if (sampleInGap == KyrSubdBooleanFalse) sampled.allInGap = KyrSubdBooleanFalse;
  }
  return sampled;
}

KyrSubdPosition KyrVqLoop::MathematicalCalculatePosition(KyrVqLoop* other) {
  if (!other) KyrSubdBlockThrowInternalError();
  // A full loop answers Out for whatever loop is given, before looking at the other loop's edges.
  if (GetLocation() == KyrLocationFull) return KyrSubdPositionOut;
  KyrSubdBoundingEdge* first = other->GetFirstEdge();
  if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError(0x2000e);
  // One cache serves for all the samples of all the edges, since it holds the geometry of this
  // loop and not of `other`. It is freed on both ways out, and delete[] accepts the null pointers
  // left when it was never filled.
  KyrPCurve** pcurves = nullptr;
  KyrCrvParam* params = nullptr;
  KyrSubdPosition position = KyrSubdPositionUnknown;
  try {
    if (other->GetLocation() != KyrLocationFull) {
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        KyrSubdBoolean inGap = KyrSubdBooleanFalse;
        KyrSubdBoundingEdge* single = nullptr;
        position = MathematicalCalculatePosition(edge, &inGap, &pcurves, &params, &single);
        // The first edge found In or Out decides for the whole loop. When none does, the position
        // of the last edge walked is returned.
        if (position == KyrSubdPositionOut || position == KyrSubdPositionIn) break;
        edge = other->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    } else {
      // For a full `other`, the samples of its first edge alone decide.
      position = PositionSamples(first, &pcurves, &params).position;
    }
  } catch (...) {
    delete[] pcurves;
    delete[] params;
    throw;
  }
  delete[] pcurves;
  delete[] params;
  return position;
}

KyrSubdPosition KyrVqLoop::RetrievePositionVs2DDisconnector() {
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  std::vector<KyrSubdBoundingVertex*> vertices;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    // Both ends are taken for each edge in walk order; the older fold below depends on this order.
    vertices.push_back(edge->GetStart());
    vertices.push_back(edge->GetEnd());
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  // All the vertices are tested before the position of any is read, so a bad one raises even if an
  // earlier one would have decided.
  for (KyrSubdBoundingVertex* vertex : vertices)
    if (!KyrSubdOccurence::IsLive(vertex)) KyrSubdBlockThrowInternalError();

  if (level < KyrOrxVersionLevel_Boolean_ConfusionPositioningFix3) {
    // The older fold in walk order: a decided position stands against Unknown and Boundary;
    // In meeting Out is an error.
    KyrSubdPosition current = KyrSubdPositionUnset;
    for (KyrSubdBoundingVertex* vertex : vertices) {
      const KyrSubdPosition position = vertex->RetrievePositionVs2DDisconnector();
      if (position == KyrSubdPositionUnset) continue;
      // Unset answers are skipped. Boundary, In, Unknown gives In; In followed by Out raises.
      // Boundary and Unknown replace each other, so without a decided vertex the last of them is
      // returned.
      if (current == KyrSubdPositionUnknown || current == KyrSubdPositionUnset ||
          current == KyrSubdPositionBoundary) {
        current = position;
      } else if (position != current && position != KyrSubdPositionUnknown &&
                 position != KyrSubdPositionBoundary) {
        KyrSubdBlockThrowInternalError();
      }
    }
    return current;
  }
  // The vertices that are not multi-confused decide first, then the multi-confused ones.
  bool in[2] = {false, false};
  bool out[2] = {false, false};
  for (KyrSubdBoundingVertex* vertex : vertices) {
    // Group 0 holds the vertices that are not multi-confused, group 1 the multi-confused ones.
    const int group = vertex->IsMultiConfused() == KyrSubdBooleanTrue ? 1 : 0;
    const KyrSubdPosition position = vertex->RetrievePositionVs2DDisconnector();
    if (position == KyrSubdPositionIn) in[group] = true;
    if (position == KyrSubdPositionOut) out[group] = true;
  }
  for (int group = 0; group < 2; ++group) {
    // In and Out are in conflict only within one group, and group 1 is looked at only when group 0
    // has neither. In from group 0 with Out from group 1 therefore gives In without an error.
    if (in[group] && out[group]) KyrSubdBlockThrowInternalError();
    if (in[group]) return KyrSubdPositionIn;
    if (out[group]) return KyrSubdPositionOut;
  }
  // Boundary and Unknown are not recorded on this path, so a loop with nothing else answers Unset,
  // where the older fold returns them.
  return KyrSubdPositionUnset;
}

KyrSubdBoolean KyrVqLoop::CheckCurve() {
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    // The walk stops at the first edge that answers true. Otherwise the last edge's answer is
    // returned, and an empty loop answers false.
    answer = edge->CheckCurve();
    if (answer == KyrSubdBooleanTrue) break;
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return answer;
}

void KyrVqLoop::EvaluateXYZPointOutOfScar(KyrMathPoint& point, KyrSubdBoolean& found) {
  found = KyrSubdBooleanFalse;
  KyrSubdBoundingEdge* first = GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    edge->EvaluateXYZPointOutOfScar(point, found);
    // The first edge that finds a point ends the search. `point` is meaningful only when `found`
    // comes back true; an empty loop leaves `found` false.
    if (found == KyrSubdBooleanTrue) return;
    if (found != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(0x20006);
    edge = GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}
