#pragma once

#include "KyrOrxnull.h"

class KyrVqTopology;

/// The object at `index` of the array a collecting walk hands to `statistics`. A missing array or
/// a null entry is an impossible state of the walk: it is told to the null report and null is
/// answered, so that the hook passes over it.
inline KyrVqTopology* KyrVqScanVisitedAt(KyrVqTopology** visited, int index) {
  KyrVqTopology* object = visited ? visited[index] : nullptr;
  if (!object) KyrOrxnull();
  return object;
}
