// The chamfer piece recognition of the first and second older levels next to the current one,
// on the open shell round the edge y = z = 10 of a box [0, 10]^3 chamfered 2 across the top and
// 3 down the side (one chamfer face, or a chain of two meeting at x = 5), and on the faces of a
// closed cube, which are no chamfers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrChamferAdvancedRecognizer.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGMLiveChamferRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestTypedSurface.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrRecognizerContext.h"
#include "live/KyrRecognizerParams.h"

namespace {

class OpenRecognizer : public KyrChamferAdvancedRecognizer {
 public:
  using KyrChamferAdvancedRecognizer::AdvancedRecognizeChamferPieces;
};

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

// The levels of the piece recognition, by the two levels asked at the gates.
enum class Level { kCurrent, kFirstOlder, kSecondOlderPlanes, kSecondOlder };

const char* NameOf(Level level) {
  switch (level) {
    case Level::kCurrent:
      return "Current";
    case Level::kFirstOlder:
      return "FirstOlder";
    case Level::kSecondOlderPlanes:
      return "SecondOlderWithPlaneManagement";
    default:
      return "SecondOlder";
  }
}

// A cylinder stand-in laid on a plane that answers that plane as its underlying surface.
class CylinderOnPlane : public KyrTestTypedSurface<KyrCylinderSurface> {
 public:
  CylinderOnPlane(KyrOrxContainer* container, KyrSurface* plane)
      : KyrTestTypedSurface<KyrCylinderSurface>(container, plane, 0x6051005) {}
  double GetRadius() const override { return 4.0; }
  KyrSurface* GetUnderlyingSurface() override { return plane_; }
};

void PrintTo(Level level, std::ostream* out) { *out << NameOf(level); }

// What a test reads of a piece.
struct Piece {
  KyrFace* face = nullptr;
  short kind = -1;
  double first = 0.0, second = 0.0;
  bool hasOther = false;  // read by activating it
  short otherKind = -1;
  double otherFirst = 0.0, otherSecond = 0.0;
  bool reversible = false;
  int signature = -1;
  double chord = -1.0;
  KyrListPtrKyrFace supports[2];
  KyrListPtrKyrEdge ends[2];
};

class KyrChamferOlderLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    for (KyrDRepSeed* seed : seeds_) delete seed;
    manager_.reset();
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // The open shell of the top z = 10, the side y = 10 and `chamfers` chamfer faces side by side
  // along x between them (their borders meet the top along y = 8 and the side along
  // z = 10 - `depth`).
  void MakeChamferedEdge(int chamfers, double depth = 3.0) {
    const double across = std::sqrt(4.0 + depth * depth);
    const double step = 10.0 / chamfers;
    std::vector<std::pair<double, double>> topLoop{{0, 0}, {10, 0}, {10, 8}};
    const double low = 10.0 - depth;
    std::vector<std::pair<double, double>> sideLoop{{0, 0}, {low, 0}};
    for (int c = chamfers - 1; c >= 1; --c) topLoop.push_back({c * step, 8});
    for (int c = 1; c < chamfers; ++c) sideLoop.push_back({low, c * step});
    topLoop.push_back({0, 8});
    sideLoop.push_back({low, 10});
    sideLoop.push_back({0, 10});
    KyrVqFace* top = brep_.MakeFace(KyrMathPoint(0, 0, 10), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {topLoop});
    KyrVqFace* side = brep_.MakeFace(KyrMathPoint(0, 10, 0), KyrMathVector(0, 0, 1),
                                     KyrMathVector(1, 0, 0), {sideLoop});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(top, 1);
    for (int c = 0; c < chamfers; ++c) {
      const double a = c * step, b = (c + 1) * step;
      KyrVqFace* chamfer = brep_.MakeFace(KyrMathPoint(0, 8, 10), KyrMathVector(1, 0, 0),
                                          KyrMathVector(0, 2, -depth) * (1.0 / across),
                                          {{{a, 0}, {b, 0}, {b, across}, {a, across}}});
      shell->AddCellImpl(chamfer, 1);
      chamfers_.push_back(Itf(chamfer));
    }
    shell->AddCellImpl(side, 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    topVq_ = top;
    top_ = Itf(top);
    side_ = Itf(side);
  }
  // The open shell of the top [0, length] x [0, 1] of a frustum at z = 1 and its four walls
  // sloping down outwards at 45 degrees, in the order front (y = 0), right, back, left: the
  // walls across from each other meet above the top, so that both pairs of the top's opposite
  // sides bound a chamfer between two walls (0.5 above the top for the front and back).
  void MakeFrustumTop(double length) {
    KyrVqFace* top =
        brep_.MakeFace(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {length, 0}, {length, 1}, {0, 1}}});
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(top, 1);
    const KyrMathPoint corners[4] = {{0, 0, 1}, {length, 0, 1}, {length, 1, 1}, {0, 1, 1}};
    const KyrMathVector along[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    const KyrMathVector down[4] = {{0, -1, -1}, {1, 0, -1}, {0, 1, -1}, {-1, 0, -1}};
    const double slope = std::sqrt(2.0);
    for (int k = 0; k < 4; ++k) {
      const double edge = k % 2 == 0 ? length : 1.0;
      KyrVqFace* wall = brep_.MakeFace(corners[k], along[k], down[k] * (1.0 / slope),
                                       {{{edge, 0}, {0, 0}, {-1, slope}, {edge + 1, slope}}});
      shell->AddCellImpl(wall, 1);
      walls_.push_back(Itf(wall));
    }
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    top_ = Itf(top);
  }
  void MakeCube() {
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) cube_.push_back(Itf(face));
  }
  void SetLevel(Level level) {
    if (level == Level::kCurrent) return;
    configuration_->SetOrxLevel("AdvancedRecognizeChamferPieces",
                                level == Level::kFirstOlder
                                    ? KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer
                                    : KyrOrxVersionLevel_ChamferRecognizer_ChamferOnChamfer - 1);
    if (level == Level::kFirstOlder) return;
    configuration_->SetOrxLevel("AdvancedRecognizeChamferPieces_Deprected2",
                                level == Level::kSecondOlderPlanes
                                    ? KyrOrxVersionLevel_ChamferRecognizer_3SidedFaces
                                    : KyrOrxVersionLevel_ChamferRecognizer_Matrix_Invertibility);
  }
  void Manage(bool withContext = false) {
    recognizer_ = new OpenRecognizer;
    if (withContext) {
      KyrRecognizerParams params(configuration_, &factory_);
      recognizer_->SetRecognizerContext(new KyrRecognizerContext(configuration_, params));
    }
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrDeclarativeManifoldAgent* held = recognizer_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
  }
  long Run(KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& recognised) {
    return recognizer_->AdvancedRecognizeChamferPieces(*brep_.BodyItf(), faces, recognised, seeds_);
  }
  // The faces of the chamfered edge: the top, the chamfers in order, the side.
  KyrListPtrKyrFace Candidates() const {
    KyrListPtrKyrFace faces;
    faces.Append(top_);
    for (KyrFace* chamfer : chamfers_) faces.Append(chamfer);
    faces.Append(side_);
    return faces;
  }
  // The pieces made, in seed order; reading one spends its other solution.
  std::vector<Piece> Pieces() const {
    std::vector<Piece> out;
    for (KyrDRepSeed* seed : seeds_) {
      KyrGMLiveChamferRibbonPiece* piece = seed->GetAsChamferRibbonPiece();
      if (piece == nullptr) continue;
      Piece read;
      KyrListPtrKyrFace faces;
      seed->GetRep(faces);
      read.face = faces.Size() == 1 ? faces[1] : nullptr;
      piece->GetParameters(read.kind, read.first, read.second);
      read.reversible = piece->GetReversible();
      read.signature = piece->GetSignature();
      piece->GetChord(read.chord);
      piece->GetSupports(read.supports[0], read.supports[1]);
      piece->GetTransversalEdges(read.ends[0], read.ends[1]);
      EXPECT_EQ(piece->GetDetectionType(), KyrGMLiveChamferRibbonPiece::kGeometric);
      EXPECT_EQ(piece->GetRepType(), 9);
      // The other solution, read by making it the piece's own.
      piece->ActivateOtherSolutionData();
      piece->GetParameters(read.otherKind, read.otherFirst, read.otherSecond);
      read.hasOther = read.otherKind != -1;
      out.push_back(read);
    }
    return out;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  OpenRecognizer* recognizer_ = nullptr;
  KyrVqFace* topVq_ = nullptr;
  KyrFace *top_ = nullptr, *side_ = nullptr;
  std::vector<KyrFace*> chamfers_, cube_, walls_;
  KyrListPtrKyrDRepSeed seeds_;
};

