// Driven draft recognition of the advanced recognizer on the faces of a cube: the consistency
// of several results for one face, the data an inconsistent piece borrows from the piece of a
// related surface, the local recognition of a skin and the group path's consistency test.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDraftAdvancedRecognizer.h"
#include "KyrFace.h"
#include "KyrGMLiveDraftUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrGMLiveDraftPortion.h"

namespace {

using Agent = KyrDraftAdvancedRecognizer;

// The direction of z tilted by `a` radians towards x.
KyrMathDirection Tilted(double a) { return KyrMathDirection(std::sin(a), 0, std::cos(a)); }

class KyrDraftDrivenRecognitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, brep_.BodyItf()));
    ASSERT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new Agent;
    KyrDeclarativeManifoldAgent* held = agent_;
    ASSERT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    KyrListPtrKyrFace none;
    KyrListPtrKyrDRepSeed found;
    ASSERT_EQ(agent_->SortFacesImplementation(none, found), 0);
    tolerance_ = agent_->GetAngleTolerance();
    KyrOrxOutput::GetOut().ClearText();
  }
  void TearDown() override {
    manager_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // The position of the face whose shell normal is closest to `axis`.
  int FaceAlong(const KyrMathVector& axis) {
    int best = 0;
    double dot = -2.0;
    for (int i = 1; i <= faces_.Size(); ++i) {
      KyrMathVector normal;
      EXPECT_TRUE(KyrGMLiveDraftUtilities::GetShellNormal(brep_.BodyItf(), faces_[i], normal));
      if (normal.Dot(axis) > dot) {
        dot = normal.Dot(axis);
        best = i;
      }
    }
    return best;
  }
  KyrGMLiveDraftPiece* PieceOn(KyrFace* face) {
    KyrListPtrKyrDRepSeed seeds;
    container_.GetRecogPrimitives(seeds);
    KyrDRepSeed* seed = KyrDRepSeed::Locate(face, seeds);
    return seed ? seed->GetAsDraftPiece() : nullptr;
  }
  KyrGMLiveDraftPiece* MakePiece(KyrFace* face, std::optional<double> angle,
                                 std::optional<KyrMathDirection> direction, int detection) {
    KyrListPtrKyrFace rep;
    rep.Append(face);
    auto* piece = new KyrGMLiveDraftPiece(0, rep);
    if (angle) piece->SetAngle(*angle);
    if (direction) piece->SetPullingDirection(*direction);
    piece->SetDetectionType(detection);
    container_.AddRecogPrimitive(piece);
    return piece;
  }
  static std::string Trace() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  Agent* agent_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrDRepSeedsContainer container_;
  double tolerance_ = 0.0;
};

// Directions tilted from z by 0.05 plus the given multiples of the angle tolerance, used as
// given: each inclined face of the cube gets one result per direction.
struct ConsistencyRow {
  const char* name;
  std::vector<double> offsets;  // in angle tolerances
  bool withData;                // the pieces get the mean data
  const char* traced;           // a text of the trace, or null
  const char* notTraced;        // a text the trace must not hold, or null
};

void PrintTo(const ConsistencyRow& row, std::ostream* os) { *os << row.name; }

class KyrDraftDrivenConsistencyTest : public KyrDraftDrivenRecognitionTest,
                                      public ::testing::WithParamInterface<ConsistencyRow> {};

