// The removal of a face's loop dead ends: consecutive edges that go along one model edge and
// back leave the loop, and the edges on either side may then make a new dead end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqLocatedDomains.h"
#include "model/domains/KyrVqLoopSubdTest.h"

namespace {

class Face : public KyrSubdFaceSurface {
 public:
  ~Face() override { PreDeleteClean(); }
};

class KyrSubdFaceLoopDeadEndsTest : public KyrVqLoopSubdTest {
 protected:
  static std::vector<std::string> Names(KyrVqLoop* loop) {
    std::vector<std::string> names;
    for (KyrSubdBoundingEdge* e : Chain(loop))
      names.push_back(static_cast<KyrTestScriptedEdge*>(e)->Name());
    return names;
  }
};

struct DeadEndRow {
  std::string name;
  std::vector<KyrMathPoint> corners;
  std::vector<std::string> kept;
  int removedModels;
};
void PrintTo(const DeadEndRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdFaceLoopDeadEnds : public KyrSubdFaceLoopDeadEndsTest,
                                public ::testing::WithParamInterface<DeadEndRow> {};

TEST_P(KyrSubdFaceLoopDeadEnds, EdgesThereAndBackLeaveTheLoop) {
  const DeadEndRow& row = GetParam();
  std::vector<KyrTestScriptedEdge*> edges;
  KyrVqLoop* loop = ScriptedLoop(row.corners, edges);
  Face face;
  face.GetDomains()->Add(loop, 1, 0);
  KyrSubdArrayVqEdgeP removed;
  face.RemoveLoopDeadEnds(&removed);
  EXPECT_EQ(Names(loop), row.kept);
  EXPECT_EQ(removed.GetCount(), row.removedModels);
  EXPECT_TRUE(NoOwedMemberMet());
  face.GetDomains()->Remove(loop, 0);
}

const KyrMathPoint p0(0, 0, 0), p1(1, 0, 0), p2(1, 1, 0), p3(2, 1, 0), p4(3, 1, 0);

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdFaceLoopDeadEnds,
    ::testing::Values(
        DeadEndRow{"NoDeadEnd", {p0, p1, p2}, {"e0", "e1", "e2"}, 0},
        // p0 p1 p2 p3 back to p2, then p0: the spur e2/e3 goes.
        DeadEndRow{"OneSpur", {p0, p1, p2, p3, p2}, {"e0", "e1", "e4"}, 1},
        // A spur of two edges: once e3/e4 go, e2 and e5 are the next dead end.
        DeadEndRow{"SpurOfTwoEdges", {p0, p1, p2, p3, p4, p3, p2}, {"e0", "e1", "e6"}, 2}),
    [](const auto& info) { return info.param.name; });

}  // namespace
