// The record of a face shared by the operands of a dynamic boolean: accessors and the type of a
// volume, its stream form read back with a new serial, the refusal of references that are not
// what the record says, its dumps; and the engine's record with its bounding faces.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingFaceP.h"
#include "KyrSubdSharedFaceData.h"
#include "KyrSubdSharedFaceRecord.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Itf;
using KyrTestModel::SubdCodeOf;

// The code SubdCodeOf hands back when the engine refuses a call; 0 means the call went through, so
// each expected code below is one or the other.
constexpr unsigned kAbort = 0x2000d;

// The cast lets a test use values whatever enumerators exist, such as -100 as a marker or 70000 to
// go past 16 bits.
AdjVolOperationType Type(int32_t value) { return static_cast<AdjVolOperationType>(value); }

// Holds two boxes that overlap in the cube from 1 to 2, built in one factory, so a record can name
// a face and volume of the first and the volume of the second. The helpers write and read records
// through a stream in memory.
class KyrSubdSharedFaceRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    // The count of null reports is global, so it restarts here; the tests then compare it with
    // absolute numbers such as 0 or 1.
    KyrOrxnullHooks::Reset();
    a_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // An index out of range throws from at(), while an object that is no KyrFace gives null through
  // the dynamic_cast.
  KyrFace* Face(const KyrTestBrep::Solid& solid, int i) {
    return dynamic_cast<KyrFace*>(Itf(solid.faces.at(i)));
  }
  KyrVolume* Volume(const KyrTestBrep::Solid& solid) {
    return dynamic_cast<KyrVolume*>(Itf(solid.volumes.at(0)));
  }
  // Gives -1 for a null cell as well as for one without implementation. Two missing cells would
  // therefore compare equal, which is why the round trip first asserts that the cells read are not
  // null.
  static int TagOf(const KyrIOrxObject* cell) {
    return cell && cell->GetImpl() ? cell->GetImpl()->GetPersistentTag() : -1;
  }

  // The five fields as a record writes them, with any objects in the reference slots.
  std::vector<uint8_t> WriteFields(KyrIOrxObject* face, KyrIOrxObject* volume1, short type1,
                                   KyrIOrxObject* volume2, short type2, int faceCount = 1) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    // Each reference goes out as a list of linked objects. A null object still makes a list of one
    // entry, a null one, and a count of 2 lists the same object twice.
    auto reference = [&](KyrIOrxObject* object, int count) {
      KyrListPtrKyrIOrxObject list;
      for (int i = 0; i < count; ++i) list.Append(object);
      out.GetImpl()->WriteListOfLinkedObjects(list, "", 0);
    };
    // The order is face, volume 1, type 1, volume 2, type 2, and must stay in step with what
    // ReadFromStream expects; otherwise the rows would be refused for the wrong reason.
    reference(face, faceCount);
    reference(volume1, 1);
    out.WriteShort(type1, "OperType_1");
    reference(volume2, 1);
    out.WriteShort(type2, "OperType_2");
    out.GetImpl()->CloseFactoryForWrite();
    return out.EndWrite();
  }
  // Uses the same stream framing as WriteFields, but lets the record write its own fields.
  std::vector<uint8_t> Write(const KyrDynBooleanSharedFaceData& record) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    record.WriteToStream(out);
    out.GetImpl()->CloseFactoryForWrite();
    return out.EndWrite();
  }
  // Reads one record from `bytes` into `target`; the code of the engine error met, 0 if none.
  unsigned Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target,
                KyrDynBooleanSharedFaceData*& record) {
    // Cleared first, so that after a refusal the caller finds null and can still delete the result
    // without a check.
    record = nullptr;
    KyrOrxStream in;
    in.BeginRead(bytes);
    in.GetImpl()->OpenFactoryForRead(&target, 0);
    // When the read is refused, control leaves the lambda before the assignment, so `record` keeps
    // its null.
    const unsigned code =
        SubdCodeOf([&] { record = KyrDynBooleanSharedFaceData::ReadFromStream(in); });
    // The factory block is closed only after a complete read; after a refusal the stream is
    // dropped at whatever point the reading stopped.
    if (!code) in.GetImpl()->CloseFactoryForRead();
    return code;
  }

  KyrGeoFactory factory_;
  // Built on factory_, so it must stay declared after it: members are constructed in order of
  // declaration and destroyed in reverse.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

