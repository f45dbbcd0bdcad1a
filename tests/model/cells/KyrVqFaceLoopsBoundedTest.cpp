// Edges in the loops of faces, seen from below: the faces an edge bounds and on which side,
// the border test and the matter side, the bounded-cells iterator of an edge, the cells on one
// side, and a seam edge (one edge used twice in a loop) against an edge shared by two faces.
// Every query runs once on the links made while the model was built in its active body and
// once on the links computed again after the faces left the body's context. Then the completion
// of a face's edges, faces taken into another body's context, and faces in a volume's shell.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// The links as built, or as the body computes them again after an inactivation.
enum class Links { kAsBuilt, kRecomputed };

class KyrVqFaceLoopsBoundedTest : public ::testing::TestWithParam<Links> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  /// Ends the building: with recomputed links, the body leaves its context and the next query
  /// computes its links again.
  void Built() {
    if (GetParam() != Links::kRecomputed) return;
    for (KyrVqFace* face : brep_.Faces()) face->Inactivate(1);
    for (KyrVqFace* face : brep_.Faces()) ASSERT_EQ(face->GetUpwardLinksBody(), nullptr);
    brep_.Reactivate();
  }

  /// The cube's faces and, for each of its 12 edges, the two faces holding it with the edge's
  /// side in each (1 when the face's loop runs along the edge).
  struct CubeEdge {
    KyrVqEdge* edge;
    std::vector<std::pair<KyrVqFace*, short>> faces;
  };
  std::vector<CubeEdge> CubeEdges(const std::array<KyrVqFace*, 6>& cube) {
    // The corners of each face's loop in its order, as MakeUnitCube gives them.
    const KyrMathPoint o(0, 0, 0);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const std::array<std::array<KyrMathVector, 3>, 6> frames = {{{KyrMathVector(0, 0, 0), y, x},
                                                                 {z, x, y},
                                                                 {KyrMathVector(0, 0, 0), x, z},
                                                                 {y, z, x},
                                                                 {KyrMathVector(0, 0, 0), z, y},
                                                                 {x, y, z}}};
    std::vector<CubeEdge> edges;
    for (int f = 0; f < 6; ++f) {
      const KyrMathPoint origin = o + frames[f][0];
      const KyrMathPoint corners[4] = {origin, origin + frames[f][1],
                                       origin + frames[f][1] + frames[f][2], origin + frames[f][2]};
      for (int i = 0; i < 4; ++i) {
        const KyrMathPoint& a = corners[i];
        const KyrMathPoint& b = corners[(i + 1) % 4];
        KyrVqEdge* edge = brep_.Edge(a, b);
        const short side = brep_.RunsFrom(a, b) ? 1 : -1;
        CubeEdge* entry = nullptr;
        for (CubeEdge& e : edges)
          if (e.edge == edge) entry = &e;
        if (!entry) {
          edges.push_back({edge, {}});
          entry = &edges.back();
        }
        entry->faces.emplace_back(cube[f], side);
      }
    }
    return edges;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

INSTANTIATE_TEST_SUITE_P(Links, KyrVqFaceLoopsBoundedTest,
                         ::testing::Values(Links::kAsBuilt, Links::kRecomputed),
                         [](const auto& info) {
                           return std::string(info.param == Links::kAsBuilt ? "AsBuilt"
                                                                            : "Recomputed");
                         });

TEST_P(KyrVqFaceLoopsBoundedTest, CubeEdges_BoundTheirTwoFacesOnOppositeSides) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  const std::vector<CubeEdge> edges = CubeEdges(cube);
  Built();
  ASSERT_EQ(edges.size(), 12u);
  for (const CubeEdge& e : edges) {
    ASSERT_EQ(e.faces.size(), 2u);
    EXPECT_EQ(e.faces[0].second, -e.faces[1].second);
    EXPECT_EQ(e.edge->GetNbBoundedCells(brep_.BodyItf(), 0), 2u);
    EXPECT_EQ(e.edge->GetNbBoundedCells(brep_.BodyItf(), 1), 2u);
    for (KyrVqFace* face : cube) {
      short side = 0;
      KyrDomain* domain = nullptr;
      const bool holds = face == e.faces[0].first || face == e.faces[1].first;
      EXPECT_EQ(e.edge->IsOnBorder(Itf(face), &side, &domain, brep_.BodyItf()), holds);
      if (!holds) continue;
      const short expected = face == e.faces[0].first ? e.faces[0].second : e.faces[1].second;
      EXPECT_EQ(side, expected);
      EXPECT_EQ(e.edge->GetMatterSide(Itf(face)), expected);
      ASSERT_NE(domain, nullptr);
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(domain), KyrTestBrep::Loops(face)[0]);
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrVqFaceLoopsBoundedTest, CubeEdge_IteratorGivesEachFaceWithItsSideAndLoop) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  const std::vector<CubeEdge> edges = CubeEdges(cube);
  Built();
  for (const CubeEdge& e : edges) {
    std::unique_ptr<KyrBoundedCellsIterator> it(
        e.edge->CreateBoundedCellsIterator(brep_.BodyItf()));
    ASSERT_NE(it, nullptr);
    std::vector<std::pair<KyrCell*, short>> found;
    short side = 0;
    KyrDomain* domain = nullptr;
    while (KyrCell* cell = it->Next(&side, &domain)) {
      found.emplace_back(cell, side);
      KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
      ASSERT_NE(face, nullptr);
      EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(domain), KyrTestBrep::Loops(face)[0]);
    }
    ASSERT_EQ(found.size(), 2u);
    for (const auto& [face, expected] : e.faces) {
      const bool listed = (found[0].first == Itf(face) && found[0].second == expected) ||
                          (found[1].first == Itf(face) && found[1].second == expected);
      EXPECT_TRUE(listed);
    }
  }
}

