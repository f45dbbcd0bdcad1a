// The live-body checker on the live body of a closed cube: the valid representation (one
// datum over each face), the faults a test makes in it and the codes, lines and banners they
// give; the driver's gates; the validity and removal services.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyChecker.h"
#include "KyrLiveBodyCheckerFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrtfoProjectPilot.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {

using Project = KyrtfoProjectPilot::ProjectName;
const Project kDRepChecker = static_cast<Project>(5);

int Count(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}

class KyrLiveBodyCheckerTest : public KyrLiveBodyCheckerFixture {
 public:
  void SetUp() override {
    KyrLiveBodyCheckerFixture::SetUp();
    level_ = GetTFOProjectLevel(kDRepChecker);
  }
  void TearDown() override {
    SetTFOProjectLevel(kDRepChecker, level_);
    KyrLiveBodyCheckerFixture::TearDown();
  }

  KyrCell* Face(int i) const {
    return dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  KyrCell* Edge(int i) const {
    KyrListPtrKyrCell edges;
    brep_.BodyItf()->GetAllCells(edges, 1);
    return edges[i];
  }
  KyrCellManifold* Make(std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrCell list;
    for (KyrCell* cell : cells) list.Append(cell);
    return live_->CreateCellManifold(list);
  }
  KyrDeclarativeManifold* Datum(std::initializer_list<KyrCellManifold*> manifolds) {
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep;
    for (KyrCellManifold* manifold : manifolds) rep.Append(manifold);
    datum->Init(rep);
    return datum;
  }
  // One datum over each face of `faces` (single-face cell manifolds).
  void DatumsOver(std::initializer_list<int> faces) {
    for (int i : faces) Datum({Make({Face(i)})});
  }

  int Full(bool force = true) {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    return checker.CheckLiveBody(live_, force);
  }
  int Quick() {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    return checker.QuickCheckLiveBody(live_);
  }

  int level_ = 0;
};

TEST_F(KyrLiveBodyCheckerTest, ValidCube_PassesGetsItsMarkAndIsNotExaminedAgain) {
  DatumsOver({0, 1, 2, 3, 4, 5});
  std::string text = OutputOf([&] { EXPECT_EQ(Full(), 0); });
  EXPECT_EQ(text, "");
  EXPECT_TRUE(live_->IsCheckedAndValid());
  // A fault made after the mark is not seen: the marked live body is not examined again.
  Make({Face(0), Face(1)});
  EXPECT_EQ(Full(), 0);
  EXPECT_EQ(Quick(), 0);
}

TEST_F(KyrLiveBodyCheckerTest, QuickCheckOfTheValidCube_PassesAndMarks) {
  SetTFOProjectLevel(kDRepChecker, 1);
  DatumsOver({0, 1, 2, 3, 4, 5});
  EXPECT_EQ(Quick(), 0);
  EXPECT_TRUE(live_->IsCheckedAndValid());
}

// Each fault of the table is made in the cube's representation; both checks run on a fresh
// live body, the full one first without the mark (a failing check leaves none).
struct Fault {
  const char* name;
  std::function<void(KyrLiveBodyCheckerTest&)> make;
  int full;
  int quick;
  int banners;  // of the full check
  std::vector<const char*> lines;  // fragments the full check writes, each at least once
};

class KyrLiveBodyCheckerFaults : public KyrLiveBodyCheckerTest,
                                 public ::testing::WithParamInterface<int> {
 public:
  static std::vector<Fault> Faults();
};

std::vector<Fault> KyrLiveBodyCheckerFaults::Faults() {
  using T = KyrLiveBodyCheckerTest;
  return {
      // Two faces meeting at a sharp edge are not one smooth set: rule 0.
      {"SharpCellManifold",
       [](T& t) {
         t.DatumsOver({2, 3, 4, 5});
         t.Datum({t.Make({t.Face(0), t.Face(1)})});
       },
       1, 1, 1, {" ***  Problem in CellManifold Cells  *** "}},
      // A face without a cell manifold: rule 1, with the face named.
      {"FaceWithoutCellManifold", [](T& t) { t.DatumsOver({0, 1, 2, 3, 4}); }, 1, 1, 1,
       {"KyrLiveBodyChecker::CheckLiveBody, Rule 1 KO, ",
        " has either no CellManifold or several CellManifold.",
        " *** Some cells have no CellManifold *** "}},
      // Rules 0 and 1 together add up to 2.
      {"SharpAndMissing",
       [](T& t) {
         t.DatumsOver({2, 3, 4});
         t.Datum({t.Make({t.Face(0), t.Face(1)})});
       },
       2, 2, 2, {"Rule 1 KO", " ***  Problem in CellManifold Cells  *** "}},
      // A cell manifold that no declarative manifold holds: rule 3.
      {"CellManifoldWithoutDeclarative",
       [](T& t) {
         t.DatumsOver({0, 1, 2, 3, 4});
         t.Make({t.Face(5)});
       },
       4, 4, 1,
       {"KyrLiveBodyChecker::CheckLiveBody, Rule 3 KO, ",
        " there are no Declarative Manifolds attached to these Cell Manifolds.",
        " *** Some CellManifolds without DeclarativeManifold. *** "}},
      // An edge of the closed cube is no reporting cell. The full check flags it in rule 2 and
      // so excuses its cell manifold in rule 4 and its domains in rule 5; the quick check does
      // not flag it, so rules 4 and 5 fail instead.
      {"EdgeInADatum",
       [](T& t) {
         t.DatumsOver({1, 2, 3, 4, 5});
         t.Datum({t.Make({t.Face(0)}), t.Make({t.Edge(1)})});
       },
       2, 8 + 16, 1,
       {"KyrLiveBodyChecker::CheckLiveBody, Rule 2 KO, ",
        " this cell doesn't correspond to a reporting cell",
        " *** mismath between the reporting Cells and the Cells that belong to the "
        "CellManifolds *** "}},
  };
}

TEST_P(KyrLiveBodyCheckerFaults, GiveTheirCodesLinesAndBanners) {
  const Fault fault = Faults()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(fault.name);
  fault.make(*this);
  std::string text = OutputOf([&] { EXPECT_EQ(Full(), fault.full); });
  EXPECT_FALSE(live_->IsCheckedAndValid());
  for (const char* line : fault.lines) EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(Count(text, " *** KyrLiveBodyChecker KO *** \n"), fault.banners);
  SetTFOProjectLevel(kDRepChecker, 1);
  EXPECT_EQ(Quick(), fault.quick);
  EXPECT_FALSE(live_->IsCheckedAndValid());
}

INSTANTIATE_TEST_SUITE_P(Table, KyrLiveBodyCheckerFaults,
                         ::testing::Range(0, static_cast<int>(
                                                 KyrLiveBodyCheckerFaults::Faults().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(
                               KyrLiveBodyCheckerFaults::Faults()[static_cast<size_t>(
                                                                      info.param)]
                                   .name);
                         });

TEST_F(KyrLiveBodyCheckerTest, QuickCheck_FlagsNoCellThroughRule2SoTheEdgeFailsRules4And5) {
  DatumsOver({1, 2, 3, 4, 5});
  Datum({Make({Face(0)}), Make({Edge(1)})});
  SetTFOProjectLevel(kDRepChecker, 1);
  std::string text = OutputOf([&] { EXPECT_EQ(Quick(), 24); });
  EXPECT_EQ(Count(text, "Rule 2 KO"), 0);
  EXPECT_NE(text.find("KyrLiveBodyChecker::CheckLiveBody, Rule 4 KO, "), std::string::npos);
  EXPECT_NE(text.find(" this CellManifold doesn't belong to the correct DeclarativeManifold "
                      "representation"),
            std::string::npos);
  EXPECT_NE(text.find("KyrLiveBodyChecker::CheckLiveBody, Rule 5 KO, the "), std::string::npos);
  EXPECT_NE(text.find(" shares at least one cell.\n"), std::string::npos);
}

TEST_F(KyrLiveBodyCheckerTest, Banner_HasFiveLinesWithStarsAsLongAsTheRuleLine) {
  DatumsOver({0, 1, 2, 3, 4});
  Make({Face(5)});
  std::string text = OutputOf([&] { EXPECT_EQ(Full(), 4); });
  const std::string rule = " *** Some CellManifolds without DeclarativeManifold. *** ";
  const std::string stars = " " + std::string(rule.size() - 2, '*') + " ";
  const std::string banner = " ***************************** \n *** KyrLiveBodyChecker KO *** \n" +
                             stars + "\n" + rule + "\n" + stars + "\n";
  EXPECT_NE(text.find(banner), std::string::npos) << text;
}

TEST_F(KyrLiveBodyCheckerTest, Gates_NullsUnforcedRunsAndBodiesOutsideTheModel) {
  Make({Face(0), Face(1)});  // a fault every run below would see
  SetTFOProjectLevel(kDRepChecker, 0);
  EXPECT_EQ(Full(false), 0) << "unforced with the DRep-checker level at 0: skipped";
  EXPECT_FALSE(live_->IsCheckedAndValid());
  {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    EXPECT_EQ(checker.CheckLiveBody(nullptr, false), 0) << "the level gate comes first";
    EXPECT_EQ(checker.CheckLiveBody(nullptr, true), 1);
  }
  {
    KyrLiveBodyChecker checker(nullptr, nullptr);
    EXPECT_EQ(checker.CheckLiveBody(live_, true), 1) << "no configuration";
  }
  SetTFOProjectLevel(kDRepChecker, 1);
  EXPECT_GT(Full(false), 0) << "unforced with the level on: checked";
  // A live body without a body is not on an exact topology: 1 before any gate.
  KyrLiveBodyOrx detached;
  SetTFOProjectLevel(kDRepChecker, 0);
  KyrLiveBodyChecker checker(configuration_, nullptr);
  EXPECT_EQ(checker.CheckLiveBody(&detached, false), 1);
}

TEST_F(KyrLiveBodyCheckerTest, Validity_ReadSetAndPassedForValidation) {
  KyrBody* body = brep_.BodyItf();
  EXPECT_EQ(KyrLiveBodyValidityServices::GetValidity(body), 0);
  struct Case {
    int validity;
    bool passes;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}, Case{4, true},
                 Case{-1, true}}) {
    KyrLiveBodyValidityServices::SetNotValid(body, c.validity);
    EXPECT_EQ(KyrLiveBodyValidityServices::GetValidity(body), c.validity);
    EXPECT_EQ(KyrLiveBodyValidityServices::PassedForValidation(body), c.passes) << c.validity;
    KyrListPtrKyrBody bodies;
    bodies.Append(nullptr);
    bodies.Append(body);
    EXPECT_EQ(KyrLiveBodyValidityServices::PassedForValidation(bodies), c.passes) << c.validity;
  }
  EXPECT_TRUE(KyrLiveBodyValidityServices::PassedForValidation(static_cast<KyrBody*>(nullptr)));
  EXPECT_TRUE(KyrLiveBodyValidityServices::PassedForValidation(KyrListPtrKyrBody()));
  KyrLiveBodyValidityServices::SetNotValid(nullptr, 3);  // nothing happens
}

