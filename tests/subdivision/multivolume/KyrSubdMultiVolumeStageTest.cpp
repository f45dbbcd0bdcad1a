// What a volume boolean leaves of the engine once it has built its result and destroyed its
// multi-volumes: no engine object of any pooled class is left alive, whatever the operation,
// also when the operands meet nowhere.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdPoolTable.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

namespace {

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

// The engine occurrences that model cells hold for as long as they live (the cells of the
// operands and of the result keep theirs).
bool HeldByModelCells(const std::string& name) {
  for (const char* held : {"KyrSubdBoundingBoxS", "KyrSubdBoundingBoxUV", "KyrSubdBoundingBoxXYZ",
                           "KyrSubdBoundingVertex", "KyrSubdEdgeCurve", "KyrSubdFaceSurface",
                           "KyrSubdVolume", "KyrSubdOccurence", "KyrSubdVertexInFace"})
    if (name == held) return true;
  return false;
}

// Every class the engine allocates from a pool for the work of one operation: the rows of the
// pool table that no model cell holds, and the working objects of the 3D graph and of the scar
// graphs that take pool handles of their own.
std::vector<std::string> EnginePools() {
  std::vector<std::string> names;
  for (const KyrSubdPoolEntry& row : kKyrSubdPoolTable)
    if (!HeldByModelCells(row.className)) names.emplace_back(row.className);
  for (const char* own : {"KyrSubd3DBar", "KyrSubd3DConnector", "KyrSubd3DContourMax",
                          "KyrSubd3DPath", "KyrSubdSet3DBarP", "KyrSubdSetBarP",
                          "KyrSubdParameters"})
    names.emplace_back(own);
  return names;
}

// The live count of each engine pool.
std::vector<long> LiveCounts(const std::vector<std::string>& pools) {
  std::vector<long> live;
  for (const std::string& name : pools) live.push_back(KyrOrxPoolStats::Live(name.c_str()));
  return live;
}

class KyrSubdMultiVolumeStageTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // Runs `entry` on the two bodies through a boolean operator with a journal of its own, at the
  // build's level, and answers the result.
  KyrVqBody* Run(Entry entry, KyrTestBrep& first, KyrTestBrep& second) {
    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    std::unique_ptr<KyrTopBooleanOperator> op(KyrCreateTopBooleanOperator(&factory_, &data,
                                                                          nullptr));
    if (!op) return nullptr;
    op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
    KyrBody* result = (op.get()->*entry)(first.BodyItf(), second.BodyItf(), nullptr);
    return result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
  }

  KyrGeoFactory factory_;
};

TEST_F(KyrSubdMultiVolumeStageTest, AfterTheBoolean_NoEngineObjectIsLeftAlive) {
  struct Case {
    const char* what;
    Entry entry;
    KyrMathPoint loB, hiB;
    int faces;
  };
  const Case cases[] = {
      {"union", &KyrTopologicalOperator::Union, {1, 1, 1}, {3, 3, 3}, 12},
      {"intersection", &KyrTopologicalOperator::Inter, {1, 1, 1}, {3, 3, 3}, 6},
      {"A-B", &KyrTopologicalOperator::Diff, {1, 1, 1}, {3, 3, 3}, 9},
      {"union of boxes apart", &KyrTopologicalOperator::Union, {5, 5, 5}, {6, 6, 6}, 12},
      {"B inside A", &KyrTopologicalOperator::Diff, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, 12},
  };
  const std::vector<std::string> pools = EnginePools();
  // The engine-wide marker of unset corners lives until the library exits: made first, it is
  // counted on both sides.
  ASSERT_NE(KyrSubdSession::GetUnsetCLV(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrTestBrep a(factory_);
    KyrTestBrep b(factory_);
    a.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b.MakeClosedBox(c.loB, c.hiB);
    a.Body()->Freeze();
    b.Body()->Freeze();
    const std::vector<long> before = LiveCounts(pools);
    const long skins = KyrOrxPoolStats::Total("KyrSubdIntersectionSkin");
    ForgetOwedMembersMet();
    KyrVqBody* result = Run(c.entry, a, b);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KyrTestReadSolid(result).cells[2], c.faces);
    EXPECT_GT(KyrOrxPoolStats::Total("KyrSubdIntersectionSkin"), skins) << "the stage ran";
    const std::vector<long> after = LiveCounts(pools);
    for (size_t i = 0; i < pools.size(); ++i)
      EXPECT_EQ(after[i], before[i]) << pools[i] << " objects left alive";
  }
}

}  // namespace