// The angle (degrees) of the chamfer 2 across the top and 3 down the side against the side.
const double kSideAngle = std::atan(2.0 / 3.0) * 180.0 / std::acos(-1.0);

// A piece expected on each chamfer face: its values, whether its first support is the top,
// its other solution (kind -1 for none) and its signature.
struct ExpectedPiece {
  short kind;
  double first, second;
  bool topFirst;
  short otherKind;
  double otherFirst, otherSecond;
  int signature;
};

// What each level makes of one chamfer face 2 across the top and 3 down the side, in seed order.
// The current level stops at the first value set accepted; the first older one needs two (only
// the border run from the side gives the angle of 33.7 degrees its valid second set) and keeps
// the second as the other solution; the second older one makes a piece in each direction.
std::vector<ExpectedPiece> PiecesOfEachChamfer(Level level) {
  switch (level) {
    case Level::kCurrent:
      return {{0, 2.0, 3.0, true, -1, -1.0, -1.0, 1}};
    case Level::kFirstOlder:
      return {{0, 3.0, 2.0, false, 2, 3.0, kSideAngle, 0}};
    default:
      return {{0, 2.0, 3.0, true, -1, -1.0, -1.0, 0}, {0, 3.0, 2.0, false, -1, -1.0, -1.0, 0}};
  }
}

