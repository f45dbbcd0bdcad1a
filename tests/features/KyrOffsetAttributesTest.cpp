// The instances attributes and the offset attributes: the instances records, copies that own
// their lists and data, and the accessors the offset navigator and the offset carrier read.

#include <gtest/gtest.h>

#include <memory>

#include "KyrCloneManager.h"
#include "KyrDRepReferenceManager.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrInstancesManifoldAttribute.h"
#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrInstancesReferenceManifoldAttribute.h"
#include "KyrOffsetLateralFacesManifoldAttribute.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxOutput.h"

namespace {

// Exercises the instances and offset attributes by streaming, cloning, copying and assigning them.
// The first test writes three attributes into one byte sequence, compares it with a hand-written
// one, then reads it back in the same order. The second gives source and copy different contents,
// or compares their pointers, so that shared storage would show. Attributes made on the heap are
// kept in a holder that gives up one reference at scope end, and inner blocks use this to end a
// copy before its source is checked again.
template <class T>
struct Releaser {
  void operator()(T* attribute) const {
    if (attribute) attribute->Release();
  }
};
// Releasing instead of deleting fits attributes that count their references. One reference belongs
// in exactly one Held: a second holder on the same raw pointer would release it twice.
template <class T>
using Held = std::unique_ptr<T, Releaser<T>>;

// Appends in the order given, so a list can be written in place as an argument or as an expected
// value.
KyrListValShort Shorts(std::initializer_list<short> values) {
  KyrListValShort list;
  for (short value : values) list.Append(value);
  return list;
}

class KyrOffsetAttributesTest : public KyrFeatureNavigatorFixture {};

TEST_F(KyrOffsetAttributesTest, Instances_RecordsCastsAndClones) {
  Held<KyrInstancesManifoldAttribute> instance(new KyrInstancesManifoldAttribute(3));
  Held<KyrInstancesManifoldSpecificationAttribute> specification(
      new KyrInstancesManifoldSpecificationAttribute(4));
  Held<KyrInstancesReferenceManifoldAttribute> reference(
      new KyrInstancesReferenceManifoldAttribute);
  std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
    instance->Stream(out);
    specification->Stream(out);
    reference->Stream(out);
  });
  // Each record is a short 1 followed by the number, so the instance gives 1, 3 and the
  // specification 1, 4. The expected bytes go through Record as well, which puts the same framing
  // around both sides.
  std::vector<uint8_t> expected = Record([](KyrOrxStream& out) {
    out.WriteShort(1, "");
    out.WriteShort(3, "");
    out.WriteShort(1, "");
    out.WriteShort(4, "");
  });
  EXPECT_EQ(bytes, expected) << "the reference attribute has no record";
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  // The content sits between two long markers, and the first must be taken off before any record
  // is read.
  in.ReadLong(marker, "");
  Held<KyrInstancesManifoldAttribute> readInstance(new KyrInstancesManifoldAttribute);
  Held<KyrInstancesManifoldSpecificationAttribute> readSpecification(
      new KyrInstancesManifoldSpecificationAttribute);
  // The two records have the same shape, so they must be read in the order they were written. In
  // the other order the numbers 3 and 4 would change places.
  readInstance->UnStream(in);
  readSpecification->UnStream(in);
  in.ReadLong(marker, "");
  in.GetImpl()->CloseFactoryForRead();
  // The closing marker comes out as -2 only if both reads consumed exactly what was written. A
  // short too few or too many would shift it.
  EXPECT_EQ(marker, -2);
  EXPECT_EQ(readInstance->GetInstanceNumber(), 3);
  EXPECT_EQ(readSpecification->GetNumberOfInstances(), 4);

  // Each cast answers with the object itself for its own kind and with null for another kind, so a
  // caller can tell the kinds apart by testing the result.
  EXPECT_EQ(instance->GetAsInstancesManifoldAttribute(), instance.get());
  EXPECT_EQ(instance->GetAsInstancesManifoldSpecificationAttribute(), nullptr);
  EXPECT_EQ(specification->GetAsInstancesManifoldSpecificationAttribute(), specification.get());
  EXPECT_EQ(reference->GetAsInstancesReferenceManifoldAttribute(), reference.get());
  EXPECT_EQ(reference->GetAsInstancesManifoldAttribute(), nullptr);
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  // Clone returns the base type, so the number is reached through the cast. The assertion stops
  // the test before a null cast would be dereferenced.
  Held<KyrManifoldAttribute> clone(specification->Clone(manager));
  ASSERT_NE(clone->GetAsInstancesManifoldSpecificationAttribute(), nullptr);
  EXPECT_EQ(clone->GetAsInstancesManifoldSpecificationAttribute()->GetNumberOfInstances(), 4);
  Held<KyrManifoldAttribute> instanceClone(instance->Clone(manager));
  EXPECT_EQ(instanceClone->GetAsInstancesManifoldAttribute()->GetInstanceNumber(), 3);
  KyrOrxOutput out;
  specification->Dump(out);
  EXPECT_NE(out.GetText().find(" _NbInstances:4, \n"), std::string::npos) << out.GetText();
  int r = 0, g = 0, b = 0;
  instance->GetColor(r, g, b);
  EXPECT_EQ(g, 8);
  // The variables are reused, so 3 also shows that this call overwrote the 8 left by the previous
  // one.
  specification->GetColor(r, g, b);
  EXPECT_EQ(g, 3);
}

