// The live-body checker's rules over the declared shapes (rule 7), the cell-manifold groups
// (rule 9) and the published parameters (rule 12), and the gates of its pattern check, run one
// by one on the live body of a closed cube.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "simplify/KyrSimplifyCylinderFaces.h"
#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrCell.h"
#include "KyrCone.h"
#include "KyrCylinder.h"
#include "KyrTorus.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDatumManifold.h"
#include "KyrDraftManifold.h"
#include "KyrFace.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionHVertex.h"
#include "KyrLiveBodyChecker.h"
#include "KyrLiveBodyCheckerFixture.h"
#include "KyrLiveBodyOrx.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrDRepLabel.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrManifoldParamId.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrTorusManifold.h"

struct KyrLiveBodyCheckerRuleAccess {
  static int Rule9(KyrLiveBodyChecker& checker, KyrLiveBody* live) {
    return checker.CheckRule9(live);
  }
  static int Rule8(KyrLiveBodyChecker& checker, KyrLiveBody* live) {
    return checker.CheckRule8(live);
  }
  static int Rule12(KyrLiveBodyChecker& checker, const KyrLiveBody* live) {
    return checker.CheckRule12(live);
  }
  static int Rule6(KyrLiveBodyChecker& checker, KyrLiveBody* live) {
    KyrListPtrKyrCell expected, flagged;
    KyrListPtrKyrCellManifold excused;
    return checker.CheckRule6(live, expected, flagged, excused);
  }
  static int Rule7(KyrLiveBodyChecker& checker, KyrLiveBody* live) {
    KyrListPtrKyrCell expected, flagged;
    KyrListPtrKyrCellManifold excused;
    return checker.CheckRule7(live, expected, flagged, excused);
  }
  static int LocalRadii(KyrLiveBodyChecker& checker, KyrLiveBody* live, KyrBoneFillet* fillet) {
    KyrListPtrKyrFace bones, joints;
    return checker.CheckLocalFilletRadii(live, fillet, bones, joints, 0.01);
  }
  static int Pattern(KyrLiveBodyChecker& checker, KyrLiveBody* live,
                     KyrCellManifoldPatternNavigator* navigator) {
    return checker.CheckCellManifoldPattern(live, navigator, false);
  }
};

namespace {

class KyrLiveBodyCheckerRulesTest : public KyrLiveBodyCheckerFixture {
 public:
  KyrListPtrKyrCellManifold One(int face) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(face)]->GetInterface()));
    KyrListPtrKyrCellManifold list;
    list.Append(live_->CreateCellManifold(cells));
    return list;
  }
  KyrManifold* Datum(int face) {
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    KyrListPtrKyrCellManifold rep = One(face);
    datum->Init(rep);
    return datum;
  }
  KyrManifold* Fillet(int face, double radius) {
    KyrBoneFillet* fillet = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold rep = One(face);
    KyrListPtrKyrCellManifold contexts[2];
    fillet->Init(rep, contexts, radius);
    return fillet;
  }
  KyrManifold* Draft(int face, double angle, const double direction[3]) {
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    draft->SetDraftData(One(face), One(face + 1), KyrListPtrKyrCellManifold(), 0, 0, direction,
                        angle, 0);
    return draft;
  }
  // Publishes `manifold` with `parameter` (its reference is taken over).
  void Publish(KyrManifold* manifold, KyrManifoldParamId* parameter) {
    std::unique_ptr<KyrDRepLabel> label(manifold->CreateDRepLabel(live_));
    KyrListPtrKyrManifold manifolds;
    manifolds.Append(manifold);
    ASSERT_EQ(KyrGMDRepLabelUtilities::PushLabelRequest(live_, label.get(), manifolds, parameter),
              0);
    parameter->Release();
  }

  int Rule9() {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    return KyrLiveBodyCheckerRuleAccess::Rule9(checker, live_);
  }
  int Rule12() {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    return KyrLiveBodyCheckerRuleAccess::Rule12(checker, live_);
  }
  int Rule7() {
    KyrLiveBodyChecker checker(configuration_, nullptr);
    return KyrLiveBodyCheckerRuleAccess::Rule7(checker, live_);
  }
};

// ---- Rule 12: the published parameters against the manifolds' values.

const double kUp[3] = {0.0, 0.0, 1.0};

struct PublishedRow {
  const char* name;
  std::function<void(KyrLiveBodyCheckerRulesTest&)> publish;
  int code;
  const char* line;  // a fragment of the line written, or "" for none
  /// Names the row in the test output.
  friend void PrintTo(const PublishedRow& row, std::ostream* os) { *os << row.name; }
};

class KyrLiveBodyCheckerPublished : public KyrLiveBodyCheckerRulesTest,
                                    public ::testing::WithParamInterface<PublishedRow> {};

