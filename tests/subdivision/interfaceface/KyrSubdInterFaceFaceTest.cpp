// The face/face intersection driver on hand-built planar faces: the status filters, the
// intersection of crossing supports into one linked pair of intersection edges, the copies
// between drivers of one surface pair, and the relimitation's error mapping.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrSubdPlanarPairTest.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrIntersectionCurve.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurLimits.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

class KyrSubdInterFaceFaceTest : public KyrSubdPlanarPairTest {
 protected:
  void TearDown() override {
    // Confused faces made by a test stay contents of its faces: they go before the model does.
    for (KyrSubdFace* face : made_) {
      while (KyrSubdArrayOccurenceP* contents = face->GetIsoDimContents()) {
        if (contents->GetCount() == 0) break;
        KyrSubdOccurence* content = (*contents)[0];
        content->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
      }
    }
    KyrSubdPlanarPairTest::TearDown();
  }

  KyrSubdFaceSurface* Triangle(const KyrMathPoint& origin, const KyrMathVector& u,
                               const KyrMathVector& v,
                               std::vector<std::pair<double, double>> corners) {
    KyrSubdFaceSurface* face = KyrSubdPlanarPairTest::Triangle(origin, u, v, std::move(corners));
    made_.push_back(face);
    return face;
  }
  KyrSubdFaceSurface* Floor() {
    return Triangle(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                    {{0, 0}, {2, 0}, {0, 2}});
  }
  KyrSubdFaceSurface* Wall(double x = 0.5) {
    return Triangle(KyrMathPoint(x, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                    {{0, -1}, {1.5, -1}, {0.2, 1}});
  }


  std::vector<KyrSubdFace*> made_;
};

// The main road: two crossing planar faces give one linked pair of intersection edges, the one
// of face 2 in the results, on one model edge whose vertices are shared by both edges.
TEST_F(KyrSubdInterFaceFaceTest, CrossingPlanes_GiveOneEdgePairOnOneModelEdge) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdInterFaceFace* driver = Driver(floor, wall);
  InSession([&](KyrSubdParameters*) { driver->Compute(); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(driver->GetStatus(), 1);
  EXPECT_EQ(driver->GetHasSolutions(), 1);
  EXPECT_EQ(driver->GetCurveCount(), 1);
  EXPECT_EQ(driver->GetReportedCurveCount(), 1);
  EXPECT_EQ(driver->GetPointCount(), 0);
  EXPECT_EQ(driver->GetStartIndex(0), 0);
  EXPECT_EQ(driver->GetEndIndex(0), 1);
  ASSERT_NE(driver->GetResults(), nullptr);
  ASSERT_EQ(driver->GetResults()->GetCount(), 1);

  auto* onWall = dynamic_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[0]);
  ASSERT_NE(onWall, nullptr);
  KyrSubdIntersectionEdge* onFloor = onWall->GetInter();
  ASSERT_NE(onFloor, nullptr);
  EXPECT_EQ(onFloor->GetInter(), onWall);
  auto* wallCurve = dynamic_cast<KyrPCurve*>(onWall->GetSupportCurve());
  auto* floorCurve = dynamic_cast<KyrPCurve*>(onFloor->GetSupportCurve());
  ASSERT_NE(wallCurve, nullptr);
  ASSERT_NE(floorCurve, nullptr);
  EXPECT_EQ(wallCurve->GetSurface(), wall->GetSupportSurface()) << "face 2's edge is the result";
  EXPECT_EQ(floorCurve->GetSurface(), floor->GetSupportSurface());

  // Signs and crossings as the operator gives them on each surface; both not redressed.
  EXPECT_EQ(onFloor->GetIntersectionSign(), driver->GetSigns()[1]);
  EXPECT_EQ(onWall->GetIntersectionSign(), driver->GetSigns()[2]);
  EXPECT_EQ(onFloor->GetIntersectionSign(), -onWall->GetIntersectionSign());
  EXPECT_EQ(onFloor->GetIntersectionCrossing(), 1);
  EXPECT_EQ(onWall->GetIntersectionCrossing(), 1);
  EXPECT_EQ(onFloor->GetTopoStatus(), -1);
  EXPECT_EQ(onWall->GetTopoStatus(), -1);

  // One model edge on the edge curve, shared by both edges, and one model vertex at each end.
  auto* edge = dynamic_cast<KyrVqEdge*>(onWall->GetClass());
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(onFloor->GetClass(), edge);
  EXPECT_EQ(edge->GetGeometry(), driver->GetEdgeCurves()[1]);
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_NE(start, end);
  EXPECT_EQ(onWall->GetStart()->GetClass(), onFloor->GetStart()->GetClass());
  EXPECT_EQ(onWall->GetEnd()->GetClass(), onFloor->GetEnd()->GetClass());
  auto* point = dynamic_cast<KyrMacroPoint*>(start->GetGeometry());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Locate(onWall->GetStart()->GetPOEC()) > 0 ||
                point->Locate(onWall->GetEnd()->GetPOEC()) > 0,
            true);
}

