// The ends of fillet bones and their shape tests: when two ends are the same or touch, and when
// a set of edges is too short to count (micro sets and micro crossings).

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrEdge.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The corners of the unit square z = 0 walked in order: a, b, c, d.
const KyrMathPoint kA(0, 0, 0), kB(1, 0, 0), kC(1, 1, 0), kD(0, 1, 0);

class KyrGMLiveFilletBoneEndsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brep_.MakeClosedCube();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrEdge* E(const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep_.Edge(a, b)->GetInterface());
  }
  KyrVertex* V(const KyrMathPoint& p) {
    return static_cast<KyrVertex*>(brep_.Vertex(p)->GetInterface());
  }
  // The edges named by the corner pairs ab, bc, cd, da.
  KyrListPtrKyrEdge Edges(const std::string& names) {
    KyrListPtrKyrEdge edges;
    auto corner = [](char c) { return c == 'a' ? kA : c == 'b' ? kB : c == 'c' ? kC : kD; };
    for (std::size_t i = 0; i + 1 < names.size(); i += 3)
      edges.Append(E(corner(names[i]), corner(names[i + 1])));
    return edges;
  }
  KyrVertex* Corner(char c) {
    return c == 'a' ? V(kA) : c == 'b' ? V(kB) : c == 'c' ? V(kC) : c == 'd' ? V(kD) : nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Two ends, each edges (corner pairs separated by spaces) and a vertex ('-' none).
struct EndsRow {
  const char* name;
  const char* edgesA;
  char vertexA;
  const char* edgesB;
  char vertexB;
  bool same;
  bool similar;
};
void PrintTo(const EndsRow& row, std::ostream* os) { *os << row.name; }

class KyrGMLiveFilletEndCellsTest : public KyrGMLiveFilletBoneEndsTest,
                                    public ::testing::WithParamInterface<EndsRow> {};

TEST_P(KyrGMLiveFilletEndCellsTest, SameAndSimilarEnds) {
  const EndsRow& row = GetParam();
  const KyrListPtrKyrEdge a = Edges(row.edgesA), b = Edges(row.edgesB);
  KyrVertex* va = Corner(row.vertexA);
  KyrVertex* vb = Corner(row.vertexB);
  EXPECT_EQ(KyrGMLiveFilletUtilities::AreSameEndCells(a, va, b, vb), row.same);
  EXPECT_EQ(KyrGMLiveFilletUtilities::AreSimilarEndCells(a, va, b, vb), row.similar);
  // Both tests are symmetric in the two ends.
  EXPECT_EQ(KyrGMLiveFilletUtilities::AreSimilarEndCells(b, vb, a, va), row.similar);
}

const EndsRow kEnds[] = {
    {"SameEdgesOtherOrder", "ab bc", '-', "bc ab", '-', true, true},
    {"EdgesDecideOverVertices", "ab", 'a', "ab", 'c', true, true},
    {"OtherEdgesOfOneLength", "ab", '-', "cd", '-', false, false},
    {"VertexAtTheOtherEndsEdges", "ab", 'c', "cd", 'a', false, true},
    {"EqualVertices", "", 'a', "", 'a', true, true},
    {"VerticesWhenLengthsDiffer", "ab", 'c', "bc cd", 'c', true, true},
    {"OtherVertices", "", 'a', "", 'b', false, false},
    {"NoVertices", "", '-', "", '-', false, false},
    {"VertexAtTheChainsEnd", "ab bc", '-', "", 'c', false, true},
    {"VertexAtTheChainsStart", "", 'a', "ab bc", '-', false, true},
    {"VertexInsideTheChain", "ab bc", '-', "", 'b', false, false},
    {"VertexOffTheChain", "ab", '-', "", 'c', false, false},
    {"ClosedChainHasNoEnds", "ab bc cd da", '-', "", 'a', false, false},
};

INSTANTIATE_TEST_SUITE_P(Ends, KyrGMLiveFilletEndCellsTest, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndsRow>& info) {
                           return std::string(info.param.name);
                         });

// A micro set is clearly shorter than the smallest acceptable length of the tolerance object:
// shorter by more than the resolution. The unit cube's edges are 1 long.
class KyrGMLiveFilletMicroTest : public KyrGMLiveFilletBoneEndsTest {
 protected:
  static KyrTolerance Tolerance(double smallest, double resolution) {
    KyrTolerance tolerance;
    tolerance.SetResolution(resolution);
    tolerance.SetEpsgForLengthTest(smallest);
    return tolerance;
  }
};

TEST_F(KyrGMLiveFilletMicroTest, MicroSet_ComparesTheSummedLength) {
  const KyrListPtrKyrEdge one = Edges("ab"), two = Edges("ab bc");
  EXPECT_DOUBLE_EQ(KyrGMTessformUtilities::ComputeEdgeLength(two, nullptr), 2.0);
  KyrGeoFactory loose(Tolerance(2.5, 0.001));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &loose, one));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &loose, two));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &loose, Edges("ab bc cd")));
  // Within the resolution of the threshold is not clearly below it.
  KyrGeoFactory coarse(Tolerance(2.5, 0.6));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &coarse, one));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &coarse, two));
  // The empty set is micro exactly when the threshold exceeds the resolution.
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &loose, KyrListPtrKyrEdge()));
  KyrGeoFactory tight(Tolerance(0.0005, 0.001));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &tight, KyrListPtrKyrEdge()));
  // Without a factory the default tolerances hold: nothing is shorter than the resolution
  // below their smallest length.
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, nullptr, KyrListPtrKyrEdge()));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &factory_, one));
  // A null edge adds no length.
  KyrListPtrKyrEdge withNull = one;
  withNull.Append(nullptr);
  KyrGeoFactory near(Tolerance(1.5, 0.001));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsMicroSetOfEdges(nullptr, &near, withNull));
}

TEST_F(KyrGMLiveFilletMicroTest, MicroCrossing_LeavesTheTrackEdgesOutFromItsLevel) {
  KyrGeoFactory loose(Tolerance(1.5, 0.001));
  const KyrListPtrKyrEdge crossing = Edges("ab bc cd"), track1 = Edges("bc"), track2 = Edges("cd");
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("",
                             KyrOrxVersionLevel_FilletRecog_NoSharplyConnectedContextsForJoints);
  EXPECT_TRUE(
      KyrGMLiveFilletUtilities::IsMicroCrossing(configuration, &loose, crossing, track1, track2));
  EXPECT_FALSE(KyrGMLiveFilletUtilities::IsMicroCrossing(configuration, &loose, crossing, track1,
                                                         KyrListPtrKyrEdge()));
  configuration->SetOrxLevel(
      "", KyrOrxVersionLevel_FilletRecog_NoSharplyConnectedContextsForJoints - 1);
  EXPECT_FALSE(
      KyrGMLiveFilletUtilities::IsMicroCrossing(configuration, &loose, crossing, track1, track2));
  EXPECT_TRUE(KyrGMLiveFilletUtilities::IsMicroCrossing(configuration, &loose, Edges("ab"), track1,
                                                        track2));
  configuration->Release();
}

}  // namespace
