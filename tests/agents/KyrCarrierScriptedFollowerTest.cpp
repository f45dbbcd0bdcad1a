// The carriers with a cell follower that answers what the test says: the images of the faces of
// type-change-allowed declarative manifolds are not admissible (except for the datum carrier),
// the duplication carrier keeps only the created cells with one parent of their own dimension,
// and declarative manifolds whose images share parents are carried as one group.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldCarrier.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDeclarativeManifoldDuplicationCarrier.h"
#include "KyrFilletRecognizer.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

// A follower whose answers are set by the test.
class KyrScriptedFollower : public KyrCellFollower {
 public:
  explicit KyrScriptedFollower(KyrGeoFactory* factory)
      : KyrCellFollower(nullptr, factory, KyrListPtrKyrBody(), nullptr) {}
  void GetImageCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override {
    for (int i = 1; i <= cells.Size(); ++i) {
      auto found = images.find(cells[i]);
      if (found != images.end()) out.Append(found->second);
    }
  }
  void GetImageCellsByCreation(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parentCells, KyrListPtrKyrBody& bodies,
                      unsigned char& hasInfo, int& info) override {
    hasInfo = flag;
    info = 0;
    auto found = parents.find(cell);
    if (found == parents.end()) return;
    for (KyrCell* parent : found->second) {
      parentCells.Append(parent);
      bodies.Append(parentBody);
    }
  }
  void GetRelatedInputCells(KyrCell*, KyrBody*, KyrListPtrKyrCell&) override {}
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetCreatedCells(KyrListPtrKyrCell& out) override { out.Append(created); }
  void GetSharedAndModifiedCells(KyrListPtrKyrCell& out) override { out.Append(sharedAndModified); }
  KyrCellFollower* Clone() override { return new KyrScriptedFollower(*this); }
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&) override {
    return 0;
  }

  std::map<KyrCell*, KyrCell*> images;
  std::map<KyrCell*, std::vector<KyrCell*>> parents;
  KyrBody* parentBody = nullptr;
  unsigned char flag = 1;
  KyrListPtrKyrCell created;
  KyrListPtrKyrCell sharedAndModified;
};

// An input box, live, with a datum manifold on each cell manifold (faces 0 and 1 share one),
// and an output box whose faces and edges the follower answers.
class KyrCarrierAdmissibleCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    inputSolid_ = input_.MakeClosedCube();
    outputSolid_ = output_.MakeClosedCube();
    live_ = KyrLiveBodyOrx::CreateLiveBody(input_.BodyItf(), nullptr);
    ASSERT_NE(live_, nullptr);
    // Faces 0 and 1 in one cell manifold, every other face in one of its own.
    for (size_t i = 1; i < inputSolid_.faces.size(); ++i) {
      KyrListPtrKyrCell cells;
      if (i == 1) cells.Append(InputFace(0));
      cells.Append(InputFace(i));
      KyrCellManifold* cm = live_->CreateCellManifold(cells);
      if (i == 1) cms_.push_back(cm);
      cms_.push_back(cm);
      KyrListPtrKyrCellManifold representation;
      representation.Append(cm);
      live_->CreateDatumManifold()->Init(representation);
    }
    output_.BodyItf()->GetAllCells(outputEdges_, 1);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrCell* InputFace(size_t i) const {
    return dynamic_cast<KyrCell*>(inputSolid_.faces[i]->GetInterface());
  }
  KyrCell* OutputFace(size_t i) const {
    return dynamic_cast<KyrCell*>(outputSolid_.faces[i]->GetInterface());
  }
  // A follower that maps input face i to output face i and reports output faces 0 to 3 as
  // shared or modified.
  std::unique_ptr<KyrScriptedFollower> FaceFollower() {
    auto follower = std::make_unique<KyrScriptedFollower>(&factory_);
    for (size_t i = 0; i < inputSolid_.faces.size(); ++i)
      follower->images[InputFace(i)] = OutputFace(i);
    for (size_t i = 0; i < 4; ++i) follower->sharedAndModified.Append(OutputFace(i));
    follower->parentBody = input_.BodyItf();
    return follower;
  }
  static std::vector<KyrCell*> Cells(const KyrListPtrKyrCell& list) {
    return std::vector<KyrCell*>(list.begin(), list.end());
  }

  KyrGeoFactory factory_;
  KyrTestBrep input_{factory_};
  KyrTestBrep output_{factory_};
  KyrTestBrep::Solid inputSolid_;
  KyrTestBrep::Solid outputSolid_;
  KyrLiveBody* live_ = nullptr;
  std::vector<KyrCellManifold*> cms_;  // the cell manifold of each input face
  KyrListPtrKyrCell outputEdges_;
};

