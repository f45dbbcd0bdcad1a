// The instances attributes and the offset attributes: the instances records, copies that own
// their lists and data, and the accessors the offset navigator and the offset carrier read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <set>
#include <vector>

#include "KyrBody.h"
#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCloneManager.h"
#include "KyrDRepReferenceManager.h"
#include "KyrDatumManifold.h"
#include "KyrDomain.h"
#include "KyrFeatureImages.h"
#include "features/KyrFeatureNavigatorTestSupport.h"
#include "KyrInstancesManifoldAttribute.h"
#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrInstancesReferenceManifoldAttribute.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxnull.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOffsetLateralFacesManifoldAttribute.h"
#include "KyrOffsetManifoldAttribute.h"
#include "KyrOffsetManifoldDefinitionAttribute.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTopData.h"
#include "KyrTestBrep.h"
#include "KyrTopOpInError.h"
#include "KyrTransfoManager.h"
#include "live/KyrManifoldValue.h"

namespace {

// Checks the attributes of instances and offsets through their whole life: construction, copy,
// clone, streaming, dump, equivalence, move, parameters, links and navigation. Each test builds
// attributes on the box of the shared fixture, wraps the ones it owns in Held so that they last
// until the end of the scope, then compares what the getters answer with values that differ from
// the defaults. Record and RecordAt turn an attribute into bytes and ReadAttributeBack fills a
// default-built one from them, so a lost field shows up as its default. Cms picks cell manifolds
// of the box by zero-based index, while the Kyr lists themselves are read from index 1. Several
// getters receive a list that already has content, to prove that they empty it first.
template <class T>
using Held = KyrHeldAttribute<T>;

// Builds the list by appending in the order given, duplicates included, so that an expected list
// can be written in place and compared by value. An empty brace list gives an empty list.
KyrListValShort Shorts(std::initializer_list<short> values) {
  KyrListValShort list;
  for (short value : values) list.Append(value);
  return list;
}

// The shared box, its records and their reading back.
class KyrOffsetAttributesTest : public KyrFeatureNavigatorFixture {};

// Writes three attributes one after the other into a single stream and reads two of them back,
// because an attribute that consumed too much or too little would spoil the one behind it. The
// casts, clones, dump and colours are then checked on the same objects.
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
  // Both records are two shorts, a version and then the number, so the expected sequence is 1, 3
  // for the instance and 1, 4 for the specification. Nothing follows for the third attribute.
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
  // The stream holds a long in front of the records and another behind them, and the same variable
  // takes both. Finding -2 in it at the end shows that the two UnStream calls stopped exactly
  // where their records end.
  int32_t marker = 0;
  in.ReadLong(marker, "");
  Held<KyrInstancesManifoldAttribute> readInstance(new KyrInstancesManifoldAttribute);
  Held<KyrInstancesManifoldSpecificationAttribute> readSpecification(
      new KyrInstancesManifoldSpecificationAttribute);
  // The reading order has to be the writing order: the two records have the same layout and
  // nothing in them names the attribute. Swapped calls would read without complaint and exchange
  // the numbers 3 and 4.
  readInstance->UnStream(in);
  readSpecification->UnStream(in);
  in.ReadLong(marker, "");
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(marker, -2);
  EXPECT_EQ(readInstance->GetInstanceNumber(), 3);
  EXPECT_EQ(readSpecification->GetNumberOfInstances(), 4);

  // A GetAs call answers the object itself when the kind fits and null otherwise, so it serves
  // both as a type test and as a cast. The specification and the reference are kinds beside the
  // instance, not special cases of it.
  EXPECT_EQ(instance->GetAsInstancesManifoldAttribute(), instance.get());
  EXPECT_EQ(instance->GetAsInstancesManifoldSpecificationAttribute(), nullptr);
  EXPECT_EQ(specification->GetAsInstancesManifoldSpecificationAttribute(), specification.get());
  EXPECT_EQ(reference->GetAsInstancesReferenceManifoldAttribute(), reference.get());
  EXPECT_EQ(reference->GetAsInstancesManifoldAttribute(), nullptr);
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  Held<KyrManifoldAttribute> clone(specification->Clone(manager));
  ASSERT_NE(clone->GetAsInstancesManifoldSpecificationAttribute(), nullptr);
  EXPECT_EQ(clone->GetAsInstancesManifoldSpecificationAttribute()->GetNumberOfInstances(), 4);
  Held<KyrManifoldAttribute> instanceClone(instance->Clone(manager));
  EXPECT_EQ(instanceClone->GetAsInstancesManifoldAttribute()->GetInstanceNumber(), 3);
  KyrOrxOutput out;
  specification->Dump(out);
  // Only the line with the number is searched for, so the rest of the dump can change without
  // breaking this test.
  EXPECT_NE(out.GetText().find(" _NbInstances:4, \n"), std::string::npos) << out.GetText();
  int r = 0, g = 0, b = 0;
  instance->GetColor(r, g, b);
  EXPECT_EQ(g, 8);
  specification->GetColor(r, g, b);
  EXPECT_EQ(g, 3);
}

// The version of an instances record is read and not checked: the number is stored whatever it.
TEST_F(KyrOffsetAttributesTest, Instances_RecordOfAnotherVersionStillGivesItsNumber) {
  // The three versions lie above, at and below zero, and none is the 1 that Stream writes. The
  // numbers 5 and 6 differ, so a mix-up of the two records would also be noticed.
  for (short version : {short(7), short(0), short(-3)}) {
    const std::vector<uint8_t> bytes = Record([&](KyrOrxStream& out) {
      out.WriteShort(version, "");
      out.WriteShort(5, "");
      out.WriteShort(version, "");
      out.WriteShort(6, "");
    });
    Held<KyrInstancesManifoldAttribute> instance(new KyrInstancesManifoldAttribute);
    Held<KyrInstancesManifoldSpecificationAttribute> specification(
        new KyrInstancesManifoldSpecificationAttribute);
    // The count is compared with its value just before the read instead of with zero, so whatever
    // earlier code added to it does not matter.
    const long reports = KyrOrxnullHooks::Count();
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    int32_t marker = 0;
    in.ReadLong(marker, "");
    instance->UnStream(in);
    specification->UnStream(in);
    in.ReadLong(marker, "");
    in.GetImpl()->CloseFactoryForRead();
    EXPECT_EQ(marker, -2) << version;
    EXPECT_EQ(KyrOrxnullHooks::Count(), reports) << version;
    EXPECT_EQ(instance->GetInstanceNumber(), 5) << version;
    EXPECT_EQ(specification->GetNumberOfInstances(), 6) << version;
  }
}