TEST_P(KyrDraftDrivenConsistencyTest, ResultsOfOneFace) {
  const ConsistencyRow& row = GetParam();
  KyrListValKyrMathDirection directions;
  for (double k : row.offsets) directions.Append(Tilted(0.05 + k * tolerance_));
  KyrListPtrKyrFace work = faces_;
  Agent::OffsetTable offsets;
  Agent::ReferenceTable references;
  Agent::SurfacePieceTable pieces;
  ASSERT_EQ(agent_->DoDrivenRecognition(brep_.BodyItf(), work, directions, 0.001, tolerance_,
                                        container_, offsets, references, pieces, true),
            0);
  const int side = FaceAlong(KyrMathVector(1, 0, 0));
  KyrGMLiveDraftPiece* piece = PieceOn(faces_[side]);
  ASSERT_NE(piece, nullptr);
  double angle = 0.0;
  KyrMathDirection direction;
  EXPECT_EQ(piece->HasAngle(angle), row.withData);
  EXPECT_EQ(piece->HasPullingDirection(direction), row.withData);
  if (row.withData) {
    double mean = 0.0;
    for (double k : row.offsets) mean += 0.05 + k * tolerance_;
    mean /= static_cast<double>(row.offsets.size());
    EXPECT_NEAR(angle, mean, 1e-9);
  }
  EXPECT_EQ(container_.GetNumberOfRecogPrimitives(), 4) << "y = 0 and y = 1 run along";
  if (row.traced) {
    EXPECT_NE(Trace().find(row.traced), std::string::npos) << Trace();
  }
  if (row.notTraced) {
    EXPECT_EQ(Trace().find(row.notTraced), std::string::npos) << Trace();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

const ConsistencyRow kConsistencyRows[] = {
    {"TwoWithinTheTolerance_MeanWithoutTrace", {0.0, 0.5}, true, nullptr, "pieces of data"},
    {"ThreeWithinTheTolerance_MeanAndTrace",
     {0.0, 0.3, 0.6},
     true,
     " has 3 consistent pieces of data. We select the average : pulldir = (",
     "inconsistent"},
    {"OneAndAHalfTolerancesApart_NoData",
     {0.0, 1.5},
     false,
     " has 2 inconsistent pieces of data. We leave the draft piece with no data.",
     " consistent pieces"},
};

INSTANTIATE_TEST_SUITE_P(Rows, KyrDraftDrivenConsistencyTest, ::testing::ValuesIn(kConsistencyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// An inconsistent piece borrows the angle of the piece made for a related surface (through the
// offset table or the reference table), and its direction turned by the two faces' normals.
TEST_F(KyrDraftDrivenRecognitionTest, InconsistentPiece_BorrowsFromTheRelatedSurfacesPiece) {
  const int side = FaceAlong(KyrMathVector(1, 0, 0));
  const int opposite = FaceAlong(KyrMathVector(-1, 0, 0));
  KyrFace* f = faces_[side];
  KyrFace* g = faces_[opposite];
  for (bool throughOffsets : {true, false}) {
    SCOPED_TRACE(throughOffsets ? "offset table" : "reference table");
    KyrDRepSeedsContainer container;
    Agent::OffsetTable offsets;
    Agent::ReferenceTable references;
    Agent::SurfacePieceTable pieces;
    if (throughOffsets) {
      offsets[f->GetSurface()] = g->GetSurface();
    } else {
      references[f->GetSurface()] = {g->GetSurface()};
    }
    KyrListPtrKyrFace rep;
    rep.Append(g);
    auto* related = new KyrGMLiveDraftPiece(0, rep);
    related->SetAngle(0.3);
    related->SetPullingDirection(KyrMathDirection(0, 0, 1));
    container.AddRecogPrimitive(related);
    pieces[g->GetSurface()] = related;
    KyrListPtrKyrFace work;
    work.Append(f);
    KyrListValKyrMathDirection directions;
    directions.Append(Tilted(0.05));
    directions.Append(Tilted(0.05 + 1.5 * tolerance_));
    ASSERT_EQ(agent_->DoDrivenRecognition(brep_.BodyItf(), work, directions, 0.001, tolerance_,
                                          container, offsets, references, pieces, true),
              0);
    KyrListPtrKyrDRepSeed seeds;
    container.GetRecogPrimitives(seeds);
    KyrDRepSeed* seed = KyrDRepSeed::Locate(f, seeds);
    ASSERT_NE(seed, nullptr);
    KyrGMLiveDraftPiece* piece = seed->GetAsDraftPiece();
    double angle = 0.0;
    KyrMathDirection direction;
    ASSERT_TRUE(piece->HasAngle(angle));
    EXPECT_EQ(angle, 0.3);
    ASSERT_TRUE(piece->HasPullingDirection(direction));
    EXPECT_EQ(direction, KyrMathDirection(0, 0, -1)) << "the faces' normals are opposite";
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Local recognition gives a skin data only when a single face was recognised: two side faces
// recognised along the direction of their neighbour leave the skin without data.
TEST_F(KyrDraftDrivenRecognitionTest, LocalDriven_TwoRecognisedFacesGiveNothing) {
  const int side = FaceAlong(KyrMathVector(1, 0, 0));
  const int opposite = FaceAlong(KyrMathVector(-1, 0, 0));
  const int top = FaceAlong(KyrMathVector(0, 0, 1));
  KyrGMLiveDraftPiece* a = MakePiece(faces_[side], std::nullopt, std::nullopt, 2);
  KyrGMLiveDraftPiece* b = MakePiece(faces_[opposite], std::nullopt, std::nullopt, 2);
  MakePiece(faces_[top], 0.1, Tilted(0.1), 1);
  KyrListPtrKyrDRepSeed seeds, skin;
  container_.GetRecogPrimitives(seeds);
  skin.Append(a);
  skin.Append(b);
  agent_->DoLocalDrivenRecognition(brep_.BodyItf(), seeds, skin);
  double angle = 0.0;
  EXPECT_FALSE(a->HasAngle(angle));
  EXPECT_FALSE(b->HasAngle(angle));
  // Each face alone is recognised: the recognition itself is not what stops the skin.
  KyrListPtrKyrDRepSeed one;
  one.Append(a);
  agent_->DoLocalDrivenRecognition(brep_.BodyItf(), seeds, one);
  EXPECT_TRUE(a->HasAngle(angle));
  EXPECT_TRUE(NoOwedMemberMet());
}

// On the group path results with opposite pulling directions are consistent: a direction and
// its opposite give each inclined face one piece with data.
TEST_F(KyrDraftDrivenRecognitionTest, GroupPath_OppositeDirectionsAreConsistent) {
  KyrListValKyrMathDirection directions;
  directions.Append(Tilted(0.1));
  directions.Append(-Tilted(0.1));
  KyrListPtrKyrFace work = faces_;
  std::unordered_map<KyrFace*, KyrGMLiveDraftPiece*> facePieces;
  KyrListPtrKyrDRepSeed newSeeds;
  ASSERT_EQ(agent_->DoDrivenRecognitionNew(brep_.BodyItf(), work, directions, 0.001, tolerance_,
                                           facePieces, newSeeds),
            0);
  EXPECT_EQ(newSeeds.Size(), 4);
  EXPECT_EQ(work.Size(), 2);
  for (KyrDRepSeed* seed : newSeeds) {
    KyrGMLiveDraftPiece* piece = seed->GetAsDraftPiece();
    double angle = 0.0;
    KyrMathDirection direction;
    EXPECT_TRUE(piece->HasAngle(angle));
    EXPECT_GT(angle, 0.0);
    EXPECT_TRUE(piece->HasPullingDirection(direction));
    delete seed;
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
