// The multi-result output record (written by an operator with two results, read back at each
// version its reader accepts, damaged records refused), the naming of the recorded bodies by
// position and under the environment switches, and the body and journal mapping of the
// validation at replay.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathPoint.h"
#include "KyrMultiResultTestOperator.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopCheckJournal.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalData.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopMultiResultStreamed.h"
#include "KyrUnicodeString.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// Gives 0 for a null object and for one without implementation, so two missing objects would
// compare equal; the record tests therefore check a body for null before they compare its tag. A
// tag is kept through writing and reading, which makes it the way to match an object read back
// with the one recorded, whose address differs.
int TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetTag() : 0;
}

// An unnamed body and a body without implementation both give an empty string. The name is copied,
// so the result stays usable after the body is gone.
std::string NameOf(KyrBody* body) {
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(body);
  const KyrUnicodeString* name = impl ? impl->GetName() : nullptr;
  return name ? name->CastToCharPtr() : "";
}

// Two closed cubes of one factory, the results of an operator, each with a journal that keeps
// one face of its body.
class KyrMultiResultRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    configuration_ = new KyrSoftwareConfiguration();
    first_ = firstBrep_.MakeClosedCube();
    second_ = secondBrep_.MakeClosedCube();
    op_ = new KyrMultiResultTestOperator(&factory_, KyrTopData(configuration_, nullptr));
    KyrBody* bodies[2] = {firstBrep_.BodyItf(), secondBrep_.BodyItf()};
    // Entry i of the journals must describe body i: the tests that read the record back expect
    // journal i to hold a face of solid i.
    KyrOrxJournalList* journals[2] = {Journal(first_), Journal(second_)};
    op_->AddResults(bodies, journals, 2);
  }
  // The operator goes first, since it and its journals were built with the configuration.
  void TearDown() override {
    op_->Release();
    configuration_->Release();
  }

  // Reports a single face as kept, so a journal read back must hold exactly one item. The caller
  // has to pass the journal to an operator or delete it.
  KyrOrxJournalList* Journal(const KyrTestBrep::Solid& solid) const {
    auto* journal = new KyrOrxJournalList(configuration_);
    journal->ReportKeeping(static_cast<KyrFace*>(solid.faces[0]->GetInterface()));
    return journal;
  }

  // The multi-result section alone, written by the operator.
  std::vector<uint8_t> WriteSection() {
    // There is no common output section in front, so a reader can call `ReadMultiResultOutput`
    // straight after `BeginRead`; bytes from `WriteTopOutput` need that section passed over first.
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    op_->WriteMultiResultOutput(out);
    return out.EndWrite();
  }

  // Declared ahead of the breps, whose initialisers use it, and so destroyed after them.
  KyrGeoFactory factory_;
  KyrTestBrep firstBrep_{factory_};
  KyrTestBrep secondBrep_{factory_};
  // Kept beside the breps because the tests need the faces themselves, to compare their tags with
  // those found in the journals read back.
  KyrTestBrep::Solid first_, second_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrMultiResultTestOperator* op_ = nullptr;
};

