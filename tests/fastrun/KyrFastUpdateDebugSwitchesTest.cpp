// The trace switches and counters of the fast-update debug utilities. A switch is read once per
// process, so each case that sets one runs in a child process of its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrExtTopOperator.h"
#include "KyrFastRunDbgTools.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"

namespace {

// Checks the environment switches of the fast-update debug utilities, the fast-run counter, and
// two utility calls given nothing to work on or mismatched lists. Each switch case sets the
// variable in a death-test child, reads the switch, changes the variable and reads again,
// expecting the first answer to stay. The child reports its verdict through its exit code, 0
// meaning that all conditions held. The remaining tests run in the test process itself and share
// its counter and its KyrOrxnullHooks count, so they reset these before relying on them.
struct TracesRow {
  const char* name;
  const char* value;  // null: unset
  bool on;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const TracesRow& row, std::ostream* os) { *os << row.name; }

class KyrFastRunTracesDeathTest : public ::testing::TestWithParam<TracesRow> {};

// Besides the on/off answer, the raw text must come back exactly as set, or as an empty string
// when the variable is unset.
TEST_P(KyrFastRunTracesDeathTest, FieldBeginningWithTrue_SwitchesTheTracesOn) {
  const TracesRow& row = GetParam();
  // The whole block runs in the child, so the value cached there cannot leak into the next row.
  EXPECT_EXIT(
      {
        if (row.value) {
          ::setenv("FastRun_Topo_Traces", row.value, 1);
        } else {
          ::unsetenv("FastRun_Topo_Traces");
        }
        const bool on = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
        const std::string text =
            KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces().CastToCharPtr();
        // Later changes of the environment are not seen.
        ::setenv("FastRun_Topo_Traces", on ? "FALSE" : "TRUE", 1);
        const bool again = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
        const std::string textAgain =
            KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces().CastToCharPtr();
        const bool textOk = text == (row.value ? row.value : "") && textAgain == text;
        std::exit(on == row.on && again == on && textOk ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The value is split at commas and one field beginning with upper-case TRUE is enough.
// "FALSE,XTRUE" stays off because neither field begins with it, and "A;TRUE" because a semicolon
// does not split, leaving a single field that begins with A.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrFastRunTracesDeathTest,
    ::testing::Values(TracesRow{"Unset", nullptr, false}, TracesRow{"Empty", "", false},
                      TracesRow{"SecondFieldTrue", "DynamicContextType,TRUE", true},
                      TracesRow{"TrueWithValue", "TRUE=1", true},
                      TracesRow{"FalseAndXTrue", "FALSE,XTRUE", false},
                      TracesRow{"LowerCase", "true", false},
                      TracesRow{"EmptyFieldsAround", ",,TRUE,", true},
                      TracesRow{"OtherSeparator", "A;TRUE", false}),
    [](const ::testing::TestParamInfo<TracesRow>& info) { return info.param.name; });

// The value is returned unparsed, comma and equals sign included, and survives the removal of the
// variable.
TEST(KyrFastUpdateSwitchesDeathTest, SmartificationTraces_ReadOnceAsTheyStand) {
  EXPECT_EXIT(
      {
        ::setenv("Smartification_Traces", "DUMP,SAVE=/tmp/x", 1);
        const std::string first =
            KyrDebugUtilitiesForFastUpdate::Get_Smartification_Traces().CastToCharPtr();
        ::unsetenv("Smartification_Traces");
        const std::string second =
            KyrDebugUtilitiesForFastUpdate::Get_Smartification_Traces().CastToCharPtr();
        std::exit(first == "DUMP,SAVE=/tmp/x" && second == first ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

struct ZyvaRow {
  const char* name;
  const char* value;
  // Expected answer of the first read, which depends on the variable's presence and not on its
  // text.
  bool set;
};

// Unlike the traces switch, the content does not matter here: even "" and "0" count as set.
TEST(KyrFastUpdateSwitchesDeathTest, Zyva_AnyValueCountsAsSetAndIsReadOnce) {
  const std::vector<ZyvaRow> rows{
      {"unset", nullptr, false}, {"empty", "", true}, {"zero", "0", true}, {"one", "1", true}};
  for (const ZyvaRow& row : rows) {
    // A child for each row is required, since a second row in the same process would get the first
    // row's cached answer.
    EXPECT_EXIT(
        {
          if (row.value) {
            ::setenv("Orx_FASTRUN_ZYVA", row.value, 1);
          } else {
            ::unsetenv("Orx_FASTRUN_ZYVA");
          }
          const bool first = KyrFastRunDbgTools::Orx_FASTRUN_ZYVA();
          if (row.value) {
            ::unsetenv("Orx_FASTRUN_ZYVA");
          } else {
            ::setenv("Orx_FASTRUN_ZYVA", "1", 1);
          }
          std::exit(first == row.set && KyrFastRunDbgTools::Orx_FASTRUN_ZYVA() == first ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << row.name;
  }
}

TEST(KyrFastRunDbgTools, Counter_ResetIncrementAndUnsetValue) {
  KyrFastRunDbgTools::ResetNbFastRunEffectifs();
  EXPECT_EQ(KyrFastRunDbgTools::ReadNbFastRunEffectifs(), 0);
  KyrFastRunDbgTools::IncrementeNbFastRunEffectifs();
  KyrFastRunDbgTools::IncrementeNbFastRunEffectifs();
  EXPECT_EQ(KyrFastRunDbgTools::ReadNbFastRunEffectifs(), 2);
  KyrFastRunDbgTools::UnsetNbFastRunEffectifs();
  // The unset state is an ordinary number in the same counter, not a separate flag. Incrementing
  // does not check for it, so -987654321 becomes -987654320, and a reset is what brings the count
  // back to 0.
  EXPECT_EQ(KyrFastRunDbgTools::ReadNbFastRunEffectifs(), -987654321);
  KyrFastRunDbgTools::IncrementeNbFastRunEffectifs();
  EXPECT_EQ(KyrFastRunDbgTools::ReadNbFastRunEffectifs(), -987654320);
  KyrFastRunDbgTools::ResetNbFastRunEffectifs();
  EXPECT_EQ(KyrFastRunDbgTools::ReadNbFastRunEffectifs(), 0);
}

// An operator with an extension of its own that has no fast-run context.
class OperatorWithExtension : public KyrTopOperator {
 public:
  OperatorWithExtension(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrExtTopOperator(), "Plain") {}
};

// Covers three cases in turn: a null operator, an operator built without an extension argument,
// and one whose extension carries no fast-run context.
TEST(KyrDebugUtilitiesForFastUpdate, NoOperatorOrNoContext_NothingHappens) {
  KyrGeoFactory factory;
  KyrOrxJournalList journal;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrOrxnullHooks::Reset();
  KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(nullptr);
  auto* bare = new KyrTopOperator("Bare", KyrTopData(configuration, &journal));
  EXPECT_NO_THROW(KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(bare));
  auto* extended = new OperatorWithExtension(&factory, KyrTopData(configuration, &journal));
  // Makes sure the extension exists, so that the null context found below comes from the extension
  // having none.
  ASSERT_NE(extended->GetTopExtensible(false), nullptr);
  EXPECT_NO_THROW(KyrDebugUtilitiesForFastUpdate::GetContextAndSetStatusToImpossible(extended));
  EXPECT_EQ(extended->GetContextForFastRun(false), nullptr);
  // None of the three calls may have reported through the hooks, whose count was reset before the
  // first.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The operators are released before the configuration they were built with.
  extended->Release();
  bare->Release();
  configuration->Release();
}

TEST(KyrDebugUtilitiesForFastUpdate, ResultMapping_ListsOfDifferentLengthsAreReported) {
  KyrListPtrKyrBody references;
  KyrListPtrKyrBody fastRuns;
  fastRuns.Append(nullptr);
  KyrRawCollint results;
  results.Append(7);
  KyrOrxnullHooks::Reset();
  // Zero references against one fast-run body is the mismatch; it must raise one report and leave
  // the results untouched.
  KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(references, fastRuns, results);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  ASSERT_EQ(results.Size(), 1);
  // The collection is indexed from 1, so this is its only element.
  EXPECT_EQ(results[1], 7);
  // Empty lists: nothing happens.
  KyrDebugUtilitiesForFastUpdate::ResultMappingForFastRun(references, references, results);
  // The count was not reset in between, so staying at 1 shows that the call with empty lists added
  // no report.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(results.Size(), 1);
  KyrOrxnullHooks::Reset();
}

}  // namespace
