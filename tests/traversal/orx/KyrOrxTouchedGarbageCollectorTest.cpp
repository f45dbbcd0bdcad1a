// The touched-object garbage collector: its registration on the root shared data of the
// object's container while it is open, and the objects it cannot be made on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxTouchedGarbageCollector.h"
#include "KyrOrxTransaction.h"
#include "KyrOrxnull.h"
#include "KyrRootSharedDataOrx.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

using Registered = std::vector<KyrOrxTransaction*>;

// One case of the parameterized test. The flags are independent: an object may belong to a factory
// that has no shared data, and shared data may exist while the object has no container.
struct CollectorRow {
  const char* name;
  // Whether the factory has root shared data.
  bool shared;
  // Makes the object given to Create (may be null) in the factory.
  KyrIOrxObject* (*make)(KyrGeoFactory& factory);
  // Whether the collector is attached to the factory.
  bool attached;
  // How far the KyrOrxnullHooks count rises during Create; it must not move again in either Clean.
  long reports;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CollectorRow; failures then print the row name instead of raw bytes.
void PrintTo(const CollectorRow& row, std::ostream* os) { *os << row.name; }

KyrIOrxObject* BodyOf(KyrGeoFactory& factory) {
  // The brep dies on return while the caller goes on using the body, so the body must not depend
  // on this helper object for its life.
  KyrTestBrep brep(factory);
  brep.MakeWire();
  return brep.Body()->GetInterface();
}

KyrIOrxObject* PointOf(KyrGeoFactory& factory) {
  return factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3))->GetInterface();
}

// A point taken out of the factory; the factory's Close drops the reference left.
KyrIOrxObject* RemovedPointOf(KyrGeoFactory& factory) {
  KyrOrxObject* point = factory.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  // Being static, the vector outlives each test's factory and gives its references back only at
  // program exit.
  static std::vector<std::unique_ptr<KyrOrxObject, void (*)(KyrOrxObject*)>> kept;
  // Taken before Remove, so that the point is still alive when its interface is returned.
  point->AddRef();
  factory.Remove(point);
  kept.emplace_back(point, [](KyrOrxObject* o) { o->Release(); });
  return point->GetInterface();
}

class KyrOrxTouchedGarbageCollectorTest : public ::testing::TestWithParam<CollectorRow> {
 protected:
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_P(KyrOrxTouchedGarbageCollectorTest, CreateThenCleanTwice_RegisteredExactlyWhileOpen) {
  const CollectorRow& row = GetParam();
  std::unique_ptr<KyrRootSharedDataOrx> shared;
  // Built before Create, so the collector can find it at registration. As a local it is also
  // destroyed before the fixture's factory_.
  if (row.shared) shared = std::make_unique<KyrRootSharedDataOrx>(&factory_);
  KyrIOrxObject* object = row.make(factory_);
  // Taken after the object is made, so that reports from the setup do not count against the row.
  const long reports = KyrOrxnullHooks::Count();

  KyrOrxTouchedGarbageCollector* collector = KyrOrxTouchedGarbageCollector::Create(object);
  // Holds for the null and the removed object too: Create reports once, yet still returns a
  // collector, only without a container.
  ASSERT_NE(collector, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count() - reports, row.reports);
  EXPECT_EQ(collector->GetContainer(), row.attached ? &factory_ : nullptr);
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(KyrOrxTouchedGarbageCollector::kKind), collector);
  // Both are needed. BodyWithoutSharedData is attached with no list to enter; NullObject has a
  // list but no container that leads to it.
  const bool registered = row.shared && row.attached;
  if (shared) {
    EXPECT_EQ(shared->GetTouchedGCs(), registered ? Registered{collector} : Registered{});
  }

