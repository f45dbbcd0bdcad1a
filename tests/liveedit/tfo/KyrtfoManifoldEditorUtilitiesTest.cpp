// The reader of manifold parameter records: the three head versions, the owner tags, the value
// kinds chosen by key and the keys that no kind reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldKeepTopValueImpl.h"
#include "KyrMathStreamValues.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoManifoldEditorUtilities.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifoldBooleanValue.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldHValue.h"
#include "live/KyrManifoldIntValue.h"
#include "live/KyrManifoldLineValue.h"
#include "live/KyrManifoldMathPoint.h"
#include "live/KyrManifoldPatternActivationInstanceValue.h"
#include "live/KyrManifoldPatternSecondaryTransfoValue.h"
#include "live/KyrManifoldTransfoValue.h"
#include "live/KyrManifoldValue.h"
#include "live/KyrManifoldVector.h"

namespace {

// The head of a record as a writer lays it out.
struct Head {
  // Tests that set only a key or a tag therefore write a version 2 head, which carries both flags
  // and the unsigned long has-changed value.
  short version = 2;
  // Zero stands for no declarative manifold, and a zero group tag likewise for no group; the
  // zeroTags row expects both owners to be null.
  uint32_t declaration = 0;
  uint32_t group = 0;
  int32_t key = 0;
  bool editable = true;
  short description = 7;
  bool changedFlag = false;  // versions 0 and 1
  bool active = false;       // versions 1 and 2
  bool propagated = false;   // versions 1 and 2
  // Any nonzero value counts as changed: 5 is read back as true in row V2ULong, 0 as false in
  // V2Zero.
  uint32_t changed = 0;      // version 2
};

// Gives every test a live body holding one datum and one group, whose tags serve as owners in the
// records, and a pair of streams for the round trip. A test calls Writer, appends the value fields
// to the stream it returns, then calls Read; what Read leaves in in_ shows how far the reader
// went.
class KyrtfoManifoldEditorUtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface()));
    cm_ = live_->CreateCellManifold(cells);
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep;
    rep.Append(cm_);
    datum->Init(rep);
    datum_ = datum;
    KyrListPtrKyrCell other;
    // The group stands on face 1 while the datum stands on face 0, so the two owners share no cell
    // manifold.
    other.Append(dynamic_cast<KyrCell*>(solid_.faces[1]->GetInterface()));
    KyrListPtrKyrCellManifold members;
    members.Append(live_->CreateCellManifold(other));
    group_ = live_->CreateCellManifoldGroup(
        members, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
    ASSERT_NE(group_, nullptr);
    // Output goes to strings so that tests can compare the reader's messages; TearDown has to
    // switch this back, since the redirection is not tied to the fixture object.
    KyrOrxOutput::RedirectStandardToStrings(true);
    // Comes last so that the later NoOwedMemberMet checks concern the read of the record and not
    // the building of the bodies above.
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    // The gate setting outlives a test: the last rows of the missing-reader test leave it at 0,
    // and without this reset the keep-topology test could find keys 39 and 40 closed.
    SetWeekVersioningForTest("KeepTop_6", -1);
  }

  // Leaves the record open on return, because the value fields must follow the head directly. The
  // order of the writes is the record layout, so moving one shifts every field after it. Rows of a
  // loop call this again on the same stream, one record per call.
  KyrOrxStream& Writer(const Head& head) {
    out_.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out_.WriteShort(head.version, "Version");
    out_.WriteULong(head.declaration, "DeclarationTag");
    out_.WriteULong(head.group, "DeclarationCMGTag");
    out_.WriteLong(head.key, "Key");
    out_.WriteBoolean(head.editable, "Editable");
    out_.WriteShort(head.description, "DescriptionValue");
    // The has-changed value changes both place and type: a boolean before the two flags in
    // versions 0 and 1, an unsigned long after them in version 2. A version such as 3 or -1
    // matches none of the three conditions, so its head ends with the description.
    if (head.version == 0 || head.version == 1) out_.WriteBoolean(head.changedFlag, "HasChanged");
    if (head.version == 1 || head.version == 2) {
      out_.WriteBoolean(head.active, "Active");
      out_.WriteBoolean(head.propagated, "Propagated");
    }
    if (head.version == 2) out_.WriteULong(head.changed, "HasChanged");
    return out_;
  }
  // Closes the record begun by Writer and reads it through in_, which stays a member so that tests
  // can look at the unread rest. A null factory is allowed and leaves the owner tags unresolved.
  // The caller releases a non-null result.
  KyrManifoldParameter* Read(KyrGeoFactory* factory) {
    in_.BeginRead(out_.EndWrite());
    return KyrtfoManifoldEditorUtilities::ReadParameter(in_, factory, live_);
  }
  uint32_t DatumTag() { return static_cast<uint32_t>(datum_->GetPersistentTag()); }
  uint32_t GroupTag() { return static_cast<uint32_t>(group_->GetPersistentTag()); }
  // A genuine tag of an object that is neither kind of owner, used to show that the reader accepts
  // neither field by tag alone.
  uint32_t CellManifoldTag() { return static_cast<uint32_t>(cm_->GetPersistentTag()); }

  // Must stay declared before brep_, which is constructed from it; members are initialised in
  // order of declaration.
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* cm_ = nullptr;
  KyrDeclarativeManifold* datum_ = nullptr;
  KyrCellManifoldGroup* group_ = nullptr;
  KyrOrxStream out_, in_;
};

