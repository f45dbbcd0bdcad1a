// What an engine face has on its boundary: its occurrences by dimension with their
// orientations, the cells it shares with another face, and the queries along its loops.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::Occurrence;

namespace {

// Builds small faces and solids for each test and puts boundary questions to the engine face
// reached through GetSubdFace(). The expected answers come from walking the loops directly or from
// looking up vertices and edges in brep_ by position, so the engine's result is compared with the
// same model objects by pointer. Tests whose result depends on a version level go through
// InSession, which opens a session around the call. Error cases run the call under CodeOf and
// compare the code it yields.
class KyrSubdFaceBoundaryTest : public ::testing::Test {
 protected:
  // The factory and brep_ are already constructed when this runs, so brep_ gets its factory
  // through its initialiser and not through SetFactory.
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  // Runs while brep_ and its faces still exist, so the count has to be back at zero without help
  // from their destruction.
  void TearDown() override {
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    KyrSubdSettingsHooks::Reset();
  }

  /// The unit square of the plane z = 0 moved by (dx, dy).
  KyrVqFace* Square(double dx, double dy) {
    // The outline is given in the plane's own parameters, so moving the origin moves the whole
    // square: Square(1, 1) has its parameter corner (0, 0) at (1, 1, 0) and its corner (1, 1) at
    // (2, 2, 0).
    return brep_.MakeFace(KyrMathPoint(dx, dy, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  }
  /// The bounding edges of `face` loop by loop in walking order.
  static std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqFace* face) {
    std::vector<KyrSubdBoundingEdge*> edges;
    for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
      KyrSubdBoundingEdge* first = loop->GetFirstEdge();
      // The walk goes round the loop, so it has to stop on meeting the first edge again. A loop
      // without a first edge adds nothing, and a null next edge also ends the walk.
      for (KyrSubdBoundingEdge* edge = first; edge;) {
        edges.push_back(edge);
        edge = loop->GetNextEdgeInDomain(edge);
        if (edge == first) break;
      }
    }
    return edges;
  }

  KyrGeoFactory factory_;
  // Must stay declared after factory_: members are constructed in order of declaration and
  // destroyed in reverse, so the factory is there before brep_ and outlives it.
  KyrTestBrep brep_{factory_};
};

// Runs `body` inside a session whose configuration gives the iso-dimension autocheck `level`
// (the general level when negative).
template <class Body>
void InSession(int level, Body body) {
  // A negative level still opens a session, only without setting this level; running with no
  // session at all is left to the caller.
  auto* configuration = new KyrSoftwareConfiguration();
  if (level >= 0) configuration->SetOrxLevel("Orx_Versionning_AutoCheck_NoIsoDim", level);
  {
    KyrSubdSession session(KyrSubdBooleanFalse, 0);
    KyrSubdSession::GetParameters()->SetConfiguration(configuration);
    body();
    session.SubdCleaner(nullptr);
  }
  // Released only after the inner scope has closed the session, which was given this configuration
  // through its parameters.
  configuration->Release();
}

TEST_F(KyrSubdFaceBoundaryTest, GetBoundaries_GivesTheEdgesLoopByLoopThenTheOldCuttings) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  const std::vector<KyrSubdBoundingEdge*> walk = EdgesOf(face);
  // An assertion that ends the test, because the loop below indexes walk from 0 to 7.
  ASSERT_EQ(walk.size(), 8u);
  Occurrence cutting("cut", 1);
  engineFace->LinkLowerDimContent(&cutting, 0);

