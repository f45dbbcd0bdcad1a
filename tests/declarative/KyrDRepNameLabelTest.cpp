// Persistent names and labels on the manifolds of a box's live body: identity by identifier,
// the records at and below the level that carries names, and the errors of empty names.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyrDRepLabelIndexTable.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepLabelRequestOrx.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrManifold.h"
#include "KyrDRepName.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrTopOpInError.h"
#include "KyrUuid.h"

namespace {

// The empty subclass gives these tests their own suite name, since TEST_F takes the suite name
// from the class, while the set-up and the helpers such as Datum() stay those of the shared
// fixture.
class KyrDRepNameTest : public KyrBoxLabelFixture {};

TEST_F(KyrDRepNameTest, NamesOnTwoManifolds_DifferAndEachSitsOnItsManifold) {
  // Construction alone attaches the name to the geometry it is given; no separate call adds it.
  // That is why FindOn below returns the same pointer, and why the third manifold, for which no
  // name was made, has none.
  auto* a = new KyrDRepName(Datum(0)->GetImplementation());
  auto* b = new KyrDRepName(Datum(1)->GetImplementation());
  // Compare answers 1 for equal and 0 for different, the reverse of the strcmp convention.
  EXPECT_EQ(a->Compare(b), 0);
  EXPECT_EQ(a->Compare(a), 1);
  // 36 is the length of a UUID in its hyphenated text form: 32 hex digits and 4 hyphens.
  EXPECT_EQ(a->GetNameStr().size(), 36u);
  EXPECT_EQ(KyrDRepName::FindOn(Datum(0)->GetImplementation()), a);
  EXPECT_TRUE(Datum(1)->HasDRepName());
  EXPECT_FALSE(Datum(2)->HasDRepName());
  // The geometry holds one reference, the maker the other.
  EXPECT_EQ(a->GetRefCount(), 2u);
  // This gives up the maker's reference only. The count goes from 2 to 1, and the manifold keeps
  // its name.
  a->Release();
  b->Release();
}

TEST_F(KyrDRepNameTest, Record_ReadBackComparesEqual_AtEachLevelRule) {
  auto* name = new KyrDRepName(Datum(0)->GetImplementation());
  // One round trip: the levels set on the writing and reading streams, the form of the record, and
  // whether the name is expected to get through.
  struct Row {
    int writeLevel, readLevel;
    bool asModelStream;  // the model-stream form (Stream) rather than StreamForAll
    bool carried;
  };
  // The two forms part ways at level 0, where Stream writes nothing but StreamForAll writes the
  // name. At the label level both write it, and one level below it neither does.
  const Row rows[] = {
      {kKyrOrxStreamLevelDRepLabels, kKyrOrxStreamLevelDRepLabels, true, true},
      {1800, 1800, true, true},
      {kKyrOrxStreamLevelDRepLabels - 1, kKyrOrxStreamLevelDRepLabels - 1, true, false},
      {0, 0, true, false},
      {0, 0, false, true},
      {kKyrOrxStreamLevelDRepLabels, kKyrOrxStreamLevelDRepLabels, false, true},
      {kKyrOrxStreamLevelDRepLabels - 1, kKyrOrxStreamLevelDRepLabels - 1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.writeLevel << (row.asModelStream ? " model" : " any"));
    KyrOrxStream out;
    StartWriting(out, row.writeLevel);
    row.asModelStream ? name->Stream(out) : name->StreamForAll(out);
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    // A name that is not carried leaves no byte at all, not even a version or a marker.
    EXPECT_EQ(bytes.empty(), !row.carried);
    KyrOrxStream in;
    // The reader must be set to the writer's level. An omitted record leaves no trace in the
    // bytes, so only the level can tell the reader that there is nothing to read.
    StartReading(in, bytes, row.readLevel);
    auto* read = new KyrDRepName;
    row.asModelStream ? read->UnStream(in) : read->UnStreamForAll(in);
    // When nothing was carried, the new name stays without identifier and so compares unequal to
    // the original.
    EXPECT_EQ(read->Compare(name), row.carried ? 1 : 0);
    EXPECT_EQ(read->GetUuid() != nullptr, row.carried);
    // The reader must consume exactly what the writer produced, or whatever follows in a longer
    // stream would be read from the wrong position.
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    read->Release();
  }
  name->Release();
}

TEST_F(KyrDRepNameTest, VersionsOfARecordWithoutLevel) {
  for (short version : {0, 2, -1}) {
    KyrOrxStream out;
    // Level 0 together with the StreamForAll form is a combination that does carry a record, so
    // the reader really reaches the version written here.
    StartWriting(out, 0);
    out.WriteShort(version, "");
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    StartReading(in, bytes, 0);
    KyrDRepName read;
    read.AddRef();  // a stack object is never destroyed by a release
    // Version 0 is accepted and leaves the name without identifier, although the record holds
    // nothing after the version. Versions 2 and -1 throw.
    if (version == 0) {
      read.UnStreamForAll(in);
      EXPECT_EQ(read.GetUuid(), nullptr);
    } else {
      EXPECT_THROW(read.UnStreamForAll(in), KyrTopOpInError) << version;
    }
  }
}

TEST_F(KyrDRepNameTest, EmptyName_RefusesItsTextDumpAndRecord_AndComparesUnequal) {
  auto* empty = new KyrDRepName;
  EXPECT_THROW(empty->GetNameStr(), KyrTopOpInError);
  // The redirection is a static setting, not tied to one output object, so it has to be switched
  // back after the check. EXPECT_THROW does not leave the test when it fails, so the second call
  // is still reached.
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_THROW(empty->Dump(KyrOrxOutput::GetOut()), KyrTopOpInError);
  KyrOrxOutput::RedirectStandardToStrings(false);
  KyrOrxStream out;
  StartWriting(out, 0);
  EXPECT_THROW(empty->StreamForAll(out), KyrTopOpInError);
  // Equality rests on the identifier, not on the address: a name without one is not even equal to
  // itself, while a named one is.
  EXPECT_EQ(empty->Compare(empty), 0);
  EXPECT_THROW(KyrDRepName(nullptr), KyrTopOpInError);
  // Another attribute class never compares equal.
  struct Other : KyrOrxStreamAttribute {
    Other() : KyrOrxStreamAttribute("Other") {}
    // This class reports the very id of a name, so a check of the id alone could not tell the two
    // apart. The zero expected below needs a further check.
    const KyrOrxAttrId& GetOrxAttrId() const override { return KyrDRepName::GetId(); }
  };
  auto* named = new KyrDRepName(Datum(0)->GetImplementation());
  Other other;
  other.AddRef();
  EXPECT_EQ(named->Compare(&other), 0);
  named->Release();
  empty->Release();
}

// An attribute of another identity (the live body's label index table) never equals a name,
// whichever side asks.
TEST_F(KyrDRepNameTest, Compare_WithAnAttributeOfAnotherIdentity_GivesZero) {
  auto* named = new KyrDRepName(Datum(0)->GetImplementation());
  KyrDRepLabelIndexTable* table = live_->GetLabelIndexTable();
  ASSERT_NE(table, nullptr);
  // The addresses of the two id objects are compared, not their contents.
  EXPECT_NE(&table->GetOrxAttrId(), &KyrDRepName::GetId());
  EXPECT_EQ(named->Compare(table), 0);
  EXPECT_EQ(named->Compare(nullptr), 0);
  named->Release();
}

TEST_F(KyrDRepNameTest, Dump_IsTheBulletTheTitleAndTheText) {
  auto* name = new KyrDRepName(Datum(0)->GetImplementation());
  // The output object lives in an inner scope, so the text is read only after that object is
  // destroyed.
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    name->Dump(out);
  }
  EXPECT_EQ(text.str(), "\x95 KyrDRepName = " + name->GetNameStr() + "\n");
  name->Release();
}

