// The representation navigator over a box's live body whose six faces are six cell manifolds:
// its lists of sub-navigators, the neighbourhood of a face, the common borders of two faces,
// the corners of a face's border, edge packets, bounding cells and smoothness.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrDRepLabelTestFixture.h"
#include "live/KyrDRepLabel.h"
#include "KyrDRepNavigator.h"
#include "KyrDRepNavigatorBridgeImpl.h"
#include "KyrDeclarativeManifoldOrx.h"
#include "KyrBoneFillet.h"
#include "KyrDraftManifold.h"
#include "KyrJointFillet.h"
#include "KyrMathPlane.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifoldGroupLayer.h"
#include "KyrManifoldParamOrx.h"
#include "live/KyrManifoldParamId.h"
#include "KyrEdge.h"
#include "live/KyrLiveBody.h"
#include "KyrManifoldRibbonNavigator.h"
#include "KyrMathPoint.h"
#include "KyrNavigatorPseudoVertex.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopData.h"
#include "KyrThreadParameters.h"
#include "live/KyrPlaneManifold.h"
#include "KyrMathAxis.h"
#include "live/KyrManifoldAttribute.h"
#include "KyrTopOpInError.h"
#include "KyrVertex.h"
#include "KyrDomain.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

KyrCell* Of(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

class KyrDRepNavigatorTest : public KyrBoxLabelFixture {
 protected:
  void SetUp() override {
    KyrBoxLabelFixture::SetUp();
    navigator_ = std::make_unique<KyrDRepNavigator>(data_, live_);
  }
  // The cell manifold of face `i` of the cube (order z = 0, z = 1, y = 0, y = 1, x = 0, x = 1).
  KyrCellManifold* Manifold(size_t i) const {
    return live_->GetCellManifoldFromCell(Of(solid_.faces[i]));
  }
  // The edge at the two corners of the unit cube.
  KyrEdge* EdgeAt(const KyrMathPoint& from, const KyrMathPoint& to) {
    return dynamic_cast<KyrEdge*>(brep_.Edge(from, to)->GetInterface());
  }
  KyrVertex* VertexAt(const KyrMathPoint& at) {
    return dynamic_cast<KyrVertex*>(brep_.Vertex(at)->GetInterface());
  }

  KyrTopData data_;
  std::unique_ptr<KyrDRepNavigator> navigator_;
};

// ---- Construction and lists.

TEST_F(KyrDRepNavigatorTest, ListsOfABoxWithoutFeatures_AreEmptyAndBuiltOnce) {
  EXPECT_EQ(navigator_->GetAsDRepNavigator(), navigator_.get());
  EXPECT_FALSE(navigator_->LiveBodyHasPatterns());
  KyrListPtrKyrCellManifoldPatternNavigator patterns;
  EXPECT_EQ(navigator_->GetCellManifoldPatternNavigators(patterns), KYR_S_OK);
  EXPECT_EQ(patterns.Size(), 0);
  KyrListPtrKyrManifoldRibbonNavigator ribbons;
  EXPECT_EQ(navigator_->GetManifoldRibbonNavigators(ribbons), KYR_S_OK);
  EXPECT_EQ(ribbons.Size(), 0);
  EXPECT_EQ(navigator_->GetDraftManifoldNavigators().Size(), 0);
  KyrListPtrKyrCellManifoldOffsetNavigator offsets;
  EXPECT_EQ(navigator_->GetCellManifoldOffsetNavigators(offsets), KYR_S_OK);
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusions;
  EXPECT_EQ(navigator_->GetCellManifoldExtrusionNavigators(extrusions), KYR_S_OK);
  KyrListPtrKyrAdvancedStampNavigator stamps;
  EXPECT_EQ(navigator_->GetAdvancedStampNavigators(stamps), KYR_S_OK);
  KyrListPtrKyrGMTessformButtonNavigator buttons;
  EXPECT_EQ(navigator_->GetButtonManifoldNavigators(buttons), KYR_S_OK);
  KyrListPtrKyrCellManifoldGroupNavigator groups;
  EXPECT_EQ(navigator_->GetGroupNavigators(groups), KYR_S_OK);
  EXPECT_EQ(offsets.Size() + extrusions.Size() + stamps.Size() + buttons.Size() + groups.Size(),
            0);
  // A fillet made after the ribbon list was built does not enter it: the list is a snapshot.
  KyrListPtrKyrCellManifold one;
  one.Append(Manifold(0));
  KyrListPtrKyrCellManifold contexts[2];
  live_->CreateBoneFillet()->Init(one, contexts, 2.0);
  EXPECT_EQ(navigator_->GetManifoldRibbonNavigators(ribbons), KYR_S_OK);
  EXPECT_EQ(ribbons.Size(), 0);
  KyrDRepNavigator fresh(data_, live_);
  EXPECT_EQ(fresh.GetManifoldRibbonNavigatorsItf(ribbons), KYR_S_OK);
  EXPECT_EQ(fresh.GetManifoldRibbonNavigatorsItf(ribbons), KYR_S_OK);
  ASSERT_EQ(ribbons.Size(), 2);  // appended twice, the same navigator
  EXPECT_EQ(ribbons[1], ribbons[2]);
  KyrListPtrKyrManifoldRibbonNavigator specific;
  EXPECT_EQ(fresh.GetSpecificManifoldRibbonNavigatorsItf(Manifold(0), specific), KYR_S_OK);
  EXPECT_EQ(specific.Size(), 1);
  EXPECT_EQ(fresh.GetSpecificManifoldRibbonNavigatorsItf(Manifold(1), specific), KYR_S_OK);
  EXPECT_EQ(specific.Size(), 1);
}

TEST_F(KyrDRepNavigatorTest, WithoutLiveBody_BuildersAnswerEmptyAndForwardersRaise) {
  KyrDRepNavigator navigator(data_, nullptr);
  EXPECT_EQ(navigator.GetLiveBody(), nullptr);
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusions;
  EXPECT_EQ(navigator.CreateCellManifoldExtrusionNavigators(extrusions), KYR_S_OK);
  KyrListPtrKyrManifoldRibbonNavigator drafts;
  EXPECT_EQ(navigator.GetDraftManifoldNavigatorsItf(drafts), KYR_S_OK);
  EXPECT_EQ(drafts.Size(), 0);
  KyrListPtrKyrCellManifoldGroup groups;
  EXPECT_THROW(navigator.GetCellManifoldGroups(groups), KyrTopOpInError);
  KyrListPtrKyrCellManifoldGroupNavigator groupNavigators;
  EXPECT_THROW(navigator.CreateGroupNavigators(groupNavigators), KyrTopOpInError);
  int reason = 0;
  EXPECT_THROW(navigator.IsOutdated(nullptr, nullptr, reason), KyrTopOpInError);
  EXPECT_FALSE(KyrDRepNavigator::IsOutdated(nullptr, nullptr, nullptr, reason));
  EXPECT_EQ(KyrDRepNavigator::GetDRepOptions(nullptr), nullptr);
  EXPECT_EQ(KyrDRepNavigator::GetGroupLayerFromCellManifoldGroup(nullptr), nullptr);
  KyrMathPoint point(0, 0, 0);
  EXPECT_EQ(navigator.GetHVertexPosition(nullptr, point), KYR_E_FAIL);
  EXPECT_EQ(navigator.ComputeAdjacentElements(0, 0, 0), KYR_E_FAIL);
  EXPECT_EQ(KyrCreateDRepNavigatorInterface(nullptr, nullptr), nullptr);
}

// The draft list of a navigator without live body is marked built by the first call, which
// fails; later calls answer at once. A body that carries no live body gives no navigator.
class KyrDRepNavigatorDrafts : public KyrDRepNavigator {
 public:
  using KyrDRepNavigator::InitDraftNavigators;
  using KyrDRepNavigator::KyrDRepNavigator;
};

TEST_F(KyrDRepNavigatorTest, WithoutLiveBody_DraftsFailOnceAndNoNavigatorForABareBody) {
  KyrDRepNavigatorDrafts navigator(data_, nullptr);
  EXPECT_EQ(navigator.InitDraftNavigators(), KYR_E_FAIL);
  EXPECT_EQ(navigator.InitDraftNavigators(), KYR_S_OK);
  EXPECT_EQ(navigator.GetDraftManifoldNavigators().Size(), 0);
  KyrTestBrep bare{factory_};
  bare.MakeClosedBox(KyrMathPoint(5, 0, 0), KyrMathPoint(6, 1, 1));
  EXPECT_EQ(KyrCreateDRepNavigatorInterface(nullptr, bare.BodyItf()), nullptr);
}

TEST_F(KyrDRepNavigatorTest, CreationFunction_FindsTheBodysLiveBody) {
  std::unique_ptr<KyrDRepNavigator> made(
      KyrCreateDRepNavigatorInterface(nullptr, brep_.BodyItf()));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetLiveBody(), live_);
}

