// The position of an intersection skin against a disconnector, read from its scar edges: the
// positions the 3D disconnection left on them, restricted to model edges, extended over the
// skins that share twin-less edge curves, or the sides of the skin along the wires of a wire
// body.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPropagatePositionIntError.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqWire.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned int kAbort = 0x2000d;
constexpr KyrSubdPosition O = KyrSubdPositionOut;
constexpr KyrSubdPosition I = KyrSubdPositionIn;
constexpr KyrSubdPosition U = KyrSubdPositionUnknown;
constexpr KyrSubdPosition B = KyrSubdPositionBoundary;
constexpr KyrSubdPosition N = KyrSubdPositionUnset;
constexpr KyrSubdPosition X = KyrSubdPositionIncompatible;

std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqFace* face) {
  std::vector<KyrSubdBoundingEdge*> edges;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face))
    for (KyrSubdBoundingEdge* e : KyrTestModel::ChainOf(loop)) edges.push_back(e);
  return edges;
}

// The error code of `work` and whether it was the propagation error.
struct Outcome {
  unsigned int code = 0;
  bool propagation = false;
};
template <class Work>
Outcome RunStep(Work&& work) {
  Outcome outcome;
  try {
    work();
  } catch (KyrSubdPropagatePositionIntError& error) {
    outcome.code = error.GetId();
    outcome.propagation = true;
  } catch (KyrSubdInternalError& error) {
    outcome.code = error.GetId();
  }
  return outcome;
}

class KyrSubdSkinDisconnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    cube_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  }
  void TearDown() override {
    for (KyrSubdIntersectionSkin* skin : {&skin_, &other_}) skin->GetScar().Reset();
    for (KyrSubdEdgeCurve* curve : twinned_) {
      if (curve->GetTwinData()) curve->SetShared(nullptr);
      curve->CleanTwin(KyrSubdBooleanFalse);
    }
    KyrSubdSettingsHooks::Reset();
  }

  // Edge `i` of face `f` as a scar edge of `skin` holding `position`; `real` says whether the
  // disconnection found its twin.
  KyrSubdEdgeCurve* Scar(KyrSubdIntersectionSkin& skin, int f, int i, KyrSubdPosition position,
                         int real = 1) {
    KyrSubdEdgeCurve* curve = Twin(f, i, real);
    curve->SetPositionVs3DDisconnector(position);
    skin.GetScar().Add(curve);
    return curve;
  }
  KyrSubdEdgeCurve* Twin(int f, int i, int real) {
    KyrSubdEdgeCurve* curve = EdgesOf(cube_.faces[f])[i]->CastToEdgeCurve();
    curve->BecomeTwin(real);
    twinned_.push_back(curve);
    return curve;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid cube_;
  KyrSubdIntersectionSkin skin_;
  KyrSubdIntersectionSkin other_;
  std::vector<KyrSubdEdgeCurve*> twinned_;
};

// ---- Against the 3D disconnector, below the twinning level ---------------------------------