TEST_F(KyrLiveBodyCheckerTest, ValidityAndRemoval_OfABodyWithoutLiveBody) {
  KyrLiveBodyValidityServices::SetNotValid(brep_.BodyItf(), 3);
  KyrLiveBody* live = live_;
  KyrLiveBodyChecker::RemoveLiveBody(live);
  EXPECT_EQ(live, nullptr);
  EXPECT_EQ(KyrLiveBody::GetLiveBody(brep_.BodyItf()), nullptr) << "detached from its body";
  live_ = nullptr;
  EXPECT_TRUE(KyrLiveBodyValidityServices::PassedForValidation(brep_.BodyItf()))
      << "no live body any more: the validity 3 went with it";
  EXPECT_NE(RunStopOf([&] { KyrLiveBodyValidityServices::GetValidity(brep_.BodyItf()); }), "");
  EXPECT_NE(RunStopOf([&] { KyrLiveBodyValidityServices::GetValidity(nullptr); }), "");
  KyrLiveBody* none = nullptr;
  KyrLiveBodyChecker::RemoveLiveBody(none);
  EXPECT_EQ(none, nullptr);
}

TEST_F(KyrLiveBodyCheckerTest, RemoveLiveSHMAttributes_KeepsARepresentationWithoutGroups) {
  DatumsOver({0, 1});
  KyrLiveBodyChecker::RemoveLiveSHMAttributes(live_);
  KyrLiveBodyChecker::RemoveLiveSHMAttributes(nullptr);
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 2);
  EXPECT_EQ(live_->GetNbCellManifolds(), 2);
}

}  // namespace

