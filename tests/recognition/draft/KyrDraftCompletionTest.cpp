// The completion of draft pieces after recognition, on an open shell of four planar faces: two
// coplanar faces A and B (one smooth skin), a face C at a sharp edge of B, a face D at a sharp
// edge of A.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyrAnalyticDraft.h"
#include "KyrBody.h"
#include "KyrCellManifoldAgentUtilitiesBridge.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldCreatorBase.h"
#include "KyrDraftRecognizer.h"
#include "KyrDraftSurface.h"
#include "KyrDraftSwitches.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathAxis.h"
#include "KyrMathConstants.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOffsetSurface.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTabulatedCylinder.h"
#include "KyrTestBrep.h"
#include "recognition/KyrTestDraftAgentBody.h"
#include "recognition/KyrTestDraftFilletRow.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrWeekVersioning.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrGMLiveDraftPortion.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {

// The literal does not fit a 32-bit long, so the cast makes the value negative there, while it
// stays positive where long has 64 bits. Compare results with this constant; a test of the sign
// would depend on the platform.
constexpr long kFailure = static_cast<long>(0x80004005L);
// The enumerators are indices into faces_ and must follow the order in which SetUp makes the
// faces. The enum is unscoped, so a FaceName can be used directly as an index, as Piece and Cell
// do.
enum FaceName { A = 0, B = 1, C = 2, D = 3 };

// Holds the shell, the managed agent and the list of pieces that the tests hand to it. Tests
// describe a situation with Piece, call one stage of the agent on seeds_, then read the pieces
// back through their Has... methods and look in seeds_ to see which ones survived. The stages
// change both the pieces and the list in place, so a test with several rows has to empty seeds_
// and build new pieces for each row.
class KyrDraftCompletionTest : public kyr_test::DraftAgentTest {
 protected:
  // The order matters: the counters are cleared and the output redirected before anything is
  // built, the configuration exists before the manager that takes it, and the agent is handed over
  // before SortNoFaces is called on it. This override does the whole set-up itself and does not
  // call the base class.
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const std::vector<std::vector<std::pair<double, double>>> square = {
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // In coordinates, A is [0, 1] x [0, 1] and B is [1, 2] x [0, 1] at z = 0, both with normal +z.
    // C stands at x = 2 on B's far edge, spanned by y and z, so its normal is +x. D stands at y =
    // 0 on A's edge, spanned by x and z, and x cross z gives -y. A and C share nothing, and D
    // meets B in the single point (1, 0, 0), so the edge neighbours are A-B, B-C and A-D.
    faces_ = kyr_test::InOneShell(brep_, {brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, square),
                                          brep_.MakeFace(KyrMathPoint(1, 0, 0), x, y, square),
                                          brep_.MakeFace(KyrMathPoint(2, 0, 0), y, z, square),
                                          brep_.MakeFace(KyrMathPoint(0, 0, 0), x, z, square)});
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    agent_ = new KyrDraftRecognizer;  // one cell manifold per face
    ASSERT_NO_FATAL_FAILURE(kyr_test::ManageFacesWith(*manager_, faces_, agent_));
    ASSERT_NO_FATAL_FAILURE(kyr_test::SortNoFaces(*agent_));  // fills the planar table
  }
  // The manager was built on the configuration, so it goes before the configuration is released.
  // The last check applies to every test of this fixture and of the fixtures that chain to this
  // method: a test that meets an owed member on purpose has to call ForgetOwedMembersMet before it
  // ends, as CandidateFilters_WhereTheMeasuresStop does.
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // A piece on `face` with the given data; neutral cells: the faces named.
  KyrGMLiveDraftPiece* Piece(FaceName face, std::optional<double> angle,
                             std::optional<KyrMathDirection> direction, int detection = 2,
                             std::initializer_list<FaceName> neutral = {}, bool planar = false) {
    KyrListPtrKyrFace rep;
    rep.Append(faces_[face]);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    // Data passed as nullopt are not set at all, so HasAngle or HasPullingDirection answers false
    // later. That is how a test makes an incomplete piece; an angle of 0.0 would be a real value.
    if (angle) piece->SetAngle(*angle);
    if (direction) piece->SetPullingDirection(*direction);
    piece->SetDetectionType(detection);
    piece->SetIsPlanarGeometry(planar);
    KyrListPtrKyrCell cells;
    for (FaceName n : neutral) cells.Append(faces_[n]);
    piece->SetNeutralCells(cells);
    // The piece is registered in container_ and also listed in seeds_, the list given to the
    // agent. Stages may take entries out of seeds_ and the tests clear it between rows, while
    // nothing in this fixture clears container_, so a test can still hold the pointer of a piece
    // that has left the list.
    container_.AddRecogPrimitive(piece);
    seeds_.Append(piece);
    return piece;
  }
  // The answer of HasNeutralCells is not looked at: a piece without neutral cells simply gives an
  // empty list, so callers check the size.
  static KyrListPtrKyrCell Neutral(const KyrGMLiveDraftPiece* piece) {
    KyrListPtrKyrCell cells;
    piece->HasNeutralCells(cells);
    return cells;
  }
  // Converts the face pointer to its base KyrCell, the type held in neutral cell lists, so that it
  // can be compared with their entries and passed to Locate.
  KyrCell* Cell(FaceName face) const { return faces_[face]; }
};

// Guards the ground the other tests stand on. With A and B in one skin and C and D alone, the four
// faces give three skins; if A and B came apart, the rows about the agreement of draft data within
// a skin would test nothing.
TEST_F(KyrDraftCompletionTest, TheFixtureHasOneSmoothSkinOfTwoFaces) {
  KyrListPtrKyrFace all;
  for (KyrFace* face : faces_) all.Append(face);
  KyrListPtrListPOfKyrFace skins;
  TopologicalBasic::GetSmoothSkins(configuration_, &factory_, all, brep_.BodyItf(), skins);
  ASSERT_EQ(skins.Size(), 3);
  int two = 0;
  for (KyrListPtrKyrFace* skin : skins) {
    if (skin->Size() == 2) {
      ++two;
      // Locate answers a position counted from 1, as the list indices are, so 0 means that the
      // element is absent. The tests rely on this throughout.
      EXPECT_NE(skin->Locate(faces_[A]), 0);
      EXPECT_NE(skin->Locate(faces_[B]), 0);
    }
    // GetSmoothSkins fills the outer list with pointers to lists that the caller has to delete.
    // Deleting a skin frees the list and leaves its faces alone.
    delete skin;
  }
  EXPECT_EQ(two, 1);
}

// Both pieces are flagged planar, one without any data and one with a complete set. The stage
// answers 0 and must leave order, missing data and direction as they were, which shows that planar
// pieces alone do not start a completion.
TEST_F(KyrDraftCompletionTest, NothingToCompleteWithoutANonPlanarPiece) {
  EXPECT_EQ(agent_->CompleteDraftPieces(seeds_), 0) << "empty list";
  KyrGMLiveDraftPiece* a = Piece(A, std::nullopt, std::nullopt, 2, {}, true);
  KyrGMLiveDraftPiece* b = Piece(B, 0.1, KyrMathDirection(1, 0, 0), 2, {}, true);
  EXPECT_EQ(agent_->CompleteDraftPieces(seeds_), 0);
  ASSERT_EQ(seeds_.Size(), 2);
  EXPECT_EQ(seeds_[1], a);
  EXPECT_EQ(seeds_[2], b);
  double angle = 0.0;
  EXPECT_FALSE(a->HasAngle(angle)) << "nothing was given";
  KyrMathDirection direction;
  ASSERT_TRUE(b->HasPullingDirection(direction));
  EXPECT_EQ(direction, KyrMathDirection(1, 0, 0)) << "nothing was snapped";
}

// A recognizer that was never given to a manager fails even on an empty list, whereas the managed
// agent answers 0 for the same list in the test above. The manager is therefore checked before the
// list.
TEST_F(KyrDraftCompletionTest, FailsWithoutManager) {
  KyrDraftRecognizer alone;
  EXPECT_EQ(alone.CompleteDraftPieces(seeds_), kFailure);
}

