// The face sorting of the fillet creator in the persistent-cell infrastructure: what the
// operation's creation journal places, and what is left to the geometric recognition.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzer.h"
#include "KyrFilletManifoldCreatorInfraContext.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrDRepSeedsContainer.h"

namespace {

KyrListPtrKyrIOrxObject Objs(std::initializer_list<KyrIOrxObject*> objects) {
  KyrListPtrKyrIOrxObject list;
  for (KyrIOrxObject* o : objects) list.Append(o);
  return list;
}

// The agent with the faces handed to the geometric recognition recorded.
class RecordingInfra : public KyrFilletManifoldCreatorInfraContext {
 public:
  long RecognizeFilletPieces(KyrBody& body, KyrListPtrKyrFace& faces,
                             KyrDRepSeedsContainer& container) override {
    ++recognitions;
    recognised = faces;
    return KyrFilletManifoldCreatorInfraContext::RecognizeFilletPieces(body, faces, container);
  }
  int recognitions = 0;
  KyrListPtrKyrFace recognised;
};

// The agent managed on the closed unit cube, which is both the input and the output body.
class KyrFilletJournalSortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrTestBrep::Solid solid = brep_.MakeClosedCube();
    for (KyrVqFace* face : solid.faces) faces_.Append(static_cast<KyrFace*>(face->GetInterface()));
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    manager_.reset(new KyrCellManifoldsManager(&factory_, configuration_, inputs, brep_.BodyItf(),
                                               &runJournal_));
    EXPECT_NE(manager_->GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
    agent_ = new RecordingInfra;
    KyrDeclarativeManifoldAgent* held = agent_;
    EXPECT_EQ(manager_->GetCMManagerImpl()->AddAgent(held), 0);
    tracker_ = std::make_unique<KyrRibbonsReorderTracker>(configuration_, 1);
  }
  void TearDown() override {
    agent_->SetCreationJournal(nullptr, nullptr);
    KyrRibbonsReorderTracker::CleanRibbonFaceSpec(faces_);
    tracker_.reset();
    manager_.reset();
    configuration_->Release();
  }
  // The operation created `face` from nothing.
  void Created(KyrFace* face) { creation_.Report(KyrOrxJournal::Creation, Objs({}), Objs({face})); }
  void Spec(KyrFace* face, double radius, KyrFilletRadiusType type) {
    tracker_->SetFilletFaceSpec(*face, KyrFilletTypeBitangent, radius, type,
                                KyrFilletSectionCircular, 0.0, nullptr, nullptr, nullptr);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrFace faces_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList runJournal_;
  KyrOrxJournalList creation_;
  std::unique_ptr<KyrCellManifoldsManager> manager_;
  std::unique_ptr<KyrRibbonsReorderTracker> tracker_;
  RecordingInfra* agent_ = nullptr;
};

// Without a creation journal, or without a tracker, the journal places nothing and every
// candidate goes to the geometric recognition as it was given.
TEST_F(KyrFilletJournalSortTest, NoJournalOrNoTracker_EveryCandidateGoesToTheRecognition) {
  Created(faces_[1]);
  struct Row {
    const char* name;
    bool journal, tracker;
  };
  for (const Row& row : {Row{"neither", false, false}, Row{"no tracker", true, false},
                         Row{"no journal", false, true}}) {
    agent_->SetCreationJournal(row.journal ? &creation_ : nullptr,
                               row.tracker ? tracker_.get() : nullptr);
    agent_->recognitions = 0;
    KyrListPtrKyrFace faces = faces_;
    KyrListPtrKyrDRepSeed seeds;
    EXPECT_EQ(agent_->SortFacesImplementation(faces, seeds), 0) << row.name;
    EXPECT_EQ(agent_->recognitions, 1) << row.name;
    ASSERT_EQ(agent_->recognised.Size(), faces_.Size()) << row.name;
    for (int i = 1; i <= faces_.Size(); ++i) {
      EXPECT_EQ(agent_->recognised[i], faces_[i]) << row.name << " " << i;
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces the journal does not report as created leave the candidates and reach no recognition;
// a created face without origin rests on nothing and becomes a piece with two empty sides,
// whose radius is the tracker's unless the radius type read is 1.
TEST_F(KyrFilletJournalSortTest, CreatedFacesBecomePiecesAndTheOthersAreDropped) {
  struct Row {
    const char* name;
    bool spec;
    KyrFilletRadiusType type;
    double radius;  // of the piece
  };
  const Row rows[] = {
      {"no specification", false, KyrFilletRadiusUnknown, 0.0},
      {"a variable radius", true, KyrFilletRadiusVariable, 2.5},
      {"radius type 1", true, KyrFilletRadiusConstant, 0.0},
  };
  for (const Row& row : rows) {
    KyrRibbonsReorderTracker::CleanRibbonFaceSpec(faces_);
    KyrOrxJournalList journal;
    journal.Report(KyrOrxJournal::Creation, Objs({}), Objs({faces_[1]}));
    if (row.spec) Spec(faces_[1], 2.5, row.type);
    agent_->SetCreationJournal(&journal, tracker_.get());
    agent_->recognitions = 0;
    const int held = agent_->GetDRepSeedsContainer().GetNumberOfRecogPrimitives();
    KyrListPtrKyrFace faces = faces_;
    KyrListPtrKyrDRepSeed seeds;
    ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0) << row.name;
    EXPECT_EQ(agent_->recognitions, 0) << row.name << ": nothing is left to recognise";
    ASSERT_EQ(seeds.Size(), 1) << row.name;
    KyrGMLiveFilletRibbonPiece* piece = seeds[1] ? seeds[1]->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr) << row.name;
    KyrListPtrKyrFace rep, side1, side2;
    piece->GetRep(rep);
    ASSERT_EQ(rep.Size(), 1) << row.name;
    EXPECT_EQ(rep[1], faces_[1]) << row.name;
    piece->GetSupportFaces(side1, side2);
    EXPECT_EQ(side1.Size(), 0) << row.name;
    EXPECT_EQ(side2.Size(), 0) << row.name;
    EXPECT_EQ(piece->GetConstantRadius(), row.radius) << row.name;
    EXPECT_EQ(agent_->GetDRepSeedsContainer().GetNumberOfRecogPrimitives(), held + 1)
        << row.name;
    agent_->SetCreationJournal(nullptr, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A fillet made on face 0 (z = 0) from two walls of the cube. Two walls that touch each other
// (y = 0 and x = 0) make one connected support set, which is split into two supports of one face;
// its free edges (along y = 1 and x = 1) meet at a corner and make one track. Two opposite walls
// (y = 0 and y = 1) are two supports already, and the free edges (along x = 0 and x = 1) are two
// tracks.
TEST_F(KyrFilletJournalSortTest, SupportsAndTracksOfAPieceBetweenTwoWalls) {
  struct Row {
    const char* name;
    int walls[2];  // positions in the cube's face list
    int trackSets;
  };
  const Row rows[] = {
      {"touching walls", {3, 5}, 1},
      {"opposite walls", {3, 4}, 2},
  };
  for (const Row& row : rows) {
    KyrOrxJournalList journal;
    journal.Report(KyrOrxJournal::Creation, Objs({faces_[row.walls[0]], faces_[row.walls[1]]}),
                   Objs({faces_[1]}));
    // The walls lose the edge the fillet replaced.
    for (int wall : row.walls)
      journal.Report(KyrOrxJournal::Modification, Objs({faces_[wall]}), Objs({faces_[wall]}));
    agent_->SetCreationJournal(&journal, tracker_.get());
    KyrListPtrKyrFace faces = faces_;
    KyrListPtrKyrDRepSeed seeds;
    ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0) << row.name;
    EXPECT_EQ(agent_->recognitions, 0) << row.name;
    ASSERT_EQ(seeds.Size(), 1) << row.name;
    KyrGMLiveFilletRibbonPiece* piece = seeds[1] ? seeds[1]->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(piece, nullptr) << row.name;
    KyrListPtrKyrFace side1, side2;
    piece->GetSupportFaces(side1, side2);
    ASSERT_EQ(side1.Size(), 1) << row.name;
    ASSERT_EQ(side2.Size(), 1) << row.name;
    EXPECT_EQ(side1[1], faces_[row.walls[0]]) << row.name;
    EXPECT_EQ(side2[1], faces_[row.walls[1]]) << row.name;
    KyrListPtrKyrEdge track1, track2;
    ASSERT_TRUE(piece->GetTrackEdges(track1, track2)) << row.name;
    if (row.trackSets == 1) {
      EXPECT_EQ(track1.Size(), 2) << row.name;
      EXPECT_EQ(track2.Size(), 0) << row.name;
    } else {
      EXPECT_EQ(track1.Size(), 1) << row.name;
      EXPECT_EQ(track2.Size(), 1) << row.name;
    }
    agent_->SetCreationJournal(nullptr, nullptr);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two fillets made on the faces z = 0 and y = 0, which touch, between the same two walls x = 0
// and x = 1: from the same-supports level on they are one group and make one piece of both
// faces; below it each face is a piece of its own.
TEST_F(KyrFilletJournalSortTest, ConnectedGroupsOnTheSameSupportsMergeFromTheirLevel) {
  struct Row {
    const char* name;
    int level;
    std::vector<int> pieceSizes;
  };
  const Row rows[] = {
      {"at the level", KyrOrxVersionLevel_LiveFillet_RepsConnexitySameSupports, {2}},
      {"below the level", KyrOrxVersionLevel_LiveFillet_RepsConnexitySameSupports - 1, {1, 1}},
  };
  for (const Row& row : rows) {
    configuration_->SetOrxLevel("LiveFillet_RepsConnexitySameSupports", row.level);
    KyrOrxJournalList journal;
    for (int fillet : {1, 3})
      journal.Report(KyrOrxJournal::Creation, Objs({faces_[5], faces_[6]}), Objs({faces_[fillet]}));
    for (int wall : {5, 6})
      journal.Report(KyrOrxJournal::Modification, Objs({faces_[wall]}), Objs({faces_[wall]}));
    agent_->SetCreationJournal(&journal, tracker_.get());
    KyrListPtrKyrFace faces = faces_;
    KyrListPtrKyrDRepSeed seeds;
    ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0) << row.name;
    ASSERT_EQ(seeds.Size(), static_cast<int>(row.pieceSizes.size())) << row.name;
    for (size_t i = 0; i < row.pieceSizes.size(); ++i) {
      KyrListPtrKyrFace rep;
      seeds[static_cast<int>(i) + 1]->GetRep(rep);
      EXPECT_EQ(rep.Size(), row.pieceSizes[i]) << row.name << " " << i;
    }
    agent_->SetCreationJournal(nullptr, nullptr);
  }
  configuration_->ResetOrxLevel("LiveFillet_RepsConnexitySameSupports");
}

// A fillet on z = 0 made from the wall y = 0 alone (group A, one support) and one on z = 1 made
// between the walls x = 0 and x = 1 (group B, two supports). From MergedPieceTracks on the surface
// rule sides both groups in the first pass, and the pieces come in group order. Below it only the
// pair rule runs, which knows no side here: seeding gives B its sides 1 and 2 first, and A's one
// support gets side 1 by seeding only in the next cycle, when nothing else can be seeded; A's piece
// comes second. Either way A's piece has its wall on side 1 and an empty side 2.
TEST_F(KyrFilletJournalSortTest, OneSupportIsSeededOnlyWhenNothingElseCanBe) {
  struct Row {
    const char* name;
    int level;
    int aAt;  // position of A's piece among the seeds
  };
  const Row rows[] = {
      {"surface rule", KyrOrxVersionLevel_GMTessform_MergedPieceTracks, 1},
      {"pair rule and seeding", KyrOrxVersionLevel_GMTessform_MergedPieceTracks - 1, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    configuration_->SetOrxLevel("", row.level);
    KyrOrxJournalList journal;
    journal.Report(KyrOrxJournal::Creation, Objs({faces_[3]}), Objs({faces_[1]}));
    journal.Report(KyrOrxJournal::Creation, Objs({faces_[5], faces_[6]}), Objs({faces_[2]}));
    for (int wall : {3, 5, 6})
      journal.Report(KyrOrxJournal::Modification, Objs({faces_[wall]}), Objs({faces_[wall]}));
    agent_->SetCreationJournal(&journal, tracker_.get());
    KyrListPtrKyrFace faces = faces_;
    KyrListPtrKyrDRepSeed seeds;
    ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
    ASSERT_EQ(seeds.Size(), 2);
    KyrGMLiveFilletRibbonPiece* a =
        seeds[row.aAt] ? seeds[row.aAt]->GetAsFilletRibbonPiece() : nullptr;
    ASSERT_NE(a, nullptr);
    KyrListPtrKyrFace rep, side1, side2;
    a->GetRep(rep);
    ASSERT_EQ(rep.Size(), 1);
    EXPECT_EQ(rep[1], faces_[1]);
    a->GetSupportFaces(side1, side2);
    ASSERT_EQ(side1.Size(), 1);
    EXPECT_EQ(side1[1], faces_[3]);
    EXPECT_EQ(side2.Size(), 0);
    agent_->SetCreationJournal(nullptr, nullptr);
  }
  configuration_->SetOrxLevel("", kKyrOrxCurrentVersionLevel);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A fillet on z = 1 made between two walls that lie on one surface object (x = 1's face is given
// the surface of x = 0), without tracker specification: there is no second reference, and every
// support gets side 1; side 2 stays empty.
TEST_F(KyrFilletJournalSortTest, SupportsOnOneSurfaceWithoutSpecAllGetSideOne) {
  KyrOrxTopologyImpl::GetImplementVqFace(faces_[6])->SetSurface(faces_[5]->GetSurface(), 1);
  KyrOrxJournalList journal;
  journal.Report(KyrOrxJournal::Creation, Objs({faces_[5], faces_[6]}), Objs({faces_[2]}));
  for (int wall : {5, 6})
    journal.Report(KyrOrxJournal::Modification, Objs({faces_[wall]}), Objs({faces_[wall]}));
  agent_->SetCreationJournal(&journal, tracker_.get());
  KyrListPtrKyrFace faces = faces_;
  KyrListPtrKyrDRepSeed seeds;
  ASSERT_EQ(agent_->SortFacesImplementation(faces, seeds), 0);
  ASSERT_EQ(seeds.Size(), 1);
  KyrGMLiveFilletRibbonPiece* piece = seeds[1] ? seeds[1]->GetAsFilletRibbonPiece() : nullptr;
  ASSERT_NE(piece, nullptr);
  KyrListPtrKyrFace side1, side2;
  piece->GetSupportFaces(side1, side2);
  ASSERT_EQ(side1.Size(), 2);
  EXPECT_NE(side1.Locate(faces_[5]), 0);
  EXPECT_NE(side1.Locate(faces_[6]), 0);
  EXPECT_EQ(side2.Size(), 0);
  agent_->SetCreationJournal(nullptr, nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
