// The face-boundary intersection checker: the faces of a sound box pass, a hole crossing the
// outer loop is found unless only self-intersections are looked for, the stop at the first
// intersecting face, a body without shell, the types traced after the run, the inputs refused,
// and the records written, replayed and validated.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrExtOrxReplay.h"
#include "KyrFace.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "check/KyrOneCheckerFixture.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxReplayLoaders.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdCheckParameters.h"
#include "KyrTestBrep.h"
#include "KyrTestCrossingHole.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestReplayedInput.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVertexDecompositionCheckDiagnosis.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqFaceBoundaryIntersectionChecker.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrShell* Itf(KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); }

void Begin(KyrOrxStream& out) { out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0); }

class KyrFaceBoundaryIntersectionCheckerTest
    : public KyrOneCheckerFixture<KyrFaceBoundaryIntersectionChecker,
                                  &KyrCreateFaceBoundaryIntersectionChecker> {
 protected:
  // A checker of the fixture's body; the checkers made before stay to the end of the test.
  KyrFaceBoundaryIntersectionChecker* Make() {
    checker_ = KyrCreateFaceBoundaryIntersectionChecker(&factory_, data_.get(), brep_.BodyItf());
    made_.push_back(checker_);
    return checker_;
  }
  // Two boxes [0, 1]^3 and [5, 6] x [0, 1]^2, each with a hole crossing its top face's outer
  // loop when asked.
  void MakeBoxes(bool firstCrossed, bool secondCrossed) {
    for (int i = 0; i < 2; ++i) {
      const KyrMathPoint lo(5.0 * i, 0, 0);
      boxes_.push_back(brep_.MakeClosedBox(lo, lo + KyrMathVector(1, 1, 1)));
      if (i == 0 ? firstCrossed : secondCrossed)
        KyrTestAddCrossingHole(brep_, boxes_.back().faces[1], lo);
    }
  }
  KyrVqFaceBoundaryIntersectionChecker* Ext() const {
    return checker_->GetFaceBoundaryCheckerExtensible();
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  std::vector<KyrTestBrep::Solid> boxes_;
};

}  // namespace

