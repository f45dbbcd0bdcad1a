/*
 * Builds diagnoses and operator errors over bodies of one factory, wraps them in KyrGMTopErrorInfo
 * and checks what the wrapper keeps of them. An error holding diagnoses becomes an information
 * with one sub-information per diagnosis, while a bare diagnosis becomes an information that holds
 * the body lists itself. The tests then read these back directly, through a stream, through a
 * dump, or by mapping a reference against a result, where the returned number counts failures. A
 * test that wraps a bare diagnosis releases it right after, so the checks that follow rest on what
 * the information holds itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGMErrorInfo.h"
#include "KyrGMTopErrorInfo.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopOpInError.h"

namespace {

class KyrGMTopErrorInfoFixture : public ::testing::Test {
 protected:
  // A diagnosis of `key` located on `location` (standing for `input`), with `context`.
  static KyrOrxDiagnosis* Diagnosis(const char* key, KyrBody* location, KyrBody* input,
                                    KyrBody* context) {
    // The caller gets the creation reference: it either passes the diagnosis on to AddDiagnosis or
    // calls Release once an information is built from it. The input body travels only with a
    // location, so a null `location` drops `input` as well.
    auto* diagnosis = new KyrOrxDiagnosis(key, "KyrTopologicalOperators");
    if (location) diagnosis->AddLocation(location, input);
    if (context) diagnosis->AddContext(context);
    return diagnosis;
  }

  // Declared before the breps because members are built in this order and destroyed in reverse:
  // the breps take a reference to the factory and must go first.
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
};

TEST_F(KyrGMTopErrorInfoFixture, OperatorErrorOfThreeDiagnoses_GivesThreeSubInfosInOrder) {
  KyrTopOpInError error("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  // The only diagnosis here with a non-null input body. Body b is its input and also the location
  // of the next diagnosis, which lets the object list below show that inputs are left out.
  error.AddDiagnosis(Diagnosis("TopOpInA_1", a_.BodyItf(), b_.BodyItf(), c_.BodyItf()));
  error.AddDiagnosis(Diagnosis("TopOpInB_2", b_.BodyItf(), nullptr, nullptr));
  error.AddDiagnosis(Diagnosis("TopOpInC_3", nullptr, nullptr, nullptr));
  KyrGMTopErrorInfo info(&error, 0);
  EXPECT_EQ(std::string(info.GetClassName().CastToCharPtr()), "KyrTopOpInError");
  const auto& subInfos = info.GetSubInfos();
  // Fatal on a wrong size, because the loop below indexes three entries.
  ASSERT_EQ(subInfos.Size(), 3);
  const char* keys[] = {"TopOpInA_1", "TopOpInB_2", "TopOpInC_3"};
  // The list counts from 1 and the C array from 0, hence keys[i - 1]. The error number equals the
  // position, so the second diagnosis answers 2.
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(subInfos[i]->IsTopErrorInfo());
    EXPECT_EQ(subInfos[i]->GetMessageId(), keys[i - 1]);
    EXPECT_EQ(subInfos[i]->GetErrorNumber(), i);
    EXPECT_EQ(std::string(subInfos[i]->GetClassName().CastToCharPtr()), "KyrOrxDiagnosis");
  }
  // Location bodies then context bodies of each diagnosis; input bodies are not given.
  KyrListPtrKyrBody objects;
  info.GetErrorObjects(objects);
  // The first diagnosis gives a then c, the second gives b and the third has no body, so the order
  // is a, c, b. A listed input would put b beside a and c in the first group.
  ASSERT_EQ(objects.Size(), 3);
  EXPECT_EQ(objects[1], a_.BodyItf());
  EXPECT_EQ(objects[2], c_.BodyItf());
  EXPECT_EQ(objects[3], b_.BodyItf());
}

TEST_F(KyrGMTopErrorInfoFixture, OtherError_GivesNoSubInfoNoBodyAndCountZero) {
  KyrInputError error("TopObInX_4", "KyrTopologicalObjects");
  KyrGMTopErrorInfo info(&error, 0);
  EXPECT_EQ(info.GetSubInfos().Size(), 0);
  KyrListPtrKyrBody objects;
  info.GetErrorObjects(objects);
  EXPECT_EQ(objects.Size(), 0);

  KyrOrxStream out;
  out.BeginWrite(1011, 0);
  // No factory is passed here, as this information holds no body to write. The factory section is
  // opened after BeginWrite and closed before EndWrite hands over the bytes.
  out.GetImpl()->OpenFactoryForWrite(nullptr, 0);
  info.Write(out);
  out.GetImpl()->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  // Default constructed, so the class name, message and catalog compared below can only come from
  // the stream.
  KyrGMTopErrorInfo read;
  read.Read(in);
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(std::string(read.GetClassName().CastToCharPtr()), "KyrInputError");
  EXPECT_EQ(read.GetMessageId(), "TopObInX_4");
  EXPECT_EQ(read.GetCatalog(), "KyrTopologicalObjects");
  EXPECT_EQ(read.GetSubInfos().Size(), 0);
}

TEST_F(KyrGMTopErrorInfoFixture, BodiesHeld_AreReferencedAndRemovedOnlyByAnOwner) {
  KyrBody* a = a_.BodyItf();
  KyrBody* b = b_.BodyItf();
  // The test's own references keep both bodies alive past the informations, so they can still be
  // questioned afterwards. The starting count is read after this step and already includes them.
  a->AddRef();
  b->AddRef();
  const unsigned long aBefore = a->GetBoundImplementation()->GetRefCount();
  {
    KyrOrxDiagnosis* diagnosis = Diagnosis("TopOpInA_1", a, nullptr, nullptr);
    // With 0 as second argument the information references the body without owning it; the second
    // block passes 1 and gets the owning behaviour.
    KyrGMTopErrorInfo info(diagnosis, 0);
    // Released before counting, so that the one extra reference measured next is the information's
    // and not the diagnosis's.
    diagnosis->Release();
    EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), aBefore + 1);
  }
  // The information has left its scope: its reference is gone, yet the body was not removed.
  EXPECT_EQ(a->GetBoundImplementation()->GetRefCount(), aBefore);
  EXPECT_FALSE(a->GetBoundImplementation()->IsBeingRemoved());
  {
    KyrOrxDiagnosis* diagnosis = Diagnosis("TopOpInA_1", b, nullptr, nullptr);
    KyrGMTopErrorInfo info(diagnosis, 1);
    diagnosis->Release();
  }
  // The owning information took the body out of its factory.
  EXPECT_EQ(b->GetBoundImplementation()->GetContainer(), nullptr);
  // Dropped last, because the check just above still reads b after its owner removed it.
  a->Release();
  b->Release();
}

TEST_F(KyrGMTopErrorInfoFixture, Dump_WritesOneLinePerBodyList) {
  KyrOrxDiagnosis* diagnosis = Diagnosis("TopOpInA_1", a_.BodyItf(), nullptr, c_.BodyItf());
  KyrGMTopErrorInfo info(diagnosis, 0);
  diagnosis->Release();
  KyrOrxOutput out;
  info.Dump(out);
  const int aTag = a_.BodyItf()->GetBoundImplementation()->GetPersistentTag();
  const int cTag = c_.BodyItf()->GetBoundImplementation()->GetPersistentTag();
  const std::string text = out.GetText();
  EXPECT_NE(text.find("        - Bodies Location :         " + std::to_string(aTag) + ", \n"),
            std::string::npos)
      << text;
  // The location was added with a null input, yet the input list still has an entry, printed as
  // tag 0 instead of being skipped.
  EXPECT_NE(text.find("        - Bodies Input :         0, \n"), std::string::npos) << text;
  EXPECT_NE(text.find("        - Bodies Context :         " + std::to_string(cTag) + ", \n"),
            std::string::npos)
      << text;
}

struct MapRow {
  const char* name;
  int refDiagnoses;  // -1: a plain diagnosis information without bodies
  // Read only when resultIsPlain is false; a plain result is built without Make.
  int resDiagnoses;
  bool resultIsPlain;
  // Number of failures MapErrorInfo must return, 0 when the two informations map.
  int expected;
  // Text the comparison output must contain, for rows that map as well as for rows that fail.
  const char* line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MapRow. Failure messages then show the row's name instead of its raw bytes.
void PrintTo(const MapRow& row, std::ostream* os) { *os << row.name; }

class KyrGMTopErrorInfoMap : public KyrGMTopErrorInfoFixture,
                             public ::testing::WithParamInterface<MapRow> {
 protected:
  // Wraps a local error holding that many body-less diagnoses. The error dies on return, so the
  // information has to stand without it. The caller deletes the result.
  KyrGMTopErrorInfo* Make(int diagnoses) {
    KyrTopOpInError error("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
    for (int i = 0; i < diagnoses; ++i)
      error.AddDiagnosis(Diagnosis("TopOpInA_1", nullptr, nullptr, nullptr));
    return new KyrGMTopErrorInfo(&error, 0);
  }
};

TEST_P(KyrGMTopErrorInfoMap, Comparison_CountsFailures) {
  const MapRow& row = GetParam();
  KyrGMTopErrorInfo* ref = Make(row.refDiagnoses);
  KyrGMErrorInfo* res = nullptr;
  // The plain result repeats the class name, message id and catalog used by Make, so the failures
  // counted come from the kind of information and not from differing texts.
  if (row.resultIsPlain)
    res = new KyrGMErrorInfo("KyrTopOpInError", 0, "TopOpInWarning_ERR_5011",
                             "KyrTopologicalOperators", 0);
  else
    res = Make(row.resDiagnoses);
  KyrOrxOutput out;
  // Redirection has to be on before the comparison for its status text to be caught, and is
  // switched off only after that text was read, so that later tests write normally.
  KyrOrxOutput::RedirectStandardToStrings(true);
  EXPECT_EQ(ref->MapErrorInfo(res, out), row.expected);
  EXPECT_NE(out.GetText().find(row.line), std::string::npos) << out.GetText();
  // A comparison that fails on the kinds or the counts says so on the status output.
  const std::string status = KyrOrxOutput::GetStatus().GetText();
  // Checks both directions: the KO text must be there for the rows expecting 2 and 1, and must be
  // missing for the row expecting 0.
  EXPECT_EQ(status.find("   ErrorMapping : KO ") != std::string::npos, row.expected != 0)
      << status;
  KyrOrxOutput::RedirectStandardToStrings(false);
  delete ref;
  delete res;
}

// The lambda turns the row names into test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyrGMTopErrorInfoMap,
    ::testing::Values(
        MapRow{"PlainResult", 1, 0, true, 2, "is not of same Typpe as ResErrorClassName"},
        MapRow{"DifferentCounts", 2, 3, false, 1,
               "ErrorMapping failed : Nb Ref Error Info 2 is different from Nb Res Error Info 3"},
        MapRow{"SameCountsNoBodies", 2, 2, false, 0, "Bodies Mapping : "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrGMTopErrorInfoFixture, DiagnosesWithDifferentLocationCounts_FailOnce) {
  KyrOrxDiagnosis* refDiagnosis = Diagnosis("TopOpInA_1", a_.BodyItf(), nullptr, nullptr);
  // Same key but no location, giving 1 location body against 0. The difference in counts is one
  // failure, not one per missing body.
  KyrOrxDiagnosis* resDiagnosis = Diagnosis("TopOpInA_1", nullptr, nullptr, nullptr);
  KyrGMTopErrorInfo ref(refDiagnosis, 0);
  KyrGMTopErrorInfo res(resDiagnosis, 0);
  refDiagnosis->Release();
  resDiagnosis->Release();
  KyrOrxOutput out;
  EXPECT_EQ(ref.MapErrorInfo(&res, out), 1);
  EXPECT_NE(out.GetText().find("NbRefLocationBody (1) << !=  NbResLocationBody (0)."),
            std::string::npos)
      << out.GetText();
  KyrOrxOutput other;
  // A missing result counts as one failure too.
  EXPECT_EQ(ref.MapErrorInfo(nullptr, other), 1);
}

// Location and context bodies of equal counts are compared as bodies: a copy maps, a moved
// body does not, and the first list that fails stops the comparison.
TEST_F(KyrGMTopErrorInfoFixture, DiagnosesWithBodies_MapThemBodyByBody) {
  KyrTestBrep refBox{factory_};
  KyrTestBrep sameBox{factory_};
  KyrTestBrep movedBox{factory_};
  refBox.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  sameBox.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  // The same unit cube shifted by 5 along z. The second triple is the opposite corner and not a
  // size, so z runs from 5 to 6.
  movedBox.MakeClosedBox({0, 0, 5}, {1, 1, 6});
  struct Case {
    const char* name;
    KyrBody* location;
    KyrBody* context;
    int expected;
    const char* line;
  };
  // At most one list differs per row, so the expected line tells which of the two comparisons
  // failed.
  const Case cases[] = {
      {"copies map", sameBox.BodyItf(), sameBox.BodyItf(), 0, "Bodies Mapping : "},
      {"moved location", movedBox.BodyItf(), sameBox.BodyItf(), 1,
       "Mapping of Location Bodies failed "},
      {"moved context", sameBox.BodyItf(), movedBox.BodyItf(), 1,
       "Mapping of Context Bodies failed "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference uses one box as both location and context, so only the result's bodies change
    // from case to case.
    KyrOrxDiagnosis* refDiagnosis =
        Diagnosis("TopOpInA_1", refBox.BodyItf(), nullptr, refBox.BodyItf());
    KyrOrxDiagnosis* resDiagnosis = Diagnosis("TopOpInA_1", c.location, nullptr, c.context);
    KyrGMTopErrorInfo ref(refDiagnosis, 0);
    KyrGMTopErrorInfo res(resDiagnosis, 0);
    refDiagnosis->Release();
    resDiagnosis->Release();
    KyrOrxOutput out;
    EXPECT_EQ(ref.MapErrorInfo(&res, out), c.expected);
    EXPECT_NE(out.GetText().find(c.line), std::string::npos) << out.GetText();
  }
}

// An error of several diagnoses counts the failures of all of them: two diagnoses whose located
// bodies moved fail twice.
TEST_F(KyrGMTopErrorInfoFixture, ErrorOfSeveralDiagnoses_AddsTheirFailures) {
  KyrTestBrep refBox{factory_};
  KyrTestBrep movedBox{factory_};
  refBox.MakeClosedBox({0, 0, 0}, {1, 1, 1});
  movedBox.MakeClosedBox({0, 0, 5}, {1, 1, 6});
  KyrTopOpInError reference("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  KyrTopOpInError result("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  // Two equal pairs of diagnoses, each with a moved location, give 1 + 1 = 2. Stopping at the
  // first failing pair would give 1.
  for (int i = 0; i < 2; ++i) {
    reference.AddDiagnosis(Diagnosis("TopOpInA_1", refBox.BodyItf(), nullptr, nullptr));
    result.AddDiagnosis(Diagnosis("TopOpInA_1", movedBox.BodyItf(), nullptr, nullptr));
  }
  KyrGMTopErrorInfo ref(&reference, 0);
  KyrGMTopErrorInfo res(&result, 0);
  KyrOrxOutput out;
  EXPECT_EQ(ref.MapErrorInfo(&res, out), 2);
}

}  // namespace

namespace {

TEST_F(KyrGMTopErrorInfoFixture, DiagnosisWithNullInput_StreamsANullLinkWithoutReport) {
  KyrTopOpInError error("TopOpInWarning_ERR_5011", "KyrTopologicalOperators");
  error.AddDiagnosis(Diagnosis("TopOpInA_1", a_.BodyItf(), nullptr, c_.BodyItf()));
  KyrGMTopErrorInfo info(&error, 0);
  // Clears the count of null reports, so the zero checked after reading covers just this write and
  // read.
  KyrOrxnullHooks::Reset();
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // This time the bodies' factory is passed, because the sub-information has a location and a
  // context body to write.
  out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
  info.Write(out);
  out.GetImpl()->CloseFactoryForWrite();
  const std::vector<uint8_t> bytes = out.EndWrite();

  // A second factory, so that bodies found in it must have been rebuilt by the reading. It is
  // declared before the information read into it and is therefore destroyed after it.
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&target, 0);
  KyrGMTopErrorInfo read;
  read.Read(in);
  in.GetImpl()->CloseFactoryForRead();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  ASSERT_EQ(read.GetSubInfos().Size(), 1);
  ASSERT_TRUE(read.GetSubInfos()[1]->IsTopErrorInfo());
  // The cast relies on the IsTopErrorInfo assertion just above.
  const auto* sub = static_cast<const KyrGMTopErrorInfo*>(read.GetSubInfos()[1]);
  EXPECT_EQ(sub->GetMessageId(), "TopOpInA_1");
  ASSERT_EQ(sub->GetLocationBodies().Size(), 1);
  // The null input survives as an entry, keeping the input list as long as the location list.
  ASSERT_EQ(sub->GetInputBodies().Size(), 1);
  ASSERT_EQ(sub->GetContextBodies().Size(), 1);
  EXPECT_EQ(sub->GetInputBodies()[1], nullptr);
  ASSERT_NE(sub->GetLocationBodies()[1], nullptr);
  EXPECT_EQ(sub->GetLocationBodies()[1]->GetBoundImplementation()->GetFactory(), &target);
  // Two different bodies were written, so they must not come back as one.
  EXPECT_NE(sub->GetLocationBodies()[1], sub->GetContextBodies()[1]);
}

}  // namespace
