// Points against an engine volume with a cavity, and the cells that bound it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVolumeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVqduplicateManager.h"

namespace {

using KyrSubdTest::CodeOf;

// A box from 0 to 4 whose volume holds, as inner shell, the shell of a box from 1 to 3: the
// material lies between the two.
class KyrSubdVolumePositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    outer_ = outerBrep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    inner_ = innerBrep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    volume_ = outer_.volumes[0]->GetSubdVolume();
    cavity_ = inner_.shells[0];
    KyrSubdVolume* own = inner_.volumes[0]->GetSubdVolume();
    ASSERT_NE(volume_, nullptr);
    ASSERT_NE(own, nullptr);
    own->RemoveShell(cavity_);
    volume_->AddInnerShell(cavity_, -1);
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  KyrSubdPosition PositionOf(const KyrMathPoint& point) {
    KyrSubdPosition position = KyrSubdPositionUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                        [&](KyrSubdParameters*) { position = volume_->CalculatePosition(point); });
    return position;
  }

  KyrGeoFactory factory_;
  KyrTestBrep outerBrep_{factory_};
  KyrTestBrep innerBrep_{factory_};
  KyrTestBrep::Solid outer_;
  KyrTestBrep::Solid inner_;
  KyrSubdVolume* volume_ = nullptr;
  KyrVqShell* cavity_ = nullptr;
};

struct PointRow {
  const char* name;
  KyrMathPoint point;
  KyrSubdPosition position;
};
void PrintTo(const PointRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumePointTest : public KyrSubdVolumePositionTest,
                               public ::testing::WithParamInterface<PointRow> {};

}  // namespace

