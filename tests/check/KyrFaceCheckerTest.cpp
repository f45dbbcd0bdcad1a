// The face checker: the faces of a sound box pass, a face whose outer loop is not located outer
// is found (with its diagnosis), faces given one by one, the stop after the first shell holding
// an invalid face, a body without shell, the inputs refused and the dump's lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrFace.h"
#include "KyrFaceChecker.h"
#include "KyrGeoFactory.h"
#include "KyrLocation.h"
#include "KyrMathPoint.h"
#include "KyrOneCheckerFixture.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqFaceChecker.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrTestModel::SubdCodeOf;

KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }
KyrShell* Itf(KyrVqShell* shell) { return static_cast<KyrShell*>(shell->GetInterface()); }

// Locates the outer loop of `face` inner, which the face's own check reports ("Invalid loop
// position"); the destructor puts it back.
class OuterLoopMislocated {
 public:
  explicit OuterLoopMislocated(KyrVqFace* face)
      : domains_(face->GetSubdFace()->GetDomains()), loop_(KyrTestBrep::Loops(face)[0]) {
    EXPECT_EQ(domains_->ChangeLocation(loop_, KyrLocationOuter, KyrLocationInner), 1);
  }
  ~OuterLoopMislocated() { domains_->ChangeLocation(loop_, KyrLocationInner, KyrLocationOuter); }

 private:
  KyrVqLocatedDomains* domains_;
  KyrVqLoop* loop_;
};

class KyrFaceCheckerTest : public KyrOneCheckerFixture<KyrFaceChecker, &KyrCreateFaceChecker> {
 protected:
  KyrVqFaceChecker* Ext() const { return checker_->GetFaceCheckerExtensible(); }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line) != std::string::npos;
  }
};

}  // namespace

// Every face of the box's shell is checked and found valid, with no diagnosis; the dump names
// the faces of the body and that nothing was found.
TEST_F(KyrFaceCheckerTest, SoundBoxIsValid) {
  brep_.MakeClosedCube();
  KyrFaceChecker* checker = Make(brep_);
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->GetDiagnosisMode(), 1);
  EXPECT_EQ(SubdCodeOf([&] { Dump(); }), 0x2000du);  // not run yet
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  EXPECT_EQ(checker->GetNbDiagnoses(), 0);
  EXPECT_EQ(Ext()->GetNbFaces(), 6);
  EXPECT_EQ(Ext()->GetInvalidFaces().GetCount(), 0);
  const std::string dump = Dump();
  EXPECT_EQ(dump.rfind(std::string(95, '=') + "\n KyrVqFaceChecker\n" + std::string(95, '-'), 0),
            0u);
  EXPECT_TRUE(Has(dump, " * Faces to check: 6 faces in body " + Tag(brep_.Body()) + "\n"));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face of the box with its outer loop located inner is invalid: its diagnosis is kept, the
