// The absorption of the redundant cuttings an intersection vertex holds in its projection list:
// each confused edge projected onto the vertex is held by one record, the first; records that
// name a dead confused edge, none, or one already held go; the confused edges themselves stay
// as they are.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"

namespace {

// One record of a list: the index of one of the three live confused edges, or one of the
// marks below.
constexpr int kDead = -1;        // a confused edge already collected
constexpr int kNoCutting = -2;   // a record without confused edge
constexpr int kNoRecord = -3;    // a null entry of the list

struct Row {
  const char* what;
  std::vector<int> records;  // empty: the vertex has no list at all
  std::vector<int> kept;     // the confused edges named by the list afterwards, in order
  bool listStays;
};

}  // namespace

TEST(KyrSubdIVAbsorbRedundantTest, EachCuttingIsHeldOnceAndTheRestGoes) {
  const Row rows[] = {
      {"each cutting once", {0, 1, 2}, {0, 1, 2}, true},
      {"repeated cuttings keep their first record", {0, 1, 0, 2, 1, 1}, {0, 1, 2}, true},
      {"a dead cutting", {0, kDead, 1}, {0, 1}, true},
      {"a null entry and a record without cutting", {kNoRecord, 0, kNoCutting}, {0}, true},
      {"nothing left: the list goes", {kDead, kNoRecord, kNoCutting}, {}, false},
      {"no list", {}, {}, false},
  };
  ForgetOwedMembersMet();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // The collector keeps what is collected readable until it goes, after the rows.
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      auto* vertex = new KyrSubdIntersectionVertex;
      KyrSubdConfusedEdge* edges[3] = {new KyrSubdConfusedEdge, new KyrSubdConfusedEdge,
                                       new KyrSubdConfusedEdge};
      for (KyrSubdConfusedEdge* edge : edges) edge->SetProjectionResult(vertex);
      KyrSubdOccurence* collected = new KyrSubdConfusedEdge;
      KyrSubdOccurence* dead = collected;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
      if (!row.records.empty()) {
        auto* list = new KyrSubdArrayProjectionDataP(2);
        for (int r : row.records) {
          if (r == kNoRecord) {
            list->Add(nullptr);
            continue;
          }
          // The dead edge stays readable: the session's garbage keeps it until the end.
          KyrSubdOccurence* named = r >= 0 ? edges[r] : r == kDead ? dead : nullptr;
          list->Add(new KyrSubdProjectionData(nullptr, named));
        }
        vertex->SetProjectionData(list);
      }

      vertex->AbsorbRedundantCuttings();

      KyrSubdArrayProjectionDataP* after = vertex->GetProjectionData();
      EXPECT_EQ(after != nullptr, row.listStays);
      std::vector<int> named;
      for (int i = 0; after && i < after->GetCount(); ++i) {
        ASSERT_NE((*after)[i], nullptr);
        int index = -9;
        for (int e = 0; e < 3; ++e)
          if ((*after)[i]->GetConfusedEdge() == edges[e]) index = e;
        named.push_back(index);
      }
      EXPECT_EQ(named, row.kept);
      for (KyrSubdConfusedEdge* edge : edges) {
        EXPECT_TRUE(KyrSubdOccurence::IsLive(edge)) << "no confused edge is touched";
        EXPECT_EQ(edge->GetProjectionResult(), vertex);
      }

      for (KyrSubdOccurence* made : {static_cast<KyrSubdOccurence*>(vertex),
                                     static_cast<KyrSubdOccurence*>(edges[0]),
                                     static_cast<KyrSubdOccurence*>(edges[1]),
                                     static_cast<KyrSubdOccurence*>(edges[2])})
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    }
    parameters->_GarbageCollector = nullptr;
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

// A record naming a live occurrence that is no confused edge makes the list broken: the engine
// internal error, and not one record goes, not even the dead one before it.
TEST(KyrSubdIVAbsorbRedundantTest, ARecordOfAnotherKind_IsRefusedBeforeAnythingGoes) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    auto* vertex = new KyrSubdIntersectionVertex;
    auto* other = new KyrSubdIntersectionVertex;
    KyrSubdOccurence* collected = new KyrSubdConfusedEdge;
    KyrSubdOccurence* dead = collected;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(collected);
    auto* list = new KyrSubdArrayProjectionDataP(2);
    list->Add(new KyrSubdProjectionData(nullptr, dead));
    list->Add(new KyrSubdProjectionData(nullptr, other));
    vertex->SetProjectionData(list);
    unsigned code = 0;
    try {
      vertex->AbsorbRedundantCuttings();
    } catch (const KyrSubdInternalError& error) {
      code = error.GetId();
    }
    EXPECT_EQ(code, 0x2000du);
    ASSERT_EQ(vertex->GetProjectionData(), list);
    EXPECT_EQ(list->GetCount(), 2);
    for (KyrSubdOccurence* made :
         {static_cast<KyrSubdOccurence*>(vertex), static_cast<KyrSubdOccurence*>(other)})
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(made);
    parameters->_GarbageCollector = nullptr;
  });
}
