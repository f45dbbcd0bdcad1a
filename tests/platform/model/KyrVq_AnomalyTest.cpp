// The anomaly manager's anomalies, their table and its lookups, the dynamic filter, and the
// manager's routing of the anomalies a check-up finds to its tracker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxOperator.h"
#include "KyrCartesianPoint.h"
#include "KyrMathPoint.h"
#include "KyrVq_Anomaly.h"
#include "KyrVq_CHECKUP.h"
#include "KyrVq_SetOfAnomalyTracker.h"

namespace {

class KyrVq_AnomalyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) objects_.push_back(factory_.CreateCartesianPoint(KyrMathPoint(i, 0, 0)));
  }
  void TearDown() override {
    for (KyrVq_Anomaly* anomaly : made_) anomaly->Release();
  }
  KyrVq_Anomaly* Make(const char* id, int master, std::vector<int> others,
                      std::vector<std::string> values = {}) {
    std::vector<KyrOrxObject*> list;
    for (int i : others) list.push_back(objects_[static_cast<size_t>(i)]);
    made_.push_back(
        KyrVq_Anomaly::CreateAnomaly(id, objects_[static_cast<size_t>(master)], list, values));
    return made_.back();
  }

  KyrGeoFactory factory_;
  std::vector<KyrOrxObject*> objects_;
  std::vector<KyrVq_Anomaly*> made_;
};

