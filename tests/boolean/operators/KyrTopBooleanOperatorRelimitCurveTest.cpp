// The relimitation of a curve lying on two faces of two bodies: what it refuses before any
// engine object is made, and the pieces of a line that crosses both faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrPoint.h"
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

namespace {

using KyrTestModel::SubdCodeOf;

class KyrTopBooleanRelimitCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
    data_ = new KyrTopData(configuration_);
    a_ = first_.MakeClosedBox({0, 0, 0}, {2, 2, 2});
    b_ = second_.MakeClosedBox({1, 1, 1}, {3, 3, 3});
    toolbox_ = new KyrTopBooleanOperator(&factory_, data_, result_.BodyItf());
  }
  void TearDown() override {
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    delete toolbox_;
    delete data_;
    configuration_->Release();
    ::SetFactory(nullptr);
  }

  // The face of `solid` on the plane whose normal is along `axis` (0 x, 1 y, 2 z) at `level`.
  static KyrVqFace* FaceAt(const KyrTestBrep::Solid& solid, int axis, double level) {
    for (KyrVqFace* face : solid.faces) {
      auto* plane = dynamic_cast<KyrPlane*>(face->GetSurface());
      if (!plane) continue;
      const KyrMathVector n = plane->GetNormal();
      const double c[3] = {n.GetX(), n.GetY(), n.GetZ()};
      const KyrMathPoint o = plane->GetOrigin();
      const double p[3] = {o.GetX(), o.GetY(), o.GetZ()};
      if (std::abs(std::abs(c[axis]) - 1.0) < 1e-12 && std::abs(p[axis] - level) < 1e-12)
        return face;
    }
    return nullptr;
  }
  // The p-line on the plane of `face` from `from` to `to`.
  KyrPLine* PLineOn(KyrVqFace* face, const KyrMathPoint& from, const KyrMathPoint& to) {
    KyrSurface* surface = face->GetSurface();
    KyrSurParam start, end;
    surface->InvertPoint(from, start);
    surface->InvertPoint(to, end);
    return factory_.CreatePLine(surface, start, end);
  }
  // The edge curve merging `first` and `second`.
  KyrEdgeCurve* Merge(KyrPLine* first, KyrPLine* second) {
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(first);
    EXPECT_TRUE(curve->AddCurve(second));
    return curve;
  }
  static KyrFace* Itf(KyrVqFace* face) { return static_cast<KyrFace*>(face->GetInterface()); }

  // One relimitation of the line x = 1, z = 2 from y = `from` to y = `to`, lying on the top
  // z = 2 of the first box and on the face x = 1 of `other` (of `otherBrep`), against both.
  struct Relimited {
    std::string stop;
    KyrListPtrKyrEdge edges;
    KyrListPtrKyrVertex vertices;
  };
  void RelimitLine(double from, double to, const KyrTestBrep::Solid& other, KyrTestBrep& otherBrep,
                   Relimited& out) {
    KyrVqFace* top = FaceAt(a_, 2, 2.0);
    KyrVqFace* wall = FaceAt(other, 0, 1.0);
    ASSERT_TRUE(top && wall);
    const KyrMathPoint p{1, from, 2}, q{1, to, 2};
    KyrPLine* onTop = PLineOn(top, p, q);
    KyrPLine* onWall = PLineOn(wall, p, q);
    KyrEdgeCurve* line = Merge(onTop, onWall);
    out.stop = RunStopOf([&] {
      toolbox_->RelimitCurveOnFaces(line, onTop, onWall, Itf(top), Itf(wall), first_.BodyItf(),
                                    otherBrep.BodyItf(), out.edges, out.vertices);
    });
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
  // The y of the two ends of each edge of `edges`, lower first, in the order of the edges; an
  // edge without two distinct vertices or off the line x = 1, z = 2 gives NaN.
  static std::vector<std::pair<double, double>> EndsAlongY(KyrListPtrKyrEdge& edges) {
    std::vector<std::pair<double, double>> ends;
    for (int i = 1; i <= edges.Size(); ++i) {
      KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[i]);
      KyrVqVertex* start = nullptr;
      KyrVqVertex* end = nullptr;
      if (edge) edge->GetVerticesImpl(&start, &end);
      const double nan = std::nan("");
      if (!start || !end || start == end || !start->GetPoint() || !end->GetPoint()) {
        ends.emplace_back(nan, nan);
        continue;
      }
      const KyrMathPoint a = start->GetPoint()->GetMathPoint();
      const KyrMathPoint b = end->GetPoint()->GetMathPoint();
      const bool onLine = std::abs(a.GetX() - 1) < 1e-9 && std::abs(a.GetZ() - 2) < 1e-9 &&
                          std::abs(b.GetX() - 1) < 1e-9 && std::abs(b.GetZ() - 2) < 1e-9;
      if (!onLine) {
        ends.emplace_back(nan, nan);
        continue;
      }
      ends.emplace_back(std::min(a.GetY(), b.GetY()), std::max(a.GetY(), b.GetY()));
    }
    return ends;
  }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep result_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrTopData* data_ = nullptr;
  KyrTopBooleanOperator* toolbox_ = nullptr;
};

