// The chain of a general extrusion primitive: its order and top extremities, their reversal and
// the extremities at the top and bottom of the feature. The primitives and the face-list
// association are only held by the chain here, never read: stand-in addresses are enough.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrGeneralHolePrimitive.h"
#include "KyrGeneralPadPocketPrimitive.h"
#include "KyrGeneralPrimitiveChain.h"
#include "KyrTestOwedMembers.h"

namespace {

using namespace kyr_features_test;

class KyrGeneralExtrusionPrimitiveTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  KyrGMLiveExtrusionPrimitive* Primitive(int i) {
    return reinterpret_cast<KyrGMLiveExtrusionPrimitive*>(&slots_[i]);
  }
  KyrOrxExtrPrimFaceListAssociation& Association() {
    return *reinterpret_cast<KyrOrxExtrPrimFaceListAssociation*>(&association_);
  }
  long slots_[4] = {};
  long association_ = 0;
};

TEST_F(KyrGeneralExtrusionPrimitiveTest, Chain_TopBottomAndReversal) {
  Chain<KyrGeneralPadPocketPrimitive> chain(Association());
  chain.AppendToChain(Primitive(1), kSupport);
  chain.AppendToChain(Primitive(2), kExit);
  chain.InsertAtTopOfChain(Primitive(0), kExit);
  ASSERT_EQ(chain.GetPrimitives().Size(), 3);
  EXPECT_EQ(chain.GetPrimitives()[1], Primitive(0));
  EXPECT_EQ(chain.GetPrimitives()[3], Primitive(2));
  // The top is the first entry, the bottom the opposite of the last one.
  EXPECT_EQ(chain.GetExtremityTypeAtTopOfGeneralHole(), kExit);
  EXPECT_EQ(chain.GetExtremityTypeAtBottomOfGeneralHole(), kSupport);

  const KyrListPtrKyrGMLiveExtrusionPrimitive primitives = chain.GetPrimitives();
  const KyrRawCollint tops = chain.GetTopExtremities();
  chain.ReverseTheOrderOfPrimitives();
  EXPECT_EQ(chain.GetPrimitives()[1], Primitive(2));
  EXPECT_EQ(chain.GetPrimitives()[3], Primitive(0));
  ASSERT_EQ(chain.GetTopExtremities().Size(), 3);
  EXPECT_EQ(chain.GetTopExtremities()[1], kSupport) << "the opposite of the former last entry";
  EXPECT_EQ(chain.GetTopExtremities()[2], kExit);
  EXPECT_EQ(chain.GetTopExtremities()[3], kSupport);
  EXPECT_EQ(chain.GetExtremityTypeAtTopOfGeneralHole(), kSupport);
  EXPECT_EQ(chain.GetExtremityTypeAtBottomOfGeneralHole(), kExit);
  chain.ReverseTheOrderOfPrimitives();
  EXPECT_EQ(chain.GetPrimitives(), primitives) << "reversing twice restores the chain";
  EXPECT_EQ(chain.GetTopExtremities(), tops);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGeneralExtrusionPrimitiveTest, ReverseAndValidate_OnlyWithRepairAndOnce) {
  // A pad-pocket chain of two primitives is valid as it stands: the reversed chain validates.
  Chain<KyrGeneralPadPocketPrimitive> chain(Association());
  chain.AppendToChain(Primitive(0), kSupport);
  chain.AppendToChain(Primitive(1), kSupport);
  EXPECT_FALSE(chain.ReverseTheOrderOfPrimitivesAndValidate(false));
  EXPECT_EQ(chain.GetPrimitives()[1], Primitive(0)) << "no reversal without repair";
  EXPECT_TRUE(chain.ReverseTheOrderOfPrimitivesAndValidate(true));
  EXPECT_EQ(chain.GetPrimitives()[1], Primitive(1));
  EXPECT_EQ(chain.GetTopExtremities()[1], kExit);
  EXPECT_TRUE(chain.ValidateAndFix(true));
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrGeneralExtrusionPrimitiveTest, EmptyListsAndEmptyCandidates) {
  Chain<KyrGeneralHolePrimitive> chain(Association());
  KyrListPtrKyrFace none;
  KyrListPtrKyrFace some;
  some.Append(nullptr);
  EXPECT_TRUE(chain.AreValidTransitionFaces(none, some)) << "an empty tested list is valid";
  EXPECT_FALSE(chain.IsFacePartOfGeneralHole(none, Primitive(0)));
  KyrGeneralPadPocketPrimitive& asPadPocket = *new Chain<KyrGeneralPadPocketPrimitive>(Association());
  EXPECT_FALSE(asPadPocket.IsFacePartOfGeneralHole(none, Primitive(0)));
  delete &asPadPocket;
  // No candidate, or only taken ones: no new primitive.
  KyrListPtrKyrGMLiveExtrusionPrimitive candidates;
  EXPECT_EQ(KyrGeneralHolePrimitive::GetNextGeneralHolePrimitive(candidates, nullptr, nullptr,
                                                                 Association()),
            nullptr);
  candidates.Append(nullptr);
  EXPECT_EQ(KyrGeneralPadPocketPrimitive::GetNextGeneralPadPocketPrimitive(
                candidates, nullptr, nullptr, Association()),
            nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
  // Without live body no group can hold the candidate: an empty chain takes it.
  candidates.Append(Primitive(2));
  std::unique_ptr<KyrGeneralHolePrimitive> taken(
      KyrGeneralHolePrimitive::GetNextGeneralHolePrimitive(candidates, nullptr, nullptr,
                                                           Association()));
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->GetPrimitives()[1], Primitive(2));
  EXPECT_EQ(taken->GetTopExtremities()[1], kSupport);
  EXPECT_EQ(candidates[2], nullptr) << "the entry it takes is cleared";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
