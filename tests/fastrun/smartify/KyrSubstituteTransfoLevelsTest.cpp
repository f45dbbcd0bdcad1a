// The mapping run of the substitution on either side of the untouched-are-invariant level.

#include <gtest/gtest.h>

#include "HashTableAssocList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "fastrun/smartify/KyrSubstituteTransfoFixture.h"

namespace {

using KyrSubstituteTransfoLevelsTest = KyrSubstituteTransfoTest;

// A curve that is both a link of the substitute and has a same object among its links gets two
// substitutes and is modified. Below the untouched-are-invariant level that one modified object
// cancels every substitution of the run, the unrelated pair's too; from the level on only what
// reaches the modified curve is opened again and the unrelated pair keeps its substitute.
TEST_F(KyrSubstituteTransfoLevelsTest, ModifiedObject_CancelsAllBelowTheLevelOnlyItsOwnFromIt) {
  struct Row {
    const char* what;
    int level;
    bool unrelatedKept;
  } rows[] = {
      {"below the level", KyrOrxVersionLevel_Smartification_UntouchedAreInvariant - 1, false},
      {"at the level", KyrOrxVersionLevel_Smartification_UntouchedAreInvariant, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_LT(row.level, KyrOrxVersionLevel_Smartification_LocalClone) << "the mapping run";
    KyrOrxnullHooks::Reset();
    KyrLine* shared = Line(0);
    KyrLine* same = Line(0);
    KyrEdgeCurve* object = EdgeCurveOf({shared});
    KyrEdgeCurve* substitute = EdgeCurveOf({shared, same});
    KyrLine* elsewhere = Line(5);
    KyrPointOnCurve* unrelated = PointOn(elsewhere);
    KyrPointOnCurve* unrelatedSubstitute = PointOn(elsewhere);
    HashTableAssocList sameObjects;
    sameObjects.AddAssoc(shared, same);
    KyrSubstituteManager& manager = Manager(row.level);
    manager.sameObjects_ = &sameObjects;
    manager.SetSubstitute(object, substitute, 0, nullptr);
    manager.SetSubstitute(unrelated, unrelatedSubstitute, 0, nullptr);
    manager.GetSubstituteTransformation()->Run(Map(), 0);
    EXPECT_TRUE(manager.IsModifiedObject(shared));
    EXPECT_EQ(manager.ReadImage(shared), shared);
    EXPECT_NE(manager.ReadImage(object), substitute);
    EXPECT_EQ(manager.ReadImage(unrelated), row.unrelatedKept ? unrelatedSubstitute : unrelated);
    EXPECT_EQ(manager.ReadImage(elsewhere), elsewhere);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
}

}  // namespace