// The pieces of the skin {A, B}: which survive the agreement of their draft data.
TEST_F(KyrDraftCompletionTest, Skins_DraftDataOfOneSkinMustAgree) {
  const KyrMathDirection zUp(0, 0, 1), zDown(0, 0, -1), xDir(1, 0, 0);
  // One row gives the data of the piece on A, then those of the piece on B, then which of the two
  // survive. Detection type 1 is what the row names call a logical piece and 2 a geometric one.
  struct Row {
    const char* name;
    int detectionA;
    KyrMathDirection directionA;
    double angleA;
    int detectionB;
    KyrMathDirection directionB;
    double angleB;
    bool keepA, keepB;
  };
  // The border of the skin {A, B} is one loop around a 2 x 1 rectangle, so angles of 0.1 and 0.4
  // are a plain disagreement and both pieces go. On a ring with two border loops the same angles
  // are averaged to 0.25 instead, see KyrDraftCompletionBandTest. In the last row the logical
  // piece decides: A keeps z, and the geometric B along x is dropped alone.
  const Row rows[] = {
      {"opposite directions agree", 2, zUp, 0.1, 2, zDown, 0.1, true, true},
      {"logical pieces that disagree lose the skin", 1, zUp, 0.1, 1, xDir, 0.1, false, false},
      {"geometric pieces that disagree, no driven data", 2, zUp, 0.1, 2, xDir, 0.1, false, false},
      {"angles that disagree on a skin of one border loop", 2, zUp, 0.1, 2, zUp, 0.4, false, false},
      {"a geometric piece incompatible with the logical one leaves", 1, zUp, 0.1, 2, xDir, 0.1,
       true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    seeds_.RemoveAll();
    // Both pieces get D as neutral face, although only A has an edge on it. A piece without a
    // neutral face can be removed for that reason alone, so giving one to both leaves the outcome
    // to the angles, directions and detection types.
    KyrGMLiveDraftPiece* a = Piece(A, row.angleA, row.directionA, row.detectionA, {D});
    KyrGMLiveDraftPiece* b = Piece(B, row.angleB, row.directionB, row.detectionB, {D});
    ASSERT_EQ(agent_->CompleteDraftPieces(seeds_), 0);
    EXPECT_EQ(seeds_.Locate(a) != 0, row.keepA);
    EXPECT_EQ(seeds_.Locate(b) != 0, row.keepB);
    EXPECT_EQ(seeds_.Locate(nullptr), 0) << "the list is compacted";
    // Only the row with opposite directions gets here. Adding z and -z as they stand would give
    // the zero vector, so one of them has to be turned before they are combined. The test leaves
    // open which sense wins, hence the absolute value, but both pieces must have the same one and
    // B's angle must still read 0.1.
    if (row.keepA && row.keepB) {
      KyrMathDirection da, db;
      ASSERT_TRUE(a->HasPullingDirection(da));
      ASSERT_TRUE(b->HasPullingDirection(db));
      EXPECT_EQ(da, db) << "one direction for the skin";
      EXPECT_NEAR(std::fabs(da.Dot(zUp.GetVector())), 1.0, 1e-12)
          << "directions that agree up to their sense never cancel out";
      double angle = 0.0;
      ASSERT_TRUE(b->HasAngle(angle));
      EXPECT_NEAR(angle, 0.1, 1e-12);
    }
  }
}

// An incomplete planar piece on C (its only neighbour B is drafted, so it finds no neutral
// face) stays only when remote neutral faces are allowed, then with the single neutral cell of
// a complete donor of the same draft.
TEST_F(KyrDraftCompletionTest, PiecesWithoutNeutralFaces_StayOnlyWithADonor) {
  for (bool allowRemote : {false, true}) {
    SCOPED_TRACE(allowRemote ? "remote neutral allowed" : "remote neutral not allowed");
    seeds_.RemoveAll();
    // The setting stays on the agent, so each pass sets it explicitly, before the stage that reads
    // it.
    agent_->SetAllowRemoteNeutral(allowRemote);
    const KyrMathDirection z(0, 0, 1);
    // A and B are complete and carry the same angle and direction as C, which makes them possible
    // donors. Each has the single neutral cell D, and that is the cell C must end up with in the
    // second pass, although C and D do not touch.
    KyrGMLiveDraftPiece* a = Piece(A, 0.1, z, 2, {D});
    Piece(B, 0.1, z, 2, {D});
    KyrGMLiveDraftPiece* c = Piece(C, 0.1, z, 2, {}, true);
    ASSERT_EQ(agent_->CompleteDraftPieces(seeds_), 0);
    EXPECT_NE(seeds_.Locate(a), 0);
    EXPECT_EQ(seeds_.Locate(c) != 0, allowRemote);
    if (allowRemote) {
      const KyrListPtrKyrCell cells = Neutral(c);
      ASSERT_EQ(cells.Size(), 1);
      EXPECT_EQ(cells[1], Cell(D));
    }
    // The captured text must hold the report in both passes: C starts without a neutral face
    // either way, and the setting only decides whether it is then given one or dropped.
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    EXPECT_NE(trace.find("***Draft pieces without neutral faces: BEGIN***"), std::string::npos);
    EXPECT_NE(trace.find("***Draft pieces without neutral faces: END***"), std::string::npos);
    EXPECT_NE(trace.find(" pulldir ("), std::string::npos);
  }
}

// ---- neutral faces around a piece ----

TEST_F(KyrDraftCompletionTest, AdjacentNeutralFaces) {
  // The piece under test is always on A, whose edge neighbours are B and D. The rows vary what A
  // already has and what lies on B; a bDetection of 0 means that no piece is put on B.
  const KyrMathDirection z(0, 0, 1);
  struct Row {
    const char* name;
    bool append;
    bool neutralAtStart;
    bool bDrafted;
    int bDetection;
    std::vector<FaceName> expected;
  };
  // In the third row D is already present and is found again as a neighbour, yet the expected size
  // is 2, so appending must not repeat a cell. In the last row B's piece has no angle, so it is
  // not drafted; it is refused because it is logical while A's piece is geometric.
  const Row rows[] = {
      {"replaced: both neighbours", false, false, false, 0, {B, D}},
      {"kept when present and not appending", false, true, false, 0, {D}},
      {"appended when asked", true, true, false, 0, {D, B}},
      {"a drafted neighbour is never neutral", false, false, true, 2, {D}},
      {"a geometric piece takes no face of a logical piece", false, false, false, 1, {D}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    seeds_.RemoveAll();
    KyrGMLiveDraftPiece* a = Piece(A, 0.1, z, 2, {});
    if (row.neutralAtStart) {
      KyrListPtrKyrCell cells;
      cells.Append(Cell(D));
      a->SetNeutralCells(cells);
    }
    if (row.bDetection != 0)
      Piece(B, row.bDrafted ? std::optional<double>(0.1) : std::nullopt, std::nullopt,
            row.bDetection);
    EXPECT_EQ(agent_->RecoverAdjacentNeutralFaces(a, seeds_, 0.01, 0.0, row.append), 0);
    const KyrListPtrKyrCell cells = Neutral(a);
    ASSERT_EQ(cells.Size(), static_cast<int>(row.expected.size()));
    for (FaceName name : row.expected) EXPECT_NE(cells.Locate(Cell(name)), 0);
  }
  // This is the overload that takes a list of pieces to complete. An empty list is no error, even
  // though seeds_ still holds the pieces of the last row.
  KyrListPtrKyrDRepSeed none;
  EXPECT_EQ(agent_->RecoverAdjacentNeutralFaces(none, seeds_, 0.01, 0.0, false), 0);
}

TEST_F(KyrDraftCompletionTest, LogicalPlanarDataFromTheFirstPlanarNeutralFace) {
  // A logical planar piece on D (normal -y) with the neutral face A (normal +z): perpendicular,
  // so the angle 0 with the neutral face's shell normal as the pulling direction.
  KyrGMLiveDraftPiece* d = Piece(D, std::nullopt, std::nullopt, 1, {A}, true);
  agent_->RecoverLogicalPlanarDraftDataFromNeutralFaces(seeds_, 0.01, 0.0);
  // Starts away from the expected 0, so the check below fails if the angle is not written.
  double angle = 1.0;
  KyrMathDirection direction;
  ASSERT_TRUE(d->HasAngle(angle));
  ASSERT_TRUE(d->HasPullingDirection(direction));
  EXPECT_NEAR(angle, 0.0, 1e-12);
  KyrMathVector normalA;
  // The expected direction is asked from the shell instead of being written as +z, because the
  // orientation of a face in its shell can reverse the normal of its surface.
  ASSERT_TRUE(KyrGMLiveDraftUtilities::GetShellNormal(brep_.BodyItf(), faces_[A], normalA));
  EXPECT_NEAR(direction.Dot(normalA), 1.0, 1e-12);

  // A piece on a face outside the planar table (made after it was filled) stops the stage
  // before any change.
  seeds_.RemoveAll();
  // The same piece as above, which would be completed if it were alone in the list. It stands
  // before the foreign one, so finding it untouched shows that the whole list is checked against
  // the planar table before the first piece is changed.
  KyrGMLiveDraftPiece* again = Piece(D, std::nullopt, std::nullopt, 1, {A}, true);
  KyrListPtrKyrFace outside;
  outside.Append(static_cast<KyrFace*>(brep_
                                           .MakeFace(KyrMathPoint(0, 0, 5), KyrMathVector(1, 0, 0),
                                                     KyrMathVector(0, 1, 0),
                                                     {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
                                           ->GetInterface()));
  auto* foreign = new KyrGMLiveDraftPiece(0, outside);
  container_.AddRecogPrimitive(foreign);
  seeds_.Append(foreign);
  agent_->RecoverLogicalPlanarDraftDataFromNeutralFaces(seeds_, 0.01, 0.0);
  EXPECT_FALSE(again->HasAngle(angle));
  EXPECT_FALSE(again->HasPullingDirection(direction));
}

// ---- iso types of pieces ----

TEST_F(KyrDraftCompletionTest, IsoTypesFollowTheDerivativeAlongTheDirection) {
  // On A the derivative by u is x and the derivative by v is y. Pulling along y follows the
  // derivative by v, which is the direction of the curves of constant u, hence type U, recorded as
  // 1. Pulling along x gives type V, recorded as 2. Pulling along z has no component on either
  // derivative, and the type stays 0.
  struct Row {
    const char* name;
    KyrMathDirection direction;
    int expected;
  };
  // A is spanned by u = x and v = y.
  const Row rows[] = {
      {"direction along v: type U", KyrMathDirection(0, 1, 0), 1},
      {"direction along u: type V", KyrMathDirection(1, 0, 0), 2},
      {"direction normal to the face: none", KyrMathDirection(0, 0, 1), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    seeds_.RemoveAll();
    KyrGMLiveDraftPiece* a = Piece(A, 0.1, row.direction);
    EXPECT_EQ(agent_->RecoverDraftPiecesIsoTypes(seeds_), 0);
    EXPECT_EQ(a->GetIsoParDir(), row.expected);
  }
  // The stage wants exactly one face per piece here: a piece over A and B is refused with a
  // failure and at least one null report, although both faces have the same parametrisation
  // directions and would give the same type.
  seeds_.RemoveAll();
  KyrListPtrKyrFace two;
  two.Append(faces_[A]);
  two.Append(faces_[B]);
  auto* wide = new KyrGMLiveDraftPiece(0, two);
  wide->SetPullingDirection(KyrMathDirection(0, 1, 0));
  container_.AddRecogPrimitive(wide);
  seeds_.Append(wide);
  EXPECT_EQ(agent_->RecoverDraftPiecesIsoTypes(seeds_), kFailure);
  EXPECT_GE(KyrOrxnullHooks::Count(), 1);
}

// ---- fillet and bounding-face queries ----

TEST_F(KyrDraftCompletionTest, PlanarFacesAreNoFilletsAndBoundThePiece) {
  // The first call classifies the face, and the longer overload then answers for the same face. It
  // must still write its outputs: the radius goes from 1.0 to 0.0. A null face is answered with
  // false.
  EXPECT_FALSE(agent_->IsAFillet(faces_[A]));
  double radius = 1.0;
  KyrListPtrKyrFace supports[2];
  EXPECT_FALSE(agent_->IsAFillet(faces_[A], radius, supports)) << "answered from the cache";
  EXPECT_EQ(radius, 0.0);
  EXPECT_FALSE(agent_->IsAFillet(nullptr));

  KyrGMLiveDraftPiece* a = Piece(A, 0.1, KyrMathDirection(0, 0, 1));
  KyrListPtrKyrFace bounding, planar;
  agent_->GetBoundingNonFilletFaces(a, 5, bounding);
  // A null bound switches the test against the direction off, so both neighbours come back: B, and
  // D although its normal is perpendicular to the piece's direction z.
  agent_->GetBoundingPlanarFaces(a, nullptr, 5, planar);
  for (KyrListPtrKyrFace* list : {&bounding, &planar}) {
    ASSERT_EQ(list->Size(), 2);
    EXPECT_NE(list->Locate(faces_[B]), 0);
    EXPECT_NE(list->Locate(faces_[D]), 0);
  }
  const double narrow = 0.1;
  // The list still holds the two faces of the previous call. A size of 1 therefore also shows that
  // the method refills the list and does not append to it.
  agent_->GetBoundingPlanarFaces(a, &narrow, 5, planar);
  ASSERT_EQ(planar.Size(), 1) << "D (normal -y) is far from the direction z";
  EXPECT_EQ(planar[1], faces_[B]);

  KyrListPtrKyrFace first, second, decorations;
  // A and B share an edge, and C is put into the output list beforehand. The answer is false and
  // the list comes back empty, so a caller must not expect its earlier content to survive a
  // negative answer.
  first.Append(faces_[A]);
  second.Append(faces_[B]);
  decorations.Append(faces_[C]);
  EXPECT_FALSE(agent_->AreConnectedByDecorations(first, second, decorations));
  EXPECT_EQ(decorations.Size(), 0) << "faces that touch are never joined by decorations";
}

TEST_F(KyrDraftCompletionTest, PropagationViaFillets_NothingWithoutADrafedSkin) {
  // The lists run in parallel, one entry per skin: its faces, its pieces, whether it lacks a
  // direction, the direction, the angle and whether it lacks neutral faces. The flag noDirection =
  // 1 says that the direction and angle beside it are mere fillers. With no other skin to take
  // data from, the flag must still be 1 afterwards.
  KyrListPtrListPOfKyrFace skins;
  KyrListPtrListPOfKyrDRepSeed skinSeeds;
  auto* skin = new KyrListPtrKyrFace;
  skin->Append(faces_[A]);
  skins.Append(skin);
  auto* members = new KyrListPtrKyrDRepSeed;
  members->Append(Piece(A, std::nullopt, std::nullopt));
  skinSeeds.Append(members);
  KyrRawCollint noDirection, noNeutral;
  noDirection.Append(1);
  noNeutral.Append(1);
  KyrListValKyrMathDirection directions;
  directions.Append(KyrMathDirection(1, 0, 0));
  KyrRawColldouble angles;
  angles.Append(0.0);
  EXPECT_EQ(
      agent_->PropagateToPlanarFacesViaFillets(seeds_, skins, skinSeeds, 0.01, 0.0, noDirection,
                                               directions, angles, noNeutral, nullptr),
      0);
  EXPECT_EQ(noDirection[1], 1);
  KyrDraftRecognizer alone;
  EXPECT_EQ(alone.PropagateToPlanarFacesViaFillets(seeds_, skins, skinSeeds, 0.01, 0.0, noDirection,
                                                   directions, angles, noNeutral, nullptr),
            kFailure);
  // Both inner lists were made with new by this test and are deleted here. The face and the piece
  // they point to are not touched by that.
  delete skin;
  delete members;
}

}  // namespace

// ---- draft manifolds on the open shell ----

namespace {

// Draft manifolds are put straight on the agent's output live body, without running recognition,
// so that each later filter can be tested alone. They stay on that body until something removes
// them. Tests with several rows therefore remove what a row leaves behind, otherwise its drafts
// would count as neighbours in the next row.
class KyrDraftManifoldsTest : public KyrDraftCompletionTest {
 protected:
  // The faces (no fillets) are classified before any draft is made, and the agent's cache
  // answers afterwards.
  void SetUp() override {
    KyrDraftCompletionTest::SetUp();
    for (KyrFace* face : faces_) EXPECT_FALSE(agent_->IsAFillet(face));
  }
  // A draft manifold on the faces named, with its neutral faces, angle and direction, and an
  // attribute (logical flag, iso types).
  KyrDraftManifold* Draft(std::initializer_list<FaceName> faces,
                          std::initializer_list<FaceName> neutral, double angle,
                          const KyrMathDirection& direction, bool logical = false,
                          std::initializer_list<short> iso = {}) {
    KyrLiveBody* liveBody = agent_->GetOutputLiveBody();
    KyrListPtrKyrFace drafted, neutralFaces;
    for (FaceName f : faces) drafted.Append(faces_[f]);
    for (FaceName f : neutral) neutralFaces.Append(faces_[f]);
    KyrListPtrKyrCellManifold cms, zero, none;
    // The drafts are defined on cell manifolds, not on faces, so the faces are translated first.
    // Each face has its own cell manifold from the set-up, which is why the two sizes must agree.
    KyrGMTessformUtilities::GetCellManifolds(drafted, liveBody, cms);
    KyrGMTessformUtilities::GetCellManifolds(neutralFaces, liveBody, zero);
    EXPECT_EQ(cms.Size(), drafted.Size());
    KyrDraftManifold* draft = liveBody->CreateDraftManifold();
    const double v[3] = {direction.GetX(), direction.GetY(), direction.GetZ()};
    draft->SetDraftData(cms, zero, none, 0, 0, v, angle, 0);
    // The iso types run in parallel with the drafted faces: entry k belongs to face k. An empty
    // list leaves the draft without types, and such a draft cannot grow over its skin.
    KyrListValShort types;
    for (short t : iso) types.Append(t);
    KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(draft, logical, types);
    return draft;
  }
  // The manifold serves only as an address to look for in the body's list, so the question can
  // also be asked for a draft that the agent has already removed.
  bool OnLiveBody(KyrDeclarativeManifold* manifold) {
    KyrListPtrKyrDeclarativeManifold all;
    agent_->GetOutputLiveBody()->GetDeclarativeManifolds(all);
    return all.Locate(manifold) != 0;
  }
  static KyrListPtrKyrFace FacesOf(KyrDraftManifold* draft) {
    KyrListPtrKyrCellManifold cms;
    draft->GetCellManifolds(cms);
    KyrListPtrKyrFace faces;
    KyrGMTessformUtilities::GetFaces(cms, faces);
    return faces;
  }
};

// A strip of `count` unit squares of the plane z = 0 to the left of A, each smoothly continuing
// the one before: the skin of A grows by one square per pass (B joins in the first). With 50
// squares it takes them all and stops when a pass adds nothing; with 120 the hundredth pass, which
// takes the hundredth square, is a null report and the last.
struct SkinPassRow {
  int count;
  int skin;  // faces of the skin: A, B and the squares taken
  bool reported;
};

void PrintTo(const SkinPassRow& row, std::ostream* os) { *os << row.count << " squares"; }

class KyrDraftSmoothSkinPasses : public KyrDraftCompletionTest,
                                 public ::testing::WithParamInterface<SkinPassRow> {};

TEST_P(KyrDraftSmoothSkinPasses, TheHundredthPassIsTheLast) {
  const SkinPassRow& row = GetParam();
  const KyrMathVector x(1, 0, 0), y(0, 1, 0);
  // The strip goes into a second shell of the same body, and each of its faces gets a cell
  // manifold just as the four faces of the fixture did. Square k covers [-k, 1 - k] in x, so
  // square 1 ends at x = 0, on A's free edge, and every further square ends where the one before
  // it begins.
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  KyrLiveBody* liveBody = agent_->GetOutputLiveBody();
  for (int k = 1; k <= row.count; ++k) {
    KyrVqFace* face =
        brep_.MakeFace(KyrMathPoint(0, 0, 0), x, y, {{{-k, 0}, {1 - k, 0}, {1 - k, 1}, {-k, 1}}});
    shell->AddCellImpl(face, 1);
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrFace*>(face->GetInterface()));
    ASSERT_NE(liveBody->CreateCellManifold(cells), nullptr);
  }
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  // Reports made while the strip was built must not count: the last check of the test reads the
  // number of null reports as the sign that the limit on passes was hit.
  KyrOrxnullHooks::Reset();
  KyrListPtrKyrFace seed, skin, fillets;
  seed.Append(faces_[A]);
  agent_->GetSmoothSkinBoundedByFillets(seed, skin, fillets);
  EXPECT_EQ(skin.Size(), row.skin);
  EXPECT_NE(skin.Locate(faces_[B]), 0);
  EXPECT_EQ(fillets.Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count() > 0, row.reported);
}

// With 50 squares the skin is complete after pass 50, at 50 + 2 = 52 faces, and the next pass
// finds nothing to add. With 120 squares pass 100 brings 100 + 2 = 102 faces, and squares 101 to
// 120 are left out.
INSTANTIATE_TEST_SUITE_P(Strips, KyrDraftSmoothSkinPasses,
                         ::testing::Values(SkinPassRow{50, 52, false},
                                           SkinPassRow{120, 102, true}),
                         [](const ::testing::TestParamInfo<SkinPassRow>& info) {
                           // The name is built from the reported flag alone, so the suite has room
                           // for one row of each value. A further row needs another naming,
                           // because gtest does not accept two tests of the same name in a suite.
                           return std::string(info.param.reported ? "LongStrip_StopsAtPass100"
                                                                  : "ShortStrip_Whole");
                         });

// A face held by a draft manifold is neither a bone nor a joint fillet: no fillet.
TEST_F(KyrDraftCompletionTest, FilletTestOfADraftedFace_AnswersNo) {
  // This test uses the plain completion fixture. KyrDraftManifoldsTest asks IsAFillet for each
  // face during its set-up, so there the answer would come from the cache, and a draft made
  // afterwards would not be looked at. Here the draft exists before the first question.
  KyrLiveBody* liveBody = agent_->GetOutputLiveBody();
  KyrListPtrKyrCellManifold cms, none;
  KyrListPtrKyrFace one;
  one.Append(faces_[A]);
  KyrGMTessformUtilities::GetCellManifolds(one, liveBody, cms);
  const double v[3] = {0, 1, 0};
  liveBody->CreateDraftManifold()->SetDraftData(cms, none, none, 0, 0, v, 0.1, 0);
  bool fillet = true;
  EXPECT_EQ(OwedMemberMetBy([&] { fillet = agent_->IsAFillet(faces_[A]); }), "");
  EXPECT_FALSE(fillet);
}

TEST_F(KyrDraftManifoldsTest, IllegalDrafts) {
  const KyrMathDirection y(0, 1, 0);
  struct Row {
    const char* name;
    bool withNeutralA, logicalA, logicalB, keepA, keepB;
  };
  // A lies on D and B lies on C, and A and B join smoothly. Two smoothly joined drafts cannot both
  // stand, and a logical one wins over one that is not. In the first row B is not drafted at all,
  // so its keepB is not read.
  const Row rows[] = {
      {"a draft without neutral element goes", false, false, false, false, true},
      {"smoothly joined, neither logical: both go", true, false, false, false, false},
      {"smoothly joined, A logical: B goes", true, true, false, true, false},
      {"smoothly joined, B logical: A goes", true, false, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrDeclarativeManifold list;
    KyrDraftManifold* a = row.withNeutralA ? Draft({A}, {D}, 0.1, y, row.logicalA)
                                           : Draft({A}, {}, 0.1, y, row.logicalA);
    list.Append(a);
    KyrDraftManifold* b = nullptr;
    if (row.withNeutralA) {
      b = Draft({B}, {C}, 0.1, y, row.logicalB);
      list.Append(b);
    }
    // A rejected draft has to disappear twice, from the list given to the filter and from the live
    // body. The checks below look at both places, since a draft left in one of them would still be
    // found by a later stage.
    EXPECT_EQ(agent_->FilterIllegalDraftManifolds(list), 0);
    EXPECT_EQ(list.Locate(a) != 0, row.keepA);
    EXPECT_EQ(OnLiveBody(a), row.keepA);
    if (b) {
      EXPECT_EQ(list.Locate(b) != 0, row.keepB);
      EXPECT_EQ(OnLiveBody(b), row.keepB);
    }
    for (KyrDeclarativeManifold* left : list) agent_->GetOutputLiveBody()->Remove(left);
  }
  KyrListPtrKyrDeclarativeManifold withNull;
  // This draft has no neutral element and would be removed if it were alone, as in the first row.
  // The null entry after it makes the filter fail, and the draft must still be on the body: the
  // list is checked for null before anything is removed.
  KyrDraftManifold* kept = Draft({A}, {}, 0.1, y);
  withNull.Append(kept);
  withNull.Append(nullptr);
  EXPECT_EQ(agent_->FilterIllegalDraftManifolds(withNull), kFailure);
  EXPECT_TRUE(OnLiveBody(kept)) << "nothing removed";
}

// A lone draft on A (neutral D) whose pulling direction came from the source faces recorded on
// it: with the week-versioning switch "FilterIllegalDraftManifoldsNewCriterion" on, sources none of
// which is a draft's cell manifold make it illegal; with the switch off they are not looked at.
TEST_F(KyrDraftManifoldsTest, IllegalDrafts_OrphanSourcesOnlyWithTheWeekSwitch) {
  const KyrMathDirection y(0, 1, 0);
  struct Row {
    const char* name;
    int week;          // the switch's forced state
    FaceName source;   // the one source face
    bool kept;
  };
  const Row rows[] = {
      {"switch on, source outside the drafts: illegal", 1, C, false},
      {"switch on, source among the drafts: kept", 1, A, true},
      {"switch off, source outside the drafts: kept", 0, C, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The forced state is global to the process and not part of the fixture, so each row sets it
    // before calling the filter.
    SetWeekVersioningForTest("FilterIllegalDraftManifoldsNewCriterion", row.week);
    KyrDraftManifold* a = Draft({A}, {D}, 0.1, y);
    KyrListPtrKyrFace source;
    source.Append(faces_[row.source]);
    KyrListPtrKyrCellManifold sources;
    KyrGMTessformUtilities::GetCellManifolds(source, agent_->GetOutputLiveBody(), sources);
    ASSERT_EQ(sources.Size(), 1);
    // Draft has already assigned an attribute that names no sources. It is assigned again here
    // with the source list, which the filter reads when the switch is on.
    KyrDraftManifoldCreatorBase::AssignAttributeToDraftManifold(a, false, KyrListValShort(),
                                                                sources);
    KyrListPtrKyrDeclarativeManifold list;
    list.Append(a);
    EXPECT_EQ(agent_->FilterIllegalDraftManifolds(list), 0);
    EXPECT_EQ(list.Locate(a) != 0, row.kept);
    EXPECT_EQ(OnLiveBody(a), row.kept);
    for (KyrDeclarativeManifold* left : list) agent_->GetOutputLiveBody()->Remove(left);
  }
  // Gives up the forced state, which after the last row is 0. Without this call the tests that run
  // later in the same process would inherit it.
  SetWeekVersioningForTest("FilterIllegalDraftManifoldsNewCriterion", -1);
}

// A draft on A, pulled along y (A's v direction: iso type U): its compatible skin runs over B.
TEST_F(KyrDraftManifoldsTest, CompatibleSkinAndSkeletonCompletion) {
  // The direction y is A's v direction, so type 1 fits, and B has the same parametrisation and
  // continues A smoothly. C meets B at a right angle and D meets A at a right angle, so the skin
  // ends there with two faces.
  const KyrMathDirection y(0, 1, 0);
  KyrDraftManifold* a = Draft({A}, {D}, 0.1, y, false, {1});
  KyrListPtrKyrFace skin;
  agent_->GetDraftCompatibleSmoothSkin(a, skin);
  ASSERT_EQ(skin.Size(), 2);
  EXPECT_NE(skin.Locate(faces_[B]), 0);

  KyrListPtrKyrDeclarativeManifold list, created;
  list.Append(a);
  // The draft is not enlarged in place. A new draft over A and B is made, reported in created and
  // put into the list, while the one on A is taken out of the list and off the live body. A caller
  // must not keep using a draft pointer across this call.
  ASSERT_EQ(agent_->CompleteDraftSkeleton(list, created), 0);
  ASSERT_EQ(created.Size(), 1);
  auto* extended = created[1]->GetAsDraftManifold();
  ASSERT_NE(extended, nullptr);
  EXPECT_EQ(list.Locate(a), 0) << "the absorbed draft leaves the list";
  EXPECT_FALSE(OnLiveBody(a)) << "and the live body";
  EXPECT_NE(list.Locate(extended), 0);
  const KyrListPtrKyrFace faces = FacesOf(extended);
  ASSERT_EQ(faces.Size(), 2);
  EXPECT_NE(faces.Locate(faces_[B]), 0);
  double angle = 0.0;
  ASSERT_TRUE(extended->GetDraftAngle(angle));
  EXPECT_NEAR(angle, 0.1, 1e-12);
  KyrListValShort iso;
  // The types have to grow along with the faces: the new draft has two faces and therefore two
  // entries, and B gets the type 1 that A had.
  ASSERT_TRUE(KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(extended, iso));
  ASSERT_EQ(iso.Size(), 2);
  EXPECT_EQ(iso[1], 1);
  EXPECT_EQ(iso[2], 1);

  // Without iso types a draft cannot grow.
  KyrDraftManifold* bare = Draft({C}, {}, 0.1, y, false, {});
  // The bare draft on C has no iso types, so the answer is its own face and nothing else. The list
  // still held A and B from the earlier call, so it is refilled and not extended.
  agent_->GetDraftCompatibleSmoothSkin(bare, skin);
  ASSERT_EQ(skin.Size(), 1);
  EXPECT_EQ(skin[1], faces_[C]);
}

TEST_F(KyrDraftManifoldsTest, SkeletonCompletion_LeavesLogicalAndFullDraftsAlone) {
  const KyrMathDirection y(0, 1, 0);
  struct Row {
    const char* name;
    bool logical;
    bool both;
  };
  // The first row is the draft that the test above extends to B, except for the logical flag, so
  // that flag alone stops the growth. In the second row the skin {A, B} is already covered and
  // there is nothing left to add.
  const Row rows[] = {{"a logical draft is never extended", true, false},
                      {"a draft covering its skin is left alone", false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDraftManifold* draft =
        row.both ? Draft({A, B}, {D}, 0.1, y, false, {1, 1}) : Draft({A}, {D}, 0.1, y, true, {1});
    KyrListPtrKyrDeclarativeManifold list, created;
    list.Append(draft);
    ASSERT_EQ(agent_->CompleteDraftSkeleton(list, created), 0);
    EXPECT_EQ(created.Size(), 0);
    ASSERT_EQ(list.Size(), 1);
    EXPECT_EQ(list[1], draft);
    agent_->GetOutputLiveBody()->Remove(draft);
  }
}

TEST_F(KyrDraftManifoldsTest, IncompleteSkins_GoWithEveryDraftMetOnThem) {
  const KyrMathDirection y(0, 1, 0);
  // The skin of A also contains B. A draft on A alone leaves part of it free and is removed. Once
  // B has a draft of its own the skin is covered by the two together, so completeness is judged
  // over the skin and not per draft, and both stay.
  for (bool coveredB : {false, true}) {
    SCOPED_TRACE(coveredB ? "B drafted: complete" : "B free: incomplete");
    KyrListPtrKyrDeclarativeManifold list;
    KyrDraftManifold* a = Draft({A}, {D}, 0.1, y, false, {1});
    list.Append(a);
    KyrDraftManifold* b = coveredB ? Draft({B}, {C}, 0.1, y, false, {1}) : nullptr;
    if (b) list.Append(b);
    EXPECT_EQ(agent_->FilterIncompleteDraftSkins(list), 0);
    EXPECT_EQ(list.Locate(a) != 0, coveredB);
    EXPECT_EQ(OnLiveBody(a), coveredB);
    for (KyrDeclarativeManifold* left : list) agent_->GetOutputLiveBody()->Remove(left);
  }
}

TEST_F(KyrDraftManifoldsTest, IsoTypesOfDraftManifolds) {
  KyrListPtrKyrDeclarativeManifold list;
  // A type of 0 stands for not yet known. Both faces are pulled along x, their u direction, so a
  // recomputed type would be 2 for either. The second face was given 1 and must keep it, which
  // shows that only the missing entry is worked out.
  KyrDraftManifold* along = Draft({A, B}, {D}, 0.1, KyrMathDirection(1, 0, 0), false, {0, 1});
  list.Append(along);
  EXPECT_EQ(agent_->RecoverDraftManifoldIsoTypes(list), 0);
  KyrListValShort iso;
  ASSERT_TRUE(KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(along, iso));
  ASSERT_EQ(iso.Size(), 2);
  EXPECT_EQ(iso[1], 2) << "a face pulled along its u direction: type V";
  EXPECT_EQ(iso[2], 1) << "a type already set stays";
}

TEST_F(KyrDraftManifoldsTest, Reconvergence_KeepsALegalDraftAndReleasesAttributes) {
  const KyrMathDirection y(0, 1, 0);
  KyrListPtrKyrDeclarativeManifold list;
  // This draft covers its whole skin, has a neutral face and has its iso types, so no stage has a
  // reason to extend or drop it, and the very same object must come out.
  KyrDraftManifold* a = Draft({A, B}, {D}, 0.1, y, false, {1, 1});
  list.Append(a);
  EXPECT_EQ(agent_->ReconvergeDraftManifolds(list), 0);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], a);
  KyrListValShort iso;
  // The iso types assigned above can no longer be read once reconvergence has run. Anything that
  // needs them has to ask before this stage.
  EXPECT_FALSE(KyrDraftManifoldCreatorBase::DraftManifoldGetIsoParDirs(a, iso))
      << "no attribute of the run outlives it";
  const std::string trace = KyrOrxOutput::GetOut().GetText();
  EXPECT_NE(trace.find("***Draft manifolds with remote neutral faces: END***"), std::string::npos);
}

TEST_F(KyrDraftManifoldsTest, AddRemoveTests_OpenNeutralBoundaryIsNoAddRemoveDraft) {
  KyrListPtrKyrFace neutral, drafted, bridging, unaffected;
  neutral.Append(faces_[D]);
  drafted.Append(faces_[A]);
  // D is an open square: it shares one edge with A, and its other three edges border no face. Its
  // boundary therefore does not close up with neighbours around it, and the add/remove question is
  // answered with false without listing any unaffected face.
  EXPECT_FALSE(KyrGMLiveDraftUtilities::IsAddRemoveDraft(
      brep_.BodyItf(), configuration_, &factory_, neutral, drafted, KyrMathDirection(0, 1, 0), 0.1,
      bridging, unaffected));
  EXPECT_EQ(unaffected.Size(), 0);
  KyrListPtrKyrFace out;
  EXPECT_FALSE(KyrGMLiveDraftUtilities::AreConnectedByDecorations(brep_.BodyItf(), configuration_,
                                                                  neutral, drafted, out));

  KyrListValShort none;
  EXPECT_EQ(KyrDraftManifoldCreatorBase::ClassifyByConvexity(configuration_, drafted, none,
                                                             brep_.BodyItf()),
            0)
      << "a plane has no curvature";
  KyrListPtrKyrDeclarativeManifold empty;
  // An empty list is accepted by the managed agent and refused by one without a manager, the same
  // order of checks as in CompleteDraftPieces.
  EXPECT_EQ(agent_->CorrectAddRemoveDraftData(empty, 7), 0);
  KyrDraftRecognizer alone;
  EXPECT_EQ(alone.CorrectAddRemoveDraftData(empty, 7), kFailure);
}

}  // namespace

// ---- remove-draft data and draft edits ----

namespace {

// The tests below open the gate by setting the draft mode to 2. The mode is global to the process,
// so the tear-down puts it back to 0 before the rest is taken down, also when a test stops at a
// failed ASSERT.
class KyrRemoveDraftTest : public KyrDraftManifoldsTest {
 protected:
  void TearDown() override {
    KyrDraftSwitchesHooks::SetDRepDraftMode(0);
    KyrDraftManifoldsTest::TearDown();
  }
};

TEST_F(KyrRemoveDraftTest, DataAreStoredOnlyWithTheGateOpen) {
  KyrDraftManifold* draft = Draft({A}, {D}, 0.1, KyrMathDirection(0, 0, 1));
  KyrGMLiveDraftUtilities utilities(configuration_);
  EXPECT_TRUE(utilities.SetRemoveDraftData(draft, KyrMathDirection(1, 0, 0), 0.2))
      << "the current level opens the gate";
  // A second draft is needed because the first one now has its data: IsRemoveDraftDataSet would
  // answer true for it whatever the closed gate does.
  KyrDraftManifold* older = Draft({B}, {D}, 0.1, KyrMathDirection(0, 0, 1));
  // One level below the introduction of the feature closes the gate. It is set under two names,
  // since computing and storing the data are each controlled by their own entry.
  for (const char* name : {"ComputeRemoveDraftData", "SetRemoveDraftData"})
    configuration_->SetOrxLevel(name, KyrOrxVersionLevel_LiveDraft_AddRemoveEdit - 1);
  draft = older;
  EXPECT_FALSE(utilities.SetRemoveDraftData(draft, KyrMathDirection(1, 0, 0), 0.2));
  EXPECT_FALSE(KyrGMLiveDraftUtilities::IsRemoveDraftDataSet(draft));
  KyrMathDirection direction;
  double angle = 0.0;
  EXPECT_FALSE(utilities.ComputeRemoveDraftData(brep_.BodyItf(), faces_[A], direction, angle));

  // Mode 2 opens the gate although the levels are still set below it, so the mode overrides the
  // level. The same call on the same draft that was refused above now succeeds.
  KyrDraftSwitchesHooks::SetDRepDraftMode(2);
  EXPECT_TRUE(utilities.SetRemoveDraftData(draft, KyrMathDirection(1, 0, 0), 0.2));
  EXPECT_TRUE(KyrGMLiveDraftUtilities::IsRemoveDraftDataSet(draft));
  double stored = 0.0;
  ASSERT_TRUE(draft->GetRemoveDraftAngle(stored));
  EXPECT_EQ(stored, 0.2);
  EXPECT_FALSE(utilities.ComputeRemoveDraftData(brep_.BodyItf(), faces_[A], direction, angle))
      << "a plane carries no remove-draft data";
  EXPECT_FALSE(KyrGMLiveDraftUtilities::IsRemoveDraftDataSet(nullptr));
}

TEST_F(KyrRemoveDraftTest, RemovalIsRequiredWhenTheDirectionsDiffer) {
  KyrDraftSwitchesHooks::SetDRepDraftMode(2);
  KyrGMLiveDraftUtilities utilities(configuration_);
  const KyrMathDirection z(0, 0, 1), x(1, 0, 0);
  struct Row {
    const char* name;
    KyrMathDirection current, removal, target;
    bool expected;
  };
  // Each row gives the current direction, the direction stored for the removal and the target. The
  // angle is 0.1 in every place, so the directions alone decide. Removal is not needed when both
  // the current and the target direction lie along the stored one, in either sense; z against -z
  // still counts as the same line.
  const Row rows[] = {
      {"all along the remove-draft direction", z, z, z, false},
      {"opposite directions count as the same", z, -z, -z, false},
      {"the current direction differs", z, x, x, true},
      {"the target direction differs", x, x, z, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDraftManifold* draft = Draft({A}, {D}, 0.1, row.current);
    ASSERT_TRUE(utilities.SetRemoveDraftData(draft, row.removal, 0.1));
    EXPECT_EQ(KyrGMLiveDraftUtilities::RemoveDraftRequiredForAddRemoveEditConfig(&factory_, draft,
                                                                                 row.target, 0.1),
              row.expected);
    agent_->GetOutputLiveBody()->Remove(draft);
  }
}

TEST_F(KyrRemoveDraftTest, TargetValuesReadChangedParametersOnly) {
  KyrDraftSwitchesHooks::SetDRepDraftMode(2);
  KyrDraftManifold* draft = Draft({A}, {D}, 0.1, KyrMathDirection(0, 0, 1));
  // Key 33 carries the angle and key 34 the direction. Creating a parameter does not mark it as
  // changed; SetValue with 1 as its second argument does. The unchanged 0.5 stands first in the
  // list and must be passed over, so that the angle comes out as 0.3.
  auto* unchanged = new KyrManifoldValue(draft, 33, 0.5, 0, true, true);
  auto* angle = new KyrManifoldValue(draft, 33, 0.3, 0, true, true);
  angle->SetValue(0.3, 1);
  auto* direction = new KyrManifoldVector(draft, 34, KyrMathVector(1, 0, 0), 0, true, true);
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(unchanged);
  parameters.Append(angle);
  parameters.Append(direction);  // not marked changed: the current direction stays
  KyrMathDirection d;
  double a = 0.0;
  EXPECT_TRUE(KyrGMLiveDraftUtilities::GetTargetDraftValues(draft, d, a, parameters));
  EXPECT_EQ(a, 0.3) << "the first changed parameter of key 33";
  EXPECT_NEAR(d.Dot(KyrMathVector(0, 0, 1)), 1.0, 1e-12);

  // Unchanged parameters still select the draft for the removal test.
  KyrGMLiveDraftUtilities utilities(configuration_);
  // The stored direction x differs from the current z, so removal is required. The parameter
  // passed below is unchanged and asks for no new value; it only tells which draft is being
  // edited.
  ASSERT_TRUE(utilities.SetRemoveDraftData(draft, KyrMathDirection(1, 0, 0), 0.1));
  KyrListPtrKyrManifoldParameter onlyUnchanged;
  onlyUnchanged.Append(unchanged);
  EXPECT_TRUE(
      KyrGMLiveDraftUtilities::RemoveDraftRequiredForAddRemoveEditConfig(&factory_, onlyUnchanged));
  // The parameters were made with new in this test and are released once each. The list
  // onlyUnchanged shares one of them and must not release it again.
  for (KyrManifoldParameter* p : parameters) p->Release();
}

// An edit that changes nothing of the draft (unchanged parameters, other keys, another draft's
// parameters) asks for no target values: the current ones stay and the answer is false.
TEST_F(KyrRemoveDraftTest, TargetValuesWithoutCountingParameter_AreNone) {
  KyrDraftSwitchesHooks::SetDRepDraftMode(2);
  KyrDraftManifold* draft = Draft({A}, {D}, 0.1, KyrMathDirection(0, 0, 1));
  KyrDraftManifold* other = Draft({B}, {D}, 0.2, KyrMathDirection(0, 1, 0));
  auto* unchanged = new KyrManifoldValue(draft, 33, 0.5, 0, true, true);
  auto* otherKey = new KyrManifoldValue(draft, 35, 0.7, 0, true, true);
  otherKey->SetValue(0.7, 1);
  auto* ofOther = new KyrManifoldValue(other, 33, 0.4, 0, true, true);
  ofOther->SetValue(0.4, 1);
  // None of the three counts for the draft: the first is unchanged, the second has key 35 and the
  // third belongs to the other draft. The outputs are filled all the same, with the current angle
  // 0.1 and direction z, so a caller has to use the return value to learn whether anything was
  // asked for.
  KyrListPtrKyrManifoldParameter parameters;
  parameters.Append(unchanged);
  parameters.Append(otherKey);
  parameters.Append(ofOther);
  KyrMathDirection d;
  double a = 0.0;
  EXPECT_FALSE(KyrGMLiveDraftUtilities::GetTargetDraftValues(draft, d, a, parameters));
  EXPECT_EQ(a, 0.1) << "the current angle";
  EXPECT_NEAR(d.Dot(KyrMathVector(0, 0, 1)), 1.0, 1e-12);
  // The other draft's changed angle counts for it.
  EXPECT_TRUE(KyrGMLiveDraftUtilities::GetTargetDraftValues(other, d, a, parameters));
  EXPECT_EQ(a, 0.4);
  for (KyrManifoldParameter* p : parameters) p->Release();
}

// A stand-in surface swept along a direction.
class SweptSurface : public KyrTestTypedSurface<KyrTabulatedCylinder> {
 public:
  // The geometry comes from the plane passed in, while the sweep is kept apart and handed out by
  // GetDirection just as given, without being normalised.
  SweptSurface(KyrOrxContainer* container, KyrSurface* plane, const KyrMathVector& sweep)
      : KyrTestTypedSurface<KyrTabulatedCylinder>(container, plane, 0x60D0004), sweep_(sweep) {}
  void GetDirection(KyrMathVector& direction) const override { direction = sweep_; }

 private:
  KyrMathVector sweep_;
};

// The remove-draft data read off a drafted face: a cone gives its axis against its opening and
// the angle of its wall to the axis, a cylinder its axis at no angle, a swept surface its sweep
// at no angle; a plane gives none, and so does a drafted plane.
TEST_F(KyrRemoveDraftTest, DataOfAFace_ReadOffItsSurface) {
  KyrDraftSwitchesHooks::SetDRepDraftMode(2);
  KyrGMLiveDraftUtilities utilities(configuration_);
  // Set takes the origin and then the three axis directions. The first axis stands on (1, 2, 3)
  // and points along z, the second points along y, with the other two directions cycled so that
  // both frames stay right-handed.
  KyrMathAxis zAxis;
  zAxis.Set(KyrMathPoint(1, 2, 3), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
            KyrMathVector(0, 0, 1));
  KyrMathAxis yAxis;
  yAxis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(0, 0, 1), KyrMathVector(1, 0, 0),
            KyrMathVector(0, 1, 0));
  KyrSurface* plane = KyrOrxTopologyImpl::GetImplementVqFace(faces_[A])->GetSurface();
  struct Row {
    const char* name;
    KyrSurface* surface;
    bool found;
    KyrMathVector direction;
    double angle;
  };
  // In the drafted cylinder row the axis runs through (1, 2) with radius 2, so the point (3, 2, 3)
  // lies on the cylinder. The draft is given as 10 degrees and must be read back in radians, as pi
  // / 18, about 0.1745. The swept row passes a vector of length 2 and expects the unit vector. For
  // rows with found = false the direction and angle columns are not compared.
  const Row rows[] = {
      // A cone is drafted by its half angle, its generatrix's angle from the axis.
      {"ConeOpeningUp", factory_.CreateCone(zAxis, 2.0, 0.25), true, KyrMathVector(0, 0, -1),
       0.25},
      {"CylinderAlongY", factory_.CreateCylinder(yAxis, 1.5), true, KyrMathVector(0, 1, 0), 0.0},
      {"SweptAlongX", new SweptSurface(&factory_, plane, KyrMathVector(2, 0, 0)), true,
       KyrMathVector(1, 0, 0), 0.0},
      {"Plane", plane, false, KyrMathVector(1, 0, 0), 0.0},
      // Drafts read as the surface they lie on: a drafted cylinder as its cone, pulled along
      // its pulling direction, a drafted plane as a plane.
      {"DraftOfACylinderPulledUp",
       KyrAnalyticDraft::Make(factory_, factory_.CreateCylinder(zAxis, 2.0),
                              KyrMathVector(0, 0, 1), KyrMathPoint(3, 2, 3), 10.0),
       true, KyrMathVector(0, 0, 1), KyrPI / 18},
      {"DraftOfAPlane",
       KyrAnalyticDraft::Make(factory_, plane,
                              dynamic_cast<KyrPlane&>(*plane).GetFirstDirection(),
                              KyrMathPoint(0, 0, 0), 10.0),
       false, KyrMathVector(1, 0, 0), 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.surface, nullptr);
    // Only the surface under A is exchanged; its edges and neighbours stay as they are. The plane
    // is put back after the loop.
    KyrOrxTopologyImpl::GetImplementVqFace(faces_[A])->SetSurface(row.surface, 1);
    KyrMathDirection direction(1, 0, 0);
    double angle = 0.0;
    // Cleared after the row's surface is in place, so that the check below speaks of the
    // computation alone and not of how the surface was built.
    ForgetOwedMembersMet();
    EXPECT_EQ(utilities.ComputeRemoveDraftData(brep_.BodyItf(), faces_[A], direction, angle),
              row.found);
    EXPECT_TRUE(NoOwedMemberMet());
    if (!row.found) continue;
    const KyrMathVector got(direction.GetX(), direction.GetY(), direction.GetZ());
    // Compares the vectors themselves and not their alignment, so a reversed direction fails. That
    // matters for the cone, whose direction must point against its opening, along -z.
    EXPECT_NEAR((got - row.direction).Norm(), 0.0, 1e-12);
    EXPECT_NEAR(angle, row.angle, 1e-12);
  }
  KyrOrxTopologyImpl::GetImplementVqFace(faces_[A])->SetSurface(plane, 1);
}

TEST_F(KyrRemoveDraftTest, SameSpec) {
  KyrGMLiveDraftUtilities utilities(configuration_);
  const KyrMathDirection z(0, 0, 1);
  // The three drafts lie on different faces. Equal angle and direction are enough for the same
  // specification, the drafted faces do not enter into it, and a null draft has none in common.
  KyrDraftManifold* first = Draft({A}, {D}, 0.1, z);
  KyrDraftManifold* same = Draft({B}, {D}, 0.1, z);
  KyrDraftManifold* steeper = Draft({C}, {D}, 0.3, z);
  EXPECT_TRUE(utilities.HasSameSpec(first, same));
  EXPECT_FALSE(utilities.HasSameSpec(first, steeper));
  EXPECT_FALSE(utilities.HasSameSpec(first, nullptr));
}

}  // namespace

// ---- neutral-face utilities ----

namespace {

TEST_F(KyrDraftCompletionTest, NeutralUtilities_MergeOfNeutralCells) {
  const KyrMathDirection z(0, 0, 1);
  struct Row {
    const char* name;
    std::vector<FaceName> first, second;
    double secondAngle;
    bool requireCommon, expected;
    int mergedSize;
  };
  // In the third row {C, D} and {D} give two cells and not three, so the union holds no repeats.
  // When the merge is refused, the first piece keeps the single cell it came with.
  const Row rows[] = {
      {"compatible pieces share the union", {C}, {D}, 0.1, false, true, 2},
      {"a common cell is required and missing", {C}, {D}, 0.1, true, false, 1},
      {"a common cell is required and present", {C, D}, {D}, 0.1, true, true, 2},
      {"incompatible angles", {C}, {D}, 0.5, false, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGMLiveDraftPiece* p = Piece(A, 0.1, z);
    KyrGMLiveDraftPiece* q = Piece(B, row.secondAngle, z);
    KyrListPtrKyrCell a, b;
    for (FaceName f : row.first) a.Append(Cell(f));
    for (FaceName f : row.second) b.Append(Cell(f));
    p->SetNeutralCells(a);
    q->SetNeutralCells(b);
    // Starts true and must come back false in each row, whether the merge happens or not, so the
    // method has to write it on every path.
    bool flag = true;
    EXPECT_EQ(
        KyrGMLiveDraftUtilities::MergeNeutralCellsIfCompatible(p, q, row.requireCommon, 0.01, flag),
        row.expected);
    EXPECT_FALSE(flag);
    EXPECT_EQ(Neutral(p).Size(), row.mergedSize);
    if (row.expected) {
      EXPECT_EQ(Neutral(q).Size(), row.mergedSize);
    }
  }
}

TEST_F(KyrDraftCompletionTest, NeutralUtilities_RuleDirectionAndChecks) {
  const KyrMathDirection x(1, 0, 0), z(0, 0, 1);
  // This angle is in degrees, whereas the draft angles of the pieces are in radians. With tan(45)
  // = 1 and 1 / cos(45) = sqrt(2) the vector is (1, 0, -1.414), which normalises to about (0.577,
  // 0, -0.816).
  const KyrMathDirection rule = KyrGMLiveDraftUtilities::ComputeNtrlDrftRuleDirection(x, 45.0, z);
  const KyrMathVector expected =
      KyrGMLiveDraftUtilities::Normalised(KyrMathVector(1, 0, -std::sqrt(2.0))).GetVector();
  EXPECT_NEAR(rule.Dot(expected), 1.0, 1e-12) << "tan(45) x - z / cos(45)";

  KyrGMLiveDraftUtilities utilities(configuration_);
  KyrListPtrKyrFace candidates;
  candidates.Append(faces_[B]);  // coplanar with A (normal z)
  candidates.Append(faces_[D]);  // normal -y: perpendicular to z
  const double neutralMax = 0.1;
  // The candidate list is narrowed in place. B's normal lies along z and it stays; D's normal is
  // at 90 degrees to z and it goes. The second call works on what the first one left.
  utilities.CheckNeutralFaces(brep_.BodyItf(), faces_[A], &z, nullptr, &neutralMax, candidates);
  ASSERT_EQ(candidates.Size(), 1) << "a face beyond 75.5 degrees of the direction goes";
  EXPECT_EQ(candidates[1], faces_[B]);
  utilities.CheckNeutralFaces(brep_.BodyItf(), faces_[A], nullptr, nullptr, nullptr, candidates);
  EXPECT_EQ(candidates.Size(), 1) << "without direction nor bounds, only geometry decides";

  EXPECT_FALSE(KyrGMLiveDraftUtilities::HaveInvalidVertexConnection(faces_[A], faces_[B], nullptr))
      << "their common vertices are those of their common edge";
  KyrListPtrKyrFace neutral, offsets;
  neutral.Append(faces_[D]);
  EXPECT_EQ(utilities.GetOffsetNeutralFaces(brep_.BodyItf(), neutral, offsets), 0);
  EXPECT_EQ(offsets.Size(), 0);
}

}  // namespace

// ---- geometric draft utilities ----

namespace {

TEST_F(KyrDraftCompletionTest, GeometricUtilities_NormalsAndReferences) {
  KyrBody* body = brep_.BodyItf();
  KyrListPtrKyrEdge borders;
  KyrGMTessformUtilities::GetBorders(faces_[A], borders);
  ASSERT_GT(borders.Size(), 0);
  const KyrMathVector none =
      KyrGMLiveDraftUtilities::EvalNormal(borders[1], nullptr, body, 2, true);
  EXPECT_EQ(none.Dot(none), 0.0) << "a null face gives the zero vector";
  // The last argument decides whether the orientation of the face in its shell is applied. The two
  // results for the same edge and face are exactly opposite, so normals taken with different
  // settings must not be mixed in one comparison.
  const KyrMathVector plain =
      KyrGMLiveDraftUtilities::EvalNormal(borders[1], faces_[A], body, 2, false);
  const KyrMathVector oriented =
      KyrGMLiveDraftUtilities::EvalNormal(borders[1], faces_[A], body, 2, true);
  EXPECT_NEAR(std::fabs(plain.GetZ()), 1.0, 1e-12);
  EXPECT_NEAR(oriented.Dot(plain), -1.0, 1e-12) << "orientation 1 in its shell reverses it";

  KyrGMLiveDraftUtilities utilities(configuration_);
  KyrMathDirection average;
  double deviation = 1.0;
  ASSERT_EQ(utilities.GetAverageVertexNormal(body, faces_[A], average, deviation), 0);
  EXPECT_NEAR(std::fabs(average.GetZ()), 1.0, 1e-12);
  EXPECT_NEAR(deviation, 0.0, 1e-12) << "a plane has one normal";
  ASSERT_EQ(utilities.GetAverageEdgeNormal(body, faces_[A], borders[1], average, deviation), 0);
  KyrListValKyrMathVector samples;
  // The counts are per parameter direction, so 2 and 3 give a grid of 6 normals. A count of 0 is
  // refused with a failure and not answered with an empty list.
  ASSERT_EQ(utilities.SampleFaceNormals(body, faces_[A], 2, 3, samples), 0);
  EXPECT_EQ(samples.Size(), 6);
  EXPECT_EQ(utilities.SampleFaceNormals(body, faces_[A], 0, 3, samples), kFailure);

  // Status 1 says that there is no draft surface below. It is different from kFailure and is the
  // usual answer for an ordinary face.
  KyrSurface* reference = nullptr;
  EXPECT_EQ(KyrGMLiveDraftUtilities::GetReferenceDraftSurface(faces_[A]->GetSurface(), reference),
            1)
      << "no draft surface under a plane";
  KyrFace* found = nullptr;
  ASSERT_EQ(utilities.GetReferenceFace(body, faces_[C]->GetSurface(), found), 0);
  EXPECT_EQ(found, faces_[C]);

  KyrListPtrKyrCell first, second;
  first.Append(borders[1]);
  second.Append(borders[1]);
  EXPECT_EQ(KyrGMLiveDraftUtilities::GetDirectedSeparation(
                &factory_, configuration_, KyrMathDirection(0, 0, 1), first, second),
            0.0)
      << "sets sharing a cell";
}

TEST_F(KyrDraftCompletionTest, GeometricUtilities_ListConversions) {
  KyrGMLiveDraftPiece* a = Piece(A, 0.1, KyrMathDirection(0, 0, 1));
  KyrGMLiveDraftPiece* b = Piece(B, 0.1, KyrMathDirection(0, 0, 1));
  // The list is now A, B, A. The conversion to pieces drops the repeat silently, while the mapping
  // from faces to pieces keeps one entry per face and reports the face it meets a second time. The
  // reports are reset just before the mapping so that this one can be counted exactly.
  seeds_.Append(a);  // a repeat
  KyrListPtrKyrGMLiveDraftPiece pieces;
  KyrGMLiveDraftUtilities::GetDraftPieces(seeds_, pieces);
  ASSERT_EQ(pieces.Size(), 2) << "without repeats";
  KyrListPtrKyrDRepSeed back;
  KyrGMLiveDraftUtilities::GetSeeds(pieces, back);
  EXPECT_EQ(back.Size(), 2);
  KyrListPtrKyrFace faces;
  KyrGMLiveDraftUtilities::GetFaces(pieces, faces);
  EXPECT_EQ(faces.Size(), 2);
  std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*> map;
  KyrOrxnullHooks::Reset();
  KyrGMLiveDraftUtilities::GetMappingFromFacesToDraftPieces(seeds_, map);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map[faces_[B]], b);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "the repeated face is reported";
}

}  // namespace

namespace {

TEST_F(KyrDraftCompletionTest, NeutralFacesFromNeutralCurves_NothingWithoutCurves) {
  // A borders D, yet no neutral face is found: this stage works from neutral curves alone, and the
  // pieces have none. Having nothing to do is a success; lacking a manager is a failure.
  KyrGMLiveDraftPiece* a = Piece(A, 0.1, KyrMathDirection(0, 1, 0));
  Piece(B, 0.1, KyrMathDirection(0, 1, 0));
  EXPECT_EQ(agent_->RecoverNeutralFacesFromNeutralCurves(seeds_, 0.01), 0);
  EXPECT_EQ(Neutral(a).Size(), 0);
  KyrDraftRecognizer alone;
  EXPECT_EQ(alone.RecoverNeutralFacesFromNeutralCurves(seeds_, 0.01), kFailure);
}

}  // namespace

namespace {

// The drafted face D (y = 0, vertical) pulled along z: the candidate A touches its lowest
// vertices, C touches none of its ends.
TEST_F(KyrDraftCompletionTest, MixedNeutralFaces_KeepTheSkinsAtTheEndsOfTheDraft) {
  KyrListPtrKyrFace drafted, candidates;
  drafted.Append(faces_[D]);
  candidates.Append(faces_[A]);
  candidates.Append(faces_[C]);
  // Along z the drafted face D runs from 0 to 1. Its lowest vertices (0, 0, 0) and (1, 0, 0) are
  // corners of A, so A stays, while C begins at x = 2 and is dropped. The answer tells whether
  // something was taken out, so a second call on the narrowed list answers false.
  EXPECT_TRUE(agent_->FilterMixedNeutralFaces(drafted, KyrMathDirection(0, 0, 1), candidates));
  ASSERT_EQ(candidates.Size(), 1);
  EXPECT_EQ(candidates[1], faces_[A]);
  EXPECT_FALSE(agent_->FilterMixedNeutralFaces(drafted, KyrMathDirection(0, 0, 1), candidates))
      << "nothing left outside the kept skins";
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifold draftedCms;
  EXPECT_FALSE(agent_->FilterMixedNeutralCells(draftedCms, KyrMathDirection(0, 0, 1), none));
}

}  // namespace

namespace {

// Candidate filters whose measures come from operators of other libraries: where they stop,
// what they decide before, and what they decide without them.
TEST_F(KyrDraftCompletionTest, CandidateFilters_WhereTheMeasuresStop) {
  KyrLiveBody* liveBody = agent_->GetOutputLiveBody();
  KyrListPtrKyrFace draftedFaces, two, one;
  draftedFaces.Append(faces_[A]);
  two.Append(faces_[C]);
  two.Append(faces_[D]);
  one.Append(faces_[B]);
  KyrListPtrKyrCellManifold drafted, candidates, single;
  KyrGMTessformUtilities::GetCellManifolds(draftedFaces, liveBody, drafted);
  // C and D share no edge and form two skins, so there is something to compare. B in the list
  // single is the case where the filters have no choice to make.
  KyrGMTessformUtilities::GetCellManifolds(two, liveBody, candidates);
  KyrGMTessformUtilities::GetCellManifolds(one, liveBody, single);
  EXPECT_FALSE(agent_->FilterByArea(single)) << "one skin is never narrowed";
  // Without the topological operators' measures two skins are not compared: reported, kept.
  EXPECT_FALSE(agent_->FilterByArea(candidates));
  EXPECT_EQ(candidates.Size(), 2);
  EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  KyrOrxnullHooks::Reset();
  // Without the measures of the topological operators every skin is at no separation: all
  // stay, in the order of the skins.
  bool separated = false;
  EXPECT_EQ(OwedMemberMetBy([&] {
              separated = agent_->FilterByDirectedSeparation(drafted, KyrMathDirection(0, 0, 1),
                                                             candidates);
            }),
            "");
  EXPECT_TRUE(separated);
  EXPECT_EQ(candidates.Size(), 2);
  EXPECT_EQ(agent_->FilterNeutralFaceCandidatesOld(drafted, KyrMathDirection(0, 0, 1), single), 0)
      << "a single candidate is decided";
  EXPECT_EQ(agent_->FilterNeutralFaceCandidatesOld(drafted, KyrMathDirection(0, 0, 1), candidates),
            0)
      << "without the measures the group filter changes nothing";
  EXPECT_EQ(candidates.Size(), 2);
  // Clears what the calls above met, because the tear-down of the fixture would otherwise fail the
  // test for it.
  ForgetOwedMembersMet();
}

// The topological operators' side of the agent utilities bridge, registered for the time of a
// test: the area of a face set is the sum of the areas set per face (its tolerance the largest
// of theirs); the distance to a cell set is the least distance set on its cells, -1 when none.
struct FakeMeasures {
  std::unordered_map<KyrFace*, double> area, tolerance;
  std::unordered_map<KyrCell*, double> distance;
};
// The bridge is created by a plain function without arguments, so the tests have no way to hand it
// values. They put the measures here instead, and the bridge reads them when it is called.
FakeMeasures gMeasures;

class FakeAgentUtilitiesBridge : public KyrCellManifoldAgentUtilitiesBridge {
 public:
  double ComputeArea(KyrSoftwareConfiguration*, const KyrListPtrKyrFace& faces,
                     double& tolerance) override {
    double sum = 0.0;
    tolerance = 0.0;
    for (KyrFace* face : faces) {
      // A face without an entry counts as area 0 and tolerance 0, because operator[] adds a zero
      // for it. A test that forgets to set a measure therefore gets no error, only a small skin.
      sum += gMeasures.area[face];
      tolerance = std::max(tolerance, gMeasures.tolerance[face]);
    }
    return sum;
  }
  double ComputeArea(KyrSoftwareConfiguration* configuration,
                     const KyrFaceHashTable& faces) override {
    KyrListPtrKyrFace list;
    faces.ConvertTo(list);
    double unused = 0.0;
    return ComputeArea(configuration, list, unused);
  }
  // Only the second cell set is looked up; the first is ignored. The value -1 doubles as the start
  // and as the answer for no distance found, hence the test for a negative value before the
  // comparison. With distances 3 and 1 on two cells the answer is 1.
  double ComputeDistance(KyrGeoFactory*, KyrSoftwareConfiguration*, const KyrListPtrKyrCell&,
                         const KyrListPtrKyrCell& second) override {
    double least = -1.0;
    for (KyrCell* cell : second) {
      const auto found = gMeasures.distance.find(cell);
      if (found != gMeasures.distance.end() && (least < 0.0 || found->second < least))
        least = found->second;
    }
    return least;
  }
  bool ComputeClash(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*) override {
    return false;
  }
  KyrBody* CreateReferenceFaceBody(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrtfoDataCache*,
                                   int, KyrBody*, KyrCellManifoldPatternNavigator*) override {
    return nullptr;
  }
  void ComputeCompatibleJournal(KyrGeoFactory*, KyrSoftwareConfiguration*, KyrBody*, KyrBody*,
                                KyrOrxJournalList&) override {}
  int ChooseFaces(KyrBody*, KyrSoftwareConfiguration*, const KyrListPtrKyrFace&,
                  const KyrListPtrKyrFace&, KyrListPtrKyrFace&) override {
    return 1;
  }
};

KyrCellManifoldAgentUtilitiesBridge* MakeFakeBridge() { return new FakeAgentUtilitiesBridge; }

class KyrDraftMeasuredFiltersTest : public KyrDraftCompletionTest {
 protected:
  void SetUp() override {
    KyrDraftCompletionTest::SetUp();
    gMeasures = FakeMeasures();
    // The registry stores an untyped address, so the compiler cannot check it: the function must
    // keep the signature under which the caller casts the address back and calls it. It is
    // registered after the base set-up, for the time of one test.
    KyrOrxFunctionRegistry::Register(kLibrary, kCreator, reinterpret_cast<void*>(&MakeFakeBridge));
  }
  void TearDown() override {
    // Taken out before the rest is torn down. The registry is global to the process, and
    // CandidateFilters_WhereTheMeasuresStop relies on there being no measures.
    KyrOrxFunctionRegistry::Register(kLibrary, kCreator, nullptr);
    KyrDraftCompletionTest::TearDown();
  }
  KyrListPtrKyrCellManifold Cms(std::initializer_list<FaceName> names) {
    KyrListPtrKyrFace faces;
    for (FaceName n : names) faces.Append(faces_[n]);
    KyrListPtrKyrCellManifold cms;
    KyrGMTessformUtilities::GetCellManifolds(faces, agent_->GetOutputLiveBody(), cms);
    return cms;
  }
  // The distance of the edges of face `name` that do not bound face `other`.
  void SetDistance(FaceName name, FaceName other, double distance) {
    KyrListPtrKyrFace face, otherFace;
    face.Append(faces_[name]);
    otherFace.Append(faces_[other]);
    KyrListPtrKyrEdge edges, otherEdges;
    KyrGMTessformUtilities::GetEdgesFromOuterLoop(face, edges);
    KyrGMTessformUtilities::GetEdgesFromOuterLoop(otherFace, otherEdges);
    // An edge common to both faces is skipped, because it belongs to both groups and its distance
    // would count for each of them. A and D share the edge at y = 0: if it got D's distance of 1,
    // A would also seem to be at 1 and not at 3.
    for (KyrEdge* edge : edges)
      if (otherEdges.Locate(edge) == 0) gMeasures.distance[edge] = distance;
  }

  static constexpr const char* kLibrary = "KyrTopologicalOperators";
  static constexpr const char* kCreator = "KyrCreateCellManifoldAgentUtilitiesAdvBridge";
};

struct AreaRow {
  const char* name;
  double areaC, toleranceC, areaD, toleranceD;
  std::vector<FaceName> kept;  // empty: nothing narrowed
};

// The skins C and D: those whose area is within the largest skin's tolerance of the largest.
TEST_F(KyrDraftMeasuredFiltersTest, Area_TheSkinsNearTheLargestStay) {
  const double r = factory_.GetTolerance().GetResolution();
  // Areas 1.0 and 1.3 are 0.3 apart. Under the tolerance 0.5 of the larger skin D both stay; under
  // 0.01 only D does, whatever tolerance C has. When the tolerance is 0, ten times the resolution
  // takes its place, so a gap of 5 resolutions keeps both and a gap of 20 does not.
  const AreaRow rows[] = {
      {"TheLargerSkinStays", 2.0, 0.5, 1.0, 0.5, {C}},
      {"WithinTheToleranceBothStay", 1.0, 0.5, 1.3, 0.5, {}},
      {"TheToleranceIsTheLargestSkins", 1.0, 0.5, 1.3, 0.01, {D}},
      {"TheSmallerSkinsToleranceIsNotRead", 1.0, 0.01, 1.3, 0.5, {}},
      {"WithoutToleranceTenResolutionsKeepBoth", 1.0, 0.0, 1.0 + 5.0 * r, 0.0, {}},
      {"WithoutToleranceBeyondTenResolutions", 1.0, 0.0, 1.0 + 20.0 * r, 0.0, {D}},
  };
  for (const AreaRow& row : rows) {
    SCOPED_TRACE(row.name);
    gMeasures.area = {{faces_[C], row.areaC}, {faces_[D], row.areaD}};
    gMeasures.tolerance = {{faces_[C], row.toleranceC}, {faces_[D], row.toleranceD}};
    KyrListPtrKyrCellManifold candidates = Cms({C, D});
    const bool narrowed = agent_->FilterByArea(candidates);
    EXPECT_EQ(narrowed, !row.kept.empty());
    if (row.kept.empty()) {
      EXPECT_EQ(candidates, Cms({C, D}));
    } else {
      EXPECT_EQ(candidates, Cms({row.kept[0]}));
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

struct GroupRow {
  const char* name;
  FaceName drafted;
  std::vector<FaceName> candidates;
  double distanceFirst, distanceSecond;  // of the two candidate groups, -1: none
  double areaFirst, areaSecond;
  // The returned status: 0 when the filter has come to a decision, 1 when the candidates could not
  // be told apart and the list is left as it was.
  int decided;
  std::vector<FaceName> kept;  // empty: unchanged
};

// The older group filter: the group next to the drafted faces, else the nearest groups, and of
// several the largest.
TEST_F(KyrDraftMeasuredFiltersTest, OlderGroupFilter_AdjacentThenNearestThenLargest) {
  // In the first row D touches the drafted A and wins at distance 9.0 over C at 0.5, so distances
  // are not compared once a group is adjacent. In the other rows C is drafted and touches neither
  // A nor D. The distance decides first, then the area when distances tie, and a group without a
  // distance loses to one at 5.0.
  const GroupRow rows[] = {
      {"TheAdjacentGroupWins", A, {C, D}, 0.5, 9.0, 1.0, 1.0, 0, {D}},
      {"TheNearestGroupWins", C, {A, D}, 3.0, 1.0, 1.0, 1.0, 0, {D}},
      {"OfTiedDistancesTheLargest", C, {A, D}, 1.0, 1.0, 2.0, 1.0, 0, {A}},
      {"TiedDistancesAndAreasDecideNothing", C, {A, D}, 1.0, 1.0, 1.0, 1.0, 1, {}},
      {"AGroupWithoutDistanceIsNotNear", C, {A, D}, -1.0, 5.0, 1.0, 1.0, 0, {D}},
      {"NoDistanceAtAllDecidesNothing", C, {A, D}, -1.0, -1.0, 1.0, 1.0, 1, {}},
  };
  for (const GroupRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Measures must be cleared for each row. SetDistance is not called for a distance of -1, so an
    // entry from the row before would otherwise still be found.
    gMeasures = FakeMeasures();
    const FaceName first = row.candidates[0], second = row.candidates[1];
    if (row.distanceFirst >= 0.0) SetDistance(first, second, row.distanceFirst);
    if (row.distanceSecond >= 0.0) SetDistance(second, first, row.distanceSecond);
    gMeasures.area = {{faces_[first], row.areaFirst}, {faces_[second], row.areaSecond}};
    KyrListPtrKyrCellManifold candidates = Cms({first, second});
    EXPECT_EQ(agent_->FilterNeutralFaceCandidatesOld(Cms({row.drafted}), KyrMathDirection(0, 0, 1),
                                                     candidates),
              row.decided);
    if (row.kept.empty()) {
      EXPECT_EQ(candidates, Cms({first, second}));
    } else {
      EXPECT_EQ(candidates, Cms({row.kept[0]}));
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST_F(KyrDraftManifoldsTest, AddRemoveCorrection_LeavesADraftOnAnOpenNeutralBoundary) {
  const KyrMathDirection y(0, 1, 0);
  KyrListPtrKyrDeclarativeManifold list;
  KyrDraftManifold* a = Draft({A}, {D}, 0.1, y, false, {1});
  list.Append(a);
  // The correction has to pass over this draft without failing: same object, one drafted face, and
  // a list of unaffected faces that can be read and is empty.
  ASSERT_EQ(agent_->CorrectAddRemoveDraftData(list, 5), 0);
  ASSERT_EQ(list.Size(), 1);
  EXPECT_EQ(list[1], a);
  KyrListPtrKyrCellManifold unaffected;
  ASSERT_TRUE(a->GetUnaffectedContexts(unaffected));
  EXPECT_EQ(unaffected.Size(), 0) << "the chain test answers false on an open boundary";
  EXPECT_EQ(FacesOf(a).Size(), 1);
}

TEST_F(KyrDraftManifoldsTest, RuveroMerge_NeedsOnePlaneBoundedByBothDrafts) {
  const KyrMathDirection y(0, 1, 0);
  KyrListPtrKyrDeclarativeManifold list;
  // D borders A alone and C borders B alone, so no single face lies against both drafts and there
  // is no plane to merge over. The drafts share angle and direction, so it is the missing face
  // that prevents the merge.
  KyrDraftManifold* a = Draft({A}, {D}, 0.1, y, false, {1});
  KyrDraftManifold* b = Draft({B}, {C}, 0.1, y, false, {1});
  list.Append(a);
  list.Append(b);
  KyrListPtrKyrCellManifold plane;
  EXPECT_FALSE(agent_->HaveRuveroTopology(a, b, brep_.BodyItf(), 0.01, plane))
      << "no face borders both drafts";
  EXPECT_EQ(plane.Size(), 0);
  EXPECT_EQ(agent_->MergeRuveroDrafts(list), 0);
  EXPECT_EQ(list.Size(), 2);
  // Here a null entry is taken out of the list and the call succeeds. FilterIllegalDraftManifolds
  // treats the same input as a failure, so the two cannot be exchanged in that respect.
  list.Append(nullptr);
  EXPECT_EQ(agent_->MergeRuveroDrafts(list), 0) << "null entries are dropped";
  EXPECT_EQ(list.Size(), 2);
}

}  // namespace

namespace {

TEST_F(KyrDraftCompletionTest, AdjacentByAddRemoveMaterial_OneSamplePerSkin) {
  KyrLiveBody* liveBody = agent_->GetOutputLiveBody();
  auto cellManifolds = [&](std::initializer_list<FaceName> names) {
    KyrListPtrKyrFace faces;
    for (FaceName f : names) faces.Append(faces_[f]);
    KyrListPtrKyrCellManifold cms;
    KyrGMTessformUtilities::GetCellManifolds(faces, liveBody, cms);
    return cms;
  };
  // D is drafted and A lies on its lower edge. A's normal is along z, so the axis crosses A's
  // plane at one height and gives a sample. C's normal is x, its plane runs parallel to the axis,
  // and no height can be read from it. Alone in the list, C stays nevertheless, since a single
  // skin is not compared with anything; an empty list answers false.
  const KyrListPtrKyrCellManifold drafted = cellManifolds({D});
  const KyrMathDirection z(0, 0, 1);
  KyrListPtrKyrCellManifold candidates = cellManifolds({A, C});
  EXPECT_TRUE(agent_->FilterAdjacentByAddRemoveMaterial(drafted, 0.1, z, candidates, true));
  ASSERT_EQ(candidates.Size(), 1) << "C's plane holds the axis: no sample, not kept";
  KyrListPtrKyrFace kept;
  KyrGMTessformUtilities::GetFaces(candidates, kept);
  EXPECT_EQ(kept[1], faces_[A]);
  KyrListPtrKyrCellManifold one = cellManifolds({C});
  EXPECT_TRUE(agent_->FilterAdjacentByAddRemoveMaterial(drafted, 0.1, z, one, false))
      << "one smooth skin is left alone";
  EXPECT_EQ(one.Size(), 1);
  KyrListPtrKyrCellManifold none;
  EXPECT_FALSE(agent_->FilterAdjacentByAddRemoveMaterial(drafted, 0.1, z, none, true));
}

}  // namespace

namespace {

// Two complete pieces of one smooth skin with one neutral face run through completion, ribbon
// creation and reconvergence: one legal draft manifold over both faces comes out.
TEST_F(KyrDraftManifoldsTest, CompletionRibbonsAndReconvergenceMakeOneDraft) {
  const KyrMathDirection y(0, 1, 0);
  Piece(A, 0.1, y, 2, {D});
  Piece(B, 0.1, y, 2, {D});
  ASSERT_EQ(agent_->CompleteDraftPieces(seeds_), 0);
  ASSERT_EQ(seeds_.Size(), 2);
  KyrListPtrKyrDeclarativeManifold created;
  // The ribbon stage takes the completed pieces and makes one draft manifold for the whole skin,
  // not one per piece. Its result list is then reconverged in place, which is why the size is
  // checked again afterwards.
  ASSERT_EQ(agent_->CreateRibbonManifolds(created, seeds_), 0);
  ASSERT_EQ(created.Size(), 1);
  ASSERT_EQ(agent_->ReconvergeDraftManifolds(created), 0);
  ASSERT_EQ(created.Size(), 1);
  KyrDraftManifold* draft = created[1]->GetAsDraftManifold();
  ASSERT_NE(draft, nullptr);
  EXPECT_TRUE(OnLiveBody(draft));
  const KyrListPtrKyrFace faces = FacesOf(draft);
  ASSERT_EQ(faces.Size(), 2);
  KyrListPtrKyrCellManifold neutral;
  ASSERT_TRUE(draft->GetNeutralContexts(neutral));
  KyrListPtrKyrFace neutralFaces;
  KyrGMTessformUtilities::GetFaces(neutral, neutralFaces);
  // The last recovery gives B its neighbour C as well; of the two neutral skins {D} and {C},
  // the add/remove-material filter keeps the one reaching furthest along the direction (C's
  // edge on B runs up to y = 1, D's edge on A stays at y = 0).
  ASSERT_EQ(neutralFaces.Size(), 1);
  EXPECT_EQ(neutralFaces[1], faces_[C]);
  double angle = 0.0;
  ASSERT_TRUE(draft->GetDraftAngle(angle));
  // Only the magnitude is compared, so the test does not fix the sense in which the result
  // expresses the draft.
  EXPECT_NEAR(std::fabs(angle), 0.1, 1e-9);
}

}  // namespace

// ---- propagation across fillets, on a strip of three coplanar faces ----

namespace {

// P0, P1, P2: the squares [0, 1], [1, 2], [2, 3] x [0, 1] of the plane z = 0, smoothly joined;
// P1 is recorded as a fillet between P0 and P2 in the agent's fillet cache.
class KyrDraftViaFilletsTest : public kyr_test::DraftFilletRowTest {
 protected:
  // Builds its own row of three faces, so the names A to D of the other fixtures have no meaning
  // here; the tests refer to the faces by the numbers 0 to 2.
  void SetUp() override { BuildRow(3); }
};

TEST_F(KyrDraftViaFilletsTest, ThePlanarSkinBeyondTheFilletTakesTheDirection) {
  struct Row {
    const char* name;
    double sourceAngle;
    double expectedSign;  // of the direction taken, against the source's
  };
  // The source direction makes 0.3 with the plane; the planar piece's angle against it is
  // angle(N, d) - pi/2, its magnitude 0.3.
  const Row rows[] = {{"positive source angle", 0.3, 1.0},
                      {"negative source angle: negated data", -0.3, -1.0}};
  // The plane's normal is z, and its angle with d is pi/2 - 0.3. Subtracting pi/2 gives -0.3,
  // hence the comparison of magnitudes below.
  const KyrMathDirection d(KyrMathVector(std::cos(0.3), 0, std::sin(0.3)));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetSkins();
    Skin(0, row.sourceAngle, d);
    KyrGMLiveDraftPiece* target = Skin(2, std::nullopt, std::nullopt);
    ASSERT_EQ(Propagate(), 0);
    // The index is the position of the skin in the parallel lists, counted from 1, and not the
    // number of the face. Skin was called for face 0 and then for face 2, so the target is entry
    // 2.
    EXPECT_EQ(noDirection_[2], 0) << "the target resolved its data";
    KyrMathDirection taken;
    double angle = 0.0;
    ASSERT_TRUE(target->HasPullingDirection(taken));
    ASSERT_TRUE(target->HasAngle(angle));
    EXPECT_NEAR(taken.Dot(d.GetVector()), row.expectedSign, 1e-9);
    EXPECT_NEAR(std::fabs(angle), 0.3, 1e-9);
  }
}

TEST_F(KyrDraftViaFilletsTest, NoSourceChangesNothing) {
  // Two skins on either side of the fillet, and neither has data to give. The call still succeeds,
  // and both flags must keep saying that the direction is missing.
  KyrGMLiveDraftPiece* a = Skin(0, std::nullopt, std::nullopt);
  Skin(2, std::nullopt, std::nullopt);
  ASSERT_EQ(Propagate(), 0);
  KyrMathDirection direction;
  EXPECT_FALSE(a->HasPullingDirection(direction));
  EXPECT_EQ(noDirection_[1], 1);
  EXPECT_EQ(noDirection_[2], 1);
}

}  // namespace

namespace {

TEST_F(KyrDraftManifoldsTest, NeutralCandidates_ByTheCanonicalFormOfANonPlanarNeutral) {
  // D carries no plane manifold on the live body: its analyser, asked from the declarative
  // representation only, does not answer planar, and the single neutral manifold is compared by
  // its canonical form. Without one, nothing is found.
  KyrDraftManifold* draft = Draft({A}, {D}, 0.1, KyrMathDirection(0, 1, 0));
  KyrGMLiveDraftUtilities utilities(configuration_);
  KyrListPtrKyrCellManifold candidates;
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(utilities.GetNeutralCandidates(draft, brep_.BodyItf(), candidates), 0);
            }),
            "");
  EXPECT_EQ(candidates.Size(), 0);
  // With cylinder manifolds on D and on C of one axis and radius, and one of another radius on
  // B, the cylinder of D's manifold finds D and C.
  KyrLiveBody* liveBody = agent_->GetOutputLiveBody();
  // The faces remain flat squares; the manifold merely declares a cylinder on them. The radius
  // alone sets B's cylinder apart from the other two, so the result shows that the declared form
  // is compared and not the shape of the face.
  auto cylinder = [&](FaceName face, double radius) {
    KyrListPtrKyrCellManifold on;
    on.Append(liveBody->GetCellManifoldFromCell(faces_[face]));
    liveBody->CreateCylinderManifold()->Init(
        on, KyrMathLine(KyrMathPoint(0, 5, 0), KyrMathDirection(0, 0, 1)), radius);
  };
  cylinder(D, 5.0);
  cylinder(C, 5.0);
  cylinder(B, 3.0);
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(utilities.GetNeutralCandidates(draft, brep_.BodyItf(), candidates), 0);
            }),
            "");
  // D is found together with C: the neutral face of the draft counts as one of its own candidates,
  // and a caller that wants other faces has to leave it out.
  ASSERT_EQ(candidates.Size(), 2);
  EXPECT_NE(candidates.Locate(liveBody->GetCellManifoldFromCell(faces_[D])), 0);
  EXPECT_NE(candidates.Locate(liveBody->GetCellManifoldFromCell(faces_[C])), 0);
  EXPECT_EQ(utilities.GetNeutralCandidates(draft, nullptr, candidates), kFailure);
  KyrDraftManifold* bare = Draft({B}, {}, 0.1, KyrMathDirection(0, 1, 0));
  // Emptied by hand before the next call, so that the size of 0 after it does not depend on
  // whether the method clears the list for a draft without a neutral element.
  candidates.RemoveAll();
  EXPECT_EQ(utilities.GetNeutralCandidates(bare, brep_.BodyItf(), candidates), 0);
  EXPECT_EQ(candidates.Size(), 0) << "no neutral element, no candidate";
}

}  // namespace

// ---- reference draft surfaces ----

namespace {

// A draft surface lying on a plane, and an offset of a surface lying on the same plane.
class DraftOnPlane : public KyrTestTypedSurface<KyrDraftSurface> {
 public:
  // The geometry is that of the plane; what matters to the tests is that the surface is recognised
  // as a draft surface. It has no draft definition to give and answers null.
  DraftOnPlane(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrDraftSurface>(container, plane, 0x6040004) {}
  KyrDraftDefinition* NewDraftDefinition() const override { return nullptr; }
};
class OffsetOver : public KyrTestTypedSurface<KyrOffsetSurface> {
 public:
  // Takes the geometry from the plane and the chain of references from a separate pointer, which
  // may be null. An offset can thus refer to a draft, to another offset or to nothing while its
  // shape stays the same.
  OffsetOver(KyrOrxContainer* container, KyrSurface* plane, KyrSurface* reference)
      : KyrTestTypedSurface<KyrOffsetSurface>(container, plane, 0x6080004), reference_(reference) {}
  KyrSurface* GetReferenceSurface() const override { return reference_; }
  double GetOffsetValue() const override { return 1.0; }
  KyrSurParam MapToReference(const KyrSurParam& param) const override { return param; }

 private:
  KyrSurface* reference_;
};

enum class Bottom { kDraft, kPlane, kMissing };
struct ReferenceDraftRow {
  const char* name;
  int offsets;    // offsets stacked over the bottom surface
  Bottom bottom;  // what the last offset refers to
  long status;    // 0: the bottom draft surface is found
};
void PrintTo(const ReferenceDraftRow& row, std::ostream* os) { *os << row.name; }

class KyrReferenceDraftSurface : public KyrDraftCompletionTest,
                                 public ::testing::WithParamInterface<ReferenceDraftRow> {};

TEST_P(KyrReferenceDraftSurface, FoundThroughAtMostFourOffsets) {
  const ReferenceDraftRow& row = GetParam();
  KyrSurface* plane = faces_[A]->GetSurface();
  KyrSurface* bottom = row.bottom == Bottom::kDraft   ? new DraftOnPlane(&factory_, plane)
                       : row.bottom == Bottom::kPlane ? plane
                                                      : nullptr;
  // The chain is built from the bottom up, each new offset referring to the one before it. With no
  // offsets the search starts at the bottom surface itself.
  KyrSurface* top = bottom;
  for (int k = 0; k < row.offsets; ++k) top = new OffsetOver(&factory_, plane, top);
  // Starts at a valid surface, so that the null expected for the unsuccessful rows has to be
  // written by the method.
  KyrSurface* draft = plane;
  EXPECT_EQ(KyrGMLiveDraftUtilities::GetReferenceDraftSurface(top, draft), row.status);
  EXPECT_EQ(draft, row.status == 0 ? bottom : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrReferenceDraftSurface,
    ::testing::Values(ReferenceDraftRow{"OneOffsetOverADraft_Found", 1, Bottom::kDraft, 0},
                      ReferenceDraftRow{"FourOffsetsOverADraft_Found", 4, Bottom::kDraft, 0},
                      ReferenceDraftRow{"FiveOffsetsOverADraft_NotFound", 5, Bottom::kDraft, 1},
                      ReferenceDraftRow{"ADraftItself_NotAReference", 0, Bottom::kDraft, 1},
                      ReferenceDraftRow{"AnOffsetOverAPlane_NotFound", 1, Bottom::kPlane, 1},
                      ReferenceDraftRow{"AnOffsetWithoutReference_NotFound", 2, Bottom::kMissing,
                                        1}),
    [](const ::testing::TestParamInfo<ReferenceDraftRow>& info) { return info.param.name; });

// The propagation among draft faces runs over the faces on draft surfaces and on offsets of
// them, and stops at every other face.
TEST_F(KyrDraftCompletionTest, DraftFacePropagation_RunsOverDraftFacesOnly) {
  KyrVqFace* a = KyrOrxTopologyImpl::GetImplementVqFace(faces_[A]);
  KyrVqFace* b = KyrOrxTopologyImpl::GetImplementVqFace(faces_[B]);
  short orientation = 1;
  // The orientation is read together with the surface and passed back with the new one. The new
  // surfaces take their geometry from the old planes, so only the kind of surface changes and the
  // shell stays consistent.
  KyrSurface* planeA = a->GetSurface(&orientation);
  a->SetSurface(new DraftOnPlane(&factory_, planeA), orientation);
  KyrSurface* planeB = b->GetSurface(&orientation);
  b->SetSurface(new OffsetOver(&factory_, planeB, new DraftOnPlane(&factory_, planeB)),
                orientation);
  KyrGMLiveDraftUtilities utilities(configuration_);
  KyrListPtrKyrFace reached;
  // A is on a draft surface and B on an offset of one, and they share an edge, so both are
  // reached. D next to A and C next to B are still on planes, which ends the propagation on both
  // sides.
  ASSERT_EQ(utilities.PropagateDraftFaceAmongDraftFaces(brep_.BodyItf(), faces_[A], reached), 0);
  EXPECT_NE(reached.Locate(faces_[A]), 0);
  EXPECT_NE(reached.Locate(faces_[B]), 0) << "a face on an offset of a draft surface";
  EXPECT_EQ(reached.Locate(faces_[C]), 0);
  EXPECT_EQ(reached.Locate(faces_[D]), 0);
}

// A tolerance set with a refused setting is reported by the listing itself before it reads the
// set, besides the report of each face's analyser; the planar faces are listed all the same.
TEST_F(KyrDraftCompletionTest, PlanarFaces_ReportARefusedToleranceSetting) {
  KyrGMLiveDraftUtilities utilities(configuration_);
  // Builds a separate cube on its own factory, because the tolerance is given to a factory when it
  // is made. The reports are reset after the cube exists and read before they are reset again, so
  // the number covers the listing alone.
  auto reportsOnACube = [&](const KyrTolerance& tolerance, size_t& listed) {
    KyrGeoFactory factory(tolerance);
    KyrTestBrep cube{factory};
    cube.MakeClosedCube();
    std::unordered_map<KyrFace*, int> planar;
    KyrListValKyrMathPoint origins;
    KyrListValKyrMathVector normals;
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(utilities.GetPlanarFaces(cube.BodyItf(), planar, origins, normals), 0);
    listed = planar.size();
    const long count = KyrOrxnullHooks::Count();
    KyrOrxnullHooks::Reset();
    return count;
  };
  KyrTolerance refused;
  refused.SetResolution(-1.0);
  ASSERT_EQ(refused.GetErrorCount(), 1);
  size_t soundListed = 0, refusedListed = 0;
  const long sound = reportsOnACube(KyrTolerance(), soundListed);
  constexpr long kAnalysers = 6;
  // Measured against a run with a valid tolerance, so reports that occur anyway cancel out. The
  // refused setting adds one report for the analyser of each of the six faces and one from the
  // listing itself, seven in all.
  EXPECT_EQ(reportsOnACube(refused, refusedListed), sound + kAnalysers + 1);
  EXPECT_EQ(soundListed, 6u);
  EXPECT_EQ(refusedListed, 6u);
}

}  // namespace