TEST_P(KyrLiveBodyCheckerPublished, ComparesEachParameterByItsKey) {
  GetParam().publish(*this);
  int code = -1;
  const std::string text = OutputOf([&] { code = Rule12(); });
  EXPECT_EQ(code, GetParam().code);
  if (*GetParam().line == '\0') {
    EXPECT_EQ(text, "");
  } else {
    EXPECT_NE(text.find(GetParam().line), std::string::npos) << text;
    EXPECT_EQ(text.rfind("KyrLiveBodyChecker::CheckLiveBody, Rule 12 KO, ", 0), 0u) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrLiveBodyCheckerPublished,
    ::testing::Values(
        PublishedRow{"NothingPublished", [](auto&) {}, 0, ""},
        PublishedRow{
            "FilletRadiusEqual",
            [](auto& t) { t.Publish(t.Fillet(0, 2.0), KyrCreateDoubleManifoldParam(0, 1, 2.0)); },
            0, ""},
        PublishedRow{"FilletRadiusWithinTheResolution",
                     [](auto& t) {
                       t.Publish(t.Fillet(0, 2.0), KyrCreateDoubleManifoldParam(0, 1, 2.0005));
                     },
                     0, ""},
        PublishedRow{
            "FilletRadiusDifferent",
            [](auto& t) { t.Publish(t.Fillet(0, 2.0), KyrCreateDoubleManifoldParam(0, 1, 2.5)); },
            2048, " is different from the KyrDoubleManifoldParam#BoneFilletRadiusKey"},
        PublishedRow{
            "RadiusKeyOnADatum",
            [](auto& t) { t.Publish(t.Datum(0), KyrCreateDoubleManifoldParam(0, 1, 2.0)); }, 2048,
            " is published into knowledge with inconsistent parameter Key or type !"},
        PublishedRow{
            "RadiusKeyOfAnIntegerParameter",
            [](auto& t) { t.Publish(t.Fillet(0, 2.0), KyrCreateIntManifoldParam(0, 1, 2)); }, 2048,
            " is published into knowledge with inconsistent parameter Key or type !"},
        PublishedRow{
            "UnknownKey",
            [](auto& t) { t.Publish(t.Datum(0), KyrCreateDoubleManifoldParam(7, 1, 1.0)); }, 2048,
            " is published into knowledge with Unknown Parameter !"},
        PublishedRow{"DraftAngleEqual",
                     [](auto& t) {
                       t.Publish(t.Draft(0, 0.1, kUp), KyrCreateDoubleManifoldParam(33, 1, 0.1));
                     },
                     0, ""},
        PublishedRow{"DraftAngleDifferent",
                     [](auto& t) {
                       t.Publish(t.Draft(0, 0.1, kUp), KyrCreateDoubleManifoldParam(33, 1, 0.2));
                     },
                     2048, " is different from the KyrDoubleManifoldParam#DraftAngleKey"},
        PublishedRow{
            "DraftAngleKeyOnADatumIsPassedOver",
            [](auto& t) { t.Publish(t.Datum(0), KyrCreateDoubleManifoldParam(33, 1, 0.2)); }, 0,
            ""},
        PublishedRow{"PullingDirectionEqual",
                     [](auto& t) {
                       t.Publish(t.Draft(0, 0.1, kUp),
                                 KyrCreateVectorManifoldParam(34, 1, KyrMathVector(0.0, 0.0, 1.0)));
                     },
                     0, ""},
        PublishedRow{"PullingDirectionOpposite",
                     [](auto& t) {
                       t.Publish(t.Draft(0, 0.1, kUp), KyrCreateVectorManifoldParam(
                                                           34, 1, KyrMathVector(0.0, 0.0, -1.0)));
                     },
                     2048, " is different from the KyrVectorManifoldParam#DraftPullingDirKey"}),
    [](const ::testing::TestParamInfo<PublishedRow>& info) { return info.param.name; });

TEST_F(KyrLiveBodyCheckerRulesTest, Rule12_WithoutBodyPasses) {
  KyrLiveBodyChecker checker(configuration_, nullptr);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Rule12(checker, nullptr), 0);
}

// ---- Rule 9: the cell-manifold groups against their geometry.

// A feature attribute whose consistency answer and links the test sets.
class ConsistencyAttribute : public KyrManifoldAttribute {
 public:
  ConsistencyAttribute(long answer, KyrIOrxObject* link)
      : KyrManifoldAttribute("TestConsistencyFeature"), answer_(answer), link_(link) {}
  static const KyrOrxAttrId& Id() {
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      made->SecureInit("TestConsistencyFeature", "Orx_DRep", &KyrManifoldAttribute::GetRootId(), 1,
                       nullptr, 0, definition);
      return made;
    }();
    return *id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return Id(); }
  long CheckConsistency(KyrLiveBody*, KyrCellManifoldGroup*, KyrOrxOutput&) override {
    ++calls_;
    return answer_;
  }
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint*,
                   KyrListValKyrString*) const override {
    if (link_) links.Append(link_);
  }
  int calls_ = 0;

 private:
  long answer_;
  KyrIOrxObject* link_;
};

// Rule 8: every H-geometry must lie in the live body; an H-edge without supports lies nowhere,
// and the rule names it.
TEST_F(KyrLiveBodyCheckerRulesTest, Rule8_AnHEdgeWithoutSupportsIsNotInside) {
  KyrLiveBodyChecker checker(configuration_, nullptr);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Rule8(checker, live_), 0) << "no H-geometry";
  ASSERT_NE(live_->CreateHEdge(), nullptr);
  const std::string text =
      OutputOf([&] { EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Rule8(checker, live_), 64); });
  EXPECT_NE(text.find("Rule 8 KO, HGeometry #"), std::string::npos) << text;
  EXPECT_NE(text.find(" is not inside LiveBody #"), std::string::npos) << text;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrLiveBodyCheckerRulesTest, Rule9_AsksEveryAttributedGroupAndItsLinksFactory) {
  KyrCellManifoldGroupLayer* logo = KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer();
  KyrListPtrKyrCellManifold leaves = One(0);
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(leaves, logo);
  ASSERT_NE(group, nullptr);
  // A group without attribute is not asked.
  EXPECT_EQ(OutputOf([&] { EXPECT_EQ(Rule9(), 0); }), "");

  KyrListPtrKyrCellManifold own = One(1);
  auto* agreeing = new ConsistencyAttribute(0, own[1]);
  group->SetManifoldAttribute(agreeing);
  EXPECT_EQ(OutputOf([&] { EXPECT_EQ(Rule9(), 0); }), "");
  EXPECT_EQ(agreeing->calls_, 1);

  auto* disagreeing = new ConsistencyAttribute(1, nullptr);
  group->SetManifoldAttribute(disagreeing);
  const std::string text = OutputOf([&] { EXPECT_EQ(Rule9(), 64); });
  EXPECT_EQ(text, "KyrLiveBodyChecker::CheckLiveBody, Rule 9 KO, CellManifoldGroup#" +
                      std::to_string(group->GetImpl()->GetPersistentTag()) +
                      " is not consistent with its geometry.\n\n");

  // A link into another factory fails the group without a line.
  KyrGeoFactory elsewhere;
  KyrTestBrep other(elsewhere);
  KyrTestBrep::Solid otherSolid = other.MakeClosedCube();
  auto* foreign = new ConsistencyAttribute(0, otherSolid.faces[0]->GetInterface());
  group->SetManifoldAttribute(foreign);
  EXPECT_EQ(OutputOf([&] { EXPECT_EQ(Rule9(), 64); }), "");
  group->SetManifoldAttribute(nullptr);
  // The group held its own reference while each attribute was hung on it: the makers' go now.
  for (ConsistencyAttribute* made : {agreeing, disagreeing, foreign}) made->Release();
}

}  // namespace

