// The cut places of a scar closed by an intersection edge and its partner: a place that one of
// the two holds and the other lacks is deposited on the other, so that the class cut finds the
// same cutting vertices on both; several cuts at one place are made one.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "subdivision/edges/KyrSubdEdgeTestSession.h"
#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// One cutting vertex of the fixture: on which edge, where along it (0 to 1), and which model
// vertex it stands for (two entries of one name share it).
struct Cut {
  bool onPartner;
  double at;
  const char* vertex;
};

struct Row {
  const char* name;
  std::vector<Cut> cuts;
  int answer;          // of FindClosedScarCuts
  int places;          // cutting vertices of each edge after the treatment
  std::vector<double> kept;  // where the array's vertices lie after the treatment, in order
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The partner and the closing edge run along the side y = 0 of the unit square z = 0, both
// occurrences of its model edge, on its support.
class KyrSubdClosedScarCutTest : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    KyrVqFace* face =
        brep_.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    side_ = KyrTestBrep::Loops(face)[0]->GetFirstEdge();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    SetFactory(nullptr);
  }

  // An intersection edge of the side's model edge, on its support, between its extremities.
  KyrSubdIntersectionEdge* Along() {
    auto* edge = new KyrSubdIntersectionEdge(side_->GetSupportCurve(),
                                             side_->GetStart()->GetPOEC(),
                                             side_->GetEnd()->GetPOEC());
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    side_->GetVqEdge()->LinkOccurence(edge);
    return edge;
  }
  // A cutting vertex of `edge` at `at` of the side, standing for `model`.
  KyrSubdIntersectionVertex* CutAt(KyrSubdEdge* edge, double at, KyrVqVertex* model) {
    KyrCrvLimits limits;
    EXPECT_NE(side_->GetCurveAndLimits(&limits), nullptr);
    const double low = limits.GetLow().GetParam(), high = limits.GetHigh().GetParam();
    KyrSubdIntersectionVertex* vertex =
        edge->CreateAndLinkIV(&factory_, nullptr, KyrCrvParam(low + at * (high - low)));
    model->LinkOccurence(vertex);
    return vertex;
  }
  // Takes the fixture's edges and their cutting vertices out of the model before the session
  // that owns them closes: the model cells would later free them a second time.
  static void Forget(std::initializer_list<KyrSubdIntersectionEdge*> edges) {
    for (KyrSubdIntersectionEdge* edge : edges) {
      KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
      for (int i = 0; contents && i < contents->GetCount(); ++i)
        if (KyrVqCell* model = (*contents)[i]->GetClass())
          model->RemoveOccurence((*contents)[i], 0);
      if (KyrVqCell* model = edge->GetClass()) model->RemoveOccurence(edge, 0);
    }
  }
  // The x of the cutting vertices of `edge`, with their model vertices.
  static std::vector<std::pair<double, KyrVqVertex*>> CutsOf(KyrSubdEdge* edge) {
    std::vector<std::pair<double, KyrVqVertex*>> cuts;
    KyrSubdArrayOccurenceP* contents = edge->GetLowerDimContents();
    for (int i = 0; contents && i < contents->GetCount(); ++i) {
      auto* vertex = (*contents)[i]->CastToIntersectionVertex();
      if (vertex && KyrSubdOccurence::IsLive(vertex))
        cuts.emplace_back(vertex->GetPOEC()->GetMathPoint().GetX(),
                          dynamic_cast<KyrVqVertex*>(vertex->GetClass()));
    }
    return cuts;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdBoundingEdge* side_ = nullptr;
};