// The status filters settle pairs before any operator runs.
TEST_F(KyrSubdInterFaceFaceTest, Status_IdenticalSurfacesGiveTheConfusedPair) {
  KyrSubdFace* a = Floor();
  KyrSubdFace* b = Triangle(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                            KyrMathVector(0, 1, 0), {{0.5, 0.5}, {3, 0.5}, {0.5, 3}});
  ASSERT_NE(a->GetSupportSurface(), b->GetSupportSurface());
  KyrSubdInterFaceFace* driver = Driver(a, b);
  InSession([&](KyrSubdParameters*) { driver->Compute(); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(driver->GetStatus(), -1);
  EXPECT_EQ(driver->GetSameSurface(), KyrSubdBooleanTrue);
  EXPECT_EQ(driver->GetHasSolutions(), 1);
  EXPECT_EQ(driver->GetCurveCount(), 0);
  ASSERT_EQ(driver->GetResults()->GetCount(), 1);
  auto* confused = dynamic_cast<KyrSubdConfusedFace*>((*driver->GetResults())[0]);
  ASSERT_NE(confused, nullptr);
  EXPECT_EQ(confused->GetSupportSurface(), b->GetSupportSurface());
}

TEST_F(KyrSubdInterFaceFaceTest, Status_BoxesMeetingOutsideEveryPatchStopBeforeTheOperator) {
  KyrSubdFace* floor = Triangle(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0), {{0, 0}, {4, 0}, {0, 4}});
  KyrSubdFace* wall = Wall(3.0);
  // The floor's plane keeps one patch over [0, 1]^2: the wall meets the floor's box beyond it.
  ASSERT_TRUE(KyrTestBrep::PlaneOf(floor->GetVqFace())->SetLimits(KyrSurLimits(0, 0, 1, 1)));
  KyrSubdInterFaceFace* driver = Driver(floor, wall);
  InSession([&](KyrSubdParameters*) { driver->Compute(); });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(driver->GetStatus(), -1);
  EXPECT_TRUE(driver->OwnsLimits());
  ASSERT_NE(driver->GetLimits1(), nullptr);
  EXPECT_TRUE(driver->GetLimits1()->IsEmpty());
  EXPECT_EQ(driver->GetHasSolutions(), 0);
  EXPECT_EQ(driver->GetCurveCount(), 0);
  EXPECT_EQ(driver->GetResults()->GetCount(), 0);
}

TEST_F(KyrSubdInterFaceFaceTest, NoSolution_LeavesHasSolutionsZeroAndNoResult) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFace* wall = Wall(5.0);  // its plane crosses the floor's far beyond both faces
  KyrSubdInterFaceFace* driver = Driver(floor, wall);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(driver->GetStatus(), -1) << "the canonical test settles the pair";
    // Run anyway, the operator finds nothing within the faces' limits.
    driver->IntersectSurfaces();
    driver->CreateIntersectionObjects();
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(driver->GetHasSolutions(), 0);
  EXPECT_EQ(driver->GetCurveCount(), 0);
  EXPECT_EQ(driver->GetResults()->GetCount(), 0);
}

TEST_F(KyrSubdInterFaceFaceTest, Arguments_DeadFacesAndMissingShellsRaise) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdInterFaceFace* alone = Driver(floor, nullptr);
  auto* noShell = new KyrSubdInterFaceFace(&factory_, configuration_, floor, Wall(), nullptr,
                                           nullptr);
  InSession([&](KyrSubdParameters*) {
    EXPECT_EQ(CodeOf([&] { alone->Compute(); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { alone->GetStatus(); }), 0x2000du);
    EXPECT_EQ(CodeOf([&] { noShell->GetStatus(); }), 0x2000du);
  });
  delete noShell;
  EXPECT_EQ(alone->GetSurfaceTypeCode(), -1) << "no face 2";
  KyrSubdInterFaceFace* planes = Driver(floor, Wall());
  EXPECT_EQ(planes->GetSurfaceTypeCode(), 2) << "two planes";
}

