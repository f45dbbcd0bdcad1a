// The mapping of a skin edge onto an edge of the trimming body, as the sewing makes it before it
// sews: both bodies are filled into their engine volumes in a sewing session, then the mappings
// are applied. The skin edge gets projection data that runs through a parameter map onto an
// intersection edge along the target edge, between the target's vertices where the skin edge's
// ends lie on them and the feet of its ends elsewhere; the target's face is marked as cut.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournalList.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSewSkin.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

struct MappingCase {
  const char* what;
  // The skin: a square of the plane x = `x`, y and z in [0, `size`]; its loop runs against the
  // usual sense when `reversed` (its first edge then runs from (x, size, 0) to (x, 0, 0)).
  double x;
  double size;
  bool reversed;
  // The stretch of the target edge (1, 0, 0)-(1, 1, 0) that the image covers, its end nearer
  // to (1, 0, 0) first.
  double imageFrom[3];
  double imageTo[3];
};
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinEdgeMappingFixture : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }

  // The rectangles of the plane x = 1 given by their corners (y, z), the first outer corner
  // first, as the faces of one shell of the skin; the open cube as the trimming body; and the
  // sewing of the skin on it.
  KyrTopSewSkinOrx* MakeOnOpenCube(
      const std::vector<std::vector<std::pair<double, double>>>& faces) {
    trimming_.MakeOpenShell();
    KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
    for (const auto& corners : faces)
      shell->AddCellImpl(skin_.MakeFace(KyrMathPoint(1, 0, 0), KyrMathVector(0, 1, 0),
                                        KyrMathVector(0, 0, 1), {corners}),
                         1);
    skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    op_ = KyrCreateSewSkin(&factory_, &data_, trimming_.BodyItf(), skin_.BodyItf());
    return op_ ? dynamic_cast<KyrTopSewSkinOrx*>(op_->RequireExtensible()) : nullptr;
  }
  // The skin edge between two positions, and the target edge (1, 0, 0)-(1, 1, 0).
  KyrEdge* SkinEdge(const KyrMathPoint& from, const KyrMathPoint& to) {
    return static_cast<KyrEdge*>(skin_.Edge(from, to)->GetInterface());
  }
  KyrCell* TargetEdge() {
    return static_cast<KyrCell*>(
        trimming_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0))->GetInterface());
  }
  // Runs `work` in a sewing session in which both bodies are filled into their engine volumes,
  // as the run fills them before it maps the edges.
  void InSewingSession(const std::function<void(KyrSubdParameters*)>& work) {
    KyrSubdMultiVolume trimmingVolumes;
    KyrSubdMultiVolume skinVolumes;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      parameters->_ContainerBody = container_.Body();
      parameters->_OperationType = KyrSubdOperationSewing;
      trimmingVolumes.FillWithBody(trimming_.Body());
      skinVolumes.FillWithBody(skin_.Body());
      work(parameters);
      parameters->_ContainerBody = nullptr;
    });
  }
  // Whether a face of the trimming body has cuttings.
  bool AnyTrimmingFaceCut() {
    for (KyrVqFace* face : trimming_.Faces()) {
      KyrSubdBoundingFace* occurrence = face->GetSubdFace();
      if (occurrence && occurrence->HasCuttings() == KyrSubdBooleanTrue) return true;
    }
    return false;
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTestBrep container_{factory_};
  KyrTopSewSkin* op_ = nullptr;  // released by the tests that make it
};

class KyrTopSewSkinEdgeMappingTest : public KyrTopSewSkinEdgeMappingFixture,
                                     public ::testing::WithParamInterface<MappingCase> {};