class KyrDRepLabelOrxTest : public KyrBoxLabelFixture {};

TEST_F(KyrDRepLabelOrxTest, LabelsOnOneManifold_ShareItsName) {
  KyrOrxObject* impl = Datum(0)->GetImplementation();
  EXPECT_FALSE(Datum(0)->HasDRepName());
  // The first label on a manifold without a name makes the name and attaches it. The second label
  // finds it there and shares it, so both hold the same pointer rather than two equal names.
  KyrDRepLabelOrx first(impl);
  EXPECT_TRUE(Datum(0)->HasDRepName());
  KyrDRepLabelOrx second(impl);
  EXPECT_EQ(first.GetName(), second.GetName());
  EXPECT_TRUE(first.IsEqual(&second));
  EXPECT_TRUE(first.HasSameName(second.GetName()));
  EXPECT_EQ(first.GetLabelStr(), first.GetName()->GetNameStr());
  KyrDRepLabelOrx other(Datum(1)->GetImplementation());
  EXPECT_FALSE(first.IsEqual(&other));
  EXPECT_FALSE(first.IsEqual(nullptr));
  EXPECT_FALSE(first.HasSameName(nullptr));
  KyrDRepLabelOrx empty;
  EXPECT_FALSE(empty.IsEqual(&first));
  EXPECT_FALSE(first.IsEqual(&empty));
  EXPECT_THROW(empty.GetLabelStr(), KyrTopOpInError);
  // The cast gives the null pointer the type of a manifold's implementation, so the constructor
  // tested is the one used above.
  EXPECT_THROW(KyrDRepLabelOrx(static_cast<KyrOrxObject*>(nullptr)), KyrTopOpInError);
  // The manifold and the two labels hold the name.
  EXPECT_EQ(first.GetName()->GetRefCount(), 3u);
}

