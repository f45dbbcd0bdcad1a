// The transient records and helpers that the pooled allocator counts under names of their own:
// each row makes and frees one object along the road that uses it, and the pool of its name
// counts it in its family with its block count, and gives it back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "HashTableAssocTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxExtrapolations.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxPool.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopBodyHealerOperatorOrx.h"
#include "KyrTopData.h"
#include "KyrTopDomainGraph.h"
#include "KyrTopOperator.h"
#include "KyrTopTools.h"
#include "KyrTrace.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqTopModify.h"

namespace {

// One pool to check. The name is both the key into the pool statistics and the suffix of the
// test's name, so it must be unique among the rows and hold only letters, digits and underscores,
// as GoogleTest requires.
struct PoolRow {
  const char* name;
  const char* family;
  int blockCount;
  // Must make at least one object counted under the row's name and free it before returning, since
  // the total has to grow and the live count has to come back.
  std::function<void()> makeAndFree;
};
// GoogleTest finds this by argument-dependent lookup and shows the pool's name instead of the
// bytes of the row.
void PrintTo(const PoolRow& row, std::ostream* os) { *os << row.name; }

class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, nullptr, "Plain") {}
};

void BorderedFacesOfACubeEdge() {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrListPtrKyrCell common;
  // Faces 0 and 2 of the cube meet in one edge. The list counts from 1, so that edge is common[1];
  // if the size is wrong, the assertion leaves this helper only, and the pool checks of the test
  // still run.
  cube.faces[0]->GetCommonBorderCellsImpl(cube.faces[2], 1, common, 1);
  ASSERT_EQ(common.Size(), 1);
  KyrListPtrKyrCell faces;
  KyrRawCollKyrLONG32 counts;
  EXPECT_EQ(KyrTopTools::GetBorderedFaces(static_cast<KyrBody*>(brep.Body()->GetInterface()),
                                          common[1], faces, counts, 0),
            0);
  EXPECT_EQ(faces.Size(), 2);
}

void DomainNodeOfACubeShell() {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid cube = brep.MakeClosedCube();
  auto* table = new KyrTopHashTableOfDomainNode();
  // Serves two rows, the node's pool and the table's. The node's live count returns to its start
  // only if this Release and the deletion of the table between them free it.
  auto* node = new KyrTopDomainNode(static_cast<KyrDomain*>(cube.shells[0]->GetInterface()),
                                    KyrTopDomainNode::kFromInput);
  EXPECT_TRUE(table->Insert(node));
  node->Release();
  delete table;
}

void ExtrapolationManager() {
  KyrGeoFactory factory;
  KyrOrxJournalList journal;
  auto* configuration = new KyrSoftwareConfiguration();
  {
    // The inner block destroys the manager first, then the operator, and only then is the
    // configuration released. The trace is active just around Create, so later rows run without
    // it.
    PlainOperator op(&factory, KyrTopData(configuration, &journal));
    KyrOrxExtrapolations::Trace().SetActive(1);
    std::unique_ptr<KyrOrxExtrapolations> manager(KyrOrxExtrapolations::Create(op));
    KyrOrxExtrapolations::Trace().SetActive(0);
    EXPECT_NE(manager, nullptr);
    if (manager) manager->Error(nullptr);
  }
  configuration->Release();
}

class KyrNamedRecordPoolsTest : public ::testing::TestWithParam<PoolRow> {};

TEST_P(KyrNamedRecordPoolsTest, MadeAndFreed_CountedInTheNamedPool) {
  const PoolRow& row = GetParam();
  // The statistics run on through the process and two rows share one function, so the test
  // compares with the counts before the call and not with fixed numbers.
  const long total = KyrOrxPoolStats::Total(row.name);
  const long live = KyrOrxPoolStats::Live(row.name);
  row.makeAndFree();
  // More than one object may be made, so any growth will do, while the live count must match
  // exactly.
  EXPECT_GT(KyrOrxPoolStats::Total(row.name), total);
  EXPECT_EQ(KyrOrxPoolStats::Live(row.name), live);
  EXPECT_EQ(KyrOrxPoolStats::Family(row.name), row.family);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount(row.name), row.blockCount);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrNamedRecordPoolsTest,
    ::testing::Values(
        PoolRow{"KyrVqGetBorderedFaces", "kyrorxPoolTEMP", 10, BorderedFacesOfACubeEdge},
        PoolRow{"KyrVqExtrapolations", "kyrorxPoolTEMP", 10, ExtrapolationManager},
        PoolRow{"KyrTopDomainNode", "kyrorxPoolTEMP", 10, DomainNodeOfACubeShell},
        PoolRow{"KyrTopHashTableOfDomainNode", "kyrorxPoolTEMP", 10, DomainNodeOfACubeShell},
        PoolRow{"HTAT_InternalTable", "kyrorxPoolTEMP", 100,
                [] {
                  // The table goes out of scope at the end of the lambda, before the live count is
                  // read again.
                  HashTableAssocTable table;
                  int key = 0, value = 0;
                  table.AddLink(&key, &value, 0);
                  EXPECT_EQ(table.GetNbAssoc(&key), 1);
                }},
        PoolRow{"OrxFromInsideToExternal", "kyrorxPoolTEMP", 10,
                [] { delete new OrxFromInsideToExternal(nullptr, nullptr); }},
        PoolRow{"KyrTopBodyHealerOperatorExt", "kyrorxPoolTEMP", 10,
                [] { delete new KyrTopBodyHealerOperatorExt(); }}),
    [](const ::testing::TestParamInfo<PoolRow>& info) { return std::string(info.param.name); });

}  // namespace