// Covers the copy constructors and the assignment. Each part changes or destroys the copy and then
// looks at the source again, which would expose a list or an attribute shared between the two.
TEST_F(KyrOffsetAttributesTest, Offset_CopiesOwnTheirListsAndData) {
  // Skin: the number is also the instance number; a copy has its own reserve list.
  Held<KyrOffsetManifoldAttribute> skin(new KyrOffsetManifoldAttribute(2));
  EXPECT_EQ(skin->GetSkinNumber(), 2);
  EXPECT_EQ(skin->GetInstanceNumber(), 2);
  EXPECT_FALSE(skin->IsNullOffset());
  EXPECT_EQ(skin->GetOffsetValue(), 0.0);
  skin->SetOffsetValue(1.5);
  // The list starts with a 9 so that the size of 0 afterwards proves that GetReserveList empties
  // it, even when the attribute has no reserve list to give.
  KyrListValShort reserve = Shorts({9});
  skin->GetReserveList(reserve);
  EXPECT_EQ(reserve.Size(), 0) << "no reserve list yet";
  skin->SetReserveList(Shorts({1, 2}));
  {
    // The copy lives in its own scope: it gets the list 7 and is destroyed before the source is
    // asked again. If both shared one list, the source would now answer 7 or read freed memory
    // instead of 1, 2.
    Held<KyrOffsetManifoldAttribute> copy(new KyrOffsetManifoldAttribute(*skin));
    EXPECT_EQ(copy->GetOffsetValue(), 1.5);
    EXPECT_EQ(copy->GetInstanceNumber(), 2);
    copy->SetReserveList(Shorts({7}));
  }
  skin->GetReserveList(reserve);
  EXPECT_EQ(reserve, Shorts({1, 2}));
  EXPECT_EQ(skin->GetAsOffsetManifoldAttribute(), skin.get());
  EXPECT_EQ(skin->GetAsInstancesManifoldAttribute(), skin.get());

  // Reference: a copy has its own list of references.
  Held<KyrOffsetReferenceManifoldAttribute> reference(
      new KyrOffsetReferenceManifoldAttribute(Cms({0, 1}), true, -2.0));
  EXPECT_TRUE(reference->IsNullOffset());
  EXPECT_FALSE(reference->IsActiveOffsetValue());
  reference->SetIsActiveOffsetValue(true);
  Held<KyrOffsetReferenceManifoldAttribute> copy(
      new KyrOffsetReferenceManifoldAttribute(*reference));
  EXPECT_TRUE(copy->IsActiveOffsetValue());
  EXPECT_EQ(copy->GetOffsetValue(), -2.0);
  *copy = KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 3.0);
  // The right side of the assignment above is a temporary that is already gone here, so the copy
  // can only answer cell manifold 4 if it holds its own list. The source must still answer 0 and
  // 1, which shows that the assignment did not reach through to it.
  KyrListPtrKyrCellManifold references = Cms({3});
  EXPECT_EQ(reference->GetReferenceCellManifolds(references), 0);
  EXPECT_EQ(references, Cms({0, 1})) << "the list is emptied, then the source's references";
  EXPECT_EQ(copy->GetReferenceCellManifolds(references), 0);
  EXPECT_EQ(references, Cms({4}));

  // Specification: copies of the value lists, the data and the reference manager.
  auto* data = new KyrListPtrKyrManifoldAttribute;
  // The list and the attribute in it are allocated here and handed to the specification below. The
  // test deletes neither, and keeps the raw pointers only to compare them with what the copy
  // holds.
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
    Held<KyrOffsetManifoldSpecificationAttribute> other(
        new KyrOffsetManifoldSpecificationAttribute(*specification));
    // Different list pointers alone would not be enough: two lists could still share the
    // attributes in them. The first entries are therefore compared by address too, and both must
    // differ.
    ASSERT_NE(other->GetDesactivatedSkinsData(), nullptr);
    EXPECT_NE(other->GetDesactivatedSkinsData(), data);
    EXPECT_NE((*other->GetDesactivatedSkinsData())[1], (*data)[1]) << "attributes copied";
    ASSERT_NE(other->GetRefCMData(), nullptr);
    EXPECT_NE((*other->GetRefCMData())[1], (*refs)[1]);
    EXPECT_NE(other->GetReferenceManager(), specification->GetReferenceManager());
    EXPECT_EQ(*other->GetSecondValueList(), Shorts({2, 3}));
    EXPECT_EQ(other->GetContextType(), 5);
  }
  // This runs after the copy has been destroyed. A count of 1 means that the copy neither kept an
  // extra reference to the source's attribute nor released one that was not its own.
  EXPECT_EQ((*data)[1]->GetRefCount(), 1u) << "the copy released only its own attributes";
  ASSERT_NE((*data)[1]->GetAsOffsetManifoldAttribute(), nullptr);
  EXPECT_EQ((*data)[1]->GetAsOffsetManifoldAttribute()->GetSkinNumber(), 1);
  Held<KyrOffsetManifoldSpecificationAttribute> bare(
      new KyrOffsetManifoldSpecificationAttribute(3));
  // Without value lists in the constructor the getter answers a null pointer and not an empty
  // list, so callers have to test the pointer before they use it.
  EXPECT_EQ(bare->GetFirstValueList(), nullptr);
  EXPECT_EQ(bare->GetDesactivatedSkinsData(), nullptr);

  Held<KyrOffsetLateralFacesManifoldAttribute> lateral(
      new KyrOffsetLateralFacesManifoldAttribute(2));
  Held<KyrOffsetLateralFacesManifoldAttribute> lateralCopy(
      new KyrOffsetLateralFacesManifoldAttribute(*lateral));
  EXPECT_EQ(lateralCopy->GetLateralFacesType(), 2);
  EXPECT_EQ(lateral->GetAsOffsetLateralFacesManifoldAttribute(), lateral.get());
}