TEST_F(KyrDRepLabelOrxTest, Record_ReadsBackAnEqualLabel_AndRefusesOtherVersions) {
  KyrDRepLabelOrx label(Datum(0)->GetImplementation());
  KyrOrxStream out;
  StartWriting(out, 0);
  label.Stream(out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  // The loaded label belongs to the caller, hence the unique_ptr.
  std::unique_ptr<KyrDRepLabel> read(KyrLoadDRepLabel(in));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsEqual(&label));
  EXPECT_EQ(read->GetDRepLabelOrx()->GetLabelVersion(), 1);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  // Version 0 leaves a label without name; version 2 is refused.
  for (short version : {0, 2}) {
    KyrOrxStream hand;
    StartWriting(hand, 0);
    hand.WriteShort(version, "");
    bytes = hand.GetImpl()->TakeBytes();
    KyrOrxStream again;
    StartReading(again, bytes, 0);
    // Starting from null lets the last check show that a refused record hands out no label.
    KyrDRepLabel* loaded = nullptr;
    if (version == 0) {
      // This loader returns a status, 0 for success, and passes the label out through its
      // argument, where KyrLoadDRepLabel returns the label itself.
      EXPECT_EQ(KyrLoadDRepLabelOrx(again, loaded), 0);
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(loaded->GetDRepLabelOrx()->GetName(), nullptr);
      delete loaded;
    } else {
      EXPECT_THROW(KyrLoadDRepLabelOrx(again, loaded), KyrTopOpInError);
      EXPECT_EQ(loaded, nullptr);
    }
  }
  KyrDRepLabelOrx empty;
  KyrOrxStream refused;
  StartWriting(refused, 0);
  // A label without a name can come out of a version 0 record, but cannot be written.
  EXPECT_THROW(empty.Stream(refused), KyrTopOpInError);
}

class KyrDRepLabelRequestTest : public KyrBoxLabelFixture {};