double DistanceTo(const KyrMathPoint& p, const double q[3]) {
  const double dx = p.GetX() - q[0], dy = p.GetY() - q[1], dz = p.GetZ() - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The skin edge on the target edge: one datum with the map and the relative orientation, whose
// projection result runs between the expected points along the target; the first face of the
// target is cut, no other face is.
TEST_P(KyrTopSewSkinEdgeMappingTest, TheSkinEdgeIsProjectedThroughAParameterMap) {
  const MappingCase& c = GetParam();
  trimming_.MakeOpenShell();
  const double s = c.size;
  std::vector<std::pair<double, double>> corners = {{0, 0}, {s, 0}, {s, s}, {0, s}};
  if (c.reversed) corners = {{0, 0}, {0, s}, {s, s}, {s, 0}};
  KyrVqFace* square = skin_.MakeFace(KyrMathPoint(c.x, 0, 0), KyrMathVector(0, 1, 0),
                                     KyrMathVector(0, 0, 1), {corners});
  KyrVqShell* shell = skin_.Body()->CreateShellInContainer(3);
  shell->AddCellImpl(square, 1);
  skin_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);

  const KyrMathPoint a(c.x, 0, 0), b(c.x, s, 0);
  KyrVqEdge* skinModel = skin_.Edge(a, b);
  KyrVqEdge* targetModel = trimming_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  // Against the target's curve (which runs from its start vertex) the map reverses when the two
  // edges run opposite ways.
  const bool skinForward = skin_.RunsFrom(a, b);
  const bool targetForward = trimming_.RunsFrom(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  const KyrSubdBoolean expectedSense =
      skinForward == targetForward ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  KyrTopSewSkin* op = KyrCreateSewSkin(&factory_, &data_, trimming_.BodyItf(), skin_.BodyItf());
  ASSERT_NE(op, nullptr);
  auto* ext = dynamic_cast<KyrTopSewSkinOrx*>(op->RequireExtensible());
  ASSERT_NE(ext, nullptr);
  op->SetEdgeMapping(static_cast<KyrEdge*>(skinModel->GetInterface()),
                     static_cast<KyrCell*>(targetModel->GetInterface()));

  KyrSubdMultiVolume trimmingVolumes;
  KyrSubdMultiVolume skinVolumes;
  std::string stop;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration_);
    parameters->_ContainerBody = container_.Body();
    parameters->_OperationType = KyrSubdOperationSewing;
    trimmingVolumes.FillWithBody(trimming_.Body());
    skinVolumes.FillWithBody(skin_.Body());
    KyrSubdArrayEdgeP* mapped = nullptr;
    stop = RunStopOf([&] { mapped = ext->ApplyEdgeMappings(); });
    if (!stop.empty()) return;
    ASSERT_NE(mapped, nullptr);
    ASSERT_EQ(mapped->GetCount(), 1);
    KyrSubdEdge* skinEdge = (*mapped)[0];
    delete mapped;
    ASSERT_EQ(skinModel->GetSubdEdgesCount(), 1);
    EXPECT_EQ(skinEdge, skinModel->GetSubdEdges()[0]);

    // One datum on the skin edge, mapped, with the relative orientation.
    KyrSubdArrayOccurenceP* data = skinEdge->GetIsoDimContents();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetCount(), 1);
    KyrSubdConfusedEdge* datum = (*data)[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    ASSERT_NE(datum->GetProjectionMapping(), nullptr);
    EXPECT_EQ(datum->GetProjectionMapping()->GetOrientation(), expectedSense == 1 ? 1 : -1);
    EXPECT_EQ(datum->GetThisVsProjection(), expectedSense);

    // Its image runs along the target between the expected points, in the curve's sense.
    KyrSubdIntersectionEdge* image = datum->GetProjectionResultEdge();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(image));
    KyrPointOnEdgeCurve* from = image->GetStart()->RetrievePOEC();
    KyrPointOnEdgeCurve* to = image->GetEnd()->RetrievePOEC();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const double* low = targetForward ? c.imageFrom : c.imageTo;
    const double* high = targetForward ? c.imageTo : c.imageFrom;
    EXPECT_LT(DistanceTo(from->GetMathPoint(), low), 1e-9);
    EXPECT_LT(DistanceTo(to->GetMathPoint(), high), 1e-9);

    // One face of the target, and only it, has cuttings.
    int cut = 0;
    for (KyrVqFace* face : trimming_.Faces()) {
      KyrSubdBoundingFace* occurrence = face->GetSubdFace();
      if (!occurrence || occurrence->HasCuttings() != KyrSubdBooleanTrue) continue;
      ++cut;
      EXPECT_EQ(targetModel->FastIsBoundaryOfTopObject(face), 1);
    }
    EXPECT_EQ(cut, 1);
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  op->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSewSkinEdgeMappingTest,
    ::testing::Values(
        // Both ends on the target's vertices: no foot is made.
        MappingCase{"Square", 1, 1, false, {1, 0, 0}, {1, 1, 0}},
        MappingCase{"ReversedSquare", 1, 1, true, {1, 0, 0}, {1, 1, 0}},
        // One end inside the target: that end is its foot on the target's curve.
        MappingCase{"HalfSquare", 1, 0.5, false, {1, 0, 0}, {1, 0.5, 0}},
        MappingCase{"ReversedHalfSquare", 1, 0.5, true, {1, 0, 0}, {1, 0.5, 0}}),
    [](const ::testing::TestParamInfo<MappingCase>& info) { return info.param.what; });

