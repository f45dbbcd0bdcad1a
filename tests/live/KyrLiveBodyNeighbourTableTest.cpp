// The live body's neighbourhood table is built at the first neighbour query and kept: a query
// after the body's topology changed still answers from it.

#include <gtest/gtest.h>

#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrLiveBodyFixture.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"

namespace {

class KyrLiveBodyNeighbourTable : public kyr_live_test::LiveBodyFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeLiveBody()); }
};

TEST_F(KyrLiveBodyNeighbourTable, SecondQueryAfterATopologyChange_AnswersFromTheFirstTable) {
  KyrCell* edge = dynamic_cast<KyrCell*>(
      brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface());
  ASSERT_NE(edge, nullptr);
  KyrListPtrKyrCell one;
  one.Append(edge);
  KyrListPtrKyrCell found;
  ASSERT_EQ(live_->QuickFindNeighbours(one, found, 2), 0);
  ASSERT_EQ(found.Size(), 2) << "the two faces of a box edge";

  // A third face on that edge in the cube's shell, a fin below the cube's bottom.
  KyrVqFace* fin = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 0, -1), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ASSERT_NE(fin, nullptr);
  solid_.shells[0]->AddCellImpl(fin, 1);
  std::unique_ptr<CellHashTableAssocList> fresh(
      CreateCellHashTableAssocListFromBody(brep_.BodyItf(), true, true, true, true));
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(fresh->GetNbAssoc(edge), 3) << "a table made now sees the fin";

  ASSERT_EQ(live_->QuickFindNeighbours(one, found, 2), 0);
  EXPECT_EQ(found.Size(), 2);
  EXPECT_FALSE(found.Locate(kyr_live_test::CellOf(fin)));
}

}  // namespace