TEST_F(KyrDRepLabelRequestTest, Creation_FromALabelOrAManifold) {
  KyrSoftwareConfiguration configuration;
  std::unique_ptr<KyrDRepLabel> label(Datum(3)->CreateDRepLabel(live_));
  // The request keeps the caller's label pointer and does not own it. The label is declared first,
  // so it is destroyed after the request.
  std::unique_ptr<KyrDRepLabelRequest> byLabel(
      KyrCreateDRepLabelRequest(brep_.BodyItf(), label.get(), &configuration));
  ASSERT_NE(byLabel, nullptr);
  // Only the label was given here; the manifold was found among those of the body through the
  // label's name.
  EXPECT_EQ(byLabel->GetManifold(), Datum(3));
  EXPECT_EQ(byLabel->GetDRepLabel(), label.get());
  EXPECT_EQ(byLabel->GetBody(), brep_.BodyItf());
  EXPECT_EQ(byLabel->GetAsManifoldModification(), nullptr);
  std::unique_ptr<KyrDRepLabelRequest> byManifold(
      KyrCreateDRepLabelRequest(brep_.BodyItf(), Datum(4), &configuration));
  ASSERT_NE(byManifold, nullptr);
  EXPECT_EQ(byManifold->GetDRepLabel(), nullptr);
  KyrDRepLabelRequestOrx copy(*byLabel);
  EXPECT_EQ(copy.GetManifold(), Datum(3));
  // A label of no manifold of the body, a body without live body, nothing to find: null.
  KyrDRepLabelOrx stranger(solid_.faces[0]);
  EXPECT_EQ(KyrCreateDRepLabelRequest(brep_.BodyItf(), &stranger, &configuration), nullptr);
  // A bare nullptr would fit the label overload as well as the manifold one, so the cast selects
  // the one tested.
  EXPECT_EQ(KyrCreateDRepLabelRequest(brep_.BodyItf(), static_cast<KyrManifold*>(nullptr),
                                      &configuration),
            nullptr);
  KyrTestBrep bare{factory_};
  bare.MakeClosedCube();
  EXPECT_EQ(KyrCreateDRepLabelRequest(bare.BodyItf(), label.get(), &configuration), nullptr);
  // The dump: body, label, manifold.
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    byLabel->Dump(out);
    byManifold->Dump(out);
  }
  const std::string body = std::to_string(brep_.BodyItf()->GetImpl()->GetTag());
  // The space after \x95 is needed: a hex escape takes in every hex digit that follows, and the B
  // of Body is one.
  EXPECT_EQ(text.str(), "\x95 Body : " + body + "\n\x95 KyrDRepName = " + label->GetLabelStr() +
                            "\n\x95 Manifold : " + std::to_string(Datum(3)->GetPersistentTag()) +
                            "\n\x95 Body : " + body + "\n\x95 DRepName : NULL\n\x95 Manifold : " +
                            std::to_string(Datum(4)->GetPersistentTag()) + "\n");
}

// A request written and read back names the same body, label and manifold.
TEST_F(KyrDRepLabelRequestTest, Record_ReadsBackBodyLabelAndManifold) {
  KyrSoftwareConfiguration configuration;
  std::unique_ptr<KyrDRepLabel> label(Datum(2)->CreateDRepLabel(live_));
  for (bool withLabel : {true, false}) {
    SCOPED_TRACE(withLabel);
    std::unique_ptr<KyrDRepLabelRequest> request(
        withLabel ? KyrCreateDRepLabelRequest(brep_.BodyItf(), label.get(), &configuration)
                  : KyrCreateDRepLabelRequest(brep_.BodyItf(), Datum(2), &configuration));
    ASSERT_NE(request, nullptr);
    KyrOrxStream out;
    StartWriting(out, 0);
    EXPECT_EQ(request->Stream(out), 0);
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrOrxStream in;
    StartReading(in, bytes, 0);
    std::unique_ptr<KyrDRepLabelRequest> read(
        KyrLoadDRepLabelRequest(in, &factory_, &configuration));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
    EXPECT_EQ(read->GetBody(), brep_.BodyItf());
    EXPECT_EQ(read->GetManifold(), Datum(2));
    if (withLabel) {
      ASSERT_NE(read->GetDRepLabel(), nullptr);
      // Loading makes a new label object that equals the first by its name, not by its address.
      EXPECT_NE(read->GetDRepLabel(), label.get());
      EXPECT_TRUE(read->GetDRepLabel()->IsEqual(label.get()));
    } else {
      EXPECT_EQ(read->GetDRepLabel(), nullptr);
    }
  }
}