// ---- Rule 7: the declared canonical shapes against the faces.

namespace {

struct PlaneRow {
  const char* name;
  double alongNormal;  // offset of the declared origin along the face's normal
  double inPlane;      // offset within the plane
  int code;
  /// Names the row in the test output.
  friend void PrintTo(const PlaneRow& row, std::ostream* os) { *os << row.name; }
};

class KyrLiveBodyCheckerDeclaredPlane : public KyrLiveBodyCheckerRulesTest,
                                        public ::testing::WithParamInterface<PlaneRow> {};

TEST_P(KyrLiveBodyCheckerDeclaredPlane, AgreesOnlyWithTheFacesOwnPlane) {
  KyrFace* face = dynamic_cast<KyrFace*>(dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface()));
  ASSERT_NE(face, nullptr);
  KyrFaceAnalyzerImpl analyzer(configuration_, face, 0, brep_.BodyItf());
  KyrMathPoint origin;
  KyrMathVector normal;
  ASSERT_EQ(analyzer.IsPlanar(origin, normal, nullptr, nullptr), 0);
  // A direction within the plane.
  KyrMathVector across =
      std::fabs(normal.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) : KyrMathVector(0, 1, 0);
  across = across - normal * (across.Dot(normal) / normal.SquareNorm());
  across = across * (1.0 / across.Norm());
  const KyrMathVector unit = normal * (1.0 / normal.Norm());
  KyrPlaneManifold* plane = live_->CreatePlaneManifold();
  KyrListPtrKyrCellManifold rep = One(0);
  plane->Init(rep, origin + unit * GetParam().alongNormal + across * GetParam().inPlane, normal);
  int code = -1;
  const std::string text = OutputOf([&] { code = Rule7(); });
  EXPECT_EQ(code, GetParam().code);
  if (GetParam().code == 0) {
    EXPECT_EQ(text, "");
  } else {
    EXPECT_EQ(
        text.rfind("KyrLiveBodyChecker::CheckLiveBody, Rule 7 KO, the geometrical data of the ", 0),
        0u)
        << text;
    EXPECT_NE(text.find(" are different from the "), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, KyrLiveBodyCheckerDeclaredPlane,
                         ::testing::Values(PlaneRow{"SamePlane", 0.0, 0.0, 0},
                                           PlaneRow{"SamePlaneOtherOrigin", 0.0, 0.3, 0},
                                           PlaneRow{"ParallelPlaneAtADistance", 0.5, 0.0, 64}),
                         [](const ::testing::TestParamInfo<PlaneRow>& info) {
                           return info.param.name;
                         });

// A curved shape declared over a planar face: the cylinder, sphere and cone disagree with it;
// a declared torus is compared only with a toric face, so it reports nothing.
struct CurvedRow {
  const char* name;
  std::function<void(KyrLiveBodyOrx*, KyrListPtrKyrCellManifold&)> declare;
  int code;
  /// Names the row in the test output.
  friend void PrintTo(const CurvedRow& row, std::ostream* os) { *os << row.name; }
};

class KyrLiveBodyCheckerDeclaredCurve : public KyrLiveBodyCheckerRulesTest,
                                        public ::testing::WithParamInterface<CurvedRow> {};

TEST_P(KyrLiveBodyCheckerDeclaredCurve, OverAPlanarFace) {
  KyrListPtrKyrCellManifold rep = One(0);
  GetParam().declare(live_, rep);
  int code = -1;
  const std::string text = OutputOf([&] { code = Rule7(); });
  EXPECT_EQ(code, GetParam().code) << text;
  EXPECT_EQ(text.find(" are different from the ") != std::string::npos, GetParam().code != 0)
      << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrLiveBodyCheckerDeclaredCurve,
    ::testing::Values(CurvedRow{"Cylinder",
                                [](KyrLiveBodyOrx* live, KyrListPtrKyrCellManifold& rep) {
                                  live->CreateCylinderManifold()->Init(
                                      rep,
                                      KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)),
                                      2.0);
                                },
                                64},
                      CurvedRow{"Sphere",
                                [](KyrLiveBodyOrx* live, KyrListPtrKyrCellManifold& rep) {
                                  live->CreateSphereManifold()->Init(rep, KyrMathPoint(0, 0, 0),
                                                                     2.0);
                                },
                                64},
                      CurvedRow{"Cone",
                                [](KyrLiveBodyOrx* live, KyrListPtrKyrCellManifold& rep) {
                                  live->CreateConeManifold()->Init(rep, KyrMathAxis(), 0.3);
                                },
                                64},
                      CurvedRow{"TorusReportsNothing",
                                [](KyrLiveBodyOrx* live, KyrListPtrKyrCellManifold& rep) {
                                  live->CreateTorusManifold()->Init(rep, KyrMathAxis(), 5.0, 1.0);
                                },
                                0}),
    [](const ::testing::TestParamInfo<CurvedRow>& info) { return info.param.name; });

TEST_F(KyrLiveBodyCheckerRulesTest, Rule7_DatumsDeclareNoShape) {
  for (int face = 0; face < 6; ++face) Datum(face);
  EXPECT_EQ(OutputOf([&] { EXPECT_EQ(Rule7(), 0); }), "");
}

