#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalList.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqTopology.h"

namespace KyrPropagateTest {

/// The cell interface of a model cell.
inline KyrCell* Itf(KyrVqTopology* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

/// Whether `member` is built with the cell tracker, the seam attribute or the tracking data,
/// which the propagation calls as declared: a path stopping there waits for them.
inline bool IsOwedElsewhere(const std::string& member) {
  return member.rfind("KyrOrxCellTrackerImp::", 0) == 0 ||
         member.rfind("KyrOrxSeamAttribute::", 0) == 0 ||
         member.rfind("KyrCellTrackingData::", 0) == 0 ||
         member.rfind("KyrExtTopOperator::CreateCellTracker", 0) == 0;
}

/// A tracker that notes every cell whose sources are asked, and each question as the pair of
/// the cell and the input body asked about.
class NotingTracker : public KyrOrxCellTrackerImp {
 public:
  using KyrOrxCellTrackerImp::KyrOrxCellTrackerImp;
  int GetSource(KyrCell* cell, KyrBody* input, KyrBody* output, KyrListPtrKyrCell& cells,
                KyrRawCollint* flags, KyrRawCollKyrLONG32* numbers) override {
    asked.Append(cell);
    questions.emplace_back(cell, input);
    return KyrOrxCellTrackerImp::GetSource(cell, input, output, cells, flags, numbers);
  }
  /// How many questions were about `cell` and `input`.
  static int CountAsked(const KyrCell* cell, const KyrBody* input) {
    int n = 0;
    for (const auto& [c, b] : questions) n += c == cell && b == input ? 1 : 0;
    return n;
  }
  static inline KyrListPtrKyrCell asked;
  static inline std::vector<std::pair<KyrCell*, KyrBody*>> questions;
};

/// An operator whose tracker is a noting tracker on its result and journal.
class NotedOperator : public KyrTopOperator {
 public:
  NotedOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* result,
                KyrOrxJournalList* journal)
      : KyrTopOperator(factory, &data, KyrBodyFreezeMode_Off, nullptr, "Noted"),
        result_(result),
        journal_(journal) {}
  KyrOrxCellTrackerImp* CreateCellTracker() override {
    auto* tracker = new NotingTracker(GetSoftwareConfiguration());
    tracker->AddOutputBody(result_, journal_);
    return tracker;
  }

 private:
  KyrBody* result_;
  KyrOrxJournalList* journal_;
};

}  // namespace KyrPropagateTest

/// Runs `work`; a stop at a member built elsewhere skips the test, a stop at any other marker
/// fails it.
#define KYR_PROPAGATE_RUN_OR_SKIP(work)                                                  \
  do {                                                                                   \
    const std::string met_ = OwedMemberMetBy([&] { work; });                             \
    if (!met_.empty()) {                                                                 \
      if (KyrPropagateTest::IsOwedElsewhere(met_)) GTEST_SKIP() << "stops at " << met_; \
      FAIL() << "stops at " << met_;                                                     \
    }                                                                                    \
  } while (0)