// ---- Adjacency.

TEST_F(KyrDRepNavigatorTest, AdjacentElements_OfAFace_ByFlags) {
  // The face z = 0 touches the four side faces along sharp edges.
  navigator_->SetCellManifold(Manifold(0), nullptr);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(0, 0, 0), KYR_S_OK);
  KyrListPtrKyrCellManifold adjacent;
  navigator_->GetCellManifolds(adjacent);
  EXPECT_EQ(adjacent.Size(), 4);
  for (size_t side = 2; side < 6; ++side) EXPECT_NE(adjacent.Locate(Manifold(side)), 0) << side;
  EXPECT_EQ(adjacent.Locate(Manifold(1)), 0);
  // Across smooth borders only: none on a box.
  ASSERT_EQ(navigator_->ComputeAdjacentElements(1, 0, 0), KYR_S_OK);
  navigator_->GetCellManifolds(adjacent);
  EXPECT_EQ(adjacent.Size(), 0);
  // Common edges are refused in the ignore-bone mode without the smooth flag.
  EXPECT_EQ(navigator_->ComputeAdjacentElements(0, 1, 0), KYR_E_FAIL);
  // Without the mode: every neighbour with its common edge and the edge's middle.
  navigator_->SetIgnoreBoneManifoldsMode(0);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(0, 1, 0), KYR_S_OK);
  navigator_->GetCellManifolds(adjacent);
  KyrListPtrKyrEdge edges;
  navigator_->GetEdges(edges);
  KyrListValKyrMathPoint points;
  navigator_->GetMathPoints(points);
  ASSERT_EQ(adjacent.Size(), 4);
  ASSERT_EQ(edges.Size(), 4);
  ASSERT_EQ(points.Size(), 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(points[i].GetZ(), 0.0, 1e-9);
    // The middle of a bottom edge has one coordinate 0.5 and the other 0 or 1.
    const double x = points[i].GetX();
    const double y = points[i].GetY();
    EXPECT_TRUE((std::abs(x - 0.5) < 1e-9) != (std::abs(y - 0.5) < 1e-9)) << i;
  }
}

TEST_F(KyrDRepNavigatorTest, AdjacentElements_OfACell) {
  // An edge: its two faces' cell manifolds; a vertex: the three faces' cell manifolds.
  KyrEdge* edge = EdgeAt(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  navigator_->SetCell(edge);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(1, 1, 1), KYR_S_OK);  // flags unused
  KyrListPtrKyrCellManifold adjacent;
  navigator_->GetCellManifolds(adjacent);
  ASSERT_EQ(adjacent.Size(), 2);
  EXPECT_NE(adjacent.Locate(Manifold(0)), 0);
  EXPECT_NE(adjacent.Locate(Manifold(2)), 0);
  navigator_->SetCell(VertexAt(KyrMathPoint(1, 1, 1)));
  ASSERT_EQ(navigator_->ComputeAdjacentElements(0, 0, 0), KYR_S_OK);
  navigator_->GetCellManifolds(adjacent);
  EXPECT_EQ(adjacent.Size(), 3);
  // A face is no cell input of this query.
  navigator_->SetCell(Of(solid_.faces[0]));
  EXPECT_EQ(navigator_->ComputeAdjacentElements(0, 0, 0), KYR_E_FAIL);
}

struct CommonBorderCase {
  const char* name;
  size_t first;
  size_t second;
  long status;
  int edges;
};
void PrintTo(const CommonBorderCase& c, std::ostream* os) { *os << c.name; }

class KyrDRepNavigatorCommonBorder : public KyrDRepNavigatorTest,
                                     public ::testing::WithParamInterface<CommonBorderCase> {};

