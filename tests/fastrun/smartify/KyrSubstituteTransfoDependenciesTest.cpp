// The dependency check of the mapping run: a curve to treat that is not invariant opens the
// objects it depends on again.

#include <gtest/gtest.h>

#include "KyrAssociation.h"
#include "KyrEdgeCurve.h"
#include "KyrLine.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubstituteManager.h"
#include "KyrSubstituteTransfo.h"
#include "fastrun/smartify/KyrSubstituteTransfoFixture.h"

namespace {

using KyrSubstituteTransfoDependenciesTest = KyrSubstituteTransfoTest;

// An edge curve on two lines, each line kept as itself. The edge curve is to be treated (or kept,
// mode 0) and is or is not invariant. Its dependants (the lines, linked with a flag) lose their
// invariance only when the edge curve is relevant, to be treated and not invariant; from the
// freeze level on they are also to be treated again and lose their output.
TEST_F(KyrSubstituteTransfoDependenciesTest, CurveNotInvariant_OpensItsDependantsAgain) {
  struct Row {
    const char* what;
    int level;
    bool toTreat;
    bool invariant;
    bool relevant;
    bool dependantsLoseInvariance;
    bool dependantsReopened;
  } rows[] = {
      {"below the freeze level", KyrOrxVersionLevel_SmartificationAfterFreeze - 1, true, false,
       true, true, false},
      {"at the freeze level", KyrOrxVersionLevel_SmartificationAfterFreeze, true, false, true, true,
       true},
      {"invariant with invariant links", KyrOrxVersionLevel_SmartificationAfterFreeze, true, true,
       true, false, false},
      {"a curve kept", KyrOrxVersionLevel_SmartificationAfterFreeze, false, false, true, false,
       false},
      {"not relevant", KyrOrxVersionLevel_SmartificationAfterFreeze, true, false, false, false,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_LT(row.level, KyrOrxVersionLevel_Smartification_LocalClone) << "the mapping run";
    KyrOrxnullHooks::Reset();
    KyrLine* first = Line(0);
    KyrLine* second = Line(0);
    KyrEdgeCurve* curve = EdgeCurveOf({first, second});
    ASSERT_TRUE(curve->IsATypeOf(0x3000002)) << "an edge curve is a curve";
    KyrSubstituteManager& manager = Manager(row.level);
    KyrAssociation* association = nullptr;
    manager.SetSubstitute(curve, row.toTreat ? nullptr : curve, row.toTreat ? 1 : 0, &association);
    ASSERT_NE(association, nullptr);
    association->SetInvariance(row.invariant ? 1 : 0);
    for (KyrLine* line : {first, second}) {
      manager.SetSubstitute(line, line, 0, nullptr);
      AssociationOf(line)->SetInvariance(1);
    }
    auto& transformation = static_cast<KyrSubstituteMappingTransfo&>(Transformation());
    if (row.relevant) transformation.SetLowestDependencyDimension(-10);
    transformation.CheckDependencies(association, Map(), &manager);
    for (KyrLine* line : {first, second}) {
      SCOPED_TRACE(line == first ? "first line" : "second line");
      KyrAssociation* dependant = AssociationOf(line);
      ASSERT_NE(dependant, nullptr);
      EXPECT_EQ(dependant->GetInvariance() == 0, row.dependantsLoseInvariance);
      EXPECT_EQ(dependant->GetModification(), row.dependantsReopened ? 1u : 0u);
      EXPECT_EQ(dependant->GetOut(), row.dependantsReopened ? nullptr : line);
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
}

}  // namespace
