// The run of the cell manifold creator: which agents of the manager's list it makes cell
// manifolds for (not the first one, none above priority 15, none whose admissible cells are an
// empty list, only the admissible cells of the others), and the free borders that get edge and
// vertex cell manifolds (not that of a shell bounding a volume; those of an open shell and of an
// open wire), and the records of cells that share their parents.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "KyrCellFollower.h"
#include "KyrCellManifoldCreator.h"
#include "KyrCellManifoldCreatorTransfoContext.h"
#include "KyrCellManifoldsManagerFixture.h"
#include "KyrDeclarativeManifoldCarrierTransfoContext.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxVersionLevels.h"

namespace {

// A follower whose parents are set by the test.
class KyrParentsFollower : public KyrCellFollower {
 public:
  explicit KyrParentsFollower(KyrGeoFactory* factory, KyrBody* parentBody)
      : KyrCellFollower(nullptr, factory, KyrListPtrKyrBody(), nullptr), parentBody_(parentBody) {}
  void GetImageCells(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& out) override {
    for (int i = 1; i <= cells.Size(); ++i) {
      auto found = images.find(cells[i]);
      if (found != images.end()) out.Append(found->second);
    }
  }
  void GetImageCellsByCreation(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetParentCells(KyrCell* cell, KyrListPtrKyrCell& parentCells, KyrListPtrKyrBody& bodies,
                      unsigned char& hasInfo, int& info) override {
    auto numbered = infos.find(cell);
    hasInfo = numbered != infos.end() ? 1 : 0;
    info = numbered != infos.end() ? numbered->second : 0;
    auto found = parents.find(cell);
    if (found == parents.end()) return;
    for (KyrCell* parent : found->second) {
      parentCells.Append(parent);
      bodies.Append(parentBody_);
    }
  }
  void GetRelatedInputCells(KyrCell*, KyrBody*, KyrListPtrKyrCell&) override {}
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetCreatedCells(KyrListPtrKyrCell&) override {}
  void GetSharedAndModifiedCells(KyrListPtrKyrCell&) override {}
  KyrCellFollower* Clone() override { return new KyrParentsFollower(*this); }
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&) override {
    return 0;
  }

  std::map<KyrCell*, std::vector<KyrCell*>> parents;
  std::map<KyrCell*, int> infos;
  std::map<KyrCell*, KyrCell*> images;

 private:
  KyrBody* parentBody_;
};

// A test agent whose answer to GetAdmissibleCells is set by the test: false (every cell), or
// true with the given cells.
class KyrSelectingAgent : public KyrManagerTestAgent {
 public:
  KyrSelectingAgent(const std::string& name, int priority) : KyrManagerTestAgent(name, priority) {}
  bool GetAdmissibleCells(KyrListPtrKyrCell& cells) override {
    cells = admissible;
    return answer;
  }
  // Records the information number handed with each image.
  void AddCellManifoldImage(KyrListPtrKyrCellManifold&, KyrListPtrKyrCellManifold& images,
                            int orderType, bool) override {
    for (int i = 1; i <= images.Size(); ++i) infos[images[i]] = orderType;
  }
  bool answer = false;
  KyrListPtrKyrCell admissible;
  std::map<KyrCellManifold*, int> infos;
};

class KyrCellManifoldCreatorRunTest : public KyrCellManifoldsManagerTest {
 protected:
  KyrCell* OutputFace(size_t i) const {
    return dynamic_cast<KyrCell*>(outputSolid_.faces[i]->GetInterface());
  }
  KyrCell* InputFace(size_t i) const {
    return dynamic_cast<KyrCell*>(inputSolid_.faces[i]->GetInterface());
  }
  // The cell manifold of each face of the live input box.
  std::vector<KyrCellManifold*> InputFaceManifolds() {
    KyrLiveBody* input = KyrLiveBody::GetLiveBody(input_.BodyItf());
    std::vector<KyrCellManifold*> made;
    for (size_t i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(InputFace(i));
      made.push_back(input->CreateCellManifold(cells));
    }
    return made;
  }
  void DropAll() {
    DropManagerAndOutputLive();
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBody::GetLiveBody(input_.BodyItf())))
      live->RemoveLiveBody();
  }
  // A follower that gives each output face the input face of its rank as parent, whose cell
  // manifold the input live body holds.
  KyrCellFollower* FaceParents() {
    auto* follower = new KyrParentsFollower(&factory_, input_.BodyItf());
    for (size_t i = 0; i < 6; ++i) follower->parents[OutputFace(i)] = {InputFace(i)};
    return follower;
  }
  KyrSelectingAgent* AddSelecting(const std::string& name, int priority) {
    auto* agent = new KyrSelectingAgent(name, priority);
    agent->allowSame_ = true;
    KyrDeclarativeManifoldAgent* held = agent;
    EXPECT_EQ(Impl()->AddAgent(held), 0);
    KyrCellFollower* follower = FaceParents();
    agent->SetCellFollower(follower);
    return agent;
  }
  static int Created(KyrDeclarativeManifoldAgent* agent) {
    KyrListPtrKyrCellManifold created;
    agent->GetCreatedCellManifold(created);
    return created.Size();
  }
};