// What each head version gives the flags: version 0 has no active or propagated field, version
// 2 carries its has-changed value as an unsigned long.
struct VersionCase {
  const char* name;
  Head head;
  // Expected after reading, not written: for version 0 both this and propagated are true although
  // the rows pass false, since the record has no such fields and the reader supplies true.
  bool active;
  bool propagated;
  bool changed;
  /// Names the row in the test output.
  friend void PrintTo(const VersionCase& row, std::ostream* os) { *os << row.name; }
};

class HeadVersions : public KyrtfoManifoldEditorUtilitiesTest,
                     public ::testing::WithParamInterface<VersionCase> {};

TEST_P(HeadVersions, FlagsComeFromTheFieldsOfTheVersion) {
  const VersionCase& c = GetParam();
  Head head = c.head;
  // Key and tag are filled in here because the rows are built before any fixture exists, when the
  // datum has no tag yet. Key 0 selects the real value reader.
  head.key = 0;
  head.declaration = DatumTag();
  KyrOrxStream& out = Writer(head);
  out.WriteDouble(2.5, "Value");
  KyrManifoldParameter* read = Read(&factory_);
  ASSERT_NE(read, nullptr);
  auto* value = dynamic_cast<KyrManifoldValue*>(read);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), 2.5);
  EXPECT_EQ(read->GetKey(), 0);
  EXPECT_EQ(read->GetDescription(), 7);
  EXPECT_TRUE(read->GetFirstFlag()) << "editable";
  EXPECT_EQ(read->GetSecondFlag(), c.active);
  EXPECT_EQ(read->GetPropagated(), c.propagated);
  EXPECT_EQ(read->GetHasChanged(), c.changed);
  EXPECT_EQ(read->GetDeclaration(), datum_);
  EXPECT_EQ(in_.GetNumberOfBytesToRead(), 0u) << "every field of the record was read";
  read->Release();
}

// Takes both forms of the has-changed value; Writer uses the one that fits the version and drops
// the other. V2Zero passes true as the boolean and 0 as the number, and expects false, so only the
// number counts.
Head V(short version, bool changedFlag, bool active, bool propagated, uint32_t changed) {
  Head h;
  h.version = version;
  h.changedFlag = changedFlag;
  h.active = active;
  h.propagated = propagated;
  h.changed = changed;
  return h;
}