// The cavity's shell holds its inside point IN, which the volume turns to OUT; a point on either
// shell is on the boundary.
TEST_P(KyrSubdVolumePointTest, CalculatePosition_OuterShellThenReversedCavity) {
  EXPECT_EQ(PositionOf(GetParam().point), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Points, KyrSubdVolumePointTest,
    ::testing::Values(PointRow{"InTheMaterial", KyrMathPoint(0.5, 0.5, 0.5), KyrSubdPositionIn},
                      PointRow{"InTheCavity", KyrMathPoint(2, 2, 2), KyrSubdPositionOut},
                      PointRow{"OutsideTheBox", KyrMathPoint(5, 2, 2), KyrSubdPositionOut},
                      PointRow{"OnTheOuterShell", KyrMathPoint(0, 2, 2), KyrSubdPositionBoundary},
                      PointRow{"OnTheCavityShell", KyrMathPoint(1, 2, 2), KyrSubdPositionBoundary}),
    [](const ::testing::TestParamInfo<PointRow>& info) { return std::string(info.param.name); });

TEST_F(KyrSubdVolumePositionTest, CalculatePosition_NeedsADomain) {
  KyrVqShell* shell = outer_.shells[0];
  volume_->RemoveShell(cavity_);
  volume_->RemoveShell(shell);
  EXPECT_EQ(CodeOf([&] { PositionOf(KyrMathPoint(2, 2, 2)); }), 0x2000du);
  volume_->AddOuterShell(shell, 1);
  volume_->AddInnerShell(cavity_, -1);
  EXPECT_EQ(PositionOf(KyrMathPoint(2, 2, 2)), KyrSubdPositionOut);
}

// The faces of both shells with their orientation against the volume; asked recursively for
// dimension 1, the edges of the faces come too.
TEST_F(KyrSubdVolumePositionTest, GetBoundaries_FacesOfEveryShellThenTheirEdges) {
  KyrSubdArrayOccurenceP faces;
  KyrSubdArrayBoolean orientations;
  volume_->GetBoundaries(faces, 2, KyrSubdBooleanFalse, &orientations);
  ASSERT_EQ(faces.GetCount(), 12);
  ASSERT_EQ(orientations.GetCount(), 12);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(faces[i], outer_.faces[i]->GetSubdFace()) << i;
    EXPECT_EQ(faces[6 + i], inner_.faces[i]->GetSubdFace()) << i;
    EXPECT_NE(orientations[i], orientations[6 + i]) << "the cavity is seen from outside " << i;
  }

  KyrSubdArrayOccurenceP edges;
  volume_->GetBoundaries(edges, 1, KyrSubdBooleanTrue, nullptr);
  EXPECT_EQ(edges.GetCount(), 12 * 4) << "four edges per face";
  KyrSubdArrayOccurenceP none;
  volume_->GetBoundaries(none, 1, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(none.GetCount(), 0);
}

// Two open full wires that close a chain are joined only once two transfers or more gave the
// volume full wires: a volume that received none keeps both; a missing configuration is the
// internal error.
TEST_F(KyrSubdVolumePositionTest, RepairInvalidFullWires_WaitsForTwoTransfers) {
  KyrVqBody* body = outerBrep_.Body();
  KyrVqWire* first = body->CreateWireInContainer();
  KyrVqWire* second = body->CreateWireInContainer();
  first->AddCellImpl(outerBrep_.Edge(KyrMathPoint(1, 0.5, 0.5), KyrMathPoint(2, 0.5, 0.5)), 1);
  const KyrMathPoint back[3] = {KyrMathPoint(2, 0.5, 0.5), KyrMathPoint(2, 0.6, 0.5),
                                KyrMathPoint(1, 0.5, 0.5)};
  for (int i = 0; i < 2; ++i) second->AddCellImpl(outerBrep_.Edge(back[i], back[i + 1]), 1);
  volume_->AddInsideWire(first);
  volume_->AddInsideWire(second);
  const int before = volume_->GetDomains()->Size();
  auto* configuration = new KyrSoftwareConfiguration();
  volume_->RepairInvalidFullWires(configuration);
  configuration->Release();
  EXPECT_EQ(volume_->GetFullWireCount(), 0);
  EXPECT_EQ(volume_->GetDomains()->Size(), before);
  EXPECT_EQ(CodeOf([&] { volume_->RepairInvalidFullWires(nullptr); }), 0x2000du);
}

// Once two duplications gave the volume its full wires, open wires meeting end to end are
// joined: wires that close a chain become one closed wire and the others leave the volume, two in
// a row become one open wire; three meeting at one vertex are not joined there. The body's
// repair reaches the engine volume of its lump's volume the same way.
TEST_F(KyrSubdVolumePositionTest, RepairInvalidFullWires_JoinsChainsButNotAtABranch) {
  struct Row {
    const char* name;
    std::vector<std::vector<KyrMathPoint>> wires;
    int wiresAfter;
    bool closed;       // the wire left first is closed
    bool throughBody;  // asked of the body (KyrVqBody::RepairInvalidFullWires)
  };
  const KyrMathPoint a(1, 0.5, 0.5), b(3, 0.5, 0.5), c(3, 2, 0.5), d(0.5, 2, 0.5), e(1, 3, 0.5);
  const Row rows[] = {
      {"three wires closing a chain", {{a, b}, {b, c}, {c, a}}, 1, true, false},
      {"three wires at one vertex", {{a, b}, {a, c}, {a, d}}, 3, false, false},
      {"two wires in a row", {{a, b}, {b, e}}, 1, false, false},
      {"three wires closing a chain, through the body", {{a, b}, {b, c}, {c, a}}, 1, true, true},
      {"three wires at one vertex, through the body", {{a, b}, {a, c}, {a, d}}, 3, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep brep{factory_};
    KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
    KyrSubdVolume* volume = box.volumes[0]->GetSubdVolume();
    std::vector<KyrVqWire*> wires;
    for (const std::vector<KyrMathPoint>& points : row.wires) {
      KyrVqWire* wire = brep.Body()->CreateWireInContainer();
      for (size_t i = 0; i + 1 < points.size(); ++i)
        wire->AddCellImpl(brep.Edge(points[i], points[i + 1]),
                          brep.RunsFrom(points[i], points[i + 1]) ? 1 : -1);
      volume->AddInsideWire(wire);
      wires.push_back(wire);
    }
    for (int i = 0; i < 2; ++i) {
      KyrVqduplicateManager manager(brep.Body(), nullptr, KyrVqduplicateManager::kModelKind,
                                    volume, 1, 0);
      ASSERT_EQ(volume->duplicate(brep.Body(), nullptr, &manager), volume);
    }
    ASSERT_EQ(volume->GetFullWireCount(), 2);
    auto* configuration = new KyrSoftwareConfiguration();
    EXPECT_EQ(CodeOf([&] {
                if (row.throughBody)
                  brep.Body()->RepairInvalidFullWires(configuration);
                else
                  volume->RepairInvalidFullWires(configuration);
              }),
              0u);
    configuration->Release();
    std::vector<KyrVqWire*> left;
    for (int i = 0; i < volume->GetDomains()->Size(); ++i)
      if (KyrVqWire* wire = (*volume->GetDomains())[i]->CastToWire()) left.push_back(wire);
    ASSERT_EQ(static_cast<int>(left.size()), row.wiresAfter);
    EXPECT_EQ(left[0]->GetStartVertex() == left[0]->GetEndVertex(), row.closed);
  }
}

// Below the level "FullWires_Support_MultipleEdges" the repair does nothing, even after two
// transfers: two wires in a row stay two.
TEST_F(KyrSubdVolumePositionTest, RepairInvalidFullWires_BelowTheLevelJoinsNothing) {
  const KyrMathPoint a(1, 0.5, 0.5), b(3, 0.5, 0.5), e(1, 3, 0.5);
  KyrTestBrep brep{factory_};
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 4));
  KyrSubdVolume* volume = box.volumes[0]->GetSubdVolume();
  for (const auto& ends : {std::pair{a, b}, std::pair{b, e}}) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(ends.first, ends.second),
                      brep.RunsFrom(ends.first, ends.second) ? 1 : -1);
    volume->AddInsideWire(wire);
  }
  for (int i = 0; i < 2; ++i) {
    KyrVqduplicateManager manager(brep.Body(), nullptr, KyrVqduplicateManager::kModelKind, volume,
                                  1, 0);
    ASSERT_EQ(volume->duplicate(brep.Body(), nullptr, &manager), volume);
  }
  ASSERT_EQ(volume->GetFullWireCount(), 2);
  const int before = volume->GetDomains()->Size();
  auto* configuration = new KyrSoftwareConfiguration();
  configuration->SetOrxLevel("FullWires_Support_MultipleEdges",
                             KyrOrxVersionLevel_FullWires_Support_MultipleEdges - 1);
  EXPECT_EQ(CodeOf([&] { volume->RepairInvalidFullWires(configuration); }), 0u);
  configuration->Release();
  EXPECT_EQ(volume->GetDomains()->Size(), before);
  int wires = 0;
  for (int i = 0; i < volume->GetDomains()->Size(); ++i)
    wires += (*volume->GetDomains())[i]->CastToWire() != nullptr;
  EXPECT_EQ(wires, 2);
}

