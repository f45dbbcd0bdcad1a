// The logo candidate search on bodies the booleans make: a small boss united on a plate, or a
// small pocket cut into it, is found as one candidate standing on the plate's top, by the first
// pass (when only the feature's faces are small enough to be logo faces) or by the second (when
// every face of the part is, and the feature is a group set on the larger top).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrCellManifoldsManager.h"
#include "KyrCellManifoldsManagerImpl.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFeatureAgentFactories.h"
#include "KyrGMLiveLogoUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLogoManifoldAttribute.h"
#include "KyrLogoRecognizer.h"
#include "KyrMakeCylinder.h"
#include "KyrMathBox.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "live/KyrCellManifold.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "live/KyrGMLiveLogoCandidate.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {

constexpr double kEps = 1e-9;
// Face boxes may be padded; the faces told apart here lie whole units apart.
constexpr double kBoxPad = 0.1;

struct Case {
  const char* name;
  // The tool united with (or cut from) the plate [0, 10] x [0, 10] x [0, 2]; it stands within
  // [3, 7] x [3, 7] and crosses the plate's top.
  std::function<KyrBody*(KyrGeoFactory&)> tool;
  bool unite;
  double maximumSize;    // the recognizer's largest logo extent
  double maximumHeight;  // the recognizer's largest logo height (its default is 5)
  int groups;            // logo groups the manager's run makes: 0 when the feature is too high
  int logoFaces;         // faces of the feature
  int borderEdges;       // edges of its border on the top
  // The mean of the border's end points (each border edge gives its start and end).
  double originX, originY;
  // What still goes wrong on the manager's road for this row, empty when it passes; a listed
  // row that starts passing fails, so that the list stays true.
  const char* groupFault;
  // How far the boss stands above the top, or the pocket sinks below it.
  double featureHeight;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KyrLogoCandidateRoadTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  }
  void TearDown() override {
    configuration_->Release();
    ForgetOwedMembersMet();
  }
  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_P(KyrLogoCandidateRoadTest, TheFeatureIsOneCandidateOnTheTop) {
  const Case& c = GetParam();
  KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  KyrBody* tool = c.tool(factory_);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(tool, nullptr);
  plate->Freeze();
  tool->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part =
      c.unite ? toolbox.Union(plate, tool, nullptr) : toolbox.Diff(plate, tool, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();

  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  KyrListPtrKyrFace faces, feature;
  KyrFace* top = nullptr;
  for (KyrCell* cell : cells) {
    auto* face = static_cast<KyrFace*>(cell);
    faces.Append(face);
    const KyrMathBox* box = face->Get3DBoundingBox();
    ASSERT_NE(box, nullptr);
    const KyrMathPoint low = box->GetLow(), high = box->GetHigh();
    const bool inside = low.GetX() >= 3 - kBoxPad && high.GetX() <= 7 + kBoxPad &&
                        low.GetY() >= 3 - kBoxPad && high.GetY() <= 7 + kBoxPad;
    if (inside) feature.Append(face);
    if (!inside && std::fabs(low.GetZ() - 2) < kBoxPad && std::fabs(high.GetZ() - 2) < kBoxPad)
      top = face;
  }
  ASSERT_EQ(feature.Size(), c.logoFaces);
  ASSERT_NE(top, nullptr);

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  ASSERT_NE(manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
  auto* logo = new KyrLogoRecognizer;
  KyrDeclarativeManifoldAgent* held = logo;
  ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
  logo->SetMaximumSize(c.maximumSize);
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = logo->RecognizeLogoCandidates(faces); }), "");
  ASSERT_EQ(code, 0);

  KyrListPtrOf<KyrGMLiveLogoCandidate> candidates;
  logo->GetCandidates().GetLogoCandidates(candidates);
  ASSERT_EQ(candidates.Size(), 1);
  KyrGMLiveLogoCandidate* candidate = candidates[1];
  KyrListPtrKyrFace rep, support;
  candidate->GetRep(rep);
  candidate->GetSupport(support);
  EXPECT_EQ(rep.Size(), c.logoFaces);
  for (KyrFace* face : feature) EXPECT_NE(rep.Locate(face), 0) << "a feature face is no logo face";
  ASSERT_EQ(support.Size(), 1);
  EXPECT_EQ(support[1], top);

  KyrListPtrKyrEdge border;
  candidate->GetBorderEdges(border);
  EXPECT_EQ(border.Size(), c.borderEdges);
  KyrListPtrKyrEdge topEdges;
  KyrGMTessformUtilities::GetBorders(top, topEdges);
  for (KyrEdge* edge : border) EXPECT_NE(topEdges.Locate(edge), 0) << "a border edge off the top";
  // The axis stands on the top at the mean of the border's ends, along the top's normal.
  const KyrMathLine& axis = candidate->GetAxis();
  EXPECT_NEAR(axis.GetOrigin().GetX(), c.originX, kEps);
  EXPECT_NEAR(axis.GetOrigin().GetY(), c.originY, kEps);
  EXPECT_NEAR(axis.GetOrigin().GetZ(), 2, kEps);
  EXPECT_NEAR(std::fabs(axis.GetDirection().GetZ()), 1, kEps);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The candidate's measures, as the group builder takes them: its size is the diagonal of the box