INSTANTIATE_TEST_SUITE_P(
    KyrtfoManifoldEditorUtilities, HeadVersions,
    ::testing::Values(VersionCase{"V0Changed", V(0, true, false, false, 0), true, true, true},
                      VersionCase{"V0Unchanged", V(0, false, false, false, 0), true, true, false},
                      VersionCase{"V1", V(1, true, false, true, 0), false, true, true},
                      VersionCase{"V2ULong", V(2, true, true, false, 5), true, false, true},
                      VersionCase{"V2Zero", V(2, true, false, true, 0), false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrtfoManifoldEditorUtilitiesTest, VersionAboveTwo_NullReportAndNothingMoreRead) {
  // Covers both sides of the accepted range 0 to 2: a negative version is refused just like one
  // that is too high.
  for (short version : {short(3), short(-1)}) {
    SCOPED_TRACE(version);
    Head head;
    head.version = version;
    Writer(head);
    EXPECT_EQ(Read(&factory_), nullptr);
    EXPECT_GT(in_.GetNumberOfBytesToRead(), 0u) << "only the version was read";
  }
}

TEST_F(KyrtfoManifoldEditorUtilitiesTest, OwnerTags_ResolvedOnlyForTheirKindAndWithAFactory) {
  struct Case {
    const char* name;
    uint32_t declaration;
    uint32_t group;
    bool factory;
    bool hasDatum;
    bool hasGroup;
  };
  // With both tags valid the datum wins and the group is not reported. Swapped tags point to
  // existing objects of the wrong kind and give null owners, not a failed read.
  const Case cases[] = {
      {"both", DatumTag(), GroupTag(), true, true, false},
      {"groupOnly", 0, GroupTag(), true, false, true},
      {"noFactory", DatumTag(), GroupTag(), false, false, false},
      {"swappedKinds", GroupTag(), DatumTag(), true, false, false},
      {"cellManifoldIsNeither", CellManifoldTag(), CellManifoldTag(), true, false, false},
      {"zeroTags", 0, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Head head;
    head.key = 11;
    head.declaration = c.declaration;
    head.group = c.group;
    Writer(head).WriteLong(4, "Value");
    // A parameter is expected in every row, since an unresolved owner does not stop the reading of
    // the value.
    KyrManifoldParameter* read = Read(c.factory ? &factory_ : nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetDeclaration() != nullptr, c.hasDatum);
    EXPECT_EQ(read->GetDeclarationCMG() != nullptr, c.hasGroup)
        << "the owner is the group only when no declarative manifold was found";
    ASSERT_NE(dynamic_cast<KyrManifoldIntValue*>(read), nullptr);
    // The value 4 also shows that the stream stays aligned after the owner tags, whether or not
    // they were resolved.
    EXPECT_EQ(dynamic_cast<KyrManifoldIntValue*>(read)->GetValue(), 4);
    read->Release();
  }
}

// The value kind of each key, with the value fields a writer puts after the head and a check of
// what was read back.
struct KindCase {
  const char* name;
  int key;
  // Receives the stream just after the head and must write exactly the fields its key's reader
  // takes, or the check for zero unread bytes fails.
  std::function<void(KyrOrxStream&)> write;
  // Has to return false for a parameter of another kind, so each row tests the cast before using
  // the value.
  std::function<bool(KyrManifoldParameter*)> check;
  /// Names the row in the test output.
  friend void PrintTo(const KindCase& row, std::ostream* os) { *os << row.name; }
};

class ValueKinds : public KyrtfoManifoldEditorUtilitiesTest,
                   public ::testing::WithParamInterface<KindCase> {};

TEST_P(ValueKinds, TheKeyChoosesTheValueReader) {
  const KindCase& c = GetParam();
  Head head;
  head.key = c.key;
  head.declaration = DatumTag();
  // Set against the default of false, so that the later check proves the flag was read from the
  // record.
  head.propagated = true;
  c.write(Writer(head));
  KyrManifoldParameter* read = Read(&factory_);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(c.check(read));
  EXPECT_EQ(read->GetKey(), c.key);
  EXPECT_TRUE(read->GetPropagated());
  EXPECT_EQ(in_.GetNumberOfBytesToRead(), 0u);
  EXPECT_TRUE(NoOwedMemberMet());
  read->Release();
}

// Gives null when the parameter is of another kind, which turns a wrong reader into a failed
// expectation instead of a crash.
template <class T>
T* As(KyrManifoldParameter* p) {
  return dynamic_cast<T*>(p);
}

INSTANTIATE_TEST_SUITE_P(
    KyrtfoManifoldEditorUtilities, ValueKinds,
    ::testing::Values(
        KindCase{"Real36", 36, [](KyrOrxStream& s) { s.WriteDouble(-1.5, "Value"); },
                 [](KyrManifoldParameter* p) {
                   return As<KyrManifoldValue>(p) && As<KyrManifoldValue>(p)->GetValue() == -1.5;
                 }},
        KindCase{"Integer31", 31, [](KyrOrxStream& s) { s.WriteLong(-3, "Value"); },
                 [](KyrManifoldParameter* p) {
                   return As<KyrManifoldIntValue>(p) &&
                          As<KyrManifoldIntValue>(p)->GetValue() == -3;
                 }},
        KindCase{"Vector34", 34,
                 [](KyrOrxStream& s) { KyrWriteMathVector(s, KyrMathVector(1, 2, 3), "Value"); },
                 [](KyrManifoldParameter* p) {
                   auto* v = As<KyrManifoldVector>(p);
                   // The components differ from one another, so a swapped or shifted read would
                   // show.
                   return v && v->GetValue().GetY() == 2 && v->GetValue().GetZ() == 3;
                 }},
        KindCase{"Point14", 14,
                 [](KyrOrxStream& s) { KyrWriteMathVector(s, KyrMathVector(4, 5, 6), "Value"); },
                 [](KyrManifoldParameter* p) {
                   auto* v = As<KyrManifoldMathPoint>(p);
                   return v && v->GetValue().GetX() == 4 && v->GetValue().GetZ() == 6;
                 }},
        KindCase{"Line16", 16,
                 [](KyrOrxStream& s) {
                   KyrWriteMathVector(s, KyrMathVector(1, 0, 0), "Origin");
                   // Written with length 2 but checked as 1 below: the line value holds a unit
                   // direction, (0, 0, 2) becoming (0, 0, 1).
                   KyrWriteMathVector(s, KyrMathVector(0, 0, 2), "Direction");
                 },
                 [](KyrManifoldParameter* p) {
                   auto* v = As<KyrManifoldLineValue>(p);
                   return v && v->GetValue().GetOrigin().GetX() == 1 &&
                          v->GetValue().GetDirection().GetZ() == 1;
                 }},
        KindCase{"Activation17", 17,
                 [](KyrOrxStream& s) {
                   s.WriteLong(3, "Number");
                   s.WriteShort(0, "Status");
                 },
                 [](KyrManifoldParameter* p) {
                   auto* v = As<KyrManifoldPatternActivationInstanceValue>(p);
                   return v && v->GetValue().number == 3 && v->GetValue().status == 0;
                 }},
        KindCase{"Boolean30", 30, [](KyrOrxStream& s) { s.WriteBoolean(true, "Value"); },
                 [](KyrManifoldParameter* p) {
                   return As<KyrManifoldBooleanValue>(p) &&
                          As<KyrManifoldBooleanValue>(p)->GetValue();
                 }},
        KindCase{"SecondaryTransfo19", 19,
                 [](KyrOrxStream& s) {
                   // The number precedes the transformation, and both must come back from the one
                   // value.
                   s.WriteLong(2, "Number");
                   KyrWriteMathTransformation(
                       s, KyrMathTransformation::Translation(KyrMathVector(0, 7, 0)),
                       "Transformation");
                 },
                 [](KyrManifoldParameter* p) {
                   auto* v = As<KyrManifoldPatternSecondaryTransfoValue>(p);
                   return v && v->GetValue().number == 2 &&
                          v->GetValue().transformation.GetTranslation().GetY() == 7;
                 }},
        KindCase{"Transfo37", 37,
                 [](KyrOrxStream& s) {
                   KyrWriteMathTransformation(
                       s, KyrMathTransformation::Translation(KyrMathVector(8, 0, 0)), "Value");
                 },
                 [](KyrManifoldParameter* p) {
                   auto* v = As<KyrManifoldTransfoValue>(p);
                   return v && v->GetValue().GetTranslation().GetX() == 8;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrtfoManifoldEditorUtilitiesTest, KeysWithoutReader_MessageAndNullWithoutValueRead) {
  struct Case {
    const char* name;
    int key;
    bool closeGate;
  };
  // Keys 39 and 40 lack a reader only while the gate is closed; the other rows fail with it open.
  const Case cases[] = {{"key2", 2, false},        {"key23", 23, false},
                        {"key41", 41, false},      {"negative", -4, false},
                        {"key39Closed", 39, true}, {"key40Closed", 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set in every row, so that no row depends on the setting left by the one before: 0 closes the
    // gate, -1 leaves it open.
    SetWeekVersioningForTest("KeepTop_6", c.closeGate ? 0 : -1);
    // Without this the text would still hold the message of the previous row, and the exact
    // comparison below would fail.
    KyrOrxOutput::GetOut().ClearText();
    Head head;
    head.key = c.key;
    Writer(head).WriteDouble(1.0, "Value");
    EXPECT_EQ(Read(&factory_), nullptr);
    // Compared letter for letter, with the newline: the row for key -4 expects the text to end in
    // "Key =-4".
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(),
              "Missing management of unstream of KyrManifoldParamemeter with Key =" +
                  std::to_string(c.key) + "\n");
    double unread = 0.0;
    // Continues where the reader stopped. Getting 1.0 back shows that the whole head was consumed
    // and nothing beyond it.
    in_.ReadDouble(unread, "Value");
    EXPECT_EQ(unread, 1.0) << "the value's fields stay unread";
  }
}

TEST_F(KyrtfoManifoldEditorUtilitiesTest,
       KeepTopKeys_ReadByTheKeepTopologyReaderWhileTheGateIsOpen) {
  for (int key : {39, 40}) {
    SCOPED_TRACE(key);
    KyrOrxOutput::GetOut().ClearText();
    Head head;
    head.key = key;
    KyrOrxStream& out = Writer(head);
    // The three flags, the data version and no data: that reader answers null without data.
    out.WriteBoolean(true, "");
    out.WriteBoolean(false, "");
    out.WriteBoolean(false, "");
    out.WriteShort(1, "");
    out.WriteBoolean(false, "");
    // Null is also the answer for a key without reader, so the two checks that follow tell the
    // cases apart: here no bytes remain and no message is printed.
    EXPECT_EQ(Read(&factory_), nullptr);
    EXPECT_EQ(in_.GetNumberOfBytesToRead(), 0u) << "the keep-topology fields were read";
    EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "") << "no missing-reader message";
  }
}

// A local radius is written as a real value: it comes back as an H-value of the declaration
// with its value and flags, without H-vertex or further reals.
TEST_F(KyrtfoManifoldEditorUtilitiesTest, LocalRadiusKey_ReadAsAnHValue) {
  Head head;
  head.key = 22;
  head.declaration = DatumTag();
  Writer(head).WriteDouble(4.5, "Value");
  KyrManifoldParameter* read = Read(&factory_);
  EXPECT_TRUE(NoOwedMemberMet());
  auto* value = dynamic_cast<KyrManifoldHValue*>(read);
  // Guards read as well, because a null read would also make the cast null; the uses of read below
  // rely on it.
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), 4.5);
  EXPECT_EQ(read->GetKey(), 22);
  EXPECT_EQ(read->GetDeclaration(), datum_);
  EXPECT_EQ(value->GetHVertex(), nullptr);
  EXPECT_EQ(value->GetFirstReal(), nullptr);
  EXPECT_EQ(value->GetSecondReal(), nullptr);
  EXPECT_EQ(in_.GetNumberOfBytesToRead(), 0u) << "every field of the record was read";
  read->Release();
}

}  // namespace