struct EdgeCase {
  Level level;
  int chamfers;
};
void PrintTo(const EdgeCase& row, std::ostream* out) {
  *out << NameOf(row.level) << " with " << row.chamfers << " chamfer faces";
}

class KyrChamferLevelsOnTheEdgeTest : public KyrChamferOlderLevelsTest,
                                      public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(KyrChamferLevelsOnTheEdgeTest, EachChamferFaceGetsThePiecesOfTheLevel) {
  const EdgeCase& row = GetParam();
  MakeChamferedEdge(row.chamfers);
  SetLevel(row.level);
  Manage();
  KyrListPtrKyrFace faces = Candidates(), none;
  EXPECT_EQ(Run(faces, none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::vector<ExpectedPiece> expected = PiecesOfEachChamfer(row.level);
  const std::vector<Piece> pieces = Pieces();
  ASSERT_EQ(pieces.size(), expected.size() * chamfers_.size());
  for (size_t c = 0; c < chamfers_.size(); ++c) {
    for (size_t e = 0; e < expected.size(); ++e) {
      SCOPED_TRACE("chamfer face " + std::to_string(c) + ", piece " + std::to_string(e));
      const Piece& piece = pieces[c * expected.size() + e];
      const ExpectedPiece& want = expected[e];
      EXPECT_EQ(piece.face, chamfers_[c]) << "the faces come in candidate order";
      EXPECT_EQ(piece.kind, want.kind);
      EXPECT_NEAR(piece.first, want.first, 1e-6);
      EXPECT_NEAR(piece.second, want.second, 1e-6);
      EXPECT_EQ(piece.otherKind, want.otherKind);
      if (want.otherKind != -1) {
        EXPECT_NEAR(piece.otherFirst, want.otherFirst, 1e-6);
        EXPECT_NEAR(piece.otherSecond, want.otherSecond, 1e-6);
      }
      EXPECT_EQ(piece.signature, want.signature);
      EXPECT_FALSE(piece.reversible);
      EXPECT_NEAR(piece.chord, std::sqrt(13.0), 1e-6) << "the width across the face";
      ASSERT_EQ(piece.supports[0].Size(), 1);
      ASSERT_EQ(piece.supports[1].Size(), 1);
      EXPECT_EQ(piece.supports[0][1], want.topFirst ? top_ : side_);
      EXPECT_EQ(piece.supports[1][1], want.topFirst ? side_ : top_);
      EXPECT_EQ(piece.ends[0].Size(), 1);
      EXPECT_EQ(piece.ends[1].Size(), 1);
    }
  }
  EXPECT_EQ(faces, Candidates()) << "planar candidates all: the order stays";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrChamferLevelsOnTheEdgeTest,
    ::testing::Values(EdgeCase{Level::kCurrent, 1}, EdgeCase{Level::kCurrent, 2},
                      EdgeCase{Level::kFirstOlder, 1}, EdgeCase{Level::kFirstOlder, 2},
                      EdgeCase{Level::kSecondOlderPlanes, 1},
                      EdgeCase{Level::kSecondOlderPlanes, 2}, EdgeCase{Level::kSecondOlder, 1},
                      EdgeCase{Level::kSecondOlder, 2}),
    [](const auto& info) {
      return std::string(NameOf(info.param.level)) + "_" + std::to_string(info.param.chamfers);
    });

class KyrChamferLevelsTest : public KyrChamferOlderLevelsTest,
                             public ::testing::WithParamInterface<Level> {};

// The faces of a closed cube: each has four sides, but two opposite neighbours are parallel,
// so the surface recognizer finds no chamfer between them at any level.
TEST_P(KyrChamferLevelsTest, CubeFaces_AreRefused) {
  MakeCube();
  SetLevel(GetParam());
  Manage();
  KyrListPtrKyrFace faces, none;
  for (KyrFace* face : cube_) faces.Append(face);
  EXPECT_EQ(Run(faces, none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds_.Size(), 0);
}

// The gates: an empty candidate list succeeds at every level, also without a manager; with a
// manager whose body is not live, a candidate fails the level.
TEST_P(KyrChamferLevelsTest, EmptyListSucceedsAndABodyThatIsNotLiveFails) {
  MakeChamferedEdge(1);
  SetLevel(GetParam());
  KyrListPtrKyrFace empty, none;
  recognizer_ = new OpenRecognizer;
  EXPECT_EQ(Run(empty, none), 0);
  KyrListPtrKyrFace faces = Candidates();
  EXPECT_EQ(Run(faces, none), 0x80004005L) << "no manager";
  EXPECT_TRUE(NoOwedMemberMet());
  recognizer_->Release();
}

// Faces of the level 2 across the top and 2 down the side: two equal lengths (a reversible
// piece) and an angle of 45 degrees, which the value test refuses below
// KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement (asked under "ValidChamferValues").
// With only one value set accepted the first older level makes no piece; with the angle
// accepted as the second set, it makes one in each direction, with the angle as other solution.
struct SymmetricCase {
  Level level;
  bool angleRefused;
  int pieces;
  bool other;
};
void PrintTo(const SymmetricCase& row, std::ostream* out) {
  *out << NameOf(row.level) << (row.angleRefused ? ", 45 degrees refused" : "");
}

class KyrChamferSymmetricTest : public KyrChamferOlderLevelsTest,
                                public ::testing::WithParamInterface<SymmetricCase> {};

TEST_P(KyrChamferSymmetricTest, PiecesByTheValueSetsAccepted) {
  const SymmetricCase& row = GetParam();
  MakeChamferedEdge(1, 2.0);
  SetLevel(row.level);
  if (row.angleRefused)
    configuration_->SetOrxLevel("ValidChamferValues",
                                KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement - 1);
  Manage();
  KyrListPtrKyrFace faces = Candidates(), none;
  EXPECT_EQ(Run(faces, none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::vector<Piece> pieces = Pieces();
  ASSERT_EQ(static_cast<int>(pieces.size()), row.pieces);
  for (const Piece& piece : pieces) {
    EXPECT_EQ(piece.face, chamfers_[0]);
    EXPECT_EQ(piece.kind, 0);
    EXPECT_NEAR(piece.first, 2.0, 1e-6);
    EXPECT_NEAR(piece.second, 2.0, 1e-6);
    EXPECT_TRUE(piece.reversible) << "two equal lengths";
    EXPECT_EQ(piece.otherKind, row.other ? 2 : -1);
    if (row.other) {
      EXPECT_NEAR(piece.otherSecond, 45.0, 1e-6);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrChamferSymmetricTest,
                         ::testing::Values(SymmetricCase{Level::kCurrent, true, 1, false},
                                           SymmetricCase{Level::kCurrent, false, 1, false},
                                           SymmetricCase{Level::kFirstOlder, true, 0, false},
                                           SymmetricCase{Level::kFirstOlder, false, 2, true},
                                           SymmetricCase{Level::kSecondOlder, true, 2, false},
                                           SymmetricCase{Level::kSecondOlder, false, 2, false}),
                         [](const auto& info) {
                           return std::string(NameOf(info.param.level)) +
                                  (info.param.angleRefused ? "_AngleRefused" : "_AngleAccepted");
                         });

// A support among the recognised faces: the newer levels still make their pieces (the first
// older one without the approximate type, as the recognised faces set the fillet flag); the
// second older level rules every solution out, tool type after tool type.
struct RecognisedCase {
  Level level;
  int pieces;
};
void PrintTo(const RecognisedCase& row, std::ostream* out) { *out << NameOf(row.level); }

class KyrChamferRecognisedSupportTest : public KyrChamferOlderLevelsTest,
                                        public ::testing::WithParamInterface<RecognisedCase> {};

TEST_P(KyrChamferRecognisedSupportTest, OnlyTheSecondOlderLevelExcludesIt) {
  MakeChamferedEdge(2);
  SetLevel(GetParam().level);
  Manage();
  KyrListPtrKyrFace faces = Candidates(), recognised;
  recognised.Append(top_);
  EXPECT_EQ(Run(faces, recognised), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(seeds_.Size(), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(Levels, KyrChamferRecognisedSupportTest,
                         ::testing::Values(RecognisedCase{Level::kCurrent, 2},
                                           RecognisedCase{Level::kFirstOlder, 2},
                                           RecognisedCase{Level::kSecondOlderPlanes, 0},
                                           RecognisedCase{Level::kSecondOlder, 0}),
                         [](const auto& info) { return std::string(NameOf(info.param.level)); });

// With a recognizer context the second older level cross-checks each solution: the chamfer is
// confirmed in both directions, and from its plane management on the cross-check type's valid
// values become the other solution (the angle against the side, in the run from the side).
TEST_F(KyrChamferOlderLevelsTest, CrossCheck_GivesTheOtherSolutionWithPlaneManagement) {
  for (const bool planes : {false, true}) {
    SCOPED_TRACE(planes ? "with plane management" : "without plane management");
    SetLevel(planes ? Level::kSecondOlderPlanes : Level::kSecondOlder);
    if (chamfers_.empty()) MakeChamferedEdge(1);
    Manage(true);
    KyrListPtrKyrFace faces = Candidates(), none;
    EXPECT_EQ(Run(faces, none), 0);
    EXPECT_TRUE(NoOwedMemberMet());
    const std::vector<Piece> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].supports[0][1], top_);
    EXPECT_EQ(pieces[0].otherKind, -1) << "the angle against the top, 56.3 degrees, is refused";
    EXPECT_EQ(pieces[1].supports[0][1], side_);
    EXPECT_EQ(pieces[1].otherKind, planes ? 2 : -1);
    if (planes) {
      EXPECT_NEAR(pieces[1].otherFirst, 3.0, 1e-6);
      EXPECT_NEAR(pieces[1].otherSecond, kSideAngle, 1e-6);
    }
    for (KyrDRepSeed* seed : seeds_) delete seed;
    seeds_.RemoveAll();
    manager_.reset();
  }
}

// A candidate whose own surface is no plane but lies on one: the second older level tells the
// planes by their own surface type below KyrOrxVersionLevel_ChamferRecognizer_PlaneManagement,
// every other level by their underlying surface; the planes go to the end of the list.
TEST_P(KyrChamferLevelsTest, PlanarCandidatesGoLastByTheSurfaceOfTheLevel) {
  MakeChamferedEdge(1);
  short orientation = 1;
  KyrSurface* plane = top_->GetSurface(&orientation);
  topVq_->SetSurface(new CylinderOnPlane(&factory_, plane), orientation);
  SetLevel(GetParam());
  Manage();
  KyrListPtrKyrFace faces, none;
  faces.Append(chamfers_[0]);
  faces.Append(top_);
  EXPECT_EQ(Run(faces, none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(faces.Size(), 2);
  const bool ownType = GetParam() == Level::kSecondOlder;
  EXPECT_EQ(faces[1], ownType ? top_ : chamfers_[0]);
  EXPECT_EQ(faces[2], ownType ? chamfers_[0] : top_);
}

// The top of a frustum, a chamfer between either pair of opposite walls. Each level but the
// second older one before its plane management keeps one piece per pass: that of the later
// pair, unless the pair's ratio of length to width falls below the earlier pair's (on a top
// twice as long as wide, the front and back pair has the ratio 2, the other 0.5). The current
// level runs one pass (a face between planes), the older levels two.
struct FrustumCase {
  Level level;
  double length;
};
void PrintTo(const FrustumCase& row, std::ostream* out) {
  *out << NameOf(row.level) << ", top of length " << row.length;
}

class KyrChamferFrustumTest : public KyrChamferOlderLevelsTest,
                              public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(KyrChamferFrustumTest, BothSidePairsOfTheTop_OnePiecePerPassByTheRatio) {
  const FrustumCase& row = GetParam();
  MakeFrustumTop(row.length);
  SetLevel(row.level);
  Manage();
  KyrListPtrKyrFace faces, none;
  faces.Append(top_);
  EXPECT_EQ(Run(faces, none), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  const std::vector<Piece> pieces = Pieces();
  const size_t count = row.level == Level::kCurrent ? 1 : row.level == Level::kSecondOlder ? 4 : 2;
  ASSERT_EQ(pieces.size(), count);
  // The pair of walls (0: front and back, 1: right and left) of each piece.
  std::vector<int> pairs;
  for (const Piece& piece : pieces) {
    EXPECT_EQ(piece.face, top_);
    ASSERT_EQ(piece.supports[0].Size(), 1);
    ASSERT_EQ(piece.supports[1].Size(), 1);
    int wall[2] = {-1, -1};
    for (int side = 0; side < 2; ++side)
      for (int k = 0; k < 4; ++k)
        if (piece.supports[side][1] == walls_[k]) wall[side] = k;
    ASSERT_GE(wall[0], 0);
    ASSERT_GE(wall[1], 0);
    EXPECT_EQ((wall[0] + 2) % 4, wall[1]) << "two opposite walls";
    pairs.push_back(wall[0] % 2);
    // The walls of a pair meet half the distance between their tracks above the top.
    const double distance = (pairs.back() == 0 ? 1.0 : row.length) * std::sqrt(0.5);
    EXPECT_EQ(piece.kind, 0);
    EXPECT_NEAR(piece.first, distance, 1e-6);
    EXPECT_NEAR(piece.second, distance, 1e-6);
    EXPECT_TRUE(piece.reversible);
  }
  if (row.level == Level::kSecondOlder) {
    // Both pairs in each pass, the second pass taking them the other way round.
    EXPECT_NE(pairs[0], pairs[1]);
    EXPECT_EQ(pairs[1], pairs[2]);
    EXPECT_EQ(pairs[0], pairs[3]);
  } else if (row.length > 1.0) {
    for (int pair : pairs) EXPECT_EQ(pair, 0) << "the pair of the greater ratio";
  } else if (count == 2) {
    EXPECT_NE(pairs[0], pairs[1]) << "the later pair of each pass";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrChamferFrustumTest,
    ::testing::Values(FrustumCase{Level::kCurrent, 1.0}, FrustumCase{Level::kCurrent, 2.0},
                      FrustumCase{Level::kFirstOlder, 1.0}, FrustumCase{Level::kFirstOlder, 2.0},
                      FrustumCase{Level::kSecondOlderPlanes, 1.0},
                      FrustumCase{Level::kSecondOlderPlanes, 2.0},
                      FrustumCase{Level::kSecondOlder, 1.0}, FrustumCase{Level::kSecondOlder, 2.0}),
    [](const auto& info) {
      return std::string(NameOf(info.param.level)) +
             (info.param.length > 1.0 ? "_LongTop" : "_SquareTop");
    });

INSTANTIATE_TEST_SUITE_P(Levels, KyrChamferLevelsTest,
                         ::testing::Values(Level::kCurrent, Level::kFirstOlder,
                                           Level::kSecondOlderPlanes, Level::kSecondOlder),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