// A face of a bone fillet that the face analyzer does not take for a fillet warns only when the
// fillet's section is circular, and never fails the rule.
TEST_F(KyrLiveBodyCheckerRulesTest, Rule7_AFilletOverAPlanarFaceIsNotDetectedAsAFillet) {
  struct Row {
    KyrFilletSectionType section;
    bool warns;
  };
  auto* fillet = dynamic_cast<KyrBoneFillet*>(Fillet(0, 2.0));
  ASSERT_NE(fillet, nullptr);
  for (const Row& row : {Row{KyrFilletSectionCircular, true}, Row{KyrFilletSectionConic, false}}) {
    SCOPED_TRACE(row.warns);
    fillet->SetSectionType(row.section);
    int code = -1;
    const std::string text = OutputOf([&] { code = Rule7(); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text.find(" KO"), std::string::npos) << text;
    EXPECT_EQ(
        text.rfind("KyrLiveBodyChecker::CheckLiveBody, Rule 7 WARNING: the  KyrVqFace#", 0) == 0,
        row.warns)
        << text;
    EXPECT_EQ(text.find("from the KyrBoneFilletOrx#") != std::string::npos, row.warns) << text;
    EXPECT_EQ(text.find(" is not detected as a fillet \n") != std::string::npos, row.warns) << text;
  }
}

// The records of a variable bone fillet's local radii, on a fillet over a planar face of the
// cube: their count, their ratios and their redundant places. The places are intersection
// H-vertices of faces (1, 2) and (3, 4), or ratio H-vertices without reference.
struct LocalRadiiRow {
  const char* name;
  int corners;                      // intersection places, when not 0
  std::vector<double> ratios;       // ratio places otherwise
  std::vector<std::string> lines;   // expected in the output
  std::vector<std::string> absent;  // not in the output
  int code;
  /// Names the row in the test output.
  friend void PrintTo(const LocalRadiiRow& row, std::ostream* os) { *os << row.name; }
};

class KyrLiveBodyCheckerLocalRadii : public KyrLiveBodyCheckerRulesTest,
                                     public ::testing::WithParamInterface<LocalRadiiRow> {};

TEST_P(KyrLiveBodyCheckerLocalRadii, Rule7_ChecksTheRecordsOfAVariableFillet) {
  const LocalRadiiRow& row = GetParam();
  auto* fillet = dynamic_cast<KyrBoneFillet*>(Fillet(0, -1.0));
  ASSERT_NE(fillet, nullptr);
  std::vector<KyrHVertex*> places;
  for (int k = 0; k < row.corners; ++k) {
    KyrIntersectionHVertex* vertex = live_->CreateIntersectionHVertex();
    KyrListPtrKyrCellManifold lists[2] = {One(1 + 2 * k), One(2 + 2 * k)};
    ASSERT_EQ(vertex->SetContexts(2, lists), 0);
    places.push_back(vertex);
  }
  for (double value : row.ratios) {
    KyrRatioHVertex* vertex = live_->CreateRatioHVertex();
    ASSERT_EQ(vertex->SetRatio(value), 0);
    places.push_back(vertex);
  }
  double radius = 2.0;
  for (KyrHVertex* place : places) {
    ASSERT_NE(fillet->CreateLocalRadius(place, radius, nullptr, 0), nullptr);
    radius += 0.5;
  }
  ForgetOwedMembersMet();
  int code = -1;
  const std::string text = OutputOf([&] { code = Rule7(); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, row.code) << text;
  for (const std::string& line : row.lines)
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  for (const std::string& line : row.absent)
    EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
  // Every local radius has a place in the live body and an identifier of its own.
  EXPECT_EQ(text.find("Rule 7 KO, KyrManifoldLocalRadius"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Records, KyrLiveBodyCheckerLocalRadii,
    ::testing::Values(
        LocalRadiiRow{"OneRadius", 1, {}, {" has only one local radius.\n"}, {"redundant"}, 64},
        LocalRadiiRow{"TwoCorners", 2, {}, {}, {"has only one", "redundant"}, 0},
        LocalRadiiRow{"TwoRatiosApart",
                      0,
                      {0.5, 0.6},
                      {" does not have a reference HVertex.\n"},
                      {"redundant", "outside the range"},
                      0},
        LocalRadiiRow{"TwoRatiosAtOnePlace",
                      0,
                      {0.5, 0.5},
                      {"KO, redundant KyrRatioHVertex detected.  KyrHVertex #",
                       " are of similar type, context, and ratio.\n"},
                      {},
                      64},
        LocalRadiiRow{"RatioBeyondTheBone",
                      0,
                      {0.2, 1.5},
                      {" has a ratio that lies outside the range of 0 to 1.\n"},
                      {"redundant"},
                      64}),
    [](const auto& info) { return std::string(info.param.name); });

// The local-radius measure needs its inputs, and a fillet without local radii has none to
// measure.
TEST_F(KyrLiveBodyCheckerRulesTest, LocalFilletRadii_MissingInputsAndAFilletWithoutLocalRadii) {
  auto* fillet = dynamic_cast<KyrBoneFillet*>(Fillet(0, 2.0));
  KyrLiveBodyChecker checker(configuration_, nullptr);
  KyrLiveBodyChecker unconfigured(nullptr, nullptr);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::LocalRadii(checker, nullptr, fillet), 1);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::LocalRadii(checker, live_, nullptr), 1);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::LocalRadii(unconfigured, live_, fillet), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::LocalRadii(checker, live_, fillet), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 3);
}

// The local-radius measure on a bone fillet over the face y = 0 of the cube, between its
// supports z = 0 and z = 1: local radii at intersection H-vertices only are not measured; a
// ratio counted from an intersection H-vertex at the end x = 0 is placed along the bone, where
// the flat face has no circular section to measure (its normals are parallel): the step fails.
TEST_F(KyrLiveBodyCheckerRulesTest, LocalFilletRadii_PlacesTheRatiosAlongTheBone) {
  KyrBoneFillet* fillet = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold rep = One(2);
  KyrListPtrKyrCellManifold contexts[2] = {One(0), One(1)};
  fillet->Init(rep, contexts, -1.0);
  KyrIntersectionHVertex* corner = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold lists[2] = {One(4), contexts[0]};
  ASSERT_EQ(corner->SetContexts(2, lists), 0);
  KyrIntersectionHVertex* other = live_->CreateIntersectionHVertex();
  KyrListPtrKyrCellManifold otherLists[2] = {One(5), contexts[0]};
  ASSERT_EQ(other->SetContexts(2, otherLists), 0);
  ASSERT_NE(fillet->CreateLocalRadius(corner, 2.0, nullptr, 1), nullptr);
  ASSERT_NE(fillet->CreateLocalRadius(other, 3.0, nullptr, 2), nullptr);
  KyrLiveBodyChecker checker(configuration_, nullptr);
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::LocalRadii(checker, live_, fillet), 0);
            }),
            "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), before) << "no ratio: nothing measured";

  KyrRatioHVertex* ratio = live_->CreateRatioHVertex();
  ASSERT_EQ(ratio->SetParameters(nullptr, 0.5, 1, corner), 0);
  ASSERT_NE(fillet->CreateLocalRadius(ratio, 2.5, nullptr, 3), nullptr);
  int code = -1;
  const std::string text = OutputOf([&] {
    EXPECT_EQ(OwedMemberMetBy(
                  [&] { code = KyrLiveBodyCheckerRuleAccess::LocalRadii(checker, live_, fillet); }),
              "");
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(text.find("invalid local radius"), std::string::npos) << text;
}

// ---- The removal of the groups.

TEST_F(KyrLiveBodyCheckerRulesTest,
       RemoveLiveSHMAttributes_MovesAGroupOfAnUnknownLayerIntoTheContextualLayer) {
  static KyrCellManifoldGroupLayer outside("TestOutsideLayer", false, true);
  KyrCellManifoldGroupLayer* logo = KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer();
  KyrCellManifoldGroupLayer* contextual =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer();
  KyrListPtrKyrCellManifold kept = One(0);
  KyrCellManifoldGroup* logoGroup = live_->CreateCellManifoldGroup(kept, logo);
  ASSERT_NE(logoGroup, nullptr);
  KyrListPtrKyrCellManifold leaves = One(1);
  leaves.Append(One(2)[1]);
  KyrListValShort orientations;
  orientations.Append(1);
  orientations.Append(-1);
  KyrListPtrKyrCellManifold contexts = One(3);
  KyrListValShort sides;
  sides.Append(2);
  KyrCellManifoldGroup* moved =
      live_->CreateCellManifoldGroup(leaves, &orientations, contexts, &sides, &outside);
  ASSERT_NE(moved, nullptr);

  KyrLiveBodyChecker::RemoveLiveSHMAttributes(live_);
  KyrListPtrKyrCellManifoldGroup inLogo, inContextual, inOutside;
  live_->GetCellManifoldGroups(logo, inLogo);
  live_->GetCellManifoldGroups(contextual, inContextual);
  live_->GetCellManifoldGroups(&outside, inOutside);
  ASSERT_EQ(inLogo.Size(), 1);
  EXPECT_EQ(inLogo[1], logoGroup);
  EXPECT_EQ(inOutside.Size(), 0);
  ASSERT_EQ(inContextual.Size(), 1);
  KyrListPtrKyrCellManifold readLeaves;
  KyrListValShort readOrientations;
  inContextual[1]->GetLeaves(readLeaves, readOrientations);
  ASSERT_EQ(readLeaves.Size(), 2);
  EXPECT_EQ(readLeaves[2], leaves[2]);
  ASSERT_EQ(readOrientations.Size(), 2);
  EXPECT_EQ(readOrientations[2], -1);
  KyrListPtrKyrCellManifold readContexts;
  KyrListValShort readSides;
  inContextual[1]->GetContexts(readContexts, readSides);
  ASSERT_EQ(readContexts.Size(), 1);
  EXPECT_EQ(readContexts[1], contexts[1]);
  ASSERT_EQ(readSides.Size(), 1);
  EXPECT_EQ(readSides[1], 2);
}

// A group of an unknown layer made without orientations is recreated without them: the
// orientations go with the new group only when there is one per cell manifold.
TEST_F(KyrLiveBodyCheckerRulesTest,
       RemoveLiveSHMAttributes_AGroupWithoutOrientationsIsRecreatedWithoutThem) {
  static KyrCellManifoldGroupLayer outside("TestOutsideLayerBare", false, true);
  KyrCellManifoldGroupLayer* contextual =
      KyrCellManifoldGroupLayerCatalog::GetCellManifoldContextualGroupLayer();
  KyrListPtrKyrCellManifold leaves = One(1);
  leaves.Append(One(2)[1]);
  ASSERT_NE(live_->CreateCellManifoldGroup(leaves, &outside), nullptr);

  KyrLiveBodyChecker::RemoveLiveSHMAttributes(live_);
  KyrListPtrKyrCellManifoldGroup inContextual, inOutside;
  live_->GetCellManifoldGroups(contextual, inContextual);
  live_->GetCellManifoldGroups(&outside, inOutside);
  EXPECT_EQ(inOutside.Size(), 0);
  ASSERT_EQ(inContextual.Size(), 1);
  KyrListPtrKyrCellManifold readLeaves;
  KyrListValShort readOrientations;
  inContextual[1]->GetLeaves(readLeaves, readOrientations);
  ASSERT_EQ(readLeaves.Size(), 2);
  EXPECT_EQ(readLeaves[1], leaves[1]);
  EXPECT_EQ(readLeaves[2], leaves[2]);
  EXPECT_EQ(readOrientations.Size(), 0);
}

// ---- The pattern check's gates.

TEST_F(KyrLiveBodyCheckerRulesTest, PatternCheck_NullInputsAndANavigatorWithoutPattern) {
  KyrLiveBodyChecker checker(configuration_, nullptr);
  KyrCellManifoldPatternNavigator bare;
  const long before = KyrOrxnullHooks::Count();
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Pattern(checker, nullptr, &bare), 1);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Pattern(checker, live_, nullptr), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 2);
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Pattern(checker, live_, &bare), 1);
}

