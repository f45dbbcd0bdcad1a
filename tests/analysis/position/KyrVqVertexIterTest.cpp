// The radial iterator around vertices of the closed unit cube and of an open shell: the corner
// of the cube gives three edge-face pairs, each face with the shell and its orientation, no edge
// twice; Reset replays the same order; Init starts at the given edge; an open shell's border
// vertex gives a fan from one border edge to the other.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVertex.h"
#include "KyrVertexIterator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexIter.h"

namespace {

struct Visit {
  KyrCell* cell;
  short orientation;
  KyrDomain* domain;
};

std::vector<Visit> WalkAll(KyrVertexIterator& iterator) {
  std::vector<Visit> visits;
  short orientation = 0;
  KyrDomain* domain = nullptr;
  while (KyrCell* cell = iterator.Next(&orientation, &domain))
    visits.push_back({cell, orientation, domain});
  return visits;
}

class KyrVqVertexIterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  std::unique_ptr<KyrVertexIterator> IteratorAt(const KyrMathPoint& corner) {
    KyrVqVertex* vertex = brep_.Vertex(corner);
    return std::unique_ptr<KyrVertexIterator>(vertex->CreateRadialIterator(brep_.BodyItf(), data_));
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTopData data_{nullptr};
};

TEST_F(KyrVqVertexIterTest, CubeCorner_GivesThreeEdgeFacePairsInTheShell) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  const KyrMathPoint corner(0, 0, 0);
  std::unique_ptr<KyrVertexIterator> iterator = IteratorAt(corner);
  ASSERT_NE(iterator, nullptr);
  const std::vector<Visit> visits = WalkAll(*iterator);
  ASSERT_EQ(visits.size(), 6u);
  std::set<KyrCell*> edges, faces;
  KyrDomain* shell = dynamic_cast<KyrDomain*>(cube.shells[0]->GetInterface());
  for (size_t i = 0; i < visits.size(); ++i) {
    EXPECT_EQ(visits[i].domain, shell) << i;
    if (i % 2 == 0) {
      auto* edge = dynamic_cast<KyrEdge*>(visits[i].cell);
      ASSERT_NE(edge, nullptr) << i;
      edges.insert(edge);
      // The corner is where each of its edges starts (the fixture's edges run from the vertex
      // made first).
      EXPECT_TRUE(visits[i].orientation == 1 || visits[i].orientation == -1);
    } else {
      auto* face = dynamic_cast<KyrFace*>(visits[i].cell);
      ASSERT_NE(face, nullptr) << i;
      faces.insert(face);
      EXPECT_EQ(visits[i].orientation, 1) << i;  // every face is outwards in its shell
    }
  }
  EXPECT_EQ(edges.size(), 3u);
  EXPECT_EQ(faces.size(), 3u);
  // Consecutive cells are adjacent: each face holds the edge before it and the one after it.
  for (size_t i = 1; i < visits.size(); i += 2) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(visits[i].cell);
    for (size_t j : {i - 1, (i + 1) % visits.size()}) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(visits[j].cell);
      EXPECT_NE(edge->GetSideOnFace(static_cast<KyrFace*>(face->GetInterface())), 0)
          << "face " << i << " edge " << j;
    }
  }

  iterator->Reset();
  const std::vector<Visit> again = WalkAll(*iterator);
  ASSERT_EQ(again.size(), visits.size());
  for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(again[i].cell, visits[i].cell);

  std::unique_ptr<KyrVertexIterator> copy(iterator->Duplicate());
  copy->Reset();
  EXPECT_EQ(WalkAll(*copy).size(), 6u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A vertex of a wire of the body: each wire edge at the vertex, with null domains; the wire has
// no owning volume, whose null entry the walk passes over. Setting the same vertex again builds
// the same order.
TEST_F(KyrVqVertexIterTest, WireVertex_EachWireEdgeWithoutDomainAndTheSameAfterSetVertex) {
  brep_.MakeWire();
  const KyrMathPoint corner(1, 0, 0);
  std::unique_ptr<KyrVertexIterator> iterator = IteratorAt(corner);
  ASSERT_NE(iterator, nullptr);
  const std::vector<Visit> visits = WalkAll(*iterator);
  ASSERT_EQ(visits.size(), 2u);
  KyrCell* before = static_cast<KyrCell*>(brep_.Edge(KyrMathPoint(0, 0, 0), corner)->GetInterface());
  KyrCell* after =
      static_cast<KyrCell*>(brep_.Edge(corner, KyrMathPoint(1, 1, 0))->GetInterface());
  EXPECT_EQ(std::set<KyrCell*>({visits[0].cell, visits[1].cell}),
            std::set<KyrCell*>({before, after}));
  for (const Visit& visit : visits) {
    EXPECT_EQ(visit.domain, nullptr);
    EXPECT_EQ(visit.orientation, visit.cell == before ? -1 : 1);  // the vertex ends, then starts
  }
  EXPECT_EQ(iterator->Next(), nullptr);

  iterator->SetVertex(static_cast<KyrVertex*>(brep_.Vertex(corner)->GetInterface()),
                      brep_.BodyItf());
  const std::vector<Visit> again = WalkAll(*iterator);
  ASSERT_EQ(again.size(), visits.size());
  for (size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(again[i].cell, visits[i].cell) << i;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Two cubes sharing a face, under a configuration at the newest level (faces in several
// shells): at a corner of the shared face, that face comes once in each shell; every other face
// once, in its own shell.
TEST_F(KyrVqVertexIterTest, FaceOfTwoShells_ListedOncePerShell) {
  const KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  auto* configuration = new KyrSoftwareConfiguration();
  std::vector<Visit> visits;
  {
    const KyrTopData data(configuration);
    std::unique_ptr<KyrVertexIterator> iterator(
        brep_.Vertex(KyrMathPoint(1, 0, 0))->CreateRadialIterator(brep_.BodyItf(), data));
    ASSERT_NE(iterator, nullptr);
    visits = WalkAll(*iterator);
  }
  configuration->Release();
  KyrCell* shared = static_cast<KyrCell*>(cubes.faces[5]->GetInterface());
  std::set<KyrDomain*> sharedIn;
  std::vector<KyrCell*> faces;
  for (const Visit& visit : visits) {
    if (!dynamic_cast<KyrFace*>(visit.cell)) continue;
    faces.push_back(visit.cell);
    if (visit.cell == shared) sharedIn.insert(visit.domain);
  }
  EXPECT_EQ(sharedIn, (std::set<KyrDomain*>{
                          static_cast<KyrDomain*>(cubes.shells[0]->GetInterface()),
                          static_cast<KyrDomain*>(cubes.shells[1]->GetInterface())}));
  EXPECT_EQ(faces.size(), 6u);  // three faces of each cube at the corner, the shared one twice
  EXPECT_EQ(std::set<KyrCell*>(faces.begin(), faces.end()).size(), 5u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Two open shells sharing the face x = 1 and the edge (1,0,0)-(1,1,0) with a square of the plane
// z = 0 each, on either side: at the corner (1, 0, 0) every fan is open. Under the newest levels
// (faces listed once per shell) each shell's fan holds its two faces once: the shared face once
// with each shell, never a second time with the same one; each fan runs from one of its free
// edges to the other.
TEST_F(KyrVqVertexIterTest, OpenShellsSharingAFace_EachFaceOncePerShell) {
  KyrVqFace* shared = brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* left = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* right = brep_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqShell* shells[2] = {brep_.Body()->CreateShellInContainer(3),
                           brep_.Body()->CreateShellInContainer(3)};
  shells[0]->AddCellImpl(shared, 1);
  shells[0]->AddCellImpl(left, -1);
  shells[1]->AddCellImpl(shared, -1);
  shells[1]->AddCellImpl(right, 1);
  for (KyrVqShell* shell : shells)
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  auto itf = [](auto* object) { return static_cast<KyrCell*>(object->GetInterface()); };
  auto domain = [](KyrVqShell* shell) { return static_cast<KyrDomain*>(shell->GetInterface()); };

  auto* configuration = new KyrSoftwareConfiguration();
  std::vector<Visit> visits;
  {
    const KyrTopData data(configuration);
    std::unique_ptr<KyrVertexIterator> iterator(
        brep_.Vertex(KyrMathPoint(1, 0, 0))->CreateRadialIterator(brep_.BodyItf(), data));
    ASSERT_NE(iterator, nullptr);
    visits = WalkAll(*iterator);
  }
  configuration->Release();
  std::vector<std::pair<KyrCell*, KyrDomain*>> faces;
  for (const Visit& visit : visits)
    if (dynamic_cast<KyrFace*>(visit.cell)) faces.emplace_back(visit.cell, visit.domain);
  const std::set<std::pair<KyrCell*, KyrDomain*>> expected = {
      {itf(shared), domain(shells[0])},
      {itf(left), domain(shells[0])},
      {itf(shared), domain(shells[1])},
      {itf(right), domain(shells[1])}};
  const std::set<std::pair<KyrCell*, KyrDomain*>> met(faces.begin(), faces.end());
  EXPECT_EQ(met, expected);
  EXPECT_EQ(faces.size(), 4u) << "no face twice in one shell";
  // Two open fans of two faces, edge, face, edge, face, edge each, one shell each: from a free
  // edge across the shared edge (1,0,0)-(1,1,0) to the other free edge.
  ASSERT_EQ(visits.size(), 10u);
  KyrCell* across = itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  const std::set<KyrCell*> free = {itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 0, 1))),
                                   itf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))),
                                   itf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 0, 0)))};
  for (size_t fan = 0; fan < 2; ++fan) {
    SCOPED_TRACE(fan);
    const Visit* cells = &visits[5 * fan];
    EXPECT_EQ(free.count(cells[0].cell), 1u);
    EXPECT_EQ(cells[2].cell, across);
    EXPECT_EQ(free.count(cells[4].cell), 1u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cells[i].domain, cells[0].domain) << i;
  }
  EXPECT_NE(visits[0].domain, visits[5].domain);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Init with an edge and a face: the edge comes first and the face last.
