// KyrGMTessformUtilities: connexity of two edges and of two faces.

#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrPoint.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "TopologicalBasic.h"

namespace {

constexpr long kFail = 0x80004005L;

// The position of `vertex`; false when it has no point.
bool PointOf(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* geometry = vertex ? vertex->GetPoint() : nullptr;
  if (geometry == nullptr) return false;
  point = geometry->GetMathPoint();
  return true;
}

}  // namespace

// A vertex shared by the two edges connects them (the second end of the first edge is tried
// first); with a tolerance other than -1.0, an end of the first edge strictly closer than it to
// an end of the second connects them as well.
long KyrGMTessformUtilities::AnalyseConnexity(KyrEdge* first, KyrEdge* second, KyrVertex*& vertex,
                                              int32_t& connected, double tolerance) {
  connected = 0;
  if (first == nullptr || second == nullptr) return kFail;
  KyrVertex* a[2] = {nullptr, nullptr};
  KyrVertex* b[2] = {nullptr, nullptr};
  first->GetVertices(&a[0], &a[1]);
  second->GetVertices(&b[0], &b[1]);
  if (a[0] == nullptr || a[1] == nullptr || b[0] == nullptr || b[1] == nullptr) return kFail;
  for (KyrVertex* candidate : {a[1], a[0]})
    if (candidate == b[0] || candidate == b[1]) {
      vertex = candidate;
      connected = 1;
      return 0;
    }
  if (tolerance == -1.0) return 0;
  KyrMathPoint pb[2];
  const bool hasB[2] = {PointOf(b[0], pb[0]), PointOf(b[1], pb[1])};
  for (KyrVertex* candidate : {a[1], a[0]}) {
    KyrMathPoint p;
    if (!PointOf(candidate, p)) continue;
    for (int k = 0; k < 2; ++k)
      if (hasB[k] && p.DistanceTo(pb[k]) < tolerance) {
        vertex = candidate;
        connected = 1;
        return 0;
      }
  }
  return 0;
}

// The common edges of two faces; the frontier is smooth when every common edge is smooth
// between them.
long KyrGMTessformUtilities::AnalyseConnexity(KyrFace* first, KyrFace* second,
                                              KyrListPtrKyrEdge& common, int32_t& connected,
                                              bool& smooth,
                                              KyrSoftwareConfiguration* configuration) {
  if (first == nullptr || second == nullptr || first == second) return kFail;
  common.RemoveAll();
  connected = 0;
  KyrListPtrKyrCell firstCells, secondCells;
  KyrTopTools::GetAllEdges(first, firstCells);
  KyrTopTools::GetAllEdges(second, secondCells);
  for (KyrCell* cell : firstCells) {
    if (cell == nullptr || !secondCells.Locate(cell)) continue;
    auto* edge = static_cast<KyrEdge*>(cell);
    if (!common.Locate(edge)) common.Append(edge);
  }
  if (common.Size() == 0) return 0;
  connected = 1;
  smooth = true;
  for (KyrEdge* edge : common) {
    if (edge == nullptr) continue;
    KyrTopSharpness sharpness;
    TopologicalBasic::GetGlobalSharpness(configuration, edge, first, second, sharpness);
    if (sharpness.sharpness != KyrTopSharpness::kSmooth) {
      smooth = false;
      break;
    }
  }
  return 0;
}
