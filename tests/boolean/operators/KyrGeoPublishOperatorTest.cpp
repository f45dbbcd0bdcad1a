// The point publishing operator: a point of one factory published into another, the objects
// that publish nothing, and the creation without object or without memory.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrGeoOperator_MetaClass.h"
#include "KyrGeoPublishOperator.h"
#include "KyrGeometricTypes.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrObjectModel.h"
#include "KyrOrxObject.h"
#include "KyrOrxPool.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"

namespace {

class KyrGeoPublishOperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }

  KyrGeoFactory source_;
  KyrGeoFactory target_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

// The point of the source factory gives a new cartesian point of the operator's factory at the
// same coordinates; the source point stays where it was.
TEST_F(KyrGeoPublishOperatorTest, Run_APointIsPublishedIntoTheOperatorsFactory) {
  KyrCartesianPoint* point = source_.CreateCartesianPoint(KyrMathPoint(1.5, -2.0, 30.25));
  ASSERT_NE(point, nullptr);
  const int before = target_.Size();
  KyrGeoPublishOperator* publisher =
      KyrCreateGeoPublishOperator(&target_, configuration_, point->GetInterface());
  ASSERT_NE(publisher, nullptr);
  EXPECT_EQ(publisher->GetResult(), nullptr);
  EXPECT_EQ(publisher->Run(), 0);
  KyrPoint* published = publisher->GetResult();
  ASSERT_NE(published, nullptr);
  EXPECT_NE(published, point);
  EXPECT_EQ(published->GetFactory(), &target_);
  EXPECT_EQ(target_.Size(), before + 1);
  EXPECT_TRUE(published->IsATypeOf(KyrGeometricTypes::kCartesianPoint));
  const KyrMathPoint position = published->GetMathPoint();
  EXPECT_DOUBLE_EQ(position.GetX(), 1.5);
  EXPECT_DOUBLE_EQ(position.GetY(), -2.0);
  EXPECT_DOUBLE_EQ(position.GetZ(), 30.25);
  EXPECT_EQ(point->GetFactory(), &source_);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  delete publisher;
}

struct NonPointCase {
  const char* name;
  std::function<KyrOrxObject*(KyrGeoFactory&)> make;
};
void PrintTo(const NonPointCase& row, std::ostream* os) { *os << row.name; }

class KyrGeoPublishNonPointTest : public KyrGeoPublishOperatorTest,
                                  public ::testing::WithParamInterface<NonPointCase> {};

// A curve or a surface publishes nothing: the run still answers 0 and the factory gains nothing.
TEST_P(KyrGeoPublishNonPointTest, Run_ANonPointLeavesTheResultNull) {
  KyrOrxObject* object = GetParam().make(source_);
  ASSERT_NE(object, nullptr);
  const int before = target_.Size();
  KyrGeoPublishOperator* publisher =
      KyrCreateGeoPublishOperator(&target_, configuration_, object->GetInterface());
  ASSERT_NE(publisher, nullptr);
  EXPECT_EQ(publisher->Run(), 0);
  EXPECT_EQ(publisher->GetResult(), nullptr);
  EXPECT_EQ(target_.Size(), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  delete publisher;
}

INSTANTIATE_TEST_SUITE_P(
    Objects, KyrGeoPublishNonPointTest,
    ::testing::Values(NonPointCase{"Line",
                                   [](KyrGeoFactory& f) -> KyrOrxObject* {
                                     return f.CreateLine(KyrMathPoint(0, 0, 0),
                                                         KyrMathPoint(1, 0, 0));
                                   }},
                      NonPointCase{"Plane",
                                   [](KyrGeoFactory& f) -> KyrOrxObject* {
                                     return f.CreatePlane(KyrMathPoint(0, 0, 0),
                                                          KyrMathDirection(0, 0, 1));
                                   }}),
    [](const ::testing::TestParamInfo<NonPointCase>& info) { return info.param.name; });

// A null object is reported and the operator is made all the same; its run publishes nothing.
TEST_F(KyrGeoPublishOperatorTest, Create_ANullObjectIsReportedAndStillGivesAnOperator) {
  KyrGeoPublishOperator* publisher = KyrCreateGeoPublishOperator(&target_, configuration_, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_NE(publisher, nullptr);
  EXPECT_EQ(publisher->Run(), 0);
  EXPECT_EQ(publisher->GetResult(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  delete publisher;
}

// Without memory from the pool there is no operator.
TEST_F(KyrGeoPublishOperatorTest, Create_AFailedAllocationGivesNull) {
  KyrCartesianPoint* point = source_.CreateCartesianPoint(KyrMathPoint(0, 0, 0));
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(KyrCreateGeoPublishOperator(&target_, configuration_, point->GetInterface()), nullptr);
}

// The operator's meta-class stands under the geometric operator's and is one object.
TEST_F(KyrGeoPublishOperatorTest, MetaClass_StandsUnderTheGeometricOperator) {
  const KyrOrxVirtualMetaClass* meta = KyrGeoPublishOperator::KyrGeoPublishOperator_MetaClass();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta, KyrGeoPublishOperator::StaticMetaClass());
  EXPECT_STREQ(meta->ClassName(), "KyrGeoPublishOperator");
  EXPECT_EQ(meta->GetBase(), KyrGeoOperator_MetaClass());
  EXPECT_TRUE(meta->IsAKindOf("KyrGeoOperator"));
  KyrGeoPublishOperator* publisher = KyrCreateGeoPublishOperator(&target_, configuration_, nullptr);
  ASSERT_NE(publisher, nullptr);
  EXPECT_EQ(publisher->GetMetaClass(), meta);
  delete publisher;
}

}  // namespace
