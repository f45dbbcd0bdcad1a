// The datumiser base: the operator identity every datumiser shares and its pool.

#include <gtest/gtest.h>

#include <cstring>

#include "KyrBodyDatumiser.h"
#include "KyrGeoFactory.h"
#include "KyrOrxPool.h"
#include "KyrTopData.h"

namespace {

// The smallest datumiser a topology implementation could supply.
class TestDatumiser : public KyrBodyDatumiser {
 public:
  TestDatumiser(KyrGeoFactory* factory, const KyrTopData& data) : KyrBodyDatumiser(factory, data) {}
  void SetUp() override {}
  void SetTransformation(const KyrMathTransformation&) override {}
  int GetStatus() const override { return 1; }
  int Run() override { return 0; }
  KyrBody* GetResult() override { return nullptr; }
  KyrBody* GetResult(KyrOrxJournalList*& journal) override {
    // The caller's journal pointer is overwritten with null, so no stale value survives the call.
    journal = nullptr;
    return nullptr;
  }
  void GetResults(KyrListPtrKyrBody&) override {}
  // Stored only so that the getter can return it; nothing in this class computes with it.
  void SetTolerance(double tolerance) override { tolerance_ = tolerance; }
  double GetTolerance() const override { return tolerance_; }
  void SetKeepTopology(unsigned char keep) override { keep_ = keep; }
  unsigned char GetKeepTopology() const override { return keep_; }
  void SetObjectsToKeep(const KyrListPtrKyrIOrxObject*) override {}
  KyrIOrxObject* GetImage(KyrIOrxObject*) override { return nullptr; }
  void Dump(KyrOrxOutput&) const override {}

 private:
  double tolerance_ = 0;
  unsigned char keep_ = 0;
};

TEST(KyrBodyDatumiserTest, Datumiser_IsATopologicalOperatorFromItsPool) {
  KyrGeoFactory factory;
  KyrTopData data;
  // The count is taken as a baseline, because the pool statistics are global and other objects may
  // already be live.
  const long live = KyrOrxPoolStats::Live("KyrBodyDatumiser");
  auto* datumiser = new TestDatumiser(&factory, data);
  ASSERT_NE(datumiser, nullptr);
  // The derived class declares no pool of its own, so its instance is counted under the base's
  // name.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrBodyDatumiser"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrBodyDatumiser"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrBodyDatumiser"), 10);
  EXPECT_STREQ(datumiser->GetOperatorId(), "BodyDatumiser");
  // The operator answers with itself as the topological operator, not with a separate object.
  EXPECT_EQ(datumiser->IsTopological(), datumiser);
  EXPECT_EQ(datumiser->GetFactory(), &factory);
  // The test class declares no meta class, so the base's is expected.
  EXPECT_EQ(datumiser->GetMetaClass(), KyrBodyDatumiser::StaticMetaClass());
  // Releasing the only reference must give the block back, bringing the live count to its
  // baseline; the pointer is dead afterwards.
  datumiser->Release();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrBodyDatumiser"), live);
}

}  // namespace