#include <cstdlib>

#include "KyrEnvironment.h"
#include "KyrOrxObject.h"
#include "KyrVqBody.h"
#include "KyrtfoIntegrity.h"

namespace {

// With the integrity channel "LiveBodyChecker" on, an unforced check runs, and the failing
// rules, the null inputs and the summary are reported on the channel.
class KyrLiveBodyCheckerIntegrity : public KyrLiveBodyCheckerTest {
 public:
  void SetUp() override {
    ::setenv("KyrtfoIntegrityChecker", "1", 1);
    ::setenv("KyrtfoIntegritySubChecker", "LiveBodyChecker", 1);
    Reload(true);
    KyrLiveBodyCheckerTest::SetUp();
  }
  void TearDown() override {
    KyrLiveBodyCheckerTest::TearDown();
    ::unsetenv("KyrtfoIntegrityChecker");
    ::unsetenv("KyrtfoIntegritySubChecker");
    Reload(false);
    KyrOrxDebugAvailableHooks::Force(-1);
  }
  static void Reload(bool debugging) {
    KyrOrxDebugAvailableHooks::Force(debugging ? 1 : 0);
    KyrtfoIntegrityHooks::Reload();
    KyrtfoProjectPilotHooks::Reload();
  }
};

TEST_F(KyrLiveBodyCheckerIntegrity, ReportsFailingRulesNullInputsAndTheSummary) {
  EXPECT_EQ(GetTFOProjectLevel(kDRepChecker), 1) << "the channel turns the DRep checker on";
  brep_.Body()->SetPersistentTag(17);
  DatumsOver({0, 1, 2, 3, 4});
  Make({Face(5)});
  std::string text = OutputOf([&] { EXPECT_EQ(Full(false), 4); });
  EXPECT_NE(text.find("\nTFO_INTEGRITY_ERROR - LBC - LiveBodyChecker : Rule 3 KO on Live Body\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\nTFO_INTEGRITY_WARNING - LBC - LiveBodyChecker :  >>KO<<  on "
                      "KyrLiveBody = 17tag !\n"),
            std::string::npos)
      << text;
  text = OutputOf([&] {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    EXPECT_EQ(checker.CheckLiveBody(nullptr, false), 1);
    KyrLiveBodyChecker unconfigured(nullptr, nullptr);
    EXPECT_EQ(unconfigured.CheckLiveBody(live_, false), 1);
  });
  EXPECT_NE(text.find("TFO_INTEGRITY_ERROR - LBC - LiveBodyChecker : KyrLiveBodyChecker Error : "
                      "The input Livebody is NULL ! \n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("KyrLiveBodyChecker Error : The input Config is NULL ! \n"),
            std::string::npos);
}

}  // namespace

#include "KyrOrxAttrId.h"
#include "KyrOrxStreamAttribute.h"

namespace {

// A streamable attribute of the class named `name` in `domain`.
class NamedAttribute : public KyrOrxStreamAttribute {
 public:
  NamedAttribute(const char* name, const char* domain) : KyrOrxStreamAttribute(name) {
    id_.SecureInit(name, domain, KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1, nullptr, 0,
                   definition_);
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return id_; }

