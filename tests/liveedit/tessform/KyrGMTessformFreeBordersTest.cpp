// Free borders: on the cube without its face x = 1 (an open shell) the four edges around the
// missing face bound one face each; on the closed cube (a volumic body) nothing is a free border,
// even for a face whose own border is not empty.

#include <gtest/gtest.h>

#include "KyrGMTessformUtilities.h"
#include "liveedit/KyrTessformCubeTestFixture.h"
#include "KyrVqShell.h"

namespace {

class KyrGMTessformFreeBordersTest : public KyrTessformCubeTest {};

TEST_F(KyrGMTessformFreeBordersTest, OpenShellHasThemAVolumicBodyNone) {
  // The closed cube: the bottom's border is its four edges, none of them free.
  KyrListPtrKyrFace bottom = Faces({0});
  KyrListPtrKyrEdge edges, free;
  KyrGMTessformUtilities::GetBorders(F(0), edges);
  ASSERT_EQ(edges.Size(), 4);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFreeBorderEdges(bottom, Body(), free, faces);
  EXPECT_EQ(free.Size(), 0);
  KyrGMTessformUtilities::GetFreeBorderEdges(edges, Body(), free, faces);
  EXPECT_EQ(free.Size(), 0);
  EXPECT_FALSE(KyrGMTessformUtilities::IsBorderEdge(edges[1], &Body()));
  EXPECT_FALSE(KyrGMTessformUtilities::IsFreeBorderFace(F(0), &Body()));
  EXPECT_FALSE(KyrGMTessformUtilities::IsFreeBorderFaces(bottom, Body()));
  KyrListPtrKyrEdge kept = edges;
  KyrGMTessformUtilities::RemoveBorderEdges(kept, &Body());
  EXPECT_EQ(kept, edges);

  // The open shell: its first face, z = 0, has one free edge, (1, 0, 0)-(1, 1, 0).
  KyrGeoFactory factory;
  KyrTestBrep open(factory);
  KyrListPtrKyrCell cells;
  open.MakeOpenShell()->GetAllCells(cells, 2);
  ASSERT_EQ(cells.Size(), 5);
  auto* floor = dynamic_cast<KyrFace*>(cells[1]);
  ASSERT_NE(floor, nullptr);
  KyrBody& body = *open.BodyItf();
  KyrListPtrKyrFace floorList;
  floorList.Append(floor);
  KyrListPtrKyrEdge floorEdges;
  KyrGMTessformUtilities::GetBorders(floor, floorEdges);
  KyrGMTessformUtilities::GetFreeBorderEdges(floorList, body, free, faces);
  ASSERT_EQ(free.Size(), 1);
  ASSERT_EQ(faces.Size(), 1);
  EXPECT_EQ(faces[1], floor);
  EXPECT_TRUE(KyrGMTessformUtilities::IsBorderEdge(free[1], &body));
  EXPECT_TRUE(KyrGMTessformUtilities::IsFreeBorderFace(floor, &body));
  EXPECT_TRUE(KyrGMTessformUtilities::IsFreeBorderFaces(floorList, body));
  KyrGMTessformUtilities::RemoveBorderEdges(floorEdges, &body);
  EXPECT_EQ(floorEdges.Size(), 3);
  EXPECT_EQ(floorEdges.Locate(free[1]), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
