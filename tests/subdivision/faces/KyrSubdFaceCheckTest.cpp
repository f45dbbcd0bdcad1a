// The face's own checks: the loops' locations before their own checks, the guards that let an
// owed member through, the points found inside from an edge, and the boundary check's modes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrCheckDiagnosis.h"
#include "KyrCheckDiagnosisList.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdOperation.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestDiagnoses.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSessionConfiguration.h"
#include "KyrSubdSession.h"
#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

using KyrTestDiagnoses::Finding;
using KyrTestDiagnoses::FindingsOf;
using KyrTestModel::SubdCodeOf;

namespace {

class KyrSubdFaceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    KyrNotYetBuiltHooks::Reset();
    KyrSubdSettingsHooks::Reset();
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

}  // namespace

TEST_F(KyrSubdFaceCheckTest, SubdCheck_FaceWithoutLoopIsDiagnosedAndStops) {
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {});
  KyrSubdFace* engineFace = face->GetSubdFace();
  ASSERT_NE(engineFace, nullptr);
  {
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(KyrSubdBooleanFalse);
    engineFace->_SubdCheck(&check);
    const std::vector<Finding> found = FindingsOf(check);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, 6);
    EXPECT_EQ(found[0].text, "Face has no external loop");
  }
  {
    // Asked to go on, the check cannot: there is no loop to check.
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(KyrSubdBooleanTrue);
    EXPECT_EQ(SubdCodeOf([&] { engineFace->_SubdCheck(&check); }), 0x2000du);
    EXPECT_EQ(FindingsOf(check).size(), 1u);
  }
  EXPECT_EQ(SubdCodeOf([&] { engineFace->_SubdCheck(nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCheckTest, SubdCheck_ExternalLoopNotOuterIsDiagnosedFirst) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  KyrVqLocatedDomains* domains = engineFace->GetDomains();
  ASSERT_EQ(domains->ChangeLocation(loops[0], KyrLocationOuter, KyrLocationInner), 1);
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  check.SetFullCheckMode(KyrSubdBooleanFalse);
  engineFace->_SubdCheck(&check);
  const std::vector<Finding> found = FindingsOf(check);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, 2);
  EXPECT_EQ(found[0].text, "External loop is not outer");
  EXPECT_TRUE(NoOwedMemberMet());
  domains->ChangeLocation(loops[0], KyrLocationInner, KyrLocationOuter);
}

TEST_F(KyrSubdFaceCheckTest, SubdCheck_ReachesTheLoopsOwnCheck) {
  // A sound face goes on to each loop's own check, which goes on to the checks of its edge
  // curves. Outside a session they find no configuration for the curve checker, which they
  // require: the internal error reaches the caller and nothing is diagnosed.
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  EXPECT_EQ(SubdCodeOf([&] { face->GetSubdFace()->_SubdCheck(&check); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(FindingsOf(check).empty());
  // In a session with a configuration the edge curves and their model edges pass, and so does
  // the whole face.
  KyrSubdCheckParameters inSession(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  std::string met;
  KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    met = KyrSubdTest::NotYetBuiltMember([&] { face->GetSubdFace()->_SubdCheck(&inSession); });
  });
  EXPECT_EQ(met, "");
  EXPECT_TRUE(FindingsOf(inSession).empty());
  EXPECT_TRUE(NoOwedMemberMet());
}

// A face whose hole is located outer has two outer loops: the second is diagnosed as an inner
// loop with the outer location (message 2), found from the first loop's side; the sound face
// with an outer loop and a hole has no finding (above).
TEST_F(KyrSubdFaceCheckTest, SubdCheck_TwoOuterLoopsGiveTheInternalLoopDiagnosis) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  KyrVqLocatedDomains* domains = engineFace->GetDomains();
  ASSERT_EQ(domains->ChangeLocation(loops[1], KyrLocationInner, KyrLocationOuter), 1);
  for (KyrSubdBoolean full : {KyrSubdBooleanFalse, KyrSubdBooleanTrue}) {
    SCOPED_TRACE(full);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(full);
    std::string met;
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      met = KyrSubdTest::NotYetBuiltMember([&] { engineFace->_SubdCheck(&check); });
    });
    EXPECT_EQ(met, "");
    std::vector<std::pair<int, std::string>> found;
    for (const Finding& finding : FindingsOf(check)) found.emplace_back(finding.message, finding.text);
    const std::pair<int, std::string> internal{2, "Internal loop has outer location"};
    if (full == KyrSubdBooleanFalse) {
      // The first finding ends the check.
      EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{internal}));
    } else {
      // From each loop's side the other is an outer loop inside it, whose position (expected
      // UNSET) differs; the hole, now outer, also turns the wrong way.
      EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{
                           internal, {2, ""}, {3, ""}, internal, {2, ""}}));
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
  domains->ChangeLocation(loops[1], KyrLocationOuter, KyrLocationInner);
}

