// Copies and moves of vertices and edges through the clone and transformation managers: copies
// land in the target factory on the images of their geometry, a vertex shared by two edges has
// one image, the orientation of a transformed edge follows the way its curve's image runs, and a
// move in place keeps the cells and moves (or re-binds) what they stand on.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTransfoManager.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::Make;

void ExpectAt(const KyrMathPoint& p, double x, double y, double z) {
  EXPECT_NEAR(p.GetX(), x, 1e-12);
  EXPECT_NEAR(p.GetY(), y, 1e-12);
  EXPECT_NEAR(p.GetZ(), z, 1e-12);
}

KyrVqTopology* ImplOf(KyrIOrxObject* itf) {
  KyrOrxObject* impl = itf ? itf->GetBoundImplementation() : nullptr;
  return impl ? impl->CastToKyrVqTopology() : nullptr;
}

KyrMathPoint PointOf(KyrVqVertex* vertex) { return vertex->GetPoint()->GetMathPoint(); }

// Vertices v0 = (0,0,0), v1 = (1,0,0), v2 = (1,2,0) in a source factory, edges made between them
// on lines, and a target factory to copy into.
class KyrVqCopyCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    const double at[3][3] = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    for (const auto& p : at) vertices_[&p - at] = NewVertex(KyrMathPoint(p[0], p[1], p[2]));
  }
  void TearDown() override { KyrOrxnullHooks::SetThrowOnReport(false); }

  KyrVqVertex* NewVertex(const KyrMathPoint& position) {
    KyrVqVertex* vertex = Make(source_, &KyrVqVertex::CreationOrx)->CastToVertex();
    KyrMacroPoint* point = source_.CreateMacroPoint();
    point->AddPoint(source_.CreateCartesianPoint(position));
    vertex->SetPoint(point, 1);
    return vertex;
  }
  /// An edge from vertex `from` to vertex `to`; with `orientation` -1 its line runs from `to` to
  /// `from`. The points on its edge curve sit at the line's parameters 0 and 1.
  KyrVqEdge* NewEdge(int from, int to, short orientation) {
    KyrVqVertex* a = vertices_[orientation == 1 ? from : to];
    KyrVqVertex* b = vertices_[orientation == 1 ? to : from];
    KyrLine* line = source_.CreateLine(PointOf(a), PointOf(b));
    KyrEdgeCurve* curve = source_.CreateEdgeCurve(line);
    KyrVqEdge* edge = Make(source_, &KyrVqEdge::CreationOrx)->CastToEdge();
    edge->SetCurve(curve, orientation);
    edge->SetStartVertex(vertices_[from], 1);
    edge->SetEndVertex(vertices_[to], 1);
    KyrPointOnEdgeCurve* p0 = source_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = source_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    if (orientation == 1)
      edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    else
      edge->SetVerticesPointsOnEdgeCurve(p1, p0);
    return edge;
  }
  static KyrVqVertex* Start(KyrVqEdge* edge) {
    KyrVqVertex* start = nullptr;
    edge->GetVerticesImpl(&start, nullptr);
    return start;
  }
  static KyrVqVertex* End(KyrVqEdge* edge) {
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(nullptr, &end);
    return end;
  }
  static KyrPointOnEdgeCurve* StartPoint(KyrVqEdge* edge) {
    KyrPointOnEdgeCurve* point = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(&point, nullptr);
    return point;
  }
  static KyrPointOnEdgeCurve* EndPoint(KyrVqEdge* edge) {
    KyrPointOnEdgeCurve* point = nullptr;
    edge->GetVerticesPointsOnEdgeCurve(nullptr, &point);
    return point;
  }
  KyrVqEdge* ImageOf(KyrCloneManager& manager, KyrVqEdge* edge) {
    KyrVqTopology* image =
        ImplOf(manager.ReadImage(static_cast<const KyrIOrxObject*>(edge->GetInterface())));
    return image ? image->CastToEdge() : nullptr;
  }

  KyrGeoFactory source_;
  KyrGeoFactory target_;
  KyrVqVertex* vertices_[3] = {};
};

