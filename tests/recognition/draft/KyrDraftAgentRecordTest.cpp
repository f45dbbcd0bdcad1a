// The record a draft agent writes, byte for byte, and the reversal of the cell manifolds a
// recognizer's run starts from.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrDraftManifoldCreator.h"
#include "KyrDraftRecognizer.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "live/KyrCellManifold.h"

namespace {

// The agent frame's record of an agent without contexts.
void WriteAgentFrame(KyrOrxStream& out) {
  out.WriteShort(4, "iVersion");
  out.WriteBoolean(false, "HasDeclarativeContext");
  out.WriteBoolean(false, "HasRecognizerContext");
  out.WriteShort(-1, "DeclarativeApplication");
}

std::vector<uint8_t> Streamed(const KyrDraftManifoldCreatorBase& agent) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  agent.Stream(out);
  return out.GetImpl()->TakeBytes();
}

// An agent with only a maximum angle writes no minimum-angle value: the presence flag false,
// then the maximum's flag and value.
TEST(KyrDraftAgentRecordTest, OnlyAMaximumAngle_WritesTheMinimumFlagFalseAndTheMaximum) {
  KyrDraftRecognizer agent;
  agent.SetMaximumAngle(0.35);
  KyrOrxStream expected;
  expected.GetImpl()->StartWriting();
  expected.WriteShort(2, "iVersion");
  WriteAgentFrame(expected);
  expected.WriteBoolean(false, "HasMinimumAngle");
  expected.WriteBoolean(true, "HasMaximumAngle");
  expected.WriteDouble(0.35, "MaximumAngle");
  EXPECT_EQ(Streamed(agent), expected.GetImpl()->TakeBytes());

  // The creator writes the same base record before its own draft.
  KyrDraftManifoldCreator creator(KyrLiveTypeDraftNeutralFitted, 0.125, KyrMathDirection(1, 0, 0));
  creator.SetMinimumAngle(0.0625);
  KyrOrxStream withDraft;
  withDraft.GetImpl()->StartWriting();
  withDraft.WriteShort(2, "iVersion");
  WriteAgentFrame(withDraft);
  withDraft.WriteBoolean(true, "HasMinimumAngle");
  withDraft.WriteDouble(0.0625, "MinimumAngle");
  withDraft.WriteBoolean(false, "HasMaximumAngle");
  withDraft.WriteShort(2, "DraftType");
  withDraft.WriteDouble(0.125, "Angle");
  for (double coordinate : {1.0, 0.0, 0.0}) withDraft.WriteDouble(coordinate, "PullingDir");
  EXPECT_EQ(Streamed(creator), withDraft.GetImpl()->TakeBytes());
}

// A version 1 record holds the maximum-angle fields only: nothing else is read, and a
// negative draft type comes back with its sign.
TEST(KyrDraftAgentRecordTest, VersionOneRecord_ReadsOnlyTheMaximumAngle) {
  KyrOrxnullHooks::Reset();
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(1, "iVersion");
  WriteAgentFrame(out);
  out.WriteBoolean(false, "HasMaximumAngle");
  out.WriteShort(-1, "DraftType");
  out.WriteDouble(0.5, "Angle");
  for (double coordinate : {0.0, 1.0, 0.0}) out.WriteDouble(coordinate, "PullingDir");
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrDraftManifoldCreator creator;
  creator.UnStream(in, nullptr, nullptr);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  double angle = 0.0;
  EXPECT_FALSE(creator.HasMinimumAngle(angle));
  EXPECT_FALSE(creator.HasMaximumAngle(angle));
  EXPECT_EQ(static_cast<int>(creator.GetDraftType()), -1);
  EXPECT_EQ(creator.GetAngle(), 0.5);
  EXPECT_EQ(creator.GetPullingDir(), KyrMathDirection(0, 1, 0));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The run reverses its list of cell manifolds in place: one stays, two swap, three keep the
// middle one.
TEST(KyrDraftAgentRecordTest, ReversalOfShortLists) {
  std::vector<int> marks(3);
  auto* a = reinterpret_cast<KyrCellManifold*>(&marks[0]);
  auto* b = reinterpret_cast<KyrCellManifold*>(&marks[1]);
  auto* c = reinterpret_cast<KyrCellManifold*>(&marks[2]);
  KyrListPtrKyrCellManifold one;
  one.Append(a);
  one.Reverse();
  ASSERT_EQ(one.Size(), 1);
  EXPECT_EQ(one[1], a);
  KyrListPtrKyrCellManifold two;
  two.Append(a);
  two.Append(b);
  two.Reverse();
  ASSERT_EQ(two.Size(), 2);
  EXPECT_EQ(two[1], b);
  EXPECT_EQ(two[2], a);
  KyrListPtrKyrCellManifold three;
  three.Append(a);
  three.Append(b);
  three.Append(c);
  three.Reverse();
  EXPECT_EQ(three[1], c);
  EXPECT_EQ(three[2], b);
  EXPECT_EQ(three[3], a);
}

}  // namespace
