// The tolerance of the connection of a vertex with a candidate of its class when neither stands
// at a bounding vertex: the factory resolution at the least before the wire-on-face coupling, the
// distance between the two as it is measured (0 when they coincide) from it on.

#include <gtest/gtest.h>

#include <vector>

#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "subdivision/composite/KyrSubdConfusionLimitCouplingFixture.h"

namespace {

class KyrSubdCandidateClassToleranceTest : public KyrSubdConfusionLimitCouplingFixture {};

}  // namespace

// V stands at 0.2 and its candidate W at 0.2 plus `candidateOffset` resolutions (on x) on one
// carrier, one model vertex for both. V's corner names a limit vertex held by X at 0.2, W's one
// held by Y at 0.2 plus `holderOffset` resolutions. The limits' report distance admits the
// resolution plus the tolerance handed to it, so Y 1.5 resolutions from X joins X's model vertex
// only while the tolerance is not 0.
TEST_F(KyrSubdCandidateClassToleranceTest, NoBoundingVertex_ResolutionBelowWireOnFacesThenDistance) {
  const int onFaces = KyrOrxVersionLevel_SmartProjection_couplingWireOnFaces;
  // The report distance widens by the tolerance from the gap-in-shell level on; the rows below
  // the wire-on-face level must stand there too.
  ASSERT_LE(KyrOrxVersionLevel_SmartProjection_GapInShell, onFaces - 1);
  const double r = GetFactoryResolution();
  struct Row {
    const char* name;
    int level;
    double candidateOffset;  // in resolutions
    double holderOffset;     // in resolutions
    bool merged;
  };
  const Row rows[] = {
      {"coinciding, below wire-on-face: the resolution", onFaces - 1, 0.0, 1.5, true},
      {"coinciding, from wire-on-face on: the distance 0", onFaces, 0.0, 1.5, false},
      {"coinciding, from wire-on-face on, holders within the resolution", onFaces, 0.0, 0.5,
       true},
      {"1.5 resolutions apart, from wire-on-face on: the distance", onFaces, 1.5, 1.5, true},
      {"coinciding, below wire-on-face, holders beyond both", onFaces - 1, 0.0, 2.5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdEdgeCurve* carrier = Carrier();
    // The line runs 10 on x for 1 of parameter.
    KyrSubdIntersectionVertex* v = On(carrier, 0.2);
    KyrSubdIntersectionVertex* w = On(carrier, 0.2 + row.candidateOffset * r / 10.0);
    InSession([&] { w->GetVqVertex()->Merge(v->GetVqVertex(), nullptr); });
    ASSERT_EQ(v->GetVqVertex(), w->GetVqVertex());
    KyrSubdIntersectionVertex* x = On(carrier, 0.2);
    KyrSubdIntersectionVertex* y = On(carrier, 0.2 + row.holderOffset * r / 10.0);
    Zone a = MakeZone(carrier, x, On(carrier, 0.9));
    Zone b = MakeZone(carrier, y, On(carrier, 0.95));
    // Projected across the line: only the report distance connects.
    a.edge->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
    b.edge->SetProjectionDirection(new KyrMathDirection(0, 1, 0));
    v->SetConfusionLimit(1, a.start);
    a.start->SetLimit(x);
    w->SetConfusionLimit(1, b.start);
    b.start->SetLimit(y);
    AtLevel(row.level, [&] {
      KyrSubdIntersectionVertex::ComputeConnectionWithCandidateClass(v, w, nullptr);
    });
    EXPECT_EQ(y->GetVqVertex() == x->GetVqVertex(), row.merged);
    EXPECT_EQ(v->GetVqVertex(), w->GetVqVertex());
    v->ReplaceConfusionLimit(1, nullptr);
    w->ReplaceConfusionLimit(1, nullptr);
  }
}