TEST_F(KyrVqCopyCellsTest, VertexClone_LandsInTargetOnTheImageOfItsPoint) {
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrVqVertex* copy = ImplOf(manager.ComputeImage(vertices_[2]->GetInterface()))->CastToVertex();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, vertices_[2]);
  EXPECT_EQ(copy->GetFactory(), &target_);
  ASSERT_NE(copy->GetPoint(), nullptr);
  EXPECT_EQ(copy->GetPoint(), manager.ReadImage(vertices_[2]->GetPoint()));
  EXPECT_EQ(copy->GetPoint()->GetFactory(), &target_);
  ExpectAt(PointOf(copy), 1, 2, 0);
  EXPECT_FALSE(copy->HasStateBits(KyrOrxObject::kModified));
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCopyCellsTest, TwoEdgesOnOneVertex_CloneGivesOneImageVertex) {
  KyrVqEdge* first = NewEdge(0, 1, -1);
  first->VqSetJunctionStatus(2);
  KyrVqEdge* second = NewEdge(1, 2, 1);
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  manager.Add(first->GetInterface());
  manager.Add(second->GetInterface());
  manager.Run();

  KyrVqEdge* firstCopy = ImageOf(manager, first);
  KyrVqEdge* secondCopy = ImageOf(manager, second);
  ASSERT_NE(firstCopy, nullptr);
  ASSERT_NE(secondCopy, nullptr);
  EXPECT_EQ(End(firstCopy), Start(secondCopy));
  EXPECT_NE(End(firstCopy), vertices_[1]);
  EXPECT_EQ(End(firstCopy)->GetFactory(), &target_);
  EXPECT_NE(Start(firstCopy), End(firstCopy));

  EXPECT_EQ(firstCopy->GetGeometryOrientation(), -1);
  EXPECT_EQ(firstCopy->GetJunctionStatus(), 2);
  EXPECT_EQ(secondCopy->GetGeometryOrientation(), 1);
  EXPECT_EQ(firstCopy->GetCurve(), manager.ReadImage(first->GetCurve()));
  // Each end carries the image of the point that carried the source's end.
  EXPECT_EQ(StartPoint(firstCopy), manager.ReadImage(StartPoint(first)));
  EXPECT_EQ(EndPoint(firstCopy), manager.ReadImage(EndPoint(first)));
  EXPECT_EQ(StartPoint(firstCopy)->GetEdgeCurve(), firstCopy->GetCurve());
  ExpectAt(StartPoint(firstCopy)->GetMathPoint(), 0, 0, 0);
  ExpectAt(EndPoint(secondCopy)->GetMathPoint(), 1, 2, 0);
  // The sources keep their own vertices.
  EXPECT_EQ(End(first), vertices_[1]);
  EXPECT_EQ(Start(second), vertices_[1]);
}

TEST_F(KyrVqCopyCellsTest, ClosedEdge_CloneHasOneImageVertexAtBothEnds) {
  KyrLine* line = source_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrEdgeCurve* curve = source_.CreateEdgeCurve(line);
  KyrVqEdge* edge = Make(source_, &KyrVqEdge::CreationOrx)->CastToEdge();
  edge->SetCurve(curve, 1);
  edge->SetStartVertex(vertices_[0], 1);
  edge->SetEndVertex(vertices_[0], 1);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrVqEdge* copy = ImplOf(manager.ComputeImage(edge->GetInterface()))->CastToEdge();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Start(copy), End(copy));
  EXPECT_NE(Start(copy), nullptr);
  EXPECT_NE(Start(copy), vertices_[0]);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// Copies with a transformation: where the vertex lands and the orientation of the copy.
struct TransformedCase {
  const char* name;
  KyrMathTransformation transformation;
  bool reversedCurveImage;  // the images of the line and the edge curve run the other way
  short expectedOrientation;
  double startX;  // x of the copy's start vertex (start vertex of the source at (0, 0, 0))
  double endX;
};