// The faces of two sound boxes: nothing intersects, every face is counted, none is invalid.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, SoundBoxesAreValid) {
  MakeBoxes(false, false);
  KyrFaceBoundaryIntersectionChecker* checker = Make();
  ASSERT_NE(checker, nullptr);
  EXPECT_STREQ(checker->GetOperatorId(), "FaceBoundaryIntersectionChecker");
  EXPECT_EQ(checker->GetMetaClass(), KyrFaceBoundaryIntersectionChecker::StaticMetaClass());
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  EXPECT_EQ(Ext()->GetNbFaces(), 12);
  EXPECT_EQ(Ext()->GetInvalidFaces().GetCount(), 0);
  const std::string dump = Dump();
  EXPECT_TRUE(Has(
      dump, std::string(95, '=') + "\n---------KyrVqFaceBoundaryIntersectionChecker--------\n"));
  EXPECT_TRUE(Has(dump, " * Faces to check: 12 faces in body " + Tag(brep_.Body()) + "\n"));
  EXPECT_TRUE(Has(dump, "    Number of invalid  face: 0\n"));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A hole crossing the outer loop is a crossing between two loops: found (with a diagnosis in
// diagnosis mode) when the domains are checked against each other, not when only each loop is
// checked against itself.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, CrossingHoleIsFoundByTheDomainsCheck) {
  MakeBoxes(true, false);
  KyrVqFace* crossed = boxes_[0].faces[1];
  struct Case {
    const char* name;
    int choice;  // 0 both, 1 only self, 2 only domains
    unsigned char found;
  };
  for (const Case& c : {Case{"both", 0, 1}, Case{"only self", 1, 0}, Case{"only domains", 2, 1}}) {
    SCOPED_TRACE(c.name);
    KyrFaceBoundaryIntersectionChecker* checker = Make();
    checker->SetDiagnosisMode(1);
    if (c.choice == 1) checker->SetCheckOnlySelfIntersection();
    if (c.choice == 2) checker->SetCheckOnlyDomainsIntersection();
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), c.found);
    EXPECT_EQ(Ext()->GetInvalidFaces().GetCount(), c.found);
    if (c.found) {
      EXPECT_EQ(Ext()->GetInvalidFaces()[0], crossed);
      EXPECT_GE(checker->GetNbDiagnoses(), 1);
      EXPECT_TRUE(Has(Dump(), "    Number of invalid  face: 1\n      " + Tag(crossed) + "  \n"));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Outside full-check mode the walk ends at the first intersecting face: the second box's
// crossing face is not reached; both shells are counted. In full-check mode both are found.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, FullCheckModeDecidesWhereTheWalkEnds) {
  MakeBoxes(true, true);
  for (unsigned char full : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(full));
    KyrFaceBoundaryIntersectionChecker* checker = Make();
    checker->SetFullCheckMode(full);
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), 1);
    ASSERT_EQ(Ext()->GetInvalidFaces().GetCount(), full ? 2 : 1);
    EXPECT_EQ(Ext()->GetInvalidFaces()[0], boxes_[0].faces[1]);
    EXPECT_EQ(Ext()->GetNbFaces(), 12);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// One face or one shell given: only it is checked.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, GivenFaceOrShellIsCheckedAlone) {
  MakeBoxes(true, false);
  KyrFaceBoundaryIntersectionChecker* checker = Make();
  checker->SetFaceToCheck(Itf(boxes_[0].faces[1]));
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  EXPECT_EQ(Ext()->GetNbFaces(), 1);
  EXPECT_TRUE(Has(Dump(), " * Face to check: " + Tag(boxes_[0].faces[1]) + "\n"));
  checker = Make();
  checker->SetShellToCheck(Itf(boxes_[1].shells[0]));
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  EXPECT_EQ(Ext()->GetNbFaces(), 6);
  EXPECT_TRUE(Has(Dump(), " * Faces to check: 6 faces in shell " + Tag(boxes_[1].shells[0])));
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body without shell: the result is FALSE (not unset) and the dump counts no face.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, BodyWithoutShellIsValid) {
  brep_.MakeWire();
  KyrFaceBoundaryIntersectionChecker* checker = Make();
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump, " * Faces to check: 0 face in body "));
  EXPECT_TRUE(Has(dump, "    Number of invalid  face: 0\n"));
  EXPECT_TRUE(NoOwedMemberMet());
}