namespace {

// The six faces of a box [lo, hi] made in its own model, as a set of faces to position.
struct FacesRow {
  const char* name;
  KyrMathPoint lo, hi;
  KyrSubdPosition position;
};
void PrintTo(const FacesRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumeFacesTest : public KyrSubdVolumePositionTest,
                               public ::testing::WithParamInterface<FacesRow> {};

}  // namespace

// Each face of a box is positioned by samples beside its edges; the faces of the cavity lie on
// the volume's boundary. The set of faces, and a skin sharing them, are positioned from a point
// of each face away from its scars (none here: the middle of an edge) to the same answer.
TEST_P(KyrSubdVolumeFacesTest, CalculatePositionOfFaceBySamples_EachFaceOfTheBox) {
  const FacesRow& row = GetParam();
  KyrTestBrep other(factory_);
  const bool cavity = row.lo.GetX() == 1 && row.hi.GetX() == 3;
  KyrTestBrep::Solid box = cavity ? inner_ : other.MakeClosedBox(row.lo, row.hi);
  KyrSubdArrayOccurenceP faces;
  KyrSubdIntersectionSkin skin;
  for (KyrVqFace* face : box.faces) {
    faces.Add(face->GetSubdFace());
    skin.AddBoundingFace(face->GetSubdFace(), KyrSubdBooleanTrue);
  }
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    for (int i = 0; i < faces.GetCount(); ++i) {
      int found = 0;
      EXPECT_EQ(volume_->CalculatePositionOfFaceBySamples(faces[i], found, 0), row.position) << i;
      EXPECT_EQ(found, 1) << i;
    }
    ForgetOwedMembersMet();
    EXPECT_EQ(volume_->CalculateFacesPosition(faces), row.position);
    EXPECT_EQ(volume_->CalculateContainerPosition(&skin), row.position);
    EXPECT_TRUE(NoOwedMemberMet());
  });
  for (int f = 0; f < skin.GetSharedFaces().GetCount(); ++f)
    skin.GetSharedFaces()[f]->SetShared(nullptr);
  skin.GetSharedFaces().Reset();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrSubdVolumeFacesTest,
    ::testing::Values(
        FacesRow{"InTheMaterial", KyrMathPoint(0.2, 0.2, 0.2), KyrMathPoint(0.8, 0.8, 0.8),
                 KyrSubdPositionIn},
        FacesRow{"InTheCavity", KyrMathPoint(1.5, 1.5, 1.5), KyrMathPoint(2.5, 2.5, 2.5),
                 KyrSubdPositionOut},
        FacesRow{"OutsideTheBox", KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6),
                 KyrSubdPositionOut},
        FacesRow{"TheCavityItself", KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3),
                 KyrSubdPositionBoundary}),
    [](const ::testing::TestParamInfo<FacesRow>& info) { return std::string(info.param.name); });