void PrintTo(const TransformedCase& c, std::ostream* os) { *os << c.name; }

class KyrVqCopyEdgeTransformedTest : public KyrVqCopyCellsTest,
                                     public ::testing::WithParamInterface<TransformedCase> {};

TEST_P(KyrVqCopyEdgeTransformedTest, CloneAndMove3D_OrientationFollowsTheCurveImage) {
  const TransformedCase& c = GetParam();
  KyrVqEdge* edge = NewEdge(0, 1, -1);  // its line runs from (1,0,0) to (0,0,0)
  KyrTransfoManager manager(c.transformation, &target_, KyrTransfoManager::kCopyType, nullptr);
  if (c.reversedCurveImage) {
    // Images given in advance: the same segment, drawn from (0,0,0) to (1,0,0).
    auto* line = dynamic_cast<KyrLine*>(edge->GetCurve()->GetReferenceCurve());
    ASSERT_NE(line, nullptr);
    KyrLine* reversed = target_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    manager.Add(line, reversed);
    manager.Add(edge->GetCurve(), target_.CreateEdgeCurve(reversed));
  }
  KyrVqEdge* copy = ImplOf(manager.ComputeImage(edge->GetInterface()))->CastToEdge();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetGeometryOrientation(), c.expectedOrientation);
  EXPECT_TRUE(copy->HasStateBits(KyrOrxObject::kModified));
  ExpectAt(PointOf(Start(copy)), c.startX, 0, 0);
  ExpectAt(PointOf(End(copy)), c.endX, 0, 0);
  // The ends of the copy carry points at their own vertices.
  ExpectAt(StartPoint(copy)->GetMathPoint(), c.startX, 0, 0);
  ExpectAt(EndPoint(copy)->GetMathPoint(), c.endX, 0, 0);
}

const KyrMathTransformation kMirrorX(KyrMathVector(-1, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), KyrMathVector(0, 0, 0));

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrVqCopyEdgeTransformedTest,
    ::testing::Values(
        TransformedCase{"Identity", KyrMathTransformation(), false, -1, 0, 1},
        TransformedCase{"Translation", KyrMathTransformation::Translation(KyrMathVector(5, 0, 0)),
                        false, -1, 5, 6},
        // A mirror turns space over but its image of the line runs the same way.
        TransformedCase{"MirrorX", kMirrorX, false, -1, 0, -1},
        TransformedCase{"ReversedCurveImage", KyrMathTransformation(), true, 1, 0, 1}),
    [](const ::testing::TestParamInfo<TransformedCase>& info) { return info.param.name; });

TEST_F(KyrVqCopyCellsTest, MoveWithIdentity_ChangesNoVertexNorPoint) {
  KyrVqEdge* edge = NewEdge(0, 1, -1);
  KyrPointOnEdgeCurve* start = StartPoint(edge);
  KyrPointOnEdgeCurve* end = EndPoint(edge);
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(edge->GetInterface());
  manager.Run();
  EXPECT_EQ(Start(edge), vertices_[0]);
  EXPECT_EQ(End(edge), vertices_[1]);
  EXPECT_EQ(StartPoint(edge), start);
  EXPECT_EQ(EndPoint(edge), end);
  EXPECT_EQ(edge->GetGeometryOrientation(), -1);
  ExpectAt(PointOf(vertices_[1]), 1, 0, 0);
}