TEST_F(KyrSubdFaceCheckTest, CheckDecomposition_SoundFaceOrAFailedFill) {
  // A sound face with a hole fills no healer graph and records nothing.
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  std::string met;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    met = KyrSubdTest::NotYetBuiltMember(
        [&] { face->GetSubdFace()->CheckDecomposition(&check); });
  });
  EXPECT_EQ(met, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_TRUE(FindingsOf(check).empty());
  EXPECT_EQ(SubdCodeOf([&] { face->GetSubdFace()->CheckDecomposition(nullptr); }), 0x2000du);
  // A fill that fails (a face holding a confused content) has released its graph already: the
  // check records the impossible decomposition.
  auto* content = new KyrSubdConfusedFace(nullptr);
  face->GetSubdFace()->LinkIsoDimContent(content, 0);
  KyrSubdCheckParameters failed(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    KyrTestModel::SessionConfiguration configured(parameters);
    met = KyrSubdTest::NotYetBuiltMember(
        [&] { face->GetSubdFace()->CheckDecomposition(&failed); });
  });
  face->GetSubdFace()->UnlinkIsoDimContent(content, 0);
  delete content;
  EXPECT_EQ(met, "");
  ASSERT_EQ(FindingsOf(failed).size(), 1u);
  EXPECT_NE(FindingsOf(failed)[0].text.find("is impossible"), std::string::npos);
}

TEST_F(KyrSubdFaceCheckTest, CheckPointInsideFromEdge_SoundSquareRecordsNothing) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    for (int k = 0; k < loop->GetNbEdges(); ++k) {
      engineFace->CheckPointInsideFromEdge(edge, &check);
      edge = loop->GetNextEdgeInDomain(edge);
    }
  }
  EXPECT_TRUE(FindingsOf(check).empty());
  EXPECT_EQ(SubdCodeOf([&] { engineFace->CheckPointInsideFromEdge(nullptr, &check); }),
            0x2000du);
  EXPECT_EQ(SubdCodeOf([&] {
              engineFace->CheckPointInsideFromEdge(KyrTestBrep::Loops(face)[0]->GetFirstEdge(),
                                                   nullptr);
            }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceCheckTest, CheckBoundaryIntersection_ModesAndArguments) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
  const KyrSubdBoolean t = KyrSubdBooleanTrue;
  const KyrSubdBoolean f = KyrSubdBooleanFalse;
  EXPECT_EQ(SubdCodeOf([&] { engineFace->CheckBoundaryIntersection(nullptr, t, t); }), 0x2000du);
  EXPECT_EQ(SubdCodeOf([&] { engineFace->CheckBoundaryIntersection(&check, f, f); }), 0x2000du);
  // The regularisation of small edges only switches the mutual check off: nothing is left.
  check.SetRegulOnlySmallEdgeMode(t);
  EXPECT_EQ(SubdCodeOf([&] { engineFace->CheckBoundaryIntersection(&check, f, t); }), 0x2000du);
  KyrVqFace* empty = brep_.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {});
  check.SetRegulOnlySmallEdgeMode(f);
  EXPECT_EQ(SubdCodeOf([&] { empty->GetSubdFace()->CheckBoundaryIntersection(&check, t, t); }),
            0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  // The check leaves the surface as locked as it found it.
  KyrSurface* surface = engineFace->RetrieveSurface();
  ASSERT_NE(surface, nullptr);
  const int locks = surface->GetLockCount();
  EXPECT_EQ(KyrSubdTest::NotYetBuiltMember(
                [&] { engineFace->CheckBoundaryIntersection(&check, t, f); }),
            "");
  EXPECT_EQ(surface->GetLockCount(), locks);
}