// Copies: a clone holds the same solutions; a driver of the same supports is served from them.
TEST_F(KyrSubdInterFaceFaceTest, CopyResultsFrom_ServesADriverOfTheSameSupports) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdFace* other = Triangle(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                KyrMathVector(0, 1, 0), {{0, 0}, {1, 0}, {0, 1}});
  other->SetSupportSurface(floor->GetSupportSurface());
  KyrSubdInterFaceFace* leader = Driver(floor, wall);
  KyrSubdInterFaceFace* follower = Driver(other, wall);
  KyrSubdInterFaceFace* stranger = Driver(wall, floor);
  InSession([&](KyrSubdParameters*) {
    leader->Compute();
    std::unique_ptr<KyrSubdInterFaceFace> clone(leader->Clone());
    EXPECT_EQ(clone->GetCurveCount(), 1);
    EXPECT_EQ(clone->GetEdgeCurves()[1], leader->GetEdgeCurves()[1]);
    EXPECT_EQ(clone->GetResults(), nullptr) << "a clone holds solutions, not objects";
    EXPECT_EQ(clone->GetSameSurface(), KyrSubdBooleanUnset) << "a clone decides nothing";
    EXPECT_EQ(CodeOf([&] { clone->CopyResults(leader); }), 0x2000du) << "filled twice";

    EXPECT_EQ(CodeOf([&] { stranger->CopyResultsFrom(leader); }), 0x2000du);
    follower->GetStatus();
    follower->CopyResultsFrom(leader);
    leader->CopyResultsFrom(leader);  // nothing
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(follower->GetResults()->GetCount(), 1);
  auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>((*follower->GetResults())[0]);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetClass()->GetGeometry(), leader->GetEdgeCurves()[1])
      << "the follower's edge lies on the leader's curve";
  EXPECT_NE(edge, (*leader->GetResults())[0]);
  EXPECT_EQ(leader->GetResults()->GetCount(), 1);
}

// Relimitation: the relimitation itself is the root occurrence's, and its own errors pass; an
// engine internal error met on the way becomes the face/face error with one diagnosis.
TEST_F(KyrSubdInterFaceFaceTest, Relimit_MapsEngineInternalErrorsOnly) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdInterFaceFace* driver = Driver(floor, wall);
  KyrSubdArrayOccurenceP pieces;
  KyrSubdArrayOccurenceP pending;
  std::string messageId;
  int diagnoses = -1;
  KyrListPtrKyrBody locations;
  std::vector<KyrBody*> standalone;
  InSession([&](KyrSubdParameters* parameters) {
    driver->Relimit(&pieces, nullptr);  // no results array yet: nothing
    driver->Compute();
    parameters->_CurrentOccurences = &pending;
    // The root occurrence's relimitation runs: the edge is separated by the floor's loop, which
    // crosses it inside, and is disconnected there together with its link on the wall, which
    // takes the floor's cutting; what lies in both faces comes out, and no error.
    KyrSubdArrayOccurenceP kept;
    std::string first;
    try {
      driver->Relimit(&kept, nullptr);
    } catch (const KyrTopOpInError& error) {
      first = error.GetMessageId();
    }
    EXPECT_EQ(first, "");
    ASSERT_EQ(kept.GetCount(), 1);
    auto* inBoth = dynamic_cast<KyrSubdIntersectionEdge*>(kept[0]);
    ASSERT_NE(inBoth, nullptr);
    ASSERT_NE(inBoth->GetInter(), nullptr);
    EXPECT_EQ(inBoth->GetInter()->GetInter(), inBoth);
    EXPECT_EQ(pending.GetCount(), 2) << "the raw result and its link, consumed";
    EXPECT_TRUE(NoOwedMemberMet());
    ForgetOwedMembersMet();
    // A result whose link is gone breaks an engine invariant: a driver of its own makes the pair
    // again.
    driver = Driver(Floor(), Wall());
    driver->Compute();
    auto* edge = static_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[0]);
    KyrSubdIntersectionEdge* link = edge->GetInter();
    edge->SetInter(nullptr);
    try {
      driver->Relimit(&pieces, nullptr);
    } catch (const KyrTopOpInError& error) {
      messageId = error.GetMessageId();
      diagnoses = error.GetDiagnosisList().Size();
      if (diagnoses == 1) {
        KyrListPtrKyrBody inputs, contexts;
        error.GetDiagnosisList()[1]->GetLocationWithInputBodies(locations, inputs, contexts);
        for (int i = 1; i <= locations.Size(); ++i) standalone.push_back(locations[i]);
      }
    }
    edge->SetInter(link);
    EXPECT_EQ(CodeOf([&] { driver->Relimit(nullptr, nullptr); }), 0x2000du);
    parameters->_CurrentOccurences = nullptr;
    // Without a pending array of the session's, the diagnostics run first; their own marker
    // passes, and the call's collector and pending array are gone all the same.
    edge->SetInter(nullptr);
    // The recovery itself runs now: the result, taken into the pending array before its missing
    // link stopped the work, leaves its container and is dissolved, and the engine error is
    // passed on as the failure of the face/face intersection. The result is gone: its link
    // forgets it.
    std::string recovered;
    try {
      driver->Relimit(&pieces, nullptr);
    } catch (const KyrTopOpInError& error) {
      recovered = error.GetMessageId();
    }
    EXPECT_EQ(recovered, "TopObInBoolFaceFaceFailed_ERR_4508");
    link->SetInter(nullptr);
    EXPECT_EQ(parameters->_CurrentOccurences, nullptr);
    ForgetOwedMembersMet();
    EXPECT_EQ(parameters->_GarbageCollector, nullptr) << "the call's own collector is gone";
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(messageId, "TopObInBoolFaceFaceFailed_ERR_4508");
  EXPECT_EQ(diagnoses, 1);
  ASSERT_EQ(standalone.size(), 2u) << "one standalone copy of each face locates the error";
  EXPECT_NE(standalone[0], nullptr);
  EXPECT_NE(standalone[0], standalone[1]);
  EXPECT_EQ(pieces.GetCount(), 0);
}


