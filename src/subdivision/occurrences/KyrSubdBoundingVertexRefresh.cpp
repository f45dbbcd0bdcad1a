/*
 * Puts a bounding vertex's position code back to unset through its twin data, testing liveness
 * first so that a dead vertex raises before that data is read.
 */
#include "KyrSubdBoundingVertexRefresh.h"

#include <cstdint>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrSubdTypes.h"

void KyrSubdRefreshBoundingVertex(KyrSubdBoundingVertex* vertex) {
  KyrSubdOccurence* occurrence = vertex;
  if (!KyrSubdOccurence::IsLive(occurrence)) KyrSubdBlockThrowInternalError();
  KyrSubdTwinVertexData* data = vertex->GetTwinData();
  if (!data) return;
  data->SetPositionCode(static_cast<uint32_t>(KyrSubdPositionUnset));
}