// The images of the faces of a type-change-allowed declarative manifold are not admissible for
// the plain and the duplication carrier; the datum carrier keeps them.
TEST_F(KyrCarrierAdmissibleCellsTest, TypeChangeAllowed_ImagesOfItsFacesAreLeftOut) {
  KyrListPtrKyrDeclarativeManifold allowed;
  allowed.Append(cms_[0]->GetDeclarativeManifold());  // faces 0 and 1
  struct Row {
    const char* name;
    std::unique_ptr<KyrDeclarativeManifoldCarrierBase> carrier;
    std::vector<size_t> kept;
  };
  Row rows[] = {
      {"plain carrier", std::make_unique<KyrDeclarativeManifoldCarrier>(), {2, 3}},
      {"datum carrier", std::make_unique<KyrDatumManifoldCarrier>(), {0, 1, 2, 3}},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrCellFollower* follower = FaceFollower().release();
    row.carrier->SetCellFollower(follower);
    KyrListPtrKyrCell cells;
    ASSERT_TRUE(row.carrier->GetAdmissibleCells(cells));
    EXPECT_EQ(cells.Size(), 4) << "no type-change-allowed manifold yet";
    row.carrier->SetTypeChangeAllowedDeclarativeManifolds(allowed);
    ASSERT_TRUE(row.carrier->GetAdmissibleCells(cells));
    std::vector<KyrCell*> expected;
    for (size_t i : row.kept) expected.push_back(OutputFace(i));
    EXPECT_EQ(Cells(cells), expected);
  }

  // The duplication carrier filters its created cells the same way before its own test.
  KyrDeclarativeManifoldDuplicationCarrier duplication;
  std::unique_ptr<KyrScriptedFollower> follower = FaceFollower();
  for (size_t i : {0, 2}) {
    follower->created.Append(OutputFace(i));
    follower->parents[OutputFace(i)] = {InputFace(i)};
  }
  KyrCellFollower* given = follower.release();
  duplication.SetCellFollower(given);
  duplication.SetTypeChangeAllowedDeclarativeManifolds(allowed);
  KyrListPtrKyrCell cells;
  ASSERT_TRUE(duplication.GetAdmissibleCells(cells));
  EXPECT_EQ(Cells(cells), std::vector<KyrCell*>{OutputFace(2)});
}