// A record naming a body that carries no live body is refused with a null-pointer report, the
// only refusal besides a wrong version that reports one.
TEST_F(KyrDRepLabelRequestTest, Loader_ABodyWithoutLiveBody_IsReported) {
  KyrTestBrep bare{factory_};
  bare.MakeClosedCube();
  KyrOrxStream out;
  StartWriting(out, 0);
  out.WriteShort(1, "iVersion");
  out.WriteULong(static_cast<uint32_t>(bare.BodyItf()->GetImpl()->GetTag()), "");
  out.WriteBoolean(false, "");
  // This tag belongs to a real manifold of the fixture's body, and the version and body tag are
  // valid too, so the missing live body is what causes the refusal.
  out.WriteULong(static_cast<uint32_t>(Datum(1)->GetPersistentTag()), "");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  KyrSoftwareConfiguration configuration;
  // The counter is a running total that earlier code may have raised, so only the difference is
  // checked.
  const long before = KyrOrxnullHooks::Count();
  std::unique_ptr<KyrDRepLabelRequest> read(KyrLoadDRepLabelRequest(in, &factory_, &configuration));
  EXPECT_EQ(read, nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  // The record is read to its end even though it is refused, which leaves the stream placed after
  // it.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

// A hand-made request record: version, body tag, no label, manifold tag.
struct RequestRecordRow {
  const char* name;
  short version;
  bool bodyKnown;
  int manifold;  // -1: tag 0; -2: the tag of a cell manifold; else the datum's index
  bool giveFactory;
  bool made;
  // The number of null-pointer reports the load is expected to add, 0 or 1.
  long reports;
  /// Names the row in the test output.
  friend void PrintTo(const RequestRecordRow& row, std::ostream* os) { *os << row.name; }
};

class KyrDRepLabelRequestRecord : public KyrBoxLabelFixture,
                                  public ::testing::WithParamInterface<RequestRecordRow> {};

TEST_P(KyrDRepLabelRequestRecord, Loader_RefusesWhatItCannotName) {
  const RequestRecordRow& row = GetParam();
  KyrOrxStream out;
  StartWriting(out, 0);
  out.WriteShort(row.version, "iVersion");
  out.WriteULong(row.bodyKnown ? static_cast<uint32_t>(brep_.BodyItf()->GetImpl()->GetTag()) : 0u,
                 "");
  out.WriteBoolean(false, "");
  // The value 0 stays for a manifold of -1, which matches neither branch below.
  uint32_t tag = 0;
  if (row.manifold >= 0) tag = static_cast<uint32_t>(Datum(row.manifold)->GetPersistentTag());
  if (row.manifold == -2) {
    KyrListPtrKyrCellManifold cms;
    Datum(0)->GetCellManifolds(cms);
    // These lists count from 1, so this is the first cell manifold. Its tag is genuine but names
    // the wrong kind of manifold.
    tag = static_cast<uint32_t>(cms[1]->GetPersistentTag());
  }
  out.WriteULong(tag, "");
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  KyrSoftwareConfiguration configuration;
  const long before = KyrOrxnullHooks::Count();
  std::unique_ptr<KyrDRepLabelRequest> read(
      KyrLoadDRepLabelRequest(in, row.giveFactory ? &factory_ : nullptr, &configuration));
  EXPECT_EQ(read != nullptr, row.made);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + row.reports);
}

// Whole is the record that loads, and every other row changes exactly one of its inputs, so a
// failing row points at a single cause. The row names become part of the test names, for which
// GoogleTest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrDRepLabelRequestRecord,
    ::testing::Values(RequestRecordRow{"Whole", 1, true, 1, true, true, 0},
                      RequestRecordRow{"OtherVersion", 2, true, 1, true, false, 1},
                      RequestRecordRow{"ManifoldTagZero", 1, true, -1, true, false, 0},
                      RequestRecordRow{"NotADeclarativeManifold", 1, true, -2, true, false, 0},
                      RequestRecordRow{"NoBody", 1, false, 1, true, false, 0},
                      RequestRecordRow{"NoFactory", 1, true, 1, false, false, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
