/*
 * Exercises the check diagnoses that are not about intersections: message texts, kind queries,
 * dumps, equality, validation against a reference, and the records written to and read from a
 * stream. Parameterised suites cover what follows from a message id or a kind alone, while the
 * fixture tests take faces, edges and wires from a KyrCheckDiagnosisModel. Record tests go through
 * its RoundTrip, which writes from the model's factory and reads into a second one, so a test can
 * tell a read object from the written one by its factory. Reports are counted in KyrOrxnullHooks
 * and scale managers are installed through KyrOrxNoxScaleManagerHooks; both are static state
 * shared by the tests, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrCheckDiagnosisImpl.h"
#include "KyrCheckDiagnosisTestSupport.h"
#include "KyrCheckDiagnosis_Embed.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrExtOrxReplay.h"
#include "KyrGeoFactory.h"
#include "KyrInvalidDataStructureCheckDiagnosis.h"
#include "KyrInvalidTopologicalDataCheckDiagnosis.h"
#include "KyrLine.h"
#include "KyrMathPoint.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTypedCheckDiagnosis.h"
#include "KyrUnaccurateGeometryCheckDiagnosis.h"
#include "KyrUnaccurateTopologyCheckDiagnosis.h"
#include "KyrVertex.h"
#include "KyrVertexDecompositionCheckDiagnosis.h"
#include "KyrVqVertex.h"
#include "KyrWire.h"

namespace {

using Id = KyrCheckDiagnosis::MessageId;

// The text is gathered in an output local to the call, so two dumps in one test never run
// together.
std::string DumpOf(const KyrCheckDiagnosis& diagnosis) {
  KyrOrxOutput out;
  diagnosis.Dump(out);
  return out.GetText();
}

// ---- Message texts -----------------------------------------------------------------------

struct MessageRow {
  // Becomes the last part of the generated test name, so it must be unique within the table and
  // hold only letters, digits and underscores.
  const char* name;
  // A plain int rather than the enum, so that rows can hold ids outside the table, such as -2 and
  // 34.
  int id;
  const char* text;  // null: no text
};
// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const MessageRow& row, std::ostream* os) { *os << row.name; }

class KyrCheckDiagnosisMessage : public ::testing::TestWithParam<MessageRow> {};

TEST_P(KyrCheckDiagnosisMessage, GetMessage_AnswersTheTableText) {
  const MessageRow& row = GetParam();
  // The cast does no range check, so an id outside the table reaches GetMessage as it is, which is
  // what the null rows rely on.
  KyrCheckDiagnosisImpl diagnosis(nullptr, 0, 0, static_cast<Id>(row.id), nullptr);
  if (row.text)
    EXPECT_STREQ(diagnosis.GetMessage(), row.text);
  else
    EXPECT_EQ(diagnosis.GetMessage(), nullptr);
}

// Ids 0 and 33 are the two ends of the table, while -1, -2 and 34 lie just outside it and must
// answer null instead of reading a neighbouring entry. A message added at the end moves both the
// Last and the PastTheTable rows.
INSTANTIATE_TEST_SUITE_P(
    Texts, KyrCheckDiagnosisMessage,
    ::testing::Values(MessageRow{"None", -1, nullptr},
                      MessageRow{"First", 0, "Location is undefined"},
                      MessageRow{"LoopDecomposition", 20, "Invalid Loop Decomposition"},
                      MessageRow{"Hermetised", 23, "The Edge Domain is hermetised"},
                      MessageRow{"TopologicalLength", 32, "Edge Has Invalid Topological Length"},
                      MessageRow{"Last", 33, "Wire is self-intersecting"},
                      MessageRow{"PastTheTable", 34, nullptr}, MessageRow{"Negative", -2, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Kinds ---------------------------------------------------------------------------------

struct KindRow {
  const char* name;
  // Builds a new object that the caller owns. The row holds a function and not an object because
  // one test needs a single instance and another needs two separate ones.
  std::function<KyrCheckDiagnosis*()> make;
  unsigned type;
  const char* className;
  bool invalid;
};
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.name; }

class KyrCheckDiagnosisKind : public ::testing::TestWithParam<KindRow> {};

TEST_P(KyrCheckDiagnosisKind, Queries_AnswerTheKind) {
  const KindRow& row = GetParam();
  // Takes ownership of the raw pointer from the row and deletes the object through the base class.
  std::unique_ptr<KyrCheckDiagnosis> diagnosis(row.make());
  EXPECT_EQ(diagnosis->GetType(), row.type);
  EXPECT_STREQ(diagnosis->ClassName(), row.className);
  EXPECT_EQ(diagnosis->IsInvalid() != 0, row.invalid);
  // Each kind in the table answers to type 1 as well as to its own type.
  EXPECT_TRUE(diagnosis->IsATypeOf(1));
  EXPECT_TRUE(diagnosis->IsATypeOf(row.type));
  // Type 2 is the one KyrIntersectionCheckDiagnosisImpl answers, and no kind in this table derives
  // from it.
  EXPECT_FALSE(diagnosis->IsATypeOf(2));
  // The neighbouring type must be refused, so types do not nest by number: the curve kind 11 is
  // not a 12, and the surface kind 12 is not a 13.
  EXPECT_FALSE(diagnosis->IsATypeOf(row.type + 1));
}

// Kinds whose interface answers a type that their plain record does not: two of them are never
// equal, whatever their fields.
TEST_P(KyrCheckDiagnosisKind, TwoWithTheSameFields_AreEqualOnlyWhenTheRecordKnowsTheType) {
  const KindRow& row = GetParam();
  std::unique_ptr<KyrCheckDiagnosis> a(row.make());
  std::unique_ptr<KyrCheckDiagnosis> b(row.make());
  // Types 1, 11, 12 and 13 are expected to compare equal, and 5, 6, 8, 9 and 16 to differ. Type 6
  // shows the reason: InvalidTopologicalDataRecord finds 1 in its written record although GetType
  // answers 6.
  const bool recordKnowsType = row.type == 1 || (row.type >= 11 && row.type <= 13);
  EXPECT_EQ(*a == *b, recordKnowsType ? 1 : 0);
}

// Has namespace scope so that the lambdas in the table can use it without a capture.
const char* const kText = "detail";
// No row needs a model: the object pointers are null, and VertexDecomposition uses its default
// constructor because the one with arguments fails on a null wire.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KyrCheckDiagnosisKind,
    ::testing::Values(
        KindRow{"Plain", [] { return new KyrCheckDiagnosisImpl(nullptr, 0, 1, Id(3), kText); }, 1,
                "KyrCheckDiagnosis", false},
        KindRow{"VertexDecomposition", [] { return new KyrVertexDecompositionCheckDiagnosis(); }, 5,
                "KyrVertexDecompositionCheckDiagnosis", false},
        KindRow{
            "InvalidTopologicalData",
            [] { return new KyrInvalidTopologicalDataCheckDiagnosis(nullptr, 0, 1, Id(3), kText); },
            6, "KyrInvalidTopologicalDataCheckDiagnosis", true},
        KindRow{"UnaccurateTopology",
                [] {
                  return new KyrUnaccurateTopologyCheckDiagnosis(nullptr, 0.5, 0, 1, Id(3), kText);
                },
                8, "KyrUnaccurateTopologyCheckDiagnosis", false},
        KindRow{"UnaccurateGeometry",
                [] { return new KyrUnaccurateGeometryCheckDiagnosis(nullptr, 0, 1, Id(3), kText); },
                9, "KyrUnaccurateGeometryCheckDiagnosis", false},
        KindRow{"TypedCurve",
                [] { return new KyrTypedCheckDiagnosis<11>(nullptr, 0, 1, Id(3), kText); }, 11,
                "##KyrCheckDiagnosisClassName", true},
        KindRow{"TypedSurface",
                [] { return new KyrTypedCheckDiagnosis<12>(nullptr, 0, 1, Id(3), kText); }, 12,
                "##KyrCheckDiagnosisClassName", true},
        KindRow{"TypedNoData",
                [] { return new KyrTypedCheckDiagnosis<13>(nullptr, 0, 1, Id(3), kText); }, 13,
                "##KyrCheckDiagnosisClassName", true},
        KindRow{
            "InvalidDataStructure",
            [] { return new KyrInvalidDataStructureCheckDiagnosis(nullptr, 0, 1, Id(3), kText); },
            16, "KyrUnaccurateGeometryCheckDiagnosis", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Fields, dump, equality and validation on a model ---------------------------------------

class KyrCheckDiagnosisFixture : public ::testing::Test {
 protected:
  // Runs after model_ has been built, so reports raised while building the model do not count. The
  // tests compare Count() with absolute numbers and depend on this start from zero.
  void SetUp() override { KyrOrxnullHooks::Reset(); }
  // Also runs when an ASSERT has ended the test early. Were the creation function left installed,
  // later tests would get managers whose static pointers lead to objects that died with this test.
  void TearDown() override { KyrOrxNoxScaleManagerHooks::SetCreation(nullptr); }

  KyrTopology* FaceItf(int i) { return KyrCheckDiagnosisModel::ItfOf(model_.Face(i)); }
  // Two calls must give the same edge, since tests compare the result of one call with that of
  // another; the lookup by end points in the test model provides that.
  KyrIOrxObject* EdgeItf() {
    return model_.Brep().Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))->GetInterface();
  }

  KyrCheckDiagnosisModel model_;
  // Filled by ReadReferenceOutput with the record versions it meets; the tests that only validate
  // pass it on empty.
  KyrRawCollint versions_;
};

TEST_F(KyrCheckDiagnosisFixture, FlagsAndTexts_ComeFromTheConstructorInOrder) {
  // The two flags differ so that a swap would show: the first is MustThrow and the second
  // MustDump, while the record stores them the other way round.
  KyrCheckDiagnosisImpl diagnosis(EdgeItf(), 1, 0, Id(14), nullptr);
  EXPECT_EQ(diagnosis.MustThrow(), 1);
  EXPECT_EQ(diagnosis.MustDump(), 0);
  // A null text given to the constructor is answered as an empty string, not as null.
  EXPECT_STREQ(diagnosis.GetSpecificMessage(), "");
  EXPECT_EQ(diagnosis.GetAssociatedObject(), EdgeItf());
  // The checked topology is no constructor argument; it stays null until SetCheckedTopo is called.
  EXPECT_EQ(diagnosis.GetCheckedTopo(), nullptr);
  diagnosis.SetCheckedTopo(FaceItf(0));
  EXPECT_EQ(diagnosis.GetCheckedTopo(), FaceItf(0));
  diagnosis.SetSpecificMessage("other");
  EXPECT_STREQ(diagnosis.GetSpecificMessage(), "other");
}

TEST_F(KyrCheckDiagnosisFixture, DumpWithoutObjects_WritesTheMessageThenTheTextUnindented) {
  KyrCheckDiagnosisImpl diagnosis(nullptr, 0, 0, Id(14), "open at 3");
  EXPECT_EQ(DumpOf(diagnosis), "Loop is not closed\nopen at 3\n");
  // Without a message id the whole message line is dropped, with no blank line left in its place.
  KyrCheckDiagnosisImpl silent(nullptr, 0, 0, KyrCheckDiagnosis::kNoMessage, "only this");
  EXPECT_EQ(DumpOf(silent), "only this\n");
}

TEST_F(KyrCheckDiagnosisFixture, DumpWithBothObjects_IndentsByTheSecondPrefix) {
  KyrIOrxObject* edge = EdgeItf();
  KyrCheckDiagnosisImpl diagnosis(edge, 0, 0, Id(24), "bad curve");
  diagnosis.SetCheckedTopo(FaceItf(0));
  // Face 0 carries the persistent tag 101 from the model, so the first prefix ends in "[101] : ".
  const KyrOrxObject* face = model_.Face(0);
  // The prefix is made from the implementation behind the interface, as class name and persistent
  // tag belong to that object.
  const KyrOrxObject* edgeImpl = edge->GetBoundImplementation();
  const std::string first =
      std::string(face->IsA()) + "[" + std::to_string(face->GetPersistentTag()) + "] : ";
  const std::string second =
      std::string(edgeImpl->IsA()) + "[" + std::to_string(edgeImpl->GetPersistentTag()) + "] : ";
  // The checked topology comes first, then the associated object, then the message. The second
  // line is indented by the length of the second prefix alone: if that has 14 characters, 14
  // spaces follow, however long the first prefix is.
  EXPECT_EQ(DumpOf(diagnosis), first + second + "Curve is invalid\n" +
                                   std::string(second.size(), ' ') + "bad curve\n");
}

// Object, checked face, id and flags agree, so the text is the only difference. Equality passes
// over it and validation does not, which means one cannot stand in for the other.
TEST_F(KyrCheckDiagnosisFixture, DifferentSpecificMessages_AreEqualButDoNotValidate) {
  KyrCheckDiagnosisImpl a(EdgeItf(), 0, 1, Id(9), "first");
  KyrCheckDiagnosisImpl b(EdgeItf(), 0, 1, Id(9), "second");
  a.SetCheckedTopo(FaceItf(1));
  b.SetCheckedTopo(FaceItf(1));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a.ValidateOutput(&b, nullptr, versions_));
}

TEST_F(KyrCheckDiagnosisFixture, Validation_ComparesCheckedTagMessageAndText) {
  KyrCheckDiagnosisImpl reference(nullptr, 0, 0, Id(9), "x");
  reference.SetCheckedTopo(FaceItf(1));
  // Flags 1 and 1 against 0 and 0 still validate: throwing and dumping are no part of the
  // comparison.
  KyrCheckDiagnosisImpl same(nullptr, 1, 1, Id(9), "x");
  same.SetCheckedTopo(FaceItf(1));
  EXPECT_TRUE(same.ValidateOutput(&reference, nullptr, versions_));
  KyrCheckDiagnosisImpl otherFace(nullptr, 0, 0, Id(9), "x");
  otherFace.SetCheckedTopo(FaceItf(2));
  EXPECT_FALSE(otherFace.ValidateOutput(&reference, nullptr, versions_));
  KyrCheckDiagnosisImpl noFace(nullptr, 0, 0, Id(9), "x");
  // Validation is not symmetric. A reference that has a checked topology demands one, but a
  // reference without one, as in the next check, leaves that of the diagnosis uncompared.
  EXPECT_FALSE(noFace.ValidateOutput(&reference, nullptr, versions_));
  EXPECT_TRUE(reference.ValidateOutput(&noFace, nullptr, versions_));
  KyrCheckDiagnosisImpl otherId(nullptr, 0, 0, Id(10), "x");
  otherId.SetCheckedTopo(FaceItf(1));
  EXPECT_FALSE(otherId.ValidateOutput(&reference, nullptr, versions_));
  // Ordinary mismatches only answer false. A null reference is a misuse by the caller and adds one
  // report, which takes the count from 0 to 1.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_FALSE(same.ValidateOutput(nullptr, nullptr, versions_));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST_F(KyrCheckDiagnosisFixture, AssociatedData_IsValidatedOnlyWhenTheReferenceHasSome) {
  KyrTypedCheckDiagnosis<11> withData(nullptr, 0, 0, Id(19), nullptr);
  // Sets the type in the record before the data is given, because SetAssociatedData compares the
  // two and keeps nothing when they disagree.
  withData.UpdateCheckDiagnosisType(static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(11));
  KyrCrvParam param(0.25);
  withData.SetAssociatedData(&param);
  KyrTypedCheckDiagnosis<11> without(nullptr, 0, 0, Id(19), nullptr);
  // The reference decides here too: without data in it nothing is compared, and with data in it a
  // diagnosis that has none fails.
  EXPECT_TRUE(withData.ValidateOutput(&without, nullptr, versions_));
  EXPECT_FALSE(without.ValidateOutput(&withData, nullptr, versions_));
  KyrTypedCheckDiagnosis<11> otherValue(nullptr, 0, 0, Id(19), nullptr);
  otherValue.UpdateCheckDiagnosisType(static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(11));
  KyrCrvParam other(0.5);
  otherValue.SetAssociatedData(&other);
  // Both hold a curve parameter, so this fails on the values 0.5 and 0.25 and not on the type.
  EXPECT_FALSE(otherValue.ValidateOutput(&withData, nullptr, versions_));
  EXPECT_TRUE(withData.ValidateOutput(&withData, nullptr, versions_));
}

TEST_F(KyrCheckDiagnosisFixture, SetAssociatedData_KeepsACopyOnlyForItsDataType) {
  KyrCheckDiagnosisImpl plain(nullptr, 0, 0, Id(1), nullptr);
  KyrCrvParam param(2.0);
  plain.SetAssociatedData(&param);
  EXPECT_EQ(plain.GetAssociatedData(), nullptr);
  // Two reports: the record's type (1) is not the data type (0), and 0 names no parameter.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);

  KyrTypedCheckDiagnosis<12> surface(nullptr, 0, 0, Id(8), nullptr);
  surface.UpdateCheckDiagnosisType(static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(12));
  KyrSurParam uv(0.5, 0.75);
  surface.SetAssociatedData(&uv);
  // The cast fits because type 12 keeps a KyrSurParam; a diagnosis of type 11 keeps a KyrCrvParam
  // instead.
  auto* kept = static_cast<KyrSurParam*>(surface.GetAssociatedData());
  ASSERT_NE(kept, nullptr);
  // A different address shows that a copy is kept, so the caller's parameter may go out of scope
  // once it has been set.
  EXPECT_NE(static_cast<void*>(kept), static_cast<void*>(&uv));
  EXPECT_EQ(kept->GetU(), 0.5);
  EXPECT_EQ(kept->GetV(), 0.75);
  // Null drops the kept copy and is no error: the count below is still the 2 left by the plain
  // diagnosis.
  surface.SetAssociatedData(nullptr);
  EXPECT_EQ(surface.GetAssociatedData(), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
}

TEST_F(KyrCheckDiagnosisFixture, VertexDecomposition_NeedsAWireAndNamesBothInItsDump) {
  KyrVqVertex* vertex = model_.Brep().Vertex(KyrMathPoint(1, 0, 0));
  auto* vertexItf = KyrCheckDiagnosisModel::ItfOf<KyrVertex>(vertex);
  auto* wireItf = KyrCheckDiagnosisModel::ItfOf<KyrWire>(model_.Wire());
  // SubdCodeOf runs the callable and answers the code of the error it raised, so the refusal
  // happens in the constructor itself.
  EXPECT_EQ(KyrTestModel::SubdCodeOf(
                [&] { KyrVertexDecompositionCheckDiagnosis bad(vertexItf, nullptr); }),
            0x2000du);
  KyrVertexDecompositionCheckDiagnosis diagnosis(vertexItf, wireItf);
  EXPECT_EQ(diagnosis.GetWire(), wireItf);
  EXPECT_EQ(diagnosis.GetAssociatedObject(), vertexItf);
  EXPECT_EQ(diagnosis.MustDump(), 0);
  // With no message id there is no table text; the sentence in the dump is composed by this kind
  // from its vertex and wire.
  EXPECT_EQ(diagnosis.GetMessageId(), KyrCheckDiagnosis::kNoMessage);
  const std::string dump = DumpOf(diagnosis);
  const std::string tail = "Invalid vertex decomposition on Vertex " +
                           std::to_string(vertex->GetPersistentTag()) + " in wire " +
                           std::to_string(model_.Wire()->GetPersistentTag()) + "\n";
  // Only the end of the dump is compared, so whatever precedes the sentence is left open. The size
  // check keeps substr from being given a start that wraps round below zero.
  ASSERT_GE(dump.size(), tail.size());
  EXPECT_EQ(dump.substr(dump.size() - tail.size()), tail);
  // The default constructor accepts having no vertex and no wire, so the failure comes only when
  // the dump needs them.
  KyrVertexDecompositionCheckDiagnosis empty;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { DumpOf(empty); }), 0x2000du);
}

// ---- Records ----------------------------------------------------------------------------

TEST_F(KyrCheckDiagnosisFixture, InvalidTopologicalDataRecord_CarriesThePlainTypeAndValidity) {
  KyrInvalidTopologicalDataCheckDiagnosis diagnosis(EdgeItf(), 1, 0, Id(12), "empty class");
  diagnosis.SetCheckedTopo(FaceItf(3));
  KyrGeoFactory target;
  // Reads the record field by field instead of through ReadReferenceOutput, which pins down the
  // order and width of the stored fields. Each read relies on the one before having consumed
  // exactly its own bytes, so a field added to the record must be added here at the same place.
  model_.RoundTrip([&](KyrOrxStream& out) { diagnosis.WriteOutput(out); },
                   [&](KyrOrxStream& in) {
                     const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
                     short version = 0, id = 0, type = 0;
                     bool flag = false;
                     in.ReadShort(version, "iVersion");
                     EXPECT_EQ(version, 1);
                     in.ReadBoolean(flag, "CheckedTopoDefined");
                     EXPECT_TRUE(flag);
                     KyrListPtrKyrIOrxObject objects;
                     in.GetImpl()->ReadListOfLinkedObjects(objects, "CheckedTopo", 0);
                     in.ReadShort(id, "MessageId");
                     EXPECT_EQ(id, 12);
                     int32_t length = 0;
                     in.ReadLong(length, "SpecificMessage");
                     // The text is stored as a length followed by single characters. The loop
                     // follows the stored length, so the next field is found whatever text was
                     // written.
                     for (int32_t i = 0; i < length; ++i) {
                       unsigned char c = 0;
                       in.ReadUChar(c);
                     }
                     in.ReadBoolean(flag, "MustDump");
                     EXPECT_FALSE(flag);
                     in.ReadBoolean(flag, "MustThrow");
                     EXPECT_TRUE(flag);
                     in.ReadBoolean(flag, "AssociatedObjectDefined");
                     EXPECT_TRUE(flag);
                     in.GetImpl()->ReadListOfLinkedObjects(objects, "AssociatedObject", 0);
                     // The record says type 1 and not invalid, although the object itself answers
                     // type 6 and invalid. Whoever reads the record alone cannot recover the kind.
                     in.ReadShort(type, "Type");
                     EXPECT_EQ(type, 1);
                     in.ReadBoolean(flag, "IsInvalid");
                     EXPECT_FALSE(flag);
                     // These two flags are read without an expectation, only to bring the stream
                     // to the end of the record before the header is closed.
                     in.ReadBoolean(flag, "AssociatedCrvParamDefined");
                     in.ReadBoolean(flag, "AssociatedSurParamDefined");
                     in.CloseReadStreamHeader(mark);
                   },
                   target);
}

TEST_F(KyrCheckDiagnosisFixture, PlainRecord_RoundTripsIntoTheReadFactory) {
  KyrCheckDiagnosisImpl diagnosis(EdgeItf(), 1, 1, Id(21), "reversed");
  diagnosis.SetCheckedTopo(FaceItf(2));
  KyrGeoFactory target;
  // Starts with values that differ from the written ones in each field checked below, so a field
  // the reader skipped would show.
  KyrCheckDiagnosisImpl read(nullptr, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr);
  unsigned char answer = 0;
  model_.RoundTrip([&](KyrOrxStream& out) { diagnosis.WriteOutput(out); },
                   [&](KyrOrxStream& in) { answer = read.ReadReferenceOutput(in, versions_); },
                   target);
  EXPECT_EQ(answer, 1);
  ASSERT_EQ(versions_.Size(), 1);
  // The collection counts from 1, so this is the first and only version read.
  EXPECT_EQ(versions_[1], 1);
  EXPECT_EQ(read.GetMessageId(), 21);
  EXPECT_STREQ(read.GetSpecificMessage(), "reversed");
  EXPECT_EQ(read.MustDump(), 1);
  EXPECT_EQ(read.MustThrow(), 1);
  ASSERT_NE(read.GetCheckedTopo(), nullptr);
  // The link leads to the face in the reading factory and not to the model's own face, while the
  // equal tag shows that it is the counterpart of Face(2).
  EXPECT_EQ(read.GetCheckedTopo()->GetBoundImplementation()->GetFactory(), &target);
  EXPECT_EQ(read.GetCheckedTopo()->GetBoundImplementation()->GetTag(), model_.Face(2)->GetTag());
  ASSERT_NE(read.GetAssociatedObject(), nullptr);
  EXPECT_EQ(read.GetRecord().GetDataType(), 1u);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrCheckDiagnosisFixture, WrittenWithoutAssociatedObject_ReadsBackWithout) {
  KyrCheckDiagnosisImpl diagnosis(EdgeItf(), 0, 0, Id(7), nullptr);
  KyrGeoFactory target;
  KyrCheckDiagnosisImpl read(nullptr, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr);
  // Writes the record directly with 0 as its last argument, which leaves out the associated object
  // although the diagnosis has an edge. The reader must then answer null and still succeed.
  model_.RoundTrip([&](KyrOrxStream& out) { diagnosis.GetRecord().WriteOutput(out, 0); },
                   [&](KyrOrxStream& in) { EXPECT_TRUE(read.ReadReferenceOutput(in, versions_)); },
                   target);
  EXPECT_EQ(read.GetAssociatedObject(), nullptr);
  EXPECT_EQ(read.GetCheckedTopo(), nullptr);
}

TEST_F(KyrCheckDiagnosisFixture, OtherRecordVersion_IsRefused) {
  KyrGeoFactory target;
  KyrCheckDiagnosisImpl read(nullptr, 0, 0, Id(5), "kept");
  // Preset to success, so that the 0 expected below can only come from the call.
  unsigned char answer = 1;
  model_.RoundTrip(
      [&](KyrOrxStream& out) {
        // A handmade record that ends after its version. Version 2 differs from the 1 that the
        // writer stores, and the reader must stop there.
        out.OpenWriteStreamHeader(1);
        out.WriteShort(2, "iVersion");
        out.CloseWriteStreamHeader();
      },
      [&](KyrOrxStream& in) { answer = read.ReadReferenceOutput(in, versions_); }, target);
  EXPECT_EQ(answer, 0);
  ASSERT_EQ(versions_.Size(), 1);
  // The version is noted even when the record is refused, so a caller can still see what it met.
  // The fields of the diagnosis keep their former values.
  EXPECT_EQ(versions_[1], 2);
  EXPECT_STREQ(read.GetSpecificMessage(), "kept");
}

// A test-scenario scale manager at a given ratio, so that the reader's mapping of parameters can
// be seen.
class RatioScaleManager : public KyrOrxNoxScaleManager {
 public:
  // Static because the creation hook is a function without arguments, so the ratio has no other
  // way into the new manager. It has to be set before the record is read.
  static double ratio;
  double GetScaleRatio() const override { return ratio; }
  static KyrOrxNoxScaleManager* Make() { return new RatioScaleManager(); }
};
double RatioScaleManager::ratio = 1.0;

struct RatioRow {
  const char* name;
  double ratio;
};
void PrintTo(const RatioRow& row, std::ostream* os) { *os << row.name; }

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from Test and
// a second Test base would be ambiguous.
class KyrCheckDiagnosisCurveRecord : public KyrCheckDiagnosisFixture,
                                     public ::testing::WithParamInterface<RatioRow> {};

TEST_P(KyrCheckDiagnosisCurveRecord, CurveParameter_SurvivesTheRecordScaledByTheRatio) {
  RatioScaleManager::ratio = GetParam().ratio;
  KyrOrxNoxScaleManagerHooks::SetCreation(&RatioScaleManager::Make);
  KyrLine* line = model_.Factory().CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_NE(line, nullptr);
  KyrTypedCheckDiagnosis<11> diagnosis(line->GetInterface(), 0, 1, Id(19), "short");
  diagnosis.UpdateCheckDiagnosisType(static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(11));
  KyrCrvParam param(0.75);
  diagnosis.SetAssociatedData(&param);
  KyrGeoFactory target;
  // The type is not updated on this side: the parameter arrives with the record.
  KyrTypedCheckDiagnosis<11> read(nullptr, 0, 0, KyrCheckDiagnosis::kNoMessage, nullptr);
  model_.RoundTrip([&](KyrOrxStream& out) { diagnosis.WriteOutput(out); },
                   [&](KyrOrxStream& in) { EXPECT_TRUE(read.ReadReferenceOutput(in, versions_)); },
                   target);
  auto* kept = static_cast<KyrCrvParam*>(read.GetAssociatedData());
  ASSERT_NE(kept, nullptr);
  // The reader multiplies by the ratio: 0.75 stays 0.75 at ratio 1 and becomes 1.5 at ratio 2.
  EXPECT_DOUBLE_EQ(kept->GetParam(), 0.75 * GetParam().ratio);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ratios, KyrCheckDiagnosisCurveRecord,
                         ::testing::Values(RatioRow{"Unscaled", 1.0}, RatioRow{"Doubled", 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scale manager whose scaled factory is another factory, where the image of every object is
// one given object.
class ElsewhereScaleManager : public KyrOrxNoxScaleManager {
 public:
  // Both pointers lead to objects owned by the running test. They dangle once it ends, which does
  // no harm as long as TearDown has removed the creation function.
  static KyrGeoFactory* target;
  static KyrIOrxObject* image;
  // Puts the target into the inherited member as the scaled factory and reports success with no
  // error, without scaling anything.
  int ApplyScale(KyrError*& error) override {
    error = nullptr;
    scaledFactory_ = target;
    return 1;
  }
  KyrIOrxObject* ReadImage(KyrIOrxObject*) const override { return image; }
  static KyrOrxNoxScaleManager* Make() { return new ElsewhereScaleManager(); }
};
KyrGeoFactory* ElsewhereScaleManager::target = nullptr;
KyrIOrxObject* ElsewhereScaleManager::image = nullptr;

// An object read into a factory scaled elsewhere gives its image there, and the replay of the
// record goes on in the scaled factory: its replay extension moves there.
TEST_F(KyrCheckDiagnosisFixture, ScaleGeometry_ToAnotherFactory_MovesTheReplayExtension) {
  // Clears what was noted before, so that the check at the end speaks only for the calls of this
  // test.
  ForgetOwedMembersMet();
  KyrGeoFactory scaled;
  KyrLine* line = model_.Factory().CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // Lives in the other factory and is twice as long as the source line, but only its address
  // matters for the comparison below.
  KyrLine* moved = scaled.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ElsewhereScaleManager::target = &scaled;
  ElsewhereScaleManager::image = moved->GetInterface();
  KyrOrxNoxScaleManagerHooks::SetCreation(&ElsewhereScaleManager::Make);
  KyrOrxContainer* from = &model_.Factory();
  KyrOrxContainer* to = &scaled;
  // The test holds the reference from this creation and gives it up with Release at the end.
  auto* replay = new KyrExtOrxReplay();
  KyrExtOrxReplay::SetExtOrxReplay(from, replay);

  EXPECT_EQ(KyrCheckDiagnosis_Embed::ScaleGeometry(line->GetInterface()), moved->GetInterface());
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(from), nullptr);
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(to), replay);
  // Keeps the source factory without an extension for the second call, whose result must not
  // depend on one.
  KyrExtOrxReplay::SetExtOrxReplay(from, nullptr);
  // Without a replay extension the image is given all the same.
  EXPECT_EQ(KyrCheckDiagnosis_Embed::ScaleGeometry(line->GetInterface()), moved->GetInterface());
  EXPECT_EQ(KyrExtOrxReplay::GetExtOrxReplay(to), replay);
  // Detached before the reference is released, so the scaled factory is not left with a pointer to
  // a released extension when it is destroyed.
  KyrExtOrxReplay::SetExtOrxReplay(to, nullptr);
  replay->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

TEST_F(KyrCheckDiagnosisFixture, AssociatedGeometry_IsComparedWithinFiveResolutions) {
  KyrGeoFactory& factory = model_.Factory();
  const double r = factory.GetResolution();
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // Shifted by 2 resolutions, which is inside the limit of 5, while the next line lies a whole
  // unit away.
  KyrLine* near = factory.CreateLine(KyrMathPoint(0, 2 * r, 0), KyrMathPoint(1, 2 * r, 0));
  KyrLine* far = factory.CreateLine(KyrMathPoint(0, 1, 0), KyrMathPoint(1, 1, 0));
  KyrCheckDiagnosisImpl own(line->GetInterface(), 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl sameRef(near->GetInterface(), 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl farRef(far->GetInterface(), 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl edgeRef(EdgeItf(), 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl noObject(nullptr, 0, 0, Id(24), "");
  EXPECT_TRUE(own.ValidateOutput(&sameRef, nullptr, versions_));
  EXPECT_FALSE(own.ValidateOutput(&farRef, nullptr, versions_));
  // An edge is no match for a line, even though this one runs between the same two points.
  EXPECT_FALSE(own.ValidateOutput(&edgeRef, nullptr, versions_));
  // A reference without an object asks for nothing; the reverse order on the next line fails
  // because the reference then has one.
  EXPECT_TRUE(own.ValidateOutput(&noObject, nullptr, versions_));
  EXPECT_FALSE(noObject.ValidateOutput(&own, nullptr, versions_));
  KyrCheckDiagnosisImpl onBody(model_.Brep().BodyItf(), 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl bodyRef(model_.Brep().BodyItf(), 0, 0, Id(24), "");
  EXPECT_TRUE(onBody.ValidateOutput(&bodyRef, nullptr, versions_));
  EXPECT_FALSE(onBody.ValidateOutput(&sameRef, nullptr, versions_));
}

// Cells compare as temporary bodies of one domain each, which leave the factory afterwards; the
// cells keep their place in their own body.
TEST_F(KyrCheckDiagnosisFixture, AssociatedCells_AreComparedThroughTemporaryBodies) {
  KyrGeoFactory& factory = model_.Factory();
  KyrIOrxObject* edge = EdgeItf();
  KyrIOrxObject* otherEdge =
      model_.Brep().Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface();
  // Taken after both edges have been looked up, so a change in the count can only come from the
  // comparisons.
  const int before = factory.Size();
  KyrCheckDiagnosisImpl own(edge, 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl same(edge, 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl other(otherEdge, 0, 0, Id(24), "");
  KyrCheckDiagnosisImpl face(FaceItf(0), 0, 0, Id(24), "");
  ForgetOwedMembersMet();
  EXPECT_TRUE(own.ValidateOutput(&same, nullptr, versions_));
  // A face against an edge fails on the kind of cell; the other edge in the next check is of the
  // same kind but lies elsewhere.
  EXPECT_FALSE(own.ValidateOutput(&face, nullptr, versions_));
  EXPECT_FALSE(own.ValidateOutput(&other, nullptr, versions_));
  // A second comparison finds the model as the first one left it.
  EXPECT_TRUE(same.ValidateOutput(&own, nullptr, versions_));
  EXPECT_TRUE(NoOwedMemberMet());
  // Equal sizes show that no temporary body or domain stays behind, also after the comparisons
  // that answered false.
  EXPECT_EQ(factory.Size(), before);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  // The edge is back in the upward context of its own body.
  KyrVqTopology* edgeImpl = dynamic_cast<KyrVqTopology*>(edge->GetBoundImplementation());
  ASSERT_NE(edgeImpl, nullptr);
  EXPECT_EQ(edgeImpl->GetUpwardLinksBody(),
            KyrOrxTopologyImpl::GetImplementVqBody(model_.Brep().BodyItf()));
}

}  // namespace
