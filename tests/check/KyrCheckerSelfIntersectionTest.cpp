// The self-intersection services of the checker base: the shells and wires of the body to check
// go through an intersection checker, and its findings become diagnoses of the calling checker
// (message 31 for shells, 33 for wires); the cases where nothing can be checked.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCheckDiagnosis.h"
#include "KyrChecker.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqChecker.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

// A checker that may use the services: it checks a chosen set of cells (all of them) and has no
// topological result.
class ServiceChecker : public KyrVqChecker {
 public:
  ServiceChecker(KyrGeoFactory* factory, KyrBody* body, bool chosenCells)
      : KyrVqChecker(factory, body), chosenCells_(chosenCells) {}
  using KyrVqChecker::CheckSelfIntersectionShell;
  using KyrVqChecker::CheckSelfIntersectionWire;
  KyrVqBody* GetTopologicalResult() override { return nullptr; }
  unsigned char GetEffectiveCheckCells(KyrListPtrKyrCell& cells,
                                       unsigned short dimension) override {
    if (!chosenCells_) return KyrVqChecker::GetEffectiveCheckCells(cells, dimension);
    return 1;
  }

 private:
  bool chosenCells_;
};

class KyrCheckerSelfIntersection : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    KyrOrxOutput::RedirectStandardToStrings(true);
    configuration_ = new KyrSoftwareConfiguration();
    data_ = std::make_unique<KyrTopData>(configuration_, nullptr);
  }
  void TearDown() override {
    for (KyrChecker* checker : made_) checker->Release();
    data_.reset();
    configuration_->Release();
    KyrOrxOutput::RedirectStandardToStrings(false);
  }
  // A checker of the fixture's body collecting diagnoses (or not).
  ServiceChecker* Make(bool diagnoses = true, bool chosenCells = true) {
    auto* extension = new ServiceChecker(&factory_, brep_.BodyItf(), chosenCells);
    made_.push_back(new KyrChecker(&factory_, data_.get(), extension));
    extension->SetOperator(made_.back());
    if (diagnoses) extension->SetDiagnosisMode(KyrSubdBooleanTrue);
    return extension;
  }
  KyrVqWire* Wire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep_.Edge(points[i], points[i + 1]),
                        brep_.RunsFrom(points[i], points[i + 1]) ? 1 : -1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  // Every diagnosis of `checker` has `message`; answers their number.
  static int DiagnosesWith(ServiceChecker* checker, int message) {
    for (int i = 0; i < checker->GetNbDiagnoses(); ++i)
      EXPECT_EQ(checker->GetDiagnosis(i)->GetMessageId(), message) << i;
    return checker->GetNbDiagnoses();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unique_ptr<KyrTopData> data_;
  std::vector<KyrChecker*> made_;
};