TEST_F(KyrMultiResultRecord, WholeOutput_ReadBackGivesBodiesAndJournalsInOrder) {
  // A reader that has taken nothing from a record answers true, as the refused versions below
  // show. Recording false proves that the answer comes from the stream.
  op_->AuthoriseResultsInADifferentOrder(false);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op_->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target;
  KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
  KyrOrxStream in;
  in.BeginRead(bytes);
  // Opening the section and closing it at once with the value that opening gave moves the stream
  // to the end of the section, whatever it holds. Without this step the multi-result reader would
  // start on the wrong bytes.
  in.CloseReadStreamHeader(in.OpenReadStreamHeader(1));  // the common output section
  ASSERT_TRUE(reader.ReadMultiResultOutput(in, &target, nullptr));
  EXPECT_FALSE(reader.ResultsInADifferentOrderWouldBeValid());
  ASSERT_EQ(reader.GetReferenceCount(), 2);
  // The solids and the recorded bodies are listed in the order given to `AddResults`, so a swap of
  // the two results in the record would show as a wrong tag.
  const KyrTestBrep::Solid* solids[2] = {&first_, &second_};
  KyrBody* recorded[2] = {firstBrep_.BodyItf(), secondBrep_.BodyItf()};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    KyrBody* body = reader.GetReferenceBody(i);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(TagOf(body), TagOf(recorded[i]));
    KyrOrxJournalList* journal = reader.GetReferenceJournal(i);
    ASSERT_NE(journal, nullptr);
    std::vector<KyrOrxJournalItem*> items;
    journal->CollectItems(items);
    ASSERT_EQ(items.size(), 1u);
    // The first and the last objects of the item are gathered in one list. As the face was only
    // kept, whatever stands on either side must be that same face, and at least one entry must be
    // there or the loop below would check nothing.
    KyrListPtrKyrIOrxObject objects;
    items[0]->GetFirstObjs(objects);
    items[0]->GetLastObjs(objects);
    ASSERT_GE(objects.Size(), 1);
    // These lists count from 1, so the last valid index is `Size()` itself.
    for (int k = 1; k <= objects.Size(); ++k) {
      EXPECT_EQ(TagOf(objects[k]), TagOf(solids[i]->faces[0]->GetInterface()));
    }
  }
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The whole output read back on a stream without replay: the common section loads the recorded
// objects into a factory of the reference's own, and the multi-result section finds its bodies
// there, not in the factory of the operator that reads.
TEST_F(KyrMultiResultRecord, WholeOutputRead_BodiesComeFromTheReferencesFactory) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  op_->WriteTopOutput(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrGeoFactory target;
  KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
  KyrOrxStream in;
  in.BeginRead(bytes);
  // Reads the common section and the multi-result section in one call, so nothing is skipped by
  // hand here. The answer is the reference, which the test has to release.
  KyrTopCheckJournal* reference = reader.ReadTopOutput(in);
  ASSERT_NE(reference, nullptr);
  ASSERT_NE(reference->GetFactory(), nullptr);
  // Being distinct from `target` is the point of the test: if the bodies were looked up in the
  // reader's own factory, the recorded objects would not be there.
  EXPECT_NE(reference->GetFactory(), &target);
  ASSERT_EQ(reader.GetReferenceCount(), 2);
  KyrBody* recorded[2] = {firstBrep_.BodyItf(), secondBrep_.BodyItf()};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    KyrBody* body = reader.GetReferenceBody(i);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetImpl(), nullptr);
    EXPECT_EQ(body->GetImpl()->GetFactory(), reference->GetFactory());
    EXPECT_EQ(TagOf(body), TagOf(recorded[i]));
    EXPECT_NE(reader.GetReferenceJournal(i), nullptr);
  }
  // Comes after the last look at the bodies, since they belong to the reference's factory.
  reference->Release();
}

// Sections written field by field: the versions the reader accepts and those it refuses.
struct VersionRow {
  const char* name;
  // Written to the stream as it stands. The row called "Missing" also writes the field, with the
  // value -1.
  short version;
  bool accepted;
};

void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.name; }

class KyrMultiResultVersion : public KyrMultiResultRecord,
                              public ::testing::WithParamInterface<VersionRow> {};