// Each refusal is the engine's internal error: missing arguments, a p-curve the curve does not
// merge or that lies on another surface than its face's, and two faces of one body that share
// an edge. Nothing is appended.
TEST_F(KyrTopBooleanRelimitCurveTest, Refusals_AreTheEngineInternalError) {
  KyrVqFace* top = FaceAt(a_, 2, 2.0);
  KyrVqFace* side = FaceAt(a_, 0, 2.0);
  KyrVqFace* wall = FaceAt(b_, 0, 1.0);
  ASSERT_TRUE(top && side && wall);
  const KyrMathPoint p{1, 0.5, 2}, q{1, 2.5, 2};
  KyrPLine* onTop = PLineOn(top, p, q);
  KyrPLine* onWall = PLineOn(wall, p, q);
  KyrEdgeCurve* crossing = Merge(onTop, onWall);
  // Along the edge the top and the side of the first box share.
  const KyrMathPoint r{2, 0.5, 2}, s{2, 1.5, 2};
  KyrPLine* alongTop = PLineOn(top, r, s);
  KyrPLine* alongSide = PLineOn(side, r, s);
  KyrEdgeCurve* along = Merge(alongTop, alongSide);
  KyrBody* body1 = first_.BodyItf();
  KyrBody* body2 = second_.BodyItf();
  struct Row {
    const char* name;
    std::function<void(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&)> run;
  };
  KyrTopBooleanOperator& t = *toolbox_;
  const Row rows[] = {
      {"no curve",
       [&](auto& e, auto& v) {
         t.RelimitCurveOnFaces(nullptr, onTop, onWall, Itf(top), Itf(wall), body1, body2, e, v);
       }},
      {"no second body",
       [&](auto& e, auto& v) {
         t.RelimitCurveOnFaces(crossing, onTop, onWall, Itf(top), Itf(wall), body1, nullptr, e, v);
       }},
      {"a p-curve the curve does not merge",
       [&](auto& e, auto& v) {
         t.RelimitCurveOnFaces(crossing, alongTop, onWall, Itf(top), Itf(wall), body1, body2, e, v);
       }},
      {"p-curves on each other's faces",
       [&](auto& e, auto& v) {
         t.RelimitCurveOnFaces(crossing, onWall, onTop, Itf(top), Itf(wall), body1, body2, e, v);
       }},
      {"two faces of one body sharing an edge",
       [&](auto& e, auto& v) {
         t.RelimitCurveOnFaces(along, alongTop, alongSide, Itf(top), Itf(side), body1, body1, e, v);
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
  EXPECT_TRUE(NoOwedMemberMet());
}

// A piece of the line where the top of the first box meets the wall x = 1 of the second,
// inside both faces, is kept whole: one model edge of the operator's body, on the curve, from
// a vertex to another.
TEST_F(KyrTopBooleanRelimitCurveTest, Run_APieceInsideBothFacesIsKeptWhole) {
  KyrVqFace* top = FaceAt(a_, 2, 2.0);
  KyrVqFace* wall = FaceAt(b_, 0, 1.0);
  ASSERT_TRUE(top && wall);
  const KyrMathPoint p{1, 1.25, 2}, q{1, 1.75, 2};
  KyrPLine* onTop = PLineOn(top, p, q);
  KyrPLine* onWall = PLineOn(wall, p, q);
  KyrEdgeCurve* crossing = Merge(onTop, onWall);
  KyrListPtrKyrEdge edges;
  KyrListPtrKyrVertex vertices;
  EXPECT_EQ(RunStopOf([&] {
              toolbox_->RelimitCurveOnFaces(crossing, onTop, onWall, Itf(top), Itf(wall),
                                            first_.BodyItf(), second_.BodyItf(), edges, vertices);
            }),
            "");
  ASSERT_EQ(edges.Size(), 1);
  EXPECT_EQ(vertices.Size(), 0);
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(edges[1]);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->GetCurve(), crossing);
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  EXPECT_TRUE(start && end && start != end);
  EXPECT_EQ(crossing->GetMode(), 7);
}

// The line x = 1, z = 2 lies on the top of the first box (y in [0, 2]) and on the face x = 1 of
// the second (y in [1, 3]). A piece inside both faces, or ending on their boundaries, is kept
// whole as one edge between its own ends; a piece outside either face gives nothing. No row
// meets a member not built yet.
TEST_F(KyrTopBooleanRelimitCurveTest, Run_APieceThatNoFaceCutsIsKeptOrDropped) {
  struct Row {
    const char* name;
    double from, to;
    std::vector<std::pair<double, double>> ends;
  };
  const Row rows[] = {
      {"inside both faces", 1.25, 1.75, {{1.25, 1.75}}},
      {"from the wall's boundary to the top's", 1.0, 2.0, {{1.0, 2.0}}},
      {"from the wall's boundary, inside the top", 1.0, 1.5, {{1.0, 1.5}}},
      {"inside the wall, to the top's boundary", 1.5, 2.0, {{1.5, 2.0}}},
      {"beyond the top, on the wall", 2.5, 2.8, {}},
      {"on the top, short of the wall", 0.2, 0.8, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Relimited out;
    RelimitLine(row.from, row.to, b_, second_, out);
    EXPECT_EQ(out.stop, "");
    EXPECT_EQ(out.vertices.Size(), 0);
    const auto ends = EndsAlongY(out.edges);
    EXPECT_EQ(ends.size(), row.ends.size());
    for (size_t i = 0; i < std::min(ends.size(), row.ends.size()); ++i) {
      EXPECT_NEAR(ends[i].first, row.ends[i].first, 1e-9);
      EXPECT_NEAR(ends[i].second, row.ends[i].second, 1e-9);
    }
  }
}

// A piece that a face's boundary crosses is cut there and only what lies inside both faces
// stays, as one edge between the cut and the piece's own end (or between the two cuts): the cut
// of one edge of the pair reaches the other, and the vertex where a dropped piece ended is no
// result of its own. No row meets a member not built yet.
TEST_F(KyrTopBooleanRelimitCurveTest, Run_APieceCutByTheFacesKeepsWhatLiesInsideBoth) {
  KyrTestBrep third{factory_};
  // The face x = 1 of this box spans y in [0, 2], as the top does.
  const KyrTestBrep::Solid level = third.MakeClosedBox({1, 0, 1}, {3, 2, 3});
  struct Row {
    const char* name;
    bool sameSpan;
    double from, to;
    std::vector<std::pair<double, double>> ends;
  };
  const Row rows[] = {
      {"cut by the wall only", false, 0.5, 1.5, {{1.0, 1.5}}},
      {"cut by the top only", false, 1.5, 2.5, {{1.5, 2.0}}},
      {"cut by both at different places", false, 0.5, 2.5, {{1.0, 2.0}}},
      {"cut by both at the same place", true, 1.5, 2.5, {{1.5, 2.0}}},
      {"cut by both at the same two places", true, -0.5, 2.5, {{0.0, 2.0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Relimited out;
    if (row.sameSpan)
      RelimitLine(row.from, row.to, level, third, out);
    else
      RelimitLine(row.from, row.to, b_, second_, out);
    EXPECT_EQ(out.stop, "");
    EXPECT_EQ(out.vertices.Size(), 0);
    const auto ends = EndsAlongY(out.edges);
    EXPECT_EQ(ends.size(), row.ends.size());
    for (size_t i = 0; i < std::min(ends.size(), row.ends.size()); ++i) {
      EXPECT_NEAR(ends[i].first, row.ends[i].first, 1e-9);
      EXPECT_NEAR(ends[i].second, row.ends[i].second, 1e-9);
    }
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
