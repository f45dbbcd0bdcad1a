// Streamable algorithm elements: the walk over a chain's streamable elements and the count of
// the inputs of the first run, and the persistent-context queries without persistent context.

#include <gtest/gtest.h>

#include "KyrOrxOutput.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrtfoChainMaster.h"
#include "KyrtfoStreamableAlgoElt.h"

namespace {

// The smallest concrete streamable element: it passes the initial flag to the base, and the flag
// decides whether the element is counted as an input of the first run.
class Streamable : public KyrtfoStreamableAlgoElt {
 public:
  Streamable(KyrtfoChainMaster* master, unsigned char initial)
      : KyrtfoStreamableAlgoElt(nullptr, master, initial) {}
  void WriteStreamableData(KyrOrxStream&) override { ++written; }
  void LoadStreamableData(KyrOrxStream&, KyrGeoFactory&, KyrPersistentOperator*) override {}
  // Lets a test trigger the context query from outside; the result is dropped because only the
  // error matters.
  void AskContext() { GetPersistentContext(); }
  int written = 0;
};

// Derives from the plain element base, not the streamable one, so it can interrupt a run of
// streamable elements in a chain.
class Plain : public KyrtfoAlgoElt {
 public:
  explicit Plain(KyrtfoChainMaster* master) : KyrtfoAlgoElt(nullptr, master) {}
  void DumpObj(KyrOrxOutput& out, short mode, short brief) override {
    KyrtfoAlgoElt::DumpObj(out, mode, brief);
  }
};

TEST(KyrtfoStreamableAlgoEltTest, InitialInputs_CountedWhileTheChainIsStreamable) {
  ForgetOwedMembersMet();
  // Declared before its elements, the master is destroyed after them. Each element joins the chain
  // through its constructor, so declaration order is chain order.
  KyrtfoChainMaster master(3, 1, "Input");
  Streamable a(&master, 1);
  Streamable b(&master, 0);
  Streamable c(&master, 1);
  // The flags are 1, 0 and 1, so the count is 2; b is passed over in the count but does not end
  // it.
  EXPECT_EQ(KyrtfoStreamableAlgoElt::GetCountOfInitialElement(&master), 2);
  // A null previous element starts the walk at the head of the chain.
  EXPECT_EQ(KyrtfoStreamableAlgoElt::Next(&master, nullptr), &a);
  EXPECT_EQ(KyrtfoStreamableAlgoElt::Next(&master, &b), &c);
  EXPECT_EQ(KyrtfoStreamableAlgoElt::Next(&master, &c), nullptr);
  EXPECT_EQ(a.GetAstfoStreamableAlgoElt(), &a);

  Plain stop(&master);
  // Its flag is 1, so a count that went past the plain element would give 3.
  Streamable after(&master, 1);
  EXPECT_EQ(KyrtfoStreamableAlgoElt::GetCountOfInitialElement(&master), 2)
      << "the count stops at the first element that is not streamable";
  EXPECT_EQ(KyrtfoStreamableAlgoElt::Next(&master, &c), nullptr) << "and so does the walk";
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrtfoStreamableAlgoEltTest, WithoutPersistentContext_TheInternalDataError) {
  KyrtfoChainMaster master(3, 1, "Input");
  Streamable element(&master, 0);
  try {
    element.AskContext();
    // Without this line, a query that threw nothing would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
    EXPECT_EQ(error.GetSourceLine(), 89);
  }
}

}  // namespace
