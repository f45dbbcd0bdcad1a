// The output record of the checker base (logical result, topological result, diagnoses) read
// back as a reference: the same run validates; another logical result or another number of
// diagnoses fails with its message; the topological result of one reference is not kept for
// the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisImpl.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrCheckerBody.h"
#include "KyrUnaccurateGeometryCheckDiagnosis.h"
#include "KyrCheckerBodyImpl.h"
#include "KyrCreateBodyChecker.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"

namespace {

// A checker that keeps every record form of the base and builds no topological result.
class BaseChecker : public KyrVqChecker {
 public:
  using KyrVqChecker::KyrVqChecker;
  KyrVqBody* GetTopologicalResult() override { return nullptr; }
};

// A checker whose topological result is the body it is given (null for none).
class ResultChecker : public KyrVqChecker {
 public:
  using KyrVqChecker::KyrVqChecker;
  KyrVqBody* GetTopologicalResult() override { return result; }
  KyrVqBody* result = nullptr;
};

class KyrVqCheckerRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    overlapping_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    overlapping_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    single_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  }
  void TearDown() override {
    made_.clear();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A checker of `brep`'s body with the logical result `result` and diagnoses collected or
  // not; it keeps the base forms of the records.
  KyrVqChecker* Make(KyrTestBrep& brep, KyrSubdBoolean result, KyrSubdBoolean diagnoses) {
    made_.push_back(std::make_unique<BaseChecker>(&factory_, brep.BodyItf()));
    made_.back()->SetLogicalResult(result);
    made_.back()->SetDiagnosisMode(diagnoses);
    return made_.back().get();
  }
  static std::vector<uint8_t> Record(KyrVqChecker* checker) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    checker->WriteOutput(out);
    return out.EndWrite();
  }
  static std::string Status() { return KyrOrxOutput::GetOut().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep overlapping_{factory_};
  KyrTestBrep single_{factory_};
  std::vector<std::unique_ptr<KyrVqChecker>> made_;
};

// Diagnoses given to a checker: a plain one of message `id` (type 1) or an inaccurate-geometry
// one (type 9).
struct Given {
  bool geometry;
  int id;
};
void Give(KyrVqChecker* checker, std::initializer_list<Given> diagnoses) {
  for (const Given& g : diagnoses) {
    const auto id = static_cast<KyrCheckDiagnosis::MessageId>(g.id);
    KyrCheckDiagnosis* diagnosis =
        g.geometry ? static_cast<KyrCheckDiagnosis*>(
                         new KyrUnaccurateGeometryCheckDiagnosis(nullptr, 0, 0, id, "gap"))
                   : new KyrCheckDiagnosisImpl(nullptr, 0, 0, id, "plain");
    checker->GetCheckDiagnosisList()->AddDiagnosis(diagnosis);
  }
}