TEST_P(KyrVqFaceLoopsBoundedTest, SeamEdge_OneFaceInModeZeroTwiceInModeOneMatterSideTwo) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqEdge* seam = brep_.SeamEdge();
  KyrVqEdge* side = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  Built();
  EXPECT_EQ(seam->GetNumberOfUpwardLinks(0), 2);
  EXPECT_EQ(seam->GetNbBoundedCells(brep_.BodyItf(), 0), 1u);
  EXPECT_EQ(seam->GetNbBoundedCells(brep_.BodyItf(), 1), 2u);
  EXPECT_EQ(seam->GetMatterSide(Itf(face)), 2);
  short found = 0;
  EXPECT_TRUE(seam->IsOnBorder(Itf(face), &found));
  EXPECT_EQ(found, 2);
  // An edge used once keeps one bounded cell in both modes.
  EXPECT_EQ(side->GetNbBoundedCells(brep_.BodyItf(), 0), 1u);
  EXPECT_EQ(side->GetNbBoundedCells(brep_.BodyItf(), 1), 1u);
  EXPECT_EQ(side->GetMatterSide(Itf(face)), 1);
  // Both uses lie in the one loop: one upper object.
  KyrTopology** cells = nullptr;
  unsigned char* sides = nullptr;
  EXPECT_EQ(seam->GetBoundedCellsAndSides(brep_.BodyItf(), true, cells, true, sides), 1u);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(KyrOrxTopologyImpl::GetImplementVqLoop(cells[0]), KyrTestBrep::Loops(face)[0]);
  delete[] cells;
  delete[] sides;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrVqFaceLoopsBoundedTest, SeamEdge_IteratorAndSidesGiveTheFaceOncePerSide) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqEdge* seam = brep_.SeamEdge();
  Built();
  std::unique_ptr<KyrBoundedCellsIterator> it(seam->CreateBoundedCellsIterator(brep_.BodyItf()));
  std::vector<short> sides;
  short side = 0;
  while (KyrCell* cell = it->Next(&side, nullptr)) {
    EXPECT_EQ(cell, Itf(face));
    sides.push_back(side);
  }
  ASSERT_EQ(sides.size(), 2u);
  EXPECT_EQ(sides[0] * sides[1], -1);
  const std::pair<short, int> onSide[] = {{1, 1}, {-1, 1}, {2, 2}};
  for (const auto& [asked, count] : onSide) {
    KyrListPtrKyrCell cells;
    seam->SensitiveGetBoundedCellsOnSide(asked, brep_.BodyItf(), cells);
    EXPECT_EQ(cells.Size(), count) << "side " << asked;
    for (int i = 1; i <= cells.Size(); ++i) EXPECT_EQ(cells[i], Itf(face));
  }
}

