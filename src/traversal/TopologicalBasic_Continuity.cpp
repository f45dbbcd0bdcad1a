// Continuity of faces and edges at a vertex within half a degree.

#include <atomic>
#include <cmath>

#include "TopologicalBasic.h"

#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrError.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopSharpness.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeSharpnessAttr.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrShell.h"
#include "KyrSurface.h"
#include "KyrVqVertex.h"

namespace {
constexpr double kHalfDegree = 0.0087266463;

// cos(0.5 degree), computed on first use; two threads may both compute the same value.
double CosHalfDegree() {
  static std::atomic<bool> computed{false};
  static std::atomic<double> value{0.0};
  if (!computed.load(std::memory_order_acquire)) {
    value.store(std::cos(kHalfDegree), std::memory_order_relaxed);
    computed.store(true, std::memory_order_release);
  }
  return value.load(std::memory_order_relaxed);
}

// The unit mean of the normals of `face` at `vertex`, one per edge of the face there, each at
// the vertex's parameter on the edge's p-curve. False when a p-curve is missing (null report),
// a normal cannot be evaluated, or the sum is too short.
bool AverageNormal(KyrSoftwareConfiguration* configuration, KyrFace* face, KyrVertex* vertex,
                   KyrMathVector& average) {
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrVqVertex* vqVertex = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (!vqFace || !vqVertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  KyrListPtrKyrCell edges;
  KyrTopTools::GetBnddEdgesOnFace(vertex, face, edges);
  KyrMathVector sum(0, 0, 0);
  bool any = false;
  for (KyrCell* cell : edges) {
    auto* edge = dynamic_cast<KyrEdge*>(cell);
    if (!edge) continue;
    KyrCrvParam param;
    KyrPCurve* pcurve = nullptr;
    const bool found = TopologicalBasic::GetGeometryOn(configuration, vertex, edge, face, param,
                                                       pcurve);
    if (!pcurve) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    if (!found) return false;
    KyrMathVector normal;
    if (!vqFace->EvalNormal(pcurve->EvalParam(param), normal)) return false;
    sum = any ? sum + normal : normal;
    any = true;
  }
  KyrGeoFactory* factory = vqVertex->GetFactory();
  const double nullLength =
      factory ? factory->GetTolerance().GetResolution() : KyrTolerance().GetResolution();
  const double length = sum.Norm();
  if (!any || !(length > nullLength)) return false;
  average = sum * (1.0 / length);
  return true;
}
}  // namespace

short TopologicalBasic::CheckNormalContinuity(KyrSoftwareConfiguration* configuration,
                                              KyrFace* face1, KyrFace* face2,
                                              KyrVertex* vertex, int& sense) {
  if (!face1 || !face2 || !vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrMathVector n1;
  KyrMathVector n2;
  if (!AverageNormal(configuration, face1, vertex, n1) ||
      !AverageNormal(configuration, face2, vertex, n2)) {
    return 0;
  }
  const double d = n1.Dot(n2);
  if (std::fabs(d) >= CosHalfDegree()) {
    sense = d < 0.0 ? -1 : 1;
    return 2;
  }
  sense = 0;
  return 1;
}

short TopologicalBasic::CheckTangencyContinuity(KyrEdge* edge1, KyrEdge* edge2,
                                                KyrVertex* vertex, double& angle,
                                                short& orientation) {
  if (!edge1 || !edge2 || !vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  orientation = GetGoodOrientation(edge1, edge2, vertex);
  if (orientation == 0) return 0;
  KyrEdge* edges[2] = {edge1, edge2};
  KyrMathVector tangents[2];
  for (int k = 0; k < 2; ++k) {
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[k]);
    if (!vqEdge) return 0;
    KyrCrvParam param;
    GetGeometryOn(vertex, edges[k], param);
    if (!vqEdge->EvalTangent(param, tangents[k], 1)) return 0;
  }
  double d = tangents[0].Dot(tangents[1]);
  if (orientation == -1) d = -d;
  d = d > 1.0 ? 1.0 : (d < -1.0 ? -1.0 : d);
  angle = std::acos(d);
  return d >= CosHalfDegree() ? 2 : 1;
}

short TopologicalBasic::CheckTangencyContinuity(KyrSoftwareConfiguration* configuration,
                                                KyrFace* face, KyrEdge* edge, KyrBody* body,
                                                KyrVertex* vertex) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (vqEdge && face && vqEdge->IsOnBorder(face)) return 2;
  KyrListPtrKyrFace faces;
  GetBnddFaces(edge, body, faces);
  KyrMathVector own;
  bool ownComputed = false;
  bool ownValid = false;
  for (int i = 1; i <= faces.Size(); ++i) {
    if (!ownComputed) {
      ownValid = AverageNormal(configuration, face, vertex, own);
      ownComputed = true;
    }
    KyrMathVector other;
    if (!ownValid || !AverageNormal(configuration, faces[i], vertex, other)) continue;
    if (std::fabs(own.Dot(other)) >= CosHalfDegree()) return 2;
  }
  return 1;
}

namespace {

// The orientation of `face` in `shell` (2 when the shell does not own it).
short ShellOrientation(KyrShell* shell, KyrFace* face) {
  KyrVqShell* vqShell = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  short orientation = 2;
  if (!vqShell || !face || !vqShell->Owns(face, &orientation)) return 2;
  return orientation;
}

// Whether `face` lies on `surface` with `orientation`.
bool OnSameSurface(KyrFace* face, KyrSurface* surface, short orientation) {
  KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vqFace) return false;
  short own = 2;
  KyrSurface* ownSurface = vqFace->GetSurface(&own);
  return ownSurface && ownSurface == surface && own == orientation;
}

// Whether the cached answer of `cache` answers the question; `flip` tells that its convexity
// is to be turned over. The answer stands only for the faces it was computed for (in either
// order, in a shell that turns them alike or both the other way), or for a face replaced by one
// on the same surface: any other pair of faces is a miss, at every level of the configuration
// (an answer of other faces is not theirs).
bool CacheAnswers(const KyrVqEdgeSharpnessAttr& cache, KyrFace* face1, KyrFace* face2,
                  KyrShell* shell, bool& flip) {
  flip = false;
  if (!cache.known) return false;
  if (shell != cache.shell) {
    const short o1 = shell ? ShellOrientation(shell, face1) : 1;
    const short o2 = shell ? ShellOrientation(shell, face2) : cache.relative;
    const short a = cache.shellOrientationA;
    const short b = cache.shellOrientationB;
    if (cache.faceA == face1 && cache.faceB == face2) {
      if (a == o1 && b == o2) return true;
      if (a == -o1 && b == -o2) return flip = true;
    } else if (cache.faceA == face2 && cache.faceB == face1) {
      if (a == o2 && b == o1) return true;
      if (a == -o2 && b == -o1) return flip = true;
    }
    return false;
  }
  if (cache.faceA == face1 && cache.faceB == face2) return true;
  if (cache.faceA == face2 && cache.faceB == face1) {
    flip = !shell && cache.relative == -1;
    return true;
  }
  // One face in its place: the other may be a new face on the same surface.
  bool compared = false;
  bool same = false;
  if (face1 && face2) {
    if (cache.faceB == face2) {
      compared = true;
      same = OnSameSurface(face1, cache.surfaceA, cache.surfaceOrientationA);
    } else if (cache.faceA == face2 && cache.relative == 1) {
      compared = true;
      same = OnSameSurface(face2, cache.surfaceA, cache.surfaceOrientationA);
    } else if (cache.faceB == face1 && cache.relative == 1) {
      compared = true;
      same = OnSameSurface(face1, cache.surfaceB, cache.surfaceOrientationB);
    } else if (cache.faceA == face1) {
      compared = true;
      same = OnSameSurface(face2, cache.surfaceB, cache.surfaceOrientationB);
    }
  }
  return compared && same;
}

// Overwrites `cache` with the answer just computed.
void Refresh(KyrVqEdgeSharpnessAttr& cache, KyrFace* face1, KyrFace* face2, KyrShell* shell,
             const KyrTopSharpness& sharpness, short relative) {
  KyrFace* faces[2] = {face1, face2};
  KyrSurface** surfaces[2] = {&cache.surfaceA, &cache.surfaceB};
  short* orientations[2] = {&cache.surfaceOrientationA, &cache.surfaceOrientationB};
  for (int k = 0; k < 2; ++k) {
    KyrVqFace* vqFace = faces[k] ? KyrOrxTopologyImpl::GetImplementVqFace(faces[k]) : nullptr;
    if (!vqFace) {
      *surfaces[k] = nullptr;  // the orientation stays as it was
      continue;
    }
    *surfaces[k] = vqFace->GetSurface(orientations[k]);
  }
  cache.known = true;
  cache.faceA = face1;
  cache.faceB = face2;
  cache.shell = shell;
  cache.sharpness = sharpness;
  cache.relative = relative;
  if (shell) {
    cache.shellOrientationA = ShellOrientation(shell, face1);
    cache.shellOrientationB = ShellOrientation(shell, face2);
  } else {
    cache.shellOrientationA = 1;
    cache.shellOrientationB = relative;
  }
}

}  // namespace

