// Every topological operator counts its construction in the platform's abend information,
// whichever constructor made it; destroying it counts nothing.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "KyrGeoAbendInfo.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopData.h"

namespace {

struct ConstructionRow {
  std::string name;
  // Gets everything a constructor might need, and each row uses only its share. The caller owns
  // the returned operator and must release it.
  std::function<KyrTopOperator*(KyrGeoFactory&, KyrOrxJournalList&, const KyrTopData&)> make;
};

// Found by GoogleTest through argument-dependent lookup, so a failing row is shown by its name.
void PrintTo(const ConstructionRow& row, std::ostream* os) { *os << row.name; }

class NamedOperator : public KyrTopOperator {
 public:
  explicit NamedOperator(const KyrTopData& data) : KyrTopOperator("NamedOperator", data) {}
};

class KyrTopOperatorConstructionCount : public ::testing::TestWithParam<ConstructionRow> {};

// A running total that is not reset here, which is why the test compares it with a value read
// beforehand.
long long Constructed() {
  return KyrGeoAbendInfo::GetSoftLevel(KyrGeoAbendInfo::kSoftLevelOperatorsConstructed);
}

TEST_P(KyrTopOperatorConstructionCount, EachConstructionCountsOnce_DestructionNone) {
  // Clears the tally first, so that the final check speaks of this row alone.
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrOrxJournalList journal;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    // The inner block ends the life of this data, which was given the configuration, before the
    // configuration is released.
    KyrTopData data(configuration, &journal);
    const long long before = Constructed();
    KyrTopOperator* first = GetParam().make(factory, journal, data);
    EXPECT_EQ(Constructed(), before + 1);
    // Made while the first operator is still alive, so the two constructions must add up to before
    // + 2.
    KyrTopOperator* second = GetParam().make(factory, journal, data);
    EXPECT_EQ(Constructed(), before + 2);
    first->Release();
    second->Release();
    // Both operators are released by now and the total has not dropped: it counts constructions,
    // not living operators.
    EXPECT_EQ(Constructed(), before + 2);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KyrTopOperatorConstructionCount,
    ::testing::Values(ConstructionRow{"TopologicalData",
                                      [](KyrGeoFactory& factory, KyrOrxJournalList&,
                                         const KyrTopData& data) -> KyrTopOperator* {
                                        return new KyrTestOperator(&factory, data);
                                      }},
                      ConstructionRow{"OldFormWithJournal",
                                      [](KyrGeoFactory&, KyrOrxJournalList& journal,
                                         const KyrTopData&) -> KyrTopOperator* {
                                        // This form receives no KyrTopData, only the journal, and
                                        // must be counted all the same.
                                        return new KyrTopCheckJournal(&journal, nullptr);
                                      }},
                      ConstructionRow{"IdentifierAndData",
                                      [](KyrGeoFactory&, KyrOrxJournalList&, const KyrTopData& data)
                                          -> KyrTopOperator* { return new NamedOperator(data); }}),
    [](const ::testing::TestParamInfo<ConstructionRow>& info) { return info.param.name; });

}  // namespace
