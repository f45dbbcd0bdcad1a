// Shells of faces of a body, in the body's upward context: the closed test over the faces'
// boundaries, the sides that the engine faces keep for their shells, inversion and ownership.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

using Square = std::vector<std::vector<std::pair<double, double>>>;
const Square kUnitSquare{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

class KyrVqShellBrepTest : public ::testing::Test {
 public:
  void SetUp() override { KyrOrxnullHooks::Reset(); }

  KyrVqShell* NewShell() { return brep_.Body()->CreateShellInContainer(3); }
  /// The unit square of z = 0 with normal +z.
  KyrVqFace* Up() { return brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kUnitSquare); }
  /// The same square with normal -z, running over the same edges the other way.
  KyrVqFace* Down() { return brep_.MakeFace({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, kUnitSquare); }
  /// `ups` faces Up and `downs` faces Down, alternating while both last.
  std::vector<KyrVqFace*> UpsAndDowns(int ups, int downs) {
    std::vector<KyrVqFace*> faces;
    while (ups > 0 || downs > 0) {
      if (ups-- > 0) faces.push_back(Up());
      if (downs-- > 0) faces.push_back(Down());
    }
    return faces;
  }
  /// Half `half` (0 or 1) of Down, cut along the diagonal from (0, 0) to (1, 1).
  KyrVqFace* DownTriangle(int half) {
    const Square triangles[2] = {{{{0, 0}, {1, 0}, {1, 1}}}, {{{0, 0}, {1, 1}, {0, 1}}}};
    return brep_.MakeFace({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, triangles[half]);
  }
  static KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

  KyrTestBrep& Brep() { return brep_; }

 protected:
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

struct ClosedRow {
  const char* name;
  std::vector<KyrVqFace*> (*faces)(KyrVqShellBrepTest&);
  bool closed;
};
void PrintTo(const ClosedRow& row, std::ostream* os) { *os << row.name; }

class KyrVqShellClosedTest : public KyrVqShellBrepTest,
                             public ::testing::WithParamInterface<ClosedRow> {};

TEST_P(KyrVqShellClosedTest, IsClosed_EveryEdgeMetAnEvenNumberOfTimes) {
  KyrVqShell* shell = NewShell();
  for (KyrVqFace* face : GetParam().faces(*this)) shell->AddCellImpl(face, 1);
  EXPECT_EQ(shell->IsClosed(), GetParam().closed);
  EXPECT_EQ(static_cast<KyrShell*>(shell->GetInterface())->IsClosed(), GetParam().closed ? 1 : 0);
  EXPECT_EQ(shell->GetClosedCache(), KyrVqShell::kClosedUnknown);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shells, KyrVqShellClosedTest,
    ::testing::Values(
        ClosedRow{"UnitCube",
                  [](KyrVqShellBrepTest& t) {
                    auto cube = t.Brep().MakeUnitCube();
                    return std::vector<KyrVqFace*>(cube.begin(), cube.end());
                  },
                  true},
        ClosedRow{"CubeLessOneFace",
                  [](KyrVqShellBrepTest& t) {
                    auto cube = t.Brep().MakeUnitCube();
                    return std::vector<KyrVqFace*>(cube.begin(), cube.end() - 1);
                  },
                  false},
        ClosedRow{"TwoFacesSharingAllEdges",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Up(), t.Down()};
                  },
                  true},
        ClosedRow{"EdgesUsedThreeTimes",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Up(), t.Down(), t.Up()};
                  },
                  false},
        ClosedRow{"OneFace", [](KyrVqShellBrepTest& t) { return std::vector<KyrVqFace*>{t.Up()}; },
                  false},
        // Two faces over each edge of the square and two over the others: a non-manifold
        // meeting that is even.
        ClosedRow{"EdgesUsedFourTimes",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Up(), t.Down(), t.Up(), t.Down()};
                  },
                  true},
        // More meetings than a shell usually has (72 and 68): every edge met 18 or 17 times.
        ClosedRow{"NineSquaresEachWay",
                  [](KyrVqShellBrepTest& t) { return t.UpsAndDowns(9, 9); }, true},
        ClosedRow{"NineSquaresUpEightDown",
                  [](KyrVqShellBrepTest& t) { return t.UpsAndDowns(9, 8); }, false},
        // The two cubes' eleven faces in one shell: the wall between them stands on four edges
        // met three times each.
        ClosedRow{"TwoCubesWithTheirWall",
                  [](KyrVqShellBrepTest& t) { return t.Brep().MakeTwoCubes().faces; }, false},
        // The square under two triangles: their diagonal is met once by each.
        ClosedRow{"SquareUnderTwoTriangles",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Up(), t.DownTriangle(0), t.DownTriangle(1)};
                  },
                  true},
        // Without the second triangle, its two sides of the square and the diagonal are free.
        ClosedRow{"SquareUnderOneTriangle",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Up(), t.DownTriangle(0)};
                  },
                  false},
        // The slit of the seam face is met twice by its one loop.
        ClosedRow{"SeamFaceOverASquare",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Brep().MakeSeamFace(), t.Down()};
                  },
                  true},
        ClosedRow{"SeamFaceAlone",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Brep().MakeSeamFace()};
                  },
                  false},
        // A vertex-in-face domain is located full: its vertex is not counted.
        ClosedRow{"VertexInFaceOverASquare",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{t.Brep().MakeVertexInFace().face, t.Down()};
                  },
                  true},
        // A face whose only loop lies inside it (one edge used both ways, a wire bounding
        // nothing): nothing is met.
        ClosedRow{"FaceBoundedByAWireOnly",
                  [](KyrVqShellBrepTest& t) {
                    KyrVqFace* face =
                        t.Brep().MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 1}}});
                    KyrTestBrep::Loops(face).at(0)->SetLocation(2);
                    return std::vector<KyrVqFace*>{face};
                  },
                  true},
        // A face reversed on its plane walks its loop backwards: the same edges are met.
        ClosedRow{"FaceReversedOnItsPlaneOverASquare",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{
                        t.Brep().MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kUnitSquare, -1),
                        t.Down()};
                  },
                  true},
        ClosedRow{"FaceReversedOnItsPlaneAlone",
                  [](KyrVqShellBrepTest& t) {
                    return std::vector<KyrVqFace*>{
                        t.Brep().MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kUnitSquare, -1)};
                  },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrVqShellBrepTest, RemovingAFace_OpensTheShell) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* up = Up();
  KyrVqFace* down = Down();
  shell->AddCellImpl(up, 1);
  shell->AddCellImpl(down, 1);
  ASSERT_TRUE(shell->IsClosed());
  shell->RemoveCellImpl(down, 0);
  EXPECT_FALSE(shell->IsClosed());
}