TEST_F(KyrVqCopyCellsTest, MoveWithTranslation_MovesTheGeometryUnderTheSameCells) {
  KyrVqEdge* edge = NewEdge(0, 1, 1);
  KyrEdgeCurve* curve = edge->GetCurve();
  KyrOrxnullHooks::SetThrowOnReport(true);
  KyrTransfoManager manager(KyrMathTransformation::Translation(KyrMathVector(0, 0, 3)), nullptr,
                            KyrTransfoManager::kMoveType, nullptr);
  manager.Add(edge->GetInterface());
  manager.Run();
  EXPECT_EQ(edge->GetCurve(), curve);
  EXPECT_EQ(Start(edge), vertices_[0]);
  EXPECT_EQ(End(edge), vertices_[1]);
  ExpectAt(PointOf(vertices_[0]), 0, 0, 3);
  ExpectAt(PointOf(vertices_[1]), 1, 0, 3);
  ExpectAt(EndPoint(edge)->GetMathPoint(), 1, 0, 3);
  // The vertex not on the edge stays where it was.
  ExpectAt(PointOf(vertices_[2]), 1, 2, 0);
}

// An edge carrying a hidden occurrence moved in place: from the level of the edge's moves, its
// lying-on intersection and confused edges follow their support curves (a plain hidden
// occurrence is no such link and is left as it is); at every level the move goes on.
struct LyingOnCase {
  const char* name;
  int level;  // -1: no configuration
  int code;
};

void PrintTo(const LyingOnCase& c, std::ostream* os) { *os << c.name; }

class KyrVqCopyEdgeLyingOnTest : public KyrVqCopyCellsTest,
                                 public ::testing::WithParamInterface<LyingOnCase> {};

TEST_P(KyrVqCopyEdgeLyingOnTest, MoveOfAnEdgeWithAHiddenOccurrence_FollowsTheLevel) {
  const LyingOnCase& c = GetParam();
  KyrVqEdge* edge = NewEdge(0, 1, 1);
  auto* hidden = new KyrSubdEdge();
  edge->LinkOccurence(hidden);
  ASSERT_TRUE(edge->HasHiddenOccurrenceFlag());
  KyrSoftwareConfiguration* configuration =
      c.level < 0 ? nullptr : new KyrSoftwareConfiguration(c.level);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            configuration);
  if (configuration) configuration->Release();
  EXPECT_EQ(KyrTestModel::CodeOf([&] { edge->Move3D(manager); }), c.code);
  edge->RemoveUpwardLink(hidden);
  hidden->SetClass(nullptr);
  KyrSubdOccurence* occurrence = hidden;
  KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, KyrVqCopyEdgeLyingOnTest,
    ::testing::Values(LyingOnCase{"Newest", KyrSoftwareConfiguration::GetCurrentLevel(), 0},
                      LyingOnCase{"BelowEdgeMove3D", KyrOrxVersionLevel_EdgeMove3D - 1, 0},
                      LyingOnCase{"NoConfiguration", -1, 0}),
    [](const ::testing::TestParamInfo<LyingOnCase>& info) { return info.param.name; });

TEST_F(KyrVqCopyCellsTest, MoveMergingTheEndVertices_MakesTheEdgeClosed) {
  KyrVqEdge* edge = NewEdge(0, 1, 1);
  KyrPointOnEdgeCurve* end = EndPoint(edge);
  KyrTransfoManager manager(KyrMathTransformation(), nullptr, KyrTransfoManager::kMoveType,
                            nullptr);
  manager.Add(vertices_[1]->GetInterface(), vertices_[0]->GetInterface());
  manager.Add(edge->GetInterface());
  manager.Run();
  EXPECT_EQ(Start(edge), vertices_[0]);
  EXPECT_EQ(End(edge), vertices_[0]);
  EXPECT_EQ(EndPoint(edge), end);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

TEST_F(KyrVqCopyCellsTest, CopiesDuringABodyClone_JoinTheBodyBeingCloned) {
  KyrVqBody* body = Make(target_, &KyrVqBody::CreationOrx)->CastToBody();
  body->EnsureInverseCache(body, "test", 1);
  KyrVqEdge* edge = NewEdge(0, 1, 1);
  KyrCloneManager manager(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrVqBody::_CloneBody = body;
  KyrVqTopology* copy = ImplOf(manager.ComputeImage(edge->GetInterface()));
  KyrVqBody::_CloneBody = nullptr;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetUpwardLinksBody(), body);
  EXPECT_EQ(Start(copy->CastToEdge())->GetUpwardLinksBody(), body);
  // Outside a body clone the copies stay inactive.
  KyrCloneManager other(&target_, KyrCloneManager::kCloneType, nullptr);
  EXPECT_FALSE(ImplOf(other.ComputeImage(vertices_[2]->GetInterface()))->IsActive());
}

TEST_F(KyrVqCopyCellsTest, VolumeCloneAndMove3D_ThroughTheTopologyBaseIsMarkedModified) {
  KyrVqVolume* volume = Make(source_, &KyrVqVolume::CreationOrx)->CastToVolume();
  KyrTransfoManager manager(KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), &target_,
                            KyrTransfoManager::kCopyType, nullptr);
  KyrVqTopology* copy = ImplOf(manager.ComputeImage(volume->GetInterface()));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->CastToVolume(), nullptr);
  EXPECT_NE(copy, volume);
  EXPECT_EQ(copy->GetFactory(), &target_);
  EXPECT_TRUE(copy->HasStateBits(KyrOrxObject::kModified));
  EXPECT_EQ(copy->GetDomains()->Size(), 0);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

