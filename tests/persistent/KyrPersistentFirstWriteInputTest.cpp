// Whether an operator's inputs are written as on a first writing: read on the record object the
// writer holds on the stream; a stream without one is invalid internal data.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamRecordObject.h"
#include "KyrOrxnull.h"
#include "KyrPersistentExtTopOperator.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"

namespace {

class KyrPersistentFirstWriteInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxnullHooks::Reset();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrOrxStream stream_;
};

TEST_F(KyrPersistentFirstWriteInputTest, TheRecordObjectsFlagsSayWhetherInputsAreWrittenFirst) {
  KyrOrxObject* body = factory_.CreateBody(1, "")->GetImpl(0);
  struct Row {
    const char* what;
    bool written;
    bool again;
    bool first;
  };
  const Row rows[] = {
      {"inputs not written yet", false, false, true},
      {"not written yet, asked again", false, true, true},
      {"written already", true, false, false},
      {"written already, asked again", true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrOrxStreamRecordObject record{body, row.written, row.again};
    KyrOrxStreamRecordScope scope(stream_, record);
    EXPECT_EQ(KyrPersistentExtTopOperator_FirstWriteInput(stream_), row.first);
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// A record without its object still answers, after a null report; scopes nest and give the
// stream back its former record object, and none at all once the outer scope ends.
TEST_F(KyrPersistentFirstWriteInputTest, RecordWithoutObjectAndNestedScopes) {
  KyrOrxStreamRecordObject outer{factory_.CreateBody(1, "")->GetImpl(0), true, false};
  KyrOrxStreamRecordObject inner{nullptr, false, false};
  {
    KyrOrxStreamRecordScope outerScope(stream_, outer);
    {
      KyrOrxStreamRecordScope innerScope(stream_, inner);
      EXPECT_TRUE(KyrPersistentExtTopOperator_FirstWriteInput(stream_));
      EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
    }
    EXPECT_EQ(KyrOrxGetStreamRecordObject(stream_), &outer);
    EXPECT_FALSE(KyrPersistentExtTopOperator_FirstWriteInput(stream_));
    KyrOrxStream other;
    EXPECT_EQ(KyrOrxGetStreamRecordObject(other), nullptr);
  }
  EXPECT_EQ(KyrOrxGetStreamRecordObject(stream_), nullptr);
}

TEST_F(KyrPersistentFirstWriteInputTest, StreamWithoutRecordObject_IsInvalidInternalData) {
  bool invalid = false;
  try {
    KyrPersistentExtTopOperator_FirstWriteInput(stream_);
  } catch (KyrTopOpInError& error) {
    invalid = error.GetMessageId() == "TopOpInAllTopo_ERR_7505";
  }
  EXPECT_TRUE(invalid);
}

}  // namespace