struct ScarCase {
  std::string name;
  std::vector<KyrSubdPosition> scars;
  int toleranceMode;
  KyrSubdPosition answer;
  unsigned int code;  // the error raised instead, 0 for none
  /// Names the row in the test output.
  friend void PrintTo(const ScarCase& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdSkinScarPositionTest : public KyrSubdSkinDisconnectorTest,
                                    public ::testing::WithParamInterface<ScarCase> {};

TEST_P(KyrSubdSkinScarPositionTest, CombinesTheScarEdges) {
  const ScarCase& c = GetParam();
  for (size_t i = 0; i < c.scars.size(); ++i) Scar(skin_, 0, static_cast<int>(i), c.scars[i]);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdPosition answer = KyrSubdPositionError;
  const Outcome outcome =
      RunStep([&] { answer = skin_.ComputePositionVs3DDisconnector(c.toleranceMode, nullptr); });
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(outcome.code, c.code);
  if (c.code == 0) {
    EXPECT_EQ(answer, c.answer);
  }
  // Only a contradiction that is raised leaves the hint on the trace output.
  const bool hinted = text.find("ErrorOnIncompatiblePositions ! Use:") != std::string::npos;
  EXPECT_EQ(hinted, outcome.propagation);
  if (outcome.propagation) {
    EXPECT_EQ(outcome.code, 0x20006u);
    EXPECT_NE(text.find("keep=BadIntersectionSkin"), std::string::npos);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Cases, KyrSubdSkinScarPositionTest,
                         ::testing::Values(ScarCase{"AllUnsetStayUnset", {N, N, N}, 0, N, 0},
                                           ScarCase{"OneUnknownAmongUnset", {N, U, N}, 0, U, 0},
                                           ScarCase{"OneOutAmongUnknown", {U, O, U}, 0, O, 0},
                                           ScarCase{"SideThenUnset", {I, N}, 0, I, 0},
                                           ScarCase{"AgreeingSides", {I, I}, 0, I, 0},
                                           ScarCase{"ContradictionTolerated", {I, O}, -1, X, 0},
                                           ScarCase{
                                               "ContradictionRaised", {I, U, O}, 0, X, 0x20006},
                                           ScarCase{"BoundaryScarEdge", {U, B}, 0, X, kAbort}),
                         [](const auto& info) { return info.param.name; });

// The position of an edge curve without twin data is read only during a fast run.
TEST_F(KyrSubdSkinDisconnectorTest, EdgeCurveWithoutTwinData_IsUnknownOnlyInAFastRun) {
  KyrSubdEdgeCurve* curve = EdgesOf(cube_.faces[0])[0]->CastToEdgeCurve();
  ASSERT_EQ(curve->GetTwinData(), nullptr);
  EXPECT_EQ(CodeOf([&] { curve->GetPositionVs3DDisconnector(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { skin_.CombineScarPosition(nullptr, N, nullptr, 0); }), kAbort);
}

// ---- Against model edges ------------------------------------------------------------------

TEST_F(KyrSubdSkinDisconnectorTest, PositionVsEdges_OnlyTheListedEdgesCount) {
  KyrSubdEdgeCurve* in = Scar(skin_, 0, 0, I);
  Scar(skin_, 0, 1, O);
  KyrListPtrKyrEdge none;
  // A restriction holding none of the scar edges: UNKNOWN, not UNSET.
  EXPECT_EQ(skin_.ComputePositionVsEdges(&none, 0), U);
  KyrListPtrKyrEdge edges;
  edges.Append(static_cast<KyrEdge*>(in->GetVqEdge()->GetInterface()));
  // The OUT scar edge lies on no listed edge: no contradiction.
  EXPECT_EQ(skin_.ComputePositionVsEdges(&edges, 0), I);
  EXPECT_EQ(CodeOf([&] { skin_.ComputePositionVsEdges(nullptr, 0); }), kAbort);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Twinning fix -------------------------------------------------------------------------

// The skin's only scar edge has no real twin: at the twinning level the skin that shares the
// other twin-less edge curve of the same model edge joins the group and its OUT scar decides;
// below the level the scar edge's own UNSET stands.
TEST_F(KyrSubdSkinDisconnectorTest, TwinningFix_BringsInTheSkinsAcrossTwinlessEdges) {
  KyrSubdEdgeCurve* own = Scar(skin_, 0, 0, N, 0);
  KyrVqEdge* model = own->GetVqEdge();
  // The other use of the same model edge, on the neighbouring face.
  KyrSubdEdgeCurve* across = nullptr;
  for (int f = 1; f < 6 && !across; ++f)
    for (KyrSubdBoundingEdge* e : EdgesOf(cube_.faces[f]))
      if (e->GetVqEdge() == model) across = e->CastToEdgeCurve();
  ASSERT_NE(across, nullptr);
  across->BecomeTwin(0);
  twinned_.push_back(across);
  across->SetShared(&other_);
  // The other skin's scar lies on another model edge, its twin found.
  int f = 0;
  for (int g = 1; g < 6 && !f; ++g)
    if (EdgesOf(cube_.faces[g])[0]->GetVqEdge() != model) f = g;
  Scar(other_, f, 0, O);

  EXPECT_EQ(skin_.ComputePositionVs3DDisconnector(0, nullptr), N);
  KyrSoftwareConfiguration configuration;
  configuration.SetOrxLevel("Fix_EdgeTwinning_In_ISCreation",
                            KyrOrxVersionLevel_Fix_EdgeTwinning_In_ISCreation);
  EXPECT_EQ(skin_.ComputePositionVs3DDisconnector(0, &configuration), O);

  KyrSubdArrayIntersectionSkinP group;
  group.Add(&skin_);
  KyrSubdPosition position = N;
  skin_.PropagatePositionThroughScar(position, group, 0, nullptr);
  EXPECT_EQ(position, N);
  ASSERT_EQ(group.GetCount(), 2);
  EXPECT_EQ(group[1], &other_);
  // Asked again, the group does not take the skin twice.
  skin_.PropagatePositionThroughScar(position, group, 0, nullptr);
  EXPECT_EQ(group.GetCount(), 2);
  skin_.GetScar().Add(nullptr);
  EXPECT_EQ(CodeOf([&] { skin_.PropagatePositionThroughScar(position, group, 0, nullptr); }),
            kAbort);
  skin_.GetScar().Remove(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// ---- Against a wire body -------------------------------------------------------------------

class KyrSubdSkinVsWireTest : public KyrSubdSkinDisconnectorTest {
 protected:
  void SetUp() override {
    KyrSubdSkinDisconnectorTest::SetUp();
    // Two wires of the cube's body on cube edges: (0,0,0)-(1,0,0)-(1,1,0) and (0,1,0)-(0,1,1).
    first_ = MakeWire({KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)});
    second_ = MakeWire({KyrMathPoint(0, 1, 0), KyrMathPoint(0, 1, 1)});
  }
  KyrVqWire* MakeWire(const std::vector<KyrMathPoint>& points) {
    KyrVqWire* wire = brep_.Body()->CreateWireInContainer();
    for (size_t i = 0; i + 1 < points.size(); ++i)
      wire->AddCellImpl(brep_.Edge(points[i], points[i + 1]), 1);
    brep_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    return wire;
  }
  // The side of a face's bounding edge `edge` along the wire edge of its model edge, 0 when
  // the model edge is on no wire.
  static int SideAlongWire(KyrSubdBoundingEdge* edge, KyrVqWire** wire) {
    KyrSubdArrayMemEdgeP& occurrences = edge->GetVqEdge()->GetSubdEdges();
    for (int k = 0; k < occurrences.GetCount(); ++k) {
      KyrVqWire* found = occurrences[k]->ReturnWire();
      if (!found) continue;
      if (wire) *wire = found;
      return edge->IsLeft() * occurrences[k]->GetOriVsClass() *
             occurrences[k]->GetOriVsEdgeDomain();
    }
    return 0;
  }
  // A face bounding edge on `wire` whose side is `side`.
  std::pair<int, int> Find(KyrVqWire* wire, int side) {
    for (int f = 0; f < 6; ++f) {
      std::vector<KyrSubdBoundingEdge*> edges = EdgesOf(cube_.faces[f]);
      for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        KyrVqWire* on = nullptr;
        if (SideAlongWire(edges[i], &on) == side && on == wire) return {f, i};
      }
    }
    return {-1, -1};
  }

  KyrVqWire* first_ = nullptr;
  KyrVqWire* second_ = nullptr;
};

// A skin none of whose scar edges lies on the wire body: 2, and the flattening test did not
// run.
TEST_F(KyrSubdSkinVsWireTest, NoScarEdgeOnTheWires_IsUnknown) {
  const auto [f, i] = Find(nullptr, 0);
  ASSERT_GE(f, 0);
  Scar(skin_, f, i, U);
  int flattening = 0;
  EXPECT_EQ(skin_.ComputePositionVsWire(brep_.Body(), nullptr, 0, flattening), U);
  EXPECT_EQ(flattening, -1);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Scar edges on one side of the wires give that side.
TEST_F(KyrSubdSkinVsWireTest, AgreeingSides_GiveTheSide) {
  for (int side : {1, -1}) {
    SCOPED_TRACE(side);
    skin_.GetScar().Reset();
    const auto [f, i] = Find(first_, side);
    ASSERT_GE(f, 0);
    Scar(skin_, f, i, U);
    int flattening = 0;
    EXPECT_EQ(skin_.ComputePositionVsWire(brep_.Body(), nullptr, 0, flattening), side);
    EXPECT_EQ(flattening, -1);
  }
}

// Opposite sides along two different wires: INCOMPATIBLE when tolerated, the propagation error
// 0x20008 otherwise; along one and the same wire: the internal error 0x20003 below the level
// "RemoveUnusefulMissing", UNKNOWN from it on. The flattening test ran and said FALSE.
TEST_F(KyrSubdSkinVsWireTest, OppositeSides) {
  const auto [f1, i1] = Find(first_, 1);
  const auto [f2, i2] = Find(second_, -1);
  ASSERT_GE(f1, 0);
  ASSERT_GE(f2, 0);
  Scar(skin_, f1, i1, U);
  Scar(skin_, f2, i2, U);
  int flattening = 0;
  EXPECT_EQ(skin_.ComputePositionVsWire(brep_.Body(), nullptr, -1, flattening), X);
  EXPECT_EQ(flattening, KyrSubdBooleanFalse);
  Outcome outcome =
      RunStep([&] { skin_.ComputePositionVsWire(brep_.Body(), nullptr, 0, flattening); });
  EXPECT_EQ(outcome.code, 0x20008u);
  EXPECT_TRUE(outcome.propagation);

  skin_.GetScar().Reset();
  const auto [f3, i3] = Find(first_, -1);
  ASSERT_GE(f3, 0);
  Scar(skin_, f1, i1, U);
  Scar(skin_, f3, i3, U);
  outcome = RunStep([&] { skin_.ComputePositionVsWire(brep_.Body(), nullptr, -1, flattening); });
  EXPECT_EQ(outcome.code, 0x20003u);
  EXPECT_FALSE(outcome.propagation);
  KyrSoftwareConfiguration configuration;
  configuration.SetOrxLevel("Orx_Versionning_Intersection_4Aretes",
                            KyrOrxVersionLevel_RemoveUnusefulMissing);
  KyrSubdPosition answer = KyrSubdPositionError;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_SoftwareConfiguration = &configuration;
    answer = skin_.ComputePositionVsWire(brep_.Body(), nullptr, 0, flattening);
    parameters->_SoftwareConfiguration = nullptr;
  });
  EXPECT_EQ(answer, U);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