// The record read back validates a run with the same logical result and diagnoses that match
// one to one, whatever their order; another logical result, another number of diagnoses, or a
// diagnosis without partner fails with its message. A checker without topological result
// records none and validates without one.
TEST_F(KyrVqCheckerRecord, ReferenceOfTheBaseRecord_ValidatesTheSameRunOnly) {
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  KyrVqChecker* reference = Make(overlapping_, F, T);
  Give(reference, {{false, 2}, {true, 8}});
  const std::vector<uint8_t> withDiagnoses = Record(reference);
  const std::vector<uint8_t> valid = Record(Make(single_, T, T));
  // Diagnoses held by a checker that does not collect them are not recorded.
  KyrVqChecker* silent = Make(overlapping_, F, T);
  Give(silent, {{false, 2}});
  silent->SetDiagnosisMode(F);
  const std::vector<uint8_t> withoutDiagnoses = Record(silent);
  struct Case {
    const char* what;
    const std::vector<uint8_t>* reference;
    std::initializer_list<Given> own;
    unsigned char verdict;
    const char* message;  // in the output given, null when none is expected
    const char* status;   // in the status output
  };
  const Case cases[] = {
      {"SameDiagnoses", &withDiagnoses, {{false, 2}, {true, 8}}, 1,
       "Comparing diagnosis object 1 with Ref Diagnosis object 1.\n",
       "   DiagnosisObjectsValidation: OK\n"},
      {"Crosswise", &withDiagnoses, {{true, 8}, {false, 2}}, 1,
       "Comparing diagnosis object 2 with Ref Diagnosis object 1.\n",
       "   DiagnosisObjectsValidation: OK\n"},
      {"NoPartner", &withDiagnoses, {{false, 3}, {true, 8}}, 0,
       "<** Diagnosis objects do not match reference diagnosis objects.\n",
       "   DiagnosisObjectValidation: KO\n"},
      {"OtherLogicalResult", &valid, {}, 0, "<** Logical Result validation failed.\n",
       "    LogicalResultValidation: KO\n"},
      {"NoDiagnosisRecorded", &withoutDiagnoses, {{false, 2}}, 0,
       "<**NbRefDiagnosisObjects = 0, NbDiagnosisObjects = 1.  They are not equal.\n",
       "DiagnosisObjectsValidation: KO\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrVqChecker* own = Make(overlapping_, F, T);
    Give(own, c.own);
    KyrOrxStream in;
    in.BeginRead(*c.reference);
    KyrOrxOutput out;
    const std::string before = Status();
    EXPECT_EQ(own->ValidateOutput(in, out, 0), c.verdict);
    EXPECT_NE(out.GetText().find(c.message), std::string::npos) << out.GetText();
    EXPECT_NE(Status().substr(before.size()).find(c.status), std::string::npos)
        << Status().substr(before.size());
  }
}

// The topological result read from one record is not kept for the next reading: a run with a
// result validates against a record with the same result, and then against a record without
// any, whatever the earlier reference held.
TEST_F(KyrVqCheckerRecord, ReferenceTopologicalResult_IsNotKeptForTheNextRecord) {
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  // The records name bodies: they lie in a block of the factory.
  const auto record = [this](KyrVqChecker* checker) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    checker->WriteOutput(out);
    out.GetImpl()->CloseFactoryForWrite();
    return out.EndWrite();
  };
  const auto validate = [this](KyrVqChecker* checker, const std::vector<uint8_t>& reference) {
    KyrOrxStream in;
    in.BeginRead(reference);
    in.GetImpl()->OpenFactoryForRead(&factory_, 0);
    KyrOrxOutput out;
    const unsigned char verdict = checker->ValidateOutput(in, out, 0);
    in.GetImpl()->CloseFactoryForRead();
    return std::make_pair(verdict, out.GetText());
  };
  auto make = [&](KyrVqBody* result) {
    auto checker = std::make_unique<ResultChecker>(&factory_, overlapping_.BodyItf());
    checker->SetLogicalResult(F);
    checker->SetDiagnosisMode(T);
    checker->result = result;
    made_.push_back(std::move(checker));
    return static_cast<ResultChecker*>(made_.back().get());
  };
  const std::vector<uint8_t> withSingle = record(make(single_.Body()));
  const std::vector<uint8_t> withoutResult = record(make(nullptr));
  ResultChecker* own = make(single_.Body());
  const auto first = validate(own, withSingle);
  EXPECT_EQ(first.first, 1) << first.second;
  // Another result of its own is compared with the one the record holds.
  own->result = overlapping_.Body();
  const auto other = validate(own, withSingle);
  EXPECT_EQ(other.first, 0);
  EXPECT_NE(other.second.find("<** Topological Result bodies mapping failed"), std::string::npos)
      << other.second;
  const auto none = validate(own, withoutResult);
  EXPECT_EQ(none.first, 1) << none.second;
}

// A reference record whose second diagnosis ends after its type raises the stream's error; the
// diagnoses made for the reading are deleted with the validation (the leak
// checker of the address-sanitized build sees them otherwise).
TEST_F(KyrVqCheckerRecord, ReferenceCutShortInItsDiagnoses_RaisesAndDeletesThoseRead) {
  const KyrSubdBoolean T = KyrSubdBooleanTrue, F = KyrSubdBooleanFalse;
  auto* diagnosis = new KyrCheckDiagnosisImpl(nullptr, 0, 0,
                                              static_cast<KyrCheckDiagnosis::MessageId>(2), "plain");
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  out.OpenWriteStreamHeader(1);
  out.WriteShort(1, "iVersion");
  out.WriteShort(static_cast<short>(F), "");
  out.WriteShort(-1, "TopologicalResultDefined");
  out.WriteLong(2, "NbDiagnoses");
  out.WriteShort(static_cast<short>(diagnosis->GetType()), "DiagnosisObjectType");
  diagnosis->WriteOutput(out);
  out.WriteShort(static_cast<short>(diagnosis->GetType()), "DiagnosisObjectType");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> cut = out.EndWrite();
  delete diagnosis;
  KyrVqChecker* own = Make(overlapping_, F, T);
  Give(own, {{false, 2}, {false, 3}});
  KyrOrxStream in;
  in.BeginRead(cut);
  KyrOrxOutput text;
  EXPECT_THROW(own->ValidateOutput(in, text, 0), KyrOrxStreamError);
}

}  // namespace

// A checker makes no body and keeps no journal: the extension's output check of a replay passes
// it (0, where the base extension reports the missing body and journal), and the trace dump of
// its output writes nothing.
TEST_F(KyrVqCheckerRecord, ExtensionOutputCheck_PassesAndDumpsNothing) {
  KyrVqChecker* checker = Make(overlapping_, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
  KyrOrxOutput out;
  EXPECT_EQ(checker->CheckOutput(out), 0);
  checker->DumpOutput(out);
  EXPECT_EQ(out.GetText(), "");
}
