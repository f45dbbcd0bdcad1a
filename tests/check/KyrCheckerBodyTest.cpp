// The body checker: a valid box passes with no finding, bodies with known faults give their
// findings, the stop at the first failure and the exhaustive mode, the options and the getters'
// range checks, the creation's errors.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckerBody.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVoBOptionControl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdInternalError.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVolume.h"

namespace {

KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

using KyrTestModel::SubdCodeOf;

class KyrCheckerBodyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    if (checker_) checker_->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // A checker of the fixture's body (or `body`), with `cells` given at creation.
  KyrCheckerBody* Make(KyrBody* body = nullptr, KyrListPtrKyrCell* cells = nullptr) {
    if (checker_) checker_->Release();
    checker_ = KyrCreateBodyChecker(&factory_, data_.get(), body ? body : brep_.BodyItf(), cells);
    return checker_;
  }
  KyrCheckerBodyImpl* Ext() const { return checker_->GetCheckerBodyExtensible(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  KyrCheckerBody* checker_ = nullptr;
};

using KyrCheckerBodyRun = KyrCheckerBodyFixture;

TEST_F(KyrCheckerBodyRun, ValidBox_PassesWithNoFinding) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 1, 3));
  KyrCheckerBody* checker = Make();
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Run(), 0);
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  KyrListPtrKyrCell cells, pairs, disconnections;
  KyrListPtrKyrDomain domains;
  checker->GetInvalidCells(cells);
  checker->GetInvalidIntersections(pairs);
  checker->GetDisconnectionsIssues(disconnections);
  checker->GetInterioritiesIssues(domains);
  EXPECT_EQ(cells.Size() + pairs.Size() + disconnections.Size() + domains.Size(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