struct MarkRow {
  const char* name;
  bool face;         // a face of the unit cube, else an edge
  bool transformed;  // CloneAndMove3D with a translation, else Clone
  bool marked;       // the source carries the infinite mark
};
void PrintTo(const MarkRow& row, std::ostream* os) { *os << row.name; }

class KyrVqCopyInfiniteMarkTest : public KyrVqCopyCellsTest,
                                  public ::testing::WithParamInterface<MarkRow> {};

// A copy carries the infinite mark of its source (the edge's platform mark, the face's own
// flag), plain or moved, and an unmarked source gives an unmarked copy.
TEST_P(KyrVqCopyInfiniteMarkTest, Copy_CarriesTheInfiniteMark) {
  const MarkRow& row = GetParam();
  KyrTestBrep brep(source_);
  KyrVqFace* face = row.face ? brep.MakeUnitCube()[0] : nullptr;
  KyrVqEdge* edge = row.face ? nullptr : NewEdge(0, 1, 1);
  if (row.marked && face) face->SetInfinite(1);
  if (row.marked && edge) edge->SetInfinite(1);
  KyrVqCell* source = face ? static_cast<KyrVqCell*>(face) : edge;
  KyrCloneManager plain(&target_, KyrCloneManager::kCloneType, nullptr);
  KyrTransfoManager moved(KyrMathTransformation::Translation(KyrMathVector(0, 0, 4)), &target_,
                          KyrTransfoManager::kCopyType, nullptr);
  KyrCloneManager& manager = row.transformed ? moved : plain;
  KyrVqTopology* copy = ImplOf(manager.ComputeImage(source->GetInterface()));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, source);
  if (face) {
    ASSERT_NE(copy->CastToFace(), nullptr);
    EXPECT_EQ(copy->CastToFace()->GetInfinite() != 0, row.marked);
  } else {
    ASSERT_NE(copy->CastToEdge(), nullptr);
    EXPECT_EQ(copy->CastToEdge()->GetInfinite() != 0, row.marked);
  }
  EXPECT_EQ(copy->CastToCell()->HasInfiniteGeometry() != 0, row.marked);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqCopyInfiniteMarkTest,
    ::testing::Values(MarkRow{"MarkedEdgeClone", false, false, true},
                      MarkRow{"MarkedEdgeMoved", false, true, true},
                      MarkRow{"PlainEdgeClone", false, false, false},
                      MarkRow{"MarkedFaceClone", true, false, true},
                      MarkRow{"MarkedFaceMoved", true, true, true},
                      MarkRow{"PlainFaceMoved", true, true, false}),
    [](const ::testing::TestParamInfo<MarkRow>& info) { return std::string(info.param.name); });

}  // namespace
