// The relimitation of a wire edge's projection on a face: what it refuses before any engine
// object is made, the pieces that the face keeps, the journal of the projection and the distances
// it hands back by level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMapX.h"
#include "KyrMathPoint.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using KyrTestModel::SubdCodeOf;

// The wire runs (0,0,0) (1,0,0) (1,1,0) (1,1,1); its first edge, along x from 0 to 1, lies on
// the top z = 0 of a box below it and is projected there as the p-line from (0, 0, 0) to
// (1, 0, 0).
class KyrTopBooleanRelimitWireProjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_, &journal_);
    wire_ = wireBrep_.MakeWire();
    edge_ = wireBrep_.Edge({0, 0, 0}, {1, 0, 0});
    toolbox_ = new KyrTopBooleanOperator(&factory_, data_, result_.BodyItf());
  }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  // The top z = hi.z of the box [lo, hi] made in `brep`.
  static KyrVqFace* TopOf(KyrTestBrep& brep, const KyrMathPoint& lo, const KyrMathPoint& hi) {
    const KyrTestBrep::Solid box = brep.MakeClosedBox(lo, hi);
    for (KyrVqFace* face : box.faces) {
      auto* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
      if (plane && std::abs(std::abs(plane->GetNormal().GetZ()) - 1) < 1e-12 &&
          std::abs(plane->GetOrigin().GetZ() - hi.GetZ()) < 1e-12)
        return face;
    }
    return nullptr;
  }

  // The projection of the wire's first edge on the plane of `face`, from (0, 0, z) to (1, 0, z).
  struct Projection {
    KyrPLine* pcurve = nullptr;
    KyrEdgeCurve* curve = nullptr;
    KyrPointOnEdgeCurve* start = nullptr;
    KyrPointOnEdgeCurve* end = nullptr;
  };
  Projection ProjectionOn(KyrVqFace* face, double z) {
    Projection made;
    KyrSurface* surface = face->GetSurface();
    KyrSurParam from, to;
    surface->InvertPoint(KyrMathPoint(0, 0, z), from);
    surface->InvertPoint(KyrMathPoint(1, 0, z), to);
    made.pcurve = factory_.CreatePLine(surface, from, to);
    made.curve = factory_.CreateEdgeCurve(made.pcurve);
    made.start = factory_.CreatePointOnEdgeCurve(made.pcurve, KyrCrvParam(0.0), made.curve);
    made.end = factory_.CreatePointOnEdgeCurve(made.pcurve, KyrCrvParam(1.0), made.curve);
    return made;
  }

  struct Relimited {
    std::string stop;
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrVertex vertices;
    KyrRawColldouble distances;
  };
  void Relimit(KyrVqFace* face, const Projection& projection, Relimited& out,
               const KyrMapX* mapping = nullptr) {
    out.stop = RunStopOf([&] {
      toolbox_->RelimitWireProjection(ItfOf<KyrEdge>(edge_), ItfOf<KyrWire>(wire_),
                                      ItfOf<KyrFace>(face), projection.pcurve, projection.curve,
                                      projection.start, projection.end, nullptr, 1, mapping,
                                      out.edges, out.vertices, &out.distances);
    });
  }

  // The x of the two ends of each edge, lower first; NaN for an edge without two distinct
  // vertices or off the line y = 0, z = `z`.
  static std::vector<std::pair<double, double>> EndsAlongX(KyrListPtrKyrEdge& edges, double z) {
    std::vector<std::pair<double, double>> ends;
    const double nan = std::nan("");
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      if (edge) edge->GetVerticesImpl(&start, &end);
      if (!start || !end || start == end || !start->GetPoint() || !end->GetPoint()) {
        ends.emplace_back(nan, nan);
        continue;
      }
      const KyrMathPoint a = start->GetPoint()->GetMathPoint();
      const KyrMathPoint b = end->GetPoint()->GetMathPoint();
      const bool onLine = std::abs(a.GetY()) < 1e-9 && std::abs(a.GetZ() - z) < 1e-9 &&
                          std::abs(b.GetY()) < 1e-9 && std::abs(b.GetZ() - z) < 1e-9;
      if (!onLine)
        ends.emplace_back(nan, nan);
      else
        ends.emplace_back(std::min(a.GetX(), b.GetX()), std::max(a.GetX(), b.GetX()));
    }
    return ends;
  }

  template <class T>
  static T* ItfOf(KyrVqCell* cell) {
    return static_cast<T*>(cell->GetInterface());
  }
  template <class T>
  static T* ItfOf(KyrVqWire* wire) {
    return static_cast<T*>(wire->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrTestBrep wireBrep_{factory_};
  KyrTestBrep boxBrep_{factory_};
  KyrTestBrep result_{factory_};
  KyrVqWire* wire_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList journal_;
  KyrTopData* data_ = nullptr;
  KyrTopBooleanOperator* toolbox_ = nullptr;
};

// Each refusal is the engine's internal error, met before any session opens: missing
// arguments, an edge that is not in the wire, a face in no shell, and a p-curve on another
// surface than the face's. Nothing is appended and the journal stays empty.
TEST_F(KyrTopBooleanRelimitWireProjectionTest, Refusals_AreTheEngineInternalError) {
  KyrVqFace* top = TopOf(boxBrep_, {-1, -1, -1}, {2, 1, 0});
  ASSERT_NE(top, nullptr);
  const Projection onTop = ProjectionOn(top, 0);
  KyrTestBrep loose{factory_};
  KyrVqFace* lone = loose.MakeFace(KyrMathPoint(0, 0, -1), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{-1, -1}, {2, -1}, {2, 1}, {-1, 1}}});
  const Projection onLone = ProjectionOn(lone, -1);
  KyrVqEdge* stray = loose.Edge({5, 5, 5}, {6, 5, 5});
  KyrTopBooleanOperator& t = *toolbox_;
  KyrEdge* edge = ItfOf<KyrEdge>(edge_);
  KyrWire* wire = ItfOf<KyrWire>(wire_);
  struct Row {
    const char* name;
    std::function<void(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&)> run;
  };
  const Row rows[] = {
      {"no edge",
       [&](auto& e, auto& v) {
         t.RelimitWireProjection(nullptr, wire, ItfOf<KyrFace>(top), onTop.pcurve, onTop.curve,
                                 onTop.start, onTop.end, nullptr, 1, nullptr, e, v, nullptr);
       }},
      {"no end point",
       [&](auto& e, auto& v) {
         t.RelimitWireProjection(edge, wire, ItfOf<KyrFace>(top), onTop.pcurve, onTop.curve,
                                 onTop.start, nullptr, nullptr, 1, nullptr, e, v, nullptr);
       }},
      {"an edge of no wire",
       [&](auto& e, auto& v) {
         t.RelimitWireProjection(ItfOf<KyrEdge>(stray), wire, ItfOf<KyrFace>(top), onTop.pcurve,
                                 onTop.curve, onTop.start, onTop.end, nullptr, 1, nullptr, e, v,
                                 nullptr);
       }},
      {"a face in no shell",
       [&](auto& e, auto& v) {
         t.RelimitWireProjection(edge, wire, ItfOf<KyrFace>(lone), onLone.pcurve, onLone.curve,
                                 onLone.start, onLone.end, nullptr, 1, nullptr, e, v, nullptr);
       }},
      {"a p-curve on another surface",
       [&](auto& e, auto& v) {
         t.RelimitWireProjection(edge, wire, ItfOf<KyrFace>(top), onLone.pcurve, onLone.curve,
                                 onLone.start, onLone.end, nullptr, 1, nullptr, e, v, nullptr);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrVertex vertices;
    EXPECT_EQ(SubdCodeOf([&] { row.run(edges, vertices); }), 0x2000du);
    EXPECT_EQ(edges.Size(), 0);
    EXPECT_EQ(vertices.Size(), 0);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
  EXPECT_EQ(journal_.Next(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The face keeps the part of the projection that lies inside it: the whole projection, the
// part from the face's boundary on, the part between two boundaries, or nothing. Each kept
// piece is one model edge of the operator's body between its own ends, with one distance (0:
// the wire edge lies on no mapping and no distance was measured for it).
TEST_F(KyrTopBooleanRelimitWireProjectionTest, Run_TheFaceKeepsWhatLiesInsideIt) {
  struct Row {
    const char* name;
    KyrMathPoint lo, hi;
    std::vector<std::pair<double, double>> ends;
  };
  const Row rows[] = {
      {"inside the face", {-1, -1, -1}, {2, 1, 0}, {{0.0, 1.0}}},
      {"from the boundary on", {0.5, -1, -1}, {3, 1, 0}, {{0.5, 1.0}}},
      {"up to the boundary", {-1, -1, -1}, {0.25, 1, 0}, {{0.0, 0.25}}},
      {"between two boundaries", {0.25, -1, -1}, {0.75, 1, 0}, {{0.25, 0.75}}},
      {"beside the face", {2, -1, -1}, {3, 1, 0}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep box{factory_};
    KyrVqFace* top = TopOf(box, row.lo, row.hi);
    ASSERT_NE(top, nullptr);
    const Projection projection = ProjectionOn(top, 0);
    Relimited out;
    Relimit(top, projection, out);
    EXPECT_EQ(out.stop, "");
    EXPECT_EQ(out.vertices.Size(), 0);
    const auto ends = EndsAlongX(out.edges, 0);
    EXPECT_EQ(ends.size(), row.ends.size());
    for (size_t i = 0; i < std::min(ends.size(), row.ends.size()); ++i) {
      EXPECT_NEAR(ends[i].first, row.ends[i].first, 1e-9);
      EXPECT_NEAR(ends[i].second, row.ends[i].second, 1e-9);
    }
    for (int i = 1; i <= out.edges.Size(); ++i) {
      KyrVqEdge* piece = KyrOrxTopologyImpl::GetImplementVqEdge(out.edges[i]);
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->GetCurve(), projection.curve);
    }
    ASSERT_EQ(out.distances.Size(), out.edges.Size());
    for (int i = 1; i <= out.distances.Size(); ++i) EXPECT_EQ(out.distances[i], 0.0);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
}

// The journal receives the projection as made from the wire edge and the face; below the level
// of the new distance computation the distances are left as they were.
TEST_F(KyrTopBooleanRelimitWireProjectionTest, Run_JournalAndDistancesByLevel) {
  KyrVqFace* top = TopOf(boxBrep_, {-1, -1, -1}, {2, 1, 0});
  ASSERT_NE(top, nullptr);
  {
    SCOPED_TRACE("newest level");
    const Projection projection = ProjectionOn(top, 0);
    Relimited out;
    Relimit(top, projection, out);
    EXPECT_EQ(out.stop, "");
    ASSERT_EQ(out.edges.Size(), 1);
    bool reported = false;
    for (KyrOrxJournal* element = journal_.Next(); element; element = journal_.Next(element)) {
      KyrOrxJournalItem* item = element->CastToReportItem();
      if (!item || item->GetType() != KyrOrxJournal::Creation) continue;
      KyrListPtrKyrIOrxObject olds;
      item->GetOldObjects(olds);
      const bool fromEdgeAndFace = olds.Size() == 2 && olds.Locate(ItfOf<KyrEdge>(edge_)) != 0 &&
                                   olds.Locate(ItfOf<KyrFace>(top)) != 0;
      if (fromEdgeAndFace) reported = true;
    }
    EXPECT_TRUE(reported);
    EXPECT_EQ(out.distances.Size(), 1);
  }
  {
    SCOPED_TRACE("older level");
    configuration_->SetOrxLevel("Orx_Versionning_Project_NewDistanceComputation",
                                KyrOrxVersionLevel_Project_NewDistanceComputation - 1);
    KyrTestBrep box{factory_};
    KyrVqFace* other = TopOf(box, {-1, -1, -1}, {2, 1, 0});
    const Projection projection = ProjectionOn(other, 0);
    Relimited out;
    out.distances.Append(7.5);
    Relimit(other, projection, out);
    EXPECT_EQ(out.stop, "");
    EXPECT_EQ(out.edges.Size(), 1);
    ASSERT_EQ(out.distances.Size(), 1);
    EXPECT_EQ(out.distances[1], 7.5);
  }
}

// A wire edge one unit above the face projects onto it through the mapping of its parameter
// onto the p-line's: the face keeps the part inside it, and each kept piece comes with its
// distance to the wire edge, 1.
TEST_F(KyrTopBooleanRelimitWireProjectionTest, Run_ThroughAMappingThePiecesKeepTheirDistance) {
  struct Row {
    const char* name;
    KyrMathPoint lo, hi;
    std::vector<std::pair<double, double>> ends;
  };
  const Row rows[] = {
      {"inside the face", {-1, -1, -2}, {2, 1, -1}, {{0.0, 1.0}}},
      {"from the boundary on", {0.5, -1, -2}, {3, 1, -1}, {{0.5, 1.0}}},
      {"beside the face", {2, -1, -2}, {3, 1, -1}, {}},
  };
  const KyrMapX identity;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrTestBrep box{factory_};
    KyrVqFace* top = TopOf(box, row.lo, row.hi);
    ASSERT_NE(top, nullptr);
    const Projection projection = ProjectionOn(top, -1);
    Relimited out;
    Relimit(top, projection, out, &identity);
    EXPECT_EQ(out.stop, "");
    EXPECT_EQ(out.vertices.Size(), 0);
    const auto ends = EndsAlongX(out.edges, -1);
    EXPECT_EQ(ends.size(), row.ends.size());
    for (size_t i = 0; i < std::min(ends.size(), row.ends.size()); ++i) {
      EXPECT_NEAR(ends[i].first, row.ends[i].first, 1e-9);
      EXPECT_NEAR(ends[i].second, row.ends[i].second, 1e-9);
    }
    ASSERT_EQ(out.distances.Size(), out.edges.Size());
    for (int i = 1; i <= out.distances.Size(); ++i) EXPECT_NEAR(out.distances[i], 1.0, 1e-9);
  }
}

}  // namespace
