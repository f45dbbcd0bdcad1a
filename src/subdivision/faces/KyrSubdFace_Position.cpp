// Points, edges and loops against the face.

#include <vector>

#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrPCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrVqLoop.h"
#include "KyrVqVertexInFace.h"

namespace {

// The answer of a loop read for the face: an outer loop answers for the face as it stands, an
// inner or full loop answers for the region it bounds, which lies outside the face.
KyrSubdPosition ForTheFace(KyrSubdPosition position, short location) {
  if (location == KyrLocationOuter) return position;
  if (location != KyrLocationInner && location != KyrLocationFull)
    KyrSubdBlockThrowInternalError(0x20007);
  if (position == KyrSubdPositionIn) return KyrSubdPositionOut;
  if (position == KyrSubdPositionOut) return KyrSubdPositionIn;
  return position;
}

// The surface parameter at `ratio` of the length of `edge`. The edge's geometric middle is not
// provided yet, so every path that samples an edge on the surface stops here by name.
KyrSurParam SurfaceParamAt(KyrSubdEdge* edge, double ratio) {
  (void)edge;
  (void)ratio;
  KYR_NOT_YET_BUILT("KyrSubdEdge::EvaluateGeometricalMiddle");
}

bool EndsTheWalk(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

}  // namespace

KyrSubdPosition KyrSubdFace::MathematicalCalculatePosition(const KyrSurParam& point,
                                                           KyrSubdBoolean flag, double tolerance,
                                                           KyrSubdArrayBoundingEdgeP* edges,
                                                           KyrSubdArrayCrvParam* params,
                                                           KyrSubdBoolean* outFlag,
                                                           KyrSubdArrayVertexP* vertices) {
  // The loop that the session asks to leave out of positioning: the parameters record keeps
  // no such loop yet, so every loop is asked.
  const KyrVqLoop* leftOut = nullptr;

  // The loops report the boundary edges they meet into arrays they require: a caller that
  // does not want them gets them gathered into local arrays.
  KyrSubdArrayBoundingEdgeP localEdges;
  KyrSubdArrayCrvParam localParams;
  KyrSubdArrayBoundingEdgeP* metEdges = edges ? edges : &localEdges;
  KyrSubdArrayCrvParam* metParams = params ? params : &localParams;

  KyrSubdPosition position = KyrSubdPositionIn;
  bool asked = false;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    _FaceDomains.Access(i, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop == leftOut) continue;
    asked = true;
    KyrPCurve** pcurves = nullptr;
    KyrCrvParam* curveParams = nullptr;
    KyrSubdPosition answer = KyrSubdPositionUnknown;
    try {
      answer = loop->MathematicalCalculatePosition(point, flag, tolerance, metEdges, metParams,
                                                   &pcurves, &curveParams, outFlag);
    } catch (...) {
      delete[] pcurves;
      delete[] curveParams;
      throw;
    }
    delete[] pcurves;
    delete[] curveParams;
    answer = ForTheFace(answer, location);
    if (answer == KyrSubdPositionOut || answer == KyrSubdPositionUnknown ||
        answer == KyrSubdPositionBoundary) {
      position = answer;
      break;
    }
    if (answer != KyrSubdPositionIn) KyrSubdBlockThrowInternalError(0x20003);
  }
  if (!asked) KyrSubdBlockThrowInternalError();
  if (position != KyrSubdPositionIn || !vertices) return position;

  // A vertex lying inside the face puts the points around it on the face's boundary.
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqVertexInFace* vertexInFace = domain ? domain->CastToVertexInFace() : nullptr;
    if (!vertexInFace) continue;
    KyrPointOnSurface* onSurface = vertexInFace->GetPointOnSurface();
    if (!onSurface) KyrSubdBlockThrowInternalError();
    const double distance =
        onSurface->GetSurParam().GetPoint2D().DistanceTo(point.GetPoint2D());
    if (!(distance < tolerance)) continue;
    if (!vertexInFace->GetVertex()) KyrSubdBlockThrowInternalError();
    // The vertex is reported through its engine occurrence, which must exist.
    KyrSubdVertexInFace* engineVertex = vertexInFace->RetrieveSubdVIF();
    if (!engineVertex) KyrSubdBlockThrowInternalError();
    vertices->FindOrAdd(engineVertex);
    return KyrSubdPositionBoundary;
  }
  return KyrSubdPositionIn;
}

