#pragma once

// The check of an edge split in two, for the tests of the splits of an edge at one point.

#include <gtest/gtest.h>

#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

/// Expects `edges` (two of them) to split an edge from `start` to `end` that runs on `curve`
/// with `orientation`: each runs on the curve as the edge did, the first from `start`, the
/// second to `end`, the two meeting at a vertex that is neither. Answers the meeting vertex;
/// null, with a failure, when an edge or its curve is missing or the two do not meet.
inline KyrVqVertex* KyrTestExpectSplitInTwo(KyrEdge** edges, KyrEdgeCurve* curve, short orientation,
                                            KyrVqVertex* start, KyrVqVertex* end) {
  KyrVqVertex* ends[2][2] = {};
  for (int k = 0; k < 2; ++k) {
    KyrVqEdge* made = KyrOrxTopologyImpl::GetImplementVqEdge(edges[k]);
    if (!made) {
      ADD_FAILURE() << "no edge " << k;
      return nullptr;
    }
    short own = 0;
    KyrEdgeCurve* madeCurve = made->GetCurve(&own);
    if (!madeCurve) {
      ADD_FAILURE() << "no curve on edge " << k;
      return nullptr;
    }
    EXPECT_EQ(curve->GetOrientation(madeCurve) * own, orientation) << k;
    made->GetVerticesImpl(&ends[k][0], &ends[k][1]);
  }
  EXPECT_EQ(ends[0][0], start);
  EXPECT_EQ(ends[1][1], end);
  EXPECT_EQ(ends[0][1], ends[1][0]);
  if (ends[0][1] != ends[1][0]) return nullptr;
  EXPECT_NE(ends[0][1], start);
  EXPECT_NE(ends[0][1], end);
  return ends[0][1];
}
