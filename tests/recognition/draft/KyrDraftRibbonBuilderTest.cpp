// Draft pieces, the grouping of draft pieces into ribbons, the pulling-direction toolbox and the
// attribute and keyed data that the draft agents put on draft manifolds.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrDraftRecognizer.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftRibbonBuilder.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathConstants.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

// Radians in one degree. The pieces hold their angles in radians, so the grouping tests scale by
// this: 1.05 * kDeg is about 0.0183.
constexpr double kDeg = KyrPI / 180.0;
using Utils = KyrGMLiveDraftUtilities;
using Builder = KyrGMLiveDraftRibbonBuilder;

// Holds a closed cube and three registers of the pieces that Piece() makes: container_, pieces_
// and seeds_ receive the same pointers in creation order. The Builder grouping functions read
// pieces_, while the toolbox calls and the builder itself read seeds_, which holds the same
// objects under their seed type. Grouping results go to groups_, which TearDown frees.
class KyrDraftPiecesTest : public ::testing::Test {
 protected:
  // The two derived fixtures call this first, because they build their live body from the cube's
  // body and index faces_. The owed-member record and the null hooks are cleared here so that what
  // a test later checks was caused by that test.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    solid_ = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid_.faces)
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
  }
  // The grouping functions hand over newly made lists, so they are deleted here, after the test
  // body. Entries may be null, as after a grouping that finds no usable piece, and deleting null
  // does nothing. Kyr lists count from 1, unlike the std::vector faces_, which counts from 0.
  void TearDown() override {
    for (int i = 1; i <= groups_.Size(); ++i) delete groups_[i];
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // Makes a piece with just the data a test wants: nullopt leaves the angle or direction unset
  // instead of storing a default, and a negative face gives an empty rep. The neutral numbers are
  // positions in faces_. Detection 1 is what the tests below treat as logical, 2 as geometric.
  KyrGMLiveDraftPiece* Piece(int face, std::optional<double> angle,
                             std::optional<KyrMathDirection> direction,
                             std::initializer_list<int> neutral = {}, int detection = 2) {
    KyrListPtrKyrFace rep;
    if (face >= 0) rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(1, rep);
    if (angle) piece->SetAngle(*angle);
    if (direction) piece->SetPullingDirection(*direction);
    KyrListPtrKyrCell cells;
    for (int n : neutral) cells.Append(faces_[n]);
    // Called even when the list is empty; such a piece still answers false to HasNeutralCells, as
    // the first test checks.
    piece->SetNeutralCells(cells);
    piece->SetDetectionType(detection);
    container_.AddRecogPrimitive(piece);
    pieces_.Append(piece);
    seeds_.Append(piece);
    return piece;
  }

  // Must stay declared before brep_, whose initialiser uses it: members are built in declaration
  // order and destroyed in reverse, so the factory also outlives the brep.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  std::vector<KyrFace*> faces_;
  KyrDRepSeedsContainer container_;
  KyrListPtrKyrGMLiveDraftPiece pieces_;
  KyrListPtrKyrDRepSeed seeds_;
  // Freed by TearDown, so a test must not delete these lists itself. The lists of neutral cells
  // that some groupings also return are not covered and need their own loop in the test.
  KyrListPtrListPOfKyrGMLiveDraftPiece groups_;
};

TEST_F(KyrDraftPiecesTest, Piece_DataQueriesAndCompleteness) {
  KyrGMLiveDraftPiece* piece = Piece(0, std::nullopt, std::nullopt);
  KyrListPtrKyrFace rep;
  piece->GetRep(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], faces_[0]);
  // Start values that no setter has written, so that the check for 7.0 further down shows that a
  // failed query leaves its output alone.
  double angle = 7.0;
  KyrMathDirection direction(0, 1, 0);
  KyrListPtrKyrCell cells;
  EXPECT_FALSE(piece->HasAngle(angle));
  EXPECT_FALSE(piece->HasPullingDirection(direction));
  EXPECT_FALSE(piece->HasNeutralCells(cells));
  EXPECT_EQ(cells.Size(), 0);
  EXPECT_EQ(angle, 7.0);
  EXPECT_FALSE(piece->IsComplete());
  KyrListPtrKyrCell neutral;
  neutral.Append(faces_[1]);
  piece->SetData(0.1, KyrMathDirection(0, 0, 1), neutral);
  EXPECT_TRUE(piece->IsComplete());
  piece->DeletePullingDirection();
  EXPECT_FALSE(piece->IsComplete());
  EXPECT_EQ(piece->GetAsDraftPiece(), piece);
  // 5 is not kept as an iso direction and reads back as 0, whereas the 2 set in the builder test
  // at the end comes through to the result.
  piece->SetIsoParDir(5);
  EXPECT_EQ(piece->GetIsoParDir(), 0);
  // The same face is added twice and must be stored once.
  piece->AppendPullingDirectionSourceFace(faces_[2]);
  piece->AppendPullingDirectionSourceFace(faces_[2]);
  KyrListPtrKyrFace sources;
  piece->GetPullingDirectionSourceFaces(sources);
  EXPECT_EQ(sources.Size(), 1);
}