TEST_F(KyrOffsetAttributesTest, Offset_CopiesOwnTheirListsAndData) {
  // Skin: the number is also the instance number; a copy has its own reserve list.
  Held<KyrOffsetManifoldAttribute> skin(new KyrOffsetManifoldAttribute(2));
  EXPECT_EQ(skin->GetSkinNumber(), 2);
  EXPECT_EQ(skin->GetInstanceNumber(), 2);
  EXPECT_FALSE(skin->IsNullOffset());
  EXPECT_EQ(skin->GetOffsetValue(), 0.0);
  skin->SetOffsetValue(1.5);
  // The list starts with 9 in it. A size of 0 afterwards shows that the getter empties the
  // caller's list even when it has nothing to put there.
  KyrListValShort reserve = Shorts({9});
  skin->GetReserveList(reserve);
  EXPECT_EQ(reserve.Size(), 0) << "no reserve list yet";
  skin->SetReserveList(Shorts({1, 2}));
  {
    // The copy is given {7} and released at the end of this block. Were the reserve list shared,
    // the source read below would no longer hold {1, 2}.
    Held<KyrOffsetManifoldAttribute> copy(new KyrOffsetManifoldAttribute(*skin));
    EXPECT_EQ(copy->GetOffsetValue(), 1.5);
    EXPECT_EQ(copy->GetInstanceNumber(), 2);
    copy->SetReserveList(Shorts({7}));
  }
  skin->GetReserveList(reserve);
  EXPECT_EQ(reserve, Shorts({1, 2}));
  EXPECT_EQ(skin->GetAsOffsetManifoldAttribute(), skin.get());
  // The skin also answers as an instances attribute, with the same pointer, so code that knows
  // only instances can read its number.
  EXPECT_EQ(skin->GetAsInstancesManifoldAttribute(), skin.get());

  // Reference: a copy has its own list of references.
  Held<KyrOffsetReferenceManifoldAttribute> reference(
      new KyrOffsetReferenceManifoldAttribute(Cms({0, 1}), true, -2.0));
  // The null-offset flag is stored apart from the value: it is true here although the offset is
  // -2.0.
  EXPECT_TRUE(reference->IsNullOffset());
  EXPECT_FALSE(reference->IsActiveOffsetValue());
  // Set before copying, because the flag starts false and a copy that lost it would otherwise look
  // right.
  reference->SetIsActiveOffsetValue(true);
  Held<KyrOffsetReferenceManifoldAttribute> copy(
      new KyrOffsetReferenceManifoldAttribute(*reference));
  EXPECT_TRUE(copy->IsActiveOffsetValue());
  EXPECT_EQ(copy->GetOffsetValue(), -2.0);
  *copy = KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 3.0);
  KyrListPtrKyrCellManifold references = Cms({3});
  EXPECT_EQ(reference->GetReferenceCellManifolds(references), 0);
  EXPECT_EQ(references, Cms({0, 1})) << "the list is emptied, then the source's references";
  // The temporary assigned to the copy is gone by now, so {4} comes from a list the copy holds
  // itself. The source still giving {0, 1} shows that the assignment did not write through to it.
  EXPECT_EQ(copy->GetReferenceCellManifolds(references), 0);
  EXPECT_EQ(references, Cms({4}));

  // Specification: copies of the value lists, the data and the reference manager.
  auto* data = new KyrListPtrKyrManifoldAttribute;
  // The test puts no holder on these attributes. They are left to the specification once the lists
  // are set on it, and stay reachable through the raw pointers.
  data->Append(new KyrOffsetManifoldAttribute(1));
  auto* refs = new KyrListPtrKyrManifoldAttribute;
  refs->Append(new KyrOffsetReferenceManifoldAttribute(Cms({2}), false, 0.5));
  Held<KyrOffsetManifoldSpecificationAttribute> specification(
      new KyrOffsetManifoldSpecificationAttribute(2, Shorts({1}), Shorts({2, 3})));
  EXPECT_EQ(specification->GetNumberOfSkins(), 2);
  EXPECT_EQ(specification->GetNumberOfInstances(), 2);
  specification->SetDesactivatedSkinsData(data);
  specification->SetRefCMData(refs);
  specification->SetReferenceManager(new KyrDRepReferenceManager);
  specification->SetContextType(5);
  {
    // The second specification lives only in this block, so its release is over before the
    // source's data is examined below.
    Held<KyrOffsetManifoldSpecificationAttribute> other(
        new KyrOffsetManifoldSpecificationAttribute(*specification));
    ASSERT_NE(other->GetDesactivatedSkinsData(), nullptr);
    EXPECT_NE(other->GetDesactivatedSkinsData(), data);
    // These lists count from 1, so [1] is the first and only attribute. Comparing the elements as
    // well as the lists rules out a new list that holds the old attributes.
    EXPECT_NE((*other->GetDesactivatedSkinsData())[1], (*data)[1]) << "attributes copied";
    ASSERT_NE(other->GetRefCMData(), nullptr);
    EXPECT_NE((*other->GetRefCMData())[1], (*refs)[1]);
    EXPECT_NE(other->GetReferenceManager(), specification->GetReferenceManager());
    EXPECT_EQ(*other->GetSecondValueList(), Shorts({2, 3}));
    EXPECT_EQ(other->GetContextType(), 5);
  }
  EXPECT_EQ((*data)[1]->GetRefCount(), 1u) << "the copy released only its own attributes";
  ASSERT_NE((*data)[1]->GetAsOffsetManifoldAttribute(), nullptr);
  EXPECT_EQ((*data)[1]->GetAsOffsetManifoldAttribute()->GetSkinNumber(), 1);
  Held<KyrOffsetManifoldSpecificationAttribute> bare(
      new KyrOffsetManifoldSpecificationAttribute(3));
  // With only a number given, the lists are null and not empty, so a caller must test the pointer
  // before using it.
  EXPECT_EQ(bare->GetFirstValueList(), nullptr);
  EXPECT_EQ(bare->GetDesactivatedSkinsData(), nullptr);

  Held<KyrOffsetLateralFacesManifoldAttribute> lateral(
      new KyrOffsetLateralFacesManifoldAttribute(2));
  Held<KyrOffsetLateralFacesManifoldAttribute> lateralCopy(
      new KyrOffsetLateralFacesManifoldAttribute(*lateral));
  EXPECT_EQ(lateralCopy->GetLateralFacesType(), 2);
  EXPECT_EQ(lateral->GetAsOffsetLateralFacesManifoldAttribute(), lateral.get());
}

}  // namespace
