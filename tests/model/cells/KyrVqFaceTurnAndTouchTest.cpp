// A face turned over in the shell of a cube's volume changes its side there (the volume stays on
// the same side of it), while its current surface and orientation asked again change nothing; a point of an isolated vertex on another
// surface is refused naming the member and the class; the neighbours of a face that shares no
// edge, and of a face at a non-manifold edge; faces touching at one vertex only are connected.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertexInFace.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVolume.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

std::set<KyrCell*> AsSet(const KyrListPtrKyrCell& cells) {
  std::set<KyrCell*> set;
  for (int i = 1; i <= cells.Size(); ++i) set.insert(cells[i]);
  return set;
}

class KyrVqFaceTurnAndTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  KyrVqFace* Square(const KyrMathPoint& origin, double size) {
    return brep_.MakeFace(origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                          {{{0, 0}, {size, 0}, {size, size}, {0, size}}});
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The side of a face in its shell is read from its link and from the shell's record of it; the
// side of the volume on the face combines that side with the face's orientation, so turning the
// face over swaps the first and keeps the second (the matter has not moved).
TEST_F(KyrVqFaceTurnAndTouchTest, TurnedOverInAShell_SwapsItsSideThereOnly) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* face = cube.faces[0];
  KyrVqShell* shell = cube.shells[0];
  KyrVqVolume* volume = cube.volumes[0];
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  const short edgeSide = edge->GetMatterSide(Itf(face));
  auto sideInShell = [&] {
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    face->GetUpwardLink(0, upper, link);
    EXPECT_EQ(upper, shell);
    short recorded = 0;
    EXPECT_GE(shell->GetOrientedFaces().Locate(face, recorded), 0);
    EXPECT_EQ(recorded, link.GetOrientation());
    return recorded;
  };
  ASSERT_EQ(face->GetNumberOfUpwardLinks(0), 1);
  ASSERT_EQ(sideInShell(), 1);
  ASSERT_EQ(face->GetMatterSide(Itf(volume)), 1);

  // The current surface and orientation again: nothing moves.
  KyrSurface* plane = face->GetSurface();
  const unsigned long uses = plane->GetUseCount();
  face->SetSurface(plane, 1);
  face->SetGeometryOrientation(1);
  EXPECT_EQ(face->GetGeometryOrientation(), 1);
  EXPECT_EQ(plane->GetUseCount(), uses);
  EXPECT_EQ(sideInShell(), 1);
  EXPECT_EQ(edge->GetMatterSide(Itf(face)), edgeSide);

  face->SetGeometryOrientation(-1);
  EXPECT_EQ(sideInShell(), -1);
  EXPECT_EQ(face->GetMatterSide(Itf(volume)), 1);
  EXPECT_EQ(edge->GetMatterSide(Itf(face)), edgeSide);
  // The other faces of the shell keep their sides.
  for (std::size_t f = 1; f < cube.faces.size(); ++f) {
    short recorded = 0;
    EXPECT_GE(shell->GetOrientedFaces().Locate(cube.faces[f], recorded), 0);
    EXPECT_EQ(recorded, 1) << f;
  }
  face->SetGeometryOrientation(1);
  EXPECT_EQ(sideInShell(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrVqFaceTurnAndTouchTest, VertexPointOnAnotherSurface_NamesTheMemberAndTheClass) {
  KyrVqFace* face = Square(KyrMathPoint(0, 0, 0), 1);
  KyrVqVertexInFace* isolated =
      KyrOrxTopologyImpl::GetImplementVqVertexInFace(brep_.Body()->CreateVertexInFace());
  ASSERT_NE(isolated, nullptr);
  isolated->SetLocation(2);
  auto* domain = static_cast<KyrDomain*>(isolated->GetInterface());
  face->AddDomain(domain, 2);
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(0.5, 0.5, 1));
  KyrPlane* other = factory_.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                         KyrMathVector(0, 1, 0));
  KyrPointOnSurface* elsewhere = factory_.CreatePointOnSurface(other, KyrSurParam(0.5, 0.5));
  try {
    face->AddBoundingCell(Itf(vertex), 0, domain, elsewhere);
    ADD_FAILURE() << "a point on another surface was accepted";
  } catch (KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009);
    EXPECT_EQ(error.GetParameters(), (std::vector<std::string>{"AddBoundingCell", "KyrVqFace"}));
    error.Flush();
  }
  EXPECT_EQ(isolated->GetPointOnSurface(), nullptr);
}

// A face with a hole, alone in its body, has no neighbour; on the cube with a fin below the
// bottom face, the bottom face lists both other faces of the non-manifold edge.
TEST_F(KyrVqFaceTurnAndTouchTest, Neighbours_NoneWithoutSharedEdgesBothAtANonManifoldEdge) {
  KyrGeoFactory otherFactory;
  KyrTestBrep alone(otherFactory);
  KyrVqFace* holed = alone.MakeFaceWithHole();
  KyrListPtrKyrCell cells;
  EXPECT_EQ(holed->CellNeighbours(alone.BodyItf(), cells), 0);
  EXPECT_EQ(cells.Size(), 0);

  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqFace* fin = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 0, -1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  brep_.Reactivate();
  EXPECT_EQ(cube[0]->CellNeighbours(brep_.BodyItf(), cells), 0);
  const std::set<KyrCell*> found = AsSet(cells);
  EXPECT_EQ(found.size(), static_cast<std::size_t>(cells.Size()));
  EXPECT_EQ(found, (std::set<KyrCell*>{Itf(cube[2]), Itf(cube[3]), Itf(cube[4]), Itf(cube[5]),
                                       Itf(fin)}));
  cells.RemoveAll();
  EXPECT_EQ(fin->CellNeighbours(brep_.BodyItf(), cells), 0);
  EXPECT_EQ(AsSet(cells), (std::set<KyrCell*>{Itf(cube[0]), Itf(cube[2])}));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqFaceTurnAndTouchTest, FacesTouchingAtOneVertex_AreConnected) {
  KyrVqFace* first = Square(KyrMathPoint(0, 0, 0), 1);
  KyrVqFace* second = Square(KyrMathPoint(1, 1, 0), 1);
  KyrVqFace* apart = Square(KyrMathPoint(5, 5, 0), 1);
  EXPECT_TRUE(first->IsConnectedTo(second));
  EXPECT_TRUE(second->IsConnectedTo(first));
  EXPECT_FALSE(first->IsConnectedTo(apart));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace
