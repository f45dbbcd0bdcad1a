// The cell-manifolds manager carries the live bodies of two boxes through a boolean difference:
// every face of the result lies in one cell manifold under a declarative manifold; the cell
// manifolds of the faces the boolean did not touch are carried as they are, those of the faces it
// cut are images of the operand faces' cell manifolds, and the journal of cell manifolds reports
// every other output cell manifold and cell manifold of the first box.
//
// The manager's own road, with its canonic recognizer, makes the live bodies of the boxes and
// carries them through the difference: the shared agent, the creator, the carriers, the datum
// creator, the group carrier and the agent loop, meeting no owed member.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrDMAgentContext.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
class KyrCellManifoldsManagerBooleanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    a_.Body()->Freeze();
    b_.Body()->Freeze();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }

  // Makes `body` live through the manager's make-live road (no inputs), which runs through.
  void MakeLive(KyrBody* body) {
    KyrCellManifoldsManager manager(&factory_, configuration_, body);
    long code = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
    ASSERT_EQ(code, 0);
    ASSERT_NE(KyrLiveBody::GetLiveBody(body), nullptr);
  }
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrCellManifoldsManagerBooleanTest, Difference_CarriesTheCellManifoldsOfTheFirstBox) {
  MakeLive(a_.BodyItf());
  MakeLive(b_.BodyItf());
  KyrLiveBody* liveA = KyrLiveBody::GetLiveBody(a_.BodyItf());
  ASSERT_NE(liveA, nullptr);
  KyrListPtrKyrCellManifold inputManifolds;
  liveA->GetCellManifolds(inputManifolds, 2);
  ASSERT_EQ(inputManifolds.Size(), 6);

  // The difference A - B on an operator journal.
  KyrOrxJournalList operatorJournal(configuration_);
  KyrTopData data(configuration_, &operatorJournal);
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory_, &data, nullptr));
  ASSERT_NE(op, nullptr);
  KyrBody* result = op->Diff(a_.BodyItf(), b_.BodyItf(), nullptr);
  ASSERT_NE(result, nullptr);
  ForgetOwedMembersMet();

  KyrListPtrKyrBody inputs;
  inputs.Append(a_.BodyItf());
  inputs.Append(b_.BodyItf());
  KyrCellManifoldsManager manager(&factory_, configuration_, inputs, result, &operatorJournal);
  KyrCellManifoldsManagerImpl* impl = manager.GetCMManagerImpl();
  KyrOrxJournalList cellManifoldJournal(configuration_);
  // The whole make-live road: the agents, the live body and the agent loop.
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(&cellManifoldJournal); }),
            "");
  ForgetOwedMembersMet();
  ASSERT_EQ(code, 0);
  KyrListPtrKyrDeclarativeManifoldAgent agents;
  manager.GetDeclarativeManifoldAgents(agents);
  ASSERT_GE(agents.Size(), 1);
  EXPECT_EQ(agents[1]->GetPriority(), 0) << "the shared agent comes first";

  KyrLiveBody* live = KyrLiveBody::GetLiveBody(result);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifold outputs;
  live->GetCellManifolds(outputs, 2);
  KyrListPtrKyrCell faces;
  result->GetAllCells(faces, 2);
  ASSERT_GT(faces.Size(), 0);
  // Each face of the result lies in exactly one cell manifold, under a declarative manifold.
  std::multiset<KyrCell*> covered;
  for (int i = 1; i <= outputs.Size(); ++i) {
    KyrListPtrKyrCell cells;
    outputs[i]->GetCells(cells);
    for (int k = 1; k <= cells.Size(); ++k) covered.insert(cells[k]);
    EXPECT_NE(outputs[i]->GetDeclarativeManifold(), nullptr) << "cell manifold " << i;
  }
  for (int i = 1; i <= faces.Size(); ++i) EXPECT_EQ(covered.count(faces[i]), 1u) << "face " << i;
  EXPECT_EQ(covered.size(), static_cast<size_t>(faces.Size()));

  // The journal of cell manifolds reports every output cell manifold and every cell manifold of
  // the first box (carried into an image or deleted).
  std::vector<KyrOrxJournalItem*> items;
  cellManifoldJournal.CollectItems(items, true);
  ASSERT_FALSE(items.empty());
  std::set<KyrIOrxObject*> reportedFirsts, reportedLasts;
  KyrListPtrKyrCellManifold inputsB;
  KyrLiveBody::GetLiveBody(b_.BodyItf())->GetCellManifolds(inputsB, 2);
  int images = 0, deletions = 0;
  for (KyrOrxJournalItem* item : items) {
    const KyrListPtrKyrIOrxObject& firsts = item->GetFirstObjs();
    // The faces the boolean cut carry the cell manifolds of the operand faces they come from:
    // each is an image of one input cell manifold, none is made from nothing.
    if (item->GetType() == KyrOrxJournal::Modification) {
      ++images;
      ASSERT_EQ(firsts.Size(), 1);
      auto* parent = dynamic_cast<KyrCellManifold*>(firsts[1]);
      EXPECT_TRUE(inputManifolds.Locate(parent) > 0 || inputsB.Locate(parent) > 0);
    } else if (item->GetType() == KyrOrxJournal::Deletion) {
      ++deletions;
    } else {
      ADD_FAILURE() << "journal item of type " << item->GetType();
    }
    const KyrListPtrKyrIOrxObject& lasts = item->GetLastObjs();
    for (int k = 1; k <= firsts.Size(); ++k) reportedFirsts.insert(firsts[k]);
    for (int k = 1; k <= lasts.Size(); ++k) reportedLasts.insert(lasts[k]);
  }
  // The shared agent carried the cell manifolds of the faces the boolean did not cut as they are
  // (the same objects, so no journal item); every other one is reported.
  const std::set<KyrCellManifold*> input(inputManifolds.begin(), inputManifolds.end());
  int carriedAsTheyAre = 0;
  for (int i = 1; i <= outputs.Size(); ++i) {
    if (input.count(outputs[i]) == 1) {
      ++carriedAsTheyAre;
      EXPECT_EQ(reportedLasts.count(outputs[i]), 0u) << "output cell manifold " << i;
      continue;
    }
    EXPECT_EQ(reportedLasts.count(outputs[i]), 1u) << "output cell manifold " << i;
  }
  EXPECT_EQ(carriedAsTheyAre, 3) << "the three faces of the first box away from the second";
  EXPECT_EQ(images, 6) << "three cut faces of each box";
  EXPECT_EQ(deletions, 3) << "the faces of the second box outside the first";
  const std::set<KyrCellManifold*> output(outputs.begin(), outputs.end());
  for (int i = 1; i <= inputManifolds.Size(); ++i) {
    if (output.count(inputManifolds[i]) == 1) continue;
    EXPECT_EQ(reportedFirsts.count(inputManifolds[i]), 1u) << "input cell manifold " << i;
  }
  // Every face of the result has its parents among the faces of the boxes, through the working
  // copies the boolean cut: a face of the first box, or a face of the second for the faces the
  // difference takes from it.
  KyrCellFollower* follower = impl->CreateCellFollower(true);
  KyrListPtrKyrCell inputFacesA, inputFacesB;
  a_.BodyItf()->GetAllCells(inputFacesA, 2);
  b_.BodyItf()->GetAllCells(inputFacesB, 2);
  int fromA = 0, fromB = 0;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrListPtrKyrCell parents;
    KyrListPtrKyrBody bodies;
    unsigned char hasInfo = 0;
    int info = 0;
    follower->GetParentCells(faces[i], parents, bodies, hasInfo, info);
    if (inputFacesA.Locate(faces[i]) > 0) continue;  // shared as it is
    ASSERT_EQ(parents.Size(), 1) << "face " << i;
    ASSERT_EQ(bodies.Size(), 1) << "face " << i;
    if (bodies[1] == a_.BodyItf()) {
      EXPECT_GT(inputFacesA.Locate(parents[1]), 0) << "face " << i;
      ++fromA;
    } else {
      EXPECT_EQ(bodies[1], b_.BodyItf()) << "face " << i;
      EXPECT_GT(inputFacesB.Locate(parents[1]), 0) << "face " << i;
      ++fromB;
    }
  }
  EXPECT_EQ(fromA, 3) << "the three faces of the first box the second cuts";
  EXPECT_EQ(fromB, 3) << "the three faces of the second box that bound the notch";
  delete follower;
}
}  // namespace