// A pattern of two instances on the cube: instance 0 is the reference itself (the bottom face,
// or the bottom edge along x), instance 1 its counterpart on top. The top face's plane and the
// top edge's line are the bottom ones moved up by one, so only that step makes the instance the
// image of the reference. The geometries are compared, not the cells' extents: a plane moved
// within itself, or a line along itself, is the same geometry.
struct PatternStepRow {
  const char* name;
  bool edges;
  KyrMathVector step;
  int result;
};
void PrintTo(const PatternStepRow& row, std::ostream* os) { *os << row.name; }

class KyrLiveBodyCheckerPatternStep : public KyrLiveBodyCheckerRulesTest,
                                      public ::testing::WithParamInterface<PatternStepRow> {
 protected:
  KyrCellManifoldGroup* Group(KyrCellManifold* leaf, KyrCellManifoldGroup* son,
                              KyrManifoldAttribute* attribute) {
    KyrCellManifoldGroupLayer* layer =
        KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer();
    KyrListPtrKyrCellManifold leaves;
    KyrListPtrKyrCellManifoldGroup sons;
    KyrCellManifoldGroup* group = nullptr;
    if (leaf) {
      leaves.Append(leaf);
      group = live_->CreateCellManifoldGroup(leaves, layer);
    } else {
      sons.Append(son);
      group = live_->CreateCellManifoldGroup(leaves, sons, layer);
    }
    EXPECT_NE(group, nullptr);
    if (group) group->SetManifoldAttribute(attribute);
    attribute->Release();
    return group;
  }
  KyrCellManifold* EdgeManifold(const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(brep_.Edge(from, to)->GetInterface()));
    return live_->CreateCellManifold(cells);
  }
};

