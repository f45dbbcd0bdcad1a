/*
 * Checks the diagnosis objects attached to topological operator errors and the error class that
 * carries them. A diagnosis draws its number from its message key, and keeps pairs of location and
 * input body, context bodies and parameters by rank. Most tests here watch reference counts: a
 * diagnosis holds its bodies until its last Release, and an error takes over the reference it is
 * given, while copies of the error add their own. Hence a test that wants to look at a diagnosis
 * after handing it over must call AddRef first.
 */
#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrTopOpInError.h"

namespace {

struct ErrorIdRow {
  const char* name;
  const char* messageId;
  // 0 is expected where the key yields no number.
  int errorId;
};

void PrintTo(const ErrorIdRow& row, std::ostream* os) { *os << row.name; }

class KyrOrxDiagnosisErrorId : public ::testing::TestWithParam<ErrorIdRow> {};

TEST_P(KyrOrxDiagnosisErrorId, MessageKey_GivesTrailingNumber) {
  KyrOrxDiagnosis* diagnosis = new KyrOrxDiagnosis(GetParam().messageId, "KyrTopologicalOperators");
  EXPECT_EQ(diagnosis->GetErrorId(), GetParam().errorId);
  diagnosis->Release();
}

// The number is what follows the last underscore, or the whole key if it has none:
// "TopOpInWarning_ERR_5011" gives 5011 and "6112" gives 6112. The tail must be digits throughout,
// so "12ab" gives 0 and not 12.
INSTANTIATE_TEST_SUITE_P(
    Keys, KyrOrxDiagnosisErrorId,
    ::testing::Values(ErrorIdRow{"Warning", "TopOpInWarning_ERR_5011", 5011},
                      ErrorIdRow{"Advanced", "TopOpInWarningAdvancedModelSizeExceeded_WNG_8501",
                                 8501},
                      ErrorIdRow{"NoUnderscore", "6112", 6112},
                      ErrorIdRow{"ShortKey", "TopOpInStopOnSnapping_6112", 6112},
                      ErrorIdRow{"NoNumber", "TopOpInNull", 0},
                      ErrorIdRow{"TrailingUnderscore", "TopOpIn_", 0},
                      ErrorIdRow{"MixedTail", "TopOpIn_12ab", 0}, ErrorIdRow{"Empty", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

class KyrOrxDiagnosisBodies : public ::testing::Test {
 protected:
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
};

TEST_F(KyrOrxDiagnosisBodies, LocationsAndContexts_HoldOneReferenceEach) {
  KyrBody* a = a_.BodyItf();
  KyrBody* b = b_.BodyItf();
  // Counts are compared with this starting value, since the body already has references of its
  // own.
  const unsigned long before = a->GetBoundImplementation()->GetRefCount();
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInX_5", "KyrTopologicalOperators");
  EXPECT_TRUE(diagnosis->IsEmpty());
  diagnosis->AddLocation(a, b);
  diagnosis->AddContext(a);
  EXPECT_FALSE(diagnosis->IsEmpty());
  // One reference for a as location and one for a as context. The body b is not counted here.
  EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), before + 2);
  KyrListPtrKyrBody locations, inputs, contexts;
  // The lists handed out carry no references, which the unchanged count below confirms, so the
  // caller has nothing to release.
  diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 1);
  EXPECT_EQ(locations[1], a);
  EXPECT_EQ(inputs[1], b);
  ASSERT_EQ(contexts.Size(), 1);
  EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), before + 2);
  diagnosis->Release();
  EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), before);
}

TEST_F(KyrOrxDiagnosisBodies, SetLocation_ReplacesPairsAndKeepsContexts) {
  KyrBody* a = a_.BodyItf();
  KyrBody* b = b_.BodyItf();
  KyrBody* c = c_.BodyItf();
  const unsigned long aBefore = a->GetBoundImplementation()->GetRefCount();
  const unsigned long cBefore = c->GetBoundImplementation()->GetRefCount();
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInX_5", "KyrTopologicalOperators");
  // Holds a once. The replacement drops that hold and takes a again from the new list, so a ends
  // at one above its start, not two.
  diagnosis->AddLocation(a, nullptr);
  diagnosis->AddContext(b);
  KyrListPtrKyrBody newLocations, newInputs;
  newLocations.Append(c);
  newLocations.Append(a);
  // One input for two locations: the missing partner reads back as null, which keeps both lists
  // the same length.
  newInputs.Append(b);
  diagnosis->SetLocationWithInputBodies(newLocations, newInputs);
  KyrListPtrKyrBody locations, inputs, contexts;
  diagnosis->GetLocationWithInputBodies(locations, inputs, contexts);
  ASSERT_EQ(locations.Size(), 2);
  EXPECT_EQ(locations[1], c);
  EXPECT_EQ(locations[2], a);
  ASSERT_EQ(inputs.Size(), 2);
  EXPECT_EQ(inputs[1], b);
  EXPECT_EQ(inputs[2], nullptr);
  ASSERT_EQ(contexts.Size(), 1);
  EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), aBefore + 1);
  EXPECT_EQ(c->GetBoundImplementation()->GetRefCount(), cBefore + 1);
  diagnosis->Release();
  EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), aBefore);
  EXPECT_EQ(c->GetBoundImplementation()->GetRefCount(), cBefore);
}