// The edges of a loop lying inside a face (located full) bound nothing and are not counted.
TEST_F(KyrVqShellBrepTest, EdgesOfAFullLoop_AreNotCounted) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* holed = brep_.MakeFaceWithHole();
  KyrVqFace* under =
      brep_.MakeFace({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  shell->AddCellImpl(holed, 1);
  shell->AddCellImpl(under, 1);
  EXPECT_FALSE(shell->IsClosed());
  KyrVqLoop* hole = KyrTestBrep::Loops(holed).at(1);
  hole->SetLocation(2);
  EXPECT_TRUE(shell->IsClosed());
}

// A loop held compact is expanded by the walk, which then meets its edges as before.
TEST_F(KyrVqShellBrepTest, CompactLoops_AreExpandedAndCounted) {
  KyrVqShell* shell = NewShell();
  for (KyrVqFace* face : brep_.MakeUnitCube()) {
    shell->AddCellImpl(face, 1);
    KyrTestBrep::Loops(face).at(0)->CompactDefinition();
  }
  for (int i = 1; i <= shell->GetNbFaces(); ++i)
    ASSERT_EQ(KyrTestBrep::Loops(shell->GetFaceImpl(i)).at(0)->IsCompactFirstEdge(), 1);
  EXPECT_TRUE(shell->IsClosed());
  for (int i = 1; i <= shell->GetNbFaces(); ++i)
    EXPECT_EQ(KyrTestBrep::Loops(shell->GetFaceImpl(i)).at(0)->IsCompactFirstEdge(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqShellBrepTest, FrozenShell_ComputesOnceThenAnswersFromItsCache) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* up = Up();
  shell->AddCellImpl(up, 1);
  shell->AddCellImpl(Down(), 1);
  shell->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(shell->IsClosed());
  EXPECT_EQ(shell->GetClosedCache(), 1);
  // The answer now comes from the cache, even though a face left behind its back.
  shell->ClearStateBits(KyrOrxObject::kFrozen1);
  const_cast<KyrVqOrientedFaces&>(shell->GetOrientedFaces()).Remove(up, 0);
  EXPECT_TRUE(shell->IsClosed());
  shell->RemoveCellImpl(shell->GetFaceImpl(1), 0);
  EXPECT_EQ(shell->GetClosedCache(), KyrVqShell::kClosedUnknown);
  EXPECT_FALSE(shell->IsClosed());
}

TEST_F(KyrVqShellBrepTest, FrozenShellOfAVolume_IsClosedWithoutComputing) {
  KyrVqShell* shell = NewShell();
  shell->AddCellImpl(Up(), 1);
  KyrVqVolume* volume = brep_.Body()->CreateVolumeInContainer();
  shell->SetFederator(volume->GetSubdVolume());
  shell->SetStateBits(KyrOrxObject::kFrozen1);
  EXPECT_TRUE(shell->IsClosed());
  EXPECT_EQ(shell->GetClosedCache(), KyrVqShell::kClosedUnknown);
  shell->ClearStateBits(KyrOrxObject::kFrozen1);
  EXPECT_FALSE(shell->IsClosed());
}

TEST_F(KyrVqShellBrepTest, FacesInContext_KeepTheShellOnTheirSide) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* up = Up();
  KyrVqFace* down = Down();
  shell->AddCellImpl(up, 1);
  shell->AddCellImpl(down, -1);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), shell);
  EXPECT_EQ(down->GetSubdFace()->GetRightShell(), shell);
  EXPECT_EQ(up->GetNumberOfUpwardLinks(0), 1);

  shell->Invert();
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), nullptr);
  EXPECT_EQ(up->GetSubdFace()->GetRightShell(), shell);
  EXPECT_EQ(down->GetSubdFace()->GetLeftShell(), shell);
  EXPECT_EQ(down->GetSubdFace()->GetRightShell(), nullptr);
  KyrVqTopology* upper = nullptr;
  KyrVqLinkType link;
  up->GetUpwardLink(0, upper, link);
  EXPECT_EQ(upper, shell);
  EXPECT_EQ(link, KyrVqLinkType::Oriented(-1));

  shell->RemoveCellImpl(up, 0);
  EXPECT_EQ(up->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(up->GetSubdFace()->GetRightShell(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A face turned over against its surface stays where it was in its shells: each shell stores the
// opposite orientation, reports the same one, and the engine face's sides follow.
TEST_F(KyrVqShellBrepTest, FaceTurnedOver_KeepsItsReportedOrientationInItsShells) {
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  KyrVqFace* up = Up();
  first->AddCellImpl(up, 1);
  second->AddCellImpl(up, -1);
  up->SetGeometryOrientation(-1);
  short stored = 0;
  KyrVqFace* held = nullptr;
  first->GetOrientedFaces().Access(0, held, stored);
  EXPECT_EQ(stored, -1);
  second->GetOrientedFaces().Access(0, held, stored);
  EXPECT_EQ(stored, 1);
  short reported = 0;
  first->GetCellImpl(1, &reported);
  EXPECT_EQ(reported, 1);
  second->GetCellImpl(1, &reported);
  EXPECT_EQ(reported, -1);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), second);
  EXPECT_EQ(up->GetSubdFace()->GetRightShell(), first);
  KyrVqTopology* upper = nullptr;
  KyrVqLinkType link;
  for (int i = 0; i < up->GetNumberOfUpwardLinks(0); ++i) {
    up->GetUpwardLink(i, upper, link);
    EXPECT_EQ(link, KyrVqLinkType::Oriented(upper == first ? -1 : 1)) << i;
  }
  // The links still match the shells: each face leaves its shell cleanly.
  first->RemoveCellImpl(up, 0);
  second->RemoveCellImpl(up, 0);
  EXPECT_EQ(up->GetNumberOfUpwardLinks(0), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The activation scan walks the shell's faces with their links: a shell moved into the context
// of another body takes its faces along, each with its shell link and its side.
TEST_F(KyrVqShellBrepTest, ActivationInAnotherBody_GivesTheFacesTheirShellLinks) {
  KyrVqShell* shell = NewShell();
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  for (KyrVqFace* face : cube) shell->AddCellImpl(face, -1);
  KyrVqBody* other = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  shell->EnsureInverseCache(other, "Test", 0);
  EXPECT_EQ(shell->GetUpwardLinksBody(), other);
  for (KyrVqFace* face : cube) {
    EXPECT_EQ(face->GetUpwardLinksBody(), other);
    ASSERT_EQ(face->GetNumberOfUpwardLinks(0), 1);
    KyrVqTopology* upper = nullptr;
    KyrVqLinkType link;
    face->GetUpwardLink(0, upper, link);
    EXPECT_EQ(upper, shell);
    EXPECT_EQ(link, KyrVqLinkType::Oriented(-1));
    EXPECT_EQ(face->GetSubdFace()->GetRightShell(), shell);
  }
  KyrListPtrKyrCell faces;
  shell->GetAllCells(faces, 2);
  EXPECT_EQ(faces.Size(), 6);
  EXPECT_TRUE(shell->IsClosed());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The outer shell of a volume of the body: the volume's upward link makes its engine volume the
// shell's federator, and the faces enter through the volume with their sides.
TEST_F(KyrVqShellBrepTest, CubeAsOuterShellOfAVolume_HasTheVolumeAsFederator) {
  KyrVqVolume* volume = brep_.Body()->CreateVolumeInContainer();
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(1);
  volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
  EXPECT_EQ(shell->GetFederator(), volume->GetSubdVolume());
  EXPECT_EQ(shell->GetOriVsFederator(), 1);
  for (KyrVqFace* face : brep_.MakeUnitCube()) volume->AddBoundingCellImpl(face, 1, shell, nullptr);
  EXPECT_EQ(volume->GetSubdVolume()->GetNbFaces(), 6);
  EXPECT_TRUE(shell->IsClosed());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // Without the cached federator the volume that owns the shell still answers.
  shell->SetFederator(nullptr);
  EXPECT_EQ(shell->GetFederator(), volume->GetSubdVolume());
}

// Inverting a shell turns over only its own entries among the faces' upward links: the entry of
// another shell stays, and a face the shell holds on both sides keeps one entry on each side.
TEST_F(KyrVqShellBrepTest, InvertedShell_TurnsOverOnlyItsOwnUpwardLinks) {
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  KyrVqFace* shared = Up();
  KyrVqFace* sheet = Down();
  first->AddCellImpl(shared, 1);
  second->AddCellImpl(shared, -1);
  first->AddCellImpl(sheet, 1);
  first->AddCellImpl(sheet, -1);
  auto linkSides = [](KyrVqFace* face) {
    std::vector<std::pair<KyrVqTopology*, KyrVqLinkType>> links;
    for (int i = 0; i < face->GetNumberOfUpwardLinks(0); ++i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      face->GetUpwardLink(i, upper, link);
      links.emplace_back(upper, link);
    }
    return links;
  };
  const auto sheetBefore = linkSides(sheet);
  first->Invert();
  const std::vector<std::pair<KyrVqTopology*, KyrVqLinkType>> sharedAfter = {
      {first, KyrVqLinkType::Oriented(-1)}, {second, KyrVqLinkType::Oriented(-1)}};
  EXPECT_EQ(linkSides(shared), sharedAfter);
  EXPECT_EQ(linkSides(sheet), sheetBefore);
  ASSERT_EQ(sheetBefore.size(), 2u);
  EXPECT_NE(sheetBefore[0].second, sheetBefore[1].second);
  first->Invert();
  const std::vector<std::pair<KyrVqTopology*, KyrVqLinkType>> sharedBack = {
      {first, KyrVqLinkType::Oriented(1)}, {second, KyrVqLinkType::Oriented(-1)}};
  EXPECT_EQ(linkSides(shared), sharedBack);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqShellBrepTest, InvertShell_TurnsTheFaceOverInItsShellsOnly) {
  KyrVqShell* shell = NewShell();
  KyrVqFace* up = Up();
  shell->AddCellImpl(up, 1);
  up->InvertShell();
  EXPECT_EQ(up->GetGeometryOrientation(), 1);
  short reported = 0;
  shell->GetCellImpl(1, &reported);
  EXPECT_EQ(reported, -1);
  EXPECT_EQ(up->GetSubdFace()->GetRightShell(), shell);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), nullptr);
}

// A face in two shells on the same side: when the first leaves, the side goes to the second.
TEST_F(KyrVqShellBrepTest, SideOfARemovedShell_GoesToTheNextShellOfThatSide) {
  KyrVqShell* first = NewShell();
  KyrVqShell* second = NewShell();
  KyrVqFace* up = Up();
  first->AddCellImpl(up, 1);
  second->AddCellImpl(up, 1);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), second);
  second->RemoveCellImpl(up, 0);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), first);
  first->RemoveCellImpl(up, 0);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), nullptr);
}

