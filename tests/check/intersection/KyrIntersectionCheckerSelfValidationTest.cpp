// A checker that finds crossings, validated against its own output record read back as the
// reference: the run validates, with its topological result or without one; the record of a
// run that found other crossings does not.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckDiagnosis.h"
#include "KyrFace.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCheckerFixture.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrShell.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestCrossingHole.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBoundaryIntersectionChecker.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqShellIntersectionChecker.h"

namespace {

KyrShell* ShellItf(KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); }

class KyrIntersectionCheckerSelfValidation : public KyrIntersectionCheckerFixture {
 protected:
  // The output record of `checker`, in a block of the factory since its diagnoses name cells.
  std::vector<uint8_t> Record(KyrVqChecker* checker) {
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.GetImpl()->OpenFactoryForWrite(&factory_, 0);
    checker->WriteOutput(out);
    out.GetImpl()->CloseFactoryForWrite();
    return out.EndWrite();
  }
  // The verdict of `checker` validated against `reference`, read into `into` (the model's
  // factory when null); `text` receives what it says.
  unsigned char Validate(KyrVqChecker* checker, const std::vector<uint8_t>& reference,
                         std::string& text, KyrGeoFactory* into = nullptr) {
    KyrOrxStream in;
    in.BeginRead(reference);
    in.GetImpl()->OpenFactoryForRead(into ? into : &factory_, 0);
    KyrOrxOutput out;
    const unsigned char verdict = checker->ValidateOutput(in, out, 0);
    in.GetImpl()->CloseFactoryForRead();
    text = out.GetText();
    return verdict;
  }
  // Each of two runs validates against its own record and not against the other's, read into
  // the model's factory or into a factory of its own (where the copies take their recorded tags
  // as factory tags).
  void ExpectEachRunOwnsItsRecord(KyrVqChecker* const (&runs)[2],
                                  const std::vector<uint8_t> (&records)[2]) {
    std::string text;
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Validate(runs[i], records[i], text), 1) << text;
      EXPECT_EQ(Validate(runs[i], records[1 - i], text), 0) << text;
      EXPECT_EQ(Validate(runs[i], records[i], text, &apart_), 1) << text;
      EXPECT_EQ(Validate(runs[i], records[1 - i], text, &apart_), 0) << text;
    }
  }

  // A factory apart from the model's, for references read where no tag is taken; it outlives
  // the checkers (released at the tear-down), which remove the reference results read into it.
  KyrGeoFactory apart_;
};

struct Mode {
  const char* what;
  unsigned char topologicalResult;
};
const Mode kModes[] = {{"WithoutTopologicalResult", 0}, {"WithTopologicalResult", 1}};

// Two pairs of overlapping boxes, each pair given to its own checker, with and without
// topological result: each run, whose face-face diagnoses name the faces of its pair, validates
// against its own record, and not against the record of the other pair's run.
TEST_F(KyrIntersectionCheckerSelfValidation, ShellChecker_ValidatesAgainstItsOwnRecord) {
  std::vector<KyrVqShell*> shells;
  for (double at : {0.0, 10.0}) {
    const KyrMathVector offset(at, 0, 0);
    shells.push_back(
        brep_.MakeClosedBox(KyrMathPoint(0, 0, 0) + offset, KyrMathPoint(2, 2, 2) + offset)
            .shells[0]);
    shells.push_back(
        brep_.MakeClosedBox(KyrMathPoint(1, 1, 1) + offset, KyrMathPoint(3, 3, 3) + offset)
            .shells[0]);
  }
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.what);
    KyrVqChecker* runs[2] = {nullptr, nullptr};
    std::vector<uint8_t> records[2];
    for (int i = 0; i < 2; ++i) {
      KyrShellIntersectionChecker* checker =
          KyrCreateShellIntersectionChecker(&factory_, data_.get(), brep_.BodyItf());
      ASSERT_NE(checker, nullptr);
      made_.push_back(checker);
      checker->SetShellsToCheck(ShellItf(shells[static_cast<size_t>(2 * i)]),
                                ShellItf(shells[static_cast<size_t>(2 * i + 1)]));
      checker->SetDiagnosisMode(1);
      checker->SetTopologicalResultMode(m.topologicalResult);
      checker->Run();
      ASSERT_EQ(checker->GetLogicalResult(), 1);
      ASSERT_GT(checker->GetNbDiagnoses(), 1);
      runs[i] = checker->GetShellIntersectionCheckerExtensible();
      records[i] = Record(runs[i]);
    }
    ExpectEachRunOwnsItsRecord(runs, records);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Two boxes, the first with a hole crossing its top face's outer loop, the second with one
// when asked: each run validates against its own record, in either mode of the topological
// result, and not against the record of the other run, whose diagnoses name other faces.
TEST_F(KyrIntersectionCheckerSelfValidation, FaceBoundaryChecker_ValidatesAgainstItsOwnRecord) {
  std::vector<KyrTestBrep::Solid> boxes;
  for (int i = 0; i < 2; ++i) {
    const KyrMathPoint lo(5.0 * i, 0, 0);
    boxes.push_back(brep_.MakeClosedBox(lo, lo + KyrMathVector(1, 1, 1)));
    KyrTestAddCrossingHole(brep_, boxes.back().faces[1], lo);
  }
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.what);
    KyrVqChecker* runs[2] = {nullptr, nullptr};
    std::vector<uint8_t> records[2];
    for (int i = 0; i < 2; ++i) {
      KyrFaceBoundaryIntersectionChecker* checker =
          KyrCreateFaceBoundaryIntersectionChecker(&factory_, data_.get(), brep_.BodyItf());
      ASSERT_NE(checker, nullptr);
      made_.push_back(checker);
      checker->SetFaceToCheck(
          static_cast<KyrFace*>(boxes[static_cast<size_t>(i)].faces[1]->GetInterface()));
      checker->SetDiagnosisMode(1);
      checker->SetTopologicalResultMode(m.topologicalResult);
      checker->Run();
      ASSERT_EQ(checker->GetLogicalResult(), 1);
      ASSERT_GE(checker->GetNbDiagnoses(), 1);
      runs[i] = checker->GetFaceBoundaryCheckerExtensible();
      records[i] = Record(runs[i]);
    }
    ExpectEachRunOwnsItsRecord(runs, records);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
