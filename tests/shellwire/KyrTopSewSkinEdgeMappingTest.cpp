// The mapping of a skin edge onto an edge of the trimming body, as the sewing makes it before it
// sews: both bodies are filled into their engine volumes in a sewing session, then the mappings
// are applied. The skin edge gets projection data that runs through a parameter map onto an
// intersection edge along the target edge, between the target's vertices where the skin edge's
// ends lie on them and the feet of its ends elsewhere; the target's face is marked as cut.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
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
#include "KyrTestBrep.h"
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

class KyrTopSewSkinEdgeMappingTest : public ::testing::TestWithParam<MappingCase> {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    ForgetOwedMembersMet();
    configuration_->Release();
  }

  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal_{configuration_};
  KyrTopData data_{configuration_, &journal_};
  KyrGeoFactory factory_;
  KyrTestBrep trimming_{factory_};
  KyrTestBrep skin_{factory_};
  KyrTestBrep container_{factory_};
};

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

}  // namespace