  collector->Clean();
  EXPECT_TRUE(collector->IsCleaned());
  EXPECT_EQ(collector->GetContainer(), nullptr);
  if (shared) {
    EXPECT_EQ(shared->GetTouchedGCs(), Registered{});
  }
  // A second Clean must change nothing, and the report count stays where Create left it.
  collector->Clean();
  EXPECT_EQ(KyrOrxnullHooks::Count() - reports, row.reports);
  delete collector;
  // The search is by kind, so it is null only when no other collector is still open.
  EXPECT_EQ(KyrOrxTransaction::TrueSearch(KyrOrxTouchedGarbageCollector::kKind), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrOrxTouchedGarbageCollectorTest,
    ::testing::Values(CollectorRow{"BodyWithSharedData", true, BodyOf, true, 0},
                      CollectorRow{"PointWithSharedData", true, PointOf, true, 0},
                      CollectorRow{"BodyWithoutSharedData", false, BodyOf, true, 0},
                      CollectorRow{"NullObject", true, [](KyrGeoFactory&) -> KyrIOrxObject* {
                                     // The lambda needs its explicit return type: deduced, it
                                     // would be std::nullptr_t, and the conversion to the type of
                                     // make would fail.
                                     return nullptr;
                                   }, false, 1},
                      CollectorRow{"RemovedObject", true, RemovedPointOf, false, 1}),
    [](const ::testing::TestParamInfo<CollectorRow>& info) {
      // GoogleTest puts this in the test name, so row names must be unique and made of letters,
      // digits or underscores.
      return std::string(info.param.name);
    });

TEST(KyrOrxTouchedGarbageCollector, TwoCollectors_RegisteredInOrderAndCleanedApart) {
  KyrGeoFactory factory;
  KyrRootSharedDataOrx shared(&factory);
  KyrIOrxObject* point = PointOf(factory);
  // Live counts are compared with this starting value, so collectors alive before the test do not
  // matter.
  const long live = KyrOrxPoolStats::Live("KyrOrxTouchedGarbageCollector");
  auto* first = KyrOrxTouchedGarbageCollector::Create(point);
  auto* second = KyrOrxTouchedGarbageCollector::Create(point);
  EXPECT_EQ(shared.GetTouchedGCs(), (Registered{first, second}));
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrOrxTouchedGarbageCollector"), live + 2);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrOrxTouchedGarbageCollector"), kyrorxPoolTEMP);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrOrxTouchedGarbageCollector"), 3);
  first->Clean();
  // Cleaning takes out just the collector's own entry, although both were created on the same
  // point.
  EXPECT_EQ(shared.GetTouchedGCs(), Registered{second});
  delete first;
  // Deleting a collector that was not cleaned unregisters it too.
  delete second;
  EXPECT_EQ(shared.GetTouchedGCs(), Registered{});
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrOrxTouchedGarbageCollector"), live);
}

TEST(KyrOrxTouchedGarbageCollector, SharedDataGoneFirst_CleanFindsNothingToUnregister) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  auto shared = std::make_unique<KyrRootSharedDataOrx>(&factory);
  auto* collector = KyrOrxTouchedGarbageCollector::Create(PointOf(factory));
  // The shared data goes while the collector is still open, so Clean has to manage without the
  // list it was registered in, and without a report.
  shared.reset();
  EXPECT_EQ(KyrRootSharedDataOrx::Find(&factory), nullptr);
  collector->Clean();
  delete collector;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// One root shared data per container: a second one is refused and stays detached.
TEST(KyrRootSharedDataOrx, SecondOnOneContainer_ReportedAndDetached) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrRootSharedDataOrx first(&factory);
  {
    KyrRootSharedDataOrx second(&factory);
    EXPECT_EQ(second.GetContainer(), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  }
  // Checked after the refused object is destroyed: its destructor must not take away the
  // registration of the first.
  EXPECT_EQ(KyrRootSharedDataOrx::Find(&factory), &first);
  // The count runs on through the test: 1 for the second object, 2 for the null container, 3 for
  // the null collector. Find(nullptr) in between adds none.
  KyrRootSharedDataOrx none(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(KyrRootSharedDataOrx::Find(nullptr), nullptr);
  first.AddTouchedGC(nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_FALSE(first.RemoveTouchedGC(nullptr));
}