TEST_F(KyrSubdSharedFaceRecordTest, Accessors_SerialsAndCopy) {
  // The serial counter is shared by all records of the class, so without this reset the values 0
  // and 1 expected below would depend on the tests run before.
  KyrDynBooleanSharedFaceData::ResetDebugIDs();
  KyrDynBooleanSharedFaceData first(Face(a_, 0), Volume(a_), Type(3), Volume(b_), Type(4));
  KyrDynBooleanSharedFaceData second(nullptr, nullptr, Type(0), nullptr, Type(0));
  EXPECT_EQ(first.GetSerial(), 0);
  EXPECT_EQ(second.GetSerial(), 1);
  EXPECT_EQ(first.GetSharedFace(), Face(a_, 0));
  EXPECT_EQ(first.GetVolume1(), Volume(a_));
  EXPECT_EQ(first.GetOperType1(), Type(3));
  EXPECT_EQ(first.GetVolume2(), Volume(b_));
  EXPECT_EQ(first.GetOperType2(), Type(4));

  second.SetSharedFace(Face(b_, 1));
  second.SetVolume1(Volume(b_));
  // The setter with the volume alone leaves the type as it was; the two-argument form below
  // replaces both.
  EXPECT_EQ(second.GetOperType1(), Type(0));
  second.SetVolume1(Volume(a_), Type(7));
  second.SetVolume2(Volume(b_), Type(8));
  EXPECT_EQ(second.GetVolume1(), Volume(a_));
  EXPECT_EQ(second.GetOperType1(), Type(7));
  EXPECT_EQ(second.GetVolume2(), Volume(b_));
  EXPECT_EQ(second.GetOperType2(), Type(8));
  second.SetVolume2(Volume(a_));
  second.SetOperTypeOnVol1(Type(-1));
  second.SetOperTypeOnVol2(Type(-2));
  EXPECT_EQ(second.GetVolume2(), Volume(a_));
  EXPECT_EQ(second.GetOperType1(), Type(-1));
  EXPECT_EQ(second.GetOperType2(), Type(-2));

  // Assignment copies every field, the serial too.
  second = first;
  EXPECT_EQ(second.GetSerial(), 0);
  EXPECT_EQ(second.GetSharedFace(), Face(a_, 0));
  EXPECT_EQ(second.GetVolume1(), Volume(a_));
  EXPECT_EQ(second.GetOperType1(), Type(3));
  EXPECT_EQ(second.GetVolume2(), Volume(b_));
  EXPECT_EQ(second.GetOperType2(), Type(4));
  // A reset takes no account of records still alive: `third` gets serial 0, which `first` and
  // `second` carry as well. Serials are unique only between resets.
  KyrDynBooleanSharedFaceData::ResetDebugIDs();
  KyrDynBooleanSharedFaceData third(nullptr, nullptr, Type(0), nullptr, Type(0));
  EXPECT_EQ(third.GetSerial(), 0);
}

// One question put to GetOperTypeOnVolume. `type` counts only when `code` is 0, while
// `nullReports` is compared in every row.
struct VolumeRow {
  const char* name;
  int asked;        // 0 volume 1, 1 volume 2, 2 null, 3 a stranger
  bool nullSecond;  // volume 2 of the record is null
  int type;         // the answer, when there is one
  unsigned code;
  long nullReports;
};
// Found by GoogleTest through the argument type, so a failing row is shown by its name and not as
// raw bytes.
void PrintTo(const VolumeRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdSharedFaceVolumeTest : public KyrSubdSharedFaceRecordTest,
                                    public ::testing::WithParamInterface<VolumeRow> {};

TEST_P(KyrSubdSharedFaceVolumeTest, GetOperTypeOnVolume) {
  const VolumeRow& row = GetParam();
  // The stranger is a real volume from a separate factory, so it can equal neither volume of the
  // record.
  KyrGeoFactory other;
  KyrTestBrep otherBrep(other);
  KyrTestBrep::Solid stranger = otherBrep.MakeClosedCube();
  KyrDynBooleanSharedFaceData record(Face(a_, 0), Volume(a_), Type(5),
                                     row.nullSecond ? nullptr : Volume(b_), Type(6));
  KyrVolume* asked = row.asked == 0   ? Volume(a_)
                     : row.asked == 1 ? Volume(b_)
                     : row.asked == 2 ? nullptr
                                      : Volume(stranger);
  // No row expects -100, so a call that ended without an answer could not pass for a right one.
  AdjVolOperationType answer = Type(-100);
  EXPECT_EQ(SubdCodeOf([&] { answer = record.GetOperTypeOnVolume(asked); }), row.code);
  if (!row.code) {
    EXPECT_EQ(answer, Type(row.type));
  }
  // Asking about null is reported once even when it finds an answer.
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.nullReports);
}

