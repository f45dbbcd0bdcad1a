// The engine objects that the face/face driver makes from solutions read back from a worker's
// record: one vertex of each point solution in the results, model vertices shared at a common
// starting point, a region bounded by one closed curve, and what interior healing drops.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "KyrSubdPlanarPairTest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMapX.h"
#include "KyrIntersectionCurve.h"
#include "KyrOrxStream.h"
#include "KyrPLine.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

/// One curve solution of a record: its geometry entry, the signs and crossings on both
/// surfaces and its starting-point indices.
struct CurveEntry {
  short sign1, sign2, crossing1, crossing2;
  int start, end;
};

class KyrSubdInterFaceFaceObjectsTest : public KyrSubdPlanarPairTest {
 protected:
  void SetUp() override {
    KyrSubdPlanarPairTest::SetUp();
    floor_ = Floor();
    wall_ = Wall();
    onFloor_ = floor_->GetSupportSurface();
    onWall_ = wall_->GetSupportSurface();
  }

  /// A record opened for reading, written by `write`.
  static std::unique_ptr<KyrOrxStream> Record(const std::function<void(KyrOrxStream&)>& write) {
    auto stream = std::make_unique<KyrOrxStream>();
    stream->GetMathImpl()->StartWriting();
    write(*stream);
    std::vector<uint8_t> bytes = stream->GetMathImpl()->TakeBytes();
    stream->GetMathImpl()->StartReading(std::move(bytes));
    return stream;
  }
  /// A curve of the supports' common line x = 0.5, z = 0 from y = `from` to y = `to`.
  KyrEdgeCurve* Curve(double from, double to) {
    KyrPCurve* first =
        factory_.CreatePLine(onFloor_, KyrSurParam(0.5, from), KyrSurParam(0.5, to));
    KyrPCurve* second = factory_.CreatePLine(onWall_, KyrSurParam(from, 0), KyrSurParam(to, 0));
    return factory_.CreateIntersectionCurve(first, second);
  }
  /// The same curve whose wall p-curve runs 0.5 above the floor: an edge curve with a gap.
  KyrEdgeCurve* CurveApart(double from, double to) {
    KyrPCurve* first =
        factory_.CreatePLine(onFloor_, KyrSurParam(0.5, from), KyrSurParam(0.5, to));
    KyrPCurve* second =
        factory_.CreatePLine(onWall_, KyrSurParam(from, 0.5), KyrSurParam(to, 0.5));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(first);
    return curve && curve->AddCurveWithinTolerance(second, KyrMapX(), 1.0) ? curve : nullptr;
  }
  /// A record of curve solutions only, their geometry appended to `geometry`.
  static std::unique_ptr<KyrOrxStream> CurveRecord(const std::vector<CurveEntry>& curves) {
    return Record([&](KyrOrxStream& out) {
      out.WriteShort(1, "");
      out.WriteLong(0, "");  // points
      out.WriteLong(static_cast<int>(curves.size()), "");
      for (const CurveEntry& c : curves) {
        out.WriteShort(c.sign1, "");
        out.WriteShort(c.sign2, "");
        out.WriteShort(c.crossing1, "");
        out.WriteShort(c.crossing2, "");
        out.WriteLong(c.start, "");
        out.WriteLong(c.end, "");
      }
      out.WriteLong(0, "");  // zones
    });
  }
  /// A record of one region bounded by the one closed curve from starting point 0 to itself.
  static std::unique_ptr<KyrOrxStream> ClosedRegionRecord() {
    return Record([](KyrOrxStream& out) {
      out.WriteShort(1, "");
      out.WriteLong(0, "");  // points
      out.WriteLong(0, "");  // curves
      out.WriteLong(1, "");  // zones
      out.WriteShort(1, "");
      out.WriteShort(1, "");
      out.WriteLong(1, "");  // one boundary curve
      out.WriteShort(1, "");
      out.WriteLong(0, "");
      out.WriteLong(0, "");
    });
  }
  /// Reads `record` into a new driver of the floor and the wall, in a session running
  /// `operation`; answers the driver.
  KyrSubdInterFaceFace* Read(KyrOrxStream& record, KyrListPtrKyrIOrxObject& geometry,
                             KyrSubdOperation operation = KyrSubdOperationUnset) {
    KyrSubdInterFaceFace* driver = Driver(floor_, wall_);
    InSession([&](KyrSubdParameters* parameters) {
      driver->GetStatus();
      parameters->_OperationType = operation;
      driver->ReadResults(record, geometry, 1);
      parameters->_OperationType = KyrSubdOperationUnset;
    });
    return driver;
  }

