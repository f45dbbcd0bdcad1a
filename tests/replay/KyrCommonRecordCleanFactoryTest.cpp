/*
 * Checks that CopyToCleanFactory moves work into a fresh factory: the list of objects is replaced
 * in place by copies, and the factory pointer is redirected to the new factory. The tests keep the
 * source factory and its objects to compare with, and delete the new factory themselves at the
 * end. Tags in the new factory start from the number CleanFactoryFirstTag gives. A null factory
 * turns the call into no operation.
 */
#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCopyToCleanFactory.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrCopyToCleanFactory, FirstTag_BelowOneGives101) {
  EXPECT_EQ(CleanFactoryFirstTag(0), 101);
  EXPECT_EQ(CleanFactoryFirstTag(-4), 101);
  // The lower bound: 1 is used as given, while 0 and negative numbers fall back to 101.
  EXPECT_EQ(CleanFactoryFirstTag(1), 1);
  EXPECT_EQ(CleanFactoryFirstTag(250), 250);
}

TEST(KyrCopyToCleanFactory, Copies_LiveInAFreshFactoryFromTheFirstTagOn) {
  KyrGeoFactory source;
  KyrTestBrep cube(source);
  cube.MakeClosedCube();
  KyrTestBrep bare(source);
  // Counted before the call, to show afterwards that copying neither added to the source nor took
  // from it.
  const int sourceCount = source.Size();
  KyrListPtrKyrIOrxObject objects;
  objects.Append(cube.BodyItf());
  objects.Append(nullptr);
  objects.Append(bare.BodyItf());
  KyrGeoFactory* factory = &source;
  // The counter of reported nulls is shared by the process, so it is cleared just before the call
  // it has to measure.
  KyrOrxnullHooks::Reset();
  CopyToCleanFactory(nullptr, factory, objects);
  ASSERT_NE(factory, &source);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1) << "the null entry is reported";
  ASSERT_EQ(objects.Size(), 3);
  // Lists count from 1: position 2 is the null entry, which keeps its place so that the copies
  // stay aligned with the originals.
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
  // The caller owns the factory the call made. It goes last, since the copies checked above live
  // in it.
  delete factory;
}

// A body copied into the fresh factory keeps the name it had (an unnamed one stays unnamed); the
// other objects are copied as they are.
TEST(KyrCopyToCleanFactory, NamedBodies_CopiesKeepTheirNames) {
  ForgetOwedMembersMet();
  KyrGeoFactory source;
  KyrTestBrep named(source);
  named.MakeClosedCube();
  KyrTestBrep unnamed(source);
  unnamed.MakeClosedCube();
  KyrTestBrep second(source);
  second.MakeClosedCube();
  KyrIOrxObjectPutName(named.BodyItf(), "Pad.1");
  KyrIOrxObjectPutName(second.BodyItf(), "Pocket.7");
  KyrListPtrKyrIOrxObject objects;
  objects.Append(named.BodyItf());
  objects.Append(unnamed.BodyItf());
  // A face and not a body: it has no name to carry over, so its expected name is empty.
  objects.Append(named.Faces()[0]->GetInterface());
  objects.Append(second.BodyItf());
  KyrGeoFactory* factory = &source;
  KyrOrxnullHooks::Reset();
  CopyToCleanFactory(nullptr, factory, objects);
  ASSERT_NE(factory, &source);
  ASSERT_EQ(objects.Size(), 4);
  // This array counts from 0 while the object list counts from 1, hence the i - 1 below.
  const char* expected[4] = {"Pad.1", "", "", "Pocket.7"};
  for (int i = 1; i <= 4; ++i) {
    ASSERT_NE(objects[i], nullptr);
    EXPECT_EQ(objects[i]->GetBoundImplementation()->GetFactory(), factory);
    KyrUnicodeString name;
    KyrIOrxObjectGetName(objects[i], name);
    EXPECT_STREQ(name.CastToCharPtr(), expected[i - 1]) << "object " << i;
  }
  KyrUnicodeString original;
  KyrIOrxObjectGetName(named.BodyItf(), original);
  EXPECT_STREQ(original.CastToCharPtr(), "Pad.1") << "the original keeps its name";
  // No entry was null this time, so nothing may have been reported.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  delete factory;
}

TEST(KyrCopyToCleanFactory, NullFactory_ChangesNothing) {
  KyrListPtrKyrIOrxObject objects;
  objects.Append(nullptr);
  KyrGeoFactory* factory = nullptr;
  // Even the null entry of the list stays as it is when there is no factory.
  CopyToCleanFactory(nullptr, factory, objects);
  EXPECT_EQ(factory, nullptr);
  EXPECT_EQ(objects.Size(), 1);
}

}  // namespace
