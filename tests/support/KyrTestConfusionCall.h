#pragma once

// What a confusion computation hands the other edge, kept by a test edge, and what that edge
// gives back: for the tests of the edges that pass the computation on with the roles exchanged.

#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"

/// The fields a test edge keeps of the question and answers with (named as the edge's own).
struct KyrTestConfusionCall {
  /// Keeps the question (`other`, the points p1, q1, p2, q2, the limit and its type), gives
  /// back `found_`, `a_`, `b_` and `status`, and answers `answer_`.
  KyrSubdBoolean Take(KyrSubdEdge* other, KyrPointOnEdgeCurve* p1, KyrPointOnEdgeCurve* q1,
                      KyrPointOnEdgeCurve* p2, KyrPointOnEdgeCurve* q2,
                      KyrSubdIntersectionVertex* limit, int limitType,
                      KyrSubdIntersectionVertex*& vertex, KyrPointOnEdgeCurve*& a,
                      KyrPointOnEdgeCurve*& b, KyrSubdBoolean& result, KyrSubdBoolean status) {
    other_ = other;
    points_[0] = p1;
    points_[1] = q1;
    points_[2] = p2;
    points_[3] = q2;
    limit_ = limit;
    limitType_ = limitType;
    vertex = found_;
    a = a_;
    b = b_;
    result = status;
    return answer_;
  }

  KyrSubdEdge* other_ = nullptr;
  KyrPointOnEdgeCurve* points_[4] = {};
  KyrSubdIntersectionVertex* limit_ = nullptr;
  int limitType_ = -1;
  KyrSubdIntersectionVertex* found_ = nullptr;
  KyrPointOnEdgeCurve* a_ = nullptr;
  KyrPointOnEdgeCurve* b_ = nullptr;
  KyrSubdBoolean answer_ = KyrSubdBooleanTrue;
};