TEST_F(KyrVqShellBrepTest, Owns_FacesByTheirLinksAndOtherCellsByInclusion) {
  KyrVqShell* shell = NewShell();
  const std::array<KyrVqFace*, 6> cube = brep_.MakeUnitCube();
  for (int i = 0; i < 5; ++i) shell->AddCellImpl(cube[i], i % 2 == 0 ? 1 : -1);
  short orientation = 0;
  EXPECT_EQ(shell->Owns(Itf(cube[1]), &orientation), 1);
  EXPECT_EQ(orientation, -1);
  EXPECT_EQ(shell->Owns(Itf(cube[5]), &orientation), 0);
  EXPECT_EQ(orientation, 2);
  KyrVqEdge* bottomEdge = brep_.Edge({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(shell->Owns(Itf(bottomEdge), &orientation), 1);
  EXPECT_EQ(orientation, 2);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqShellBrepTest, RepairUpwardLinksOfFaces_StrictOrKeepingOrSetting) {
  KyrVqShell* shell = NewShell();
  KyrVqShell* other = NewShell();
  KyrVqFace* up = Up();
  shell->AddCellImpl(up, 1);
  up->GetSubdFace()->SetLeftShell(other);
  EXPECT_THROW(shell->RepairUpwardLinksOfFaces(1, 0), KyrSubdInternalError);
  EXPECT_THROW(shell->RepairUpwardLinksOfFaces(0, 1), KyrSubdInternalError);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), other);
  shell->RepairUpwardLinksOfFaces(0, 0);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), shell);
  up->GetSubdFace()->SetLeftShell(nullptr);
  shell->RepairUpwardLinksOfFaces(0, 1);
  EXPECT_EQ(up->GetSubdFace()->GetLeftShell(), shell);
  shell->RepairUpwardLinksOfFaces(1, 1);
}

}  // namespace