// of its border projected across the axis (the tool's square, or the circle's square box, 4 by
// 4), its height how far the feature stands above the top (a boss) or sinks below it (a pocket).
TEST_P(KyrLogoCandidateRoadTest, SizeAndHeight_AreTheBordersExtentAndTheFeaturesHeight) {
  const Case& c = GetParam();
  KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  KyrBody* tool = c.tool(factory_);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(tool, nullptr);
  plate->Freeze();
  tool->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part =
      c.unite ? toolbox.Union(plate, tool, nullptr) : toolbox.Diff(plate, tool, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();
  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  KyrListPtrKyrFace faces;
  for (KyrCell* cell : cells) faces.Append(static_cast<KyrFace*>(cell));

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  ASSERT_NE(manager.GetCMManagerImpl()->CreateLiveBodyWithDRepOptions(), nullptr);
  auto* logo = new KyrLogoRecognizer;
  KyrDeclarativeManifoldAgent* held = logo;
  ASSERT_EQ(manager.GetCMManagerImpl()->AddAgent(held), 0);
  logo->SetMaximumSize(c.maximumSize);
  ASSERT_EQ(logo->RecognizeLogoCandidates(faces), 0);
  KyrListPtrOf<KyrGMLiveLogoCandidate> candidates;
  logo->GetCandidates().GetLogoCandidates(candidates);
  ASSERT_EQ(candidates.Size(), 1);
  KyrListPtrKyrFace rep, support;
  candidates[1]->GetRep(rep);
  candidates[1]->GetSupport(support);

  KyrGMLiveLogoUtilities utilities(configuration_);
  double size = -1, height = -1;
  bool measured = false;
  EXPECT_EQ(OwedMemberMetBy([&] {
              measured = utilities.GetCandidateSizeAndHeight(part, rep, support, size, height);
            }),
            "");
  ASSERT_TRUE(measured);
  EXPECT_NEAR(size, 4 * std::sqrt(2.0), kEps);
  EXPECT_NEAR(height, c.featureHeight, kEps);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

// The agent run by the manager, as a caller makes the part live: the feature becomes one group
// of the logo layer carrying a logo attribute over the feature's faces, on the top's cell
// manifold, with the logo colour on its faces.
TEST_P(KyrLogoCandidateRoadTest, TheManagersRunMakesOneLogoGroup) {
  const Case& c = GetParam();
  KyrBody* plate = KyrMakeBox(factory_, KyrMathPoint(0, 0, 0), KyrMathPoint(10, 10, 2));
  KyrBody* tool = c.tool(factory_);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(tool, nullptr);
  plate->Freeze();
  tool->Freeze();
  KyrTopData data(configuration_, nullptr);
  KyrTopologicalOperator toolbox(&factory_, &data, nullptr, nullptr);
  KyrBody* part =
      c.unite ? toolbox.Union(plate, tool, nullptr) : toolbox.Diff(plate, tool, nullptr);
  ASSERT_NE(part, nullptr);
  part->Freeze();
  KyrListPtrKyrCell cells;
  part->GetAllCells(cells, 2);
  KyrListPtrKyrFace feature;
  KyrFace* top = nullptr;
  for (KyrCell* cell : cells) {
    auto* face = static_cast<KyrFace*>(cell);
    const KyrMathBox* box = face->Get3DBoundingBox();
    ASSERT_NE(box, nullptr);
    const KyrMathPoint low = box->GetLow(), high = box->GetHigh();
    const bool inside = low.GetX() >= 3 - kBoxPad && high.GetX() <= 7 + kBoxPad &&
                        low.GetY() >= 3 - kBoxPad && high.GetY() <= 7 + kBoxPad;
    if (inside) feature.Append(face);
    if (!inside && std::fabs(low.GetZ() - 2) < kBoxPad && std::fabs(high.GetZ() - 2) < kBoxPad)
      top = face;
  }
  ASSERT_EQ(feature.Size(), c.logoFaces);
  ASSERT_NE(top, nullptr);

  KyrCellManifoldsManager manager(&factory_, configuration_, part);
  KyrDeclarativeManifoldAgent* agent = KyrCreateLogoRecognizer();
  ASSERT_NE(agent, nullptr);
  agent->GetAsLogoRecognizer()->SetMaximumSize(c.maximumSize);
  agent->GetAsLogoRecognizer()->SetMaximumHeight(c.maximumHeight);
  ASSERT_EQ(manager.AddAgent(agent), 0);
  long code = -1;
  EXPECT_EQ(OwedMemberMetBy([&] { code = manager.CreateImageManifolds(nullptr); }), "");
  ASSERT_EQ(code, 0);
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(part);
  ASSERT_NE(live, nullptr);

  KyrListPtrKyrCellManifoldGroup groups;
  live->GetCellManifoldGroups(KyrCellManifoldGroupLayerCatalog::GetCellManifoldLogoLayer(), groups);
  if (*c.groupFault) {
    EXPECT_NE(groups.Size(), c.groups)
        << "passes now: take it off the known faults (" << c.groupFault << ")";
    GTEST_SKIP() << c.groupFault << " (" << groups.Size() << " groups)";
  }
  ASSERT_EQ(groups.Size(), c.groups);
  if (c.groups == 0) return;
  KyrManifoldAttribute* attribute = groups[1]->GetManifoldAttribute();
  KyrLogoManifoldAttribute* logo = attribute ? attribute->GetAsLogoManifoldAttribute() : nullptr;
  ASSERT_NE(logo, nullptr);
  KyrListPtrKyrCellManifold leaves, logoManifolds, supportManifolds;
  groups[1]->GetAllLeaves(leaves);
  logo->GetLogoManifolds(logoManifolds);
  logo->GetSupportManifolds(supportManifolds);
  EXPECT_EQ(logoManifolds.Size(), leaves.Size());
  for (KyrCellManifold* manifold : leaves) EXPECT_NE(logoManifolds.Locate(manifold), 0);
  KyrListPtrKyrFace logoFaces, supportFaces;
  KyrGMTessformUtilities::GetFaces(logoManifolds, logoFaces);
  KyrGMTessformUtilities::GetFaces(supportManifolds, supportFaces);
  logoFaces.RemoveDuplicates();
  EXPECT_EQ(logoFaces.Size(), c.logoFaces);
  for (KyrFace* face : feature) {
    EXPECT_NE(logoFaces.Locate(face), 0) << "a feature face is not in the logo";
    int red = 0, green = 0, blue = 0;
    ASSERT_TRUE(face->GetImpl() && face->GetImpl()->GetColor(red, green, blue));
    EXPECT_EQ(red * 10000 + green * 100 + blue, 141310) << "not the logo colour";
  }
  EXPECT_NE(supportFaces.Locate(top), 0) << "the top is not the logo's support";
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
}

KyrBody* SquareBoss(KyrGeoFactory& f) {
  return KyrMakeBox(f, KyrMathPoint(3, 3, 1), KyrMathPoint(7, 7, 5));
}
KyrBody* SquarePocket(KyrGeoFactory& f) {
  return KyrMakeBox(f, KyrMathPoint(3, 3, 1), KyrMathPoint(7, 7, 3));
}
KyrBody* RoundBoss(KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, 1), 2, 4); }
KyrBody* RoundPocket(KyrGeoFactory& f) { return KyrMakeCylinder(f, KyrMathPoint(5, 5, 1), 2, 2); }