TEST_F(KyrVqVertexIterTest, InitWithEdgeAndFace_StartsAtTheEdgeAndEndsWithTheFace) {
  brep_.MakeClosedCube();
  std::unique_ptr<KyrVertexIterator> iterator = IteratorAt(KyrMathPoint(0, 0, 0));
  const std::vector<Visit> visits = WalkAll(*iterator);
  ASSERT_EQ(visits.size(), 6u);
  for (size_t start = 0; start < 6; start += 2) {
    auto* edge = dynamic_cast<KyrEdge*>(visits[start].cell);
    auto* face = dynamic_cast<KyrFace*>(visits[(start + 5) % 6].cell);
    iterator->Init(edge, face);
    const std::vector<Visit> again = WalkAll(*iterator);
    ASSERT_EQ(again.size(), 6u);
    EXPECT_EQ(again.front().cell, edge) << start;
    EXPECT_EQ(again.back().cell, face) << start;
  }
}

TEST_F(KyrVqVertexIterTest, OpenShellBorderVertex_GivesOneFanFromBorderToBorder) {
  brep_.MakeOpenShell();
  // (1, 0, 0) lies on the border around the missing face x = 1: two faces meet there.
  std::unique_ptr<KyrVertexIterator> iterator = IteratorAt(KyrMathPoint(1, 0, 0));
  const std::vector<Visit> visits = WalkAll(*iterator);
  ASSERT_EQ(visits.size(), 5u);  // edge, face, edge, face, edge
  EXPECT_NE(dynamic_cast<KyrEdge*>(visits.front().cell), nullptr);
  EXPECT_NE(dynamic_cast<KyrEdge*>(visits.back().cell), nullptr);
  EXPECT_NE(visits.front().cell, visits.back().cell);
}

