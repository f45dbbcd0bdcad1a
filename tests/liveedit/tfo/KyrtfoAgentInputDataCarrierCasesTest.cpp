// A new carrier of a live operator's inputs: up to date, empty, and without any transformation
// or offset values.

#include <gtest/gtest.h>

#include <cstdint>

#include "KyrtfoAgentInputDataCarrier.h"

namespace {

KyrPersistentFace* FaceKey(int i) {
  return reinterpret_cast<KyrPersistentFace*>(static_cast<uintptr_t>(0x1000 + 16 * i));
}

TEST(KyrtfoAgentInputDataCarrierCases, NewCarrier_UpToDateAndEmpty) {
  KyrtfoAgentInputDataCarrier carrier;
  EXPECT_TRUE(carrier.IsUpdated());
  EXPECT_TRUE(carrier.EmptyOperator());
  EXPECT_EQ(carrier.GetInputBody(), nullptr);
  for (int i : {1, 2}) {
    EXPECT_EQ(carrier.GetTransfo(FaceKey(i)), nullptr) << i;
    EXPECT_EQ(carrier.GetOffsetValues(FaceKey(i)), nullptr) << i;
  }
  EXPECT_EQ(carrier.GetTransfo(nullptr), nullptr);
}

}  // namespace