// The duplication carrier keeps a created cell with one parent of its own dimension (several
// parents count as one when they lie in one cell manifold), and only while the follower's flag
// is set.
TEST_F(KyrCarrierAdmissibleCellsTest, Duplication_OneParentOfTheSameDimension) {
  ASSERT_GE(outputEdges_.Size(), 1);
  struct Row {
    const char* name;
    KyrCell* cell;
    std::vector<KyrCell*> parents;
    unsigned char flag;
    bool kept;
  };
  const Row rows[] = {
      {"a face from a face", OutputFace(2), {InputFace(2)}, 1, true},
      {"an edge from a face", outputEdges_[1], {InputFace(2)}, 1, false},
      {"flag off", OutputFace(2), {InputFace(2)}, 0, false},
      {"no parent", OutputFace(2), {}, 1, false},
      {"two parents in one cell manifold", OutputFace(0), {InputFace(0), InputFace(1)}, 1, true},
      {"two parents in two cell manifolds", OutputFace(2), {InputFace(2), InputFace(3)}, 1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDeclarativeManifoldDuplicationCarrier duplication;
    std::unique_ptr<KyrScriptedFollower> follower = FaceFollower();
    follower->created.Append(row.cell);
    follower->parents[row.cell] = row.parents;
    follower->flag = row.flag;
    KyrCellFollower* given = follower.release();
    duplication.SetCellFollower(given);
    KyrListPtrKyrCell cells;
    ASSERT_TRUE(duplication.GetAdmissibleCells(cells));
    EXPECT_EQ(cells.Size() == 1, row.kept);
  }
}

// Two datum manifolds A and B of the input box (faces 0 and 1) whose cell manifolds both become
// the cell manifold of output face 0 go over as one group: one image declarative manifold on
// it, and when B may not be carried, A is not carried either. With an image each, each goes
// over alone.
class KyrCarrierGroupTest : public KyrCellManifoldsManagerTest {};

TEST_F(KyrCarrierGroupTest, SharedParents_CarriedAsOneGroup) {
  struct Row {
    const char* name;
    bool shareParents, refuseB;
    bool imageOf0, imageOf1;
    int carried;
  };
  const Row rows[] = {
      {"images share parents", true, false, true, false, 5},
      {"an image each", false, false, true, true, 6},
      {"images share parents, B refused", true, true, false, false, 4},
      {"an image each, B refused", false, true, true, false, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(LiveInput());
    KyrLiveBody* input = KyrLiveBody::GetLiveBody(input_.BodyItf());
    std::vector<KyrCellManifold*> inputs, outputs;
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    auto* follower = new KyrScriptedFollower(&factory_);
    KyrListPtrKyrCellManifold created;
    for (size_t i = 0; i < 6; ++i) {
      KyrListPtrKyrCell in, out;
      in.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[i]->GetInterface()));
      out.Append(dynamic_cast<KyrCell*>(outputSolid_.faces[i]->GetInterface()));
      inputs.push_back(input->CreateCellManifold(in));
      KyrListPtrKyrCellManifold representation;
      representation.Append(inputs.back());
      input->CreateDatumManifold()->Init(representation);
      outputs.push_back(OutputLive()->CreateCellManifold(out));
      created.Append(outputs.back());
      follower->sharedAndModified.Append(out[1]);
    }
    // Input faces 0 and 1 both become output face 0, or face 0 and face 1; the others keep
    // their rank.
    for (size_t i = 0; i < 6; ++i) {
      if (row.shareParents && i == 1) continue;
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(inputs[i]);
      if (row.shareParents && i == 0) firsts.Append(inputs[1]);
      lasts.Append(outputs[i]);
      Impl()->GetCellManifoldJournal()->Report(23, firsts, lasts);
    }
    auto* carrier = new KyrDeclarativeManifoldCarrier;
    KyrDeclarativeManifoldAgent* held = carrier;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
    KyrCellFollower* given = follower;
    carrier->SetCellFollower(given);
    carrier->AddCreatedCellManifold(created);
    if (row.refuseB) {
      KyrListPtrKyrDeclarativeManifold refused;
      refused.Append(inputs[1]->GetDeclarativeManifold());
      carrier->SetTypeChangeAllowedDeclarativeManifolds(refused);
    }

    EXPECT_EQ(carrier->CreateImageManifolds(), 0);
    EXPECT_EQ(OutputLive()->GetNbDeclarativeManifolds(), row.carried);
    EXPECT_EQ(carrier->GetCarriedDeclarativeManifolds().Size(), row.carried);
    EXPECT_EQ(outputs[0]->GetDeclarativeManifold() != nullptr, row.imageOf0);
    EXPECT_EQ(outputs[1]->GetDeclarativeManifold() != nullptr, row.imageOf1);
    if (row.imageOf0) {
      KyrListPtrKyrCellManifold imageOf0;
      outputs[0]->GetDeclarativeManifold()->GetCellManifolds(imageOf0);
      EXPECT_EQ(imageOf0.Size(), 1);
    }
    DropManagerAndOutputLive();
    KyrLiveBodyOrx* inputImpl = dynamic_cast<KyrLiveBodyOrx*>(input);
    ASSERT_NE(inputImpl, nullptr);
    inputImpl->RemoveLiveBody();
  }
}

