// Sharpness contexts of the cube's cells and of an open shell's border, and the text of
// continuity and sharpness values.

#include <gtest/gtest.h>

#include <vector>

#include <utility>

#include <set>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTopSharpness.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpnessContexts.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {
KyrEdge* EdgeItf(KyrVqEdge* edge) { return static_cast<KyrEdge*>(edge->GetInterface()); }
KyrFace* FaceItf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// The words follow each other without separator but the blank ending the continuity word.
TEST(KyrTopSharpnessContextsTest, Dumps_WordsInOrder) {
  const unsigned char set = 1;
  const unsigned char unset = 0;
  struct Row {
    short sharpness;
    short convexity;
    const unsigned char* isStatic;
    unsigned char point;
    const char* continuity;
    const char* text;
  };
  for (const Row& row : {Row{1, 1, &set, 1, "SHARP  STATIC.", "SHARP CONVEX STATIC."},
                         Row{2, -1, &unset, 0, "SMOOTH ", "SMOOTH CONCAVE"},
                         Row{0, 0, nullptr, 1, "UNKNOWN .", "UNKNOWN UNKNOWN."},
                         Row{7, 3, nullptr, 0, "7* * * ERROR * * * ",
                             "7* * * ERROR * * * 3* * * ERROR * * *"}}) {
    std::ostringstream continuity;
    DumpContinuityData(&continuity, row.sharpness, row.isStatic, row.point);
    EXPECT_EQ(continuity.str(), row.continuity);
    std::ostringstream sharpness;
    DumpSharpnessData(&sharpness, row.sharpness, row.convexity, row.isStatic, row.point);
    EXPECT_EQ(sharpness.str(), row.text);
  }
  DumpSharpnessData(nullptr, 1, 1, &set, 1);  // no stream, nothing written
}

class KyrTopSharpnessContextsCubeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// A cube edge: one context, its two faces in the cube's shell; every cube edge likewise.
TEST_F(KyrTopSharpnessContextsCubeTest, CubeEdge_OneContextInItsShell) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrListPtrKyrFace first;
  KyrListPtrKyrFace second;
  KyrListPtrKyrShell shells;
  first.Append(nullptr);  // outputs are emptied first
  KyrTopGetSharpnessContextsForEdge(brep_.BodyItf(), EdgeItf(edge), first, second, shells);
  ASSERT_EQ(first.Size(), 1);
  ASSERT_EQ(second.Size(), 1);
  ASSERT_EQ(shells.Size(), 1);
  EXPECT_EQ(shells[1], static_cast<KyrShell*>(cube.shells[0]->GetInterface()));
  std::set<KyrFace*> faces{first[1], second[1]};
  std::set<KyrFace*> expected;
  for (KyrVqFace* face : cube.faces)
    if (KyrTestBrep::PLineOf(edge, face)) expected.insert(FaceItf(face));
  EXPECT_EQ(faces, expected);
  KyrListPtrKyrEdge edges;
  KyrTopGetAllEdgeSharpnessContexts(brep_.BodyItf(), edges, first, second, shells);
  EXPECT_EQ(edges.Size(), 12);
  EXPECT_EQ(std::set<KyrEdge*>(edges.begin(), edges.end()).size(), 12u);
}

// A cube vertex: three contexts, the three pairs of its three edges; eight vertices, 24.
TEST_F(KyrTopSharpnessContextsCubeTest, CubeVertex_ThreePairs) {
  brep_.MakeClosedCube();
  auto* vertex = static_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(0, 0, 0))->GetInterface());
  KyrListPtrKyrEdge first;
  KyrListPtrKyrEdge second;
  KyrTopGetSharpnessContextsForVertex(brep_.BodyItf(), vertex, first, second);
  ASSERT_EQ(first.Size(), 3);
  std::set<std::set<KyrEdge*>> pairs;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NE(first[k], second[k]);
    pairs.insert({first[k], second[k]});
  }
  EXPECT_EQ(pairs.size(), 3u);
  KyrListPtrKyrVertex vertices;
  KyrTopGetAllVertexSharpnessContexts(brep_.BodyItf(), vertices, first, second);
  EXPECT_EQ(vertices.Size(), 24);
}

// A border edge of an open shell bounds one face: no context; an empty list gives none.
TEST_F(KyrTopSharpnessContextsCubeTest, BorderEdgeAndEmptyList_NoContext) {
  brep_.MakeOpenShell();
  KyrVqEdge* border = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  KyrListPtrKyrFace first;
  KyrListPtrKyrFace second;
  KyrListPtrKyrShell shells;
  KyrTopGetSharpnessContextsForEdge(brep_.BodyItf(), EdgeItf(border), first, second, shells);
  EXPECT_EQ(first.Size(), 0);
  KyrListPtrKyrEdge none;
  KyrListPtrKyrEdge outEdges;
  KyrTopGetSharpnessContextsForEdgesInList(brep_.BodyItf(), none, outEdges, first, second,
                                           shells);
  EXPECT_EQ(outEdges.Size(), 0);
  EXPECT_EQ(shells.Size(), 0);
}

// Only edges carrying stored sharpness are sorted, by what their display data answers: a cube
// edge declared smooth goes to the smooth list, one stored sharp to the sharp list, the ten
// others to neither; the count is the body's number of edges. A null body empties the lists.
TEST_F(KyrTopSharpnessContextsCubeTest, EdgesByStoredSharpness_SortsStoredEdgesOnly) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqEdge* declaredSmooth = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrVqEdge* storedSharp = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  for (const auto& [edge, continuity] :
       {std::pair{declaredSmooth, KyrTopSharpness::kSmooth},
        std::pair{storedSharp, KyrTopSharpness::kSharp}}) {
    std::vector<KyrFace*> faces;
    for (KyrVqFace* face : cube.faces)
      if (KyrTestBrep::PLineOf(edge, face)) faces.push_back(FaceItf(face));
    ASSERT_EQ(faces.size(), 2u);
    edge->SetSharpness(faces[0], faces[1], continuity, KyrTopSharpness::kConvex, nullptr, 0.0);
  }
  int count = 0;
  KyrListPtrKyrEdge sharp;
  KyrListPtrKyrEdge smooth;
  sharp.Append(nullptr);  // outputs are emptied first
  KyrTopGetEdgesByStoredSharpness(brep_.BodyItf(), count, sharp, smooth);
  EXPECT_EQ(count, 12);
  ASSERT_EQ(sharp.Size(), 1);
  ASSERT_EQ(smooth.Size(), 1);
  EXPECT_EQ(sharp[1], EdgeItf(storedSharp));
  EXPECT_EQ(smooth[1], EdgeItf(declaredSmooth));
  count = 7;
  KyrTopGetEdgesByStoredSharpness(nullptr, count, sharp, smooth);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(sharp.Size(), 0);
  EXPECT_EQ(smooth.Size(), 0);
}
}  // namespace