TEST_F(KyrCellManifoldCreatorRunTest, Agents_FirstOnesAndHighPrioritiesGetNothing) {
  MakeManager(LiveInput());
  InputFaceManifolds();
  ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
  KyrSelectingAgent* first = AddSelecting("first", 0);
  KyrSelectingAgent* emptyList = AddSelecting("empty list", 3);
  emptyList->answer = true;
  KyrSelectingAgent* two = AddSelecting("two faces", 4);
  two->answer = true;
  two->admissible.Append(OutputFace(0));
  two->admissible.Append(OutputFace(3));
  KyrSelectingAgent* all = AddSelecting("every cell", 15);
  // Face 5 has no parent for that agent: it is left to the creator.
  KyrCellFollower* withoutFive = FaceParents();
  static_cast<KyrParentsFollower*>(withoutFive)->parents.erase(OutputFace(5));
  all->SetCellFollower(withoutFive);
  KyrSelectingAgent* high = AddSelecting("high", 16);
  auto* creator = new KyrCellManifoldCreator;
  KyrDeclarativeManifoldAgent* held = creator;
  ASSERT_EQ(Impl()->AddAgent(held), 0);

  ForgetOwedMembersMet();
  EXPECT_EQ(creator->CreateImageManifolds(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(Created(first), 0) << "the first agent of the list";
  EXPECT_EQ(Created(emptyList), 0);
  EXPECT_EQ(Created(two), 2);
  EXPECT_EQ(Created(all), 3) << "the faces the earlier agent left, with a parent";
  EXPECT_EQ(Created(high), 0);
  EXPECT_EQ(Created(creator), 1) << "face 5, without parent; the box has no free border";
  KyrListPtrKyrCellManifold held2;
  two->GetCreatedCellManifold(held2);
  EXPECT_EQ(OutputLive()->GetCellManifoldFromCell(OutputFace(0)), held2[1]);
  EXPECT_EQ(OutputLive()->GetCellManifoldFromCell(OutputFace(3)), held2[2]);
  DropManagerAndOutputLive();
}

// The creator alone on an output without inputs: a closed box gets face cell manifolds only; an
// open shell gets edge cell manifolds on its free border too; an open wire gets its edges and
// its two end vertices.
TEST_F(KyrCellManifoldCreatorRunTest, FreeBorders_OfOpenShellsAndWiresOnly) {
  struct Row {
    const char* name;
    int model;  // 0 closed box, 1 open shell, 2 wire
    bool faces, edges;
    int vertices;
  };
  const Row rows[] = {{"closed box", 0, true, false, 0},
                      {"open shell", 1, true, true, 0},
                      {"open wire", 2, false, true, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrGeoFactory factory;
    KyrTestBrep output(factory);
    if (row.model == 0) output.MakeClosedCube();
    if (row.model == 1) output.MakeOpenShell();
    if (row.model == 2) output.MakeWire();
    manager_.reset(new KyrCellManifoldsManager(&factory, &configuration_, KyrListPtrKyrBody(),
                                               output.BodyItf(), &operatorJournal_));
    KyrLiveBody* live = Impl()->CreateLiveBodyWithDRepOptions();
    ASSERT_NE(live, nullptr);
    auto* creator = new KyrCellManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
    EXPECT_EQ(creator->CreateImageManifolds(), 0);
    KyrListPtrKyrCellManifold byDimension[3];
    for (short d = 0; d < 3; ++d) live->GetCellManifolds(byDimension[d], d);
    EXPECT_EQ(byDimension[2].Size() > 0, row.faces);
    EXPECT_EQ(byDimension[1].Size() > 0, row.edges);
    EXPECT_EQ(byDimension[0].Size(), row.vertices);
    if (row.model == 1) {
      // The free border: the four edges around the missing face, each bounding one face.
      int held1 = 0;
      for (int i = 1; i <= byDimension[1].Size(); ++i) {
        KyrListPtrKyrCell cells;
        byDimension[1][i]->GetCells(cells);
        held1 += cells.Size();
      }
      EXPECT_EQ(held1, 4);
    }
    manager_.reset();
    dynamic_cast<KyrLiveBodyOrx*>(live)->RemoveLiveBody();
  }
}

// From the Cedar level on, every input cell manifold of a copied input that is not in the output
// and that no journal item other than a creation names is reported deleted, once: the one that
// no item names, and those that only the creator's creation items name. One that a
// modification names is not. Below the level nothing is added.
TEST_F(KyrCellManifoldCreatorRunTest, Deletions_FromCedarOnOnce) {
  for (bool atCedar : {false, true}) {
    SCOPED_TRACE(atCedar ? "at Cedar" : "below Cedar");
    KyrSoftwareConfiguration configuration(atCedar ? KyrOrxVersionLevel_GMTessform_Cedar_03
                                                   : KyrOrxVersionLevel_GMTessform_Cedar_03 - 1);
    manager_.reset(new KyrCellManifoldsManager(&factory_, &configuration, LiveInput(),
                                               output_.BodyItf(), &operatorJournal_));
    const std::vector<KyrCellManifold*> inputs = InputFaceManifolds();
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    auto* creator = new KyrCellManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
    // Input faces 1 to 5 are the parents of the output faces of their rank; input face 0 of none.
    KyrCellFollower* follower = FaceParents();
    static_cast<KyrParentsFollower*>(follower)->parents.erase(OutputFace(0));
    creator->SetCellFollower(follower);
    KyrListPtrKyrIOrxObject modified, none;
    modified.Append(inputs[1]);
    Impl()->GetCellManifoldJournal()->Report(KyrOrxJournal::Modification, modified, none);
    EXPECT_EQ(creator->CreateImageManifolds(), 0);
    std::vector<KyrOrxJournalItem*> items;
    Impl()->GetCellManifoldJournal()->CollectItems(items);
    std::vector<KyrIOrxObject*> deleted;
    for (KyrOrxJournalItem* item : items)
      if (item->GetType() == KyrOrxJournal::Deletion)
        for (KyrIOrxObject* first : item->GetFirstObjs()) deleted.push_back(first);
    std::sort(deleted.begin(), deleted.end());
    if (atCedar) {
      std::vector<KyrIOrxObject*> expected = {inputs[0], inputs[2], inputs[3], inputs[4],
                                              inputs[5]};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(deleted, expected);
    } else {
      EXPECT_EQ(deleted, std::vector<KyrIOrxObject*>{});
    }
    DropAll();
  }
}

// In the transformation context, each input cell manifold becomes one output cell manifold on
// the images of its cells, recorded on the transformation carrier; one whose first image cell
// already has an output cell manifold gets none.
TEST_F(KyrCellManifoldCreatorRunTest, TransfoContext_NothingForAnImageAlreadyHeld) {
  MakeManager(LiveInput());
  const std::vector<KyrCellManifold*> inputs = InputFaceManifolds();
  ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
  KyrListPtrKyrCell held0;
  held0.Append(OutputFace(0));
  KyrCellManifold* already = OutputLive()->CreateCellManifold(held0);
  ASSERT_NE(already, nullptr);
  auto* carrier = new KyrDeclarativeManifoldCarrierTransfoContext;
  KyrDeclarativeManifoldAgent* carrierHeld = carrier;
  ASSERT_EQ(Impl()->AddAgent(carrierHeld), 0);
  KyrCellManifoldCreatorTransfoContext creator;
  creator.SetCellManifoldsManager(manager_.get());
  auto* follower = new KyrParentsFollower(&factory_, input_.BodyItf());
  for (size_t i = 0; i < 6; ++i) follower->images[InputFace(i)] = OutputFace(i);
  KyrCellFollower* given = follower;
  creator.SetCellFollower(given);

  EXPECT_EQ(creator.CreateImageManifolds(), 0);
  EXPECT_EQ(OutputLive()->GetCellManifoldFromCell(OutputFace(0)), already);
  KyrListPtrKyrCellManifold created;
  carrier->GetCreatedCellManifold(created);
  EXPECT_EQ(created.Size(), 5);
  EXPECT_EQ(created.Locate(already), 0);
  for (size_t i = 1; i < 6; ++i) {
    KyrCellManifold* image = OutputLive()->GetCellManifoldFromCell(OutputFace(i));
    ASSERT_NE(image, nullptr) << i;
    EXPECT_NE(created.Locate(image), 0) << i;
  }
  // One modification item from each input cell manifold to its image, none for face 0.
  std::vector<KyrOrxJournalItem*> items;
  Impl()->GetCellManifoldJournal()->CollectItems(items);
  ASSERT_EQ(items.size(), 5u);
  for (KyrOrxJournalItem* item : items) {
    ASSERT_EQ(item->GetFirstObjs().Size(), 1);
    EXPECT_NE(item->GetFirstObjs()[1], inputs[0]);
  }
  DropAll();
}

// For another agent, the faces of one record (the same parent) grouped one by one: each piece
// is reported with the information -7 when it touches the other faces of the record, 0 when
// it does not.
TEST_F(KyrCellManifoldCreatorRunTest, PiecesOfOneRecord_TouchingOnesAreMarked) {
  struct Row {
    const char* name;
    size_t second;
    int info;
  };
  const Row rows[] = {{"adjacent faces", 2, -7}, {"opposite faces", 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(LiveInput());
    InputFaceManifolds();
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrSelectingAgent* agent = AddSelecting("agent", 5);
    agent->answer = true;
    agent->admissible.Append(OutputFace(0));
    agent->admissible.Append(OutputFace(row.second));
    auto* follower = new KyrParentsFollower(&factory_, input_.BodyItf());
    follower->parents[OutputFace(0)] = {InputFace(0)};
    follower->parents[OutputFace(row.second)] = {InputFace(0)};
    KyrCellFollower* given = follower;
    agent->SetCellFollower(given);
    auto* creator = new KyrCellManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
    EXPECT_EQ(creator->CreateImageManifolds(), 0);
    KyrListPtrKyrCellManifold made;
    agent->GetCreatedCellManifold(made);
    ASSERT_EQ(made.Size(), 2) << "each face alone";
    ASSERT_EQ(agent->infos.size(), 2u);
    for (int i = 1; i <= made.Size(); ++i) EXPECT_EQ(agent->infos[made[i]], row.info) << i;
    DropAll();
  }
}

// Records of parent cell manifolds, seen through the information each piece is given for
// another agent: two adjacent faces whose parents are the same set in another order make one
// record, whose two pieces touch (-7); faces of different parents make a record each (0, a
// piece alone in its record); a face without journal information never joins one that has
// some, even with the same parent (0, and the other keeps its number).
TEST_F(KyrCellManifoldCreatorRunTest, Records_SameParentsInAnyOrderMergeInfoKeepsApart) {
  struct Row {
    const char* name;
    std::vector<size_t> firstParents, secondParents;
    int secondInfo;  // 0: no journal information
    int firstExpected, secondExpected;
  };
  const std::vector<Row> rows = {
      {"same parents, other order", {0, 2}, {2, 0}, 0, -7, -7},
      {"different parents", {0}, {2}, 0, 0, 0},
      {"information on one only", {0}, {0}, 5, 0, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeManager(LiveInput());
    InputFaceManifolds();
    ASSERT_NE(Impl()->CreateLiveBodyWithDRepOptions(), nullptr);
    KyrSelectingAgent* agent = AddSelecting("agent", 5);
    agent->answer = true;
    agent->admissible.Append(OutputFace(0));
    agent->admissible.Append(OutputFace(2));
    auto* follower = new KyrParentsFollower(&factory_, input_.BodyItf());
    for (size_t p : row.firstParents) follower->parents[OutputFace(0)].push_back(InputFace(p));
    for (size_t p : row.secondParents) follower->parents[OutputFace(2)].push_back(InputFace(p));
    if (row.secondInfo != 0) follower->infos[OutputFace(2)] = row.secondInfo;
    KyrCellFollower* given = follower;
    agent->SetCellFollower(given);
    auto* creator = new KyrCellManifoldCreator;
    KyrDeclarativeManifoldAgent* held = creator;
    ASSERT_EQ(Impl()->AddAgent(held), 0);
    EXPECT_EQ(creator->CreateImageManifolds(), 0);
    KyrCellManifold* first = OutputLive()->GetCellManifoldFromCell(OutputFace(0));
    KyrCellManifold* second = OutputLive()->GetCellManifoldFromCell(OutputFace(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "planar faces stay alone";
    ASSERT_EQ(agent->infos.count(first), 1u);
    ASSERT_EQ(agent->infos.count(second), 1u);
    EXPECT_EQ(agent->infos[first], row.firstExpected);
    EXPECT_EQ(agent->infos[second], row.secondExpected);
    DropAll();
  }
}

}  // namespace