// A bone fillet of the input box (on face 5) whose context cell manifolds stand on one side
// only is not carried: the image of its cell manifold goes to the fillet recognizer of the run
// instead, to be recognised again. A fillet with contexts on both sides is carried.
TEST_F(KyrCarrierGroupTest, OneSidedFillet_LeftToTheFilletRecognizer) {
  for (bool twoSides : {false, true}) {
    SCOPED_TRACE(twoSides ? "two sides" : "one side");
    MakeManager(LiveInput());
    KyrLiveBody* input = KyrLiveBody::GetLiveBody(input_.BodyItf());
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    auto* follower = new KyrScriptedFollower(&factory_);
    std::vector<KyrCellManifold*> inputs, outputs;
    KyrListPtrKyrCellManifold created;
    for (size_t i = 0; i < 6; ++i) {
      KyrListPtrKyrCell in, out;
      in.Append(dynamic_cast<KyrCell*>(inputSolid_.faces[i]->GetInterface()));
      out.Append(dynamic_cast<KyrCell*>(outputSolid_.faces[i]->GetInterface()));
      inputs.push_back(input->CreateCellManifold(in));
      outputs.push_back(OutputLive()->CreateCellManifold(out));
      created.Append(outputs.back());
      follower->sharedAndModified.Append(out[1]);
      KyrListPtrKyrIOrxObject firsts, lasts;
      firsts.Append(inputs.back());
      lasts.Append(outputs.back());
      Impl()->GetCellManifoldJournal()->Report(23, firsts, lasts);
      if (i == 5) continue;
      KyrListPtrKyrCellManifold representation;
      representation.Append(inputs.back());
      input->CreateDatumManifold()->Init(representation);
    }
    KyrBoneFillet* fillet = input->CreateBoneFillet();
    auto* filletImpl = dynamic_cast<KyrBoneFilletOrx*>(fillet->GetImplementation());
    ASSERT_NE(filletImpl, nullptr);
    KyrListPtrKyrCellManifold representation;
    representation.Append(inputs[5]);
    KyrListPtrKyrCellManifold contexts[2];
    contexts[0].Append(inputs[0]);
    contexts[twoSides ? 1 : 0].Append(inputs[2]);
    filletImpl->Init(representation, contexts, 0.5, true);
    ASSERT_EQ(inputs[5]->GetDeclarativeManifold(), fillet);

    KyrDeclarativeManifoldAgent* recognizer = new KyrFilletRecognizer;
    KyrDeclarativeManifoldAgent* recognizerHeld = recognizer;
    ASSERT_EQ(Impl()->AddAgent(recognizerHeld), 0);
    ASSERT_EQ(Impl()->GetFilletRecognizer(), recognizer);
    auto* carrier = new KyrDeclarativeManifoldCarrier;
    KyrDeclarativeManifoldAgent* held = carrier;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
    KyrCellFollower* given = follower;
    carrier->SetCellFollower(given);
    carrier->AddCreatedCellManifold(created);

    EXPECT_EQ(carrier->CreateImageManifolds(), 0);
    EXPECT_EQ(outputs[5]->GetDeclarativeManifold() != nullptr, twoSides);
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(outputs[i]->GetDeclarativeManifold(), nullptr) << i;
    KyrListPtrKyrCellManifold again;
    recognizer->GetCreatedCellManifold(again);
    if (twoSides) {
      EXPECT_EQ(again.Size(), 0);
    } else {
      ASSERT_EQ(again.Size(), 1);
      EXPECT_EQ(again[1], outputs[5]);
    }
    EXPECT_TRUE(NoOwedMemberMet());
    DropManagerAndOutputLive();
    dynamic_cast<KyrLiveBodyOrx*>(input)->RemoveLiveBody();
  }
}

}  // namespace