TEST_F(KyrDraftPiecesTest, Piece_ProvisionalDataAndCompatibility) {
  KyrGMLiveDraftPiece* piece = Piece(0, std::nullopt, std::nullopt);
  EXPECT_FALSE(piece->ResolveProvisionalData(0.01, 1e-9)) << "no proposal";
  piece->AppendProvisionalData(0.10, KyrMathDirection(0, 0, 1));
  // The angles differ by 0.004 and the directions by about 0.001 rad, both under the 0.01 passed
  // to the resolve call, so the proposals agree and the angle becomes their mean, (0.10 + 0.104) /
  // 2 = 0.102.
  piece->AppendProvisionalData(0.104, KyrMathDirection(0, 0.001, 1));
  ASSERT_TRUE(piece->ResolveProvisionalData(0.01, 1e-9));
  double angle = 0.0;
  KyrMathDirection direction;
  ASSERT_TRUE(piece->HasAngle(angle));
  ASSERT_TRUE(piece->HasPullingDirection(direction));
  EXPECT_NEAR(angle, 0.102, 1e-12);
  EXPECT_NEAR(direction.GetZ(), 1.0, 1e-6);
  // A successful resolve uses up its proposals. The next two are therefore judged against each
  // other and not against the earlier pair.
  EXPECT_EQ(piece->GetNbProvisionalData(), 0);
  piece->AppendProvisionalData(0.3, KyrMathDirection(0, 0, 1));
  // 0.3 and 0.1 lie 0.2 apart, twenty times the tolerance, so resolving fails and the earlier
  // 0.102 must survive.
  piece->AppendProvisionalData(0.1, KyrMathDirection(0, 0, 1));
  EXPECT_FALSE(piece->ResolveProvisionalData(0.01, 1e-9)) << "proposals that disagree";
  ASSERT_TRUE(piece->HasAngle(angle));
  EXPECT_NEAR(angle, 0.102, 1e-12) << "the piece keeps its data";

  // Against the piece's 0.102 this angle is 0.003 away: within 0.01 but outside 0.001. The last
  // argument of IsCompatible adds the comparison of neutral cells, which fails here because this
  // piece has face 2 and the first piece has none.
  KyrGMLiveDraftPiece* other = Piece(1, 0.105, KyrMathDirection(0, 0, 1), {2});
  EXPECT_TRUE(piece->IsCompatible(other, 0.01, false));
  EXPECT_FALSE(piece->IsCompatible(other, 0.01, true)) << "neutral cells differ";
  EXPECT_FALSE(piece->IsCompatible(other, 0.001, false));
  EXPECT_FALSE(piece->IsCompatible(nullptr, 0.01, false));
}

TEST_F(KyrDraftPiecesTest, Grouping_ByAngleSortsAndMergesWithinTheTolerance) {
  Piece(0, 1.12 * kDeg, std::nullopt);
  Piece(1, 1.0 * kDeg, std::nullopt);
  Piece(2, 1.05 * kDeg, std::nullopt);
  Piece(3, std::nullopt, std::nullopt);  // no angle: left out
  KyrRawColldouble angles;
  ASSERT_EQ(Builder::GroupDraftPiecesByAngle(pieces_, 0.1 * kDeg, groups_, angles), 0);
  ASSERT_EQ(groups_.Size(), 2);
  ASSERT_EQ(angles.Size(), 2);
  EXPECT_EQ(groups_[1]->Size(), 2);
  EXPECT_EQ(groups_[2]->Size(), 1);
  EXPECT_NEAR(angles[1], 1.025 * kDeg, 1e-12);
  EXPECT_NEAR(angles[2], 1.12 * kDeg, 1e-12);
}