// Two overlapping boxes (two shells of the body): the crossing between the shells is taken over
// as "shell is self-intersecting" diagnoses and the answer is 0; boxes apart answer 1.
TEST_F(KyrCheckerSelfIntersection, Shells_CrossingBetweenShellsIsTakenOver) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  ServiceChecker* checker = Make();
  EXPECT_EQ(checker->CheckSelfIntersectionShell(), 0);
  EXPECT_GT(DiagnosesWith(checker, 31), 0);
  for (int i = 0; i < checker->GetNbDiagnoses(); ++i)
    EXPECT_EQ(checker->GetDiagnosis(i)->GetType(), 4u);
  // Outside diagnosis mode nothing is added, but the finding still answers 0.
  ServiceChecker* silent = Make();
  silent->SetDiagnosisMode(KyrSubdBooleanFalse);
  EXPECT_EQ(silent->CheckSelfIntersectionShell(), 0);
  EXPECT_EQ(silent->GetNbDiagnoses(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrCheckerSelfIntersection, Shells_BoxesApartAnswerOne) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  brep_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(4, 1, 1));
  ServiceChecker* checker = Make();
  EXPECT_EQ(checker->CheckSelfIntersectionShell(), 1);
  EXPECT_EQ(checker->GetNbDiagnoses(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Nothing to check or no way to report: a body without shell for the shell service, a body
// without wire for the wire service, and a checker without diagnosis list for both, answer 0
// at once; a checker that keeps the base form of its chosen cells cannot use the shell service.
TEST_F(KyrCheckerSelfIntersection, NothingToCheck_AnswersZero) {
  brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  EXPECT_EQ(Make()->CheckSelfIntersectionWire(), 0);
  EXPECT_EQ(Make(false)->CheckSelfIntersectionShell(), 0);
  EXPECT_EQ(Make(false)->CheckSelfIntersectionWire(), 0);
  ServiceChecker* base = Make(true, false);
  EXPECT_EQ(SubdCodeOf([&] { base->CheckSelfIntersectionShell(); }), 0x2000du);

  KyrTestBrep wires(factory_);
  wires.MakeWire();
  auto* extension = new ServiceChecker(&factory_, wires.BodyItf(), true);
  made_.push_back(new KyrChecker(&factory_, data_.get(), extension));
  extension->SetOperator(made_.back());
  extension->SetDiagnosisMode(KyrSubdBooleanTrue);
  EXPECT_EQ(extension->CheckSelfIntersectionShell(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire crossing itself gives "wire is self-intersecting" diagnoses and the answer 0; two
// different wires that cross are not taken over, and the answer stays 1.
TEST_F(KyrCheckerSelfIntersection, Wires_OnlyACrossingInsideOneWireIsTakenOver) {
  Wire({KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)});
  Wire({KyrMathPoint(1, -1, 0), KyrMathPoint(1, 1, 0)});
  ServiceChecker* pair = Make();
  EXPECT_EQ(pair->CheckSelfIntersectionWire(), 1);
  EXPECT_EQ(pair->GetNbDiagnoses(), 0);

  Wire(
      {KyrMathPoint(5, 0, 0), KyrMathPoint(7, 2, 0), KyrMathPoint(7, 0, 0), KyrMathPoint(5, 2, 0)});
  ServiceChecker* self = Make();
  EXPECT_EQ(self->CheckSelfIntersectionWire(), 0);
  EXPECT_GT(DiagnosesWith(self, 33), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// A wire running along the edges of a face: each edge's curve holds the face's p-line, which
// the self-intersection of p-curves finds clean, and the wire itself does not cross: answer 1.
// A wire that crosses itself there still gives its diagnoses.
TEST_F(KyrCheckerSelfIntersection, Wires_PCurvesOfTheirEdgesAreChecked) {
  KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
  ASSERT_NE(face, nullptr);
  Wire({KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(2, 2, 0)});
  ASSERT_NE(KyrTestBrep::PLineOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0)), face),
            nullptr);
  ServiceChecker* clean = Make();
  EXPECT_EQ(clean->CheckSelfIntersectionWire(), 1);
  EXPECT_EQ(clean->GetNbDiagnoses(), 0);
  EXPECT_TRUE(NoOwedMemberMet());

  Wire(
      {KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 0), KyrMathPoint(2, 0, 0), KyrMathPoint(0, 2, 0)});
  ServiceChecker* crossing = Make();
  EXPECT_EQ(crossing->CheckSelfIntersectionWire(), 0);
  EXPECT_GT(DiagnosesWith(crossing, 33), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// A sub-checker that fails: the shell intersection checker meets a face of a box without engine
// face (taken away for the call). The failure is absorbed: one line on the trace output, no
// diagnosis taken over, the answer 0.
TEST_F(KyrCheckerSelfIntersection, Shells_AFailingSubCheckerIsOneLineAndZero) {
  KyrTestBrep::Solid box = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  brep_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrVqFace* face = box.faces[2];
  KyrSubdFaceSurface* occurrence = face->GetSubdFace();
  KyrSurface* support = occurrence->GetSupportSurface();
  face->RemoveOccurence(occurrence, 0);
  ServiceChecker* checker = Make();
  KyrOrxOutput::GetOut().ClearText();
  int answer = -1;
  const unsigned code = SubdCodeOf([&] { answer = checker->CheckSelfIntersectionShell(); });
  face->LinkOccurence(occurrence);
  occurrence->SetSupportSurface(support);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(code, 0u) << "absorbed";
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(checker->GetNbDiagnoses(), 0);
  const std::string line = "Orx_CHECK_BODY:KO: KyrVqBodyChecker::CheckSelfIntersectionShell\n";
  const auto at = text.find(line);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find(line, at + 1), std::string::npos) << text;
  EXPECT_EQ(at + line.size(), text.size()) << "the run's last word";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