  KyrSubdFaceSurface* floor_ = nullptr;
  KyrSubdFaceSurface* wall_ = nullptr;
  KyrSurface* onFloor_ = nullptr;
  KyrSurface* onWall_ = nullptr;
};

}  // namespace

// A point solution makes a pair of twin vertices; only the one on surface 2 enters the results,
// and each remembers the other face and its parameter there.
TEST_F(KyrSubdInterFaceFaceObjectsTest, PointSolution_AppendsOnlyTheVertexOnSurface2) {
  KyrPointOnSurface* p1 = factory_.CreatePointOnSurface(onFloor_, KyrSurParam(0.5, 0.25));
  KyrPointOnSurface* p2 = factory_.CreatePointOnSurface(onWall_, KyrSurParam(0.25, 0));
  KyrListPtrKyrIOrxObject geometry;
  geometry.Append(p1->GetInterface());
  geometry.Append(p2->GetInterface());
  auto record = Record([](KyrOrxStream& out) {
    out.WriteShort(1, "");
    out.WriteLong(1, "");  // one point solution
    out.WriteLong(0, "");  // curves
    out.WriteLong(0, "");  // zones
  });
  KyrSubdInterFaceFace* driver = Read(*record, geometry);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(driver->GetResults()->GetCount(), 1);
  auto* second = dynamic_cast<KyrSubdIntersectionVertex*>((*driver->GetResults())[0]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetSupportPoint(), p2);
  auto* first = dynamic_cast<KyrSubdIntersectionVertex*>(second->GetInterLink());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSupportPoint(), p1);
  EXPECT_EQ(first->GetInterLink(), second);
  ASSERT_NE(second->GetPointOnFace(), nullptr);
  ASSERT_NE(first->GetPointOnFace(), nullptr);
  EXPECT_EQ(second->GetPointOnFace()->GetFace(), floor_);
  EXPECT_EQ(first->GetPointOnFace()->GetFace(), wall_);
  EXPECT_EQ(first->GetContainerDimension(), 2);
  EXPECT_EQ(second->GetContainerDimension(), 2);
}

// Two curves that leave one starting point hold one model vertex there, and their far ends,
// at two other starting points, two others.
TEST_F(KyrSubdInterFaceFaceObjectsTest, CurvesFromOneStartingPoint_ShareItsModelVertex) {
  KyrListPtrKyrIOrxObject geometry;
  geometry.Append(Curve(0.0, 0.5)->GetInterface());
  geometry.Append(Curve(0.0, 1.0)->GetInterface());
  auto record = CurveRecord({{1, -1, 1, 1, 0, 1}, {1, -1, 1, 1, 0, 2}});
  KyrSubdInterFaceFace* driver = Read(*record, geometry);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(driver->GetResults()->GetCount(), 2);
  auto* a = dynamic_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[0]);
  auto* b = dynamic_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[1]);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->GetStart()->GetClass(), nullptr);
  EXPECT_EQ(a->GetStart()->GetClass(), b->GetStart()->GetClass());
  EXPECT_EQ(a->GetInter()->GetStart()->GetClass(), a->GetStart()->GetClass());
  EXPECT_NE(a->GetEnd()->GetClass(), b->GetEnd()->GetClass());
  EXPECT_NE(a->GetEnd()->GetClass(), a->GetStart()->GetClass());
}

