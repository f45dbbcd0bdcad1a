#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCopyToCleanFactory.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

TEST(KyrCopyToCleanFactory, FirstTag_BelowOneGives101) {
  EXPECT_EQ(CleanFactoryFirstTag(0), 101);
  EXPECT_EQ(CleanFactoryFirstTag(-4), 101);
  EXPECT_EQ(CleanFactoryFirstTag(1), 1);
  EXPECT_EQ(CleanFactoryFirstTag(250), 250);
}

TEST(KyrCopyToCleanFactory, Copies_LiveInAFreshFactoryFromTheFirstTagOn) {
  KyrGeoFactory source;
  KyrTestBrep cube(source);
  cube.MakeClosedCube();
  KyrTestBrep bare(source);
  const int sourceCount = source.Size();
  KyrListPtrKyrIOrxObject objects;
  objects.Append(cube.BodyItf());
  objects.Append(nullptr);
  objects.Append(bare.BodyItf());
  KyrGeoFactory* factory = &source;
  KyrOrxnullHooks::Reset();
  CopyToCleanFactory(nullptr, factory, objects);
  ASSERT_NE(factory, &source);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "the null entry is reported";
  ASSERT_EQ(objects.Size(), 3);
  EXPECT_EQ(objects[2], nullptr);
  for (int i : {1, 3}) {
    ASSERT_NE(objects[i], nullptr);
    EXPECT_NE(objects[i], i == 1 ? static_cast<KyrIOrxObject*>(cube.BodyItf()) : bare.BodyItf());
    EXPECT_EQ(objects[i]->GetBoundImplementation()->GetFactory(), factory);
  }
  // Only the copies are left in the fresh factory, all from tag 101 on.
  EXPECT_GT(factory->Size(), 0);
  for (KyrOrxObject* o = factory->First(); o; o = factory->Next(o)) EXPECT_GE(o->GetTag(), 101);
  EXPECT_EQ(source.Size(), sourceCount);
  delete factory;
}

TEST(KyrCopyToCleanFactory, NullFactory_ChangesNothing) {
  KyrListPtrKyrIOrxObject objects;
  objects.Append(nullptr);
  KyrGeoFactory* factory = nullptr;
  CopyToCleanFactory(nullptr, factory, objects);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(objects.Size(), 1);
}

}  // namespace
