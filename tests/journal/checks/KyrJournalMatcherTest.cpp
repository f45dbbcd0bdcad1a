// The base of the journal matchers: its disposal deletes through the concrete matcher's
// destructor and forgets the pointer.

#include <gtest/gtest.h>

#include "KyrJournalMatcher.h"
#include "KyrTestOwedMembers.h"

namespace {

// A matcher that counts its destructions and answers the difference it was made with.
class CountingMatcher : public KyrJournalMatcher {
 public:
  explicit CountingMatcher(int* destroyed) : destroyed_(destroyed) {}
  ~CountingMatcher() override { ++*destroyed_; }
  int Match(const KyrOrxJournalList* reference, const KyrOrxJournalList* journal) override {
    differences_ = reference == journal ? 0 : 1;
    return differences_;
  }
  int GetNbDifferences() const override { return differences_; }

 private:
  int* destroyed_;
  int differences_ = 0;
};

class KyrJournalMatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_F(KyrJournalMatcherTest, Remove_DeletesThroughTheConcreteMatcherOnceAndForgetsIt) {
  int destroyed = 0;
  KyrJournalMatcher* matcher = new CountingMatcher(&destroyed);
  Remove(matcher);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(matcher, nullptr);
  Remove(matcher);  // already null: nothing to delete
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(matcher, nullptr);
}

}  // namespace