// The records of the four offset attributes, at the current stream level and below it (1696),
// written and read back.
TEST_F(KyrOffsetAttributesTest, Records_CurrentAndOlderVersionsReadBack) {
  // Pairs a stream level with whether the current records are expected at it. The flag drives
  // every expectation below that depends on the level, so a new level needs only a new row.
  struct Row {
    int level;
    bool current;
  };
  // The first two levels write the current records, and 1600 lies below the limit and writes the
  // older ones. The second row sits on the level named for the offset records, so it covers the
  // first level at which they are current.
  for (const Row& row : {Row{kKyrOrxStreamLevelDRepLabels, true},
                         Row{kKyrOrxStreamLevelOffsetRecords, true}, Row{1600, false}}) {
    SCOPED_TRACE(row.level);
    // Skin: the number and the reserve list; the older version keeps the places of three
    // former fields.
    Held<KyrOffsetManifoldAttribute> skin(new KyrOffsetManifoldAttribute(2));
    skin->SetReserveList(Shorts({4, -5}));
    skin->SetOffsetValue(1.5);
    const std::vector<uint8_t> skinBytes =
        RecordAt(row.level, [&](KyrOrxStream& out) { skin->Stream(out); });
    // The expected bytes are written by hand through RecordAt at the same level, so both sides get
    // the same framing. At a current level the fields are 1, 2, 1, the count 2, then 4 and -5. At
    // 1600 the first field is 0 and a short, a double and a short, all zero, stand between the
    // skin number and the list.
    EXPECT_EQ(skinBytes, RecordAt(row.level, [&](KyrOrxStream& out) {
                out.WriteShort(row.current ? 1 : 0, "");
                out.WriteShort(2, "");
                if (!row.current) {
                  out.WriteShort(0, "");
                  out.WriteDouble(0.0, "");
                  out.WriteShort(0, "");
                }
                out.WriteShort(1, "");
                out.WriteULong(2, "");
                out.WriteShort(4, "");
                out.WriteShort(-5, "");
              }));
    Held<KyrOffsetManifoldAttribute> skinRead(new KyrOffsetManifoldAttribute);
    ReadAttributeBack(skinBytes, *skinRead);
    EXPECT_EQ(skinRead->GetSkinNumber(), 2);
    // The constructor sets both numbers to 2, but reading fills only the skin number. After a read
    // the two getters therefore disagree, 2 against 0, and code that works on attributes from a
    // stream has to ask for the skin number.
    EXPECT_EQ(skinRead->GetInstanceNumber(), 0) << "the base's number is not in the record";
    EXPECT_EQ(skinRead->GetOffsetValue(), 0.0) << "the offset value is not in the record";
    KyrListValShort reserve;
    skinRead->GetReserveList(reserve);
    EXPECT_EQ(reserve, Shorts({4, -5}));

    // Reference: its cell manifolds, and from the current version on its null flag and value.
    Held<KyrOffsetReferenceManifoldAttribute> reference(
        new KyrOffsetReferenceManifoldAttribute(Cms({1, 3}), true, -2.5));
    Held<KyrOffsetReferenceManifoldAttribute> referenceRead(
        new KyrOffsetReferenceManifoldAttribute);
    // The flag true and the value -2.5 both differ from what a default-built reference holds. At
    // level 1600 they are not in the record, so the reader keeps false and 0.0 while the cell
    // manifolds 1 and 3 still arrive.
    ReadAttributeBack(RecordAt(row.level, [&](KyrOrxStream& out) { reference->Stream(out); }),
                      *referenceRead);
    KyrListPtrKyrCellManifold references;
    referenceRead->GetReferenceCellManifolds(references);
    EXPECT_EQ(references, Cms({1, 3}));
    EXPECT_EQ(referenceRead->IsNullOffset(), row.current);
    EXPECT_EQ(referenceRead->GetOffsetValue(), row.current ? -2.5 : 0.0);
    // The list still holds 4 and -5 from the skin above, so a size of 0 again depends on the
    // getter emptying it.
    referenceRead->GetReserveList(reserve);
    EXPECT_EQ(reserve.Size(), 0);

    // Specification: the value lists, the data lists with their attributes' records, the
    // reference manager, and from the current version on the context type.
    Held<KyrOffsetManifoldSpecificationAttribute> specification(
        new KyrOffsetManifoldSpecificationAttribute(2, Shorts({1}), Shorts({2, 3})));
    auto* data = new KyrListPtrKyrManifoldAttribute;
    data->Append(new KyrOffsetManifoldAttribute(7));
    // A null entry is a legal member of the data list. It has to come back as null in second
    // place, so that the entries keep their positions: two were written and two are read, the
    // first with skin number 7.
    data->Append(nullptr);
    specification->SetDesactivatedSkinsData(data);
    auto* refs = new KyrListPtrKyrManifoldAttribute;
    refs->Append(new KyrOffsetReferenceManifoldAttribute(Cms({2}), false, 0.5));
    specification->SetRefCMData(refs);
    specification->SetReferenceManager(new KyrDRepReferenceManager);
    specification->SetContextType(5);
    Held<KyrOffsetManifoldSpecificationAttribute> specificationRead(
        new KyrOffsetManifoldSpecificationAttribute);
    // The attributes inside the two data lists are streamed as part of this record, at the same
    // level. The nested skin and reference therefore go through their own older or current layout
    // as well.
    ReadAttributeBack(RecordAt(row.level, [&](KyrOrxStream& out) { specification->Stream(out); }),
                      *specificationRead);
    EXPECT_EQ(specificationRead->GetNumberOfSkins(), 2);
    ASSERT_NE(specificationRead->GetFirstValueList(), nullptr);
    EXPECT_EQ(*specificationRead->GetFirstValueList(), Shorts({1}));
    ASSERT_NE(specificationRead->GetSecondValueList(), nullptr);
    EXPECT_EQ(*specificationRead->GetSecondValueList(), Shorts({2, 3}));
    const KyrListPtrKyrManifoldAttribute* readData = specificationRead->GetDesactivatedSkinsData();
    ASSERT_NE(readData, nullptr);
    ASSERT_EQ(readData->Size(), 2);
    ASSERT_NE((*readData)[1], nullptr);
    ASSERT_NE((*readData)[1]->GetAsOffsetManifoldAttribute(), nullptr);
    EXPECT_EQ((*readData)[1]->GetAsOffsetManifoldAttribute()->GetSkinNumber(), 7);
    EXPECT_EQ((*readData)[2], nullptr);
    const KyrListPtrKyrManifoldAttribute* readRefs = specificationRead->GetRefCMData();
    ASSERT_NE(readRefs, nullptr);
    ASSERT_EQ(readRefs->Size(), 1);
    ASSERT_NE((*readRefs)[1]->GetAsOffsetReferenceManifoldAttribute(), nullptr);
    (*readRefs)[1]->GetAsOffsetReferenceManifoldAttribute()->GetReferenceCellManifolds(references);
    EXPECT_EQ(references, Cms({2}));
    EXPECT_NE(specificationRead->GetReferenceManager(), nullptr);
    // The context type 5 is written only at the current levels. At 1600 the reader has nothing to
    // take it from and leaves 0.
    EXPECT_EQ(specificationRead->GetContextType(), row.current ? 5 : 0);

    // Lateral faces: one version only.
    Held<KyrOffsetLateralFacesManifoldAttribute> lateral(
        new KyrOffsetLateralFacesManifoldAttribute(3));
    Held<KyrOffsetLateralFacesManifoldAttribute> lateralRead(
        new KyrOffsetLateralFacesManifoldAttribute);
    ReadAttributeBack(RecordAt(row.level, [&](KyrOrxStream& out) { lateral->Stream(out); }),
                      *lateralRead);
    EXPECT_EQ(lateralRead->GetLateralFacesType(), 3);
  }
  // A specification without lists, data or manager reads back without them.
  Held<KyrOffsetManifoldSpecificationAttribute> bare(
      new KyrOffsetManifoldSpecificationAttribute(1));
  Held<KyrOffsetManifoldSpecificationAttribute> bareRead(
      new KyrOffsetManifoldSpecificationAttribute);
  // What is absent must come back as a null pointer, not as an empty list or a manager made by
  // default, because the getters of an attribute that was never streamed answer null too.
  ReadAttributeBack(
      RecordAt(kKyrOrxStreamLevelDRepLabels, [&](KyrOrxStream& out) { bare->Stream(out); }),
      *bareRead);
  EXPECT_EQ(bareRead->GetFirstValueList(), nullptr);
  EXPECT_EQ(bareRead->GetDesactivatedSkinsData(), nullptr);
  EXPECT_EQ(bareRead->GetRefCMData(), nullptr);
  EXPECT_EQ(bareRead->GetReferenceManager(), nullptr);
}