// After the run each diagnosis's type is traced; a type other than an edge-edge crossing (3),
// here a vertex-decomposition diagnosis put in the list beforehand, is also a null report.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, DiagnosisTypesAreTracedAfterTheRun) {
  MakeBoxes(true, false);
  KyrVqWire* wire = brep_.MakeWire();
  for (bool foreign : {false, true}) {
    SCOPED_TRACE(foreign);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrOrxnullHooks::Reset();
    KyrFaceBoundaryIntersectionChecker* checker = Make();
    checker->SetDiagnosisMode(1);
    if (foreign) {
      auto* diagnosis = new KyrVertexDecompositionCheckDiagnosis(
          static_cast<KyrVertex*>(wire->GetVertex(0)), static_cast<KyrWire*>(wire->GetInterface()));
      ASSERT_EQ(Ext()->GetCheckParameters()->AddDiagnosis(diagnosis), KyrSubdBooleanTrue);
    }
    checker->Run();
    const std::string trace = KyrOrxOutput::GetOut().GetText();
    const std::string line = "DiagnosisType in KyrVqFaceBoundaryIntersectionChecker: ";
    EXPECT_EQ(Has(trace, line + "5\n"), foreign);
    EXPECT_TRUE(Has(trace, line + "3\n"));
    EXPECT_EQ(KyrOrxnullHooks::Count(), foreign ? 1 : 0);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Inputs refused: null inputs, a face and a shell mixed either way, a face of another body at
// run.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, RefusedInputs) {
  MakeBoxes(false, false);
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid foreign = other.MakeClosedBox(KyrMathPoint(9, 0, 0), KyrMathPoint(10, 1, 1));
  KyrFaceBoundaryIntersectionChecker* checker = Make();
  EXPECT_EQ(SubdCodeOf([&] { checker->SetFaceToCheck(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->SetShellToCheck(nullptr); }), 0x2000du);
  checker->SetShellToCheck(Itf(boxes_[0].shells[0]));
  EXPECT_EQ(SubdCodeOf([&] { checker->SetFaceToCheck(Itf(boxes_[0].faces[0])); }), 0x2000du);
  checker = Make();
  checker->SetFaceToCheck(Itf(foreign.faces[0]));
  EXPECT_EQ(SubdCodeOf([&] { checker->SetShellToCheck(Itf(boxes_[0].shells[0])); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->Run(); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The input record of a checker given a face says so ("FaceToCheckDefined" 1,
// "ShellToCheckDefined" -1); the loader found by the checker's identifier gives back a checker
// of (a copy of) that face with the same modes, which finds the same crossing; the output record
// reads back as a reference with the logical result of the run.
TEST_F(KyrFaceBoundaryIntersectionCheckerTest, RecordedCheckerIsReplayed) {
  MakeBoxes(true, false);
  KyrVqFace* crossed = boxes_[0].faces[1];
  KyrFaceBoundaryIntersectionChecker* checker = Make();
  checker->SetFaceToCheck(Itf(crossed));
  checker->SetFullCheckMode(0);
  checker->SetDiagnosisMode(1);
  checker->SetCheckOnlyDomainsIntersection();
  // No topological result to compare: the validation then compares the result and diagnoses.
  checker->SetTopologicalResultMode(0);
  KyrTestReplayedInput record([&](KyrOrxStream& input) { checker->WriteInput(input); });
  checker->Run();
  ASSERT_EQ(checker->GetLogicalResult(), 1);
  // The diagnoses refer to cells: the output record lies in a block of the factory.
  KyrOrxStream output;
  Begin(output);
  output.GetImpl()->OpenFactoryForWrite(&factory_, 0);
  Ext()->WriteOutput(output);
  output.GetImpl()->CloseFactoryForWrite();
  const std::vector<uint8_t> outputBytes = output.EndWrite();

  KyrOrxReplayLoader loader =
      KyrOrxReplayLoaders::Find("KyrTopologicalObjects", "FaceBoundaryIntersectionChecker");
  ASSERT_NE(loader, nullptr);
  KyrOrxOperator* loaded = record.Load(loader);
  auto* replayed = dynamic_cast<KyrFaceBoundaryIntersectionChecker*>(loaded);
  ASSERT_NE(replayed, nullptr);
  made_.push_back(replayed);
  KyrVqFaceBoundaryIntersectionChecker* ext = replayed->GetFaceBoundaryCheckerExtensible();
  // The replay reads copies of the recorded objects.
  ASSERT_NE(ext->GetFaceToCheck(), nullptr);
  EXPECT_EQ(ext->GetFaceToCheck()->IsInside(replayed->GetBodyToCheck(), nullptr, 0), 1);
  EXPECT_EQ(ext->GetShellToCheck(), nullptr);
  EXPECT_EQ(replayed->GetFullCheckMode(), 0);
  EXPECT_EQ(replayed->GetDiagnosisMode(), 1);
  EXPECT_EQ(replayed->GetCheckOnlyDomainsIntersection(), 1);
  EXPECT_EQ(replayed->GetTopologicalResultMode(), 0);
  replayed->Run();
  EXPECT_EQ(replayed->GetLogicalResult(), 1);
  EXPECT_EQ(ext->GetNbFaces(), 1);
  EXPECT_EQ(ext->GetInvalidFaces().GetCount(), 1);
  EXPECT_EQ(replayed->GetNbDiagnoses(), checker->GetNbDiagnoses());
  KyrOrxStream reference;
  reference.BeginRead(outputBytes);
  reference.GetImpl()->OpenFactoryForRead(&factory_, 0);
  EXPECT_EQ(Ext()->ReadReferenceOutput(reference), 1);
  EXPECT_EQ(Ext()->GetReferenceResult(), KyrSubdBooleanTrue);
  reference.GetImpl()->CloseFactoryForRead();
  EXPECT_TRUE(NoOwedMemberMet());
}
