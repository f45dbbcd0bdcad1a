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
#include "KyrVqFace.h"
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

short TopologicalBasic::CheckTangencyContinuity(KyrSoftwareConfiguration*, KyrFace*, KyrEdge*,
                                                KyrBody*, KyrVertex*) {
  // Needs GetBnddFaces.
  KYR_NOT_YET_BUILT("TopologicalBasic::CheckTangencyContinuity");
}

void TopologicalBasic::GetGlobalSharpness(KyrSoftwareConfiguration* configuration,
                                          KyrEdge* edge, KyrFace* face1, KyrFace* face2,
                                          KyrTopSharpness& sharpness, short* relative,
                                          KyrShell* shell) {
  KyrVqEdge* vqEdge = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!configuration || !vqEdge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (configuration->GetOrxLevel("") >= KyrOrxVersionLevel_Fillet_SharpnessCache) {
    // The one-entry cache kept on the edge (KyrVqEdgeSharpnessAttr) is not built yet.
    KYR_NOT_YET_BUILT("TopologicalBasic::GetGlobalSharpness");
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
}
