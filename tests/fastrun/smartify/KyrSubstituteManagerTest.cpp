/*
 * Checks how a substitute manager records what replaces each object. SetSubstitute and
 * AddObjectToTreat fill associations in the manager's table, and the tests read them back through
 * AssociationOf. The first substitute recorded also makes the transformation, whose class depends
 * on the level set in the configuration before the manager is built. Refused calls show up only in
 * the counter of KyrOrxnullHooks, so the tests compare that count as well as the return values.
 */
#include <gtest/gtest.h>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrCartesianPoint.h"
#include "KyrExtCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"

namespace {

constexpr const char* kLevelName = "Orx_Versionning_BooleanFastRun_LBConfusionTreatment";

class KyrSubstituteManagerTest : public ::testing::Test {
 protected:
  // The report counter is static and outlives a test. The tests expect exact counts such as 1 and
  // 2, so it must start from zero.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  KyrOrxObject* Point(double x) { return factory_.CreateCartesianPoint(KyrMathPoint(x, 0, 0)); }
  // A null answer of the table stays null through the cast, so a caller can test for an object
  // without association.
  KyrAssociation* AssociationOf(KyrSubstituteManager& manager, KyrOrxObject* object) {
    return static_cast<KyrAssociation*>(manager.GetAssociationTable()->LocateAssoc(object));
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrSubstituteManagerTest, SubstitutesAreRecordedOnceAndAConflictRebuildsTheObject) {
  KyrSubstituteManager manager(&configuration_, 0);
  KyrOrxObject* a = Point(0);
  KyrOrxObject* b = Point(1);
  KyrOrxObject* c = Point(2);
  EXPECT_FALSE(manager.HasTransformation());
  EXPECT_EQ(manager.SetSubstitute(a, b, 0, nullptr), 1);
  EXPECT_TRUE(manager.HasTransformation());
  // The same pair again records nothing new and answers 0, without counting as a conflict.
  EXPECT_EQ(manager.SetSubstitute(a, b, 0, nullptr), 0);
  EXPECT_EQ(AssociationOf(manager, a)->GetOut(), b);
  EXPECT_EQ(manager.GetNumberOfModifiedObjects(), 0);

  // a already has the output b, so a different output c is a conflict. Neither wins: a becomes its
  // own output and is counted as modified. The call still answers 1 and reports nothing.
  EXPECT_EQ(manager.SetSubstitute(a, c, 0, nullptr), 1);
  EXPECT_EQ(AssociationOf(manager, a)->GetOut(), a);
  EXPECT_TRUE(manager.IsModifiedObject(a));
  EXPECT_EQ(manager.GetNumberOfModifiedObjects(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);

  // The association place is filled when the association is made, and read afterwards.
  KyrAssociation* place = nullptr;
  EXPECT_EQ(manager.SetSubstitute(b, nullptr, 1, &place), 1);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(place->GetOut(), nullptr);
  EXPECT_EQ(place->GetModification(), 1u);
  // The output of b was still null, so c fills it and b does not become a modified object as a did
  // above.
  EXPECT_EQ(manager.SetSubstitute(b, c, 1, &place), 1);
  EXPECT_EQ(place->GetOut(), c);
  EXPECT_EQ(place->GetChangeMarker(), 2);
}

TEST_F(KyrSubstituteManagerTest, AnObjectLeftUnchangedIsNeverToBeTreated) {
  KyrSubstituteManager manager(&configuration_, 0);
  KyrOrxObject* a = Point(0);
  manager.AddObjectToTreat(a, 1);
  ASSERT_NE(AssociationOf(manager, a), nullptr);
  EXPECT_EQ(AssociationOf(manager, a)->GetModification(), 0u);
  // The argument runs opposite to the stored modification: 1 left a at modification 0. Asking with
  // 0 now would open it again, so the call is reported and the modification stays 0.
  manager.AddObjectToTreat(a, 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(AssociationOf(manager, a)->GetModification(), 0u);
  // Two calls for the same object leave one entry in the list.
  EXPECT_EQ(manager.GetObjectsToTreat()->Size(), 1);

  // The other way is allowed: from 1 to 0.
  KyrOrxObject* b = Point(1);
  manager.AddObjectToTreat(b, 0);
  EXPECT_EQ(manager.SetSubstitute(b, nullptr, 0, nullptr), 1);
  EXPECT_EQ(AssociationOf(manager, b)->GetModification(), 0u);
}

TEST_F(KyrSubstituteManagerTest, AssociationKindFollowsTheObject) {
  KyrSubstituteManager manager(&configuration_, 0);
  KyrOrxObject* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrOrxObject* plane =
      factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrOrxObject* point = Point(3);
  // Substituting an object by itself is enough to make its association.
  for (KyrOrxObject* object : {line, plane, point}) manager.SetSubstitute(object, object, 0, nullptr);
  EXPECT_NE(dynamic_cast<KyrAssociation1D*>(AssociationOf(manager, line)), nullptr);
  EXPECT_NE(dynamic_cast<KyrAssociation2D*>(AssociationOf(manager, plane)), nullptr);
  KyrAssociation* plain = AssociationOf(manager, point);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(dynamic_cast<KyrAssociation1D*>(plain), nullptr);
  EXPECT_EQ(dynamic_cast<KyrAssociation2D*>(plain), nullptr);
  // 2 is the value before the links are examined; CheckLinksInvariance later replaces it with 0 or
  // 1.
  EXPECT_EQ(plain->GetInvarianceOfLinks(), 2);
  EXPECT_EQ(plain->GetChangeMarker(), 2);
}

// The limit is exclusive: 10 keeps the default table and 11 gets a KyrMapGeoToAssoc.
// KyrSubstituteTransfoFixture.h relies on this when it passes 31 and casts the table.
TEST_F(KyrSubstituteManagerTest, CapacityAboveTenReplacesTheAssociationTable) {
  KyrSubstituteManager ten(&configuration_, 10);
  KyrSubstituteManager eleven(&configuration_, 11);
  EXPECT_EQ(dynamic_cast<KyrMapGeoToAssoc*>(ten.GetAssociationTable()), nullptr);
  EXPECT_NE(dynamic_cast<KyrMapGeoToAssoc*>(eleven.GetAssociationTable()), nullptr);
}

TEST_F(KyrSubstituteManagerTest, TransformationAndCloneExtensionFollowTheLevel) {
  struct Case {
    int level;
    bool localClone, withoutMove, clone, identicalGeometries;
  };
  // Each threshold is tried one below and at its value. One below CloneWithoutMove still gives the
  // clone transformation, and one below LocalClone still gives the clone without move. Identical
  // geometries start at the first threshold and stay on past the second.
  const Case cases[] = {
      {KyrOrxVersionLevel_Smartification_CloneWithoutMove - 1, false, false, true, false},
      {KyrOrxVersionLevel_Smartification_CloneWithoutMove, false, true, false, true},
      {KyrOrxVersionLevel_Smartification_LocalClone - 1, false, true, false, true},
      {KyrOrxVersionLevel_Smartification_LocalClone, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // A configuration of its own keeps the level of one row from reaching the next.
    KyrSoftwareConfiguration configuration;
    configuration.SetOrxLevel(kLevelName, c.level);
    KyrSubstituteManager manager(&configuration, 0);
    EXPECT_EQ(manager.GetLevel(), c.level);
    EXPECT_EQ(manager.GetExtCloneManager()->GetGeometriesAreIdentical(), c.identicalGeometries);
    KyrOrxObject* a = Point(0);
    manager.SetSubstitute(a, a, 0, nullptr);
    KyrSubstituteTransfo* made = manager.GetSubstituteTransformation();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, manager.GetTransformation());
    EXPECT_EQ(made->GetLowestDependencyDimension(), 10);
    // Exactly one of the three casts succeeds in each row, so none of these classes may derive
    // from another.
    EXPECT_EQ(dynamic_cast<KyrSubstituteLocalCloneTransfo*>(made) != nullptr, c.localClone);
    EXPECT_EQ(dynamic_cast<KyrSubstituteCloneWithoutMoveTransfo*>(made) != nullptr,
              c.withoutMove);
    EXPECT_EQ(dynamic_cast<KyrSubstituteCloneTransfo*>(made) != nullptr, c.clone);
    // No factory was handed to the manager; it answers the container of the object substituted.
    EXPECT_EQ(manager.GetFactory(), a->GetContainer());
  }
  // Without configuration the level is -1: the oldest transformation.
  KyrSubstituteManager bare(nullptr, 0);
  EXPECT_EQ(bare.GetLevel(), -1);
  KyrOrxObject* a = Point(0);
  bare.SetSubstitute(a, a, 0, nullptr);
  EXPECT_NE(dynamic_cast<KyrSubstituteCloneTransfo*>(bare.GetSubstituteTransformation()),
            nullptr);
}

TEST_F(KyrSubstituteManagerTest, ReadImageAnswersTheObjectWithoutImage) {
  KyrSubstituteManager manager(&configuration_, 0);
  KyrOrxObject* a = Point(0);
  // Callers can use the answer without a null check when nothing was recorded for the object.
  EXPECT_EQ(manager.ReadImage(a), a);
}

TEST_F(KyrSubstituteManagerTest, BadCallsAreReportedAndChangeNothing) {
  KyrSubstituteManager manager(&configuration_, 0);
  // A null object is refused before a transformation is made, which the last step of this test
  // depends on.
  EXPECT_EQ(manager.SetSubstitute(nullptr, Point(0), 0, nullptr), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_FALSE(manager.HasTransformation());
  // No transformation yet: nothing to submit to.
  HashTableAssocList same;
  // The same objects are supplied so that the absent transformation is what gets reported. The
  // count then goes from 1 to 2.
  manager.sameObjects_ = &same;
  manager.SubmitSameObjectsToTransformation();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

}  // namespace