  struct Row {
    const char* name;
    int level;  // -1: no session
    int dimension;
    bool withCutting;
  };
  // The rows stand on both sides of the limit: one below it the linked cutting is still listed,
  // giving 9 entries, and at the limit only the 8 edges remain. The row of dimension two uses the
  // old level, so its empty result cannot come from the switch.
  const int atTheSwitch = KyrOrxVersionLevel_AutoCheck_NoCutting;
  for (const Row& row : {Row{"NoSession", -1, 1, false}, Row{"OldLevel", atTheSwitch - 1, 1, true},
                         Row{"AtTheSwitch", atTheSwitch, 1, false},
                         Row{"DimensionTwo", atTheSwitch - 1, 2, false}}) {
    SCOPED_TRACE(row.name);
    KyrSubdArrayOccurenceP result;
    KyrSubdArrayBoolean flags;
    auto ask = [&] { engineFace->GetBoundaries(result, row.dimension, KyrSubdBooleanFalse, &flags); };
    // Without a session the cutting is expected to be left out, as at the switch.
    if (row.level < 0) ask();
    else InSession(row.level, ask);
    if (row.dimension == 2) {
      EXPECT_EQ(result.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(result.GetCount(), 8 + (row.withCutting ? 1 : 0));
    ASSERT_EQ(flags.GetCount(), result.GetCount());
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(result[i], walk[i]) << i;
      KyrVqLoop* loop = static_cast<KyrVqLoop*>(walk[i]->ReturnEdgeDomain());
      const int loopSense = loop->IsReversedInFace() ? -1 : 1;
      // The expected flag joins two senses, the edge in its loop and the loop in the face: an edge
      // with 1 in a reversed loop gives -1.
      EXPECT_EQ(flags[i], walk[i]->GetOriVsEdgeDomain() * loopSense) << i;
    }
    if (row.withCutting) {
      // The cutting follows all the loop edges, hence index 8.
      EXPECT_EQ(result[8], &cutting);
      EXPECT_EQ(flags[8], KyrSubdBooleanTrue);
    }
  }
  // The cutting is a local object, so the face has to drop its link before the test's scope ends.
  engineFace->UnlinkLowerDimContent(&cutting, 0);
}

TEST_F(KyrSubdFaceBoundaryTest, GetBoundaries_OfDimensionZeroGivesTheVerticesInFace) {
  KyrTestBrep::FaceWithVertex fixture = brep_.MakeVertexInFace();
  KyrSubdFace* face = fixture.face->GetSubdFace();
  KyrSubdArrayOccurenceP none;
  face->GetBoundaries(none, 0, KyrSubdBooleanFalse);
  EXPECT_EQ(none.GetCount(), 0) << "a vertex without engine occurrence gives nothing";

  KyrSubdArrayOccurenceP made;
  face->ActivateVerticesInFace(&made);
  ASSERT_EQ(made.GetCount(), 1);
  KyrSubdArrayOccurenceP result;
  KyrSubdArrayBoolean flags;
  face->GetBoundaries(result, 0, KyrSubdBooleanFalse, &flags);
  ASSERT_EQ(result.GetCount(), 1);
  EXPECT_EQ(result[0], made[0]);
  EXPECT_EQ(flags[0], KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());

  // Recursively the edges are asked for their own boundaries: the vertex in face, then the two
  // ends of each edge of the loops.
  KyrSubdArrayOccurenceP deep;
  face->GetBoundaries(deep, 0, KyrSubdBooleanTrue);
  int edges = 0;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(fixture.face)) edges += loop->GetNbEdges();
  // Ends are counted per edge and not merged where two edges meet: a single loop of four edges
  // would give 1 + 2 * 4 = 9.
  EXPECT_EQ(deep.GetCount(), 1 + 2 * edges);
  EXPECT_EQ(deep.Find(made[0]) >= 0, true);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceBoundaryTest, IsConnectedTo_TakesTheSmallFacesBoundariesOfEveryDimension) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* corner = Square(1, 1);  // touches the cube's bottom face at (1, 1, 0) only
  KyrVqCell* wasTouched = brep_.Vertex(KyrMathPoint(0, 0, 0));
  // One vertex of the bottom face is marked beforehand, so the checks below tell restoring the
  // marks from merely clearing them all.
  wasTouched->SetTouched(true);
  KyrSubdArrayVqCellP cells;
  // The boundaries of every dimension reach the vertices through the edges: the two faces share
  // the corner vertex only; the touched marks are what they were afterwards.
  ForgetOwedMembersMet();
  InSession(-1, [&] {
    cube.faces[0]->GetSubdFace()->IsConnectedTo(corner->GetSubdFace(), &cells);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(cells.GetCount(), 1);
  EXPECT_EQ(cells[0], brep_.Vertex(KyrMathPoint(1, 1, 0)));
  for (KyrSubdBoundingEdge* edge : EdgesOf(cube.faces[0])) {
    EXPECT_FALSE(edge->GetClass()->IsTouched());
    KyrVqCell* start = edge->GetStart()->GetClass();
    EXPECT_EQ(start->IsTouched(), start == wasTouched);
  }
  wasTouched->SetTouched(false);
  // A null face and a null result array are both refused, with the same code.
  EXPECT_EQ(CodeOf([&] { cube.faces[0]->GetSubdFace()->IsConnectedTo(nullptr, &cells); }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] {
              cube.faces[0]->GetSubdFace()->IsConnectedTo(cube.faces[1]->GetSubdFace(), nullptr);
            }),
            0x2000du);
}