// The square border's eight ends average at the middle of the square; the round border is one
// closed edge whose two ends are its one vertex on the circle.
INSTANTIATE_TEST_SUITE_P(
    BooleanMadePlates, KyrLogoCandidateRoadTest,
    ::testing::Values(
        Case{"SquareBoss_SecondPass", SquareBoss, true, 100.0, 5.0, 1, 5, 4, 5, 5, "", 3},
        Case{"SquareBoss_FirstPass", SquareBoss, true, 8.0, 5.0, 1, 5, 4, 5, 5, "", 3},
        Case{"SquarePocket_SecondPass", SquarePocket, false, 100.0, 5.0, 1, 5, 4, 5, 5, "", 1},
        Case{"SquarePocket_FirstPass", SquarePocket, false, 8.0, 5.0, 1, 5, 4, 5, 5, "", 1},
        // The boss stands 3 above the top and the pocket goes 1 deep: a smaller height limit
        // refuses them, a limit at their height keeps them.
        Case{"SquareBoss_TooHigh", SquareBoss, true, 100.0, 2.9, 0, 5, 4, 5, 5, "", 3},
        Case{"SquareBoss_AtTheLimit", SquareBoss, true, 100.0, 3.0, 1, 5, 4, 5, 5, "", 3},
        Case{"SquarePocket_TooDeep", SquarePocket, false, 100.0, 0.9, 0, 5, 4, 5, 5, "", 1},
        Case{"SquarePocket_AtTheLimit", SquarePocket, false, 100.0, 1.0, 1, 5, 4, 5, 5, "", 1},
        Case{"RoundBoss_SecondPass", RoundBoss, true, 100.0, 5.0, 1, 2, 1, 7, 5, "", 3},
        Case{"RoundBoss_FirstPass", RoundBoss, true, 8.0, 5.0, 1, 2, 1, 7, 5, "", 3},
        // The round boss stands 3 above the top as well.
        Case{"RoundBoss_TooHigh", RoundBoss, true, 100.0, 2.9, 0, 2, 1, 7, 5, "", 3},
        Case{"RoundBoss_AtTheLimit", RoundBoss, true, 100.0, 3.0, 1, 2, 1, 7, 5, "", 3},
        // The round pocket sinks 1 below the top: its wall and its floor.
        Case{"RoundPocket_SecondPass", RoundPocket, false, 100.0, 5.0, 1, 2, 1, 7, 5, "", 1},
        Case{"RoundPocket_FirstPass", RoundPocket, false, 8.0, 5.0, 1, 2, 1, 7, 5, "", 1},
        Case{"RoundPocket_TooDeep", RoundPocket, false, 100.0, 0.9, 0, 2, 1, 7, 5, "", 1},
        Case{"RoundPocket_AtTheLimit", RoundPocket, false, 100.0, 1.0, 1, 2, 1, 7, 5, "", 1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