TEST_F(KyrVq_AnomalyTest, Table_HoldsEachAnomalyOnceAndItsLookupsMatchByKind) {
  KyrOrxHashTableOfAnomaly table(33);
  EXPECT_EQ(table.Insert(Make("A", 0, {1, 2})), 0);
  EXPECT_EQ(table.Insert(Make("B", 1, {3})), 1);
  EXPECT_EQ(table.Insert(Make("A", 0, {1, 2})), 0) << "the same anomaly is held once";
  EXPECT_EQ(table.Insert(nullptr), -1);
  EXPECT_EQ(table.Size(), 2);
  struct Row {
    const char* name;
    KyrVq_Anomaly* probe;
    int exact, partial0, partial2, weak, inclusion;
  };
  const std::vector<Row> rows = {
      {"Same", Make("A", 0, {1, 2}), 0, 0, 0, 0, 0},
      {"OtherValues", Make("A", 0, {1, 2}, {"1"}), -1, 0, 0, 0, 0},
      {"SameMasterFewerObjects", Make("A", 0, {2}), -1, 0, 0, 0, 0},
      {"MasterAmongTheObjects", Make("A", 2, {1}), -1, -1, 0, 0, 0},
      {"ObjectsOutside", Make("A", 3, {3}), -1, -1, -1, 0, -1},
      {"OtherIdentifier", Make("C", 0, {1, 2}), -1, -1, -1, -1, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(table.LocateReturnPos(row.probe), row.exact);
    EXPECT_EQ(table.LocatePartial(row.probe, 0), row.partial0);
    EXPECT_EQ(table.LocatePartial(row.probe, 2), row.partial2);
    EXPECT_EQ(table.LocateWeak(row.probe), row.weak);
    EXPECT_EQ(table.LocateWithInclusion(row.probe), row.inclusion);
  }
  table.RemoveAt(0);
  ASSERT_EQ(table.Size(), 1);
  EXPECT_STREQ(table.Get(0)->GetIdentifier(), "B");
  EXPECT_EQ(table.Get(1), nullptr);
}

TEST_F(KyrVq_AnomalyTest, Anomaly_RemovedByMarkOrByAnObjectLeavingItsFactory) {
  KyrVq_Anomaly* anomaly = Make("A", 0, {1});
  EXPECT_FALSE(anomaly->IsRemoved(true));
  anomaly->SetRemoved(true);
  EXPECT_TRUE(anomaly->IsRemoved(false));
  KyrVq_Anomaly* loose = KyrVq_Anomaly::CreateAnomaly("A", nullptr, {nullptr});
  EXPECT_FALSE(loose->IsRemoved(true));
  loose->Release();
}

TEST_F(KyrVq_AnomalyTest, Filter_AcceptsTheIdentifiersAuthorisedForItsOperator) {
  KyrOrxOperator op(&factory_, "Op", nullptr);
  EXPECT_EQ(KyrVq_SetOfAnomalies_DynamicFiltering::KyrCreate_SetOfAnomalies_DynamicFiltering(nullptr),
            nullptr);
  KyrVq_SetOfAnomalies_DynamicFiltering* filter =
      KyrVq_SetOfAnomalies_DynamicFiltering::KyrCreate_SetOfAnomalies_DynamicFiltering(&op);
  ASSERT_NE(filter, nullptr);
  KyrVq_SetOfAnomalies_DynamicFiltering::AuthorizeForOperator("Op", "A");
  KyrVq_SetOfAnomalies_DynamicFiltering::AuthorizeForOperator("Other", "B");
  EXPECT_TRUE(filter->IsDynamicFilteringAuthorized(Make("A", 0, {})));
  EXPECT_FALSE(filter->IsDynamicFilteringAuthorized(Make("B", 0, {})));
  EXPECT_FALSE(filter->IsDynamicFilteringAuthorized(nullptr));
  KyrVq_SetOfAnomalies_DynamicFiltering::ResetAuthorizations();
  EXPECT_FALSE(filter->IsDynamicFilteringAuthorized(Make("A", 0, {})));
  delete filter;
}

// A tracker that records what the manager hands it.
class RecordingTracker : public KyrVq_SetOfAnomalyTracker {
 public:
  void SetInputBodies(const KyrListPtrKyrBody&) override {}
  void SetResultBody(KyrIOrxObject*) override {}
  void SetOrxOperator(KyrOrxOperator*, unsigned char) override {}
  KyrOrxOperator* GetOrxOperator() override { return nullptr; }
  KyrVq_SetOfAnomalies_DynamicFiltering* Get_SetOfAnomalies_DynamicFiltering() override {
    return nullptr;
  }
  int Find(KyrVq_Anomaly*, unsigned char&) override { return ++found, -1; }
  int Run() override { return 0; }
  unsigned char IsInContextOfRunOperator() override { return 0; }
  void ReInit(KyrOrxOperator*) override {}
  short IsCheckInput() override { return state; }
  unsigned char IsCheckResultBody() override { return results; }
  int DisableCompleted(unsigned char) override { return 0; }
  int CheckInput() override { return static_cast<int>(0x80004005); }
  int InsertInputAnomaly(KyrVq_Anomaly*) override { return ++inserted, 0; }
  KyrOrxHashTableOfAnomaly* Get_HT_InputAnomalies_Operator() override { return nullptr; }
  void EnableCleanerCheck(unsigned char) override {}
  unsigned char IsCleanerCheckAsked() override { return 1; }
  unsigned char IsClosedConfig() override { return 1; }

  short state = 0;
  unsigned char results = 0;
  int found = 0;
  int inserted = 0;
};

TEST_F(KyrVq_AnomalyTest, Manager_RoutesAnomaliesByTheTrackersState) {
  EXPECT_FALSE(KyrVq_SetOfAnomalyManager::IsRegistered());
  EXPECT_EQ(KyrVq_SetOfAnomalyManager::GetAnomalyTable(), nullptr);
  EXPECT_EQ(KyrVq_SetOfAnomalyManager::Run(), static_cast<int>(0x80004005));
  auto* tracker = new RecordingTracker();
  KyrVq_SetOfAnomalyManager::RegisterTracker(tracker);
  ASSERT_NE(KyrVq_SetOfAnomalyManager::GetAnomalyTable(), nullptr);
  EXPECT_TRUE(KyrVq_SetOfAnomalyManager::IsClosedConfig());
  KyrVq_Anomaly* anomaly = Make("A", 0, {});
  KyrVq_SetOfAnomalyManager::ReceiveAnomaly(anomaly);  // neither checking inputs nor results
  tracker->state = 1;
  KyrVq_SetOfAnomalyManager::ReceiveAnomaly(anomaly);
  tracker->state = 2;
  tracker->results = 1;
  EXPECT_TRUE(KyrVq_SetOfAnomalyManager::IsCheckingResults());
  KyrVq_SetOfAnomalyManager::ReceiveAnomaly(anomaly);
  EXPECT_EQ(tracker->inserted, 1);
  EXPECT_EQ(tracker->found, 1);
  KyrVq_CHECKUP::DisableCompleted(1);
  EXPECT_FALSE(KyrVq_SetOfAnomalyManager::IsCheckingResults());
  KyrVq_CHECKUP::DisableCompleted(0);
  EXPECT_EQ(KyrVq_SetOfAnomalyManager::CheckInput(), static_cast<int>(0x80004005));
  KyrVq_SetOfAnomalyManager::AuthorizeAnomalyForOperator("Op", "A");
  EXPECT_TRUE(KyrVq_SetOfAnomalyManager::IsAuthorizedAnomalyForOperator("Op", "A"));
  EXPECT_FALSE(KyrVq_SetOfAnomalyManager::IsAuthorizedAnomalyForOperator("Op", "B"));
  KyrVq_SetOfAnomalyManager::UnregisterTracker();
  EXPECT_FALSE(KyrVq_SetOfAnomalyManager::IsRegistered());
  EXPECT_FALSE(KyrVq_SetOfAnomalyManager::IsAuthorizedAnomalyForOperator("Op", "A"));
}

}  // namespace
