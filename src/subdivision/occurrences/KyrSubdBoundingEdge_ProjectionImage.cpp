// Whether a cut of a projected wire edge at a vertex falls on the image of one of its
// projection data: the point the vertex projects to is deposited on the datum's result edge
// and must stay within the tolerance of its model vertex.

#include <algorithm>
#include <cmath>

#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

}  // namespace

KyrSubdBoolean KyrSubdBoundingEdge::CheckCutOnProjectionImage(KyrSubdIntersectionVertex* vertex,
                                                              KyrSubdConfusedEdge* datum) {
  if (!IsLive(vertex)) KyrSubdBlockThrowInternalError();
  KyrVqWire* wire = ReturnWire();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!wire || !parameters) KyrSubdBlockThrowInternalError();
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level = configuration ? configuration->GetOrxLevel("RockNRoll") : 0;

  // The edge's rank in the chain of its wire; an edge the chain does not reach within the
  // wire's count of cells takes no cut.
  const int cells = wire->GetNbCells();
  int rank = 1;
  for (KyrSubdBoundingEdge* edge = wire->GetFirstEdge(); edge != this; ++rank) {
    if (!edge || rank >= cells) return KyrSubdBooleanFalse;
    edge = edge->GetNextInEdgeDomain();
  }
  if (rank > cells) return KyrSubdBooleanFalse;

  KyrSubdIntersectionVertex* projected = vertex->GetProjectionResult();
  if (!IsLive(projected)) {
    if (level < KyrOrxVersionLevel_SubdBE_SafeCheckCut) KyrSubdBlockThrowInternalError();
    return KyrSubdBooleanFalse;
  }
  KyrVqVertex* model = projected->GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  const double resolution = GetFactoryResolution();
  const double tolerance = std::min(
      100 * resolution, std::max(parameters->_MinimalGap, model->ComputeGap()) + resolution);

  const KyrMathPoint point = PointOf(projected);
  KyrSubdIntersectionEdge* result = datum ? datum->GetProjectionResultEdge() : nullptr;
  if (!result) return KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex* deposited =
      result->ForceDeposit(point, model, KyrSubdBooleanFalse, KyrSubdBooleanFalse);
  if (!deposited) return KyrSubdBooleanFalse;
  const KyrMathPoint there = PointOf(deposited);
  const double dx = point.GetX() - there.GetX();
  const double dy = point.GetY() - there.GetY();
  const double dz = point.GetZ() - there.GetZ();
  const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  deposited->Isolate();
  KyrSubdOccurence* dead = deposited;
  AddInGlobalGarbageCollectorOrDelete(dead);
  return tolerance >= distance ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
}
