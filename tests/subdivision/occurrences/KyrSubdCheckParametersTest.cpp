// The parameters of an engine check: the options, the diagnosis list, when the factories ask
// the check to stop, the typed diagnoses, the cutting list and the misuses refused.

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrTestModel.h"
#include "KyrTolerance.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

constexpr unsigned kAbort = 0x2000d;
// One message serves for all diagnoses, as no test reads it back; they look at the type, the
// object and the count.
const auto kMessage = static_cast<KyrCheckDiagnosis::MessageId>(10);

class KyrSubdCheckParametersTest : public ::testing::Test {
 protected:
  // Makes a new edge on each call, so a test that compares the associated object later has to keep
  // the pointer.
  KyrIOrxObject* Cell() {
    return KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge()->GetInterface();
  }
  KyrGeoFactory factory_;
};

TEST_F(KyrSubdCheckParametersTest, New_HoldsTheDefaultsAndTheFactoryTolerance) {
  EXPECT_EQ(CodeOf([] {
              KyrSubdCheckParameters p(nullptr, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
            }),
            kAbort);
  // With True as the second argument the diagnosis list exists from the start. The cutting list
  // does not: it waits for the repair mode.
  KyrSubdCheckParameters p(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(p.GetFullCheckMode(), KyrSubdBooleanTrue);
  EXPECT_EQ(p.GetTolerance(), factory_.GetTolerance().GetResolution());
  EXPECT_EQ(p.GetRepairMode(), KyrSubdBooleanFalse);
  EXPECT_EQ(p.GetTopologicalResultMode(), KyrSubdBooleanFalse);
  EXPECT_EQ(p.GetDiagnosisMode(), KyrSubdBooleanTrue);
  ASSERT_NE(p.GetDiagnosisList(), nullptr);
  EXPECT_EQ(p.GetCuttingList(), nullptr);
  EXPECT_EQ(p.GetRegularizatorMode(), KyrSubdBooleanFalse);
  EXPECT_EQ(p.GetAcceptVerticesInFace(), KyrSubdBooleanFalse);
  EXPECT_EQ(p.GetAcceptTangentConfigurations(), KyrSubdBooleanTrue);
  EXPECT_EQ(p.GetSelfIntersectionOption(), KyrSubdBooleanFalse);
  EXPECT_EQ(p.GetCurrentCheckedTopo(), nullptr);
  EXPECT_EQ(p.MustReturn(), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdCheckParametersTest, WithoutDiagnosisMode_NothingIsCollectedUntilTheModeIsSet) {
  KyrSubdCheckParameters p(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(p.GetDiagnosisList(), nullptr);
  // With no list to write to, the factory answers False and does not create one on the way, even
  // though the caller asked for a stop.
  EXPECT_EQ(p.CreateInvalidTopologicalDataCheckDiagnosis(
                Cell(), kMessage, KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanFalse, "x"),
            KyrSubdBooleanFalse);
  EXPECT_EQ(p.GetDiagnosisList(), nullptr);
  p.SetDiagnosisMode(KyrSubdBooleanTrue);
  KyrCheckDiagnosisList* list = p.GetDiagnosisList();
  ASSERT_NE(list, nullptr);
  // Setting the mode again must keep the same list, or pointers already handed out and the
  // diagnoses collected so far would be lost.
  p.SetDiagnosisMode(KyrSubdBooleanTrue);
  EXPECT_EQ(p.GetDiagnosisList(), list) << "made once";
}

TEST_F(KyrSubdCheckParametersTest, KindFactories_StopTheCheckOnlyWithoutFullCheck) {
  struct Row {
    const char* name;
    KyrSubdBoolean fullCheck;
    KyrSubdBoolean toThrow;
    KyrSubdBoolean answer;
  };
  // An answer of True asks the caller to stop. It takes both a full check that is off and a
  // toThrow that is on: in the first row the full check wins over toThrow, and in the last nothing
  // asked for a stop.
  const Row rows[] = {{"FullCheck", KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
                      {"StopThrown", KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
                      {"NotThrown", KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New parameters for each row, so that the count of diagnoses starts at 0.
    KyrSubdCheckParameters p(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    p.SetFullCheckMode(row.fullCheck);
    KyrIOrxObject* cell = Cell();
    // A braced list is evaluated from left to right, so the diagnoses are stored in the order
    // written here, which the walk over the types below depends on.
    const KyrSubdBoolean answers[] = {
        p.CreateInvalidDataStructureCheckDiagnosis(cell, kMessage, KyrSubdBooleanTrue, row.toThrow,
                                                   KyrSubdBooleanFalse, "a"),
        p.CreateInvalidTopologicalDataCheckDiagnosis(cell, kMessage, KyrSubdBooleanTrue,
                                                     row.toThrow, KyrSubdBooleanFalse, "b"),
        p.CreateUnaccurateGeometryCheckDiagnosis(cell, kMessage, KyrSubdBooleanTrue, row.toThrow,
                                                 KyrSubdBooleanFalse, "c"),
        p.CreateUnaccurateTopologyCheckDiagnosis(cell, kMessage, 0.5, KyrSubdBooleanTrue,
                                                 row.toThrow, KyrSubdBooleanFalse, "d")};
    for (KyrSubdBoolean answer : answers) EXPECT_EQ(answer, row.answer);
    // The diagnosis is recorded whatever the answer: all four are there in the row that asks for a
    // stop as well.
    ASSERT_EQ(p.GetDiagnosisList()->GetNbDiagnoses(), 4);
    // In order of creation: data structure 16, topological data 6, geometry 9, topology 8.
    const unsigned types[] = {16, 6, 9, 8};
    // Puts the walk at the start of the list; each NextDiagnosis then moves on by one. The
    // asserted count ensures that four steps find four diagnoses.
    p.GetDiagnosisList()->InitDiagnosis();
    for (unsigned type : types) {
      KyrCheckDiagnosis* d = p.GetDiagnosisList()->NextDiagnosis();
      EXPECT_EQ(d->GetType(), type);
      EXPECT_EQ(d->GetAssociatedObject(), cell);
    }
  }
}

TEST_F(KyrSubdCheckParametersTest, Factories_RefuseFlagsOutsideTrueAndFalse) {
  KyrSubdCheckParameters p(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(CodeOf([&] {
              p.CreateInvalidTopologicalDataCheckDiagnosis(nullptr, kMessage, KyrSubdBooleanUnset,
                                                           KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                                           nullptr);
            }),
            kAbort);
  // Type 11 is one this factory accepts, so the refusal comes from the unset flag, here the second
  // of the three.
  EXPECT_EQ(CodeOf([&] {
              p.CreateCheckDiagnosis(
                  nullptr, static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(11), kMessage,
                  KyrSubdBooleanTrue, KyrSubdBooleanUnset, KyrSubdBooleanFalse, nullptr, nullptr);
            }),
            kAbort);
  // The flags are checked before anything is stored, so a refused call leaves the list as it was.
  EXPECT_EQ(p.GetDiagnosisList()->GetNbDiagnoses(), 0);
}

TEST_F(KyrSubdCheckParametersTest, TypedDiagnoses_OnlyOfTypesElevenToThirteen) {
  KyrSubdCheckParameters p(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  // The neighbours just outside the range are passed over quietly: no abort, and no diagnosis
  // either.
  for (unsigned type : {10u, 14u})
    EXPECT_EQ(p.CreateCheckDiagnosis(
                  nullptr, static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(type), kMessage,
                  KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr, nullptr),
              KyrSubdBooleanFalse)
        << type;
  // The answer is False here too, since toThrow is False, so it does not tell a stored diagnosis
  // from one passed over. The count of 3 afterwards does.
  for (unsigned type : {11u, 12u, 13u})
    EXPECT_EQ(p.CreateCheckDiagnosis(
                  nullptr, static_cast<KyrCheckDiagnosis::KyrCheckDiagnosisTypeId>(type), kMessage,
                  KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse, "typed", nullptr),
              KyrSubdBooleanFalse)
        << type;
  ASSERT_EQ(p.GetDiagnosisList()->GetNbDiagnoses(), 3);
  p.GetDiagnosisList()->InitDiagnosis();
  for (unsigned type : {11u, 12u, 13u})
    EXPECT_EQ(p.GetDiagnosisList()->NextDiagnosis()->GetType(), type);
}

TEST_F(KyrSubdCheckParametersTest, CuttingsAndResultBody_RefuseMisuse) {
  // Both modes are off, so there is neither a diagnosis list nor a cutting list at first; the
  // refusals below depend on that.
  KyrSubdCheckParameters p(&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  Occurrence cutting("IV", 0);
  EXPECT_EQ(CodeOf([&] { p.AddCutting(&cutting); }), kAbort) << "no list yet";
  // Turning the repair mode on is what creates the cutting list, and the cutting refused above is
  // then accepted.
  p.SetRepairMode();
  EXPECT_EQ(p.GetRepairMode(), KyrSubdBooleanTrue);
  ASSERT_NE(p.GetCuttingList(), nullptr);
  p.AddCutting(&cutting);
  EXPECT_EQ(p.GetCuttingList()->GetCount(), 1);
  // An explicit second creation is refused, whereas calling SetRepairMode again is allowed and
  // leaves the list and its cutting in place.
  EXPECT_EQ(CodeOf([&] { p.CreateCuttingList(); }), kAbort) << "a second list";
  p.SetRepairMode();  // keeps the list
  EXPECT_EQ(p.GetCuttingList()->GetCount(), 1);

  EXPECT_EQ(CodeOf([&] { p.SetResultBody(nullptr); }), kAbort);
  KyrVqBody* body = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
  // Read beforehand because the model may already hold references to the body; what matters is
  // that the parameters add exactly one.
  const unsigned long references = body->GetRefCount();
  p.SetResultBody(body);
  EXPECT_EQ(body->GetRefCount(), references + 1);
  // Even the same body is refused the second time.
  EXPECT_EQ(CodeOf([&] { p.SetResultBody(body); }), kAbort) << "set twice";
  EXPECT_EQ(CodeOf([&] { p.AddDiagnosis(nullptr); }), kAbort) << "no list";
}

}  // namespace