// A region bounded by one closed curve: its confused loop holds the two halves of the curve's
// limit edge, each held by an intersection edge, both ends on the one model vertex of the point.
TEST_F(KyrSubdInterFaceFaceObjectsTest, RegionOfOneClosedCurve_ItsLoopEdgeIsCutAtItsMiddle) {
  KyrListPtrKyrIOrxObject geometry;
  geometry.Append(Curve(0.0, 1.0)->GetInterface());
  auto record = ClosedRegionRecord();
  KyrSubdInterFaceFace* driver = Read(*record, geometry);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(driver->GetResults()->GetCount(), 1);
  auto* second = dynamic_cast<KyrSubdConfusedFace*>((*driver->GetResults())[0]);
  ASSERT_NE(second, nullptr);
  auto* first = dynamic_cast<KyrSubdConfusedFace*>(second->GetConfusedFace());
  ASSERT_NE(first, nullptr);
  for (KyrSubdConfusedFace* face : {first, second}) {
    SCOPED_TRACE(face == first ? "on the floor" : "on the wall");
    KyrVqLocatedDomains* domains = face->GetDomains();
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->Size(), 1);
    KyrVqLoop* loop = (*domains)[0]->CastToLoop();
    ASSERT_NE(loop, nullptr);
    std::vector<KyrSubdConfusionLimitEdge*> limits;
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    do {
      auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge);
      ASSERT_NE(limit, nullptr);
      limits.push_back(limit);
      edge = loop->GetNextEdgeInDomain(edge);
    } while (edge && edge != loop->GetFirstEdge() && limits.size() < 5);
    ASSERT_EQ(limits.size(), 2u) << "the two halves of the one boundary curve";
    for (KyrSubdConfusionLimitEdge* limit : limits) {
      ASSERT_NE(limit->GetLimit(), nullptr) << "each half held by an intersection edge";
      EXPECT_TRUE(KyrSubdOccurence::IsLive(limit->GetLimit()));
    }
    EXPECT_EQ(limits[0]->GetStart()->GetClass(), limits[1]->GetEnd()->GetClass())
        << "the outer ends on the model vertex of the point";
    EXPECT_EQ(limits[0]->GetEnd()->GetClass(), limits[1]->GetStart()->GetClass())
        << "the halves meet at the middle";
    EXPECT_NE(limits[0]->GetStart()->GetClass(), limits[0]->GetEnd()->GetClass());
  }
}

// Interior healing asks two boundary curves of a region, and drops a curve solution whose edge
// or linked edge fails the curve check (here the two p-curves lie apart); a sound curve stays.
TEST_F(KyrSubdInterFaceFaceObjectsTest, InteriorHealing_DropsOneCurveRegionsAndFailedCurves) {
  {
    SCOPED_TRACE("a region of one closed curve");
    KyrListPtrKyrIOrxObject geometry;
    geometry.Append(Curve(0.0, 1.0)->GetInterface());
    auto record = ClosedRegionRecord();
    KyrSubdInterFaceFace* driver = Read(*record, geometry, KyrSubdOperationHealing);
    EXPECT_EQ(driver->GetResults()->GetCount(), 0);
    EXPECT_EQ(driver->GetBoundaryCursor(), 1) << "the region's curve is never read";
  }
  {
    SCOPED_TRACE("a failed curve and a sound one");
    KyrListPtrKyrIOrxObject geometry;
    KyrEdgeCurve* apart = CurveApart(0.0, 1.0);
    KyrEdgeCurve* sound = Curve(0.0, 1.0);
    ASSERT_NE(apart, nullptr);
    geometry.Append(apart->GetInterface());
    geometry.Append(sound->GetInterface());
    auto record = CurveRecord({{1, -1, 1, 1, 0, 1}, {1, -1, 1, 1, 2, 3}});
    KyrSubdInterFaceFace* driver = Read(*record, geometry, KyrSubdOperationHealing);
    ASSERT_EQ(driver->GetResults()->GetCount(), 1);
    auto* kept = dynamic_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[0]);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetClass()->GetGeometry(), sound);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}