TEST(KyrOrxDiagnosis, NullBodiesAndBadRank_ReportANullAndChangeNothing) {
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInX_5", "KyrTopologicalOperators");
  // The count is shared by the whole program, so it is reset before the three bad calls.
  KyrOrxnullHooks::Reset();
  diagnosis->AddLocation(nullptr);
  diagnosis->AddContext(nullptr);
  diagnosis->SetParameter(0, "lost");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 3);
  EXPECT_TRUE(diagnosis->IsEmpty());
  EXPECT_EQ(diagnosis->GetParameterCount(), 0);
  // Ranks start at 1. Setting rank 2 on an empty diagnosis makes the count 2 and leaves rank 1 as
  // an empty string; reading rank 3, past the end, also gives an empty string.
  diagnosis->SetParameter(2, "second");
  EXPECT_EQ(diagnosis->GetParameterCount(), 2);
  EXPECT_EQ(diagnosis->GetParameter(1), "");
  EXPECT_EQ(diagnosis->GetParameter(2), "second");
  EXPECT_EQ(diagnosis->GetParameter(3), "");
  diagnosis->Release();
}

TEST(KyrTopOpInError, CopiesOfAThrownError_ShareDiagnosesByReference) {
  auto* diagnosis = new KyrOrxDiagnosis("TopOpInX_5", "KyrTopologicalOperators");
  diagnosis->AddRef();  // the test's own reference, to watch the count
  try {
    KyrTopOpInError error(56, "TopOpInPolyhedralInputNotAllowed", "KyrTopologicalOperators");
    // Adopts the reference from new, so the count stays at 2: the error's and the test's.
    error.AddDiagnosis(diagnosis);
    EXPECT_EQ(diagnosis->GetRefCount(), 2u);
    KyrTopOpInError copy(error);
    EXPECT_EQ(diagnosis->GetRefCount(), 3u);
    KYR_THROW(copy);
  } catch (const KyrTopOpInError& caught) {
    EXPECT_EQ(caught.GetErrorNumber(), 56);
    ASSERT_EQ(caught.GetDiagnosisCount(), 1);
    EXPECT_EQ(caught.GetDiagnosisList()[1], diagnosis);
    EXPECT_TRUE(caught.IsAKindOf("KyrInputError"));
    // Inside the handler the local errors are gone, which leaves 2: the caught error's and the
    // test's. The clone makes it 3, and deleting it gives that one back.
    KyrError* clone = caught.Clone();
    EXPECT_EQ(diagnosis->GetRefCount(), 3u);
    delete clone;
  }
  EXPECT_EQ(diagnosis->GetRefCount(), 1u);
  diagnosis->Release();
}

TEST(KyrTopOpInError, SetDiagnosisList_AdoptsReferencesDropsNullsAndReleasesOld) {
  auto* first = new KyrOrxDiagnosis("TopOpInX_5", "KyrTopologicalOperators");
  auto* second = new KyrOrxDiagnosis("TopOpInY_6", "KyrTopologicalOperators");
  // The error will adopt the first reference of each diagnosis; these extra ones keep both alive
  // for the checks after they are dropped.
  first->AddRef();
  second->AddRef();
  KyrTopOpInError error("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  KyrListPtrKyrOrxDiagnosis list;
  list.Append(first);
  list.Append(nullptr);
  error.SetDiagnosisList(list);
  EXPECT_EQ(error.GetDiagnosisCount(), 1);
  // Setting the error's own list again must not release the diagnosis it is about to keep: the
  // count stays at 2.
  error.SetDiagnosisList(error.GetDiagnosisList());
  EXPECT_EQ(first->GetRefCount(), 2u);
  KyrListPtrKyrOrxDiagnosis other;
  other.Append(second);
  error.SetDiagnosisList(other);
  EXPECT_EQ(first->GetRefCount(), 1u);
  EXPECT_EQ(second->GetRefCount(), 2u);
  KyrTopOpInError assigned("Other_1", "KyrTopologicalObjects");
  // Assignment shares the diagnosis, going from 2 to 3, and takes over the message key as well.
  assigned = error;
  EXPECT_EQ(second->GetRefCount(), 3u);
  EXPECT_EQ(assigned.GetMessageId(), "TopOpInWarning_ERR_5011");
  first->Release();
  second->Release();
}

}  // namespace