// With the newest levels (non-manifold rules and faces listed once per shell) a manifold corner
// gives the same umbrella.
TEST_F(KyrVqVertexIterTest, NewestLevels_GiveTheSameUmbrellaAtTheCorner) {
  brep_.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    std::unique_ptr<KyrVertexIterator> iterator(
        brep_.Vertex(KyrMathPoint(1, 1, 1))->CreateRadialIterator(brep_.BodyItf(), data));
    EXPECT_TRUE(dynamic_cast<KyrVqVertexIter*>(iterator.get())->IsNonManifold());
    const std::vector<Visit> visits = WalkAll(*iterator);
    ASSERT_EQ(visits.size(), 6u);
    std::set<KyrCell*> cells;
    for (const Visit& visit : visits) cells.insert(visit.cell);
    EXPECT_EQ(cells.size(), 6u);
  }
  configuration->Release();
}

// With stabilisation the order does not depend on the order in which the vertex stores its
// uses.
TEST_F(KyrVqVertexIterTest, Stabilized_OrderIgnoresTheStorageOfTheUses) {
  brep_.MakeClosedCube();
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 0, 1));
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    auto walk = [&]() {
      std::unique_ptr<KyrVertexIterator> iterator(
          vertex->CreateRadialIterator(brep_.BodyItf(), data));
      dynamic_cast<KyrVqVertexIter*>(iterator.get())->SetGeometricallyStabilize(true);
      std::vector<KyrCell*> cells;
      for (const Visit& visit : WalkAll(*iterator)) cells.push_back(visit.cell);
      return cells;
    };
    const std::vector<KyrCell*> first = walk();
    ASSERT_EQ(first.size(), 6u);
    KyrSubdArrayMemVertexP& uses = vertex->GetSubdVertices();
    for (int i = 0, j = uses.GetCount() - 1; i < j; ++i, --j) std::swap(uses[i], uses[j]);
    EXPECT_EQ(walk(), first);
    for (int i = 0, j = uses.GetCount() - 1; i < j; ++i, --j) std::swap(uses[i], uses[j]);
  }
  configuration->Release();
}