// A piece goes before the first one whose angle is not smaller: pieces of equal angles come out
// in the reverse of their input order, and the group's angle is the mean of its first and last.
TEST_F(KyrDraftPiecesTest, Grouping_ByAngleEqualAnglesInReverseInputOrder) {
  KyrGMLiveDraftPiece* first = Piece(0, 1.0 * kDeg, std::nullopt);
  KyrGMLiveDraftPiece* second = Piece(1, 1.0 * kDeg, std::nullopt);
  // Insertion runs: first; then second ahead of first, whose angle is not smaller; then this one
  // ahead of both. The sorted order is smaller, second, first, and the gap of 0.5 degrees exceeds
  // the tolerance of 0.1, which splits off the smaller one.
  KyrGMLiveDraftPiece* smaller = Piece(2, 0.5 * kDeg, std::nullopt);
  KyrRawColldouble angles;
  ASSERT_EQ(Builder::GroupDraftPiecesByAngle(pieces_, 0.1 * kDeg, groups_, angles), 0);
  ASSERT_EQ(groups_.Size(), 2);
  ASSERT_EQ(groups_[1]->Size(), 1);
  EXPECT_EQ((*groups_[1])[1], smaller);
  ASSERT_EQ(groups_[2]->Size(), 2);
  EXPECT_EQ((*groups_[2])[1], second);
  EXPECT_EQ((*groups_[2])[2], first);
  EXPECT_NEAR(angles[2], 1.0 * kDeg, 1e-12);
}

TEST_F(KyrDraftPiecesTest, Grouping_ByDirectionMakesAtMost99Groups) {
  for (int i = 0; i < 100; ++i) {
    // Neighbouring directions are 3.6 degrees, about 0.063 rad, apart, well over the tolerance of
    // 0.01, so no two join and 100 groups would be due. The limit stops at 99. The pieces have no
    // face because the cube has six and the grouping looks at directions.
    const double a = 2.0 * KyrPI * i / 100.0;
    Piece(-1, 0.1, KyrMathDirection(std::cos(a), std::sin(a), 0.0));
  }
  Piece(-1, 0.1, std::nullopt);
  KyrListValKyrMathDirection directions;
  ASSERT_EQ(Builder::GroupDraftPiecesByDirection(pieces_, 0.01, groups_, directions), 0);
  EXPECT_EQ(groups_.Size(), 99);
  EXPECT_EQ(directions.Size(), 99);
}

TEST_F(KyrDraftPiecesTest, Grouping_ByDirectionJoinsNearDirectionsWithTheirSum) {
  Piece(0, 0.1, KyrMathDirection(0, 0, 1));
  // About 0.001 rad from z, so it joins the first piece. The sum of the two unit vectors,
  // normalised, points halfway between them, which gives the x of 0.0005 expected below.
  Piece(1, 0.1, KyrMathDirection(0.001, 0, 1));
  Piece(2, 0.1, KyrMathDirection(0, 0, -1));
  KyrListValKyrMathDirection directions;
  ASSERT_EQ(Builder::GroupDraftPiecesByDirection(pieces_, 0.01, groups_, directions), 0);
  ASSERT_EQ(groups_.Size(), 2) << "antiparallel directions are apart";
  // The order of the groups is not part of what is tested, so the pair is found by its size.
  int near = groups_[1]->Size() == 2 ? 1 : 2;
  EXPECT_NEAR(directions[near].GetX(), 0.0005, 1e-6);
}

// The lists {4, 5} and {5, 4} count as equal, while {4} stays apart although it is contained in
// both. Pieces without neutral cells share a group of their own, marked by a null list at the same
// position in cells. Groups come in the order in which their first piece appears.
TEST_F(KyrDraftPiecesTest, Grouping_ByNeutralCellsComparesSets) {
  Piece(0, 0.1, KyrMathDirection(0, 0, 1), {4, 5});
  Piece(1, 0.1, KyrMathDirection(0, 0, 1), {5, 4});
  Piece(2, 0.1, KyrMathDirection(0, 0, 1));
  Piece(3, 0.1, KyrMathDirection(0, 0, 1), {4});
  Piece(4, 0.1, KyrMathDirection(0, 0, 1));
  KyrListPtrListPOfKyrCell cells;
  ASSERT_EQ(Builder::GroupDraftPiecesByNeutralCells(pieces_, groups_, cells), 0);
  ASSERT_EQ(groups_.Size(), 3);
  EXPECT_EQ(groups_[1]->Size(), 2);
  EXPECT_EQ(groups_[2]->Size(), 2);
  EXPECT_EQ(cells[2], nullptr) << "the group of pieces without neutral cells";
  EXPECT_EQ(groups_[3]->Size(), 1);
  // These lists belong to the caller and TearDown does not know them. The null entry of the group
  // without neutral cells needs no special case.
  for (int i = 1; i <= cells.Size(); ++i) delete cells[i];
}