// A worker's record read back: the solutions as the operator gave them, the geometry from the
// list; an empty record reads nothing more.
TEST_F(KyrSubdInterFaceFaceTest, ReadResults_TurnsAWorkersRecordIntoTheEdgePair) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdInterFaceFace* worker = Driver(floor, wall);
  KyrSubdInterFaceFace* reader = Driver(floor, wall);
  KyrSubdInterFaceFace* idle = Driver(floor, wall);
  auto record = [](const std::function<void(KyrOrxStream&)>& write) {
    auto stream = std::make_unique<KyrOrxStream>();
    stream->GetMathImpl()->StartWriting();
    write(*stream);
    std::vector<uint8_t> bytes = stream->GetMathImpl()->TakeBytes();
    stream->GetMathImpl()->StartReading(std::move(bytes));
    return stream;
  };
  int next = 0, unchanged = 0;
  InSession([&](KyrSubdParameters*) {
    worker->Compute();
    KyrListPtrKyrIOrxObject geometry;
    geometry.Append(nullptr);  // an entry of someone else's, before this record's
    geometry.Append(worker->GetEdgeCurves()[1]->GetInterface());
    auto solutions = record([&](KyrOrxStream& out) {
      out.WriteShort(1, "");
      out.WriteLong(0, "");  // points
      out.WriteLong(1, "");  // curves
      for (int i = 1; i <= 2; ++i) out.WriteShort(worker->GetSigns()[i], "");
      for (int i = 1; i <= 2; ++i) out.WriteShort(worker->GetCrossings()[i], "");
      out.WriteLong(0, "");
      out.WriteLong(1, "");
      out.WriteLong(0, "");  // zones
    });
    reader->GetStatus();
    next = reader->ReadResults(*solutions, geometry, 2);
    auto empty = record([](KyrOrxStream& out) { out.WriteShort(0, ""); });
    idle->GetStatus();
    unchanged = idle->ReadResults(*empty, geometry, 2);
    auto broken = record([](KyrOrxStream& out) {
      out.WriteShort(1, "");
      out.WriteLong(0, "");
      out.WriteLong(1, "");
    });
    KyrSubdInterFaceFace* third = Driver(floor, wall);
    third->GetStatus();
    EXPECT_EQ(CodeOf([&] { third->ReadResults(*broken, geometry, 1); }), 0x2000du)
        << "a null edge curve";
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(next, 3);
  EXPECT_EQ(reader->GetCurveCount(), 1);
  EXPECT_EQ(reader->GetReportedCurveCount(), 0) << "the record fills the walked count only";
  EXPECT_EQ(reader->GetEndIndex(0), 1);
  ASSERT_EQ(reader->GetResults()->GetCount(), 1);
  auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>((*reader->GetResults())[0]);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetClass()->GetGeometry(), worker->GetEdgeCurves()[1]);
  EXPECT_EQ(edge->GetIntersectionSign(), worker->GetSigns()[2]);
  EXPECT_EQ(unchanged, 2);
  EXPECT_EQ(idle->GetHasSolutions(), 0);
  EXPECT_EQ(idle->GetResults()->GetCount(), 0);
}