// Builds two records by hand that Stream does not produce, to fix how the readers treat foreign
// versions: the reference still understands version 0, while the lateral faces refuse a version
// other than their own, unlike the instances attributes, which accept whatever number they find.
TEST_F(KyrOffsetAttributesTest, Records_OldestReferenceAndWrongLateralVersion) {
  // Version 0 of the reference record: a flagged list of doubles, skipped.
  const std::vector<uint8_t> oldest = Record([&](KyrOrxStream& out) {
    // The cell manifolds come before the version: first how many there are, here 1, then the tag
    // of each. The reader can therefore restore them without knowing which version follows. The
    // tag leads back to the cell manifold it was taken from, cms_[2].
    out.WriteLong(1, "");
    out.WriteULong(KyrFeatureImages::TagOf(cms_[2]), "");
    out.WriteShort(0, "");
    out.WriteBoolean(true, "");
    out.WriteULong(2, "");
    out.WriteDouble(1.0, "");
    out.WriteDouble(2.0, "");
  });
  Held<KyrOffsetReferenceManifoldAttribute> reference(new KyrOffsetReferenceManifoldAttribute);
  ReadAttributeBack(oldest, *reference);
  KyrListPtrKyrCellManifold references;
  reference->GetReferenceCellManifolds(references);
  EXPECT_EQ(references, Cms({2}));

  const std::vector<uint8_t> wrong = Record([&](KyrOrxStream& out) {
    // The first short is the version, 2, and the second would be the type of the lateral faces.
    out.WriteShort(2, "");
    out.WriteShort(1, "");
  });
  Held<KyrOffsetLateralFacesManifoldAttribute> lateral(new KyrOffsetLateralFacesManifoldAttribute);
  KyrOrxStream in;
  in.BeginRead(wrong);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  int32_t marker = 0;
  in.ReadLong(marker, "");
  // The exception leaves the stream in the middle of the framing, so the closing long is not read
  // here as it is in the other tests. EXPECT_THROW catches it, which lets the test go on and close
  // the factory it opened.
  EXPECT_THROW(lateral->UnStream(in), KyrTopOpInError);
  in.GetImpl()->CloseFactoryForRead();
}

// A clone keeps less than a copy does. The copy constructor of a skin takes the offset value
// along, 1.5 in the copy test, while the clone of a skin starts again at 0.0. Each source here
// gets values different from the defaults, so that a field that is dropped can be told from one
// that was never set.
TEST_F(KyrOffsetAttributesTest, Clones_KeepWhatEachKindCarries) {
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  // Skin: the number only.
  Held<KyrOffsetManifoldAttribute> skin(new KyrOffsetManifoldAttribute(4));
  skin->SetOffsetValue(2.0);
  skin->SetReserveList(Shorts({1}));
  Held<KyrManifoldAttribute> skinClone(skin->Clone(manager));
  ASSERT_NE(skinClone->GetAsOffsetManifoldAttribute(), nullptr);
  EXPECT_EQ(skinClone->GetAsOffsetManifoldAttribute()->GetSkinNumber(), 4);
  EXPECT_EQ(skinClone->GetAsOffsetManifoldAttribute()->GetOffsetValue(), 0.0);
  EXPECT_FALSE(skinClone->GetAsOffsetManifoldAttribute()->IsNullOffset());
  KyrListValShort reserve;
  skinClone->GetAsOffsetManifoldAttribute()->GetReserveList(reserve);
  EXPECT_EQ(reserve.Size(), 0);
  // Reference: the null flag and the value, not the active flag nor the reserve list.
  Held<KyrOffsetReferenceManifoldAttribute> reference(
      new KyrOffsetReferenceManifoldAttribute(KyrListPtrKyrCellManifold(), true, 1.25));
  reference->SetIsActiveOffsetValue(true);
  reference->SetReserveList(Shorts({3}));
  Held<KyrManifoldAttribute> referenceClone(reference->Clone(manager));
  // This pointer is only a typed view of the clone. The holder above still owns it, so nothing is
  // released through this one.
  KyrOffsetReferenceManifoldAttribute* asReference =
      referenceClone->GetAsOffsetReferenceManifoldAttribute();
  ASSERT_NE(asReference, nullptr);
  EXPECT_TRUE(asReference->IsNullOffset());
  EXPECT_EQ(asReference->GetOffsetValue(), 1.25);
  EXPECT_FALSE(asReference->IsActiveOffsetValue());
  asReference->GetReserveList(reserve);
  EXPECT_EQ(reserve.Size(), 0);
  // Specification: the number of skins and the two value lists only.
  Held<KyrOffsetManifoldSpecificationAttribute> specification(
      new KyrOffsetManifoldSpecificationAttribute(3, Shorts({8}), Shorts({9})));
  // The context type and the reference manager are set only to show that the clone leaves them
  // behind: it answers 0 and null.
  specification->SetContextType(2);
  specification->SetReferenceManager(new KyrDRepReferenceManager);
  Held<KyrManifoldAttribute> specificationClone(specification->Clone(manager));
  KyrOffsetManifoldSpecificationAttribute* asSpecification =
      specificationClone->GetAsOffsetManifoldSpecificationAttribute();
  ASSERT_NE(asSpecification, nullptr);
  EXPECT_EQ(asSpecification->GetNumberOfSkins(), 3);
  ASSERT_NE(asSpecification->GetSecondValueList(), nullptr);
  EXPECT_EQ(*asSpecification->GetSecondValueList(), Shorts({9}));
  EXPECT_EQ(asSpecification->GetContextType(), 0);
  EXPECT_EQ(asSpecification->GetReferenceManager(), nullptr);
  // Lateral faces: the same type.
  Held<KyrOffsetLateralFacesManifoldAttribute> lateral(
      new KyrOffsetLateralFacesManifoldAttribute(6));
  Held<KyrManifoldAttribute> lateralClone(lateral->Clone(manager));
  ASSERT_NE(lateralClone->GetAsOffsetLateralFacesManifoldAttribute(), nullptr);
  EXPECT_EQ(lateralClone->GetAsOffsetLateralFacesManifoldAttribute()->GetLateralFacesType(), 6);
}

