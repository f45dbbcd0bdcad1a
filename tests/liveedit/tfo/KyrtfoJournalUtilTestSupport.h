#pragma once

// What the tests of the journal utilities share: a journal information for one report, and
// whether a call ends in the invalid-internal-data error.

#include "KyrOrxJournalInfo.h"
#include "KyrtfoTestInternalData.h"

namespace kyr_test {

// A journal information for one report: the item takes its own reference, the test's one is
// let go at the end of the statement.
struct Record {
  explicit Record(int number) : info(new KyrOrxJournalInfo(number)) {}
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record() { info->Release(); }
  operator KyrOrxJournalInfo*() const { return info; }
  KyrOrxJournalInfo* info;
};

}  // namespace kyr_test