// Confusion zones read from a worker's record: each becomes a pair of confused faces bounded by
// confusion limits held by linked intersection edges; zones that name one starting point share
// its model vertex.
TEST_F(KyrSubdInterFaceFaceTest, Zones_GiveConfusedFacesSharingTheVerticesOfTheirPoints) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdInterFaceFace* reader = Driver(floor, wall);
  KyrSurface* onFloor = floor->GetSupportSurface();
  KyrSurface* onWall = wall->GetSupportSurface();
  // Curves along the supports' common line x = 0.5, z = 0, between P (y = 0) and Q (y = 1).
  auto curve = [&](double from, double to) {
    KyrPCurve* first = factory_.CreatePLine(onFloor, KyrSurParam(0.5, from), KyrSurParam(0.5, to));
    KyrPCurve* second = factory_.CreatePLine(onWall, KyrSurParam(from, 0), KyrSurParam(to, 0));
    return factory_.CreateIntersectionCurve(first, second);
  };
  KyrListPtrKyrIOrxObject geometry;
  for (int zone = 0; zone < 2; ++zone) {
    geometry.Append(curve(0, 1)->GetInterface());
    geometry.Append(curve(1, 0)->GetInterface());
  }
  auto stream = std::make_unique<KyrOrxStream>();
  stream->GetMathImpl()->StartWriting();
  stream->WriteShort(1, "");
  stream->WriteLong(0, "");  // points
  stream->WriteLong(0, "");  // curves
  stream->WriteLong(2, "");  // zones
  for (int zone = 0; zone < 2; ++zone) {
    stream->WriteShort(1, "");
    stream->WriteShort(1, "");
    stream->WriteLong(2, "");
    const int ends[2][2] = {{0, 1}, {1, 0}};  // P -> Q, then Q -> P
    for (const auto& end : ends) {
      stream->WriteShort(1, "");
      stream->WriteLong(end[0], "");
      stream->WriteLong(end[1], "");
    }
  }
  std::vector<uint8_t> bytes = stream->GetMathImpl()->TakeBytes();
  stream->GetMathImpl()->StartReading(std::move(bytes));
  InSession([&](KyrSubdParameters*) {
    reader->GetStatus();
    EXPECT_EQ(reader->ReadResults(*stream, geometry, 1), 5);
  });
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(reader->GetBoundaryCursor(), 5) << "every boundary curve read once";
  ASSERT_EQ(reader->GetResults()->GetCount(), 2);
  std::vector<KyrVqCell*> atP;  // the model vertex at P (starting point 0) of each zone
  for (int zone = 0; zone < 2; ++zone) {
    SCOPED_TRACE(zone);
    auto* second = dynamic_cast<KyrSubdConfusedFace*>((*reader->GetResults())[zone]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSupportSurface(), onWall) << "face 2's side is the result";
    auto* first = dynamic_cast<KyrSubdConfusedFace*>(second->GetConfusedFace());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSupportSurface(), onFloor);
    EXPECT_EQ(first->GetConfusedFace(), second);
    EXPECT_EQ(second->GetIdentical(), KyrSubdBooleanFalse);
    EXPECT_EQ(second->GetComplete(), KyrSubdBooleanFalse);
    // The floor's confused loop: two confusion limits, each held by an intersection edge on
    // the floor whose partner lies on the wall, one limit at each corner pair.
    KyrVqLocatedDomains* domains = first->GetDomains();
    ASSERT_NE(domains, nullptr);
    ASSERT_EQ(domains->Size(), 1);
    KyrVqLoop* loop = (*domains)[0]->CastToLoop();
    ASSERT_NE(loop, nullptr);
    KyrSubdBoundingEdge* edge = loop->GetFirstEdge();
    int edges = 0;
    do {
      auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge);
      ASSERT_NE(limit, nullptr);
      KyrSubdIntersectionEdge* holder = limit->GetLimit();
      ASSERT_NE(holder, nullptr);
      EXPECT_EQ(holder->GetConfusionLimit(0), limit) << "zone and curves run alike: LL";
      KyrSubdConfusionLimitEdge* partner = holder->GetInter()->GetConfusionLimit(0);
      ASSERT_NE(partner, nullptr);
      EXPECT_EQ(static_cast<KyrPCurve*>(partner->GetSupportCurve())->GetSurface(), onWall);
      EXPECT_EQ(static_cast<KyrPCurve*>(limit->GetSupportCurve())->GetSurface(), onFloor);
      EXPECT_EQ(holder->GetIntersectionSign(), 3) << "surfaces alike on the zone";
      EXPECT_EQ(limit->GetStart()->GetClass(), holder->GetStart()->GetClass());
      EXPECT_EQ(limit->GetEnd()->GetClass(), holder->GetEnd()->GetClass());
      if (edges == 0) atP.push_back(limit->GetStart()->GetClass());
      edge = loop->GetNextEdgeInDomain(edge);
      ++edges;
    } while (edge && edge != loop->GetFirstEdge() && edges < 5);
    EXPECT_EQ(edges, 2);
  }
  ASSERT_EQ(atP.size(), 2u);
  EXPECT_NE(atP[0], nullptr);
  EXPECT_EQ(atP[0], atP[1]) << "zones naming one starting point share its model vertex";
}

}  // namespace

