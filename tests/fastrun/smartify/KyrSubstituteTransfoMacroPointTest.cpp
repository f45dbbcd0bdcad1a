// The mapping run below a macro point replaced by another when the manager knows the points of
// the bodies to smartify and of the references: the points of the references are preferred.

#include <gtest/gtest.h>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrAssociation.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "fastrun/smartify/KyrSubstituteTransfoFixture.h"

namespace {

using KyrSubstituteTransfoMacroPointTest = KyrSubstituteTransfoTest;

// A macro point on the point `own` is replaced by a macro point on `own` and `same` (found the
// same as `own`). Which of them `own` takes depends on which are points of the references; a
// point that is not among the points of the bodies to smartify is not mapped at all and is left
// to be treated.
TEST_F(KyrSubstituteTransfoMacroPointTest, PointBelowAMacroPoint_TakesThePointsOfTheReferences) {
  enum Output { kItself, kSame, kNone };
  struct Row {
    const char* what;
    bool ownToSmartify;
    bool ownReference;
    bool sameReference;
    Output output;
    bool modified;
  } rows[] = {
      {"not a point of the bodies to smartify", false, true, true, kNone, false},
      {"only the shared point is a reference", true, true, false, kItself, false},
      {"only the same point is a reference", true, false, true, kSame, false},
      {"both are references", true, true, true, kItself, true},
      {"neither is a reference", true, false, false, kItself, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrOrxnullHooks::Reset();
    KyrLine* line = Line(0);
    KyrPointOnCurve* own = PointOn(line);
    KyrPointOnCurve* same = PointOn(line);
    KyrMacroPoint* object = factory_.CreateMacroPoint();
    object->AddPoint(own);
    KyrMacroPoint* substitute = factory_.CreateMacroPoint();
    substitute->AddPoint(own);
    substitute->AddPoint(same);
    HashTableAssocList sameObjects;
    sameObjects.AddAssoc(own, same);
    KyrAdaptiveHashTable toSmartify;
    KyrAdaptiveHashTable references;
    if (row.ownToSmartify) toSmartify.Insert(own);
    if (row.ownReference) references.Insert(own);
    if (row.sameReference) references.Insert(same);
    references.Insert(substitute);
    KyrSubstituteManager& manager = Manager(KyrOrxVersionLevel_Smartification_CloneWithoutMove);
    manager.sameObjects_ = &sameObjects;
    manager.pointsOfBodiesToSmartify_ = &toSmartify;
    manager.pointsOfReferences_ = &references;
    manager.SetSubstitute(object, substitute, 0, nullptr);
    manager.GetSubstituteTransformation()->Run(Map(), 0);
    KyrAssociation* association = AssociationOf(own);
    ASSERT_NE(association, nullptr);
    if (row.output == kNone) {
      EXPECT_EQ(association->GetOut(), nullptr);
      EXPECT_EQ(association->GetModification(), 1u);
    } else {
      EXPECT_EQ(association->GetOut(), row.output == kSame ? same : own);
    }
    EXPECT_EQ(manager.IsModifiedObject(own) != 0, row.modified);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    manager.sameObjects_ = nullptr;
    manager.pointsOfBodiesToSmartify_ = nullptr;
    manager.pointsOfReferences_ = nullptr;
  }
}

}  // namespace