TEST_P(KyrLiveBodyCheckerPatternStep, EveryInstanceGeometryIsTheMovedReference) {
  const PatternStepRow& row = GetParam();
  KyrCellManifold* bottom =
      row.edges ? EdgeManifold(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)) : One(0)[1];
  KyrCellManifold* top =
      row.edges ? EdgeManifold(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1)) : One(1)[1];
  ASSERT_TRUE(bottom && top);
  KyrListPtrKyrIOrxObject links;
  links.Append(bottom);
  auto* specification =
      new KyrPatternManifoldSpecificationAttribute(2, KyrMathTransformation::Translation(row.step),
                                                   nullptr, nullptr, nullptr, nullptr, links, 0);
  KyrCellManifoldGroup* first =
      Group(nullptr, Group(bottom, nullptr, new KyrPatternReferenceManifoldAttribute(bottom)),
            new KyrPatternManifoldAttribute(0));
  KyrCellManifoldGroup* second =
      Group(nullptr, Group(top, nullptr, new KyrPatternReferenceManifoldAttribute(bottom)),
            new KyrPatternManifoldAttribute(1));
  KyrListPtrKyrCellManifold none;
  KyrListPtrKyrCellManifoldGroup instances;
  instances.Append(first);
  instances.Append(second);
  KyrCellManifoldGroup* pattern = live_->CreateCellManifoldGroup(
      none, instances, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer());
  ASSERT_NE(pattern, nullptr);
  pattern->SetManifoldAttribute(specification);
  specification->Release();
  KyrTopData data(configuration_);
  KyrCellManifoldPatternNavigator navigator(data, live_, pattern);

  KyrLiveBodyChecker checker(configuration_, nullptr);
  const int objects = factory_.Size();
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrLiveBodyCheckerRuleAccess::Pattern(checker, live_, &navigator), row.result);
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(factory_.Size(), objects) << "the moved copies leave the factory";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KyrLiveBodyCheckerPatternStep,
    ::testing::Values(
        PatternStepRow{"FaceUpByOne", false, KyrMathVector(0, 0, 1), 0},
        PatternStepRow{"FaceUpByTwo", false, KyrMathVector(0, 0, 2), 1},
        PatternStepRow{"FaceAsideByOne", false, KyrMathVector(1, 0, 0), 1},
        PatternStepRow{"FaceUpByOneAndSlidInItsPlane", false, KyrMathVector(0.25, 0, 1), 0},
        PatternStepRow{"EdgeUpByOne", true, KyrMathVector(0, 0, 1), 0},
        PatternStepRow{"EdgeUpByOneAndALittleAside", true, KyrMathVector(0, 0.01, 1), 1},
        PatternStepRow{"EdgeUpByOneAndSlidAlongItsLine", true, KyrMathVector(0.25, 0, 1), 0},
        PatternStepRow{"EdgeUpByOneWithinTheResolution", true, KyrMathVector(0, 0.0004, 1), 0}));

}  // namespace

