// The toolbox's split of a body by a skin goes to the split engine of the shell and wire
// operators: side 1 keeps what lies behind the skin's face (against its normal), -1 what lies
// in front of it, 2 both.

#include <gtest/gtest.h>

#include <ostream>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

struct SplitRow {
  const char* name;
  int side;
  double z;          // height of the skin, a square larger than the unit cube
  bool result;       // a result body comes back
  int volumes;       // volumes of the result
  double low, high;  // its extent in z
};

void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.name; }

class KyrSplitBySkinToolboxTest : public ::testing::TestWithParam<SplitRow> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
    ::SetFactory(nullptr);
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrTestBrep box_{factory_};
  KyrTestBrep skin_{factory_};
};

TEST_P(KyrSplitBySkinToolboxTest, KeepsTheSideAskedFor) {
  const SplitRow& row = GetParam();
  box_.MakeClosedCube();
  KyrVqFace* face = skin_.MakeFace(KyrMathPoint(-1, -1, row.z), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(face, 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrBody* result = t.SplitBySkin(box_.BodyItf(), skin_.BodyItf(), row.side, nullptr, nullptr);
  EXPECT_EQ(box_.BodyItf()->GetNbDomains(), 1) << "the input stays";
  if (!row.result) {
    EXPECT_EQ(result, nullptr);
    return;
  }
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, box_.BodyItf());
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result);
  ASSERT_NE(vq, nullptr);
  KyrListPtrKyrCell volumes;
  vq->GetAllCells(volumes, 3);
  EXPECT_EQ(volumes.Size(), row.volumes);
  KyrMathBox extent;
  vq->GetBoundingBox(extent);
  EXPECT_NEAR(extent.GetLow().GetZ(), row.low, 1e-2);
  EXPECT_NEAR(extent.GetHigh().GetZ(), row.high, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, KyrSplitBySkinToolboxTest,
    ::testing::Values(SplitRow{"through, side 1: behind the skin's face", 1, 0.5, true, 1, 0, 0.5},
                      SplitRow{"through, side -1: in front of it", -1, 0.5, true, 1, 0.5, 1},
                      SplitRow{"through, both sides", 2, 0.5, true, 2, 0, 1}));

}  // namespace
