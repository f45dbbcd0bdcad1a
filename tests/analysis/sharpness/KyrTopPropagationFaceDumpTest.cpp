// The replay dumps of the face propagation: its settings after the operator's dump, and the
// diagnoses of the run after the operator's output dump.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopSharpness.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

namespace {

unsigned TagOf(const KyrIOrxObject* object) {
  return static_cast<unsigned>(object->GetBoundImplementation()->GetPersistentTag());
}

// The text after the first occurrence of `marker`, empty when it is missing.
std::string After(const std::string& text, const std::string& marker) {
  const std::size_t at = text.find(marker);
  return at == std::string::npos ? std::string() : text.substr(at);
}

class KyrTopPropagationFaceDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    cube_ = brep_.MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrFace* F(int i) { return static_cast<KyrFace*>(cube_.faces[i]->GetInterface()); }
  std::unique_ptr<KyrTopPropagationFace> Make(std::initializer_list<KyrFace*> start) {
    KyrListPtrKyrFace faces;
    for (KyrFace* face : start) faces.Append(face);
    KyrTopData data(configuration_, nullptr);
    return std::unique_ptr<KyrTopPropagationFace>(
        KyrCreatePropagationFace(&factory_, &data, brep_.BodyItf(), &faces));
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

// Without choices every initial face is listed with the default mode; stopping faces count from
// 1, allowed faces from 0; the concave sharp-edge mode and both flags are written.
TEST_F(KyrTopPropagationFaceDumpTest, Dump_WithoutChoicesListsTheSettings) {
  auto op = Make({F(0), F(1)});
  KyrListPtrKyrFace stopping;
  stopping.Append(F(2));
  op->SetStoppingFaces(stopping);
  KyrListPtrKyrFace allowed;
  allowed.Append(F(3));
  allowed.Append(F(4));
  op->SetAllowedFaces(allowed);
  op->SetPropagateOnSharpEdgesUsingConvexity(-1);
  op->SetStoppedByImprintEdge(1);
  op->SetCellManifoldCreationRule(1, 1);
  KyrOrxOutput out;
  op->Dump(out);
  const std::string b = std::to_string(TagOf(brep_.BodyItf()));
  auto t = [&](int i) { return std::to_string(TagOf(F(i))); };
  const std::string expected =
      "Operator which propagates faces\n- Input body: " + b +
      "\n No mode of propagation was choosen. Default mode is tangency propagation.\n"
      "- Initial face 1: " +
      t(0) + "\n- Initial face 2: " + t(1) +
      "\n- Complementary mode: no.\n"
      "- propagate on sharp edges with given convexity mode: yes (Concave)\n"
      "- Stopping Face 1: " +
      t(2) + "\n- Allowed Face 0: " + t(3) + "\n- Allowed Face 1: " + t(4) +
      "\n- StoppedByImprintEdge is active\n- CellManifoldCreationRule is active\n";
  EXPECT_EQ(After(out.GetText(), "Operator which propagates faces"), expected);
}

// With choices each initial face is written with its mode.
TEST_F(KyrTopPropagationFaceDumpTest, Dump_WithChoicesWritesEachMode) {
  auto op = Make({F(0), F(1), F(2)});
  KyrRawCollint choices;
  choices.Append(-1);
  choices.Append(0);
  choices.Append(1);
  op->SetChoicesOfPropagation(&choices);
  op->SetComplementaryMode(1);
  op->SetPropagateOnSharpEdgesUsingConvexity(1);
  KyrOrxOutput out;
  op->Dump(out);
  auto t = [&](int i) { return std::to_string(TagOf(F(i))); };
  const std::string expected =
      "- Initial face 1: " + t(0) + ", not to be propagated.\n- Initial face 2: " + t(1) +
      ", point propagation.\n- Initial face 3: " + t(2) +
      ", tangency propagation.\n- Complementary mode: yes.\n"
      "- propagate on sharp edges with given convexity mode: yes (Convex)\n";
  EXPECT_EQ(After(out.GetText(), "- Initial face 1"), expected);
}

// After a run from a side face whose vertical edges are smooth, the output dump names both
// diagnosis bodies of the rims; below level 2 the reference dump writes nothing, from it the
// reading of the record is owed.
TEST_F(KyrTopPropagationFaceDumpTest, DumpOutput_WritesTheDiagnosesOfTheRun) {
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
    KyrVqEdge* edge = brep_.Edge(KyrMathPoint(x, y, 0), KyrMathPoint(x, y, 1));
    KyrFace* faces[2] = {nullptr, nullptr};
    int found = 0;
    for (KyrVqFace* face : cube_.faces)
      if (KyrTestBrep::PLineOf(edge, face) && found < 2)
        faces[found++] = static_cast<KyrFace*>(face->GetInterface());
    edge->SetSharpness(faces[0], faces[1], KyrTopSharpness::kSmooth, 0, nullptr, 0.0);
  }
  auto op = Make({F(2)});
  op->Run();
  KyrOrxOutput out;
  op->DumpOutput(out);
  KyrRawCollint codes;
  KyrListPtrKyrBody bodies;
  op->GetDiagnoses(codes, bodies);
  ASSERT_EQ(bodies.Size(), 2);
  const std::string expected =
      " -------------------------- Propagation diagnoses : \n  - Diagnosis of body " +
      std::to_string(TagOf(bodies[1])) +
      " is: Tangency propagation stopped because of sharp edge.\n  - Diagnosis of body " +
      std::to_string(TagOf(bodies[2])) +
      " is: Tangency propagation stopped because of sharp edge.\n";
  EXPECT_EQ(After(out.GetText(), " --------------------------"), expected);

  KyrOrxStream record;
  KyrOrxOutput reference;
  op->DumpOutput(record, reference, 1);
  EXPECT_EQ(reference.GetText(), "");
}

}  // namespace