namespace {

// Rule 6: a datum represented by canonical faces. Over the cube's planar faces every face of a
// datum's cell manifold is named canonical; faces of one kind are not told apart by type.
TEST_F(KyrLiveBodyCheckerRulesTest, Rule6_ADatumOverPlanarFacesIsCanonical) {
  struct Row {
    const char* what;
    std::vector<int> faces;  // of the datum's one cell manifold
  };
  const Row rows[] = {{"one face", {0}}, {"two faces", {1, 2}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrListPtrKyrCell cells;
    for (int f : row.faces)
      cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(f)]->GetInterface()));
    KyrListPtrKyrCellManifold rep;
    rep.Append(live_->CreateCellManifold(cells));
    live_->CreateDatumManifold()->Init(rep);
    KyrLiveBodyChecker checker(configuration_, nullptr);
    int code = -1;
    const std::string text =
        OutputOf([&] { code = KyrLiveBodyCheckerRuleAccess::Rule6(checker, live_); });
    EXPECT_EQ(code, 32);
    // Each datum made so far is reported, every face of it.
    size_t canonical = 0;
    for (size_t at = text.find(" is canonical."); at != std::string::npos;
         at = text.find(" is canonical.", at + 1))
      ++canonical;
    EXPECT_GE(canonical, row.faces.size());
    EXPECT_NE(text.find("KyrLiveBodyChecker::CheckLiveBody, Rule 6 KO, the "), std::string::npos);
    EXPECT_EQ(text.find(" has not the same type as "), std::string::npos);
  }
}

}  // namespace

// ---- Rule 7 on a cylindrical face: a quarter of the cylinder of axis (5, 5, z) and radius 5,
// a face of the cube's body with a cell manifold of its own.