// A face of the closed cube turned over on its plane (its geometry orientation and so its loops
// and its orientation in the shell reversed) leaves the solid as it was: at each corner of that
// face the stabilised order is the one of the cube as made, without any error. One row per face
// of the cube (in the order MakeUnitCube makes them).
struct TurnedFaceRow {
  const char* name;
  int face;
};
void PrintTo(const TurnedFaceRow& row, std::ostream* os) { *os << row.name; }

class KyrVqVertexIterTurnedFaceTest : public KyrVqVertexIterTest,
                                      public ::testing::WithParamInterface<TurnedFaceRow> {};

TEST_P(KyrVqVertexIterTurnedFaceTest, Stabilized_OrderOfTheCubeAtEachCornerOfTheTurnedFace) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqFace* turned = cube.faces[static_cast<size_t>(GetParam().face)];
  auto* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    auto walk = [&](KyrVqVertex* vertex) {
      std::unique_ptr<KyrVertexIterator> iterator(
          vertex->CreateRadialIterator(brep_.BodyItf(), data));
      dynamic_cast<KyrVqVertexIter*>(iterator.get())->SetGeometricallyStabilize(true);
      std::vector<KyrCell*> cells;
      for (const Visit& visit : WalkAll(*iterator)) cells.push_back(visit.cell);
      return cells;
    };
    KyrListPtrKyrCell corners;
    turned->GetAllCells(corners, 0);
    ASSERT_EQ(corners.Size(), 4);
    std::vector<std::vector<KyrCell*>> made;
    for (int i = 1; i <= corners.Size(); ++i)
      made.push_back(walk(KyrOrxTopologyImpl::GetImplementVqVertex(corners[i])));
    const short orientation = turned->GetGeometryOrientation();
    turned->SetGeometryOrientation(static_cast<short>(-orientation));
    for (int i = 1; i <= corners.Size(); ++i) {
      SCOPED_TRACE(i);
      std::vector<KyrCell*> again;
      EXPECT_NO_THROW(again = walk(KyrOrxTopologyImpl::GetImplementVqVertex(corners[i])));
      EXPECT_EQ(again, made[static_cast<size_t>(i - 1)]);
      EXPECT_EQ(again.size(), 6u);
    }
    turned->SetGeometryOrientation(orientation);
  }
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, KyrVqVertexIterTurnedFaceTest,
    ::testing::Values(TurnedFaceRow{"Bottom", 0}, TurnedFaceRow{"Top", 1},
                      TurnedFaceRow{"Front", 2}, TurnedFaceRow{"Back", 3},
                      TurnedFaceRow{"Left", 4}, TurnedFaceRow{"Right", 5}),
    [](const ::testing::TestParamInfo<TurnedFaceRow>& info) {
      return std::string(info.param.name);
    });

TEST_F(KyrVqVertexIterTest, NextWithoutVertex_RaisesTheInternalError) {
  KyrVqVertexIter iterator(data_);
  try {
    iterator.Next();
    ADD_FAILURE() << "no error";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20012);
  }
}

}  // namespace
