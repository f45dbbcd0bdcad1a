/*
 * Runs two helpers of the topological operators against hand-built diagnoses and errors. For the
 * gathering, a table row describes the warnings; the test makes them on the heap, takes one extra
 * reference on each, and reads the reference counts afterwards to tell the warnings held by the
 * error from those let go. For the conversion, the engine errors live on the stack and are passed
 * by pointer, so the result is compared with the pointer first and is owned only when it is a
 * different object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSubdImportGraphIntError.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrTestBrep.h"
#include "KyrTopConvertSubdErrorToIncompleteSplit.h"
#include "KyrTopGatherWarningDiagnoses.h"
#include "KyrTopOpInError.h"

namespace {

// One warning of a gathering case: its identifier and whether it locates something.
struct Warning {
  int errorId;
  bool located;
};

// A gathering case: the warnings in order, and the positions (0-based) kept in the error.
struct GatherRow {
  const char* name;
  std::vector<Warning> warnings;
  // Indexes into warnings, in the order the error must hold them. An empty vector means that no
  // error at all is expected, not an error with an empty list.
  std::vector<int> kept;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name when a
// case fails.
void PrintTo(const GatherRow& row, std::ostream* os) { *os << row.name; }

class KyrTopGatherWarningDiagnosesCases : public ::testing::TestWithParam<GatherRow> {
 protected:
  // Must stay declared before brep_, which is built from it: members are initialised in
  // declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_P(KyrTopGatherWarningDiagnosesCases, Warnings_GiveTheExpectedError) {
  const GatherRow& row = GetParam();
  std::vector<KyrOrxDiagnosis*> made;
  KyrListPtrKyrOrxDiagnosis list;
  for (const Warning& warning : row.warnings) {
    auto* diagnosis = new KyrOrxDiagnosis(("TopOpInW_" + std::to_string(warning.errorId)).c_str(),
                                          "KyrTopologicalOperators");
    if (warning.located) diagnosis->AddLocation(brep_.BodyItf());
    diagnosis->AddRef();  // the test's reference, to see which ones are released
    made.push_back(diagnosis);
    list.Append(diagnosis);
  }
  KyrTopOpInError* error = KyrTopGatherWarningDiagnoses(list);
  // The list is emptied whether or not an error comes back.
  EXPECT_EQ(list.Size(), 0);
  if (row.kept.empty()) {
    EXPECT_EQ(error, nullptr);
  } else {
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetMessageId(), "TopOpInWarning_ERR_5011");
    EXPECT_EQ(error->GetCatalog(), "KyrTopologicalOperators");
    const KyrListPtrKyrOrxDiagnosis& held = error->GetDiagnosisList();
    ASSERT_EQ(held.Size(), static_cast<int>(row.kept.size()));
    // The error's list counts from 1 and kept from 0. With kept = {0, 2}, held[1] must be made[0]
    // and held[2] must be made[2].
    for (int i = 0; i < static_cast<int>(row.kept.size()); ++i)
      EXPECT_EQ(held[i + 1], made[row.kept[i]]) << "position " << i;
  }
  for (int i = 0; i < static_cast<int>(made.size()); ++i) {
    const bool kept = std::find(row.kept.begin(), row.kept.end(), i) != row.kept.end();
    // A kept warning carries the error's reference and the test's, hence 2; a dropped one has only
    // the test's left, hence 1.
    EXPECT_EQ(made[i]->GetRefCount(), kept ? 2u : 1u) << "warning " << i;
  }
  // Must come before the releases below: it gives up the error's references, so that the test's is
  // the last one and Release answers 0. Deleting a null error does nothing.
  delete error;
  for (KyrOrxDiagnosis* diagnosis : made) EXPECT_EQ(diagnosis->Release(), 0u);
}

// A warning without a location drops the later ones of the same identifier but not the earlier
// ones: {5, false}, {5, true}, {7, true} keeps 0 and 2, while {5, true}, {5, false} keeps both.
// Located warnings do not drop each other.
INSTANTIATE_TEST_SUITE_P(
    Lists, KyrTopGatherWarningDiagnosesCases,
    ::testing::Values(
        GatherRow{"NoWarning", {}, {}},
        GatherRow{"EmptyDropsLaterOfSameId", {{5, false}, {5, true}, {7, true}}, {0, 2}},
        GatherRow{"EmptyKeepsEarlierOfSameId", {{5, true}, {5, false}}, {0, 1}},
        GatherRow{"TwoEmptyOfSameId", {{5, false}, {5, false}}, {0}},
        GatherRow{"EmptyKeepsOtherIds", {{5, false}, {6, false}, {5, true}, {6, true}}, {0, 1}},
        GatherRow{"LocatedOnesAllKept", {{5, true}, {5, true}, {5, true}}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopGatherWarningDiagnoses, NullsOnly_GiveNoError) {
  KyrListPtrKyrOrxDiagnosis list;
  list.Append(nullptr);
  list.Append(nullptr);
  EXPECT_EQ(KyrTopGatherWarningDiagnoses(list), nullptr);
  EXPECT_EQ(list.Size(), 0);
}

TEST(KyrTopConvertSubdErrorToIncompleteSplit, OtherErrors_PassUnchanged) {
  // These codes lie one above the two that are converted, 0x20004 and 0x20006, so the class of the
  // error alone must not trigger the conversion.
  KyrSubdImportGraphIntError otherGraph(0x20005);
  KyrSubdPropagatePositionIntError otherPosition(0x20007);
  KyrInputError input("TopObInX_1", "KyrTopologicalObjects");
  for (KyrError* error : std::vector<KyrError*>{&otherGraph, &otherPosition, &input}) {
    EXPECT_EQ(KyrTopConvertSubdErrorToIncompleteSplit(nullptr, error), error);
    EXPECT_FALSE(error->IsFlushed());
  }
  EXPECT_EQ(KyrTopConvertSubdErrorToIncompleteSplit(nullptr, nullptr), nullptr);
}

// The two errors a split can show become the split's visible error; the engine error is flushed.
TEST(KyrTopConvertSubdErrorToIncompleteSplit, ImpasseAndIncompatible_BecomeTheSplitError) {
  KyrGeoFactory factory;
  KyrSubdImportGraphIntError impasse(0x20004);
  KyrSubdPropagatePositionIntError incompatible(0x20006);
  for (KyrError* error : std::vector<KyrError*>{&impasse, &incompatible}) {
    KyrError* converted = KyrTopConvertSubdErrorToIncompleteSplit(&factory, error);
    // Has to stop the test before the next line: if the same pointer came back, the unique_ptr
    // would delete an object that lives on the stack.
    ASSERT_NE(converted, error) << error->GetText();
    std::unique_ptr<KyrError> owned(converted);
    auto* visible = dynamic_cast<KyrTopOpInError*>(converted);
    ASSERT_NE(visible, nullptr) << error->GetText();
    EXPECT_EQ(visible->GetMessageId(), "TopObInBoolIncompleteSplit_ERR_4500");
    EXPECT_EQ(visible->GetCatalog(), "KyrTopologicalObjects");
    EXPECT_EQ(visible->GetDiagnosisCount(), 1);
    EXPECT_TRUE(error->IsFlushed()) << error->GetText();
  }
}

}  // namespace