// Outside a subdivision session, or for an empty set, the positions of faces answer as the
// engine does: the internal error, or UNKNOWN; a container that is no skin is refused.
TEST_F(KyrSubdVolumePositionTest, CalculateFacesPosition_NeedsASession) {
  KyrSubdArrayOccurenceP faces;
  faces.Add(inner_.faces[0]->GetSubdFace());
  EXPECT_EQ(CodeOf([&] { volume_->CalculateFacesPosition(faces); }), 0x2000du);
  KyrSubdArrayOccurenceP none;
  KyrSubdPosition position = KyrSubdPositionUnset;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    position = volume_->CalculateFacesPosition(none);
  });
  EXPECT_EQ(position, KyrSubdPositionUnknown);
  EXPECT_EQ(CodeOf([&] {
              KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
                volume_->CalculateContainerPosition(inner_.faces[0]->GetSubdFace());
              });
            }),
            0x2000du);
}

// The point on the first face of the outer shell is looked for away from the scars: without
// scar, the middle of the face's first edge, on the outer box.
TEST_F(KyrSubdVolumePositionTest, PositionPointOnFirstFace_AsksTheFirstFace) {
  KyrMathPoint point(-1, -1, -1);
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1,
                      [&](KyrSubdParameters*) { volume_->PositionPointOnFirstFace(point); });
  EXPECT_TRUE(NoOwedMemberMet());
  const double coordinates[3] = {point.GetX(), point.GetY(), point.GetZ()};
  int onSides = 0, atMiddles = 0;
  for (double c : coordinates) {
    EXPECT_GE(c, 0.0);
    EXPECT_LE(c, 4.0);
    if (c == 0.0 || c == 4.0) ++onSides;
    if (c == 2.0) ++atMiddles;
  }
  EXPECT_EQ(onSides, 2) << "on an edge of the box";
  EXPECT_EQ(atMiddles, 1) << "at the middle of that edge";
}

