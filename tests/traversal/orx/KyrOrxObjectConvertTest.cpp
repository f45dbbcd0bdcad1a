// The abstract object converter: its meta-class under the geometric operator's, the same for
// the class and for its objects.

#include <gtest/gtest.h>

#include <cstring>

#include "KyrGeoFactory.h"
#include "KyrGeoOperator_MetaClass.h"
#include "KyrObjectModel.h"
#include "KyrOrxObjectConvert.h"

namespace {

// The smallest concrete converter: its run does nothing.
class KyrIdleConvert : public KyrOrxObjectConvert {
 public:
  explicit KyrIdleConvert(KyrGeoFactory* factory) : KyrOrxObjectConvert(factory) {}
  int RunOperator() override { return 0; }
};

TEST(KyrOrxObjectConvertTest, MetaClass_OneObjectUnderTheGeometricOperator) {
  const KyrOrxVirtualMetaClass* meta = KyrOrxObjectConvert::StaticMetaClass();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta, KyrOrxObjectConvert::StaticMetaClass());
  EXPECT_EQ(meta, KyrOrxObjectConvert::KyrOrxObjectConvert_MetaClass());
  EXPECT_STREQ(meta->ClassName(), "KyrOrxObjectConvert");
  EXPECT_EQ(meta->GetBase(), KyrGeoOperator_MetaClass());
  EXPECT_TRUE(meta->IsAKindOf("KyrGeoOperator"));
  KyrGeoFactory factory;
  auto* converter = new KyrIdleConvert(&factory);
  EXPECT_EQ(converter->GetMetaClass(), meta);
  converter->Remove();
}

}  // namespace