namespace {
// The live result of the difference written to a stream at the current level and read back into
// another factory: the body read is live again, with as many cell manifolds as the result had,
// each over faces of the body read and under a declarative manifold, and every face in exactly
// one of them.
TEST_F(KyrCellManifoldsManagerBooleanTest, Difference_LiveResultSavedAndReadBack) {
  MakeLive(a_.BodyItf());
  MakeLive(b_.BodyItf());
  KyrOrxJournalList operatorJournal(configuration_);
  KyrTopData data(configuration_, &operatorJournal);
  std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory_, &data, nullptr));
  ASSERT_NE(op, nullptr);
  KyrBody* result = op->Diff(a_.BodyItf(), b_.BodyItf(), nullptr);
  ASSERT_NE(result, nullptr);
  KyrListPtrKyrBody inputs;
  inputs.Append(a_.BodyItf());
  inputs.Append(b_.BodyItf());
  KyrCellManifoldsManager manager(&factory_, configuration_, inputs, result, &operatorJournal);
  KyrOrxJournalList cellManifoldJournal(configuration_);
  ASSERT_EQ(manager.CreateImageManifolds(&cellManifoldJournal), 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(result);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCellManifold written;
  live->GetCellManifolds(written, 2);
  ASSERT_EQ(written.Size(), 9);

  ForgetOwedMembersMet();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.WriteObjects({KyrOrxTopologyImpl::GetImplementVqBody(result)});
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory other;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const long nullsBefore = KyrOrxnullHooks::Count();
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(other);
  EXPECT_EQ(KyrOrxnullHooks::Count(), nullsBefore);
  EXPECT_EQ(in.GetImpl()->GetDroppedLinkCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(roots.size(), 1u);
  KyrVqTopology* topology = roots[0] ? roots[0]->CastToKyrVqTopology() : nullptr;
  KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
  ASSERT_NE(body, nullptr);
  auto* read = static_cast<KyrBody*>(body->GetInterface());
  KyrLiveBody* readLive = KyrLiveBody::GetLiveBody(read);
  ASSERT_NE(readLive, nullptr) << "the body read back is live";
  KyrListPtrKyrCellManifold manifolds;
  readLive->GetCellManifolds(manifolds, 2);
  EXPECT_EQ(manifolds.Size(), written.Size());
  KyrListPtrKyrCell faces;
  read->GetAllCells(faces, 2);
  std::multiset<KyrCell*> covered;
  for (int i = 1; i <= manifolds.Size(); ++i) {
    KyrListPtrKyrCell cells;
    manifolds[i]->GetCells(cells);
    for (int k = 1; k <= cells.Size(); ++k) covered.insert(cells[k]);
    EXPECT_NE(manifolds[i]->GetDeclarativeManifold(), nullptr) << "cell manifold " << i;
  }
  for (int i = 1; i <= faces.Size(); ++i) EXPECT_EQ(covered.count(faces[i]), 1u) << "face " << i;
  EXPECT_EQ(covered.size(), static_cast<size_t>(faces.Size()));
}
}  // namespace
