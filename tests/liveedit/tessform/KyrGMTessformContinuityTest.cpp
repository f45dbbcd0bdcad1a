// Continuity read from the topology model's sharpness: on the unit cube every edge is sharp; on
// two cubes side by side the two bottoms meet smoothly along their common edge.

#include <gtest/gtest.h>

#include <initializer_list>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {
// Positions in Solid::faces. With two cubes the faces of the second follow those of the first, so
// its bottom is at 0 + 6 = 6.
constexpr int kBottom = 0, kTop = 1, kFront = 2, kLeft = 4;

// Supplies a configuration and a brep for the continuity calls. Static utilities take the
// configuration as an argument, while a KyrGMTessformUtilities object is given it once, at
// construction.
class Continuity : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  // The configuration is given up by Release, not delete. TearDown runs before the fixture's
  // members are destroyed, so the factory and the brep still exist at this point.
  void TearDown() override { configuration_->Release(); }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
  KyrListPtrKyrFace Faces(const KyrTestBrep::Solid& solid, std::initializer_list<int> indices) const {
    KyrListPtrKyrFace list;
    for (int i : indices) list.Append(Itf(solid.faces[static_cast<size_t>(i)]));
    return list;
  }
  // Finds an edge by its two end points. The tests compare the result by pointer with edges the
  // utilities return, so it has to give the edge of the body itself and not an equal one.
  KyrEdge* E(KyrTestBrep& brep, const KyrMathPoint& a, const KyrMathPoint& b) {
    return static_cast<KyrEdge*>(brep.Edge(a, b)->GetInterface());
  }
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The continuity codes as these tests show them: 1 for a sharp edge, 2 for a smooth one, 0 when
// there is no edge to judge, as with an empty list or two faces without a common edge.
TEST_F(Continuity, OnACubeEverythingIsSharp) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrBody* body = brep_.BodyItf();
  const KyrMathPoint o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
  KyrEdge* edge = E(brep_, o, x);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration_, body, edge, nullptr), 1);
  KyrListPtrKyrEdge edges;
  edges.Append(edge);
  edges.Append(E(brep_, o, y));
  // Both edges are sharp, so the flag makes no difference here: true and false both give 1.
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration_, body, edges, true, nullptr), 1);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration_, body, edges, false, nullptr), 1);
  EXPECT_EQ(KyrGMTessformUtilities::GetEdgeContinuity(configuration_, body, KyrListPtrKyrEdge(),
                                                      true, nullptr),
            0);
  // Asking for 2 keeps neither sharp edge; asking for 1 keeps both, in the order given, since
  // whole lists are compared.
  KyrListPtrKyrEdge matching;
  KyrGMTessformUtilities::GetEdgesMatchingContinuity(configuration_, body, edges, 2, matching, nullptr);
  EXPECT_EQ(matching.Size(), 0);
  KyrGMTessformUtilities::GetEdgesMatchingContinuity(configuration_, body, edges, 1, matching, nullptr);
  EXPECT_EQ(matching, edges);

  EXPECT_EQ(KyrGMTessformUtilities::GetFrontierContinuity(configuration_, Faces(cube, {kBottom}),
                                                          Faces(cube, {kFront}), false, nullptr),
            1);
  EXPECT_EQ(KyrGMTessformUtilities::GetFrontierContinuity(configuration_, Faces(cube, {kBottom}),
                                                          Faces(cube, {kTop}), true, nullptr),
            0)
      << "no common edge";

  KyrGMTessformUtilities utilities(configuration_);
  KyrListPtrKyrEdge found;
  // The three faces meet at the origin and share three edges, one per pair. Their other edges have
  // just one of these faces beside them, so they are borders and not internal.
  utilities.GetInternalSharpEdges(Faces(cube, {kBottom, kFront, kLeft}), found);
  EXPECT_EQ(found.Size(), 3);
  // The list still holds the three sharp edges when passed in, so a size of 0 shows that the call
  // empties it first.
  KyrGMTessformUtilities::GetInternalSmoothEdges(Faces(cube, {kBottom, kFront, kLeft}), found,
                                                 configuration_);
  EXPECT_EQ(found.Size(), 0);
  // The opposite of the internal search: what counts are the edges between the given faces and the
  // rest of the body, here the four sides of the bottom square.
  utilities.GetSharpBorders(Faces(cube, {kBottom}), *body, found);
  EXPECT_EQ(found.Size(), 4);
  KyrListPtrKyrEdge smooth;
  utilities.GetSmoothBorders(Faces(cube, {kBottom}), *body, smooth);
  EXPECT_EQ(smooth.Size(), 0);
  KyrListPtrKyrFace connected;
  // Top is offered as a candidate but has no edge in common with bottom, so only front is
  // returned.
  utilities.GetConnectedFacesProvidedSharpness(Faces(cube, {kBottom}), Faces(cube, {kFront, kTop}),
                                               1, connected);
  EXPECT_EQ(connected, Faces(cube, {kFront}));
  connected.RemoveAll();
  utilities.GetConnectedFacesProvidedSharpness(Faces(cube, {kBottom}), Faces(cube, {kFront}), 2,
                                               connected);
  EXPECT_EQ(connected.Size(), 0);
  EXPECT_EQ(KyrGMTessformUtilities::GetNbSharpVertices(Itf(cube.faces[kBottom])), 4);
  KyrListPtrKyrFace across;
  // This overload takes the body in place of a candidate list, so the neighbours are looked for
  // among the faces of the whole cube.
  utilities.GetConnectedFacesProvidedSharpness(Faces(cube, {kBottom}), *body, 1, across);
  EXPECT_EQ(across.Size(), 4) << "the four sides, each across a sharp edge";
  across.RemoveAll();
  utilities.GetConnectedFacesProvidedSharpness(Faces(cube, {kBottom}), *body, 2, across);
  EXPECT_EQ(across.Size(), 0);
  utilities.GetConnectedFacesProvidedConvexity(Faces(cube, {kBottom}), *body, 1, across);
  EXPECT_EQ(across.Size(), 4) << "a box's edges are convex";
  KyrListPtrKyrFace all;
  // Here the search goes on from the faces it finds: bottom reaches the four sides and they reach
  // top, which makes 1 + 4 + 1 = 6 with the starting face counted. With continuity 2 it cannot
  // leave the start.
  utilities.GetAllConnectedFacesProvidedSharpness(Itf(cube.faces[kBottom]), *body, 1, all);
  EXPECT_EQ(all.Size(), 6);
  all.RemoveAll();
  utilities.GetAllConnectedFacesProvidedSharpness(Itf(cube.faces[kBottom]), *body, 2, all);
  EXPECT_EQ(all.Size(), 1) << "the face alone";
  KyrListPtrKyrFace adjacent;
  KyrGMTessformUtilities::GetSmoothAdjacentFaces(configuration_, Faces(cube, {kBottom}), *body,
                                                 adjacent, nullptr, nullptr);
  EXPECT_EQ(adjacent.Size(), 0);

  KyrListPtrKyrEdge walked;
  // The starting edge is itself part of the result, so a walk that cannot go on still returns one
  // entry.
  KyrGMTessformUtilities::PropagateEdgeOnFaces(configuration_, *edge, Faces(cube, {kBottom, kFront}),
                                               *body, walked);
  ASSERT_EQ(walked.Size(), 1) << "sharp corners stop the walk at once";
  EXPECT_EQ(walked[1], edge);
  KyrListPtrListPOfKyrEdge sides;
  // The list made here passes to the call, which deletes it, so the test must not keep a pointer
  // to it. Slot 1 stays as null and four sides follow, 1 + 4 = 5.
  sides.Append(new KyrListPtrKyrEdge);
  utilities.GetSmoothSides(Faces(cube, {kBottom}), *body, sides);
  ASSERT_EQ(sides.Size(), 5) << "the list held is deleted and left null, then one side per edge";
  EXPECT_EQ(sides[1], nullptr);
  // Slot 1 is null, and delete on a null pointer does nothing, so the loop needs no test for it.
  for (KyrListPtrKyrEdge* side : sides) delete side;
  KyrListPtrKyrEdge one, two, three;
  one.Append(edge);
  // The array holds pointers to three output lists owned by the test. The first starts with an
  // edge in it, to show that the lists are emptied even when the answer is false.
  KyrListPtrKyrEdge* const three_sides[3] = {&one, &two, &three};
  EXPECT_FALSE(utilities.IsThreeSidedFace(Itf(cube.faces[kBottom]), body, three_sides))
      << "a square has four sides";
  EXPECT_EQ(one.Size(), 0) << "emptied";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(Continuity, CoplanarBottomsMeetSmoothly) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  // The cubes lie side by side along x, so these two faces are both in the plane z = 0 and meet at
  // x = 1.
  const KyrListPtrKyrFace bottoms = Faces(cubes, {0, 6});
  KyrListPtrKyrEdge smooth;
  KyrGMTessformUtilities::GetInternalSmoothEdges(bottoms, smooth, configuration_);
  ASSERT_EQ(smooth.Size(), 1);
  // The common edge runs from (1,0,0) to (1,1,0). It is the only edge with both bottoms beside it,
  // so the other bottom edges do not appear.
  EXPECT_EQ(smooth[1], E(brep_, KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  EXPECT_EQ(KyrGMTessformUtilities::GetFrontierContinuity(configuration_, Faces(cubes, {0}),
                                                          Faces(cubes, {6}), true, nullptr),
            2);
  KyrGMTessformUtilities utilities(configuration_);
  KyrListPtrKyrEdge sharp;
  utilities.GetInternalSharpEdges(bottoms, sharp);
  EXPECT_EQ(sharp.Size(), 0);
  KyrEdge* first = E(brep_, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdge* second = E(brep_, KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0));
  KyrListPtrKyrEdge walked;
  // From (0,0,0)-(1,0,0) the walk passes the vertex (1,0,0) and goes straight on to (2,0,0),
  // because the face beyond, the second bottom, is in the given list.
  KyrGMTessformUtilities::PropagateEdgeOnFaces(configuration_, *first, bottoms, *brep_.BodyItf(),
                                               walked);
  ASSERT_EQ(walked.Size(), 2) << "the two collinear front edges of the bottoms";
  EXPECT_EQ(walked[2], second);
  // Same start, but the second bottom is left out, so the next edge lies on no given face. The
  // list came in with two edges and ends with one, so earlier results are dropped.
  KyrGMTessformUtilities::PropagateEdgeOnFaces(configuration_, *first, Faces(cubes, {0}),
                                               *brep_.BodyItf(), walked);
  EXPECT_EQ(walked.Size(), 1) << "only the edges of the given faces are walked";
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