// The lateral-faces attribute's own answers: its dump line, its colour, an image of its type,
// and its kind against the other offset attributes.
TEST_F(KyrOffsetAttributesTest, LateralFaces_DumpColourImageAndSameType) {
  Held<KyrOffsetLateralFacesManifoldAttribute> lateral(
      new KyrOffsetLateralFacesManifoldAttribute(4));
  // The dump prints the reference count, so it has to be taken while the holder has the only
  // reference. A second owner would change the text to 2.
  KyrOrxOutput out;
  lateral->Dump(out);
  EXPECT_EQ(out.GetText(),
            " Attribute KyrOffsetLateralFacesManifoldAttribute References = 1\n"
            " _LateralFacesType =4, \n");
  int r = 0, g = 0, b = 0;
  lateral->GetColor(r, g, b);
  // The three components are compared as one vector, so a failure shows the whole colour at once.
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({3, 3, 3}));

  KyrListPtrKyrCellManifoldGroup carried;
  KyrManifoldAttribute* made = nullptr;
  EXPECT_EQ(lateral->CreateImageAttribute(carried, nullptr, nullptr, made), 0);
  // The image is a new object that the caller has to release, so it goes into a holder before the
  // checks. A failing ASSERT leaves the function at once and would otherwise leak it.
  Held<KyrManifoldAttribute> image(made);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, lateral.get());
  ASSERT_NE(made->GetAsOffsetLateralFacesManifoldAttribute(), nullptr);
  EXPECT_EQ(made->GetAsOffsetLateralFacesManifoldAttribute()->GetLateralFacesType(), 4);

  Held<KyrOffsetLateralFacesManifoldAttribute> otherLateral(
      new KyrOffsetLateralFacesManifoldAttribute);
  Held<KyrOffsetManifoldAttribute> skin(new KyrOffsetManifoldAttribute(1));
  Held<KyrOffsetReferenceManifoldAttribute> reference(new KyrOffsetReferenceManifoldAttribute);
  Held<KyrInstancesManifoldAttribute> instance(new KyrInstancesManifoldAttribute(1));
  // The rows compare kinds, not contents: a lateral-faces attribute built without a type is still
  // of the same kind as the one with type 4. The entries are borrowed pointers, and the holders
  // above have to outlive the table.
  const struct Row {
    const char* name;
    KyrManifoldAttribute* other;
    bool same;
  } rows[] = {
      {"Itself", lateral.get(), true},
      {"AnotherType", otherLateral.get(), true},
      {"Image", made, true},
      {"Skin", skin.get(), false},
      {"Reference", reference.get(), false},
      {"Instance", instance.get(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both directions are asked because each call runs the method of a different object. A kind
    // that accepted a foreign one from its own side only would pass a single check.
    EXPECT_EQ(lateral->HaveSameType(*row.other), row.same);
    EXPECT_EQ(row.other->HaveSameType(*lateral), row.same);
  }
}

// The reference of an offset: the links to a reference live body, its cell manifolds of the
// dimension of its domains, their record and their clones.
TEST_F(KyrOffsetAttributesTest, ReferenceOffset_LinksCellManifoldsRecordAndClone) {
  Held<KyrOffsetManifoldSpecificationAttribute> specification(
      new KyrOffsetManifoldSpecificationAttribute(2));
  // The list is filled beforehand on purpose: the failing call has to empty it as well, so that a
  // caller who overlooks the status does not go on with old cell manifolds.
  KyrListPtrKyrCellManifold references = Cms({1});
  EXPECT_EQ(specification->GetReferenceCellManifolds(references), kNavigatorFailure)
      << "no linked domain";
  EXPECT_EQ(references.Size(), 0);
  // A null live body is accepted and leaves the specification without links.
  specification->SetReferenceOffset(nullptr);
  EXPECT_EQ(specification->GetLinks().Size(), 0);

  // An open shell: one domain of faces, its faces' cell manifolds and a datum manifold.
  KyrTestBrep shell(factory_);
  KyrVqShell* made = shell.MakeOpenShell();
  ASSERT_NE(made, nullptr);
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(shell.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell faces;
  shell.BodyItf()->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 5);
  KyrListPtrKyrCellManifold faceManifolds;
  // One cell manifold is made for each of the five faces. They are collected in their own list,
  // which later serves as the expected answer for the references.
  for (KyrCell* face : faces) {
    KyrListPtrKyrCell one;
    one.Append(face);
    faceManifolds.Append(live->CreateCellManifold(one));
  }
  // The datum manifold rests on the first face and is there to be linked without being a
  // reference: it adds one to the links but must not turn up among the reference cell manifolds.
  KyrDatumManifold* datum = live->CreateDatumManifold();
  KyrListPtrKyrCellManifold first;
  first.Append(faceManifolds[1]);
  datum->Init(first);
  specification->SetReferenceOffset(live);
  KyrListPtrKyrDomain domains;
  shell.BodyItf()->GetAllDomains(2, 3, domains);
  ASSERT_EQ(domains.Size(), 1) << "the shell";
  KyrListPtrKyrCellManifold all;
  live->GetCellManifolds(all, -1);
  // The size is worked out from the live body and not fixed: one link for the shell, one for each
  // cell manifold it answers, and one for the datum manifold. With n cell manifolds that makes n +
  // 2, and the domain comes first.
  EXPECT_EQ(specification->GetLinks().Size(), 1 + all.Size() + 1);
  // The links are held as KyrIOrxObject pointers, so the domain has to be cast to that type before
  // the two can be compared.
  EXPECT_EQ(specification->GetLinks()[1], dynamic_cast<KyrIOrxObject*>(domains[1]));
  EXPECT_EQ(specification->GetReferenceCellManifolds(references), 0);
  // Going through sets compares which cell manifolds come back, whatever their order.
  EXPECT_EQ(std::set<KyrCellManifold*>(references.begin(), references.end()),
            std::set<KyrCellManifold*>(faceManifolds.begin(), faceManifolds.end()))
      << "the cell manifolds of the domain's dimension, in the live body's order";

  // The links come back with the record.
  Held<KyrOffsetManifoldSpecificationAttribute> read(new KyrOffsetManifoldSpecificationAttribute);
  ReadAttributeBack(RecordAt(kKyrOrxStreamLevelDRepLabels,
                             [&](KyrOrxStream& out) { specification->Stream(out); }),
                    *read);
  // The lists compare pointers, so the record has to lead back to the very objects the source
  // links, not to equal ones.
  EXPECT_EQ(read->GetLinks(), specification->GetLinks());
  EXPECT_EQ(read->GetNumberOfSkins(), 2);

  // A clone links the clones of the linked domain, cell manifolds and declarative manifold.
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, configuration_);
  // Resets what was noted so far, so that the check after the clone speaks of this clone alone.
  ForgetOwedMembersMet();
  Held<KyrManifoldAttribute> clone(specification->Clone(manager));
  EXPECT_TRUE(NoOwedMemberMet());
  auto* cloned = dynamic_cast<KyrOffsetManifoldSpecificationAttribute*>(clone.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->GetNumberOfSkins(), 2);
  const KyrListPtrKyrIOrxObject& links = specification->GetLinks();
  ASSERT_EQ(cloned->GetLinks().Size(), links.Size());
  // Each link of the clone has to be the image that this same manager holds for the source's link,
  // and not the source's object. The manager is the only map between the two, so it must be the
  // one that made the clone. The index starts at 1, as for the other Kyr lists.
  for (int i = 1; i <= links.Size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(cloned->GetLinks()[i], links[i]);
    EXPECT_EQ(cloned->GetLinks()[i], manager.ReadImage(links[i]));
  }
  specification->RemoveReferenceOffset();
  EXPECT_EQ(specification->GetLinks().Size(), 0);
}