// Both edges end with one cutting vertex per place, of one model vertex at one point; the
// array holds the partner's, in its order. Two vertices at one point stand for one place: the
// later model vertex is merged into the first's.
TEST_P(KyrSubdClosedScarCutTest, BothEdgesHoldTheSamePlaces) {
  const Row& row = GetParam();
  RunInConfiguredSession([&] {
    KyrSubdIntersectionEdge* partner = Along();
    KyrSubdIntersectionEdge* closing = Along();
    partner->SetInter(closing);
    closing->SetInter(partner);
    std::vector<std::pair<std::string, KyrVqVertex*>> models;
    for (const Cut& cut : row.cuts) {
      KyrVqVertex* model = nullptr;
      for (auto& [name, known] : models)
        if (name == cut.vertex) model = known;
      if (!model) {
        // A model vertex of its own for each name, beside the side.
        model = brep_.Vertex(KyrMathPoint(cut.at, 0.001 * (1 + models.size()), 0));
        models.emplace_back(cut.vertex, model);
      }
      CutAt(cut.onPartner ? partner : closing, cut.at, model);
    }

    KyrSubdArrayIntersectionVertexP cuts;
    EXPECT_EQ(partner->FindClosedScarCuts(&cuts), row.answer);
    if (cuts.GetCount() > 1) partner->TreatClosedScarCuts(&cuts);
    EXPECT_TRUE(NoOwedMemberMet());

    EXPECT_EQ(cuts.GetCount(), static_cast<int>(row.kept.size()));
    for (int i = 0; i < cuts.GetCount(); ++i)
      EXPECT_NEAR(cuts[i]->GetPOEC()->GetMathPoint().GetX(), row.kept[i], 1e-9);
    const auto onPartner = CutsOf(partner), onClosing = CutsOf(closing);
    EXPECT_EQ(static_cast<int>(onPartner.size()), row.places);
    EXPECT_EQ(static_cast<int>(onClosing.size()), row.places);
    for (const auto& [x, model] : onPartner) {
      bool matched = false;
      for (const auto& [y, other] : onClosing) matched |= other == model && std::abs(x - y) < 1e-9;
      EXPECT_TRUE(matched) << "the closing edge holds the partner's place at x = " << x;
    }
    // The partner's vertices and the deposited ones are twins.
    for (int i = 0; i < cuts.GetCount(); ++i) {
      KyrSubdVertex* twin = cuts[i]->GetTwin();
      if (!twin) continue;
      EXPECT_EQ(twin->GetClass(), cuts[i]->GetClass());
    }
    // Of the model vertices at one place, one is left with occurrences of the two edges.
    if (row.places == 1 && models.size() == 2 && onPartner.size() == 1 && onClosing.size() == 1) {
      EXPECT_EQ(onPartner[0].second, onClosing[0].second);
    }
    Forget({partner, closing});
  });
}

INSTANTIATE_TEST_SUITE_P(
    Places, KyrSubdClosedScarCutTest,
    ::testing::Values(
        Row{"NoCut", {}, -1, 0, {}},
        Row{"OnThePartnerOnly", {{true, 0.5, "a"}}, 1, 1, {0.5}},
        Row{"OnTheClosingEdgeOnly", {{false, 0.5, "a"}}, 1, 1, {0.5}},
        Row{"OnBothAlready", {{true, 0.5, "a"}, {false, 0.5, "a"}}, 1, 1, {0.5}},
        Row{"OnePlaceEachSide", {{true, 0.75, "a"}, {false, 0.25, "b"}}, 1, 2, {0.25, 0.75}},
        Row{"TwoVerticesAtOnePoint", {{true, 0.5, "a"}, {true, 0.5, "b"}}, 1, 1, {0.5}},
        Row{"TwoPlaces", {{true, 0.25, "a"}, {true, 0.75, "b"}}, 1, 2, {0.25, 0.75}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// The partner must have a live partner of its own; the array is required.
TEST_F(KyrSubdClosedScarCutTest, Refusals) {
  RunInConfiguredSession([&] {
    KyrSubdIntersectionEdge* partner = Along();
    KyrSubdArrayIntersectionVertexP cuts;
    EXPECT_EQ(KyrSubdTest::CodeOf([&] { partner->FindClosedScarCuts(&cuts); }), 0x2000du);
    KyrSubdIntersectionEdge* closing = Along();
    partner->SetInter(closing);
    EXPECT_EQ(KyrSubdTest::CodeOf([&] { partner->FindClosedScarCuts(nullptr); }), 0x2000du);
    EXPECT_EQ(KyrSubdTest::CodeOf([&] { partner->TreatClosedScarCuts(nullptr); }), 0x2000du);
    Forget({partner, closing});
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