// A curve solution that starts and ends at one index is a closed curve: its edge pair is cut at
// the middle of the curve and the two halves stand in the results in its place, both ends of
// the pair on the one model vertex of that index.
TEST_F(KyrSubdInterFaceFaceTest, ReadResults_AClosedCurveIsCutAtItsMiddle) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Wall();
  KyrSubdInterFaceFace* worker = Driver(floor, wall);
  KyrSubdInterFaceFace* reader = Driver(floor, wall);
  std::vector<KyrSubdIntersectionEdge*> halves;
  InSession([&](KyrSubdParameters*) {
    worker->Compute();
    KyrListPtrKyrIOrxObject geometry;
    geometry.Append(worker->GetEdgeCurves()[1]->GetInterface());
    auto stream = std::make_unique<KyrOrxStream>();
    stream->GetMathImpl()->StartWriting();
    stream->WriteShort(1, "");
    stream->WriteLong(0, "");  // points
    stream->WriteLong(1, "");  // curves
    for (int i = 1; i <= 2; ++i) stream->WriteShort(worker->GetSigns()[i], "");
    for (int i = 1; i <= 2; ++i) stream->WriteShort(worker->GetCrossings()[i], "");
    stream->WriteLong(0, "");  // start index
    stream->WriteLong(0, "");  // end index: the same
    stream->WriteLong(0, "");  // zones
    std::vector<uint8_t> bytes = stream->GetMathImpl()->TakeBytes();
    stream->GetMathImpl()->StartReading(std::move(bytes));
    reader->GetStatus();
    reader->ReadResults(*stream, geometry, 1);
    for (int i = 0; i < reader->GetResults()->GetCount(); ++i)
      halves.push_back(dynamic_cast<KyrSubdIntersectionEdge*>((*reader->GetResults())[i]));
  });
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(halves.size(), 2u) << "the two halves in place of the closed edge";
  ASSERT_NE(halves[0], nullptr);
  ASSERT_NE(halves[1], nullptr);
  EXPECT_EQ(halves[0]->GetStart()->GetClass(), halves[1]->GetEnd()->GetClass())
      << "both outer ends on the model vertex of the one index";
  EXPECT_EQ(halves[0]->GetEnd()->GetClass(), halves[1]->GetStart()->GetClass())
      << "the halves meet at the middle";
  EXPECT_NE(halves[0]->GetStart()->GetClass(), halves[0]->GetEnd()->GetClass());
  KyrCrvParam startParam, middle, endParam;
  ASSERT_TRUE(halves[0]->GetStart()->RetrievePOEC()->GetParam(halves[0]->GetSupportCurve(), startParam));
  ASSERT_TRUE(halves[0]->GetEnd()->RetrievePOEC()->GetParam(halves[0]->GetSupportCurve(), middle));
  ASSERT_TRUE(halves[1]->GetEnd()->RetrievePOEC()->GetParam(halves[1]->GetSupportCurve(), endParam));
  EXPECT_NEAR(middle.GetParam(), 0.5 * (startParam.GetParam() + endParam.GetParam()), 1e-9);
}
