#pragma once

// The report ring of an intersection vertex, read for the tests of the deposits that report a
// vertex onto the other edges of a confusion.

#include <vector>

#include "KyrSubdIntersectionVertex.h"

/// The members of the report ring of `v`, `v` first (ten at most, so that a broken ring ends).
inline std::vector<KyrSubdIntersectionVertex*> KyrSubdTestReportRing(KyrSubdIntersectionVertex* v) {
  std::vector<KyrSubdIntersectionVertex*> ring{v};
  for (KyrSubdIntersectionVertex* m = v->GetReport(); m && m != v && ring.size() < 10;
       m = m->GetReport())
    ring.push_back(m);
  return ring;
}