 private:
  KyrOrxAttrId id_;
  const KyrOrxAttributeDef* definition_ = nullptr;
};

TEST_F(KyrLiveBodyCheckerTest, RemoveLiveSHMAttributes_StripsTheCellsOfTheirBlackBoxAttributes) {
  DatumsOver({0, 1});
  struct Attached {
    KyrOrxObject* cell;
    KyrOrxStreamAttribute* attribute;
    bool kept;
  };
  std::vector<Attached> attached;
  auto attach = [&](int face, KyrOrxStreamAttribute* attribute, bool kept) {
    KyrOrxObject* impl = Face(face)->GetImpl();
    impl->AddAttribute(attribute);
    attached.push_back({impl, attribute, kept});
  };
  attach(0, new NamedAttribute("KyrOrxAttributeBlackBox", "BlackBoxAttr"), false);
  attach(0, new NamedAttribute("KyrLiveBodyCheckerTestOther", "CheckerTest"), true);
  attach(3, new NamedAttribute("KyrOrxAttributeBlackBox", "BlackBoxAttr"), false);
  // Each attribute keeps the test's reference besides the cell's.
  KyrLiveBodyChecker::RemoveLiveSHMAttributes(live_);
  for (const Attached& a : attached) {
    const bool present = a.cell->HoldsAttribute(a.attribute);
    EXPECT_EQ(present, a.kept) << a.attribute->GetOrxAttrId().GetDefinition()->name;
  }
  for (const Attached& a : attached) {
    if (a.kept) a.cell->RemoveAttribute(a.attribute);
    a.attribute->Release();
  }
  EXPECT_EQ(live_->GetNbDeclarativeManifolds(), 2) << "the representation itself is kept";
}

// A vertex of the cube in a datum beside a face: no reporting cell is asked of a vertex, so rule
// 2 does not flag it, and the vertex's cell manifold is excused in rule 4: the datum passes
// where the same datum with an edge fails rule 2 (the "EdgeInADatum" row).
TEST_F(KyrLiveBodyCheckerTest, VertexInADatum_NeverARule2FailureAndExcusedInRule4) {
  KyrListPtrKyrCell vertices;
  brep_.BodyItf()->GetAllCells(vertices, 0);
  ASSERT_GT(vertices.Size(), 0);
  DatumsOver({1, 2, 3, 4, 5});
  Datum({Make({Face(0)}), Make({vertices[1]})});
  int code = -1;
  const std::string text = OutputOf([&] { code = Full(); });
  EXPECT_EQ(text.find("Rule 2 KO"), std::string::npos) << text;
  EXPECT_EQ(text.find("Rule 4 KO"), std::string::npos) << text;
  EXPECT_EQ(code, 0) << text;
}

}  // namespace