TEST_F(KyrDraftPiecesTest, Grouping_ByDraftDataIntersectsThePartitions) {
  const KyrMathDirection z(0, 0, 1), x(1, 0, 0);
  // By angle, the piece on face 3 stands apart; by direction, the one on face 2; by neutral cells,
  // the one on face 5. Two pieces share a group when all three partitions put them together, which
  // leaves {0, 1}, {2}, {3} and {5}: four groups.
  Piece(0, 0.1, z, {4});
  Piece(1, 0.1, z, {4});
  Piece(2, 0.1, x, {4});
  Piece(3, 0.3, z, {4});
  Piece(5, 0.1, z, {2});
  KyrRawColldouble angles;
  KyrListValKyrMathDirection directions;
  KyrListPtrListPOfKyrCell cells;
  ASSERT_EQ(Builder::GroupDraftPiecesByDraftData(pieces_, nullptr, nullptr, 0.01, 0.01, groups_,
                                                 angles, directions, cells),
            0);
  ASSERT_EQ(groups_.Size(), 4);
  ASSERT_EQ(angles.Size(), 4);
  ASSERT_EQ(directions.Size(), 4);
  ASSERT_EQ(cells.Size(), 4);
  // The sizes are added up because the order of the groups is left open; five shows that the
  // intersection neither loses a piece nor lists one twice.
  int sizes = 0;
  for (int i = 1; i <= groups_.Size(); ++i) sizes += groups_[i]->Size();
  EXPECT_EQ(sizes, 5);
  for (int i = 1; i <= cells.Size(); ++i) delete cells[i];
}

// ---- the pulling-direction toolbox ----

TEST_F(KyrDraftPiecesTest, Utilities_SnapToCardinalDirectionsAndPlanes) {
  struct Row {
    const char* name;
    KyrMathVector in;
    double tolerance;
    bool snapped;
    KyrMathVector out;
  };
  const double s = 1.0 / std::sqrt(2.0);
  // (1, 1, 0) is 45 degrees, 0.785 rad, from both X and Y. With a tolerance of 1.0 both qualify
  // and X is taken, so candidates are tried in order. With 0.1 neither qualifies and the direction
  // keeps its normalised value (s, s, 0).
  const Row directionRows[] = {
      {"first candidate within the tolerance wins", {1, 1, 0}, 1.0, true, {1, 0, 0}},
      {"near -Z", {0.001, 0, -1}, 0.01, true, {0, 0, -1}},
      {"too far from every axis", {1, 1, 0}, 0.1, false, {s, s, 0}},
  };
  for (const Row& row : directionRows) {
    SCOPED_TRACE(row.name);
    KyrMathDirection d(row.in);
    EXPECT_EQ(Utils::SnapDirectionToCardinalDirection(d, row.tolerance), row.snapped);
    EXPECT_NEAR(d.GetX(), row.out.GetX(), 1e-12);
    EXPECT_NEAR(d.GetY(), row.out.GetY(), 1e-12);
    EXPECT_NEAR(d.GetZ(), row.out.GetZ(), 1e-12);
  }
  KyrMathDirection atTolerance(1, 0, 0);
  const double angle = 0.2;
  atTolerance = KyrMathDirection(std::cos(angle), std::sin(angle), 0);
  // The tolerance is measured from the stored direction and not written as 0.2, because rounding
  // in cos and sin could put the direction slightly to either side. The comparison is strict:
  // equal does not snap.
  EXPECT_FALSE(Utils::SnapDirectionToCardinalDirection(
      atTolerance, Utils::AngleBetween(atTolerance.GetVector(), KyrMathVector(1, 0, 0))))
      << "a direction exactly at the tolerance is not snapped";

  // This direction rises 0.01 / sqrt(2), about 0.007 rad, out of the XY plane, less than 0.05. Its
  // z is cleared and the rest normalised, giving (s, s, 0).
  KyrMathDirection plane(1, 1, 0.01);
  EXPECT_TRUE(Utils::SnapDirectionToCardinalPlane(plane, 0.05));
  EXPECT_NEAR(plane.GetZ(), 0.0, 1e-12);
  EXPECT_NEAR(plane.GetX(), s, 1e-12);
  // An axis already lies in a cardinal plane, so the call returns true without moving it: true
  // means that the direction is on a plane, not that it changed.
  KyrMathDirection axis(0, 0, 1);
  EXPECT_TRUE(Utils::SnapDirectionToCardinalPlane(axis, 0.05)) << "perpendicular to X";
  EXPECT_EQ(axis, KyrMathDirection(0, 0, 1));
}