// A cavity inside the outer shell passes; one that crosses it fails, the pair (outer shell,
// cavity) recorded; a table of shells that names neither leaves the check TRUE.
TEST_F(KyrSubdVolumePositionTest, CheckShellsInclusion_CavitiesLieInsideTheOuterShell) {
  auto check = [&](KyrOrxHashTable* shells, KyrListPtrOf<KyrDomain>* pairs) {
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      result = volume_->CheckShellsInclusion(shells, pairs, 1);
    });
    return result;
  };
  KyrListPtrOf<KyrDomain> pairs;
  EXPECT_EQ(check(nullptr, &pairs), KyrSubdBooleanTrue);
  EXPECT_EQ(pairs.Size(), 0);

  KyrTestBrep crossingBrep(factory_);
  KyrTestBrep::Solid crossing =
      crossingBrep.MakeClosedBox(KyrMathPoint(3, 3, 3), KyrMathPoint(6, 6, 6));
  KyrVqShell* sticking = crossing.shells[0];
  crossing.volumes[0]->GetSubdVolume()->RemoveShell(sticking);
  volume_->AddInnerShell(sticking, -1);
  EXPECT_EQ(check(nullptr, &pairs), KyrSubdBooleanFalse);
  ASSERT_EQ(pairs.Size(), 2);
  EXPECT_EQ(pairs[1], static_cast<KyrDomain*>(outer_.shells[0]->GetInterface()));
  EXPECT_EQ(pairs[2], static_cast<KyrDomain*>(sticking->GetInterface()));

  KyrOrxHashTable others;
  int unrelated = 0;
  others.Insert(&unrelated);
  EXPECT_EQ(check(&others, nullptr), KyrSubdBooleanTrue);
  volume_->RemoveShell(sticking);

  // Two cavities apart from each other are sound; one cavity inside the other is not.
  KyrTestBrep apartBrep(factory_);
  KyrTestBrep::Solid apart =
      apartBrep.MakeClosedBox(KyrMathPoint(3.2, 3.2, 3.2), KyrMathPoint(3.8, 3.8, 3.8));
  apart.volumes[0]->GetSubdVolume()->RemoveShell(apart.shells[0]);
  volume_->AddInnerShell(apart.shells[0], -1);
  KyrListPtrOf<KyrDomain> none;
  EXPECT_EQ(check(nullptr, &none), KyrSubdBooleanTrue);
  EXPECT_EQ(none.Size(), 0);
  volume_->RemoveShell(apart.shells[0]);

  KyrTestBrep nestedBrep(factory_);
  KyrTestBrep::Solid nested =
      nestedBrep.MakeClosedBox(KyrMathPoint(1.5, 1.5, 1.5), KyrMathPoint(2.5, 2.5, 2.5));
  nested.volumes[0]->GetSubdVolume()->RemoveShell(nested.shells[0]);
  volume_->AddInnerShell(nested.shells[0], -1);
  KyrListPtrOf<KyrDomain> inOther;
  EXPECT_EQ(check(nullptr, &inOther), KyrSubdBooleanFalse);
  ASSERT_EQ(inOther.Size(), 2);
  EXPECT_EQ(inOther[1], static_cast<KyrDomain*>(nested.shells[0]->GetInterface()));
  EXPECT_EQ(inOther[2], static_cast<KyrDomain*>(cavity_->GetInterface()));
  volume_->RemoveShell(nested.shells[0]);
}