// The skin, specification and reference attributes: their colours, dumps and images when no
// carrier takes part (an image keeps what its kind carries over, nothing more).
TEST_F(KyrOffsetAttributesTest, SkinSpecificationReference_ColoursDumpsAndImages) {
  // The raw pointers keep the concrete types for the setters used below, while the array of
  // holders takes over ownership a few lines further on. The offset value 4.0 is there to be lost:
  // the image of the skin answers 0.0.
  auto* skin = new KyrOffsetManifoldAttribute(2);
  skin->SetOffsetValue(4.0);
  auto* reference = new KyrOffsetReferenceManifoldAttribute(Cms({2, 3}), true, 1.5);
  reference->SetIsActiveOffsetValue(true);
  Held<KyrManifoldAttribute> held[] = {Held<KyrManifoldAttribute>(skin),
                                       Held<KyrManifoldAttribute>(
                                           new KyrOffsetManifoldSpecificationAttribute(3)),
                                       Held<KyrManifoldAttribute>(reference)};
  // The tags are asked from the cell manifolds instead of being written out, since their values
  // belong to the factory. The dump prints a blank behind each tag, hence the trailing one here.
  const std::string tags = std::to_string(KyrFeatureImages::TagOf(Cms({2})[1])) + " " +
                           std::to_string(KyrFeatureImages::TagOf(Cms({3})[1])) + " ";
  const struct Row {
    const char* name;
    KyrManifoldAttribute* attribute;
    std::vector<int> colour;
    std::string dump;
  } rows[] = {
      {"Skin", held[0].get(), {0, 0, 12},
       " Attribute KyrOffsetManifoldAttribute References = 1\nInstance number : 2\n"},
      {"Specification", held[1].get(), {0, 0, 7},
       " Attribute KyrOffsetManifoldSpecificationAttribute References = 1\n"},
      {"Reference", held[2].get(), {0, 0, 5},
       " Attribute KyrOffsetReferenceManifoldAttribute References = 1\n"
       "          ReferenceCellManifolds : " + tags + "offsetValue : 1.5\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The components start at -1, a value no row expects, so a component that GetColor failed to
    // write would show.
    int r = -1, g = -1, b = -1;
    row.attribute->GetColor(r, g, b);
    EXPECT_EQ(std::vector<int>({r, g, b}), row.colour);
    KyrOrxOutput out;
    row.attribute->Dump(out);
    EXPECT_EQ(out.GetText(), row.dump);
  }

  KyrListPtrKyrCellManifoldGroup carried;
  KyrManifoldAttribute* made = nullptr;
  ASSERT_EQ(skin->CreateImageAttribute(carried, nullptr, nullptr, made), 0);
  Held<KyrManifoldAttribute> skinImage(made);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->GetAsOffsetManifoldAttribute(), nullptr);
  EXPECT_EQ(made->GetAsOffsetManifoldAttribute()->GetSkinNumber(), 2);
  EXPECT_EQ(made->GetAsOffsetManifoldAttribute()->GetOffsetValue(), 0.0) << "the number only";

  // The output starts on a pointer that is not null, so finding null afterwards proves that the
  // call wrote it. The status is still 0: making no image is an accepted result, and callers have
  // to check the pointer and not only the status.
  made = skin;
  ASSERT_EQ(held[1]->CreateImageAttribute(carried, nullptr, nullptr, made), 0);
  EXPECT_EQ(made, nullptr) << "no parent group and no carrier";

  ASSERT_EQ(reference->CreateImageAttribute(carried, nullptr, nullptr, made), 0);
  Held<KyrManifoldAttribute> referenceImage(made);
  ASSERT_NE(made, nullptr);
  KyrOffsetReferenceManifoldAttribute* image = made->GetAsOffsetReferenceManifoldAttribute();
  ASSERT_NE(image, nullptr);
  KyrListPtrKyrCellManifold references;
  image->GetReferenceCellManifolds(references);
  EXPECT_EQ(references, Cms({2, 3}));
  EXPECT_TRUE(image->IsNullOffset());
  EXPECT_EQ(image->GetOffsetValue(), 1.5);
  // The active flag was set to true on the source, so false here shows that the image does not
  // inherit it, although it keeps the null flag and the value.
  EXPECT_FALSE(image->IsActiveOffsetValue());
}