TEST_F(KyrDraftPiecesTest, Utilities_SortPullingDirections) {
  KyrListValKyrMathDirection in, out;
  Utils::SortPullingDirections(in, 0.01, out);
  EXPECT_EQ(out.Size(), 0);
  for (int i = 0; i < 3; ++i) in.Append(KyrMathDirection(0, 0, 1));
  Utils::SortPullingDirections(in, 0.01, out);
  ASSERT_EQ(out.Size(), 1);
  EXPECT_NEAR(out[1].GetZ(), 1.0, 1e-12);

  KyrListValKyrMathDirection opposite;
  opposite.Append(KyrMathDirection(0, 0, 1));
  opposite.Append(KyrMathDirection(0, 0, -1));
  // out still holds the result of the previous call. The size of 2 shows that the function empties
  // it before filling it.
  Utils::SortPullingDirections(opposite, 0.01, out);
  ASSERT_EQ(out.Size(), 2);
  EXPECT_EQ(out[1], KyrMathDirection(0, 0, -1)) << "equal keys: the later input first";
  EXPECT_EQ(out[2], KyrMathDirection(0, 0, 1));

  KyrListValKyrMathDirection many;
  for (int i = 0; i < 120; ++i) {
    // Steps of 3 degrees, about 0.052 rad, exceed the tolerance, so no two of the 120 merge and
    // the same limit of 99 applies as in the builder's grouping by direction.
    const double a = 2.0 * KyrPI * i / 120.0;
    many.Append(KyrMathDirection(std::cos(a), std::sin(a), 0));
  }
  Utils::SortPullingDirections(many, 0.01, out);
  EXPECT_EQ(out.Size(), 99);
}

TEST_F(KyrDraftPiecesTest, Utilities_GroupPiecesByPullingDirection) {
  // Comes before any piece that has a direction, so there is no group it could join; it must not
  // turn up in a later one either.
  KyrGMLiveDraftPiece* before = Piece(0, 0.1, std::nullopt);
  KyrGMLiveDraftPiece* opener = Piece(1, 0.1, KyrMathDirection(0, 0, 1));
  Piece(2, 0.1, std::nullopt);  // after the opener: dropped
  KyrGMLiveDraftPiece* near = Piece(3, 0.1, KyrMathDirection(0, 0.001, 1));
  KyrGMLiveDraftPiece* far = Piece(4, 0.1, KyrMathDirection(0, 0, -1));
  KyrListValKyrMathDirection references;
  Utils::GroupDraftPiecesByPullingDirection(seeds_, 0.01, groups_, references);
  ASSERT_EQ(groups_.Size(), 2);
  ASSERT_EQ(references.Size(), 2);
  // near is second in the group, which also shows that the directionless piece between them was
  // passed over. near lies about 0.001 rad from the opener, far is antiparallel to it and opens
  // its own group.
  EXPECT_EQ((*groups_[1])[1], opener);
  EXPECT_EQ((*groups_[1])[2], near);
  EXPECT_EQ(groups_[2]->Size(), 1);
  EXPECT_EQ((*groups_[2])[1], far);
  // Unlike GroupDraftPiecesByDirection, which returns the normalised sum, this function keeps the
  // first direction unchanged, however many pieces join.
  EXPECT_EQ(references[1], KyrMathDirection(0, 0, 1)) << "the reference is the opener's";
  for (KyrListPtrKyrGMLiveDraftPiece* group : groups_) EXPECT_EQ(group->Locate(before), 0);

  // Without any direction the references are emptied and no group list remains, so code that walks
  // groups_ afterwards must accept null entries.
  KyrListPtrKyrDRepSeed none;
  none.Append(before);
  Utils::GroupDraftPiecesByPullingDirection(none, 0.01, groups_, references);
  EXPECT_EQ(references.Size(), 0);
  for (int i = 1; i <= groups_.Size(); ++i) EXPECT_EQ(groups_[i], nullptr);
}

