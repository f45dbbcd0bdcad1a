// The replacement of an operator's extension by another: the old one lets go of the operator
// and of its two references, the new one takes the operator, a reference and, when it has none,
// the old one's software configuration.

#include <gtest/gtest.h>

#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrGeoToTopOperatorExt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {

class PlainOperator : public KyrTopOperator {
 public:
  PlainOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "Plain") {}
};

class KyrAssociateExtensibleTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    configuration_->Release();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
};

TEST_F(KyrAssociateExtensibleTest, TheNewExtensionTakesTheOperatorAndTheConfiguration) {
  PlainOperator op(&factory_, KyrTopData(configuration_));
  auto* old = new KyrExtTopOperator();
  old->GetTopData().SetSoftwareConfiguration(configuration_);
  old->SetOperator(&op);
  old->AddRef();  // the association's reference
  old->AddRef();  // the test's, to watch it
  auto* made = new KyrExtTopOperator();
  const unsigned long madeBefore = made->GetRefCount();
  KyrExtTopOperator* held = old;
  KyrGeoToTopOperatorExt::AssociateOperatorAndExtensible(held, made, &op);
  EXPECT_EQ(held, made);
  EXPECT_EQ(old->GetRefCount(), 1u) << "two references let go";
  EXPECT_EQ(old->GetOperator(), nullptr);
  EXPECT_EQ(made->GetOperator(), &op);
  EXPECT_EQ(made->GetRefCount(), madeBefore + 1);
  EXPECT_EQ(made->GetTopData().GetSoftwareConfiguration(), configuration_);
  old->Release();
  made->SetOperator(nullptr);
  made->Release();
  made->Release();
}

TEST_F(KyrAssociateExtensibleTest, AConfigurationOfItsOwnStaysAndNoOperatorChangesNothing) {
  PlainOperator op(&factory_, KyrTopData(configuration_));
  auto* own = new KyrSoftwareConfiguration();
  auto* made = new KyrExtTopOperator();
  made->GetTopData().SetSoftwareConfiguration(own);
  KyrExtTopOperator* held = nullptr;
  KyrGeoToTopOperatorExt::AssociateOperatorAndExtensible(held, made, nullptr);
  EXPECT_EQ(held, nullptr);
  EXPECT_EQ(made->GetOperator(), nullptr);
  // The same extension again changes nothing either.
  held = made;
  const unsigned long count = made->GetRefCount();
  KyrGeoToTopOperatorExt::AssociateOperatorAndExtensible(held, made, &op);
  EXPECT_EQ(made->GetRefCount(), count);
  // From none to a new one with its own configuration.
  held = nullptr;
  KyrGeoToTopOperatorExt::AssociateOperatorAndExtensible(held, made, &op);
  EXPECT_EQ(held, made);
  EXPECT_EQ(made->GetTopData().GetSoftwareConfiguration(), own);
  EXPECT_EQ(made->GetOperator(), &op);
  made->SetOperator(nullptr);
  made->Release();
  made->Release();
  own->Release();
}

}  // namespace