// The equivalence of two attributes, and the reason of a mismatch on the trace output.
TEST_F(KyrOffsetAttributesTest, SkinSpecificationReference_EquivalenceTracesTheMismatch) {
  std::vector<Held<KyrManifoldAttribute>> held;
  // Puts the attribute under a holder and hands the plain pointer back for the table. The vector
  // may move its holders as it grows, but the attributes stay where they are, so the pointers in
  // the rows remain valid.
  auto keep = [&](KyrManifoldAttribute* attribute) {
    held.emplace_back(attribute);
    return attribute;
  };
  KyrManifoldAttribute* skin2 = keep(new KyrOffsetManifoldAttribute(2));
  KyrManifoldAttribute* spec2 = keep(new KyrOffsetManifoldSpecificationAttribute(2));
  KyrManifoldAttribute* ref1 = keep(new KyrOffsetReferenceManifoldAttribute(Cms({1}), false, 1.0));
  // The kind is tested before the number: a plain instance with number 2 is refused by a skin with
  // number 2. For references the value is compared only when a factory is given: 1.0 and 2.0 pass
  // without one, while with one a gap of 1e-13 passes and 1e-6 does not. Which cell manifolds they
  // refer to does not count, as the row with cell manifold 2 against 1 shows.
  const struct Row {
    const char* name;
    KyrManifoldAttribute* self;
    KyrManifoldAttribute* other;
    bool withFactory;
    bool equivalent;
    const char* trace;
  } rows[] = {
      {"SkinSameNumber", skin2, keep(new KyrOffsetManifoldAttribute(2)), false, true, ""},
      {"SkinOtherNumber", skin2, keep(new KyrOffsetManifoldAttribute(3)), false, false,
       "Offset instance mismatch : Not the same instance number\n"},
      {"SkinAgainstLateral", skin2, keep(new KyrOffsetLateralFacesManifoldAttribute(2)), false,
       false, "Offset instance mismatch : An Offset instance is not valid\n"},
      {"SkinAgainstPlainInstance", skin2, keep(new KyrInstancesManifoldAttribute(2)), false, false,
       "Offset instance mismatch : An Offset instance is not valid\n"},
      {"SpecificationSameSkins", spec2, keep(new KyrOffsetManifoldSpecificationAttribute(2)), false,
       true, ""},
      {"SpecificationOtherSkins", spec2, keep(new KyrOffsetManifoldSpecificationAttribute(3)),
       false, false, "Offset mismatch : Different number of instances\n"},
      {"SpecificationAgainstSkin", spec2, skin2, false, false,
       "Offset mismatch : An Offset is not valid\n"},
      {"ReferenceSameValue", ref1,
       keep(new KyrOffsetReferenceManifoldAttribute(Cms({2}), false, 1.0)), true, true, ""},
      {"ReferenceWithinTolerance", ref1,
       keep(new KyrOffsetReferenceManifoldAttribute(Cms({1}), false, 1.0 + 1e-13)), true, true,
       ""},
      {"ReferenceOtherValue", ref1,
       keep(new KyrOffsetReferenceManifoldAttribute(Cms({1}), false, 1.0 + 1e-6)), true, false,
       "Offset CM mismatch : Not the same offset value\n"},
      {"ReferenceValueUncheckedWithoutFactory", ref1,
       keep(new KyrOffsetReferenceManifoldAttribute(Cms({1}), false, 2.0)), false, true, ""},
      {"ReferenceOtherNullFlag", ref1,
       keep(new KyrOffsetReferenceManifoldAttribute(Cms({1}), true, 1.0)), true, false,
       "Offset CM mismatch : Not the same NullOffset value\n"},
      {"ReferenceAgainstSpecification", ref1, spec2, true, false,
       "Offset CM mismatch : An Offset CM is not valid\n"},
  };
  // The redirection changes the standard output for the whole process and has to be undone at the
  // end. The loop uses EXPECT and not ASSERT, so a failing row cannot leave the function before
  // that happens.
  KyrOrxOutput::RedirectStandardToStrings(true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for every row, so that the text compared below comes from this comparison only. An
    // equivalent pair must leave it empty.
    KyrOrxOutput::GetOut().ClearText();
    EXPECT_EQ(row.self->IsEquivalentTo(*row.other, row.withFactory ? &factory_ : nullptr),
              row.equivalent);
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), row.trace);
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A move scales the offset values of the skin and reference attributes by its ratio.
TEST_F(KyrOffsetAttributesTest, SkinAndReference_MoveScalesTheOffsetValue) {
  // The scaling by 2 turns 1.5 into 3.0. The mirror has determinant -1 and still leaves +1.5, so
  // the value follows the size of the ratio and not its sign.
  const struct Row {
    const char* name;
    KyrMathTransformation move;
    double value;
  } rows[] = {
      {"Translation", KyrMathTransformation::Translation(KyrMathVector(1, 2, 3)), 1.5},
      {"Rotation",
       KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 0.7), 1.5},
      {"Scaling", KyrMathTransformation(KyrMathVector(2, 0, 0), KyrMathVector(0, 2, 0),
                                        KyrMathVector(0, 0, 2), KyrMathVector(1, 0, 0)),
       3.0},
      {"Mirror", KyrMathTransformation(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                       KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0)),
       1.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTransfoManager manager(row.move, nullptr, KyrTransfoManager::kMoveType, nullptr);
    // Move3D changes the attribute in place, so each row needs a new one. With a shared attribute
    // the 3.0 of the scaling would carry over into the mirror.
    Held<KyrOffsetManifoldAttribute> skin(new KyrOffsetManifoldAttribute(1));
    skin->SetOffsetValue(1.5);
    skin->Move3D(manager);
    // A tolerance is used because the ratio is computed from the matrix, and a rotation by 0.7
    // need not give exactly 1.
    EXPECT_NEAR(skin->GetOffsetValue(), row.value, 1e-12);
    Held<KyrOffsetReferenceManifoldAttribute> reference(
        new KyrOffsetReferenceManifoldAttribute(Cms({1}), false, 1.5));
    reference->Move3D(manager);
    EXPECT_NEAR(reference->GetOffsetValue(), row.value, 1e-12);
    KyrListPtrKyrCellManifold references;
    reference->GetReferenceCellManifolds(references);
    EXPECT_EQ(references, Cms({1})) << "the references are moved with their body";
  }
}

// The parameters of an offset (the thickness between its two skins, the offset value of a
// reference), its links and its navigator.
// A reference whose domains are of two dimensions (an open shell beside a lump) gives no
// reference cell manifold.
TEST_F(KyrOffsetAttributesTest, ReferenceOffset_DomainsOfTwoDimensionsGiveNoCellManifold) {
  KyrTestBrep both(factory_);
  ASSERT_NE(both.MakeOpenShell(), nullptr);
  both.MakeClosedCube();
  KyrLiveBody* live = KyrLiveBodyOrx::CreateLiveBody(both.BodyItf(), nullptr);
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell faces;
  both.BodyItf()->GetAllCells(faces, 2);
  for (KyrCell* face : faces) {
    KyrListPtrKyrCell one;
    one.Append(face);
    ASSERT_NE(live->CreateCellManifold(one), nullptr);
  }
  // Makes sure that the body really has domains of dimension 2 and of dimension 3. With only one
  // of them the failure expected below would have nothing to do with the mixture.
  KyrListPtrKyrDomain shells, lumps;
  both.BodyItf()->GetAllDomains(2, 3, shells);
  both.BodyItf()->GetAllDomains(3, 3, lumps);
  ASSERT_GT(shells.Size(), 0);
  ASSERT_GT(lumps.Size(), 0);
  Held<KyrOffsetManifoldSpecificationAttribute> specification(
      new KyrOffsetManifoldSpecificationAttribute(2));
  // Setting such a reference reports nothing. The mixture only shows when the cell manifolds are
  // asked for, and that call fails and also empties the list it was given.
  specification->SetReferenceOffset(live);
  KyrListPtrKyrCellManifold references = Cms({1});
  EXPECT_EQ(specification->GetReferenceCellManifolds(references), kNavigatorFailure);
  EXPECT_EQ(references.Size(), 0);
}

// An offset of three skins has no thickness between two skins: no parameter.
TEST_F(KyrOffsetAttributesTest, Specification_ThreeSkinsGiveNoParameter) {
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  std::vector<KyrCellManifoldGroup*> skins;
  for (int i = 0; i < 3; ++i) {
    // The groups are built from the bottom up, since a parent needs its sons: first a reference on
    // its own face, then the skin over it, then the specification over the three skins. The offset
    // values are 1.0, 2.0 and 3.0.
    KyrCellManifoldGroup* reference = Group(
        {i}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.0 + i), layer);
    skins.push_back(Parent({reference}, new KyrOffsetManifoldAttribute(static_cast<short>(i + 1))));
  }
  auto* specification = new KyrOffsetManifoldSpecificationAttribute(3);
  KyrCellManifoldGroup* offset = Parent(skins, specification);
  ASSERT_NE(offset, nullptr);
  KyrTopData data(configuration_);
  KyrListPtrKyrManifoldParameter parameters;
  // The status is 0 although nothing is made. Having no parameter is a normal answer for three
  // skins, while a skin asked by itself answers a failure, as the next test shows.
  EXPECT_EQ(specification->GenerateParameters(&data, offset, parameters), 0);
  EXPECT_EQ(parameters.Size(), 0);
}

