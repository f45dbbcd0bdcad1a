// The carrier of a live operator's inputs to its agents: offset values per persistent face, and
// a copy that keeps working once the carrier it was copied from is gone.

#include <gtest/gtest.h>

#include <memory>

#include "KyrMathTransformation.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxJournalList.h"
#include "KyrRawColl.h"
#include "KyrTopOpInError.h"
#include "KyrtfoAgentInputDataCarrier.h"

namespace {

// Exercises the carrier through its setters and getters, with made-up addresses as face keys that
// are never dereferenced. The first test follows one face's offset values through refusal,
// storage, replacement and an error halfway through a list. The second fills a carrier, copies it,
// destroys the source and reads the copy, which shows what is duplicated and what is merely
// pointed to.
KyrRawColldouble Values(std::initializer_list<double> values) {
  KyrRawColldouble list;
  for (double v : values) list.Append(v);
  return list;
}

// Faces are keys only: any distinct addresses serve.
KyrPersistentFace* FaceKey(int i) { return reinterpret_cast<KyrPersistentFace*>(0x1000 + 16 * i); }

TEST(KyrtfoAgentInputDataCarrierTest, OffsetValues_RefusedEmptyReplacedAndNullFace) {
  KyrtfoAgentInputDataCarrier carrier;
  EXPECT_TRUE(carrier.EmptyOperator());
  EXPECT_EQ(carrier.GetInputBody(), nullptr);
  EXPECT_EQ(carrier.GetOffsetValues(FaceKey(1)), nullptr);
  KyrListPtrKyrPersistentFace faces;
  faces.Append(FaceKey(1));
  // An empty first list or an empty face list is refused by return code and stores nothing,
  // whereas a null face further down throws.
  EXPECT_EQ(carrier.SetPersistentFaceToOffsetValue(faces, Values({}), Values({1.0})), 0x80004005L);
  EXPECT_EQ(carrier.SetPersistentFaceToOffsetValue({}, Values({1.0}), Values({})), 0x80004005L);
  EXPECT_EQ(carrier.GetPersistentFaceToOffsetValue(), nullptr) << "nothing stored";
  EXPECT_FALSE(carrier.GetIsOffset());

  EXPECT_EQ(carrier.SetPersistentFaceToOffsetValue(faces, Values({1.0}), Values({})), 0)
      << "empty second values are accepted";
  EXPECT_EQ(carrier.SetPersistentFaceToOffsetValue(faces, Values({2.0, 3.0}), Values({4.0})), 0);
  // The result points to an array of two lists: index 0 holds the first values, index 1 the
  // second.
  KyrRawColldouble* pair = carrier.GetOffsetValues(FaceKey(1));
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair[0], Values({2.0, 3.0})) << "the second pair replaces the first";
  EXPECT_EQ(pair[1], Values({4.0}));
  EXPECT_EQ(carrier.GetPersistentFaceToOffsetValue()->Size(), 1);
  EXPECT_TRUE(carrier.GetIsOffset());

  // The faces are now 1, null, 2 and are handled in order. Face 1 already has its new value 5 when
  // the null throws, and face 2 is never reached, so a caller that catches the error is left with
  // a partial update.
  faces.Append(nullptr);
  faces.Append(FaceKey(2));
  EXPECT_THROW(carrier.SetPersistentFaceToOffsetValue(faces, Values({5.0}), Values({})),
               KyrTopOpInError);
  EXPECT_EQ(carrier.GetOffsetValues(FaceKey(1))[0], Values({5.0})) << "pairs before the error stay";
  EXPECT_EQ(carrier.GetOffsetValues(FaceKey(2)), nullptr);
}

TEST(KyrtfoAgentInputDataCarrierTest, CopyOwnsItsObjects) {
  auto carrier = std::make_unique<KyrtfoAgentInputDataCarrier>();
  KyrListPtrKyrPersistentFace faces;
  faces.Append(FaceKey(1));
  carrier->SetPersistentFaceToOffsetValue(faces, Values({1.5}), Values({2.5}));
  // The table, its transformation and the journal below are handed over to the carrier; the test
  // does not delete them.
  auto* transfos = new KyrOrxHashTableWithAssoc;
  transfos->Insert(FaceKey(1), new KyrMathTransformation);
  carrier->SetPersistentFaceToTransfo(transfos);
  carrier->SetGlobalTransformation(KyrMathTransformation());
  carrier->SetShellJournal(new KyrOrxJournalList);
  // Lives on the stack, and the lists hold only its address, so neither carrier may delete it. It
  // is declared before the copy and therefore outlives it.
  KyrMathTransformation instance;
  KyrListPtrKyrMathTransformation instances;
  instances.Append(&instance);
  carrier->SetInstanceTransformationList(instances);
  KyrListValShort numbers;
  numbers.Append(3);
  carrier->SetInstanceNumberList(numbers);
  carrier->SetInstanceNumberList(numbers);  // a held list is replaced
  carrier->SetLocalBuild(true);
  carrier->SetDeclarativeOpeMode(true);

  KyrtfoAgentInputDataCarrier copy(*carrier);
  // Fetched while both carriers exist, so the addresses can be compared; the same pointers are
  // then read after the source is destroyed, which works only if the copy has its own objects.
  KyrMathTransformation* copied = copy.GetTransfo(FaceKey(1));
  KyrRawColldouble* pair = copy.GetOffsetValues(FaceKey(1));
  EXPECT_NE(copied, carrier->GetTransfo(FaceKey(1)));
  EXPECT_NE(pair, carrier->GetOffsetValues(FaceKey(1)));
  EXPECT_NE(copy.GetShellJournal(), carrier->GetShellJournal());
  EXPECT_NE(copy.GetGlobalTransformation(), carrier->GetGlobalTransformation());
  carrier.reset();
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair[0], Values({1.5}));
  EXPECT_EQ(pair[1], Values({2.5}));
  ASSERT_NE(copy.GetInstanceTransformationList(), nullptr);
  // List indices start at 1. The list is the copy's own, but its entry is still the address of the
  // local transformation.
  EXPECT_EQ((*copy.GetInstanceTransformationList())[1], &instance) << "the same transformations";
  ASSERT_NE(copy.GetInstanceNumberList(), nullptr);
  EXPECT_EQ(copy.GetInstanceNumberList()->Size(), 1);
  EXPECT_NE(copy.GetShellJournal(), nullptr);
  EXPECT_TRUE(copy.GetLocalBuild());
  EXPECT_TRUE(copy.GetDeclarativeOpeMode());
  // No setter was called for this flag: storing the offset values turned it on, and the copy
  // carries it over.
  EXPECT_TRUE(copy.GetIsOffset());
}

}  // namespace