// A volume without full wire has nothing to move; with one, a transfer that requires a
// receiving volume and has no candidate is refused, and one with candidates reaches the split
// of the wires at their cuttings.
TEST_F(KyrSubdVolumePositionTest, MoveFullWiresToResultVols_NeedsCandidatesForItsWires) {
  KyrVqBody* body = outerBrep_.Body();
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdArrayVolumeP none;
  volume_->MoveFullWiresToResultVols(none, body, 1, configuration);
  EXPECT_EQ(CodeOf([&] { volume_->MoveFullWiresToResultVols(none, nullptr, 1, configuration); }),
            0x2000du);
  KyrVqWire* wire = body->CreateWireInContainer();
  wire->AddCellImpl(outerBrep_.Edge(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(0.5, 0.5, 0.8)), 1);
  wire->VqDone();
  volume_->AddInsideWire(wire);
  EXPECT_EQ(CodeOf([&] { volume_->MoveFullWiresToResultVols(none, body, 1, configuration); }),
            0x2000du);
  // With the volume itself as candidate, the wire, inside the material, comes back as a new wire
  // of one edge and the volume's count of placement runs rises.
  KyrSubdArrayVolumeP candidates;
  candidates.Add(volume_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    volume_->MoveFullWiresToResultVols(candidates, body, 1, configuration);
  });
  EXPECT_EQ(volume_->GetFullWireCount(), 1);
  int wires = 0;
  KyrVqLocatedDomains* domains = volume_->GetDomains();
  for (int i = 0; i < domains->Size(); ++i)
    if (KyrVqWire* held = (*domains)[i] ? (*domains)[i]->CastToWire() : nullptr) {
      ++wires;
      EXPECT_NE(held, wire);
      EXPECT_EQ(held->GetNbCells(), 1);
    }
  EXPECT_EQ(wires, 1);
  configuration->Release();
}

// A volume whose only domain is an inside shell has no shell to answer: the walk ends UNKNOWN,
// which is the internal error.
TEST_F(KyrSubdVolumePositionTest, CalculatePosition_OnlyAnInsideShellIsAnInternalError) {
  KyrVqShell* shell = outer_.shells[0];
  volume_->RemoveShell(cavity_);
  volume_->RemoveShell(shell);
  volume_->AddInsideShell(cavity_);
  EXPECT_EQ(CodeOf([&] { PositionOf(KyrMathPoint(2, 2, 2)); }), 0x2000du);
  volume_->RemoveShell(cavity_);
  volume_->AddOuterShell(shell, 1);
  volume_->AddInnerShell(cavity_, -1);
}

// The square x = 0, 0 <= y <= 4, 2 <= z <= 6 half lies on the box's face x = 0: the point away
// from scars on its first edge (z = 2) is on the boundary, so the first pass decides nothing; the
// second pass samples beside every edge, and those beyond z = 4 lie outside: OUT.
TEST_F(KyrSubdVolumePositionTest, CalculateFacesPosition_BoundaryFirstThenOutBySamples) {
  KyrTestBrep other(factory_);
  KyrVqFace* face = other.MakeFace(KyrMathPoint(0, 0, 2), KyrMathVector(0, 1, 0),
                                   KyrMathVector(0, 0, 1), {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrSubdArrayOccurenceP faces;
  faces.Add(engineFace);
  KyrSubdPosition first = KyrSubdPositionUnset, bySamples = KyrSubdPositionUnset;
  KyrSubdPosition answer = KyrSubdPositionUnset;
  int found = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    KyrMathPoint point;
    ASSERT_EQ(engineFace->EvaluateXYZPointOutOfScar(point, KyrSubdBooleanFalse),
              KyrSubdBooleanTrue);
    first = volume_->CalculatePosition(point);
    bySamples = volume_->CalculatePositionOfFaceBySamples(engineFace, found, 0);
    answer = volume_->CalculateFacesPosition(faces);
  });
  EXPECT_EQ(first, KyrSubdPositionBoundary);
  EXPECT_EQ(bySamples, KyrSubdPositionOut);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(answer, KyrSubdPositionOut);
}