TEST_F(KyrSubdFaceCheckTest, AutocheckDomainsInteriority_NestingOfHoles) {
  using Loop = std::vector<std::pair<double, double>>;
  const Loop outer = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
  struct Case {
    const char* name;
    std::vector<Loop> holes;  // clockwise
    int answer;
    std::size_t pairs;  // entries of the list of offending pairs (two per pair)
    bool traced;        // the hole-in-hole trace
  };
  const Case cases[] = {
      {"one hole inside", {{{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, 1, 0, false},
      {"a hole outside", {{{7, 1}, {7, 2}, {8, 2}, {8, 1}}}, -1, 2, false},
      {"a hole in a hole",
       {{{1, 1}, {1, 5}, {5, 5}, {5, 1}}, {{2, 2}, {2, 3}, {3, 3}, {3, 2}}},
       -1,
       2,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrGeoFactory factory;
    SetFactory(&factory);
    KyrTestBrep brep(factory);
    std::vector<Loop> loops = {outer};
    loops.insert(loops.end(), c.holes.begin(), c.holes.end());
    KyrVqFace* face = brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, loops);
    KyrOrxOutput::RedirectStandardToStrings(true);
    KyrListPtr pairs;
    EXPECT_EQ(KyrSubdFace::AutocheckDomainsInteriority(face->GetSubdFace(), nullptr, &pairs, 0,
                                                       nullptr),
              c.answer);
    EXPECT_EQ(static_cast<std::size_t>(pairs.Size()), c.pairs);
    const std::string text = KyrOrxOutput::GetOut().GetText();
    KyrOrxOutput::RedirectStandardToStrings(false);
    EXPECT_EQ(text.find("Autocheck : Erreur d interiorite des domaines detectee entre les loops : ") !=
                  std::string::npos,
              c.traced)
        << text;
  }
  SetFactory(&factory_);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The square [0, 4]^2 round a bow-tie hole that crosses itself and two square holes that cross
// each other. With the full-check mode FALSE the check stops at the first self-intersection and
// leaves the mutual check out; with it TRUE it records every crossing; the mutual check alone
// finds the crossing holes.
TEST_F(KyrSubdFaceCheckTest, CheckBoundaryIntersection_NotFullStopsAtTheFirstSelfIntersection) {
  KyrVqFace* face = brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0},
                                   {{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                                    {{1, 1}, {2, 2}, {2, 1}, {1, 2}},
                                    {{2.5, 2.5}, {3.2, 2.5}, {3.2, 3.2}, {2.5, 3.2}},
                                    {{3, 3}, {3.7, 3}, {3.7, 3.7}, {3, 3.7}}});
  struct Row {
    const char* name;
    KyrSubdBoolean full, self;
    size_t least, most;  // findings recorded
  };
  const Row rows[] = {
      {"first self-intersection only", KyrSubdBooleanFalse, KyrSubdBooleanTrue, 1, 1},
      {"every crossing", KyrSubdBooleanTrue, KyrSubdBooleanTrue, 2, 100},
      {"the mutual check alone", KyrSubdBooleanFalse, KyrSubdBooleanFalse, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(row.full);
    std::string met = "not run";
    KyrSubdBoolean found = KyrSubdBooleanUnset;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      met = KyrSubdTest::NotYetBuiltMember([&] {
        found = face->GetSubdFace()->CheckBoundaryIntersection(&check, row.self,
                                                               KyrSubdBooleanTrue);
      });
    });
    EXPECT_EQ(met, "");
    EXPECT_EQ(found, KyrSubdBooleanTrue);
    EXPECT_GE(FindingsOf(check).size(), row.least);
    EXPECT_LE(FindingsOf(check).size(), row.most);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A hole located Full is diagnosed as a loop of no allowed location (message 0) unless the
// operation code is 11, under which a Full loop counts as an inner one.
TEST_F(KyrSubdFaceCheckTest, SubdCheck_AFullLoopIsDiagnosedOutsideOperation11) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFace* engineFace = face->GetSubdFace();
  std::vector<KyrVqLoop*> loops = KyrTestBrep::Loops(face);
  ASSERT_EQ(loops.size(), 2u);
  KyrVqLocatedDomains* domains = engineFace->GetDomains();
  ASSERT_EQ(domains->ChangeLocation(loops[1], KyrLocationInner, KyrLocationFull), 1);
  for (const int operation : {1, 11}) {
    SCOPED_TRACE(testing::Message() << "operation " << operation);
    KyrSubdCheckParameters check(&factory_, KyrSubdBooleanTrue, KyrSubdBooleanFalse, nullptr);
    check.SetFullCheckMode(KyrSubdBooleanTrue);
    std::string met = "not run";
    KyrSubdSession::Run(KyrSubdBooleanFalse, 1, [&](KyrSubdParameters* parameters) {
      KyrTestModel::SessionConfiguration configured(parameters);
      parameters->_OperationType = static_cast<KyrSubdOperation>(operation);
      met = KyrSubdTest::NotYetBuiltMember([&] { engineFace->_SubdCheck(&check); });
    });
    EXPECT_EQ(met, "");
    bool zero = false;
    for (const Finding& finding : FindingsOf(check)) zero |= finding.message == 0;
    EXPECT_EQ(zero, operation != 11);
  }
  EXPECT_TRUE(NoOwedMemberMet());
  domains->ChangeLocation(loops[1], KyrLocationFull, KyrLocationInner);
}