// Builds one offset of two skins and takes it through everything that reads it: parameters of the
// skin, the reference and the specification, then the links with their kinds and names, and last
// the navigator. The parameters come first because the links part changes the specification for a
// while.
TEST_F(KyrOffsetAttributesTest, SkinSpecificationReference_ParametersLinksAndNavigator) {
  KyrCellManifoldGroupLayer* layer =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
  // Makes a group over the sons without any cell manifold of its own. The attribute starts with
  // one reference, the group takes its own in SetManifoldAttribute, and Release gives up the
  // first, so from then on the group alone keeps the attribute alive.
  auto parent = [&](std::initializer_list<KyrCellManifoldGroup*> sons,
                    KyrManifoldAttribute* attribute) {
    KyrListPtrKyrCellManifoldGroup list;
    for (KyrCellManifoldGroup* son : sons) list.Append(son);
    KyrListPtrKyrCellManifold none;
    KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(none, list, layer);
    EXPECT_NE(group, nullptr);
    if (group) group->SetManifoldAttribute(attribute);
    attribute->Release();
    return group;
  };
  KyrCellManifoldGroup* refA =
      Group({0}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 1.5), layer);
  KyrCellManifoldGroup* refB =
      Group({1}, new KyrOffsetReferenceManifoldAttribute(Cms({4}), false, 4.0), layer);
  KyrCellManifoldGroup* skin1 = parent({refA}, new KyrOffsetManifoldAttribute(1));
  KyrCellManifoldGroup* skin2 = parent({refB}, new KyrOffsetManifoldAttribute(2));
  auto* specification = new KyrOffsetManifoldSpecificationAttribute(2);
  KyrCellManifoldGroup* offset = parent({skin1, skin2}, specification);
  // Stops the test if any group is missing. That also protects the specification pointer used
  // below, which is only valid as long as its group was made and holds it.
  ASSERT_TRUE(refA && refB && skin1 && skin2 && offset);
  KyrTopData data(configuration_);

  KyrListPtrKyrManifoldParameter parameters;
  EXPECT_EQ(skin1->GetManifoldAttribute()->GenerateParameters(&data, skin1, parameters),
            kNavigatorFailure);
  EXPECT_EQ(parameters.Size(), 0);

  ASSERT_EQ(refA->GetManifoldAttribute()->GenerateParameters(&data, refA, parameters), 0);
  ASSERT_EQ(parameters.Size(), 1);
  auto* value = dynamic_cast<KyrManifoldValue*>(parameters[1]);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetKey(), 28);
  EXPECT_EQ(value->GetOwner(), refA);
  EXPECT_EQ(value->GetValue(), 1.5);
  // A missing group raises an exception instead of giving a failure status, for the reference as
  // well as for the specification.
  EXPECT_ANY_THROW(refA->GetManifoldAttribute()->GenerateParameters(&data, nullptr, parameters));
  EXPECT_ANY_THROW(specification->GenerateParameters(&data, nullptr, parameters));
  // The caller owns a reference to each parameter and has to release it. The list does not do so
  // by itself, and it is emptied afterwards so that no released pointer stays in it for the next
  // call.
  for (KyrManifoldParameter* parameter : parameters) parameter->Release();
  parameters.RemoveAll();

  ASSERT_EQ(specification->GenerateParameters(&data, offset, parameters), 0);
  ASSERT_EQ(parameters.Size(), 2) << "one thickness per skin";
  // The thickness is the difference of the two reference values, 4.0 - 1.5 = 2.5. It appears once
  // for each skin with the same value, and only the owner tells the two apart. This array counts
  // from 0 and the parameters from 1, hence the i - 1.
  const KyrCellManifoldGroup* owners[] = {skin1, skin2};
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    auto* thickness = dynamic_cast<KyrManifoldValue*>(parameters[i]);
    ASSERT_NE(thickness, nullptr);
    EXPECT_EQ(thickness->GetKey(), 29);
    EXPECT_EQ(thickness->GetOwner(), owners[i - 1]);
    EXPECT_DOUBLE_EQ(thickness->GetValue(), 2.5);
  }
  for (KyrManifoldParameter* parameter : parameters) parameter->Release();

  KyrListPtrKyrIOrxObject links;
  KyrRawCollint kinds;
  KyrListValKyrString names;
  Held<KyrOffsetReferenceManifoldAttribute> two(
      new KyrOffsetReferenceManifoldAttribute(Cms({2, 3}), false, 0.0));
  // The three outputs run in parallel: entry i of the kinds and of the names belongs to link i.
  // The names are numbered from 1 in the order of the references.
  two->GetLinksOrx(links, &kinds, &names);
  ASSERT_EQ(links.Size(), 2);
  EXPECT_EQ(links[1], dynamic_cast<KyrIOrxObject*>(Cms({2})[1]));
  EXPECT_EQ(links[2], dynamic_cast<KyrIOrxObject*>(Cms({3})[1]));
  ASSERT_EQ(names.Size(), 2);
  EXPECT_EQ(std::string(names[1].CastToCharPtr()), "OffsetRefAttributeLink 1");
  EXPECT_EQ(std::string(names[2].CastToCharPtr()), "OffsetRefAttributeLink 2");
  ASSERT_EQ(kinds.Size(), 2);
  EXPECT_EQ(kinds[1], 2);
  EXPECT_EQ(kinds[2], 2);

  KyrListPtrKyrIOrxObject specificationLinks;
  // The lists of kinds and names are optional: null is passed for both here, and for the kinds
  // alone further down.
  specification->GetLinksOrx(specificationLinks, nullptr, nullptr);
  EXPECT_EQ(specificationLinks, specification->GetLinks()) << "no reference set";
  specification->SetReferenceOffset(live_);
  KyrListValKyrString specificationNames;
  specification->GetLinksOrx(specificationLinks, nullptr, &specificationNames);
  EXPECT_EQ(specificationLinks, specification->GetLinks());
  ASSERT_GT(specificationNames.Size(), 0);
  EXPECT_EQ(std::string(specificationNames[1].CastToCharPtr()), "AttributeLink 1");
  // Takes the links to live_ away again, so that the navigator below is made from a specification
  // without a reference offset.
  specification->RemoveReferenceOffset();

  // The navigator belongs to the caller, so it is held here from the start. The cast below only
  // looks at it as an offset navigator and owns nothing.
  std::unique_ptr<KyrCellManifoldGroupNavigator> navigator(
      specification->CreateGroupNavigator(live_, &data, offset));
  auto* offsetNavigator = dynamic_cast<KyrCellManifoldOffsetNavigator*>(navigator.get());
  ASSERT_NE(offsetNavigator, nullptr);
  KyrListPtrKyrCellManifoldGroup skins;
  KyrListValShort numbers;
  offsetNavigator->GetAllSkins(skins, numbers);
  EXPECT_EQ(skins.Size(), 2);
}

}  // namespace