TEST_P(KyrVqFaceLoopsBoundedTest, CubeVertex_LiesOnItsThreeFacesOnly) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  Built();
  // The corner (0,0,0) is on the faces z = 0, y = 0 and x = 0 (0, 2 and 4).
  for (int f = 0; f < 6; ++f) {
    short side = 0;
    const bool on = f % 2 == 0;
    EXPECT_EQ(corner->IsOnBorder(Itf(cube[f]), &side, nullptr, brep_.BodyItf()), on) << f;
    // Two edges of the loop reach it: no single side.
    if (on) {
      EXPECT_EQ(side, 2) << f;
    }
  }
  EXPECT_EQ(corner->GetNbBoundedCells(brep_.BodyItf(), 0), 3u);
  // Through the body's context the corner lies at the start or the end of its edges.
  const KyrMathPoint o(0, 0, 0);
  for (const KyrMathPoint& far :
       {KyrMathPoint(1, 0, 0), KyrMathPoint(0, 1, 0), KyrMathPoint(0, 0, 1)}) {
    short side = 0;
    EXPECT_TRUE(corner->IsOnBorder(Itf(brep_.Edge(o, far)), &side, nullptr, brep_.BodyItf()));
    EXPECT_EQ(side, brep_.RunsFrom(o, far) ? 1 : -1);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_P(KyrVqFaceLoopsBoundedTest, TurnedOverFace_KeepsTheSidesOfItsEdges) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  std::vector<std::pair<KyrVqEdge*, short>> before;
  const std::pair<double, double> corners[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3},
                                               {1, 1}, {1, 2}, {2, 2}, {2, 1}};
  for (int i = 0; i < 8; ++i) {
    const auto& a = corners[i];
    const auto& b = corners[i % 4 == 3 ? i - 3 : i + 1];
    KyrVqEdge* edge =
        brep_.Edge(KyrMathPoint(a.first, a.second, 0), KyrMathPoint(b.first, b.second, 0));
    before.emplace_back(edge, edge->GetMatterSide(Itf(face)));
    EXPECT_TRUE(before.back().second == 1 || before.back().second == -1);
  }
  face->SetGeometryOrientation(-1);
  Built();
  for (const auto& [edge, side] : before) {
    EXPECT_EQ(edge->GetMatterSide(Itf(face)), side);
    // The scan through the body decodes the same side from the edge's use in its loop.
    short scanned = 0;
    EXPECT_TRUE(edge->IsOnBorder(Itf(face), &scanned, nullptr, brep_.BodyItf()));
    EXPECT_EQ(scanned, side);
    std::unique_ptr<KyrBoundedCellsIterator> it(edge->CreateBoundedCellsIterator(brep_.BodyItf()));
    short iterated = 0;
    EXPECT_EQ(it->Next(&iterated, nullptr), Itf(face));
    EXPECT_EQ(iterated, side);
  }
}
}  // namespace

namespace {
class KyrVqFaceLoopsModelTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Completing a face completes its edges: an engine edge curve that carries an edge outside any
// loop goes (the edge survives it), the uses in the loop stay and can no longer be modified.
TEST_F(KyrVqFaceLoopsModelTest, Completion_DropsSupportUsesAndFreezesLoopUses) {
  KyrVqFace* face = brep_.MakeSeamFace();
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  auto* support = new KyrSubdEdgeCurve();
  support->SetIsModifiable(KyrSubdBooleanTrue);
  edge->LinkOccurence(support);
  ASSERT_EQ(edge->GetOccurences().GetCount(), 2);
  face->Completed(1, "Completion", nullptr);
  EXPECT_TRUE(edge->IsFrozen());
  ASSERT_EQ(edge->GetOccurences().GetCount(), 1);
  KyrSubdEdge* use = edge->GetOccurences()[0];
  EXPECT_EQ(use->RetrieveEdgeDomain(), KyrTestBrep::Loops(face)[0]);
  EXPECT_EQ(use->IsModifiable(), KyrSubdBooleanFalse);
  EXPECT_EQ(edge->GetNbBoundedCells(brep_.BodyItf(), 0), 1u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace

namespace {
// Faces taken into the context of another body take their loops, edges and vertices along:
// the edges then bound their faces there, and no longer in the body that made them.
TEST_F(KyrVqFaceLoopsModelTest, ContextOfAnotherBody_CarriesTheEdgesUseByUse) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqBody* other = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  KyrBody* otherItf = static_cast<KyrBody*>(other->GetInterface());
  for (KyrVqFace* face : cube) face->EnsureInverseCache(other, "Test", 0);
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(edge->GetUpwardLinksBody(), other);
  EXPECT_EQ(edge->GetNumberOfUpwardLinks(0), 2);
  EXPECT_EQ(edge->GetNbBoundedCells(otherItf, 0), 2u);
  EXPECT_EQ(edge->GetMatterSide(Itf(cube[0])), -edge->GetMatterSide(Itf(cube[2])));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace

namespace {
// A face in the outer shell of a volume bounds that volume on its side in the shell; an edge
// of the face still bounds the face only.
TEST_F(KyrVqFaceLoopsModelTest, FaceInAShellOfAVolume_BoundsTheVolumeOnItsSide) {
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  KyrVqVolume* volume = brep_.Body()->CreateVolumeInContainer();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  for (KyrVqFace* face : cube) shell->AddCellImpl(face, 1);
  for (KyrVqFace* face : cube) {
    std::unique_ptr<KyrBoundedCellsIterator> it(face->CreateBoundedCellsIterator(brep_.BodyItf()));
    short side = 0;
    KyrDomain* domain = nullptr;
    EXPECT_EQ(it->Next(&side, &domain), Itf(volume));
    EXPECT_EQ(side, 1);
    EXPECT_EQ(domain, shell->GetInterface());
    EXPECT_EQ(it->Next(&side, &domain), nullptr);
    EXPECT_EQ(face->GetMatterSide(Itf(volume)), 1);
  }
  KyrVqEdge* edge = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  EXPECT_EQ(edge->GetNbBoundedCells(brep_.BodyItf(), 0), 2u);
}
}  // namespace