// The section is complete and well formed in each row and only its version number changes, so that
// number alone can cause a refusal. The refusal comes as a false answer, not as an exception.
TEST_P(KyrMultiResultVersion, EmptySection_AcceptedOnlyForVersionsOneAndTwo) {
  const VersionRow& row = GetParam();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.OpenWriteStreamHeader(1);
  // The fields must be written in the order in which the reader takes them: version, permission
  // for another order, then number of bodies. With a count of 0 no body or journal has to follow.
  out.WriteShort(row.version, "MultiRes_Output_Version");
  out.WriteBoolean(false, "Authorise_DifferentOrder_Output");
  out.WriteLong(0, "NbRefBodies");
  out.CloseWriteStreamHeader();
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrGeoFactory target;
  KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
  EXPECT_EQ(reader.ReadMultiResultOutput(in, &target, nullptr), row.accepted);
  EXPECT_EQ(reader.GetReferenceCount(), 0);
  // A refused version leaves exactly one null report, an accepted one none.
  EXPECT_EQ(KyrOrxnullHooks::Count(), row.accepted ? 0 : 1);
  // The section records false. With version 2 the reader takes it and answers false; with version
  // 3 the section is refused before the flag is kept, and the reader still answers its initial
  // true.
  EXPECT_EQ(reader.ResultsInADifferentOrderWouldBeValid(), !row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Versions, KyrMultiResultVersion,
                         ::testing::Values(VersionRow{"One", 1, true}, VersionRow{"Two", 2, true},
                                           VersionRow{"Zero", 0, false},
                                           VersionRow{"Three", 3, false},
                                           VersionRow{"Missing", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The output check runs the body checker on every result: a valid body is "OK", an invalid
// one "KO" and status 2, or, when invalid results are tolerated, at least status 1.
TEST_F(KyrMultiResultRecord, CheckOutput_RunsTheBodyCheckerOnEachResult) {
  // Added to a body that already holds a closed cube, this box is what makes the second result
  // invalid; the first is left as it was and must still be "OK".
  secondBrep_.MakeClosedBox(KyrMathPoint(0.5, 0.5, 0.5), KyrMathPoint(1.5, 1.5, 1.5));
  // The checker names a body "B_" followed by its persistent tag, so the expected lines are built
  // from the tags instead of fixed numbers.
  const int first = static_cast<KyrOrxObject*>(firstBrep_.Body())->GetPersistentTag();
  const int second = static_cast<KyrOrxObject*>(secondBrep_.Body())->GetPersistentTag();
  for (bool tolerated : {false, true}) {
    SCOPED_TRACE(tolerated);
    op_->AuthoriseInvalidResults(tolerated);
    KyrOrxOutput common;
    // The qualified name bypasses the override and runs the common checks alone. Their status is
    // the base of the expectation: with a common status of 0, the bad body gives 2, or 1 when it
    // is tolerated, while a common status above 0 is kept as it is in the tolerated case.
    const int commonStatus = op_->KyrTopOperator::CheckOutput(common);
    KyrOrxOutput out;
    const int status = op_->CheckOutput(out);
    const std::string text = out.GetText();
    EXPECT_NE(text.find("BodyChecker on result body[0] = B_" + std::to_string(first) + " : OK\n"),
              std::string::npos)
        << text;
    // The line says KO in both passes; tolerance changes only the words in the brackets and the
    // status.
    const std::string bad = "BodyChecker on result body[1] = B_" + std::to_string(second) +
                            " : KO       (Bad autocheck" +
                            (tolerated ? ", but tolerated)" : ")") + "\n";
    EXPECT_NE(text.find(bad), std::string::npos) << text;
    // The checker raises the status of the common checks: to 2, or, tolerated, to at least 1.
    EXPECT_EQ(status, tolerated ? (commonStatus == 0 ? 1 : commonStatus) : 2);
  }
}

// Covers the writer's side of an empty section, where the version rows above write theirs by hand.
TEST_F(KyrMultiResultRecord, NoResult_SectionHasNoBodiesNorJournals) {
  KyrGeoFactory other;
  KyrMultiResultTestOperator empty(&other, KyrTopData(configuration_, nullptr));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  empty.WriteMultiResultOutput(out);
  // A marker placed directly behind the section. Reading 77 back below proves that the reader
  // consumed the section exactly, neither stopping short nor running over its end.
  out.WriteLong(77, "after");
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrGeoFactory target;
  KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
  ASSERT_TRUE(reader.ReadMultiResultOutput(in, &target, nullptr));
  EXPECT_EQ(reader.GetReferenceCount(), 0);
  int32_t after = 0;
  in.ReadLong(after, "after");
  EXPECT_EQ(after, 77);
}

// Passes a data object to the reader, where other tests give null, and checks which of its two
// places is filled: one body goes to `outputBody` and leaves the list empty, two go to the list
// and leave `outputBody` null.
TEST_F(KyrMultiResultRecord, CheckData_GetsSingleResultOrResultList) {
  for (int count : {1, 2}) {
    SCOPED_TRACE(count);
    KyrGeoFactory other;
    KyrMultiResultTestOperator writer(&factory_, KyrTopData(configuration_, nullptr));
    KyrBody* bodies[2] = {firstBrep_.BodyItf(), secondBrep_.BodyItf()};
    KyrOrxJournalList* journals[2] = {Journal(first_), Journal(second_)};
    // `count` limits what the operator takes: with 1 it gets the first body and the first journal,
    // and the second journal stays with the test.
    writer.AddResults(bodies, journals, count);
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    writer.WriteMultiResultOutput(out);
    // With a count of 1 no operator received this journal, so it must be deleted here. With 2 the
    // writer has it, and deleting it would leave the writer with a dangling pointer.
    if (count == 1) delete journals[1];
    KyrOrxStream in;
    in.BeginRead(out.EndWrite());
    KyrGeoFactory target;
    KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
    KyrTopCheckJournalData data;
    ASSERT_TRUE(reader.ReadMultiResultOutput(in, &target, &data));
    if (count == 1) {
      EXPECT_EQ(data.outputBody, reader.GetReferenceBody(0));
      EXPECT_EQ(data.multipleOutputBodies.Size(), 0);
    } else {
      EXPECT_EQ(data.outputBody, nullptr);
      ASSERT_EQ(data.multipleOutputBodies.Size(), 2);
      // The list counts from 1 and the references from 0, so entry 2 is reference 1.
      EXPECT_EQ(data.multipleOutputBodies[2], reader.GetReferenceBody(1));
    }
  }
}

// Damaged sections: a count beyond the bytes left, a recorded object that is not a body, and
// every cut of a valid record. Each is refused by an error of the platform, never a crash, and
// leaves no reference result.
TEST_F(KyrMultiResultRecord, DamagedSection_RaisesAndKeepsNoReference) {
  KyrOrxStream big;
  big.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  big.OpenWriteStreamHeader(1);
  big.WriteShort(2, "MultiRes_Output_Version");
  big.WriteBoolean(true, "Authorise_DifferentOrder_Output");
  // No body follows this count, so the reader has to notice that the stream cannot hold so many.
  big.WriteLong(100000, "NbRefBodies");
  big.CloseWriteStreamHeader();

  KyrOrxStream face;
  face.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  face.OpenWriteStreamHeader(1);
  face.WriteShort(2, "MultiRes_Output_Version");
  face.WriteBoolean(true, "Authorise_DifferentOrder_Output");
  // The count agrees with the single object written below, which leaves the object's kind, a face
  // where a body is due, as the only thing wrong.
  face.WriteLong(1, "NbRefBodies");
  KyrListPtrKyrIOrxObject objects;
  objects.Append(first_.faces[0]->GetInterface());
  // The list of objects must be written between the opening and the closing of the factory, and
  // all of it inside the section header.
  face.GetImpl()->OpenFactoryForWrite(&factory_, 1);
  face.GetImpl()->WriteListOfLinkedObjects(objects, "RefBodies", 0);
  face.GetImpl()->CloseFactoryForWrite();
  face.CloseWriteStreamHeader();

  // Ending the two streams gives their bytes; the text beside each goes into the trace, so a
  // failure tells which record it came from.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> records = {
      {"count beyond the bytes", big.EndWrite()}, {"a face recorded", face.EndWrite()}};
  for (const auto& [name, bytes] : records) {
    SCOPED_TRACE(name);
    KyrOrxStream in;
    in.BeginRead(bytes);
    KyrGeoFactory target;
    KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
    EXPECT_THROW(reader.ReadMultiResultOutput(in, &target, nullptr), KyrError);
    EXPECT_EQ(reader.GetReferenceCount(), 0);
  }

  const std::vector<uint8_t> valid = WriteSection();
  int refused = 0;
  // Goes from the empty record up to the one that lacks its last byte; the whole record is left
  // out because it would be accepted.
  for (std::size_t size = 0; size < valid.size(); ++size) {
    std::vector<uint8_t> cut(valid.begin(), valid.begin() + size);
    KyrGeoFactory target;
    KyrMultiResultTestOperator reader(&target, KyrTopData(configuration_, nullptr));
    try {
      KyrOrxStream in;
      in.BeginRead(cut);
      // A cut may be refused in two ways, by a false answer or by a `KyrError`, and both count.
      if (!reader.ReadMultiResultOutput(in, &target, nullptr)) ++refused;
    } catch (const KyrError&) {
      ++refused;
      EXPECT_EQ(reader.GetReferenceCount(), 0) << "cut at " << size;
    }
  }
  // There are as many cuts as bytes: a section of 10 bytes would be cut at the lengths 0 to 9 and
  // must give 10 refusals. A smaller number means that some shortened record was accepted.
  EXPECT_EQ(refused, static_cast<int>(valid.size()));
}

// The null entry gets no name but keeps its place in the numbering. The list has three entries, so
// the first body is 0 of 2 and the one after the null is 2 of 2: the second number is the last
// index, not the size. The spaces at both ends are part of the name.
TEST(KyrMultiResultNaming, ByPosition_NamesEachBodyAndSkipsNulls) {
  KyrGeoFactory factory;
  KyrTestBrep a(factory), b(factory);
  KyrListPtrKyrBody bodies;
  bodies.Append(a.BodyItf());
  bodies.Append(nullptr);
  bodies.Append(b.BodyItf());
  KyrTopMultiResultStreamed::RenameBodiesByPositionInList(bodies, "Result");
  EXPECT_EQ(NameOf(a.BodyItf()), " Result [0 of 2] ");
  EXPECT_EQ(NameOf(b.BodyItf()), " Result [2 of 2] ");
}

// The naming switches are read once per process: each row runs in a child process of its own
// that sets the environment first, records the operator and exits with 0 when the names are
// those the row expects.
struct SwitchRow {
  const char* name;
  bool debugAvailable;
  // The text set in the environment. Only "1" turns the naming on; the row "SwitchNotOne" shows
  // that "2" does not.
  const char* inputSwitch;
  const char* outputSwitch;
  bool inputsNamed;
  bool outputsNamed;
};

void PrintTo(const SwitchRow& row, std::ostream* os) { *os << row.name; }

class KyrMultiResultSwitches : public ::testing::TestWithParam<SwitchRow> {};

// Builds two inputs and two results, records them and looks at the names of the live bodies, not
// of bodies read back, since the naming changes the recorded bodies themselves. It has to run in a
// process of its own, as it changes the environment and the debug state.
int RecordInChild(const SwitchRow& row) {
  // This and the two switches must be set before anything is recorded: a switch is read once, and
  // a later change would have no effect. The last argument of `setenv` overwrites a value
  // inherited from the parent process.
  KyrOrxDebugAvailableHooks::Force(row.debugAvailable ? 1 : 0);
  setenv("MultiResult_RenameStreamedInputBodies", row.inputSwitch, 1);
  setenv("MultiResult_RenameStreamedOutputBodies", row.outputSwitch, 1);
  KyrGeoFactory factory;
  KyrTestBrep copied(factory), notCopied(factory), result0(factory), result1(factory);
  copied.MakeClosedCube();
  notCopied.MakeClosedCube();
  result0.MakeClosedCube();
  result1.MakeClosedCube();
  auto* configuration = new KyrSoftwareConfiguration();
  auto* op = new KyrMultiResultTestOperator(&factory, KyrTopData(configuration, nullptr));
  // The two modes are numbered apart from each other: each has one body, so both are 0 of 0 and
  // differ in the word, InputCopy or InputNoCopy.
  op->AddInputBody(copied.BodyItf(), KyrTopCheckJournalType_CopyMode);
  op->AddInputBody(notCopied.BodyItf(), KyrTopCheckJournalType_NoCopyMode);
  KyrBody* bodies[2] = {result0.BodyItf(), result1.BodyItf()};
  KyrOrxJournalList* journals[2] = {new KyrOrxJournalList(configuration),
                                    new KyrOrxJournalList(configuration)};
  op->AddResults(bodies, journals, 2);
  op->GetMultiExtension()->RequireDefinitionOfInputAndOutputObjects();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // Both parts are written, because a row may expect names on the inputs, on the results, on both
  // or on neither.
  op->WriteInput(out);
  op->WriteTopOutput(out);
  out.EndWrite();
  const bool inputs = NameOf(copied.BodyItf()) == " InputCopy [0 of 0] " &&
                      NameOf(notCopied.BodyItf()) == " InputNoCopy [0 of 0] ";
  const bool outputs = NameOf(result0.BodyItf()) == " Result [0 of 1] " &&
                       NameOf(result1.BodyItf()) == " Result [1 of 1] ";
  // Unnamed means that the name is still empty; one body stands for its pair here, the copied
  // input and the first result.
  const bool inputsUntouched = NameOf(copied.BodyItf()).empty();
  const bool outputsUntouched = NameOf(result0.BodyItf()).empty();
  // The names have been read into plain booleans by now, so nothing below depends on the operator.
  op->Release();
  configuration->Release();
  const bool inputsOk = row.inputsNamed ? inputs : inputsUntouched;
  const bool outputsOk = row.outputsNamed ? outputs : outputsUntouched;
  // The exit code tells which side went wrong: 1 for the inputs, 2 for the results, 3 for both,
  // and 0 when the row holds.
  return (inputsOk ? 0 : 1) + (outputsOk ? 0 : 2);
}

// Names are expected only when debugging is available and the switch of that side is "1"; either
// condition alone leaves the bodies unnamed.
TEST_P(KyrMultiResultSwitches, Record_NamesBodiesOnlyUnderDebugAndSwitch) {
  // In this style GoogleTest starts the test program again for the child instead of only forking.
  // The child therefore begins without a switch already read by an earlier test, which a plain
  // fork would inherit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const SwitchRow row = GetParam();
  // The child's exit code carries the verdict to the parent, as failures noted inside the child
  // would not reach it. The empty pattern puts no condition on what the child writes to standard
  // error.
  EXPECT_EXIT(std::exit(RecordInChild(row)), ::testing::ExitedWithCode(0), "");
}

// "InputsOnly" and "OutputsOnly" show that the two switches act independently, and "NoDebugging"
// that both are ignored, even at "1", when debugging is not available.
INSTANTIATE_TEST_SUITE_P(Rows, KyrMultiResultSwitches,
                         ::testing::Values(SwitchRow{"Both", true, "1", "1", true, true},
                                           SwitchRow{"InputsOnly", true, "1", "0", true, false},
                                           SwitchRow{"OutputsOnly", true, "0", "1", false, true},
                                           SwitchRow{"SwitchNotOne", true, "2", "2", false, false},
                                           SwitchRow{"NoDebugging", false, "1", "1", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