TEST_F(KyrDraftPiecesTest, Utilities_LogicalDraftDataIgnoresGeometricPieces) {
  Piece(0, 0.2, KyrMathDirection(1, 0, 0), {}, 2);
  Piece(1, 0.3, std::nullopt, {}, 1);
  Piece(2, 0.4, KyrMathDirection(0, 1, 0), {}, 1);
  KyrListPtrKyrFace faces;
  // Neither face can supply the data: the piece on face 0 is complete in angle and direction but
  // geometric, and the one on face 1 is logical but has no direction.
  for (int i : {0, 1}) faces.Append(faces_[i]);
  double angle = 9.0;
  KyrMathDirection direction(0, 0, 1);
  EXPECT_FALSE(Utils::GetLogicalDraftData(faces, seeds_, angle, direction));
  // A failed call overwrites the angle with 0.0, whereas the direction comes back as it was passed
  // in. Callers must test the return value before using the angle.
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(direction, KyrMathDirection(0, 0, 1));
  // Face 2 has a logical piece with both values, so angle and direction come from that one piece;
  // the 0.3 of face 1 is not mixed in.
  faces.Append(faces_[2]);
  ASSERT_TRUE(Utils::GetLogicalDraftData(faces, seeds_, angle, direction));
  EXPECT_EQ(angle, 0.4);
  EXPECT_EQ(direction, KyrMathDirection(0, 1, 0));

  KyrListValKyrMathDirection directions;
  // This query does not ask for logical detection: the geometric piece on face 0 gives X, face 2
  // gives Y, and face 1 has no direction to add.
  Utils::GetPullingDirectionsFromFaces(faces, seeds_, directions);
  EXPECT_EQ(directions.Size(), 2);
  Utils::SetDraftAngle(seeds_, 0.05);
  Utils::SetPullingDirection(seeds_, KyrMathDirection(0, 0, -1));
  for (KyrGMLiveDraftPiece* piece : pieces_) {
    ASSERT_TRUE(piece->HasAngle(angle));
    EXPECT_EQ(angle, 0.05);
  }
}

TEST_F(KyrDraftPiecesTest, Utilities_ShellNormalsOfCubeFaces) {
  KyrBody* body = brep_.BodyItf();
  double angle = 0.0;
  KyrMathDirection direction;
  // Opposite faces (0 and 1 of the cube are the faces z = 0 and z = 1).
  ASSERT_EQ(Utils::GetDraftDataFromPlanarFaces(body, faces_[0], faces_[1], angle, direction), 0);
  // The angle counts from the perpendicular position: faces whose shell normals are opposite give
  // -90 degrees, faces at right angle give 0.
  EXPECT_NEAR(angle, -KyrPI / 2.0, 1e-9);
  ASSERT_EQ(Utils::GetDraftDataFromPlanarFaces(body, faces_[2], faces_[0], angle, direction), 0);
  EXPECT_NEAR(angle, 0.0, 1e-9) << "a side face is at right angle to the bottom";

  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  // The conversions below are called on an instance made with a configuration, while the toolbox
  // functions used so far are static.
  Utils utilities(configuration);
  // The top face's inward normal is -z: a pull along +z keeps a positive angle.
  KyrMathVector topNormal;
  double a = 0.1;
  ASSERT_EQ(utilities.GeometricAngleToFeatureAngle(body, faces_[1], KyrMathDirection(0, 0, 1), a),
            0);
  // The angle is converted in place, and a is passed again to the failing call below, so the
  // result is copied first.
  const double b0 = a;
  double b = 0.1;
  ASSERT_EQ(utilities.GeometricAngleToFeatureAngle(body, faces_[1], KyrMathDirection(0, 0, -1), b),
            0);
  EXPECT_EQ(std::fabs(b0), 0.1) << "the magnitude never changes";
  EXPECT_EQ(b0, -b) << "opposite pulls give opposite signs";
  EXPECT_NE(utilities.GeometricAngleToFeatureAngle(nullptr, faces_[1], KyrMathDirection(), a), 0);
  // Start values that differ from the expected ones, to show that a failed call resets both
  // outputs, the axis to X and the angle to 0. GetLogicalDraftData, by contrast, leaves its
  // direction alone.
  KyrMathDirection coneAxis(0, 1, 0);
  double coneAngle = 3.0;
  EXPECT_FALSE(utilities.GetConicalDraftData(body, faces_[1], 1, coneAxis, coneAngle))
      << "a plane is no cone";
  EXPECT_EQ(coneAxis, KyrMathDirection(1, 0, 0));
  EXPECT_EQ(coneAngle, 0.0);
  configuration->Release();
}

// ---- attributes and keyed data on draft manifolds ----

