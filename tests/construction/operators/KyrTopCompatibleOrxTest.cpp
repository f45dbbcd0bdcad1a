// The compatible fusion operator: its options, its creation functions and their refusals, the
// run's refusals, the run on skins as far as the pairwise step goes, the put-aside of failing
// bodies in suppress mode, and the results of a fusion of one body.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrSubdInternalError.h"
#include "KyrTestSolid.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

class KyrTopCompatibleOrxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_->Release();  // the journal and the data hold theirs
  }
  void TearDown() override { ForgetOwedMembersMet(); }

  // The unit square at x as the one face of a shell of the body of `brep` (located 3).
  static void Skin(KyrTestBrep& brep, double x) {
    KyrVqFace* face = brep.MakeFace(KyrMathPoint(x, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  }

  KyrTopCompatibleOrx* Make(const KyrListPtrKyrBody& bodies, unsigned char nonManifold) {
    return static_cast<KyrTopCompatibleOrx*>(
        KyrCreateCompatible_Kernel(&factory_, &data_, bodies, nonManifold, 0));
  }
  KyrListPtrKyrBody Bodies(std::initializer_list<KyrBody*> bodies) {
    KyrListPtrKyrBody list;
    for (KyrBody* b : bodies) list.Append(b);
    return list;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
  KyrTestBrep c_{factory_};
};

// ---- Input check -----------------------------------------------------------------------------

// The input check runs the body checker on every input and names the invalid ones by place.
TEST_F(KyrTopCompatibleOrxTest, CheckInputs_NamesTheInvalidInputs) {
  a_.MakeClosedCube();
  b_.MakeClosedBox(KyrMathPoint(3, 0, 0), KyrMathPoint(5, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(4, 1, 1), KyrMathPoint(6, 3, 3));  // crosses the first of b_
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  op->CheckInputs();
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  op->Release();
  EXPECT_EQ(text.find("CheckInputBoolean Body1Invalide"), std::string::npos) << text;
  EXPECT_NE(text.find("CheckInputBoolean Body2Invalide\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Erreur"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Options --------------------------------------------------------------------------------

struct SuppressCase {
  const char* what;
  int mode;
  long setReports;  // null reports of the setter
  long getReports;  // null reports of the getter
};
void PrintTo(const SuppressCase& c, std::ostream* os) { *os << c.what; }

class KyrTopCompatibleSuppressModeTest : public KyrTopCompatibleOrxTest,
                                         public ::testing::WithParamInterface<SuppressCase> {};

// Every value is stored; values other than 0 and 1 are reported by the setter, values of 2 and
// more also by the getter.
TEST_P(KyrTopCompatibleSuppressModeTest, AValueOutOfRangeIsReportedAndStored) {
  const SuppressCase& c = GetParam();
  Skin(a_, 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  KyrOrxnullHooks::Reset();
  op->SetSuppressMode(c.mode);
  EXPECT_EQ(KyrOrxnullHooks::Count(), c.setReports);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(op->GetSuppressMode(), c.mode);
  EXPECT_EQ(KyrOrxnullHooks::Count(), c.getReports);
  KyrOrxnullHooks::Reset();
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopCompatibleSuppressModeTest,
    ::testing::Values(SuppressCase{"Off", 0, 0, 0}, SuppressCase{"On", 1, 0, 0},
                      SuppressCase{"Two", 2, 1, 1}, SuppressCase{"Negative", -1, 1, 0}),
    [](const ::testing::TestParamInfo<SuppressCase>& info) { return info.param.what; });

// The boolean options keep what they are given; a new operator starts with everything off.
TEST_F(KyrTopCompatibleOrxTest, BooleanOptionsKeepTheirValue) {
  Skin(a_, 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 0);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->GetImprintFollowUpMode());
  EXPECT_FALSE(op->GetVolumeJournalMode());
  EXPECT_FALSE(op->GetMultiResultStreamed());
  EXPECT_EQ(op->GetSuppressMode(), 0);
  for (bool on : {true, false}) {
    op->SetImprintFollowUpMode(on);
    op->SetVolumeJournalMode(!on);
    op->SetMultiResultStreamed(on);
    EXPECT_EQ(op->GetImprintFollowUpMode(), on);
    EXPECT_EQ(op->GetVolumeJournalMode(), !on);
    EXPECT_EQ(op->GetMultiResultStreamed(), on);
  }
  op->Release();
}

// ---- Creation ---------------------------------------------------------------------------------

// The wrappers pass their non-manifold and complete-journal flags; the list keeps its order.
TEST_F(KyrTopCompatibleOrxTest, EachCreationFunctionSetsItsFlags) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  struct Case {
    const char* what;
    KyrTopCompatible* op;
    int nonManifold;
    int complete;
  };
  const Case cases[] = {
      {"ForOrx", KyrCreateCompatibleForOrx(&factory_, &data_, a_.BodyItf(), b_.BodyItf()), 0, 0},
      {"ForOrxList",
       KyrCreateCompatibleForOrx(&factory_, &data_, Bodies({a_.BodyItf(), b_.BodyItf()})), 0, 0},
      {"Full", KyrCreateCompatibleFull(&factory_, &data_, a_.BodyItf(), b_.BodyItf()), 1, 0},
      {"ForWuz", KyrCreateCompatibleForWuz(&factory_, &data_, a_.BodyItf(), b_.BodyItf()), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* op = dynamic_cast<KyrTopCompatibleOrx*>(c.op);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetNonManifoldAuthorized(), c.nonManifold);
    EXPECT_EQ(op->GetCompleteJournalMode(), c.complete);
    ASSERT_EQ(op->GetInputBodies().Size(), 2);
    EXPECT_EQ(op->GetInputBodies()[1], a_.BodyItf());
    EXPECT_EQ(op->GetInputBodies()[2], b_.BodyItf());
    EXPECT_TRUE(op->IsInMultiResultMode());
    op->Release();
  }
}

// With "Use_Force_SuppressMode" set (read once: in a process of its own), every creation
// function gives an operator in suppress mode 1; without it they start in mode 0.
TEST_F(KyrTopCompatibleOrxTest, ForcedSuppressMode_EveryCreationStartsInMode1DeathTest) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  auto modes = [&] {
    KyrTopCompatible* ops[] = {
        KyrCreateCompatibleForOrx(&factory_, &data_, a_.BodyItf(), b_.BodyItf()),
        KyrCreateCompatibleForOrx(&factory_, &data_, Bodies({a_.BodyItf(), b_.BodyItf()})),
        KyrCreateCompatibleFull(&factory_, &data_, a_.BodyItf(), b_.BodyItf()),
        KyrCreateCompatibleForWuz(&factory_, &data_, a_.BodyItf(), b_.BodyItf()),
        Make(Bodies({a_.BodyItf(), b_.BodyItf()}), 1)};
    int ones = 0;
    for (KyrTopCompatible* c : ops) {
      auto* op = dynamic_cast<KyrTopCompatibleOrx*>(c);
      if (!op) return -1;
      ones += op->GetSuppressMode() == 1 ? 1 : 0;
      op->Release();
    }
    return ones;
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("Use_Force_SuppressMode", "1", 1);
        std::exit(modes() == 5 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EXIT(
      {
        unsetenv("Use_Force_SuppressMode");
        std::exit(modes() == 0 ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

// The complete journal of the Wuz forms comes with the general level.
TEST_F(KyrTopCompatibleOrxTest, TheWuzJournalModeFollowsTheGeneralLevel) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  for (int level :
       {KyrOrxVersionLevel_Compatible_Journal - 1, KyrOrxVersionLevel_Compatible_Journal}) {
    configuration_->SetOrxLevel("", level);
    auto* op = static_cast<KyrTopCompatibleOrx*>(
        KyrCreateCompatibleForWuz(&factory_, &data_, a_.BodyItf(), b_.BodyItf()));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetCompleteJournalMode(), level >= KyrOrxVersionLevel_Compatible_Journal ? 1 : 0);
    op->Release();
  }
}

// Missing arguments give null with a null report; a null body, or one of another factory, is
// refused with "TopOpIntInvalidInput".
TEST_F(KyrTopCompatibleOrxTest, TheKernelRefusesWhatItCannotFuse) {
  Skin(a_, 0);
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(KyrCreateCompatible_Kernel(nullptr, &data_, Bodies({a_.BodyItf()}), 0, 0), nullptr);
  EXPECT_EQ(KyrCreateCompatible_Kernel(&factory_, nullptr, Bodies({a_.BodyItf()}), 0, 0), nullptr);
  EXPECT_EQ(KyrCreateCompatible_Kernel(&factory_, &data_, Bodies({}), 0, 0), nullptr);
  EXPECT_EQ(KyrCreateCompatibleForWuz(&factory_, nullptr, a_.BodyItf(), a_.BodyItf()), nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  KyrOrxnullHooks::Reset();

  KyrGeoFactory other;
  KyrTestBrep elsewhere(other);
  Skin(elsewhere, 0);
  for (KyrBody* bad : {static_cast<KyrBody*>(nullptr), elsewhere.BodyItf()}) {
    try {
      KyrCreateCompatibleForOrx(&factory_, &data_, a_.BodyItf(), bad);
      ADD_FAILURE() << "no error";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopOpIntInvalidInput");
    }
  }
}

// ---- The run ----------------------------------------------------------------------------------

// The same body first and second, or the suppress mode without the non-manifold authorisation,
// are refused with "TopObInBoolFullResult_ERR_4524"; the operator gives no result.
TEST_F(KyrTopCompatibleOrxTest, TheRunRefusesTwiceTheSameBodyAndSuppressWithoutNonManifold) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  struct Case {
    const char* what;
    KyrListPtrKyrBody bodies;
    unsigned char nonManifold;
    int suppress;
  };
  const Case cases[] = {
      {"SameBody", Bodies({a_.BodyItf(), a_.BodyItf()}), 1, 0},
      {"SuppressManifold", Bodies({a_.BodyItf(), b_.BodyItf()}), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrTopCompatibleOrx* op = Make(c.bodies, c.nonManifold);
    ASSERT_NE(op, nullptr);
    op->SetSuppressMode(c.suppress);
    try {
      op->Run();
      ADD_FAILURE() << "no error";
    } catch (const KyrTopOpInError& error) {
      EXPECT_EQ(error.GetMessageId(), "TopObInBoolFullResult_ERR_4524");
    }
    EXPECT_EQ(op->GetNumberOfResults(), 0);
    EXPECT_EQ(op->GetNumCompatibleCalls(), 0);
    op->Release();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// An empty input list is a null report and a failed run without result; a second run does
// nothing.
TEST_F(KyrTopCompatibleOrxTest, AnEmptyListFailsAndASecondRunDoesNothing) {
  auto* op = new KyrTopCompatibleOrx(&factory_, &data_, KyrListPtrKyrBody());
  KyrOrxnullHooks::Reset();
  EXPECT_EQ(op->RunOperator(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_TRUE(op->IsRunDone());
  EXPECT_EQ(op->RunOperator(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
  EXPECT_EQ(op->GetNumberOfResults(), 0);
  KyrOrxnullHooks::Reset();
  op->Release();
}

// Two skins go to the pairwise compatible step of the toolbox, which fuses them into a new body,
// the operator's one result.
TEST_F(KyrTopCompatibleOrxTest, TwoSkinsFuseInThePairwiseStep) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  for (unsigned char nonManifold : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(nonManifold));
    KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf()}), nonManifold);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
    EXPECT_EQ(op->GetNumCompatibleCalls(), 1);
    EXPECT_EQ(op->GetNumCompatibleFailures(), 0);
    EXPECT_EQ(op->GetSuppressedBodies(), nullptr);
    ASSERT_EQ(op->GetNumberOfResults(), 1);
    op->BeginningResult();
    ASSERT_TRUE(op->NextResult());
    KyrBody* fused = op->GetResult();
    EXPECT_NE(fused, a_.BodyItf());
    EXPECT_NE(fused, b_.BodyItf());
    op->Release();
  }
}

// With the free wires' check against the faces switched on, the rebuilt result of a fusion goes
// through it: two skins without wires still fuse into one result body of their own.
TEST_F(KyrTopCompatibleOrxTest, TheFreeWiresCheckKeepsTheRebuiltResult) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  KyrOrxVersionningHooks::Force("SplitWireWithFaceCollision", 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  KyrOrxVersionningHooks::Unforce("SplitWireWithFaceCollision");
  EXPECT_EQ(op->GetNumCompatibleFailures(), 0);
  ASSERT_EQ(op->GetNumberOfResults(), 1);
  op->BeginningResult();
  ASSERT_TRUE(op->NextResult());
  KyrBody* fused = op->GetResult();
  ASSERT_NE(fused, nullptr);
  EXPECT_NE(fused, a_.BodyItf());
  EXPECT_NE(fused, b_.BodyItf());
  KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(fused);
  ASSERT_NE(vq, nullptr);
  EXPECT_GE(vq->GetNbDomains(), 1);
  op->Release();
}

// The rebuild of a result body with the free wires' check on: a free wire that nothing cuts (it
// stands apart from the skin) gets its engine edges from the new domains and stays whole, its
// edges in order, and the rebuilt body takes the old one's place in the slot.
TEST_F(KyrTopCompatibleOrxTest, TheRebuildKeepsAnUncutFreeWireWhole) {
  Skin(a_, 0);
  KyrVqWire* wire = a_.Body()->CreateWireInContainer();
  const KyrMathPoint corners[4] = {KyrMathPoint(0, 0, 2), KyrMathPoint(1, 0, 2),
                                   KyrMathPoint(1, 1, 2), KyrMathPoint(1, 1, 3)};
  for (int i = 0; i < 3; ++i) wire->AddCellImpl(a_.Edge(corners[i], corners[i + 1]), 1);
  a_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  std::vector<KyrCell*> edges;
  for (int i = 1; i <= wire->GetNbCells(); ++i) edges.push_back(wire->GetCell(i));
  KyrTopCompatibleOrx* op = Make(Bodies({b_.BodyItf(), c_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  KyrBody* old = a_.BodyItf();
  KyrBody* slot = old;
  KyrOrxVersionningHooks::Force("SplitWireWithFaceCollision", 0);
  EXPECT_EQ(OwedMemberMetBy([&] { op->RebuildDomains(slot); }), "");
  KyrOrxVersionningHooks::Unforce("SplitWireWithFaceCollision");
  ASSERT_NE(slot, old);
  KyrVqBody* rebuilt = KyrOrxTopologyImpl::GetImplementVqBody(slot);
  ASSERT_NE(rebuilt, nullptr);
  std::vector<std::vector<KyrCell*>> wires;
  for (int d = 1; d <= rebuilt->GetNbDomains(); ++d) {
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(rebuilt->GetDomain(d));
    ASSERT_NE(domain, nullptr);
    KyrVqWire* made = domain->CastToWire();
    if (!made) continue;
    EXPECT_NE(made->GetFirstEdge(), nullptr);
    wires.emplace_back();
    for (int i = 1; i <= made->GetNbCells(); ++i) wires.back().push_back(made->GetCell(i));
  }
  EXPECT_EQ(wires, std::vector<std::vector<KyrCell*>>{edges});
  op->Release();
}

// Three overlapping skins fuse into one body: the first two into one shell of three faces that
// meet along edges, then that body with the third. The squares [0, 1], [0.5, 1.5] and
// [0.25, 1.25] (times [0, 1]) cut the plane at x = 0, 0.25, 0.5, 1, 1.25 and 1.5: one shell of
// the five strips, six edges across and ten along, twelve vertices. Nothing fails, so the
// suppress mode puts nothing aside; the inputs keep their one face.
TEST_F(KyrTopCompatibleOrxTest, ThreeOverlappingSkinsFuseIntoOneShellOfFiveFaces) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  Skin(c_, 0.25);
  for (int suppress : {0, 1}) {
    SCOPED_TRACE(suppress);
    KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf(), c_.BodyItf()}), 1);
    ASSERT_NE(op, nullptr);
    op->SetSuppressMode(suppress);
    int answer = -1;
    EXPECT_EQ(OwedMemberMetBy([&] { answer = op->Run(); }), "");
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(op->GetNumCompatibleCalls(), 2);
    EXPECT_EQ(op->GetNumCompatibleFailures(), 0);
    EXPECT_EQ(op->GetSuppressedBodies(), nullptr);
    ASSERT_EQ(op->GetNumberOfResults(), 1);
    op->BeginningResult();
    ASSERT_TRUE(op->NextResult());
    KyrBody* fused = op->GetResult();
    for (KyrBody* input : {a_.BodyItf(), b_.BodyItf(), c_.BodyItf()}) EXPECT_NE(fused, input);
    KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(fused);
    ASSERT_NE(vq, nullptr);
    ASSERT_EQ(vq->GetNbDomains(), 1);
    auto* shell = dynamic_cast<KyrVqShell*>(vq->GetDomainImpl(1));
    ASSERT_NE(shell, nullptr);
    KyrListPtrKyrCell faces, edges, vertices;
    shell->GetAllCells(faces, 2);
    shell->GetAllCells(edges, 1);
    shell->GetAllCells(vertices, 0);
    EXPECT_EQ(faces.Size(), 5);
    EXPECT_EQ(edges.Size(), 16);
    EXPECT_EQ(vertices.Size(), 12);
    for (KyrTestBrep* input : {&a_, &b_, &c_}) {
      KyrListPtrKyrCell own;
      input->Body()->GetAllCells(own, 2);
      EXPECT_EQ(own.Size(), 1);
    }
    op->Release();
  }
}

// The fusion of one body gives that body, in the non-manifold road, without a pairwise call;
// the first query without journal fills the operator's journal, and a query with the cursor
// past the end answers the first result.
TEST_F(KyrTopCompatibleOrxTest, OneBodyIsItsOwnResult) {
  Skin(a_, 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetNumCompatibleCalls(), 0);
  ASSERT_EQ(op->GetNumberOfResults(), 1);
  op->BeginningResult();
  ASSERT_TRUE(op->NextResult());
  EXPECT_EQ(op->GetResult(), a_.BodyItf());
  EXPECT_EQ(op->GetResult(), a_.BodyItf());
  // Past the end: the first result, the cursor left at the end.
  EXPECT_FALSE(op->NextResult());
  KyrOrxJournalList* journal = new KyrOrxJournalList(configuration_);
  EXPECT_EQ(op->GetResult(journal), a_.BodyItf());
  EXPECT_FALSE(op->NextResult());
  delete journal;
  op->Release();
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
}

// A result that is an input body stays in the factory when the caller does not take it: the
// operator's release removes only the bodies it made.
TEST_F(KyrTopCompatibleOrxTest, AnInputGivenBackAsResultOutlivesTheOperator) {
  Skin(a_, 0);
  KyrOrxContainer* container = a_.Body()->GetContainer();
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 0);
  ASSERT_EQ(op->GetNumberOfResults(), 1);
  op->Release();
  EXPECT_EQ(a_.Body()->GetContainer(), container);
  bool held = false;
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o)) held |= o == a_.Body();
  EXPECT_TRUE(held);
}

// From the level of the empty inputs on, a body without domain takes no part: a skin and an
// empty body give the skin alone. Below it every input is in the group.
TEST_F(KyrTopCompatibleOrxTest, EmptyInputsTakeNoPartFromTheirLevel) {
  Skin(a_, 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetNumCompatibleCalls(), 0);
  ASSERT_EQ(op->GetNumberOfResults(), 1);
  op->Release();

  configuration_->SetOrxLevel("Orx_Versionning_Compatible_Lucarne",
                              KyrOrxVersionLevel_CompatibleMultiBody_EmptyInputs - 1);
  op = Make(Bodies({a_.BodyItf(), b_.BodyItf()}), 1);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetNumCompatibleCalls(), 1);
  op->Release();
}

// From the level of the empty inputs on, inputs that are all empty leave the first one alone in
// the group: it is the one result, without a pairwise call, and it is not rebuilt.
TEST_F(KyrTopCompatibleOrxTest, AllInputsEmpty_TheFirstIsTheResult) {
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf()}), 1);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(OwedMemberMetBy([&] { op->Run(); }), "");
  EXPECT_EQ(op->GetNumCompatibleCalls(), 0);
  ASSERT_EQ(op->GetNumberOfResults(), 1);
  op->BeginningResult();
  ASSERT_TRUE(op->NextResult());
  EXPECT_EQ(op->GetResult(), a_.BodyItf());
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 0);
  op->Release();
  EXPECT_EQ(a_.Body()->GetContainer(), &factory_);
}

// Without the non-manifold authorisation the fused body goes to the manifolder; a skin holds no
// full domain, so the manifolder gives it back as the only result.
TEST_F(KyrTopCompatibleOrxTest, TheManifoldRoadHandsTheFusedBodyToTheManifolder) {
  Skin(a_, 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 0);
  ASSERT_NE(op, nullptr);
  ForgetOwedMembersMet();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(op->GetNumberOfResults(), 1);
  op->BeginningResult();
  ASSERT_TRUE(op->NextResult());
  EXPECT_EQ(op->GetResult(), a_.BodyItf());
  op->Release();
  EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
}

// With the volume journal on, the manifolder is asked to journal volumes too and runs through.
TEST_F(KyrTopCompatibleOrxTest, TheVolumeJournalReachesTheManifolder) {
  Skin(a_, 0);
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 0);
  ASSERT_NE(op, nullptr);
  op->SetVolumeJournalMode(true);
  ForgetOwedMembersMet();
  EXPECT_EQ(op->Run(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(op->GetNumberOfResults(), 1);
  op->Release();
}

}  // namespace

namespace {

// A journal that says when it is deleted.
class WatchedJournal : public KyrOrxJournalList {
 public:
  WatchedJournal(KyrSoftwareConfiguration* configuration, bool* deleted)
      : KyrOrxJournalList(configuration), deleted_(deleted) {}
  ~WatchedJournal() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

}  // namespace

// The check of an output journal reads the journal it is given; the journal stays the caller's,
// whatever the check's verdict.
TEST_F(KyrTopCompatibleOrxTest, TheOutputJournalCheckLeavesTheJournalToItsOwner) {
  Skin(a_, 0);
  bool deleted = false;
  auto* journal = new WatchedJournal(configuration_, &deleted);
  KyrListPtrKyrBody inputs = Bodies({a_.BodyItf()});
  try {
    KyrTopCompatibleOrx::CheckOutputJournal(nullptr, &factory_, journal, a_.BodyItf(), &inputs, 0);
  } catch (KyrError& error) {
    ADD_FAILURE() << "the check raised " << error.ClassName() << " " << error.GetMessageId();
  }
  EXPECT_FALSE(deleted);
  if (!deleted) delete journal;
}

// A null entry of the input list is skipped and the others are checked; without a journal the
// check does nothing at all, whatever the inputs.
TEST_F(KyrTopCompatibleOrxTest, TheOutputJournalCheckSkipsNullInputsAndAMissingJournal) {
  Skin(a_, 0);
  struct Case {
    const char* what;
    bool journal;
    std::vector<KyrBody*> inputs;
  };
  const Case cases[] = {{"null entry first", true, {nullptr, a_.BodyItf()}},
                        {"null entry last", true, {a_.BodyItf(), nullptr}},
                        {"no journal", false, {a_.BodyItf()}},
                        {"no journal, null entry", false, {nullptr}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrOrxJournalList journal(configuration_);
    KyrListPtrKyrBody inputs;
    for (KyrBody* body : c.inputs) inputs.Append(body);
    const long nulls = KyrOrxnullHooks::Count();
    try {
      KyrTopCompatibleOrx::CheckOutputJournal(nullptr, &factory_, c.journal ? &journal : nullptr,
                                              a_.BodyItf(), &inputs, 1);
    } catch (KyrError& error) {
      ADD_FAILURE() << "the check raised " << error.ClassName() << " " << error.GetMessageId();
    }
    EXPECT_EQ(KyrOrxnullHooks::Count(), nulls);
  }
}

namespace {

// The orientation of a result shell follows the input shell it comes from: a result shell
// holding the input's face the other way round is to be inverted, one holding it the same way
// is kept; an input shell that went through unchanged is never inverted.
struct StabilizeRow {
  const char* name;
  short resultOrientation;  // of the input's face in a new result shell; 0: the input's shell
  bool invert;              // whether the result shell is to be inverted
  /// Names the row in the test output.
  friend void PrintTo(const StabilizeRow& row, std::ostream* os) { *os << row.name; }
};

class KyrTopCompatibleStabilizeTest : public KyrTopCompatibleOrxTest,
                                      public ::testing::WithParamInterface<StabilizeRow> {};

// The one result of a multi-result table and its journal in `journal` (null, with a failure,
// when the table holds another number of results).
KyrBody* OnlyResult(KyrExtTopMultiResult& results, KyrOrxJournalList*& journal) {
  KyrBody** bodies = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  results.GetAllResults(bodies, journals, count);
  KyrBody* only = count == 1 ? bodies[0] : nullptr;
  journal = count == 1 ? journals[0] : nullptr;
  std::free(bodies);
  std::free(journals);
  EXPECT_EQ(count, 1);
  return only;
}

// The one result of `op`'s table after `result`, with `journal`, was handed to it and the
// orientations stabilised, meeting no member not yet built; its journal in `journalNow`.
KyrBody* StabilizedResult(KyrTopCompatibleOrx& op, KyrExtTopMultiResult& results, KyrBody* result,
                          KyrOrxJournalList* journal, KyrOrxJournalList*& journalNow) {
  results.AddResults(&result, &journal, 1);
  ForgetOwedMembersMet();
  op.StabilizeOrientations();
  EXPECT_TRUE(NoOwedMemberMet());
  return OnlyResult(results, journalNow);
}

// The first domain of `body` as a shell, null when it is none.
KyrVqShell* FirstShellOf(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  return vq ? KyrOrxTopologyImpl::GetImplementVqShell(vq->GetDomain(1)) : nullptr;
}

TEST_P(KyrTopCompatibleStabilizeTest, ResultShellFollowsItsInputShell) {
  const StabilizeRow& row = GetParam();
  Skin(a_, 0);
  KyrVqBody* input = a_.Body();
  KyrVqFace* face = a_.Faces()[0];
  KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf()}), 0);
  ASSERT_NE(op, nullptr);
  KyrVqShell* resultShell = nullptr;
  KyrBody* result = nullptr;
  if (row.resultOrientation == 0) {
    result = a_.BodyItf();
    resultShell = KyrOrxTopologyImpl::GetImplementVqShell(input->GetDomain(1));
  } else {
    resultShell = b_.Body()->CreateShellInContainer(3);
    resultShell->AddCellImpl(face, row.resultOrientation);
    b_.Body()->AddDomain(static_cast<KyrDomain*>(resultShell->GetInterface()), 3);
    result = b_.BodyItf();
  }
  ASSERT_NE(resultShell, nullptr);
  KyrOrxJournalList* resultJournal = new KyrOrxJournalList(configuration_);
  auto* results = dynamic_cast<KyrExtTopMultiResult*>(op->GetExtensible());
  ASSERT_NE(results, nullptr);
  // The results handed to the table are frozen: one to invert is replaced by an inverted
  // duplicate.
  KyrOrxJournalList* journalNow = nullptr;
  KyrBody* now = StabilizedResult(*op, *results, result, resultJournal, journalNow);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now != result, row.invert);
  // A replaced result comes with its own journal, marked taken and still the table's (the table
  // deleted the journal it replaced).
  EXPECT_EQ(journalNow != resultJournal, row.invert);
  EXPECT_EQ(results->IsJournalTaken(1), row.invert);
  KyrVqBody* vqNow = KyrOrxTopologyImpl::GetImplementVqBody(now);
  ASSERT_NE(vqNow, nullptr);
  KyrVqShell* shellNow = KyrOrxTopologyImpl::GetImplementVqShell(vqNow->GetDomain(1));
  ASSERT_NE(shellNow, nullptr);
  short orientation = 0;
  KyrVqCell* faceNow = shellNow->GetCellImpl(1, &orientation);
  ASSERT_NE(faceNow, nullptr);
  // The face runs the way of the input's shell.
  EXPECT_EQ(orientation, 1);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopCompatibleStabilizeTest,
                         ::testing::Values(StabilizeRow{"SameWay", 1, false},
                                           StabilizeRow{"OtherWay", -1, true},
                                           StabilizeRow{"Unchanged", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });


// A result shell holding a face of each of two input shells, one face each way: when both
// shells are of one input body they disagree and the shell rule of the result shell decides;
// when they are of two input bodies, the first body in the input order decides alone.
struct DisagreementRow {
  const char* name;
  bool oneBody;          // both input shells in the first input body
  bool secondBodyFirst;  // two bodies, the second one first in the input order
  short first, second;   // the orientations of the two faces in the result shell
  friend void PrintTo(const DisagreementRow& row, std::ostream* os) { *os << row.name; }
};

class KyrTopCompatibleDisagreementTest : public KyrTopCompatibleOrxTest,
                                         public ::testing::WithParamInterface<DisagreementRow> {};

TEST_P(KyrTopCompatibleDisagreementTest, TheShellRuleOrTheFirstInputBodyDecides) {
  const DisagreementRow& row = GetParam();
  Skin(a_, 0);
  Skin(row.oneBody ? a_ : c_, 2);
  KyrVqFace* f1 = a_.Faces()[0];
  KyrVqFace* f2 = row.oneBody ? a_.Faces()[1] : c_.Faces()[0];
  KyrVqShell* resultShell = b_.Body()->CreateShellInContainer(3);
  resultShell->AddCellImpl(f1, row.first);
  resultShell->AddCellImpl(f2, row.second);
  b_.Body()->AddDomain(static_cast<KyrDomain*>(resultShell->GetInterface()), 3);
  KyrBody* result = b_.BodyItf();
  bool invert = false;
  if (row.oneBody) {
    invert = KyrTopCompatibleOrx::IsShellToInvert(
        static_cast<KyrDomain*>(resultShell->GetInterface()), result);
  } else {
    invert = (row.secondBodyFirst ? row.second : row.first) == -1;
  }
  const KyrListPtrKyrBody inputs =
      row.oneBody           ? Bodies({a_.BodyItf()})
      : row.secondBodyFirst ? Bodies({c_.BodyItf(), a_.BodyItf()})
                            : Bodies({a_.BodyItf(), c_.BodyItf()});
  KyrTopCompatibleOrx* op = Make(inputs, 0);
  ASSERT_NE(op, nullptr);
  auto* results = dynamic_cast<KyrExtTopMultiResult*>(op->GetExtensible());
  ASSERT_NE(results, nullptr);
  KyrOrxJournalList* journalNow = nullptr;
  KyrBody* now = StabilizedResult(*op, *results, result,
                                  new KyrOrxJournalList(configuration_), journalNow);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now != result, invert);
  KyrVqShell* shellNow = FirstShellOf(now);
  ASSERT_NE(shellNow, nullptr);
  short orientation = 0;
  ASSERT_NE(shellNow->GetCellImpl(1, &orientation), nullptr);
  EXPECT_EQ(orientation, invert ? -row.first : row.first);
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrTopCompatibleDisagreementTest,
    ::testing::Values(DisagreementRow{"OneBodyFirstSameWay", true, false, 1, -1},
                      DisagreementRow{"OneBodyFirstOtherWay", true, false, -1, 1},
                      DisagreementRow{"FirstBodyKeeps", false, false, 1, -1},
                      DisagreementRow{"FirstBodyTurns", false, true, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---- The pairwise fusion of a group -------------------------------------------------------------

// A group of four bodies whose third cannot be fused (a missing body, which the boolean refuses
// with the engine's internal error): in suppress mode the third is put aside and the fusion
// goes on with the same running result, giving the fusion of the other three, with every
// successful step's items in the group journal; otherwise the failure ends the group with its
// error, and the items of the earlier steps never reach the group journal. Either way the
// intermediate results are removed from the factory and the group's first body stays.
TEST_F(KyrTopCompatibleOrxTest, GroupFusion_AFailingBodyPutAsideInSuppressModeElseItEndsTheGroup) {
  Skin(a_, 0);
  Skin(b_, 0.5);
  Skin(c_, 0.25);
  for (int suppress : {1, 0}) {
    SCOPED_TRACE(suppress);
    KyrTopCompatibleOrx* op = Make(Bodies({a_.BodyItf(), b_.BodyItf(), c_.BodyItf()}), 1);
    ASSERT_NE(op, nullptr);
    op->SetSuppressMode(suppress);
    KyrOrxJournalList group(configuration_);
    KyrTopData data(configuration_, &group);
    KyrTopBooleanOperator* boolean = KyrCreateTopBooleanOperator(&factory_, &data, nullptr);
    ASSERT_NE(boolean, nullptr);
    KyrListPtrKyrBody list = Bodies({a_.BodyItf(), b_.BodyItf(), nullptr, c_.BodyItf()});
    const int bodies = KyrTestBodiesIn(factory_);
    KyrBody* fused = nullptr;
    bool refused = false;
    try {
      fused = op->CompatibleWithError(boolean, &list);
    } catch (const KyrSubdInternalError&) {
      refused = true;
    }
    EXPECT_EQ(op->GetNumCompatibleFailures(), 1);
    EXPECT_EQ(a_.Body()->GetContainer(), &factory_);
    if (suppress) {
      EXPECT_FALSE(refused);
      EXPECT_EQ(op->GetNumCompatibleCalls(), 3);
      const KyrListPtrKyrBody* aside = op->GetSuppressedBodies();
      ASSERT_NE(aside, nullptr);
      ASSERT_EQ(aside->Size(), 1);
      EXPECT_EQ((*aside)[1], nullptr);
      EXPECT_GT(group.GetNumberOfChildren(), 0);
      // Only the last fusion is left of the two made.
      EXPECT_EQ(KyrTestBodiesIn(factory_), bodies + 1);
      KyrVqBody* vq = fused ? KyrOrxTopologyImpl::GetImplementVqBody(fused) : nullptr;
      ASSERT_NE(vq, nullptr);
      KyrListPtrKyrCell faces;
      vq->GetAllCells(faces, 2);
      EXPECT_EQ(faces.Size(), 5);
    } else {
      EXPECT_TRUE(refused);
      EXPECT_EQ(fused, nullptr);
      EXPECT_EQ(op->GetNumCompatibleCalls(), 2);
      EXPECT_EQ(op->GetSuppressedBodies(), nullptr);
      EXPECT_EQ(group.GetNumberOfChildren(), 0);
    }
    boolean->Release();
    op->Release();
  }
}
