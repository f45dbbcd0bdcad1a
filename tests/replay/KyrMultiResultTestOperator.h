#pragma once

// A streamed multi-result operator for the record and validation tests.

#include <utility>
#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"
#include "KyrTopData.h"
#include "KyrTopMultiResultStreamed.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;

// A streamed multi-result operator whose results the tests add by hand. The bodies map when
// they are the same object; the journals map as `journalAnswer` says. Both record their calls.
class KyrMultiResultTestOperator : public KyrTopMultiResultStreamed {
 public:
  KyrMultiResultTestOperator(KyrGeoFactory* factory, const KyrTopData& data)
      : KyrTopMultiResultStreamed(true, factory, &data, KyrBodyFreezeMode_Off, nullptr,
                                  "TestStreamed") {}
  using KyrTopMultiResult::AddResults;
  using KyrTopMultiResult::GetMultiExtension;
  using KyrTopMultiResultStreamed::ReadMultiResultOutput;
  using KyrTopMultiResultStreamed::SetReferenceResults;
  using KyrTopMultiResultStreamed::WriteMultiResultOutput;

  bool AreBodiesMapped(KyrBody* reference, KyrBody* result, int mode) override {
    modes.push_back(mode);
    return reference == result;
  }
  int MapJournals(KyrBody* reference, KyrOrxJournalList*, KyrBody* result, KyrOrxJournalList*,
                  const KyrListPtrKyrBody&, KyrOrxOutput&) override {
    journalPairs.emplace_back(reference, result);
    return journalAnswer;
  }

  std::vector<int> modes;
  std::vector<std::pair<KyrBody*, KyrBody*>> journalPairs;
  int journalAnswer = 0;
};