void TopologicalBasic::GetGlobalSharpness(KyrSoftwareConfiguration* configuration,
                                          KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                          KyrTopSharpness& sharpness, short* relative,
                                          KyrShell* shell) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!configuration || !vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  const int level = configuration->GetOrxLevel("");
  const bool cacheOn = level >= KyrOrxVersionLevel_Fillet_SharpnessCache;
  if (cacheOn) {
    if (KyrVqEdgeSharpnessAttr* cache = KyrVqEdgeSharpnessAttr::GetOn(edge)) {
      bool flip = false;
      if (CacheAnswers(*cache, face1, face2, shell, flip)) {
        sharpness = cache->sharpness;
        if (flip) sharpness.convexity = static_cast<short>(-sharpness.convexity);
        if (relative) *relative = cache->relative;
        return;
      }
    }
  }
  KyrTopData data(configuration);
  short found = 2;
  unsigned char isStatic = 0;
  try {
    vqEdge->GetGlobalSharpness(&data, face1, face2, sharpness, &found, shell, 1, 0, &isStatic,
                               kHalfDegree);
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return;
  }
  if (relative) *relative = found;
  // An answer read from a stored record is not cached: the record itself answers next time.
  if (cacheOn && !isStatic) {
    KyrVqEdgeSharpnessAttr* cache = KyrVqEdgeSharpnessAttr::GetOn(edge);
    if (!cache) cache = KyrVqEdgeSharpnessAttr::PutOn(edge);
    if (!cache) return;
    Refresh(*cache, face1, face2, shell, sharpness, found);
  }
}