// ---- Lists, split edges and the mapping tolerance ----------------------------------------------

class KyrTopSewSkinEdgeMappingListsTest : public KyrTopSewSkinEdgeMappingFixture {
 protected:
  void TearDown() override {
    if (op_) op_->Release();
    KyrTopSewSkinEdgeMappingFixture::TearDown();
  }
};

// Lists of different lengths are no mapping at all: the first pair, sound as it is, is not
// mapped either (no datum on its skin edge, no face cut).
TEST_F(KyrTopSewSkinEdgeMappingListsTest, ListsOfDifferentLengths_NothingIsMapped) {
  KyrTopSewSkinOrx* ext = MakeOnOpenCube({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ASSERT_NE(ext, nullptr);
  KyrVqEdge* skinModel = skin_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  op_->SetEdgeMapping(static_cast<KyrEdge*>(skinModel->GetInterface()), TargetEdge());
  // A target without its edge, as no setter would leave it.
  const_cast<KyrListPtrKyrCell&>(ext->GetMappingTargets())
      .Append(static_cast<KyrCell*>(trimming_.Faces()[0]->GetInterface()));
  std::string stop;
  InSewingSession([&](KyrSubdParameters*) {
    KyrSubdArrayEdgeP* mapped = nullptr;
    stop = RunStopOf([&] { mapped = ext->ApplyEdgeMappings(); });
    EXPECT_EQ(mapped, nullptr);
    delete mapped;
    ASSERT_EQ(skinModel->GetSubdEdgesCount(), 1);
    KyrSubdArrayOccurenceP* data = skinModel->GetSubdEdges()[0]->GetIsoDimContents();
    EXPECT_TRUE(!data || data->GetCount() == 0);
    EXPECT_FALSE(AnyTrimmingFaceCut());
  });
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
}

// A skin edge shared by two faces of the skin has two engine edges, one for each face: mapping
// it is refused with the internal error, after a first mapping was made, and the array made for
// the step goes with the error.
TEST_F(KyrTopSewSkinEdgeMappingListsTest, ASkinEdgeWithTwoEngineEdges_InternalError) {
  KyrTopSewSkinOrx* ext =
      MakeOnOpenCube({{{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}}, {{0, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}});
  ASSERT_NE(ext, nullptr);
  KyrVqEdge* shared = skin_.Edge(KyrMathPoint(1, 0, 0.5), KyrMathPoint(1, 1, 0.5));
  op_->SetEdgeMapping(SkinEdge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)), TargetEdge());
  op_->SetEdgeMapping(static_cast<KyrEdge*>(shared->GetInterface()), TargetEdge());
  unsigned code = 0;
  InSewingSession([&](KyrSubdParameters*) {
    ASSERT_EQ(shared->GetSubdEdgesCount(), 2);
    code = KyrTestModel::SubdCodeOf([&] { delete ext->ApplyEdgeMappings(); });
  });
  EXPECT_EQ(code, 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

struct ToleranceCase {
  const char* what;
  double tolerance;  // the operator's, negative for none
  double length;     // of the skin edge, from the target's start along the target
  // Where the image of the skin edge ends: 0 at the foot of the skin edge's end, 1 at the
  // target's end; -1 no image (the piece dropped, no face cut).
  int imageEnd;
};
void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.what; }

class KyrTopSewSkinMappingToleranceTest : public KyrTopSewSkinEdgeMappingListsTest,
                                          public ::testing::WithParamInterface<ToleranceCase> {};

// The mapping tolerance is the operator's, or without one the engine's touch-down tolerance (the
// factory's internal tolerance, the operator having set the engine-wide factory; not 0.1): it
// decides whether the end of the skin edge lands on the target's end or is projected. The skin
// edge runs from the target's start along it, short of its end. 0.05 short, without tolerance,
// the end is projected and the image stops at its foot; with 0.1 it lands on the target's end,
// and the validation of the image drops it (the platform merges the two edges' curves only when
// their ends meet within the resolution). Less than the resolution short, with 0.01, the image
// runs to the target's end.
TEST_P(KyrTopSewSkinMappingToleranceTest, TheToleranceDecidesTheEndsOnTheTarget) {
  const ToleranceCase& c = GetParam();
  const double s = c.length;
  KyrTopSewSkinOrx* ext = MakeOnOpenCube({{{0, 0}, {s, 0}, {s, s}, {0, s}}});
  ASSERT_NE(ext, nullptr);
  op_->SetTolerance(c.tolerance);
  KyrVqEdge* skinModel = skin_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, s, 0));
  op_->SetEdgeMapping(static_cast<KyrEdge*>(skinModel->GetInterface()), TargetEdge());
  const bool targetForward = trimming_.RunsFrom(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0));
  std::string stop;
  InSewingSession([&](KyrSubdParameters*) {
    KyrSubdArrayEdgeP* mapped = nullptr;
    stop = RunStopOf([&] { mapped = ext->ApplyEdgeMappings(); });
    if (!stop.empty()) return;
    ASSERT_NE(mapped, nullptr);
    delete mapped;
    if (c.tolerance < 0) {
      EXPECT_DOUBLE_EQ(KyrSubdGetLayDownTolerance(),
                       factory_.GetTolerance().GetInternalTolerance());
    }
    EXPECT_EQ(AnyTrimmingFaceCut(), c.imageEnd >= 0);
    ASSERT_EQ(skinModel->GetSubdEdgesCount(), 1);
    KyrSubdArrayOccurenceP* data = skinModel->GetSubdEdges()[0]->GetIsoDimContents();
    if (c.imageEnd < 0) {
      EXPECT_TRUE(!data || data->GetCount() == 0);
      return;
    }
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetCount(), 1);
    KyrSubdConfusedEdge* datum = (*data)[0]->CastToConfusedEdge();
    ASSERT_NE(datum, nullptr);
    KyrSubdIntersectionEdge* image = datum->GetProjectionResultEdge();
    ASSERT_TRUE(KyrSubdOccurence::IsLive(image));
    KyrPointOnEdgeCurve* from = image->GetStart()->RetrievePOEC();
    KyrPointOnEdgeCurve* to = image->GetEnd()->RetrievePOEC();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    const double start[3] = {1, 0, 0};
    const double end[3] = {1, c.imageEnd == 1 ? 1.0 : s, 0};
    EXPECT_LT(DistanceTo(from->GetMathPoint(), targetForward ? start : end), 1e-9);
    EXPECT_LT(DistanceTo(to->GetMathPoint(), targetForward ? end : start), 1e-9);
  });
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyrTopSewSkinMappingToleranceTest,
    ::testing::Values(ToleranceCase{"NoneGiven", -1.0, 0.95, 0},
                      ToleranceCase{"Given", 0.1, 0.95, -1},
                      ToleranceCase{"GivenWithinTheResolution", 0.01, 0.9995, 1}),
    [](const ::testing::TestParamInfo<ToleranceCase>& info) { return info.param.what; });

}  // namespace