TEST_F(KyrSubdFaceBoundaryTest, LoopQueries_PairEdgesAndCountModelEdges) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();
  EXPECT_TRUE(bottom->HasSeveralBoundaryEdges());

  KyrSubdArrayBoundingEdgeP mine;
  KyrSubdArrayOccurenceP theirs;
  // The two arrays run in parallel: the same index holds each face's own occurrence of one shared
  // model edge.
  bottom->PairBoundaryEdgesWith(front, mine, theirs);
  ASSERT_EQ(mine.GetCount(), 1);
  ASSERT_EQ(theirs.GetCount(), 1);
  KyrVqEdge* shared = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(mine[0]->GetClass(), shared);
  EXPECT_EQ(theirs[0]->GetClass(), shared);
  // The cast brings both pointers to the same base type before they are compared.
  EXPECT_NE(static_cast<KyrSubdOccurence*>(mine[0]), theirs[0]);

  KyrSubdArrayBoundingEdgeP none;
  KyrSubdArrayOccurenceP noOccurrence;
  // These two faces of the cube have no model edge in common, so nothing is paired.
  bottom->PairBoundaryEdgesWith(cube.faces[1]->GetSubdFace(), none, noOccurrence);
  EXPECT_EQ(none.GetCount(), 0);

  KyrVqFace* bare = Square(5, 5);
  for (KyrVqLoop* loop : KyrTestBrep::Loops(bare)) bare->GetSubdFace()->UnlinkLoop(loop);
  EXPECT_FALSE(bare->GetSubdFace()->HasSeveralBoundaryEdges()) << "no loop";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceBoundaryTest, IsFlattenedWith_ReadsTheFlattenedLinksBothWays) {
  KyrSubdFace* a = Square(0, 0)->GetSubdFace();
  KyrSubdFace* b = Square(0, 0)->GetSubdFace();
  // Lying in the same place is not enough; the answer is 0 until a link is set.
  EXPECT_EQ(a->IsFlattenedWith(b), 0);
  // The link is set from b alone, yet both directions must answer 1.
  b->SetFlattenedFace(a);
  EXPECT_EQ(a->IsFlattenedWith(b), 1);
  EXPECT_EQ(b->IsFlattenedWith(a), 1);
  b->SetFlattenedFace(nullptr);
  EXPECT_EQ(CodeOf([&] { a->IsFlattenedWith(nullptr); }), 0x2000du);
}

TEST_F(KyrSubdFaceBoundaryTest, RemoveBackAndForthEdges_TakesTheSlitOutOfTheLoop) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  ASSERT_EQ(loop->GetNbEdges(), 6);
  KyrSubdArrayVqEdgeP removed;
  face->GetSubdFace()->RemoveBackAndForthEdges(&removed);
  // The slit's model edge occurs twice in the loop, so 6 edges become 4, but it is reported once.
  ASSERT_EQ(removed.GetCount(), 1);
  EXPECT_EQ(removed[0], brep_.SeamEdge());
  ASSERT_EQ(loop->GetNbEdges(), 4);
  for (KyrSubdBoundingEdge* edge : EdgesOf(face)) EXPECT_NE(edge->GetClass(), brep_.SeamEdge());

  // A plain square has nothing to remove, and a second call on the mended loop neither.
  KyrSubdArrayVqEdgeP none;
  face->GetSubdFace()->RemoveBackAndForthEdges(&none);
  // The result array is optional here; null is accepted.
  Square(4, 4)->GetSubdFace()->RemoveBackAndForthEdges(nullptr);
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(loop->GetNbEdges(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A loop of two edges, out and back along one model edge, is left as it is: only loops of three
// edges or more are looked at.
TEST_F(KyrSubdFaceBoundaryTest, RemoveBackAndForthEdges_LeavesALoopOfTwoEdgesAlone) {
  // The second outline has only two points, so its two edges run along the same segment in
  // opposite directions.
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0),
                                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.5}, {0.75, 0.5}}});
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  ASSERT_EQ(loops[1]->GetNbEdges(), 2);
  KyrSubdBoundingEdge* first = loops[1]->GetFirstEdge();
  ASSERT_EQ(first->GetClass(), loops[1]->GetNextEdgeInDomain(first)->GetClass());
  KyrSubdArrayVqEdgeP removed;
  face->GetSubdFace()->RemoveBackAndForthEdges(&removed);
  EXPECT_EQ(removed.GetCount(), 0);
  EXPECT_EQ(loops[1]->GetNbEdges(), 2);
  // The same first edge pointer shows that the loop was not rebuilt.
  EXPECT_EQ(loops[1]->GetFirstEdge(), first);
  EXPECT_EQ(loops[0]->GetNbEdges(), 4);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceBoundaryTest, ComputeMaxBoundaryGap_OfTightEdgesIsTheResolution) {
  KyrSubdFace* face = Square(0, 0)->GetSubdFace();
  // The resolution is the expected result even though the edges fit tightly, so callers should not
  // wait for zero. Configuration and last argument may be null, but a null factory is refused
  // below.
  EXPECT_DOUBLE_EQ(face->ComputeMaxBoundaryGap(&factory_, nullptr, nullptr),
                   factory_.GetResolution());
  auto* configuration = new KyrSoftwareConfiguration();
  EXPECT_DOUBLE_EQ(face->ComputeMaxBoundaryGap(&factory_, configuration, nullptr),
                   factory_.GetResolution());
  configuration->Release();
  EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1) << "its own session is closed";
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(CodeOf([&] { face->ComputeMaxBoundaryGap(nullptr, nullptr, nullptr); }), 0x2000du);
}

}  // namespace
