// The query manager: shared objects are walked once, limits are recorded each time they are given;
// a run walks the start objects through the installed topology propagation; the dump.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "platform/geometry/KyrGeoTestSupport.h"
#include "KyrIOrxObject.h"
#include "KyrOrxExtrapolated.h"
#include "KyrOrxObject.h"
#include "KyrOrxQueryManager.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"

namespace {
// Two distinct public objects are enough: the manager only compares addresses.
struct TwoObjects {
  KyrGeoFactory factory;
  KyrIOrxUnknown* first;
  KyrIOrxUnknown* second;
  TwoObjects() {
    first = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0))->GetInterface();
    second = factory.CreatePlane(KyrMathPoint(0, 0, 1), KyrMathVector(1, 0, 0),
                                 KyrMathVector(0, 1, 0))->GetInterface();
  }
};
}  // namespace

TEST(KyrOrxQueryManagerTest, Propagation_AdmitsEachObjectOnce) {
  TwoObjects o;
  KyrOrxQueryManager q(KyrOrxQueryManager::kUsefulDependencies);
  EXPECT_TRUE(q.AcceptPropagation(nullptr, o.first));
  EXPECT_TRUE(q.AcceptPropagation(o.first, o.second));
  EXPECT_FALSE(q.AcceptPropagation(o.second, o.first));
  EXPECT_FALSE(q.AcceptPropagation(o.first, nullptr));
  ASSERT_EQ(q.GetReached().size(), 2u);
  EXPECT_EQ(q.GetReached()[0], o.first);
  EXPECT_EQ(q.GetReached()[1], o.second);
}

TEST(KyrOrxQueryManagerTest, Limits_RecordedEachTimeAndObjectReachedOnce) {
  TwoObjects o;
  KyrOrxQueryManager q(KyrOrxQueryManager::kUsefulLimits);
  EXPECT_EQ(q.GetRequestKind(), 1);
  EXPECT_TRUE(q.AcceptLimits(o.first, KyrSurLimits(0, 0, 1, 1)));
  EXPECT_TRUE(q.AcceptLimits(o.first, KyrSurLimits(0, 0, 2, 2)));
  EXPECT_FALSE(q.AcceptLimits(nullptr, KyrSurLimits(0, 0, 1, 1)));
  EXPECT_EQ(q.GetLimits().size(), 2u);
  EXPECT_EQ(q.GetReached().size(), 1u);
  EXPECT_FALSE(q.AcceptPropagation(nullptr, o.first));
}

// The run over start objects
// ------------------------------------------------------------------------------------------
namespace {
std::vector<KyrIOrxUnknown*> sPropagated;
KyrIOrxUnknown* sTopology = nullptr;
KyrIOrxUnknown* sLink = nullptr;
// Stands for the topology library: its one "topology" goes on to its link and depends on it.
bool PropagateTheTopology(KyrIOrxUnknown* object, KyrOrxQueryManager& manager) {
  sPropagated.push_back(object);
  if (object != sTopology) return false;
  if (manager.AcceptPropagation(object, sLink)) manager.AddDependency(object, sLink, 0, 0);
  return true;
}

struct InstalledPropagation {
  KyrOrxQueryManager::TopologyPropagation former;
  InstalledPropagation() : former(KyrOrxQueryManager::SetTopologyPropagation(&PropagateTheTopology)) {
    sPropagated.clear();
  }
  ~InstalledPropagation() { KyrOrxQueryManager::SetTopologyPropagation(former); }
};
}  // namespace