// Null is compared like any other volume: it is refused when both volumes are set, but matches an
// empty volume 2 and then gives that side's type, 6.
INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdSharedFaceVolumeTest,
                         ::testing::Values(VolumeRow{"Volume1", 0, false, 5, 0, 0},
                                           VolumeRow{"Volume2", 1, false, 6, 0, 0},
                                           VolumeRow{"NullAgainstTwoVolumes", 2, false, 0, kAbort,
                                                     1},
                                           VolumeRow{"NullAgainstANullVolume2", 2, true, 6, 0, 1},
                                           VolumeRow{"Stranger", 3, false, 0, kAbort, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdSharedFaceRecordTest, Stream_RoundTripsWithANewSerialAndTheTypesLow16Bits) {
  KyrDynBooleanSharedFaceData::ResetDebugIDs();
  // 70000 keeps its low 16 bits (4464); -3 comes back sign-extended.
  KyrDynBooleanSharedFaceData record(Face(a_, 2), Volume(a_), Type(-3), Volume(b_), Type(70000));
  const std::vector<uint8_t> bytes = Write(record);

  KyrGeoFactory target;
  KyrDynBooleanSharedFaceData* read = nullptr;
  ASSERT_EQ(Read(bytes, target, read), 0u);
  ASSERT_NE(read, nullptr);
  // The record written took serial 0, so the one read takes the next, 1: the serial is not
  // restored from the stream.
  EXPECT_EQ(read->GetSerial(), 1);
  ASSERT_NE(read->GetSharedFace(), nullptr);
  ASSERT_NE(read->GetVolume1(), nullptr);
  ASSERT_NE(read->GetVolume2(), nullptr);
  // The cells read are the target factory's, with the tags the written ones had.
  EXPECT_EQ(read->GetSharedFace()->GetBoundImplementation()->GetFactory(), &target);
  EXPECT_EQ(TagOf(read->GetSharedFace()), TagOf(Face(a_, 2)));
  EXPECT_EQ(TagOf(read->GetVolume1()), TagOf(Volume(a_)));
  EXPECT_EQ(TagOf(read->GetVolume2()), TagOf(Volume(b_)));
  EXPECT_NE(read->GetVolume1(), read->GetVolume2());
  EXPECT_EQ(read->GetOperType1(), Type(-3));
  EXPECT_EQ(read->GetOperType2(), Type(70000 - 65536));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The record returned by ReadFromStream is the caller's to delete.
  delete read;
}

// The cells are read with their block; the record is the last thing made, and a pool without
// memory for it gives a null report and no record.
TEST_F(KyrSubdSharedFaceRecordTest, ReadFromStream_FailedAllocationIsANullReport) {
  KyrDynBooleanSharedFaceData record(Face(a_, 0), Volume(a_), Type(1), Volume(b_), Type(2));
  const std::vector<uint8_t> bytes = Write(record);
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&target, 0);
  const long before = KyrOrxPoolStats::Live("KyrDynBooleanSharedFaceData");
  // Set only once the block is open, so the failure falls on the record and not on an allocation
  // made while opening.
  KyrOrxPoolStats::FailNextAllocations(1);
  // Starts at a non-null address, so the null expected below can only come from the call itself.
  KyrDynBooleanSharedFaceData* read = &record;
  EXPECT_EQ(SubdCodeOf([&] { read = KyrDynBooleanSharedFaceData::ReadFromStream(in); }), 0u);
  // Disarmed at once, so that no failure left over reaches a later allocation.
  KyrOrxPoolStats::FailNextAllocations(0);
  EXPECT_EQ(read, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrDynBooleanSharedFaceData"), before);
  in.GetImpl()->CloseFactoryForRead();
}

// What the stream holds in each reference slot instead of a face and two volumes.
struct BadRow {
  const char* name;
  int face;     // 0 a face, 1 a volume, 2 null, 3 a face twice
  int volume1;  // 0 a volume, 1 a face, 2 null
  int volume2;
};
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class KyrSubdSharedFaceBadStreamTest : public KyrSubdSharedFaceRecordTest,
                                       public ::testing::WithParamInterface<BadRow> {};

TEST_P(KyrSubdSharedFaceBadStreamTest, ReadFromStream_RefusesWhatIsNotAFaceAndTwoVolumes) {
  const BadRow& row = GetParam();
  // Turns a row's code into an object. Kind 1 means the wrong sort of cell for the slot: a volume
  // in the face slot, a face in a volume slot. Kind 3 still gives a face, which the count passed
  // below doubles.
  auto slot = [&](int kind, bool faceSlot) -> KyrIOrxObject* {
    if (kind == 2) return nullptr;
    const bool face = faceSlot ? kind != 1 : kind == 1;
    return face ? static_cast<KyrIOrxObject*>(Face(a_, 0)) : Volume(b_);
  };
  const std::vector<uint8_t> bytes =
      WriteFields(slot(row.face, true), slot(row.volume1, false), 1, slot(row.volume2, false), 2,
                  row.face == 3 ? 2 : 1);
  KyrGeoFactory target;
  KyrDynBooleanSharedFaceData* read = nullptr;
  // In the good row both volume slots hold the volume of the second box, so the reader accepts the
  // same volume twice.
  const bool good = row.face == 0 && row.volume1 == 0 && row.volume2 == 0;
  EXPECT_EQ(Read(bytes, target, read), good ? 0u : kAbort);
  EXPECT_EQ(read != nullptr, good);
  delete read;
}

// Each row after the first spoils a single slot, so a refusal points to the check on that slot.
INSTANTIATE_TEST_SUITE_P(Rows, KyrSubdSharedFaceBadStreamTest,
                         ::testing::Values(BadRow{"Good", 0, 0, 0}, BadRow{"VolumeAsFace", 1, 0, 0},
                                           BadRow{"NullFace", 2, 0, 0}, BadRow{"TwoFaces", 3, 0, 0},
                                           BadRow{"FaceAsVolume1", 0, 1, 0},
                                           BadRow{"NullVolume1", 0, 2, 0},
                                           BadRow{"FaceAsVolume2", 0, 0, 1},
                                           BadRow{"NullVolume2", 0, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrSubdSharedFaceRecordTest, Dumps_GiveSerialTagsAndTypes) {
  KyrDynBooleanSharedFaceData::ResetDebugIDs();
  // The null volume 2 is there to show that a dump prints Vol_NULL in place of a tag.
  KyrDynBooleanSharedFaceData record(Face(a_, 1), Volume(a_), Type(1), nullptr, Type(-2));
  const std::string face = std::to_string(TagOf(Face(a_, 1)));
  const std::string volume = std::to_string(TagOf(Volume(a_)));
  KyrOrxOutput out;
  record.Dump(out, "> ");
  EXPECT_EQ(out.GetText(),
            "> SharedFaceData_0 :\n"
            ">     F_" +
                face +
                "\n"
                ">       Vol_" +
                volume +
                " : 1\n"
                ">       Vol_NULL : -2\n");
  // The output gathers text, so the one-line dump needs an empty one to be compared alone.
  out.ClearText();
  record.DumpInOneLine(out);
  EXPECT_EQ(out.GetText(), "SharedFaceData_0 : { F_" + face + " - [ Vol_" + volume +
                               " ; 1 ] - [ Vol_NULL ; -2 ] }");
  KyrDynBooleanSharedFaceData::ResetDebugIDs();
}

TEST_F(KyrSubdSharedFaceRecordTest, Pool_TheRecordsComeFromTheirOwnPool) {
  // Counts are compared with this starting value, since other records may be alive in the pool.
  const long before = KyrOrxPoolStats::Live("KyrDynBooleanSharedFaceData");
  auto* record = new KyrDynBooleanSharedFaceData(nullptr, nullptr, Type(0), nullptr, Type(0));
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrDynBooleanSharedFaceData"), before + 1);
  delete record;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrDynBooleanSharedFaceData"), before);
  KyrOrxPoolStats::FailNextAllocations(1);
  // The failed allocation gives a null pointer and no exception, and the constructor is not run;
  // code that creates records has to test for null.
  EXPECT_EQ(new KyrDynBooleanSharedFaceData(nullptr, nullptr, Type(0), nullptr, Type(0)), nullptr);
  KyrOrxPoolStats::FailNextAllocations(0);
}

// ---- The engine's record ---------------------------------------------------------------------

class KyrSubdSharedFaceDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
};

TEST_F(KyrSubdSharedFaceDataTest, AddBoundingFace_MakesTheListOnFirstUseAndClearKeepsTypes) {
  // Made-up, distinct addresses: the test only compares them, so this works as long as the record
  // stores its pointers without reading through them.
  auto* face = reinterpret_cast<KyrSubdFace*>(0x10);
  auto* v1 = reinterpret_cast<KyrSubdVolume*>(0x20);
  auto* v2 = reinterpret_cast<KyrSubdVolume*>(0x30);
  auto* f1 = reinterpret_cast<KyrSubdBoundingFace*>(0x40);
  auto* f2 = reinterpret_cast<KyrSubdBoundingFace*>(0x50);
  KyrSubdSharedFaceData first(face, v1, v2);
  KyrSubdSharedFaceData second(face, v1, v2);
  // This fixture does not reset the counter, so only the step between two serials is checked.
  EXPECT_EQ(second.GetSerial(), first.GetSerial() + 1);
  EXPECT_EQ(first.GetOperType1(), 1);
  EXPECT_EQ(first.GetOperType2(), 1);
  EXPECT_EQ(first.GetBoundingFaces(), nullptr);

  // The null face is refused before the list is made, as the next check shows.
  EXPECT_EQ(SubdCodeOf([&] { first.AddBoundingFace(nullptr); }), kAbort);
  EXPECT_EQ(first.GetBoundingFaces(), nullptr);
  first.AddBoundingFace(f1);
  first.AddBoundingFace(f2);
  // A face added again is not filtered out: the list becomes f1, f2, f1, hence the count of 3.
  first.AddBoundingFace(f1);
  ASSERT_NE(first.GetBoundingFaces(), nullptr);
  ASSERT_EQ(first.GetBoundingFaces()->GetCount(), 3);
  EXPECT_EQ((*first.GetBoundingFaces())[1], f2);

  first.SetOperType1(3);
  first.SetOperType2(-1);
  // Taken while the list exists, so that the drop by one after Clear shows the array went back to
  // its pool and was not merely forgotten.
  const long arrays = KyrOrxPoolStats::Live(KyrSubdArrayBoundingFaceP::kPoolName);
  const int serial = first.GetSerial();
  first.Clear();
  EXPECT_EQ(KyrOrxPoolStats::Live(KyrSubdArrayBoundingFaceP::kPoolName), arrays - 1);
  EXPECT_EQ(first.GetBoundingFaces(), nullptr);
  EXPECT_EQ(first.GetFace(), nullptr);
  EXPECT_EQ(first.GetVolume1(), nullptr);
  EXPECT_EQ(first.GetVolume2(), nullptr);
  // Clear drops the pointers and the list, but the serial and both types stay, so a reused record
  // keeps its earlier types until they are set again.
  EXPECT_EQ(first.GetSerial(), serial);
  EXPECT_EQ(first.GetOperType1(), 3);
  EXPECT_EQ(first.GetOperType2(), -1);
  // Clearing twice is harmless; a face added after a clear makes a new list.
  first.Clear();
  first.AddBoundingFace(f2);
  // One face and not four: nothing from the cleared list comes back.
  EXPECT_EQ(first.GetBoundingFaces()->GetCount(), 1);
}

TEST_F(KyrSubdSharedFaceDataTest, AddBoundingFace_FailedListCreationIsTheInternalError) {
  KyrSubdSharedFaceData record(nullptr, nullptr, nullptr);
  // The first AddBoundingFace has to create the list, so this failure falls on that creation.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(
      SubdCodeOf([&] { record.AddBoundingFace(reinterpret_cast<KyrSubdBoundingFace*>(0x40)); }),
      kAbort);
  KyrOrxPoolStats::FailNextAllocations(0);
  // The failed creation leaves the record without a list, as it was before the call.
  EXPECT_EQ(record.GetBoundingFaces(), nullptr);
}

}  // namespace
