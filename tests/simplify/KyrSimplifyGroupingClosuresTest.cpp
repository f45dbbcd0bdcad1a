// The upward closures the simplification's grouping keeps from one group to the next: which
// cells of the remaining table reach a domain, checked against the cells found downward from
// that domain, before and after a domain's closures are walked again, and the end of the service
// for another table.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "KyrBenchBoxes.h"
#include "KyrCell.h"
#include "KyrCellTagHashTable.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSimplifyGroupingClosures.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqLocatedDomains.h"

namespace {

// `boxes` disjoint unit boxes side by side along x in one body, the cells of dimension
// `dimension` of the body the remaining table.
struct ClosuresCase {
  const char* name;
  int boxes;
  short dimension;
};

void PrintTo(const ClosuresCase& c, std::ostream* os) { *os << c.name; }

// The shells of the volumes of the lumps of `body`, in the order of the lumps.
std::vector<KyrVqTopology*> ShellsOf(KyrVqBody* body) {
  std::vector<KyrVqTopology*> shells;
  const KyrVqLocatedDomains* lumps = body->GetDomains();
  for (int l = 0; lumps && l < lumps->Size(); ++l)
    for (int v = 1; v <= (*lumps)[l]->GetNbCellUses(); ++v) {
      const KyrVqLocatedDomains* own = (*lumps)[l]->GetCellImpl(v)->GetDomains();
      for (int s = 0; own && s < own->Size(); ++s) shells.push_back((*own)[s]);
    }
  return shells;
}

// The cells of `remaining` after position `first` that the downward walk from `domain` meets,
// in table order.
std::vector<KyrCell*> CellsBelow(KyrVqTopology* domain, const KyrCellTagHashTable& remaining,
                                 int first, short dimension) {
  KyrListPtrKyrCell below;
  domain->GetAllCells(below, dimension);
  KyrCellTagHashTable set;
  for (int i = 1; i <= below.Size(); ++i) set.Insert(below[i]);
  std::vector<KyrCell*> cells;
  for (int i = first + 1; i < remaining.Size(); ++i)
    if (set.Locate(remaining.Get(i))) cells.push_back(remaining.Get(i));
  return cells;
}

class KyrSimplifyGroupingClosuresTest : public ::testing::TestWithParam<ClosuresCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

}  // namespace

TEST_P(KyrSimplifyGroupingClosuresTest, CellsReaching_AreTheDomainsCellsAfterTheFirst) {
  const ClosuresCase& c = GetParam();
  KyrGeoFactory factory;
  auto* bodyItf = dynamic_cast<KyrBody*>(KyrVqBody::CreationOrx(&factory));
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(bodyItf);
  ASSERT_NE(body, nullptr);
  {
    KyrBoxesBuilder build(factory, body);
    for (int i = 0; i < c.boxes; ++i)
      build.Box(KyrMathPoint(3.0 * i, 0, 0), KyrMathPoint(3.0 * i + 1, 1, 1));
  }
  if (!body->HasUpwardLinksInContextOfBody(body)) body->EnsureInverseCache(body, "test", 1);
  ASSERT_TRUE(body->HasUpwardLinksInContextOfBody(body));

  KyrCellTagHashTable remaining;
  {
    KyrListPtrKyrCell cells;
    body->GetAllCells(cells, c.dimension);
    for (int i = 1; i <= cells.Size(); ++i) remaining.Insert(cells[i]);
  }
  const std::vector<KyrVqTopology*> shells = ShellsOf(body);
  ASSERT_EQ(static_cast<int>(shells.size()), c.boxes);

  KyrSimplifyGroupingClosures closures(&remaining, body);
  ASSERT_TRUE(closures.Serves(&remaining, body));
  bool complete = true;
  EXPECT_TRUE(closures.CellsReaching(shells[0], remaining.Get(0), complete).empty());
  EXPECT_FALSE(complete);  // the first group scans every cell itself

  // Each shell, then each again once its closures were forgotten, from two first cells.
  for (int round = 0; round < 2; ++round)
    for (size_t s = 0; s < shells.size(); ++s)
      for (int first : {0, remaining.Size() / 2}) {
        if (round == 1 && first == 0) closures.Forget(shells[s]);
        const std::vector<KyrCell*> got =
            closures.CellsReaching(shells[s], remaining.Get(first), complete);
        EXPECT_TRUE(complete);
        EXPECT_EQ(got, CellsBelow(shells[s], remaining, first, c.dimension))
            << "shell " << s << " first " << first << " round " << round;
      }

  // Another table ends the service for good.
  KyrCellTagHashTable other;
  EXPECT_FALSE(closures.Serves(&other, body));
  EXPECT_FALSE(closures.Serves(&remaining, body));
  EXPECT_TRUE(closures.CellsReaching(shells[0], remaining.Get(0), complete).empty());
  EXPECT_FALSE(complete);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, KyrSimplifyGroupingClosuresTest,
    ::testing::Values(ClosuresCase{"OneBoxEdges", 1, 1}, ClosuresCase{"TwoBoxesEdges", 2, 1},
                      ClosuresCase{"FiveBoxesEdges", 5, 1}, ClosuresCase{"ThreeBoxesFaces", 3, 2},
                      ClosuresCase{"ThreeBoxesVertices", 3, 0}),
    [](const ::testing::TestParamInfo<ClosuresCase>& info) { return info.param.name; });
