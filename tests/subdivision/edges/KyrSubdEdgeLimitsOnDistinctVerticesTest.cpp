// Whether the two ends of an engine edge stand for distinct intersection vertices: the test the
// absorption of a confused edge makes before a piece takes its place.

#include <gtest/gtest.h>

#include <string>

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"

namespace {

// Which intersection vertex each end is tied to: 0 none, 1 the first, 2 the second; an end
// that is absent is not linked to the edge at all.
struct LimitsCase {
  const char* name;
  bool hasStart, hasEnd;
  int startTie, endTie;
  KyrSubdBoolean expected;
};

void PrintTo(const LimitsCase& c, std::ostream* os) { *os << c.name; }

class KyrSubdEdgeLimitsOnDistinctVerticesTest : public ::testing::TestWithParam<LimitsCase> {};

TEST_P(KyrSubdEdgeLimitsOnDistinctVerticesTest, AnswersFalseOnlyForEndsOnOneVertex) {
  const LimitsCase& c = GetParam();
  auto* first = new KyrSubdIntersectionVertex;
  auto* second = new KyrSubdIntersectionVertex;
  KyrSubdIntersectionVertex* ties[] = {nullptr, first, second};
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start(1), end(1);
  if (c.hasStart) edge.LinkStart(&start);
  if (c.hasEnd) edge.LinkEnd(&end);
  start.GetTwinData()->SetInter(ties[c.startTie]);
  end.GetTwinData()->SetInter(ties[c.endTie]);

  EXPECT_EQ(KyrSubdEdgeLimitsOnDistinctVertices(&edge), c.expected);

  for (KyrSubdBoundingVertex* v : {&start, &end}) {
    v->GetTwinData()->SetInter(nullptr);
    v->CleanTwin(KyrSubdBooleanTrue);
  }
  delete first;
  delete second;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrSubdEdgeLimitsOnDistinctVerticesTest,
    ::testing::Values(LimitsCase{"BothEndsOnOneVertex", true, true, 1, 1, KyrSubdBooleanFalse},
                      LimitsCase{"EndsOnTwoVertices", true, true, 1, 2, KyrSubdBooleanTrue},
                      LimitsCase{"EndsTiedToNoVertex", true, true, 0, 0, KyrSubdBooleanTrue},
                      LimitsCase{"OnlyTheStartTied", true, true, 1, 0, KyrSubdBooleanTrue},
                      LimitsCase{"NoEndVertex", true, false, 1, 1, KyrSubdBooleanTrue},
                      LimitsCase{"NoStartVertex", false, true, 1, 1, KyrSubdBooleanTrue}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