class KyrDraftManifoldAttributesTest : public KyrDraftPiecesTest {
 protected:
  // Gives every face its own cell manifold, so cms_[i] holds faces_[i] and Draft() can take plain
  // face numbers. A fatal failure in SetUp keeps the test body from running, which is why the body
  // can use live_ without checking it.
  void SetUp() override {
    KyrDraftPiecesTest::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (KyrFace* face : faces_) {
      KyrListPtrKyrCell cells;
      cells.Append(face);
      cms_.push_back(live_->CreateCellManifold(cells));
    }
  }
  // Builds the draft directly on the live body, without any agent, so it starts with neither
  // attribute nor keyed data.
  KyrDraftManifold* Draft(int drafted, int neutral) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    KyrListPtrKyrCellManifold cells, neutrals, none;
    cells.Append(cms_[drafted]);
    neutrals.Append(cms_[neutral]);
    const double z[3] = {0, 0, 1};
    draft->SetDraftData(cells, neutrals, none, 0, 0, z, 0.1, 0);
    return draft;
  }
  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

TEST_F(KyrDraftManifoldAttributesTest, AttributeRecordsHowTheDraftWasFound) {
  KyrDraftManifold* draft = Draft(2, 0);
  KyrListValShort iso;
  EXPECT_FALSE(KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(draft, iso));
  EXPECT_FALSE(KyrDraftManifoldCreatorBase::DraftManifoldUsedLogicalDetection(draft));
  KyrListValShort dirs;
  dirs.Append(2);
  KyrListPtrKyrCellManifold sources;
  sources.Append(cms_[3]);
  KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(draft, true, dirs, sources);
  ASSERT_TRUE(KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(draft, iso));
  EXPECT_EQ(iso, dirs);
  EXPECT_TRUE(KyrDraftManifoldCreatorBase::DraftManifoldUsedLogicalDetection(draft));
  KyrListPtrKyrCellManifold read;
  ASSERT_TRUE(
      KyrDraftManifoldCreatorBase::DraftManifoldGetPullingDirectionSourceFaces(draft, read));
  EXPECT_EQ(read, sources);
  // A second assignment reuses the attribute.
  KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(draft, false, KyrListValShort());
  EXPECT_FALSE(KyrDraftManifoldCreatorBase::DraftManifoldUsedLogicalDetection(draft));
  // A null draft must be ignored; the check is simply that the call returns.
  KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(nullptr, true, dirs);

  KyrOrxOutput out;
  KyrDraftManifoldCreatorBase::DumpDraftManifold(draft, out);
  // The empty brackets show that the second assignment replaced the iso list holding 2 and did not
  // add to it.
  EXPECT_NE(out.GetText().find("    Iso Types: ()"), std::string::npos) << out.GetText();
  EXPECT_NE(out.GetText().find("    Pulling Direction: (0, 0, 1)"), std::string::npos);

  KyrListPtrKyrDeclarativeManifold list;
  list.Append(draft);
  KyrDraftManifoldCreatorBase::CleanDraftManifoldAttributes(list);
  EXPECT_FALSE(KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(draft, iso));
  KyrOrxOutput after;
  KyrDraftManifoldCreatorBase::DumpDraftManifold(draft, after);
  EXPECT_NE(after.GetText().find("NO ATTRIBUTE FOUND !"), std::string::npos);
}

TEST_F(KyrDraftManifoldAttributesTest, KeyedDataIsCleanedByKeyAndByManifold) {
  KyrDraftRecognizer agent;
  KyrDraftManifold* a = Draft(2, 0);
  KyrDraftManifold* b = Draft(3, 0);
  KyrListPtrKyrCellManifold first, second;
  first.Append(cms_[4]);
  const int k1 = 1001, k2 = 1002;
  // The data is the address of the list, not a copy: the lookups below compare with &first and
  // &second. The caller must therefore keep the list alive for as long as the data is read.
  agent.AssignDraftToCMListAttribute(k1, a, &first);
  agent.AssignDraftToCMListAttribute(k1, b, &first);
  agent.AssignDraftToCMListAttribute(k2, a, &second);
  agent.AssignDraftToCMListAttribute(k2, nullptr, &second);  // ignored
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k1, a), &first);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k2, a), &second);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k2, b), nullptr);
  // Four assignments under two keys: a key is recorded once, however many drafts use it, and the
  // call with a null draft adds nothing.
  ASSERT_EQ(agent.GetAttributeKeys().Size(), 2);

  // With the optional list, only the listed manifolds lose their data.
  KyrListPtrKyrDeclarativeManifold only;
  only.Append(a);
  // Cleaning for listed manifolds leaves the key recorded, because other drafts, here b, may still
  // hold data under it.
  agent.CleanAttributes(k1, &only);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k1, a), nullptr);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k1, b), &first);
  EXPECT_EQ(agent.GetAttributeKeys().Size(), 2);

  // Key 0 removes every key's data.
  agent.CleanAttributes(0);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k1, b), nullptr);
  EXPECT_EQ(KyrDraftManifoldCreatorBase::GetCMListFromDraft(k2, a), nullptr);
  EXPECT_EQ(agent.GetAttributeKeys().Size(), 0);
}

}  // namespace

