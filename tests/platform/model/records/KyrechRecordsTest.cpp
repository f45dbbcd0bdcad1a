// Technological records and sets: the references they hold on their values, role replacement,
// reading values back, and the oriented-object arrays whose objects the records receive.

#include <gtest/gtest.h>

#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxArrayOfOrientedObjects.h"
#include "KyrOrxIndexOutOfRangeError.h"
#include "KyrTopSensor.h"
#include "KyrechAttribute.h"
#include "KyrechMeta.h"
#include "KyrechSet.h"

namespace {

/// A public object with nothing behind it: only its reference count matters here.
class CountedObject : public KyrIOrxObject {
 public:
  KyrOrxObject* GetImpl(int) const override { return nullptr; }
  KyrOrxObject* GetBoundImplementation() const override { return nullptr; }
  int IsImplementationOfType(unsigned int) const override { return 0; }
  KyrOrxObject* GetImplementationForType(unsigned int) const override { return nullptr; }
};

// The third argument does not tell roles apart: the replacement further down passes 5 instead of 1
// and still reaches this role.
const KyrechMeta kObjects("Objects", KyrechMeta::kFormatObject, 1);
const KyrechMeta kSub("Sub", KyrechMeta::kFormatAttribute, 1);

TEST(KyrechRecordsTest, ObjectValues_ReferencedReplacedAndReleased) {
  // Each object starts with one reference of its own, held by the test. The objects live on the
  // stack, so the counts have to come back to 1 and never reach 0.
  CountedObject a, b;
  auto* record = new KyrechAttribute("TheHolder");
  KyrIOrxObject* both[2] = {&a, &b};
  ASSERT_EQ(record->AddValue(kObjects, both, 2), KYR_S_OK);
  EXPECT_EQ(a.GetRefCount(), 2u);
  EXPECT_EQ(record->GetRole(0).GetDimension(), 2);

  // Reading back gives new references, and as many objects as the room allows.
  KyrIOrxObject* read[1] = {};
  int count = 0;
  // The room is 1 but the count answers 2, the number stored, so a caller can tell that the array
  // was too short. Only the object handed out gains a reference: a goes to 3, b stays at 2.
  ASSERT_EQ(record->GetTechValue(kObjects, read, 1, count), KYR_S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(read[0], &a);
  EXPECT_EQ(a.GetRefCount(), 3u);
  EXPECT_EQ(b.GetRefCount(), 2u);
  read[0]->Release();

  // The same role again replaces the value, in place, keeping an object given again.
  KyrIOrxObject* onlyA[1] = {&a};
  // The record drops both old references and takes one on a, so a ends at 2 as before and b falls
  // to 1, while the number of roles stays 1.
  ASSERT_EQ(record->AddValue(KyrechMeta("Objects", KyrechMeta::kFormatObject, 5), onlyA, 1),
            KYR_S_OK);
  EXPECT_EQ(record->GetRoleCount(), 1);
  EXPECT_EQ(a.GetRefCount(), 2u);
  EXPECT_EQ(b.GetRefCount(), 1u);
  // A null array with a count of 1 is refused before the old value is touched, which the unchanged
  // count of a shows.
  EXPECT_EQ(record->AddValue(kObjects, nullptr, 1), KYR_E_FAIL);
  EXPECT_EQ(a.GetRefCount(), 2u);

  record->Release();
  EXPECT_EQ(a.GetRefCount(), 1u);
}

TEST(KyrechRecordsTest, RolesOfOtherFormats_FlagsAndSubRecords) {
  auto* record = new KyrechAttribute("TheHolder");
  auto* sub = new KyrechAttribute("ThePath");
  // The cast selects the overload for sub-records; a null one is refused and leaves no role
  // behind, as the role count of 2 below confirms.
  EXPECT_EQ(record->AddValue(kSub, static_cast<KyrechAttribute*>(nullptr)), KYR_E_FAIL);
  ASSERT_EQ(record->AddValue(kSub, sub), KYR_S_OK);
  EXPECT_EQ(sub->GetRefCount(), 2u);
  record->AddRole(KyrTopSensor_InternalFace());
  // Adding a flag again makes no second role: the sub-record and one flag give 2.
  record->AddRole(KyrTopSensor_InternalFace());
  EXPECT_EQ(record->GetRoleCount(), 2);
  // A flag carries no value, so this form of the call merely answers whether the role is present.
  EXPECT_EQ(record->GetTechValue(KyrTopSensor_InternalFace()), KYR_S_OK);
  EXPECT_EQ(record->GetTechValue(KyrTopSensor_MultipleWires()), KYR_E_FAIL);

  KyrechAttribute* read = nullptr;
  ASSERT_EQ(record->GetTechValue(kSub, read), KYR_S_OK);
  EXPECT_EQ(read, sub);
  read->Release();
  // A role asked in another format answers nothing.
  int count = 7;
  EXPECT_EQ(record->GetTechValue(kSub, nullptr, 0, count), KYR_E_FAIL);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(record->GetTechValue(KyrTopSensor_InternalFace(), read), KYR_E_FAIL);
  EXPECT_EQ(read, nullptr);
  // Roles are numbered from 0, so with two of them 2 is the first index out of range.
  EXPECT_THROW(record->GetRole(2), KyrOrxIndexOutOfRangeError);

  record->Release();
  EXPECT_EQ(sub->GetRefCount(), 1u);
  sub->Release();
}

TEST(KyrechRecordsTest, Set_HoldsOneReferencePerRecordUntilEmptied) {
  auto* set = new KyrechSet("NonManiFoldSet");
  auto* record = new KyrechAttribute("TheHolder");
  set->Add(record);
  // A null record is ignored, so Size counts only real ones, and their positions start at 0.
  set->Add(nullptr);
  EXPECT_EQ(set->Size(), 1);
  EXPECT_EQ(set->Get(0), record);
  EXPECT_EQ(record->GetRefCount(), 2u);
  EXPECT_THROW(set->Get(1), KyrOrxIndexOutOfRangeError);
  set->Empty();
  EXPECT_EQ(set->Size(), 0);
  EXPECT_EQ(record->GetRefCount(), 1u);
  // The record goes in once more so that the set's own destruction, and not just Empty, is seen to
  // drop the reference.
  set->Add(record);
  set->Release();
  EXPECT_EQ(record->GetRefCount(), 1u);
  record->Release();
}

// The orientation travels in the stored address itself, which is why the raw entry for b differs
// from its pointer, and GetObject has to clear those bits before answering.
TEST(KyrechRecordsTest, OrientedObjects_BitsClearedOnRead) {
  CountedObject a, b, c;
  KyrOrxArrayOfOrientedObjects array;
  array.Append(&a, 1);
  array.Append(&b, -1);
  array.Append(&c);
  ASSERT_EQ(array.Size(), 3);
  const struct {
    KyrIOrxObject* object;
    short orientation;
  } kExpected[] = {{&a, 1}, {&b, -1}, {&c, 0}};
  // Positions in the array start at 1 and those of the expected rows at 0; an orientation left out
  // in Append reads back as 0.
  for (int pos = 1; pos <= 3; ++pos) {
    EXPECT_EQ(array.GetObject(pos), kExpected[pos - 1].object) << pos;
    EXPECT_EQ(array.GetOrientation(pos), kExpected[pos - 1].orientation) << pos;
  }
  EXPECT_NE(array.GetRaw(2), reinterpret_cast<uintptr_t>(&b));
  EXPECT_THROW(array.GetObject(0), KyrOrxIndexOutOfRangeError);
  EXPECT_THROW(array.GetObject(4), KyrOrxIndexOutOfRangeError);
  // The array takes no reference of its own, so whoever fills it must keep the objects alive while
  // it is in use.
  EXPECT_EQ(a.GetRefCount(), 1u);
}

}  // namespace