namespace {

class KyrLiveBodyCheckerOnACylinder : public KyrLiveBodyCheckerRulesTest {
 protected:
  void SetUp() override {
    KyrLiveBodyCheckerRulesTest::SetUp();
    cylinder_ = factory_.CreateCylinder(KyrMathPoint(5, 5, 0), KyrMathDirection(0, 0, 1), 5.0);
    KyrVqFace* face = KyrSimplifyMergeTesting::CylinderFace(factory_, brep_.Body(), cylinder_,
                                                            0.0, 1.5, 0.0, 1.0);
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
    rep_.Append(live_->CreateCellManifold(cells));
    KyrFaceAnalyzerImpl analyzer(configuration_, dynamic_cast<KyrFace*>(cells[1]), 0,
                                 brep_.BodyItf());
    double radius = 0.0;
    ASSERT_EQ(analyzer.IsCylindrical(origin_, axis_, radius, nullptr, nullptr, nullptr, nullptr),
              0);
    ASSERT_NEAR(radius, 5.0, 1e-9);
    axis_ = axis_ * (1.0 / axis_.Norm());
  }
  KyrCylinder* cylinder_ = nullptr;
  KyrListPtrKyrCellManifold rep_;
  KyrMathPoint origin_;
  KyrMathVector axis_;
};

// The declared cylinder agrees when its point lies on the face's axis, on either side of the
// face's own point (the far side at the angle pi included) and whichever way the axis runs; a
// parallel axis or another radius disagrees.
TEST_F(KyrLiveBodyCheckerOnACylinder, DeclaredCylinder_AgreesAlongTheAxisOnBothSides) {
  struct Row {
    const char* what;
    double along;    // offset of the declared point along the axis
    double across;   // offset of the declared point across the axis
    double direction;
    double radius;
    int code;
  };
  const Row rows[] = {
      {"the face's own point", 0.0, 0.0, 1.0, 5.0, 0},
      {"on the axis, the near side", -3.0, 0.0, 1.0, 5.0, 0},
      {"on the axis, the far side", 3.0, 0.0, 1.0, 5.0, 0},
      {"a parallel axis", 0.0, 0.5, 1.0, 5.0, 64},
      {"another radius", 0.0, 0.0, 1.0, 6.0, 64},
      {"on the axis, the far side, axis reversed", 3.0, 0.0, -1.0, 5.0, 0},
  };
  const KyrMathVector across(1, 0, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrCylinderManifold* declared = live_->CreateCylinderManifold();
    const KyrMathPoint point = origin_ + axis_ * row.along + across * row.across;
    const KyrMathVector direction = axis_ * row.direction;
    declared->Init(rep_, KyrMathLine(point, KyrMathDirection(direction.GetX(), direction.GetY(),
                                                             direction.GetZ())),
                   row.radius);
    int code = -1;
    const std::string text = OutputOf([&] { code = Rule7(); });
    EXPECT_EQ(code, row.code) << text;
    EXPECT_EQ(text.find(" are different from the ") != std::string::npos, row.code != 0) << text;
    live_->Remove(declared);
  }
}

// A constant-radius bone fillet over the face: the radius 5 agrees; 6 differs by more than the
// merge and the length tolerances and fails with the "is equal to" line.
TEST_F(KyrLiveBodyCheckerOnACylinder, ConstantRadiusFillet_AgreesOnlyWithTheFacesRadius) {
  struct Row {
    double radius;
    int code;
  };
  for (const Row& row : {Row{5.0, 0}, Row{6.0, 64}, Row{5.0, 0}}) {
    SCOPED_TRACE(row.radius);
    KyrBoneFillet* fillet = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold contexts[2];
    fillet->Init(rep_, contexts, row.radius);
    int code = -1;
    const std::string text = OutputOf([&] { code = Rule7(); });
    EXPECT_EQ(code, row.code) << text;
    EXPECT_EQ(text.find(" is equal to ") != std::string::npos, row.code != 0) << text;
    EXPECT_EQ(text.find(" is not detected as a fillet "), std::string::npos) << text;
    live_->Remove(fillet);
  }
}

// The faces of a bone fillet whose value is a chord length (radius type 1), or of a tritangent
// one, are compared neither by radius nor by shape: with a value of 6 over the face of radius 5,
// and a plane declared over the fillet's own cell manifold, nothing is reported.
TEST_F(KyrLiveBodyCheckerOnACylinder, ChordLengthOrTritangentFillet_FacesNotCompared) {
  struct Row {
    const char* what;
    int radiusType;
    KyrFilletType type;
    int code;
  };
  const Row rows[] = {
      {"a radius, bitangent", 0, KyrFilletTypeBitangent, 64},
      {"a chord length", 1, KyrFilletTypeBitangent, 0},
      {"a tritangent fillet", 0, KyrFilletTypeTritangent, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrBoneFillet* fillet = live_->CreateBoneFillet();
    KyrListPtrKyrCellManifold contexts[2];
    fillet->Init(rep_, contexts, 6.0);
    fillet->SetRadiusType(static_cast<KyrFilletRadiusType>(row.radiusType));
    auto* orx = dynamic_cast<KyrBoneFilletOrx*>(static_cast<KyrIOrxObject*>(fillet)->GetImpl());
    ASSERT_NE(orx, nullptr);
    orx->SetFilletType(row.type);
    int code = -1;
    const std::string text = OutputOf([&] { code = Rule7(); });
    EXPECT_EQ(code, row.code) << text;
    EXPECT_EQ(text.find(" is equal to ") != std::string::npos, row.code != 0) << text;
    live_->Remove(fillet);
  }
}

}  // namespace

namespace {

// A cone of half angle 0.3 under a face of the cube's body with a cell manifold of its own,
// declared with the face's cone angle (the analyzer's, from the base plane), with its complement
// (the advice of an old representation follows the KO line) or with another angle (the KO line
// alone).
TEST_F(KyrLiveBodyCheckerRulesTest, Rule7_ADeclaredConeByItsHalfAngle) {
  KyrCone* cone =
      factory_.CreateCone(KyrMathPoint(5, 5, 0), KyrMathDirection(0, 0, 1), 2.0, 0.3);
  ASSERT_NE(cone, nullptr);
  KyrVqFace* face =
      KyrSimplifyMergeTesting::CylinderFace(factory_, brep_.Body(), cone, 0.0, 1.5, 0.0, 1.0);
  KyrListPtrKyrCell cells;
  cells.Append(dynamic_cast<KyrCell*>(face->GetInterface()));
  KyrListPtrKyrCellManifold rep;
  rep.Append(live_->CreateCellManifold(cells));
  KyrFaceAnalyzerImpl analyzer(configuration_, dynamic_cast<KyrFace*>(cells[1]), 0,
                               brep_.BodyItf());
  KyrMathPoint apex;
  KyrMathVector axis;
  double half = 0.0;
  ASSERT_EQ(analyzer.IsConical(apex, axis, half, nullptr, nullptr, nullptr, nullptr), 0);
  ASSERT_NEAR(half, M_PI / 2.0 - 0.3, 1e-9) << "read from the base plane";
  struct Row {
    const char* what;
    double angle;
    int code;
    bool advice;
  };
  const Row rows[] = {
      {"the face's half angle", half, 0, false},
      {"its complement", M_PI / 2.0 - half, 64, true},
      {"another angle", half + 0.2, 64, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrMathAxis system;
    const KyrMathVector unit = axis * (1.0 / axis.Norm());
    const KyrMathVector first =
        std::fabs(unit.GetX()) < 0.9 ? KyrMathVector(1, 0, 0) : KyrMathVector(0, 1, 0);
    system.Set(apex, first, unit.Cross(first), unit);
    KyrConeManifold* declared = live_->CreateConeManifold();
    declared->Init(rep, system, row.angle);
    int code = -1;
    const std::string text = OutputOf([&] { code = Rule7(); });
    EXPECT_EQ(code, row.code) << text;
    EXPECT_EQ(text.find(" are different from the ") != std::string::npos, row.code != 0) << text;
    EXPECT_EQ(text.find("Advice: The DRep is probably a wrong old DRep.") != std::string::npos,
              row.advice)
        << text;
    live_->Remove(declared);
  }
}

}  // namespace

namespace {

// Rule 6 with a face of a torus, which none of the canonical queries takes: a datum over it alone
// passes; a datum whose first face is the torus face and whose second is a planar face of the
// cube names the planar face canonical and of another type than the first.
TEST_F(KyrLiveBodyCheckerRulesTest, Rule6_AFreeFormFirstFaceThenAPlanarOne) {
  KyrTorus* torus =
      factory_.CreateTorus(KyrMathPoint(5, 5, 0), KyrMathDirection(0, 0, 1), 3.0, 1.0);
  ASSERT_NE(torus, nullptr);
  KyrVqFace* toric =
      KyrSimplifyMergeTesting::CylinderFace(factory_, brep_.Body(), torus, 0.0, 1.0, 0.0, 1.0);
  // A cell manifold gathers cells of one domain: the torus face joins the cube's shell.
  solid_.shells[0]->AddFace(toric, KyrSubdBooleanTrue);
  auto* toricCell = dynamic_cast<KyrCell*>(toric->GetInterface());
  auto* planarCell = dynamic_cast<KyrCell*>(solid_.faces[0]->GetInterface());
  struct Row {
    const char* what;
    std::vector<KyrCell*> cells;
    int code;
    int canonical;  // "is canonical." lines
    bool otherType;
  };
  const Row rows[] = {
      {"the torus face, then a planar one", {toricCell, planarCell}, 32, 1, true},
      {"the torus face alone", {toricCell}, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrListPtrKyrCell cells;
    for (KyrCell* cell : row.cells) cells.Append(cell);
    KyrListPtrKyrCellManifold rep;
    KyrCellManifold* manifold = live_->CreateCellManifold(cells);
    ASSERT_NE(manifold, nullptr);
    rep.Append(manifold);
    KyrDatumManifold* datum = live_->CreateDatumManifold();
    datum->Init(rep);
    KyrLiveBodyChecker checker(configuration_, nullptr);
    int code = -1;
    const std::string text =
        OutputOf([&] { code = KyrLiveBodyCheckerRuleAccess::Rule6(checker, live_); });
    EXPECT_EQ(code, row.code) << text;
    int canonical = 0;
    for (size_t at = text.find(" is canonical."); at != std::string::npos;
         at = text.find(" is canonical.", at + 1))
      ++canonical;
    EXPECT_EQ(canonical, row.canonical) << text;
    EXPECT_EQ(text.find(" has not the same type as ") != std::string::npos, row.otherType) << text;
    live_->Remove(datum);
    live_->Remove(manifold);
  }
}

}  // namespace