// ---- the builder's results on a live body ----

namespace {

class KyrDraftRibbonBuilderRunTest : public KyrDraftPiecesTest {
 protected:
  // A live body whose cell manifolds hold single faces, except faces 4 and 5 held together.
  void SetUp() override {
    KyrDraftPiecesTest::SetUp();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 4; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(faces_[i]);
      cms_.push_back(live_->CreateCellManifold(cells));
    }
    KyrListPtrKyrCell pair;
    pair.Append(faces_[4]);
    pair.Append(faces_[5]);
    cms_.push_back(live_->CreateCellManifold(pair));
  }
  long Run(Builder& builder) { return builder.Run(); }

  KyrLiveBodyOrx* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;
};

TEST_F(KyrDraftRibbonBuilderRunTest, OneResultPerSkinCoveringWholeCellManifolds) {
  // The pieces on faces 2, 3 and 4 have the same angle, direction and neutral cell, so their data
  // alone would put them in one group. What separates them afterwards is the skins and the check
  // that a skin fills whole cell manifolds.
  const KyrMathDirection z(0, 0, 1);
  KyrGMLiveDraftPiece* a = Piece(2, 0.1, z, {0});
  a->SetIsoParDir(2);
  // Detection type 1 makes this the logical piece. It shares its draft data with the geometric one
  // on face 2, so the test can see whether the flag spreads from one result to the other.
  KyrGMLiveDraftPiece* b = Piece(3, 0.1, z, {0}, 1);
  b->SetIsoParDir(2);
  Piece(4, 0.1, z, {0});             // its cell manifold also holds face 5: no result
  Piece(1, 0.1, std::nullopt, {0});  // incomplete: not grouped
  KyrListPtrKyrCellManifold manifolds;
  KyrSoftwareConfiguration* configuration =
      new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  Builder builder(configuration, &factory_, brep_.BodyItf(), manifolds, seeds_, live_);
  EXPECT_EQ(builder.GetAngleGroupingTolerance(), factory_.GetTolerance().GetAngleTolerance());
  ASSERT_EQ(builder.Run(), 0);
  ASSERT_EQ(builder.GetNbDraftData(), 2) << "the cube's edges are sharp: one skin per face";
  // The order of the two results is left open: the loop accepts either manifold and counts how
  // often the logical flag appears.
  int logical = 0;
  for (int i = 1; i <= builder.GetNbDraftData(); ++i) {
    KyrListPtrKyrCellManifold drafted, unaffected, sources;
    double angle = 0.0;
    KyrMathDirection direction;
    KyrListPtrKyrCell neutral;
    bool isLogical = false;
    KyrListValShort iso;
    builder.GetDraftData(i, drafted, unaffected, sources, angle, direction, neutral, isLogical,
                         iso);
    ASSERT_EQ(drafted.Size(), 1);
    EXPECT_TRUE(drafted[1] == cms_[2] || drafted[1] == cms_[3]);
    EXPECT_NEAR(angle, 0.1, 1e-12);
    EXPECT_EQ(direction, z);
    ASSERT_EQ(neutral.Size(), 1);
    EXPECT_EQ(neutral[1], static_cast<KyrCell*>(faces_[0]));
    ASSERT_EQ(iso.Size(), 1);
    // The iso types are gathered per result, and each of these skins rests on one piece, so the
    // list has the single entry 2.
    EXPECT_EQ(iso[1], 2);
    if (isLogical) {
      ++logical;
      EXPECT_EQ(drafted[1], cms_[3]) << "the logical piece's result";
    }
  }
  EXPECT_EQ(logical, 1);
  KyrListPtrKyrCellManifold drafted, unaffected, sources;
  double angle = 0.0;
  KyrMathDirection direction;
  KyrListPtrKyrCell neutral;
  bool isLogical = false;
  KyrListValShort iso;
  // Clears the count so that the single hit expected next comes from the out-of-range call.
  // Positions run from 1 to GetNbDraftData(), here 2, so 3 is the first one outside.
  KyrOrxnullHooks::Reset();
  builder.GetDraftData(3, drafted, unaffected, sources, angle, direction, neutral, isLogical, iso);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "a position outside the results";
  EXPECT_EQ(drafted.Size(), 0);
  configuration->Release();
}

}  // namespace