// Each start object is admitted once, null ones skipped, and handed to the installed
// propagation; what it walks to is reached and recorded. Another run starts afresh. Objects that
// are no topology are only reached. A dependencies query over objects that are no vertex or edge
// finds neither fat nor excluded objects.
TEST(KyrOrxQueryManagerTest, Run_WalksTheStartObjectsOnceThroughThePropagation) {
  TwoObjects o;
  KyrGeoFactory other;
  KyrIOrxUnknown* third = other.CreatePlane(KyrMathPoint(0, 0, 2), KyrMathVector(1, 0, 0),
                                            KyrMathVector(0, 1, 0))->GetInterface();
  InstalledPropagation installed;
  sTopology = o.first;
  sLink = third;
  KyrListPtrKyrIOrxUnknown start;
  start.Append(o.first);
  start.Append(nullptr);
  start.Append(o.second);
  start.Append(o.first);
  KyrOrxQueryManager q(KyrOrxQueryManager::kUsefulDependencies, nullptr, start);
  EXPECT_EQ(q.GetStartObjects().size(), 4u);
  EXPECT_FALSE(q.IsRun());
  q.Run();
  EXPECT_TRUE(q.IsRun());
  EXPECT_EQ(sPropagated, (std::vector<KyrIOrxUnknown*>{o.first, o.second}));
  EXPECT_EQ(q.GetReached(), (std::vector<KyrIOrxUnknown*>{o.first, third, o.second}));
  ASSERT_EQ(q.GetDependencies().size(), 1u);
  EXPECT_EQ(q.GetDependencies()[0].to, third);
  EXPECT_EQ(q.GetFatObjects().Size() + q.GetExcludedObjects().Size(), 0);
  q.Run();
  EXPECT_EQ(q.GetReached().size(), 3u) << "a second run starts afresh";
  EXPECT_EQ(q.GetDependencies().size(), 1u);
  // Without a propagation the start objects are only reached.
  KyrOrxQueryManager::SetTopologyPropagation(nullptr);
  KyrOrxQueryManager bare(KyrOrxQueryManager::kUsefulLimits, nullptr, start);
  bare.Run();
  EXPECT_EQ(bare.GetReached(), (std::vector<KyrIOrxUnknown*>{o.first, o.second}));
}

// The query holds its configuration while it lives; a forced lying-on analysis makes the walk
// follow lying-on links (mode 1) whatever mode was set; the un-extrapolation and negative-offsets
// kinds keep their numbers; the record handed over is kept, not owned.
TEST(KyrOrxQueryManagerTest, ConfigurationLyingOnModeKindsAndRecord) {
  auto* configuration = new KyrSoftwareConfiguration();
  KyrListPtrKyrIOrxUnknown none;
  {
    KyrOrxQueryManager q(KyrOrxQueryManager::kNegativeOffsets, configuration, none);
    configuration->AddRef();
    EXPECT_EQ(configuration->Release(), 2u) << "the query holds a reference";
    EXPECT_EQ(q.GetSoftwareConfiguration(), configuration);
    EXPECT_EQ(q.GetRequestKind(), 3);
    q.SetLyingOnMode(0);
    EXPECT_EQ(q.GetLyingOnMode(), 0);
    q.ForceLyingOnAnalysis(true);
    EXPECT_EQ(q.GetLyingOnMode(), 1);
    q.ForceLyingOnAnalysis(false);
    EXPECT_EQ(q.GetLyingOnMode(), 0);
    KyrOrxExtrapolated record(nullptr);
    q.SetExtrapolationRecord(&record);
    EXPECT_EQ(q.GetExtrapolationRecord(), &record);
    q.SetExtrapolationRecord(nullptr);
  }
  configuration->AddRef();
  EXPECT_EQ(configuration->Release(), 1u) << "released with the query";
  configuration->Release();
  EXPECT_EQ(KyrOrxQueryManager(KyrOrxQueryManager::kUnExtrapolate).GetRequestKind(), 2);
}

// The developer dump: the kind, the mode, the state, the counts and one line per reached
// object; a null query says so.
TEST(KyrOrxQueryManagerTest, Dump_CountsStateAndReachedObjects) {
  TwoObjects o;
  KyrOrxQueryManager::TopologyPropagation former =
      KyrOrxQueryManager::SetTopologyPropagation(nullptr);
  KyrListPtrKyrIOrxUnknown start;
  start.Append(o.first);
  KyrOrxQueryManager q(KyrOrxQueryManager::kUsefulLimits, nullptr, start);
  std::ostringstream before;
  Kyrorxdev::DumpQueryManager(&q, 87, before);
  EXPECT_EQ(before.str().substr(0, before.str().find('\n')),
            "KyrOrxQueryManager kind 1 (dump mode 87) not run");
  q.Run();
  q.Complete();
  EXPECT_TRUE(q.IsComplete());
  std::ostringstream after;
  Kyrorxdev::DumpQueryManager(&q, 87, after);
  const KyrOrxObject* impl = o.first->GetImpl(0);
  EXPECT_EQ(after.str(), "KyrOrxQueryManager kind 1 (dump mode 87) run complete\n"
                         "   Start objects  : 1\n   Reached        : 1\n   Dependencies   : 0\n"
                         "   Limits         : 0\n   Lying on       : 0\n   Fat objects    : 0\n"
                         "   Excluded       : 0\n      " +
                             std::string(impl->IsA()) + " " +
                             std::to_string(impl->GetPersistentTag()) + "\n");
  std::ostringstream null;
  Kyrorxdev::DumpQueryManager(nullptr, 87, null);
  EXPECT_EQ(null.str(), "KyrOrxQueryManager : null\n");
  KyrOrxQueryManager::SetTopologyPropagation(former);
}
