// The integrity switches by checker name, and the table of graph nodes taking another table's
// nodes in that table's order.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "KyrEnvironment.h"
#include "KyrtfoGraphNodeHashTable.h"
#include "KyrtfoIntegrity.h"

namespace {

// The integrity settings read with `active` and `filter` (null: unset); the environment and the
// settings are restored at the end of the test.
class KyrtfoIntegrityCases : public ::testing::Test {
 protected:
  void TearDown() override {
    ::unsetenv("KyrtfoIntegrityChecker");
    ::unsetenv("KyrtfoIntegritySubChecker");
    KyrOrxDebugAvailableHooks::Force(-1);
    KyrtfoIntegrityHooks::Reload();
  }
  static void Load(const char* active, const char* filter) {
    if (active) {
      ::setenv("KyrtfoIntegrityChecker", active, 1);
    } else {
      ::unsetenv("KyrtfoIntegrityChecker");
    }
    if (filter) {
      ::setenv("KyrtfoIntegritySubChecker", filter, 1);
    } else {
      ::unsetenv("KyrtfoIntegritySubChecker");
    }
    KyrOrxDebugAvailableHooks::Force(1);
    KyrtfoIntegrityHooks::Reload();
  }
};

TEST_F(KyrtfoIntegrityCases, ActiveByName) {
  const struct {
    const char* label;
    const char* active;
    const char* filter;
    const char* checker;
    bool expected;
  } rows[] = {
      {"off, no filter", nullptr, nullptr, "LiveBodyChecker", false},
      {"off, its filter", nullptr, "LiveBodyChecker", "LiveBodyChecker", false},
      {"on, no filter", "1", nullptr, "AnyChecker", true},
      {"on, its filter", "1", "LiveBodyChecker", "LiveBodyChecker", true},
      {"on, another name", "1", "LiveBodyChecker", "RunCreateManifolds", false},
      {"on, the name in lower case", "1", "LiveBodyChecker", "livebodychecker", false},
  };
  for (const auto& row : rows) {
    Load(row.active, row.filter);
    EXPECT_EQ(IsIntegrityActive(row.checker, ""), row.expected) << row.label;
  }
}

KyrtfoGraphNode* Node(int i) {
  return reinterpret_cast<KyrtfoGraphNode*>(static_cast<uintptr_t>(0x1000 + 16 * i));
}

TEST(KyrtfoGraphNodeHashTableCases, InsertOfATable_TheGivingTablesOrder) {
  KyrtfoGraphNodeHashTable giving, taking;
  giving.Insert(Node(2));
  giving.Insert(Node(1));
  giving.Insert(Node(4));
  taking.Insert(Node(3));
  taking.Insert(&giving);
  ASSERT_EQ(taking.Size(), 4);
  EXPECT_EQ(taking.Get(0), Node(3));
  EXPECT_EQ(taking.Get(1), Node(2));
  EXPECT_EQ(taking.Get(2), Node(1));
  EXPECT_EQ(taking.Get(3), Node(4));
}

}  // namespace