// face is the one invalid face, and the dump lists it; given alone, it is the face to check.
TEST_F(KyrFaceCheckerTest, MislocatedOuterLoopIsFound) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrVqFace* bad = box.faces[2];
  OuterLoopMislocated mislocated(bad);
  for (bool alone : {false, true}) {
    SCOPED_TRACE(alone);
    KyrFaceChecker* checker = Make(brep_);
    if (alone) checker->SetFaceToCheck(Itf(bad));
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), 1);
    ASSERT_GE(checker->GetNbDiagnoses(), 1);
    EXPECT_STREQ(checker->GetDiagnosis(0)->GetMessage(), "Invalid loop position");
    ASSERT_EQ(Ext()->GetInvalidFaces().GetCount(), 1);
    EXPECT_EQ(Ext()->GetInvalidFaces()[0], bad);
    const std::string dump = Dump();
    EXPECT_TRUE(Has(dump, "      " + Tag(bad) + "  \n"));
    if (alone) {
      EXPECT_TRUE(Has(dump, " * Face to check: " + Tag(bad) + "\n"));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// Faces given are all checked whatever the full-check mode: an invalid face first does not keep
// the sound one from being checked; only the invalid one is kept; the dump counts them in the
// body.
TEST_F(KyrFaceCheckerTest, GivenFacesAreAllChecked) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  OuterLoopMislocated mislocated(box.faces[0]);
  KyrFaceChecker* checker = Make(brep_);
  checker->SetFullCheckMode(0);
  checker->SetFaceToCheck(Itf(box.faces[0]));
  checker->SetFaceToCheck(Itf(box.faces[1]));
  checker->Run();
  EXPECT_EQ(checker->GetLogicalResult(), 1);
  EXPECT_EQ(Ext()->GetNbFaces(), 2);
  // The sound face is answered TRUE too (the list of diagnoses is shared) but is not kept as
  // invalid: its own checks found nothing.
  ASSERT_EQ(Ext()->GetInvalidFaces().GetCount(), 1);
  EXPECT_EQ(Ext()->GetInvalidFaces()[0], box.faces[0]);
  EXPECT_TRUE(Has(Dump(), " * Faces to check: 2 faces in body " + Tag(brep_.Body()) + "\n"));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Three boxes, an invalid face in the first and in the third: outside full-check mode the
// shells after the first are not checked (one invalid face), in full-check mode they are (two);
// the faces of all three shells are counted either way. A shell given alone is checked alone.
TEST_F(KyrFaceCheckerTest, FullCheckModeDecidesWhichShellsAreChecked) {
  std::vector<KyrTestBrep::Solid> boxes;
  for (double x : {0.0, 5.0, 10.0})
    boxes.push_back(brep_.MakeClosedBox(KyrMathPoint(x, 0, 0), KyrMathPoint(x + 1, 1, 1)));
  OuterLoopMislocated first(boxes[0].faces[1]);
  OuterLoopMislocated third(boxes[2].faces[4]);
  struct Case {
    unsigned char full;
    KyrVqShell* shell;
    int invalid;
    int faces;
  };
  const std::vector<Case> cases = {{0, nullptr, 1, 18},
                                   {1, nullptr, 2, 18},
                                   {1, boxes[1].shells[0], 0, 6},
                                   {0, boxes[2].shells[0], 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.full) << " " << (c.shell != nullptr));
    KyrFaceChecker* checker = Make(brep_);
    checker->SetFullCheckMode(c.full);
    if (c.shell) checker->SetShellToCheck(Itf(c.shell));
    checker->Run();
    EXPECT_EQ(checker->GetLogicalResult(), c.invalid > 0 ? 1 : 0);
    EXPECT_EQ(Ext()->GetInvalidFaces().GetCount(), c.invalid);
    EXPECT_EQ(Ext()->GetNbFaces(), c.faces);
    if (c.shell) {
      EXPECT_TRUE(Has(Dump(), " * Faces to check: 6 faces in shell " + Tag(c.shell) + "\n"));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A body without shell: nothing is checked and the result stays unset (reading it throws).
TEST_F(KyrFaceCheckerTest, BodyWithoutShellLeavesTheResultUnset) {
  brep_.MakeWire();
  KyrFaceChecker* checker = Make(brep_);
  checker->Run();
  EXPECT_EQ(Ext()->GetLogicalResult(), KyrSubdBooleanUnset);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetLogicalResult(); }), 0x2000du);
  EXPECT_TRUE(Has(Dump(), " * Faces to check: 0 face in body "));
  EXPECT_TRUE(NoOwedMemberMet());
}

// Inputs refused: null inputs, faces and a shell mixed either way, a face of another body (at
// run, which closes the checker's session with the error), and the topological result.
TEST_F(KyrFaceCheckerTest, RefusedInputs) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrTestBrep other(factory_);
  KyrTestBrep::Solid foreign = other.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  KyrFaceChecker* checker = Make(brep_);
  EXPECT_EQ(SubdCodeOf([&] { checker->SetFaceToCheck(nullptr); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->SetShellToCheck(nullptr); }), 0x2000du);
  checker->SetShellToCheck(Itf(box.shells[0]));
  EXPECT_EQ(SubdCodeOf([&] { checker->SetFaceToCheck(Itf(box.faces[0])); }), 0x2000du);
  checker = Make(brep_);
  checker->SetFaceToCheck(Itf(foreign.faces[0]));
  EXPECT_EQ(SubdCodeOf([&] { checker->SetShellToCheck(Itf(box.shells[0])); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->Run(); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { checker->GetResult(); }), 0x20002u);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face of a shell's list that has no engine face is passed over without a word: with its
// outer loop mislocated, the run still finds nothing, and the shell's faces are all counted.
TEST_F(KyrFaceCheckerTest, FaceWithoutEngineFace_SkippedSilently) {
  KyrTestBrep::Solid box = brep_.MakeClosedCube();
  KyrVqFace* face = box.faces[2];
  OuterLoopMislocated mislocated(face);
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  KyrSurface* support = occurrence->GetSupportSurface();
  face->RemoveOccurence(occurrence, 0);
  KyrFaceChecker* checker = Make(brep_);
  checker->Run();
  // The engine face comes back with the support its removal let go.
  face->LinkOccurence(occurrence);
  occurrence->SetSupportSurface(support);
  EXPECT_EQ(checker->GetLogicalResult(), 0);
  EXPECT_EQ(checker->GetNbDiagnoses(), 0);
  EXPECT_EQ(Ext()->GetNbFaces(), 6);
  EXPECT_EQ(Ext()->GetInvalidFaces().GetCount(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

