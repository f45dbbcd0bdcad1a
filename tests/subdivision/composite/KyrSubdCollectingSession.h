#pragma once

// Sessions that collect the occurrences a test lets go, for the confusion composite tests.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "KyrOrxPool.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTypes.h"
#include "KyrTestSessionConfiguration.h"

namespace KyrSubdCompositeTest {

/// Puts `limit` at `corner` (0 to 3: LL, LR, RL, RR) of `edge` with the limit's link back, as
/// the attaching steps do.
inline void Attach(KyrSubdIntersectionEdge* edge, int corner, KyrSubdConfusionLimitEdge* limit) {
  KyrSubdConfusionLimitEdge** corners[] = {&edge->LL, &edge->LR, &edge->RL, &edge->RR};
  *corners[corner] = limit;
  KyrSubdEdgeSetContainer(limit, edge);
}

/// Runs `work` in a TRUE session whose parameters hold a collector (flushed at the end) and,
/// with `configured`, the newest software configuration.
inline void InCollectingSession(bool configured, const std::function<void()>& work) {
  KyrSubdGarbageCollector collector;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_GarbageCollector = &collector;
    try {
      if (configured) {
        KyrTestModel::SessionConfiguration configuration(parameters);
        work();
      } else {
        work();
      }
    } catch (...) {
      parameters->_GarbageCollector = nullptr;
      throw;
    }
    collector.Flush();
    parameters->_GarbageCollector = nullptr;
  });
}

/// The same without a configuration.
inline void InCollectingSession(const std::function<void()>& work) {
  InCollectingSession(false, work);
}

/// Hands `occurrence` to the session's collector, or deletes it outside a session.
inline void Collect(KyrSubdOccurence* occurrence) {
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

/// The number of live objects of the pool `pool`.
inline long LiveOf(const char* pool) { return KyrOrxPoolStats::Live(pool); }

/// The numbers of live objects of `pools` when it is made; ExpectSame expects them again, once
/// the objects a test took from those pools went back.
class LiveCounts {
 public:
  explicit LiveCounts(std::initializer_list<const char*> pools) {
    for (const char* pool : pools) counts_.emplace_back(pool, LiveOf(pool));
  }
  void ExpectSame() const {
    for (const auto& [pool, count] : counts_) EXPECT_EQ(LiveOf(pool), count) << pool;
  }

 private:
  std::vector<std::pair<const char*, long>> counts_;
};

}  // namespace KyrSubdCompositeTest
