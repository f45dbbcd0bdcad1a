// Connected groups and propagations on the unit cube (faces z = 0, z = 1, y = 0, y = 1, x = 0,
// x = 1; every edge sharp): components without a body, groups with one, faces around faces, the
// propagations among candidates, and the border walked in loop order.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {
// Runs the grouping, neighbourhood and propagation functions on one cube and compares the results
// with counts that follow from its shape: a face shares an edge with four others and none with its
// opposite. The face numbers go in opposite pairs, 0 with 1, 2 with 3 and 4 with 5, and index the
// faces through F and Faces. Functions that answer a list of lists leave the inner lists to the
// caller, so the tests delete them.
constexpr int kBottom = 0, kTop = 1, kFront = 2, kBack = 3, kLeft = 4, kRight = 5;

class CubePropagation : public KyrTessformConfiguredCubeTest {};

TEST_F(CubePropagation, ComponentsAndGroups) {
  struct Row {
    const char* name;
    std::vector<int> faces;
    int components;
  };
  const Row rows[] = {{"AcrossAnEdge", {kBottom, kFront}, 1},
                      {"Opposite", {kBottom, kTop}, 2},
                      {"ThroughAThird", {kBottom, kTop, kLeft}, 1}};
  for (const Row& row : rows) {
    KyrListPtrKyrCell cells;
    KyrListPtrKyrFace faces;
    for (int i : row.faces) {
      cells.Append(F(i));
      faces.Append(F(i));
    }
    KyrListPtrListPOfKyrCell components;
    KyrGMTessformUtilities::GetConnexeComponents(cells, components);
    EXPECT_EQ(components.Size(), row.components) << row.name;
    // The sizes are summed because the number of components alone would not show a face that was
    // lost or put in two of them.
    int total = 0;
    for (KyrListPtrKyrCell* component : components) {
      total += component->Size();
      delete component;
    }
    EXPECT_EQ(total, static_cast<int>(row.faces.size())) << row.name << ": each face once";
    KyrListPtrListPOfKyrFace groups;
    KyrGMTessformUtilities::GetGroupsOfConnexFaces(faces, Body(), groups);
    EXPECT_EQ(groups.Size(), row.components) << row.name;
    for (KyrListPtrKyrFace* group : groups) delete group;
  }
  KyrListPtrKyrCell edge;
  edge.Append(E(o_, x_));
  KyrListPtrListPOfKyrCell components;
  // Edges are refused as input. The list is still walked afterwards, to free any component added
  // before the throw.
  EXPECT_THROW(KyrGMTessformUtilities::GetConnexeComponents(edge, components), KyrError);
  for (KyrListPtrKyrCell* component : components) delete component;

  KyrListPtrKyrFace around;
  // The front adds only the top to the bottom's neighbours, since left and right touch both
  // inputs: six faces less the two inputs leaves four.
  KyrGMTessformUtilities::GetConnectedFaces(Faces({kBottom, kFront}), Body(), around);
  EXPECT_EQ(around.Size(), 4) << "back, left, right and top; not the inputs";
  EXPECT_EQ(around.Locate(F(kBottom)), 0);
  KyrListPtrKyrFace touching;
  // In this form the second list limits the answer: the top is dropped because it has no edge in
  // common with the bottom.
  KyrGMTessformUtilities::GetConnectedFaces(Faces({kBottom}), Faces({kTop, kLeft}), touching);
  EXPECT_EQ(touching, Faces({kLeft}));
  KyrListPtrKyrCell bottom, entire;
  bottom.Append(F(kBottom));
  KyrGMTessformUtilities::GetCellsEntireNBH(bottom, &Body(), entire, true);
  EXPECT_NE(entire.Locate(F(kBottom)), 0) << "the vertex flag brings the input face back";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubePropagation, FacesAmongCandidates) {
  KyrListPtrKyrFace result;
  const KyrListPtrKyrFace candidates = Faces({kFront, kTop, kLeft});
  // The seed comes first, then the candidates as they are reached. The top must be last of the
  // four, since it touches the front and the left but not the bottom.
  KyrGMTessformUtilities::PropagateFacesAmongFaces(
      configuration_, &factory_, Body(), Faces({kBottom}), candidates, result, nullptr, 0, nullptr);
  ASSERT_EQ(result.Size(), 4);
  EXPECT_EQ(result[1], F(kBottom));
  EXPECT_EQ(result[4], F(kTop)) << "the top is reached through a side";
  KyrListPtrKyrEdge stops;
  // This is the edge between bottom and front. The run just below leaves it out, to show that the
  // front and the top are reached when nothing stops the walk.
  stops.Append(E(o_, x_));
  result.RemoveAll();
  KyrGMTessformUtilities::PropagateFacesAmongFaces(configuration_, &factory_, Body(),
                                                   Faces({kBottom}), Faces({kFront, kTop}), result,
                                                   nullptr, 0, nullptr);
  EXPECT_EQ(result, Faces({kBottom, kFront, kTop}));
  result.RemoveAll();
  // With the front cut off the top is lost too, because the front was its only link to the seed
  // among the candidates.
  KyrGMTessformUtilities::PropagateFacesAmongFaces(configuration_, &factory_, Body(),
                                                   Faces({kBottom}), Faces({kFront, kTop}), result,
                                                   &stops, 0, nullptr);
  EXPECT_EQ(result, Faces({kBottom})) << "the only way to the front is a stop edge";
  result.RemoveAll();
  // The same candidates gave four faces with 0 in the place of this 1, so the seed alone shows
  // that sharp edges are no longer crossed.
  KyrGMTessformUtilities::PropagateFacesAmongFaces(
      configuration_, &factory_, Body(), Faces({kBottom}), candidates, result, nullptr, 1, nullptr);
  EXPECT_EQ(result, Faces({kBottom})) << "every edge of the cube is sharp";
  KyrListPtrKyrFace propagated;
  KyrGMTessformUtilities::PropagateFace(configuration_, factory_, *F(kBottom), Body(),
                                        KyrListPtrKyrFace(), propagated);
  EXPECT_NE(propagated.Locate(F(kBottom)), 0) << "the seed is always there";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubePropagation, EdgesAmongCandidates) {
  KyrListPtrKyrEdge bottom;
  // The four edges close a loop through the corners o_, x_, xy_ and y_, so the seed can be left
  // from both of its ends.
  bottom.Append(E(o_, x_));
  bottom.Append(E(x_, xy_));
  bottom.Append(E(y_, xy_));
  bottom.Append(E(o_, y_));
  KyrListPtrKyrEdge seed;
  seed.Append(E(o_, x_));
  struct Row {
    const char* name;
    bool withVertical, branching, stop;
    int size;
  };
  const Row rows[] = {
      {"TheLoopOfTheBottom", false, false, false, 4},
      {"ASplitWithoutBranchingEmptiesTheResult", true, false, false, 0},
      {"ASplitWithBranching", true, true, false, 5},
      {"StopVertices", false, false, true, 3},
  };
  for (const Row& row : rows) {
    // A copy for each row, so that the vertical edge added for one row does not stay for the next.
    KyrListPtrKyrEdge candidates = bottom;
    if (row.withVertical) candidates.Append(E(o_, z_));
    KyrListPtrKyrVertex stops;
    stops.Append(static_cast<KyrVertex*>(brep_.Vertex(y_)->GetInterface()));
    stops.Append(static_cast<KyrVertex*>(brep_.Vertex(xy_)->GetInterface()));
    KyrListPtrKyrEdge result;
    KyrGMTessformUtilities::PropagateEdgesAmongEdges(configuration_, factory_, Body(), seed,
                                                     candidates, result, row.branching,
                                                     row.stop ? &stops : nullptr, 0, nullptr);
    EXPECT_EQ(result.Size(), row.size) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(CubePropagation, BorderInLoopOrder) {
  KyrListPtrListPOfKyrEdge edgeLoops;
  KyrListPtrListPOfKyrFace faceLoops;
  KyrGMTessformUtilities::GetBorderEdgesInLoopOrder(Faces({kBottom}), Body(), edgeLoops, faceLoops);
  ASSERT_EQ(edgeLoops.Size(), 1);
  ASSERT_EQ(faceLoops.Size(), 1);
  const KyrListPtrKyrEdge& loop = *edgeLoops[1];
  ASSERT_EQ(loop.Size(), 3) << "one step per border edge after the first";
  // The face list runs parallel to the edge list, and the one input face borders each of the
  // edges.
  EXPECT_EQ(*faceLoops[1], Faces({kBottom, kBottom, kBottom}));
  // Three edges give two consecutive pairs to check. The last edge is not compared with the first.
  for (int i = 1; i < loop.Size(); ++i)
    EXPECT_TRUE(KyrGMTessformUtilities::AreConnected(*loop[i], *loop[i + 1])) << "step " << i;
  // The inner lists are freed here, but the outer lists keep their one entry each into the next
  // call, so the sizes of 0 below also show that the call empties its outputs.
  delete edgeLoops[1];
  delete faceLoops[1];
  // Each edge of the cube lies between two of the six given faces, so none is left as a border.
  KyrGMTessformUtilities::GetBorderEdgesInLoopOrder(
      Faces({kBottom, kTop, kFront, kBack, kLeft, kRight}), Body(), edgeLoops, faceLoops);
  EXPECT_EQ(edgeLoops.Size(), 0) << "a closed group has no border: nothing at all";
  EXPECT_EQ(faceLoops.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}
}  // namespace