KyrSubdBoolean KyrSubdFace::PositionPointByInclusion(const KyrMathPoint& point,
                                                     KyrSubdBoolean mode) {
  if (!_SupportSurface || HasFactory() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError();
  KyrGeoFactory* factory = ::GetFactory();
  KyrSoftwareConfiguration* configuration = KyrSubdSession::SafeGetConfig();
  if (!configuration) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingBox* box = CalculateBoxOnSupport();
  KyrSubdBoundingBoxUV* boxUV = box ? box->CastToBoxUV() : nullptr;
  if (!boxUV) KyrSubdBlockThrowInternalError();

  const double resolution = GetFactoryResolution();
  double tolerance = resolution;
  if (mode != KyrSubdBooleanTrue) KYR_NOT_YET_BUILT("KyrSubdGetLayDownTolerance");

  KyrInclusionPtSur* inclusion =
      KyrCreateInclusion(factory, configuration, point, _SupportSurface, tolerance, 1, 1);
  if (!inclusion) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean result = KyrSubdBooleanFalse;
  try {
    inclusion->SetLimits(boxUV->GetLimits());
    inclusion->Run();
    inclusion->Beginning();
    while (inclusion->Next()) {
      const KyrSubdPosition position =
          MathematicalCalculatePosition(inclusion->GetSurParam(), KyrSubdBooleanFalse,
                                        0.5 * resolution, nullptr, nullptr, nullptr, nullptr);
      if (position == KyrSubdPositionIn || position == KyrSubdPositionBoundary) {
        result = KyrSubdBooleanTrue;
        break;
      }
    }
  } catch (...) {
    inclusion->Remove();
    throw;
  }
  inclusion->Remove();
  return result;
}

KyrSubdPosition KyrSubdFace::PositionEdgeByMiddleOnSurface(KyrSubdEdge* edge,
                                                           KyrSubdBoolean& onBoundary,
                                                           KyrSubdBoundingEdge*& boundary) {
  onBoundary = KyrSubdBooleanFalse;
  boundary = nullptr;
  const double tolerance = 0.5 * GetFactoryResolution();
  KyrSubdArrayBoundingEdgeP met;
  KyrSubdArrayCrvParam metParams;
  KyrSubdBoolean loopsFlag = KyrSubdBooleanFalse;

  KyrSubdPosition position =
      MathematicalCalculatePosition(SurfaceParamAt(edge, 0.5), KyrSubdBooleanFalse, tolerance,
                                    &met, &metParams, &loopsFlag, nullptr);
  if (EndsTheWalk(position)) return position;

  // The samples that follow agree on one boundary edge or give none.
  bool tracking = true;
  KyrSubdBoolean gathered = KyrSubdBooleanTrue;
  auto gather = [&](KyrSubdPosition sample) {
    if (sample == KyrSubdPositionBoundary) {
      if (tracking) {
        if (met.GetCount() != 1) KyrSubdBlockThrowInternalError();
        if (!boundary) {
          boundary = met[0];
        } else if (boundary != met[0]) {
          boundary = nullptr;
          tracking = false;
        }
      }
      if (loopsFlag == KyrSubdBooleanFalse) gathered = KyrSubdBooleanFalse;
    }
    met.RemoveAllFrom(0);
    metParams.RemoveAllFrom(0);
  };
  auto giveUp = [&](KyrSubdPosition sample) {
    onBoundary = KyrSubdBooleanFalse;
    boundary = nullptr;
    return sample;
  };
  gather(position);

  // The ends of the edge, each unless a twin intersection vertex already places it.
  KyrSubdBoundingVertex* ends[2] = {edge->GetStart(), edge->GetEnd()};
  const double endRatios[2] = {0.0, 1.0};
  for (int k = 0; k < 2; ++k) {
    if (ends[k] && ends[k]->GetTwinInter()) continue;
    loopsFlag = KyrSubdBooleanFalse;
    position = MathematicalCalculatePosition(SurfaceParamAt(edge, endRatios[k]),
                                             KyrSubdBooleanFalse, tolerance, &met, &metParams,
                                             &loopsFlag, nullptr);
    if (EndsTheWalk(position)) return giveUp(position);
    gather(position);
  }
  for (int k = 0; k < 10; ++k) {
    loopsFlag = KyrSubdBooleanFalse;
    position = MathematicalCalculatePosition(SurfaceParamAt(edge, 0.05 + 0.1 * k),
                                             KyrSubdBooleanFalse, tolerance, &met, &metParams,
                                             &loopsFlag, nullptr);
    if (EndsTheWalk(position)) return giveUp(position);
    gather(position);
  }
  onBoundary = position == KyrSubdPositionBoundary ? gathered : KyrSubdBooleanFalse;
  return position;
}

KyrSubdBoundingEdge* KyrSubdFace::RetrieveSupportingBoundingEdge(KyrSubdEdge* edge) {
  const double tolerance = GetFactoryResolution();
  std::vector<KyrSubdBoundingEdge*> candidates;
  for (int i = 0; i <= 10; ++i) {
    KyrSubdArrayBoundingEdgeP met;
    KyrSubdArrayCrvParam metParams;
    const KyrSubdPosition position =
        MathematicalCalculatePosition(SurfaceParamAt(edge, 0.1 * i), KyrSubdBooleanTrue,
                                      tolerance, &met, &metParams, nullptr, nullptr);
    if (position != KyrSubdPositionBoundary) KyrSubdBlockThrowInternalError();
    if (i == 0) {
      for (int k = 0; k < met.GetCount(); ++k) candidates.push_back(met[k]);
    } else {
      std::vector<KyrSubdBoundingEdge*> kept;
      for (KyrSubdBoundingEdge* candidate : candidates)
        if (met.Find(candidate) >= 0) kept.push_back(candidate);
      candidates.swap(kept);
    }
    if (candidates.empty()) return nullptr;
  }
  return candidates.front();
}

KyrSubdPosition KyrSubdFace::PositionLoopByEdgeMiddles(KyrVqLoop* loop) {
  if (!loop) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  if (!first) return KyrSubdPositionUnknown;
  KyrSubdPosition position = KyrSubdPositionUnknown;
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    KyrSubdBoolean onBoundary = KyrSubdBooleanFalse;
    KyrSubdBoundingEdge* boundary = nullptr;
    position = PositionEdgeByMiddleOnSurface(edge, onBoundary, boundary);
    if (EndsTheWalk(position)) return position;
    edge = loop->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
  return position;
}

int KyrSubdFace::ComputePointInside(KyrSubdBoundingEdge*, double, KyrSurParam&) {
  KYR_NOT_YET_BUILT("KyrSubdFace::ComputePointInside");
}

KyrSubdBoolean KyrSubdFace::ReturnPointInside(KyrSurParam& point) {
  int answer = KyrSubdBooleanFalse;
  static const double kRatios[3] = {0.25, 0.5, 0.75};
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      for (double ratio : kRatios) {
        answer = ComputePointInside(edge, ratio, point);
        if (answer == 1) return KyrSubdBooleanTrue;
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return static_cast<KyrSubdBoolean>(answer);
}
