// The loop's self-checks: the side rule of each edge and the edge facing it across the
// session's current shell, and the printed report of the loop's own check.
// The edge domain's check then runs the edge curves' own checks and the model edges' coherence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {
using KyrSubdTest::NotYetBuiltMember;
using KyrTestModel::SubdCodeOf;

class KyrVqLoopCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedCube();
    loop_ = KyrTestBrep::Loops(cube_.faces[0])[0];
    KyrSubdBoundingEdge* first = loop_->GetFirstEdge();
    for (KyrSubdBoundingEdge* e = first; e && chain_.size() < 10;) {
      chain_.push_back(e);
      e = loop_->GetNextEdgeInDomain(e);
      if (e == first) break;
    }
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  /// Links each edge of the loop with the other face's edge curve of its model edge.
  void LinkAcrossTheShell() {
    for (KyrSubdBoundingEdge* edge : chain_) {
      KyrVqEdge* model = edge->GetVqEdge();
      for (int i = 0; i < model->GetSubdEdgesCount(); ++i) {
        auto* other = static_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[i]);
        if (other != edge)
          KyrSubdEdgeCheckAdjacency(edge->CastToEdgeCurve(), other, cube_.shells[0]);
      }
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrVqLoop* loop_ = nullptr;
  std::vector<KyrSubdBoundingEdge*> chain_;
};

TEST_F(KyrVqLoopCheckTest, LoopCheck_OppositeSidesPassOnToTheEdgeDomainCheck) {
  LinkAcrossTheShell();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  std::string met;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    parameters->_CurrentShell = cube_.shells[0];
    met = NotYetBuiltMember([&] { loop_->_SubdCheck(&check); });
  });
  EXPECT_EQ(met, "");
  EXPECT_EQ(check.GetDiagnosisList()->GetNbDiagnoses(), 0)
      << "every pair on opposite sides, every edge curve and model edge sound";
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqLoopCheckTest, LoopCheck_SameSidesGiveOneDiagnosisEachUnlessTheCheckStops) {
  LinkAcrossTheShell();
  // Two edges turned against their model edge now lie on the same side as their partners.
  for (int k : {1, 3})
    chain_[k]->SetOriVsClass(static_cast<KyrSubdBoolean>(-chain_[k]->GetOriVsClass()));
  struct Row {
    const char* name;
    KyrSubdBoolean fullCheck;
    std::vector<std::string> texts;
  };
  // The full check goes on: each turned edge curve no longer goes from its model edge's start
  // to its end (its own check), and its model edge sees it on the wrong vertices (coherence).
  const std::string euler = "Unsatisfied Euler criterium";
  const std::string turned = "Inconsistence Start Class or End Class";
  const Row rows[] = {{"FullCheck",
                       KyrSubdBooleanTrue,
                       {euler, euler, turned, "Edge[16] corrupted on Start[11]",
                        "Edge[16] corrupted on End[19]", turned, "Edge[32] corrupted on Start[27]",
                        "Edge[32] corrupted on End[9]"}},
                      {"StopAtTheFirst", KyrSubdBooleanFalse, {euler}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(row.fullCheck);
    std::string met;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      parameters->_CurrentShell = cube_.shells[0];
      met = NotYetBuiltMember([&] { loop_->_SubdCheck(&check); });
    });
    EXPECT_EQ(met, "");
    KyrCheckDiagnosisList* list = check.GetDiagnosisList();
    ASSERT_EQ(list->GetNbDiagnoses(), static_cast<int>(row.texts.size()));
    list->InitDiagnosis();
    for (const std::string& text : row.texts) {
      KyrCheckDiagnosis* diagnosis = list->NextDiagnosis();
      ASSERT_NE(diagnosis, nullptr);
      EXPECT_EQ(diagnosis->GetSpecificMessage(), text);
    }
    list->InitDiagnosis();
    KyrCheckDiagnosis* first = list->NextDiagnosis();
    EXPECT_STREQ(first->GetSpecificMessage(), "Unsatisfied Euler criterium");
    EXPECT_EQ(static_cast<int>(first->GetMessageId()), 21);
    EXPECT_EQ(first->GetAssociatedObject(), chain_[1]->GetVqEdge()->GetInterface());
    EXPECT_EQ(first->GetType(), 6u);
  }
  for (int k : {1, 3})
    chain_[k]->SetOriVsClass(static_cast<KyrSubdBoolean>(-chain_[k]->GetOriVsClass()));
}

TEST_F(KyrVqLoopCheckTest, LoopCheck_WithoutCurrentShellGoesStraightToTheEdgeDomainCheck) {
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  std::string met;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    met = NotYetBuiltMember([&] { loop_->_SubdCheck(&check); });
  });
  EXPECT_EQ(met, "");
  // Outside any session the loop's check is a null report and goes on; the edge curve's own
  // check then asks the session again for the curve checker's configuration, which it requires.
  ForgetOwedMembersMet();
  EXPECT_EQ(SubdCodeOf([&] { loop_->_SubdCheck(&check); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(KyrOrxnullHooks::Count(), 2);
  EXPECT_EQ(SubdCodeOf([&] { loop_->_SubdCheck(nullptr); }), 0x2000du);
  KyrVqLoop* empty = brep_.Body()->CreateLoopInContainer(1);
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters*) {
    EXPECT_EQ(SubdCodeOf([&] { empty->_SubdCheck(&check); }), 0x2000du);
  });
}

TEST_F(KyrVqLoopCheckTest, SubdCheck_NeedsTheContainerBodyAndClosesItsSession) {
  const int16_t level = KyrSubdSession::GetGlobalLevel();
  // Without a container body in the session's parameters the check refuses.
  EXPECT_EQ(SubdCodeOf([&] { loop_->SubdCheck(); }), 0x2000du);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level) << "its session is closed";
  // With one, the loop's checks run through the edge domain's own check, its edge curves'
  // checks and the matching of the self-intersection solutions with the loop's vertices.
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    parameters->_ContainerBody = brep_.Body();
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(NotYetBuiltMember([&] { loop_->SubdCheck(); }), "");
    KyrOrxOutput::RedirectStandardToStrings(false);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), level);
}

}  // namespace

namespace {

// A bow tie: its second and fourth edges cross at (0.5, 0.5). The check prints its heading and
// the self-intersection line, whether or not its diagnoses are to be dumped.
TEST(KyrVqLoopSelfCrossingCheckTest, SubdCheck_OfASelfCrossingLoopPrintsTheAutoIntersection) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrTestBrep brep(factory);
  KyrVqFace* face = brep.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                  KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}});
  KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
  std::string met;
  std::string text;
  unsigned code = 0;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    parameters->_ContainerBody = brep.Body();
    KyrOrxOutput::RedirectStandardToStrings(true);
    met = NotYetBuiltMember([&] { code = SubdCodeOf([&] { loop->SubdCheck(); }); });
    text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(met, "");
  EXPECT_EQ(code, 0u);
  const std::string rule(47, 'X');
  EXPECT_EQ(text.find(rule + "\n   Check of Loop "), 0u) << text;
  EXPECT_NE(text.find("\n         ***** AUTO-INTERSECTING *****\n" + rule + "\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(NoOwedMemberMet());
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
}

}  // namespace
