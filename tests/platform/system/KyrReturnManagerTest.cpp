// The return manager of a call: the error a handler hands over reaches the caller when the call
// returns, with its own class; without one the call's status is answered.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrReturnManager.h"

namespace {

// A call whose handler hands `thrown` over to its return manager and then cleans up; `cleaned`
// tells that the cleanup ran before the error left the call.
template <class E>
long CallHandingOver(const E& thrown, bool& cleaned) {
  KyrReturnManager manager;
  try {
    KYR_THROW(thrown);
  } catch (const KyrError& error) {
    manager.SetError(error);
  }
  cleaned = true;
  return manager.Return(-1);
}

}  // namespace

TEST(KyrReturnManagerTest, NothingHandedOver_AnswersTheStatus) {
  KyrReturnManager manager;
  EXPECT_FALSE(manager.HasError());
  EXPECT_EQ(manager.Return(7), 7);
}

TEST(KyrReturnManagerTest, ErrorOfTheHandler_ReachesTheCallerWithItsClassAfterCleanup) {
  bool cleaned = false;
  try {
    CallHandingOver(KyrInputError("InputMessage_ERR_1", "KyrCatalog"), cleaned);
    FAIL() << "the error handed over did not reach the caller";
  } catch (const KyrInputError& error) {
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(error.GetMessageId(), "InputMessage_ERR_1");
    EXPECT_EQ(error.GetCatalog(), "KyrCatalog");
    EXPECT_NE(error.GetSourceFile(), nullptr);
  }
}

TEST(KyrReturnManagerTest, ErrorOutsideItsHandler_ReachesTheCallerAsItsPlatformPart) {
  KyrReturnManager manager;
  KyrInternalError error("InternalMessage_ERR_2", "KyrCatalog");
  error.AddParameter("Member");
  manager.SetError(error);
  EXPECT_TRUE(manager.HasError());
  try {
    manager.Return(0);
    FAIL() << "the error handed over did not reach the caller";
  } catch (const KyrError& raised) {
    EXPECT_EQ(raised.GetMessageId(), "InternalMessage_ERR_2");
    EXPECT_EQ(raised.GetParameters(), (std::vector<std::string>{"Member"}));
  }
  // Raised once: the manager forgets it.
  EXPECT_FALSE(manager.HasError());
  EXPECT_EQ(manager.Return(3), 3);
}

TEST(KyrReturnManagerTest, LaterError_ReplacesTheEarlierOne) {
  KyrReturnManager manager;
  manager.SetError(KyrError("First_ERR_1"));
  try {
    throw KyrInputError("Second_ERR_2");
  } catch (const KyrError& error) {
    manager.SetError(error);
  }
  EXPECT_THROW(manager.Return(0), KyrInputError);
}