TEST_P(KyrDRepNavigatorCommonBorder, EdgesSharedByTwoFaces) {
  const CommonBorderCase& c = GetParam();
  navigator_->SetCellManifold(Manifold(c.first), Manifold(c.second));
  EXPECT_EQ(navigator_->ComputeCommonBorderEdges(), c.status);
  KyrListPtrKyrEdge edges;
  navigator_->GetEdges(edges);
  EXPECT_EQ(edges.Size(), c.edges);
  for (KyrEdge* edge : edges) EXPECT_NE(edge, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Box, KyrDRepNavigatorCommonBorder,
    ::testing::Values(CommonBorderCase{"BottomAndFront", 0, 2, KYR_S_OK, 1},
                      CommonBorderCase{"BottomAndTop", 0, 1, KYR_S_OK, 0},
                      CommonBorderCase{"FaceWithItself", 3, 3, KYR_S_OK, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyrDRepNavigatorTest, CommonBorderEdges_WithoutSecondInput_Fails) {
  navigator_->SetCellManifold(Manifold(0), nullptr);
  EXPECT_EQ(navigator_->ComputeCommonBorderEdges(), KYR_E_FAIL);
}

}  // namespace

namespace {

// ---- Border pseudo-vertices.

TEST_F(KyrDRepNavigatorTest, BorderPseudoVertices_AtTheCornersOfAFace) {
  navigator_->SetCellManifold(Manifold(0), nullptr);
  ASSERT_EQ(navigator_->ComputeBorderPseudoVertices(0, 0), KYR_S_OK);
  KyrListPtrKyrNavigatorPseudoVertex corners;
  navigator_->StealPseudovertices(corners);
  ASSERT_EQ(corners.Size(), 4);
  for (KyrNavigatorPseudoVertex* corner : corners) {
    KyrMathPoint at(9, 9, 9);
    corner->GetMathPoint(at);
    EXPECT_EQ(at.GetZ(), 0.0);
    auto* vertex = dynamic_cast<KyrVertex*>(corner->GetId());
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex, VertexAt(at));
    KyrListPtrKyrCellManifold around;
    corner->GetCellManifolds(around);
    EXPECT_EQ(around.Size(), 3);  // the face and its two neighbours at the corner
    EXPECT_NE(around.Locate(Manifold(0)), 0);
    KyrListPtrKyrCell cells;
    corner->GetCells(cells);
    EXPECT_EQ(cells.Size(), 0);
    delete corner;
  }
  // Strict: a box corner has three sharp edges, fewer than four.
  navigator_->SetCellManifold(Manifold(0), nullptr);
  ASSERT_EQ(navigator_->ComputeBorderPseudoVertices(1, 0), KYR_S_OK);
  navigator_->StealPseudovertices(corners);
  EXPECT_EQ(corners.Size(), 4);  // the four stolen before, no new one
}

// The instance-group search by cell manifold takes that manifold as the new input, which clears
// the earlier outputs, the owned pseudo-vertices included, even when nothing matches; a null
// manifold is refused before that and leaves the outputs alone.
TEST_F(KyrDRepNavigatorTest, BorderPseudoVertices_ClearedByTheInstanceGroupSearch) {
  struct Row {
    const char* what;
    bool nullManifold;
    int left;
  };
  const Row rows[] = {{"a manifold of no pattern", false, 0}, {"a null manifold", true, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    navigator_->SetCellManifold(Manifold(0), nullptr);
    ASSERT_EQ(navigator_->ComputeBorderPseudoVertices(0, 0), KYR_S_OK);
    KyrCellManifoldGroup* reference = nullptr;
    KyrCellManifoldGroup* instanceGroup = nullptr;
    KyrCellManifoldGroup* network = nullptr;
    KyrCellManifoldGroupNavigator* found = nullptr;
    EXPECT_FALSE(navigator_->BelongsToInstanceGroup(row.nullManifold ? nullptr : Manifold(1),
                                                    reference, instanceGroup, network, found));
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(instanceGroup, nullptr);
    EXPECT_EQ(network, nullptr);
    EXPECT_EQ(found, nullptr);
    KyrListPtrKyrNavigatorPseudoVertex corners;
    navigator_->StealPseudovertices(corners);
    EXPECT_EQ(corners.Size(), row.left);
    for (KyrNavigatorPseudoVertex* corner : corners) delete corner;
  }
}

TEST_F(KyrDRepNavigatorTest, BorderPseudoVertices_WithoutInput_Fails) {
  EXPECT_EQ(navigator_->ComputeBorderPseudoVertices(0, 0), KYR_E_FAIL);
  KyrDRepNavigator without(data_, nullptr);
  without.SetCellManifold(Manifold(0), nullptr);
  EXPECT_EQ(without.ComputeBorderPseudoVertices(0, 0), KYR_E_FAIL);
}

// ---- Edge packets on the box: every edge ends at sharp corners.

TEST_F(KyrDRepNavigatorTest, Packets_OfABoxEdge_AreTheEdgeAlone) {
  const KyrMathPoint from(0, 0, 0), to(1, 0, 0);
  KyrEdge* edge = EdgeAt(from, to);
  KyrListPtrKyrCell packet;
  ASSERT_EQ(navigator_->GetPacket(edge, packet), KYR_S_OK);
  ASSERT_EQ(packet.Size(), 1);
  EXPECT_EQ(packet[1], edge);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  ASSERT_EQ(navigator_->GetPacketExtremities(edge, start, end), KYR_S_OK);
  KyrVertex* first = nullptr;
  KyrVertex* second = nullptr;
  edge->GetVertices(&first, &second);
  EXPECT_EQ(start, first);
  EXPECT_EQ(end, second);
  KyrEdge* representative = nullptr;
  ASSERT_EQ(navigator_->GetRepresentative(edge, representative), KYR_S_OK);
  EXPECT_EQ(representative, edge);
  // Lists: one edge is its own representative; two edges of different packets, an empty list
  // or a face are refused with a null answer.
  KyrListPtrKyrCell list;
  list.Append(edge);
  ASSERT_EQ(navigator_->GetRepresentative(list, representative), KYR_S_OK);
  EXPECT_EQ(representative, edge);
  list.Append(EdgeAt(to, KyrMathPoint(1, 1, 0)));
  EXPECT_EQ(navigator_->GetRepresentative(list, representative), KYR_E_FAIL);
  EXPECT_EQ(representative, nullptr);
  EXPECT_EQ(navigator_->GetRepresentative(KyrListPtrKyrCell(), representative), KYR_E_FAIL);
  KyrListPtrKyrCell face;
  face.Append(Of(solid_.faces[0]));
  EXPECT_EQ(navigator_->GetRepresentative(face, representative), KYR_E_FAIL);
  // A walk from no edge, or without live body, is invalid internal data.
  EXPECT_THROW(navigator_->GetPacket(nullptr, packet), KyrTopOpInError);
  KyrDRepNavigator without(data_, nullptr);
  EXPECT_THROW(without.GetPacket(edge, packet), KyrTopOpInError);
}

// ---- Bounding cells, smoothness.

TEST_F(KyrDRepNavigatorTest, BoundingCells_OfAFace) {
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrCellManifold edgeManifolds;
  KyrListPtrKyrCellManifold vertexManifolds;
  ASSERT_EQ(navigator_->ComputeBoundingCells(Manifold(0), &edges, &vertices, &edgeManifolds,
                                             &vertexManifolds),
            KYR_S_OK);
  EXPECT_EQ(edges.Size(), 4);
  EXPECT_EQ(vertices.Size(), 4);  // all inner: a closed border has no extremity
  // The box is volumic: no cell manifold is reported for bounding edges and vertices.
  EXPECT_EQ(edgeManifolds.Size(), 0);
  EXPECT_EQ(vertexManifolds.Size(), 0);
  EXPECT_EQ(navigator_->ComputeBoundingCells(Manifold(0), nullptr, nullptr, nullptr, nullptr),
            KYR_E_FAIL);
  // The list form: the border cells of the faces of two cell manifolds, each once.
  KyrListPtrKyrCellManifold two;
  two.Append(Manifold(0));
  two.Append(Manifold(2));
  KyrListPtrKyrCell cells;
  KyrListPtrKyrCellManifold cellManifolds;
  ASSERT_EQ(navigator_->ComputeBoundingCells(two, cells, cellManifolds, nullptr, nullptr),
            KYR_S_OK);
  EXPECT_EQ(cells.Size(), 7);  // 4 + 4, the shared edge once
  EXPECT_EQ(cellManifolds.Size(), 0);
  // Face cell manifolds bound nothing; the neighbourhood of a face is its four neighbours.
  KyrListPtrKyrCellManifold bounded;
  bounded.Append(Manifold(5));
  ASSERT_EQ(navigator_->ComputeBoundedCellManifolds(two, bounded), KYR_S_OK);
  EXPECT_EQ(bounded.Size(), 0);
  KyrListPtrKyrCellManifold adjacent;
  KyrListPtrKyrCellManifold one;
  one.Append(Manifold(1));
  ASSERT_EQ(navigator_->ComputeAdjancentCellManifolds(one, adjacent), KYR_S_OK);
  EXPECT_EQ(adjacent.Size(), 4);
  EXPECT_EQ(adjacent.Locate(Manifold(0)), 0);
}

TEST_F(KyrDRepNavigatorTest, BoundedCellManifolds_OfAnEdgeManifold_AreItsFacesManifolds) {
  KyrListPtrKyrCell cells;
  cells.Append(EdgeAt(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrListPtrKyrCellManifold edge;
  edge.Append(live_->CreateCellManifold(cells));
  KyrListPtrKyrCellManifold bounded;
  ASSERT_EQ(navigator_->ComputeBoundedCellManifolds(edge, bounded), KYR_S_OK);
  ASSERT_EQ(bounded.Size(), 2);
  EXPECT_NE(bounded.Locate(Manifold(0)), 0);
  EXPECT_NE(bounded.Locate(Manifold(2)), 0);
  // Its bounding vertices: the two ends of the edge (the body is volumic: no manifolds).
  KyrListPtrKyrVertex vertices;
  KyrListPtrKyrEdge edges;
  ASSERT_EQ(navigator_->ComputeBoundingCells(edge[1], &edges, &vertices, nullptr, nullptr),
            KYR_S_OK);
  EXPECT_EQ(edges.Size(), 0);
  EXPECT_EQ(vertices.Size(), 2);
}

TEST_F(KyrDRepNavigatorTest, BorderEdgeManifoldsAndSmoothness) {
  KyrListPtrKyrCell cells;
  cells.Append(EdgeAt(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCellManifold* edge = live_->CreateCellManifold(cells);
  navigator_->SetCellManifold(Manifold(0), nullptr);
  KyrListPtrKyrCellManifold manifolds;
  ASSERT_EQ(navigator_->GetBorderEdgeManifolds(manifolds), KYR_S_OK);
  ASSERT_EQ(manifolds.Size(), 1);
  EXPECT_EQ(manifolds[1], edge);
  navigator_->SetCellManifold(edge, nullptr);
  EXPECT_EQ(navigator_->GetBorderEdgeManifolds(manifolds), KYR_E_FAIL);
  // A box corner joins three edges: not smooth; an edge is no vertex input.
  navigator_->SetCell(VertexAt(KyrMathPoint(0, 0, 0)));
  EXPECT_EQ(navigator_->IsVertexSmooth(), 1);
  navigator_->SetCell(cells[1]);
  EXPECT_EQ(navigator_->IsVertexSmooth(), KYR_E_FAIL);
  // A datum manifold is no plane manifold.
  KyrMathPlane plane;
  navigator_->SetCellManifold(Manifold(0), nullptr);
  EXPECT_EQ(navigator_->GetAdaptedPlane(plane), KYR_E_FAIL);
}

// ---- Groups, publication, statuses on a box without features.

TEST_F(KyrDRepNavigatorTest, Membership_OfAFaceOfABoxWithoutFeatures) {
  navigator_->SetCellManifold(Manifold(0), nullptr);
  KyrCellManifoldGroup* pattern = reinterpret_cast<KyrCellManifoldGroup*>(this);
  KyrCellManifoldGroup* instanceGroup = pattern;
  short instance = 7;
  KyrMathTransformation transformation(KyrMathVector(0, 1, 0), KyrMathVector(1, 0, 0),
                                       KyrMathVector(0, 0, 1), KyrMathVector(1, 2, 3));
  unsigned char complete = 1;
  EXPECT_FALSE(navigator_->BelongsToCellManifoldPattern(pattern, instanceGroup, instance,
                                                        &transformation, &complete));
  EXPECT_EQ(pattern, nullptr);
  EXPECT_EQ(instanceGroup, nullptr);
  EXPECT_EQ(instance, -2);
  EXPECT_TRUE(transformation.IsIdentity());
  EXPECT_EQ(complete, 0);
  EXPECT_FALSE(navigator_->BelongsToCellManifoldPattern());
  EXPECT_FALSE(navigator_->BelongsToOffsetGroup());
  KyrCellManifoldExtrusionNavigator* extrusion = nullptr;
  EXPECT_FALSE(navigator_->BelongsToExtrusionGroup(extrusion));
  KyrCellManifoldGroup* network = nullptr;
  EXPECT_FALSE(navigator_->BelongsToInstanceGroup(network));
  EXPECT_TRUE(navigator_->GetCellManifoldGroupExtendMode(nullptr));
  EXPECT_FALSE(navigator_->IsGroupEditable(nullptr));
  EXPECT_FALSE(navigator_->LocateAdvancedStampGroup(nullptr));
  KyrListPtrOf<KyrCellManifoldGroupLayer> layers;
  for (int i = 1; i <= KyrCellManifoldGroupLayerCatalog::GetNumberOfLayer(); ++i)
    layers.Append(KyrCellManifoldGroupLayerCatalog::GetLayer(i));
  KyrListPtrKyrCellManifoldGroup groups;
  navigator_->GetCellManifoldGroupsFromCellManifold(layers, groups);
  EXPECT_EQ(groups.Size(), 0);
  KyrListPtrKyrCellManifold multiple;
  EXPECT_EQ(navigator_->GetMultiOccurenceCellManifolds(nullptr, multiple), KYR_E_FAIL);
  // Publication: the datum alone (no group holds the face), and not published yet.
  KyrListPtrKyrManifold publishable;
  ASSERT_EQ(navigator_->GetPublishableManifolds(Manifold(0), publishable), KYR_S_OK);
  ASSERT_EQ(publishable.Size(), 1);
  EXPECT_EQ(publishable[1], Datum(0));
  KyrRawCollint keys;
  EXPECT_EQ(navigator_->IsPublished(Datum(0), keys), 1);
  EXPECT_EQ(keys.Size(), 0);
  EXPECT_EQ(navigator_->IsPublished(nullptr, keys), KYR_E_FAIL);
  KyrListPtrOf<KyrIPGMDRepGroup> published;
  EXPECT_EQ(navigator_->GetAllPGMDRepGroups(
                KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer(), published),
            KYR_S_OK);
  EXPECT_EQ(published.Size(), 0);
  EXPECT_EQ(navigator_->GetPGMDRepGroupsFromCellManifold(nullptr, nullptr, published),
            KYR_E_FAIL);
}

TEST_F(KyrDRepNavigatorTest, UpToDateStatus_OfAManifold) {
  int status = -5;
  ASSERT_EQ(navigator_->GetUpToDateStatus(Datum(0), status), KYR_S_OK);
  const int fresh = status;
  auto* impl = dynamic_cast<KyrDeclarativeManifoldOrx*>(Datum(0)->GetImpl());
  ASSERT_NE(impl, nullptr);
  impl->SetUpdateStatus(0);
  ASSERT_EQ(navigator_->GetUpToDateStatus(Datum(0), status), KYR_S_OK);
  EXPECT_EQ(status, 0);
  impl->SetUpdateStatus(fresh);
  EXPECT_EQ(navigator_->GetUpToDateStatus(static_cast<KyrDeclarativeManifold*>(nullptr), status),
            KYR_E_FAIL);
  EXPECT_THROW(
      navigator_->GetUpToDateStatus(static_cast<KyrCellManifoldGroup*>(nullptr), status),
      KyrTopOpInError);
}

TEST_F(KyrDRepNavigatorTest, NeutralContext_OfTwoDrafts) {
  KyrOrxObjectHashTable drafts;
  EXPECT_EQ(navigator_->NeutralContextToDraftManifold(Manifold(0), drafts), 1);
  EXPECT_EQ(navigator_->NeutralContextToDraftManifold(nullptr, drafts), 1);
  const double direction[3] = {0, 0, 1};
  for (size_t side : {2, 3}) {
    KyrListPtrKyrCellManifold cells;
    cells.Append(Manifold(side));
    KyrListPtrKyrCellManifold neutral;
    neutral.Append(Manifold(0));
    live_->CreateDraftManifold()->SetDraftData(cells, neutral, KyrListPtrKyrCellManifold(), 0, 0,
                                               direction, 0.1, 0);
  }
  EXPECT_EQ(navigator_->NeutralContextToDraftManifold(Manifold(0), drafts), KYR_S_OK);
  EXPECT_EQ(drafts.Size(), 2);
}

}  // namespace

namespace {

// Two unit squares of the plane z = 0 side by side, A = [0, 1] x [0, 1] and B = [1, 2] x [0, 1],
// sharing the edge x = 1, a third D = [0, 1] x [1, 2] above A, and apart on the plane z = 5 a
// rectangle [0, 2] x [0, 1] whose lower side runs through a vertex at (1, 0, 5): smooth
// junctions for the navigator.
class KyrDRepNavigatorFlatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    a_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    b_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    d_ = brep_.MakeFace(KyrMathPoint(0, 0, 0), u, v, {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}});
    c_ = brep_.MakeFace(KyrMathPoint(0, 0, 5), u, v, {{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}});
    // The squares make one open shell of the body, the rectangle another.
    for (const auto& faces :
         {std::vector<KyrVqFace*>{a_, b_, d_}, std::vector<KyrVqFace*>{c_}}) {
      KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
      for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
      brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    }
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrCellManifold* ManifoldOf(std::initializer_list<KyrVqFace*> faces) {
    KyrListPtrKyrCell cells;
    for (KyrVqFace* face : faces) cells.Append(Of(face));
    return live_->CreateCellManifold(cells);
  }
  KyrEdge* EdgeAt(double x0, double y0, double x1, double y1, double z = 0) {
    return dynamic_cast<KyrEdge*>(
        brep_.Edge(KyrMathPoint(x0, y0, z), KyrMathPoint(x1, y1, z))->GetInterface());
  }
  KyrVertex* VertexAt(double x, double y, double z) {
    return dynamic_cast<KyrVertex*>(brep_.Vertex(KyrMathPoint(x, y, z))->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrVqFace* a_ = nullptr;
  KyrVqFace* b_ = nullptr;
  KyrVqFace* c_ = nullptr;
  KyrVqFace* d_ = nullptr;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrTopData data_;
};

TEST_F(KyrDRepNavigatorFlatTest, SmoothNeighbours_AcrossACoplanarEdge) {
  KyrCellManifold* left = ManifoldOf({a_});
  KyrCellManifold* right = ManifoldOf({b_});
  KyrDRepNavigator navigator(data_, live_);
  navigator.SetCellManifold(left, nullptr);
  ASSERT_EQ(navigator.ComputeAdjacentElements(1, 0, 0), KYR_S_OK);
  KyrListPtrKyrCellManifold adjacent;
  navigator.GetCellManifolds(adjacent);
  ASSERT_EQ(adjacent.Size(), 1);
  EXPECT_EQ(adjacent[1], right);
  // With the common edges: the edge x = 1 and its middle (1, 0.5, 0).
  ASSERT_EQ(navigator.ComputeAdjacentElements(1, 1, 0), KYR_S_OK);
  KyrListPtrKyrEdge edges;
  navigator.GetEdges(edges);
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(edges[1], EdgeAt(1, 0, 1, 1));
  KyrListValKyrMathPoint points;
  navigator.GetMathPoints(points);
  ASSERT_EQ(points.Size(), 1);
  EXPECT_NEAR(points[1].GetX(), 1.0, 1e-12);
  EXPECT_NEAR(points[1].GetY(), 0.5, 1e-12);
}

// The smooth border edges of groups of cells: a border edge between two coplanar faces is one,
// unless a group holds it; an edge that borders two groups comes once per group; the lists are
// appended to, each edge with a null entry in both face lists; a null group is refused.
TEST_F(KyrDRepNavigatorFlatTest, G1Edges_SmoothBordersOfEachGroupNotHeldByAny) {
  // The sharpness of an edge is read on the navigator's software configuration.
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  KyrDRepNavigator navigator(KyrTopData(configuration), live_);
  configuration->Release();
  KyrEdge* ab = EdgeAt(1, 0, 1, 1);  // between A and B
  KyrEdge* ad = EdgeAt(0, 1, 1, 1);  // between A and D
  KyrEdge* sharp = EdgeAt(0, 0, 1, 0);  // a free border of A
  KyrListPtrKyrCell onlyA, onlyB, aWithItsEdge, onlyC;
  onlyA.Append(Of(a_));
  onlyB.Append(Of(b_));
  aWithItsEdge.Append(Of(a_));
  aWithItsEdge.Append(ab);
  onlyC.Append(Of(c_));
  struct Row {
    const char* what;
    std::vector<KyrListPtrKyrCell*> groups;
    std::vector<KyrEdge*> edges;  // after the one already in the list
  } rows[] = {
      {"face A", {&onlyA}, {ab, ad}},
      {"faces A and B apart", {&onlyA, &onlyB}, {ab, ad, ab}},
      {"face A holding the edge to B", {&aWithItsEdge}, {ad}},
      {"the lone rectangle", {&onlyC}, {}},
  };
  for (const Row& row : rows) {
    KyrListPtrOf<KyrListPtrKyrCell> groups;
    for (KyrListPtrKyrCell* group : row.groups) groups.Append(group);
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrFace first, second;
    edges.Append(sharp);
    first.Append(nullptr);
    second.Append(nullptr);
    navigator.ComputeG1Edges(groups, edges, first, second);
    std::vector<KyrEdge*> found;
    for (int i = 2; i <= edges.Size(); ++i) found.push_back(edges[i]);
    std::sort(found.begin(), found.end());
    std::vector<KyrEdge*> expected = row.edges;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << row.what;
    ASSERT_EQ(edges[1], sharp) << row.what << ": the list is appended to";
    ASSERT_EQ(first.Size(), edges.Size()) << row.what;
    ASSERT_EQ(second.Size(), edges.Size()) << row.what;
    for (int i = 1; i <= first.Size(); ++i) {
      EXPECT_EQ(first[i], nullptr) << row.what;
      EXPECT_EQ(second[i], nullptr) << row.what;
    }
  }
  KyrListPtrOf<KyrListPtrKyrCell> withNull;
  withNull.Append(&onlyA);
  withNull.Append(nullptr);
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrFace first, second;
  EXPECT_ANY_THROW(navigator.ComputeG1Edges(withNull, edges, first, second));
}

// The cell form on an edge whose two faces make one cell manifold reports that manifold once
// per face; on a vertex of another body it fails.
TEST_F(KyrDRepNavigatorFlatTest, CellForm_OneManifoldOfBothFacesTwiceAndAForeignVertexFails) {
  KyrCellManifold* both = ManifoldOf({a_, b_});
  ManifoldOf({d_});
  ManifoldOf({c_});
  KyrDRepNavigator navigator(data_, live_);
  navigator.SetCell(EdgeAt(1, 0, 1, 1));
  ASSERT_EQ(navigator.ComputeAdjacentElements(0, 0, 0), KYR_S_OK);
  KyrListPtrKyrCellManifold adjacent;
  navigator.GetCellManifolds(adjacent);
  ASSERT_EQ(adjacent.Size(), 2);
  EXPECT_EQ(adjacent[1], both);
  EXPECT_EQ(adjacent[2], both);
  KyrTestBrep other{factory_};
  other.MakeClosedBox(KyrMathPoint(10, 0, 0), KyrMathPoint(11, 1, 1));
  navigator.SetCell(dynamic_cast<KyrVertex*>(
      other.Vertex(KyrMathPoint(10, 0, 0))->GetInterface()));
  EXPECT_EQ(navigator.ComputeAdjacentElements(0, 0, 0), KYR_E_FAIL);
}

// Outside the ignore-bone mode: D touches B at the vertex (1, 1, 0) only, and the neighbours of
// a face cell manifold are found across its edges, so D is no neighbour of B; with the common
// edges asked for, A alone comes with its edge x = 1 and the middle of that edge.
TEST_F(KyrDRepNavigatorFlatTest, Neighbours_AFaceTouchingAtAVertexOnlyIsNone) {
  KyrCellManifold* left = ManifoldOf({a_});
  KyrCellManifold* right = ManifoldOf({b_});
  KyrCellManifold* above = ManifoldOf({d_});
  KyrDRepNavigator navigator(data_, live_);
  navigator.SetIgnoreBoneManifoldsMode(0);
  navigator.SetCellManifold(right, nullptr);
  for (unsigned char common : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(common));
    ASSERT_EQ(navigator.ComputeAdjacentElements(0, common, 0), KYR_S_OK);
    KyrListPtrKyrCellManifold adjacent;
    navigator.GetCellManifolds(adjacent);
    ASSERT_EQ(adjacent.Size(), 1);
    EXPECT_EQ(adjacent[1], left);
    EXPECT_EQ(adjacent.Locate(above), 0);
    KyrListPtrKyrEdge edges;
    navigator.GetEdges(edges);
    KyrListValKyrMathPoint points;
    navigator.GetMathPoints(points);
    EXPECT_EQ(edges.Size(), common);
    EXPECT_EQ(points.Size(), common);
    if (common) {
      ASSERT_EQ(edges.Size(), 1);
      EXPECT_EQ(edges[1], EdgeAt(1, 0, 1, 1));
    }
  }
}

// A neighbour that shares two chained edges with the input: the middle of the chain is their
// common vertex.
TEST_F(KyrDRepNavigatorFlatTest, CommonEdges_OfTwoChainedEdges_MeetAtTheirCommonVertex) {
  KyrCellManifold* square = ManifoldOf({a_});
  KyrCellManifold* corner = ManifoldOf({b_, d_});
  KyrDRepNavigator navigator(data_, live_);
  navigator.SetCellManifold(square, nullptr);
  ASSERT_EQ(navigator.ComputeAdjacentElements(1, 1, 0), KYR_S_OK);
  KyrListPtrKyrCellManifold adjacent;
  navigator.GetCellManifolds(adjacent);
  ASSERT_EQ(adjacent.Size(), 1);
  EXPECT_EQ(adjacent[1], corner);
  KyrListPtrKyrEdge edges;
  navigator.GetEdges(edges);
  EXPECT_EQ(edges.Size(), 2);
  KyrListValKyrMathPoint points;
  navigator.GetMathPoints(points);
  ASSERT_EQ(points.Size(), 1);
  EXPECT_EQ(points[1].GetX(), 1.0);
  EXPECT_EQ(points[1].GetY(), 1.0);
  navigator.SetCellManifold(square, corner);
  ASSERT_EQ(navigator.ComputeCommonBorderEdges(), KYR_S_OK);
  navigator.GetEdges(edges);
  EXPECT_EQ(edges.Size(), 2);
}

TEST_F(KyrDRepNavigatorFlatTest, Packet_ContinuesSmoothlyBetweenTheSameManifolds) {
  // One cell manifold over both squares: the two lower edges chain smoothly at (1, 0, 0).
  ManifoldOf({a_, b_});
  KyrDRepNavigator navigator(data_, live_);
  KyrEdge* first = EdgeAt(0, 0, 1, 0);
  KyrEdge* second = EdgeAt(1, 0, 2, 0);
  for (KyrEdge* start : {first, second}) {
    KyrListPtrKyrCell packet;
    ASSERT_EQ(navigator.GetPacket(start, packet), KYR_S_OK);
    ASSERT_EQ(packet.Size(), 2);
    EXPECT_NE(packet.Locate(first), 0);
    EXPECT_NE(packet.Locate(second), 0);
    KyrVertex* from = nullptr;
    KyrVertex* to = nullptr;
    ASSERT_EQ(navigator.GetPacketExtremities(start, from, to), KYR_S_OK);
    KyrListPtrKyrCell ends;
    ends.Append(from);
    ends.Append(to);
    EXPECT_NE(ends.Locate(VertexAt(0, 0, 0)), 0);
    EXPECT_NE(ends.Locate(VertexAt(2, 0, 0)), 0);
    // The same representative from either edge and from the list in either order.
    KyrEdge* representative = nullptr;
    ASSERT_EQ(navigator.GetRepresentative(start, representative), KYR_S_OK);
    EXPECT_EQ(representative, first);
    KyrListPtrKyrCell list;
    list.Append(start);
    list.Append(start == first ? second : first);
    ASSERT_EQ(navigator.GetRepresentative(list, representative), KYR_S_OK);
    EXPECT_EQ(representative, first);
    // A list missing an edge of the packet is not the packet.
    list.RemovePosition(2);
    list.Append(EdgeAt(2, 0, 2, 1));
    EXPECT_EQ(navigator.GetRepresentative(list, representative), KYR_E_FAIL);
  }
}

TEST_F(KyrDRepNavigatorFlatTest, Packet_StopsWhereTheManifoldsChange) {
  ManifoldOf({a_});
  ManifoldOf({b_});
  KyrDRepNavigator navigator(data_, live_);
  KyrListPtrKyrCell packet;
  ASSERT_EQ(navigator.GetPacket(EdgeAt(0, 0, 1, 0), packet), KYR_S_OK);
  EXPECT_EQ(packet.Size(), 1);
}

TEST_F(KyrDRepNavigatorFlatTest, VertexSmooth_BetweenTwoCollinearEdges) {
  KyrDRepNavigator navigator(data_, live_);
  navigator.SetCell(VertexAt(1, 0, 5));
  EXPECT_EQ(navigator.IsVertexSmooth(), KYR_S_OK);
  navigator.SetCell(VertexAt(2, 0, 5));
  EXPECT_EQ(navigator.IsVertexSmooth(), 1);
}

TEST_F(KyrDRepNavigatorFlatTest, BorderPseudoVertices_OfASurfaceBody) {
  // A body of two shells: every border vertex is a corner as soon as a shell has four edges,
  // the vertex on the rectangle's straight side included.
  KyrCellManifold* rectangle = ManifoldOf({c_});
  KyrDRepNavigator navigator(data_, live_);
  navigator.SetCellManifold(rectangle, nullptr);
  ASSERT_EQ(navigator.ComputeBorderPseudoVertices(0, 0), KYR_S_OK);
  KyrListPtrKyrNavigatorPseudoVertex corners;
  navigator.StealPseudovertices(corners);
  EXPECT_EQ(corners.Size(), 5);
  for (KyrNavigatorPseudoVertex* corner : corners) delete corner;
}

}  // namespace

namespace {

// Groups without feature attribute: a pattern-layer group that is no pattern specification
// gets no pattern navigator, and the live body's dump counts the groups without asking any; a
// group of the extrusion layer needs the extrusion navigator, which is not built yet.
TEST_F(KyrDRepNavigatorTest, GroupsWithoutFeatureAttribute) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(Manifold(0));
  ASSERT_NE(live_->CreateCellManifoldGroup(
                leaves, KyrCellManifoldGroupLayerCatalog::GetCellManifoldPatternLayer()),
            nullptr);
  EXPECT_FALSE(navigator_->LiveBodyHasPatterns());
  KyrOrxOutput out;
  live_->Dump(out);
  EXPECT_NE(out.GetText().find(" * 1 cell manifold groups"), std::string::npos);
  KyrListPtrKyrCellManifold other;
  other.Append(Manifold(1));
  ASSERT_NE(live_->CreateCellManifoldGroup(
                other, KyrCellManifoldGroupLayerCatalog::GetCellManifoldExtrusionLayer()),
            nullptr);
  KyrDRepNavigator fresh(data_, live_);
  KyrListPtrKyrCellManifoldExtrusionNavigator extrusions;
  ForgetOwedMembersMet();
  EXPECT_EQ(fresh.GetCellManifoldExtrusionNavigators(extrusions), KYR_S_OK);
  EXPECT_EQ(extrusions.Size(), 1) << "a navigator for every group of the layer, attribute or not";
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// Bones and joints around the bottom face: the front face (y = 0) is a fillet bone between the
// bottom (side 0) and the left face (x = 0, side 1), the back face (y = 1) a joint fillet.
struct BoneCase {
  const char* name;
  unsigned char mode;
  unsigned char smoothOnly;
  unsigned char commonEdges;
  long status;
  std::vector<size_t> faces;  // the faces whose cell manifolds are reported, in any order
};
void PrintTo(const BoneCase& c, std::ostream* os) { *os << c.name; }

class KyrDRepNavigatorBones : public KyrDRepNavigatorTest,
                              public ::testing::WithParamInterface<BoneCase> {};

TEST_P(KyrDRepNavigatorBones, NeighboursOfTheBottomFace) {
  const BoneCase& c = GetParam();
  KyrListPtrKyrCellManifold cells;
  cells.Append(Manifold(2));
  KyrListPtrKyrCellManifold contexts[2];
  contexts[0].Append(Manifold(0));
  contexts[1].Append(Manifold(4));
  live_->CreateBoneFillet()->Init(cells, contexts, 0.5);
  KyrListPtrKyrCellManifold joint;
  joint.Append(Manifold(3));
  KyrListPtrKyrCellManifold jointContexts;
  jointContexts.Append(Manifold(5));
  KyrRawCollint sides;
  sides.Append(0);
  live_->CreateJointFillet()->Init(joint, jointContexts, sides);

  navigator_->SetIgnoreBoneManifoldsMode(c.mode);
  navigator_->SetCellManifold(Manifold(0), nullptr);
  ASSERT_EQ(navigator_->ComputeAdjacentElements(c.smoothOnly, c.commonEdges, 0), c.status);
  KyrListPtrKyrCellManifold adjacent;
  navigator_->GetCellManifolds(adjacent);
  ASSERT_EQ(adjacent.Size(), static_cast<int>(c.faces.size()));
  for (size_t face : c.faces) EXPECT_NE(adjacent.Locate(Manifold(face)), 0) << face;
}

INSTANTIATE_TEST_SUITE_P(
    Box, KyrDRepNavigatorBones,
    ::testing::Values(
        // The bone is looked through to its other support, the joint left out.
        BoneCase{"IgnoreMode_NoFlag", 1, 0, 0, KYR_S_OK, {4, 5}},
        BoneCase{"IgnoreMode_SmoothOnly", 1, 1, 0, KYR_S_OK, {}},
        BoneCase{"IgnoreMode_CommonEdgesAlone", 1, 0, 1, KYR_E_FAIL, {}},
        // Without the mode: every neighbour; across smooth borders the bone and the joint are
        // reported without the border test; with the common edges all are tested.
        BoneCase{"NoMode_NoFlag", 0, 0, 0, KYR_S_OK, {2, 3, 4, 5}},
        BoneCase{"NoMode_SmoothOnly", 0, 1, 0, KYR_S_OK, {2, 3}},
        BoneCase{"NoMode_CommonEdges", 0, 0, 1, KYR_S_OK, {2, 3, 4, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A published manifold answers 0 with the keys of its published parameters, appended in order.
TEST_F(KyrDRepNavigatorTest, IsPublished_GivesThePublishedKeys) {
  std::unique_ptr<KyrDRepLabel> label(Datum(1)->CreateDRepLabel(live_));
  KyrManifoldParamId* id = KyrCreateDoubleManifoldParam(3, 1, 2.5);
  KyrListPtrKyrManifold manifolds;
  manifolds.Append(Datum(1));
  KyrListPtrKyrManifoldParamId ids;
  ids.Append(id);
  live_->PushLabelRequest(nullptr, manifolds, ids);
  KyrRawCollint keys;
  keys.Append(99);
  ASSERT_EQ(navigator_->IsPublished(Datum(1), keys), KYR_S_OK);
  ASSERT_EQ(keys.Size(), 2);
  EXPECT_EQ(keys[1], 99);
  EXPECT_EQ(keys[2], 3);
  KyrListPtrKyrManifoldParamId published;
  EXPECT_EQ(navigator_->IsPublished(Datum(1), &published), KYR_S_OK);
  EXPECT_EQ(published.Size(), 1);
  EXPECT_EQ(navigator_->IsPublished(Datum(2), &published), 1);
  KyrDRepNavigator without(data_, nullptr);
  EXPECT_EQ(without.IsPublished(Datum(1), keys), KYR_E_FAIL);
  id->Release();
}

// Groups without specification: the status of a group is the smallest of its manifolds', and a
// group without attribute cannot be published.
TEST_F(KyrDRepNavigatorTest, PlainGroup_StatusAndPublication) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(Manifold(0));
  leaves.Append(Manifold(1));
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  ASSERT_NE(group, nullptr);
  int fresh = -5;
  ASSERT_EQ(navigator_->GetUpToDateStatus(Datum(0), fresh), KYR_S_OK);
  int status = -5;
  ASSERT_EQ(navigator_->GetUpToDateStatus(group, status), KYR_S_OK);
  EXPECT_EQ(status, fresh);  // below the ceiling 2, the manifolds' own status
  dynamic_cast<KyrDeclarativeManifoldOrx*>(Datum(1)->GetImpl())->SetUpdateStatus(0);
  ASSERT_EQ(navigator_->GetUpToDateStatus(group, status), KYR_S_OK);
  EXPECT_EQ(status, 0);
  KyrListPtrOf<KyrIPGMDRepGroup> published;
  EXPECT_EQ(navigator_->GetAllPGMDRepGroups(
                KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer(), published),
            KYR_E_FAIL);
  EXPECT_EQ(published.Size(), 0);
  KyrListPtrKyrCellManifold multiple;
  EXPECT_EQ(navigator_->GetMultiOccurenceCellManifolds(group, multiple), KYR_E_FAIL);
}


// A thread group and a group without thread specification in the thread layer: one published
// group and a failure; asked again, the same published object.
TEST_F(KyrDRepNavigatorTest, PublishedGroups_OneThreadGroupAndOnePlainGroup) {
  KyrCellManifoldGroupLayer* layer = KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer();
  KyrListPtrKyrCellManifold threaded;
  threaded.Append(Manifold(0));
  KyrCellManifoldGroup* thread = live_->CreateCellManifoldGroup(threaded, layer);
  ASSERT_NE(thread, nullptr);
  KyrManifoldAttribute* specification =
      new KyrThreadSpecParams(KyrMathAxis(), 1.0, 2.0, 2.0, 0.5, 1, 2.0, "", 0, 0, "");
  thread->SetManifoldAttribute(specification);
  specification->Release();
  KyrListPtrKyrCellManifold plain;
  plain.Append(Manifold(1));
  ASSERT_NE(live_->CreateCellManifoldGroup(plain, layer), nullptr);
  KyrListPtrOf<KyrIPGMDRepGroup> published;
  EXPECT_EQ(navigator_->GetAllPGMDRepGroups(layer, published), KYR_E_FAIL);
  ASSERT_EQ(published.Size(), 1);
  KyrIPGMDRepGroup* first = published[1];
  KyrListPtrOf<KyrIPGMDRepGroup> again;
  EXPECT_EQ(navigator_->GetAllPGMDRepGroups(layer, again), KYR_E_FAIL);
  ASSERT_EQ(again.Size(), 1);
  EXPECT_EQ(again[1], first);
  KyrListPtrOf<KyrIPGMDRepGroup> ofTheFace;
  EXPECT_EQ(navigator_->GetPGMDRepGroupsFromCellManifold(Manifold(0), layer, ofTheFace), KYR_S_OK);
  ASSERT_EQ(ofTheFace.Size(), 1);
  EXPECT_EQ(ofTheFace[1], first);
}


// The single form with the edge list alone: a face manifold gives its edges, an edge manifold
// adds nothing and succeeds; the list form over a face and an edge manifold keeps the face's
// border cells and fails at the edge (another dimension).
TEST_F(KyrDRepNavigatorTest, BoundingCells_EdgeListAloneAndMixedDimensions) {
  KyrListPtrKyrCell cells;
  cells.Append(EdgeAt(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrCellManifold* edge = live_->CreateCellManifold(cells);
  ASSERT_NE(edge, nullptr);
  KyrListPtrKyrEdge edges;
  ASSERT_EQ(navigator_->ComputeBoundingCells(Manifold(0), &edges, nullptr, nullptr, nullptr),
            KYR_S_OK);
  EXPECT_EQ(edges.Size(), 4);
  KyrListPtrKyrEdge ofTheEdge;
  EXPECT_EQ(navigator_->ComputeBoundingCells(edge, &ofTheEdge, nullptr, nullptr, nullptr),
            KYR_S_OK);
  EXPECT_EQ(ofTheEdge.Size(), 0);
  KyrListPtrKyrCellManifold mixed;
  mixed.Append(Manifold(0));
  mixed.Append(edge);
  KyrListPtrKyrCell border;
  KyrListPtrKyrCellManifold borderManifolds;
  EXPECT_EQ(navigator_->ComputeBoundingCells(mixed, border, borderManifolds, nullptr, nullptr),
            KYR_E_FAIL);
  EXPECT_EQ(border.Size(), 4);
  EXPECT_EQ(borderManifolds.Size(), 0);  // the box is volumic
}


// A group whose declarative manifolds are all up to date reports the ceiling 2; one manifold
// alone at status 0 gives 0.
TEST_F(KyrDRepNavigatorTest, GroupStatus_AllUpToDateIsTwo) {
  KyrListPtrKyrCellManifold leaves;
  leaves.Append(Manifold(0));
  leaves.Append(Manifold(1));
  KyrCellManifoldGroup* group = live_->CreateCellManifoldGroup(
      leaves, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  ASSERT_NE(group, nullptr);
  for (size_t i : {0u, 1u})
    dynamic_cast<KyrDeclarativeManifoldOrx*>(Datum(i)->GetImpl())->SetUpdateStatus(2);
  int status = -5;
  ASSERT_EQ(navigator_->GetUpToDateStatus(group, status), KYR_S_OK);
  EXPECT_EQ(status, 2);
  KyrListPtrKyrCellManifold single;
  single.Append(Manifold(2));
  KyrCellManifoldGroup* alone = live_->CreateCellManifoldGroup(
      single, KyrCellManifoldGroupLayerCatalog::GetDRepGroupThreadLayer());
  ASSERT_NE(alone, nullptr);
  dynamic_cast<KyrDeclarativeManifoldOrx*>(Datum(2)->GetImpl())->SetUpdateStatus(0);
  ASSERT_EQ(navigator_->GetUpToDateStatus(alone, status), KYR_S_OK);
  EXPECT_EQ(status, 0);
}


// A plane manifold whose face lies on its plane: the adapted plane has the manifold's normal
// and passes through the middle of the face.
TEST_F(KyrDRepNavigatorTest, AdaptedPlane_OfAPlaneManifoldOnItsFace) {
  KyrTestBrep other{factory_};
  KyrTestBrep::Solid solid = other.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(
      KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(Of(solid.faces[0]));
  KyrListPtrKyrCellManifold one;
  one.Append(live->CreateCellManifold(cells));
  ASSERT_NE(one[1], nullptr);
  KyrPlaneManifold* manifold = live->CreatePlaneManifold();
  ASSERT_NE(manifold, nullptr);
  manifold->Init(one, KyrMathPoint(3, -2, 0), KyrMathVector(0, 0, 1));
  KyrDRepNavigator navigator(data_, live);
  navigator.SetCellManifold(one[1], nullptr);
  KyrMathPlane plane;
  ASSERT_EQ(navigator.GetAdaptedPlane(plane), KYR_S_OK);
  EXPECT_NEAR(plane.GetOrigin().DistanceTo(KyrMathPoint(0.5, 0.5, 0)), 0.0, 1e-9);
  EXPECT_NEAR(std::fabs(plane.GetNormal().GetZ()), 1.0, 1e-12);
}

// A plane manifold stored at height h above or below its face (the face of z = 0 of a unit
// cube): the adapted plane is the manifold's plane placed at the middle of the face, (0.5, 0.5)
// at height h, with the manifold's normal; never the mirror of the manifold's plane in the face.
struct AdaptedPlaneRow {
  const char* what;
  double height;
  double normalZ;
};

void PrintTo(const AdaptedPlaneRow& row, std::ostream* os) { *os << row.what; }

class KyrDRepNavigatorAdaptedPlaneTest : public KyrDRepNavigatorTest,
                                         public ::testing::WithParamInterface<AdaptedPlaneRow> {};

TEST_P(KyrDRepNavigatorAdaptedPlaneTest, TheManifoldsPlane_AtTheMiddleOfItsFaces) {
  const AdaptedPlaneRow& row = GetParam();
  KyrTestBrep other{factory_};
  KyrTestBrep::Solid solid = other.MakeClosedCube();
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(Of(solid.faces[0]));
  KyrListPtrKyrCellManifold one;
  one.Append(live->CreateCellManifold(cells));
  KyrPlaneManifold* manifold = live->CreatePlaneManifold();
  ASSERT_NE(manifold, nullptr);
  manifold->Init(one, KyrMathPoint(3, -2, row.height), KyrMathVector(0, 0, row.normalZ));
  KyrDRepNavigator navigator(data_, live);
  navigator.SetCellManifold(one[1], nullptr);
  KyrMathPlane plane;
  ASSERT_EQ(navigator.GetAdaptedPlane(plane), KYR_S_OK);
  EXPECT_NEAR(plane.GetOrigin().DistanceTo(KyrMathPoint(0.5, 0.5, row.height)), 0.0, 1e-9);
  EXPECT_NEAR(plane.GetNormal().GetZ(), row.normalZ, 1e-12);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Heights, KyrDRepNavigatorAdaptedPlaneTest,
                         ::testing::Values(AdaptedPlaneRow{"OnTheFace", 0.0, 1.0},
                                           AdaptedPlaneRow{"OneAbove", 1.0, 1.0},
                                           AdaptedPlaneRow{"HalfBelow", -0.5, 1.0},
                                           AdaptedPlaneRow{"TwoAboveNormalDown", 2.0, -1.0}),
                         [](const ::testing::TestParamInfo<AdaptedPlaneRow>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace

namespace {

// The bridge forwards the packet queries to a navigator of its own.
TEST_F(KyrDRepNavigatorTest, Bridge_ForwardsThePacketQueries) {
  std::unique_ptr<KyrDRepNavigatorBridge> bridge(KyrCreateDRepNavigatorBridge(data_, live_));
  ASSERT_NE(bridge, nullptr);
  KyrEdge* edge = EdgeAt(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  KyrListPtrKyrCell packet;
  ASSERT_EQ(bridge->GetPacket(edge, packet), KYR_S_OK);
  ASSERT_EQ(packet.Size(), 1);
  KyrEdge* representative = nullptr;
  ASSERT_EQ(bridge->GetRepresentative(edge, representative), KYR_S_OK);
  EXPECT_EQ(representative, edge);
  ASSERT_EQ(bridge->GetRepresentative(packet, representative), KYR_S_OK);
  EXPECT_EQ(representative, edge);
  KyrVertex* start = nullptr;
  KyrVertex* end = nullptr;
  ASSERT_EQ(bridge->GetPacketExtremities(edge, start, end), KYR_S_OK);
  EXPECT_NE(start, end);
  // A bridge without live body passes the navigator's invalid-internal-data error on.
  std::unique_ptr<KyrDRepNavigatorBridge> empty(KyrCreateDRepNavigatorBridge(data_, nullptr));
  EXPECT_THROW(empty->GetPacket(edge, packet), KyrTopOpInError);
}

}  // namespace
