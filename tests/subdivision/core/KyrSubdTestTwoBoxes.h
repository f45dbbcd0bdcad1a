#pragma once

// Two boxes of one body for the tests of vertex confusion and projection coupling: the engine
// faces of their shared corner, their bounding edges and intersection vertices made on them.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace KyrSubdTwoBoxes {

inline KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  EXPECT_EQ(vertex->GetMathPoint(point), nullptr);
  return point;
}

inline bool Near(const KyrMathPoint& a, const KyrMathPoint& b) { return a.DistanceTo(b) < 1e-9; }

// The bounding edges of `face`, loop by loop in walking order.
inline std::vector<KyrSubdBoundingEdge*> EdgesOf(KyrVqFace* face) {
  std::vector<KyrSubdBoundingEdge*> edges;
  for (KyrVqLoop* loop : KyrTestBrep::Loops(face)) {
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      edges.push_back(edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return edges;
}

// The bounding edge of `face` between the points `p` and `q` (either way round).
inline KyrSubdBoundingEdge* EdgeBetween(KyrVqFace* face, const KyrMathPoint& p,
                                        const KyrMathPoint& q) {
  for (KyrSubdBoundingEdge* edge : EdgesOf(face)) {
    const KyrMathPoint s = PointOf(edge->GetStart());
    const KyrMathPoint e = PointOf(edge->GetEnd());
    if ((Near(s, p) && Near(e, q)) || (Near(s, q) && Near(e, p))) return edge;
  }
  ADD_FAILURE() << "no such edge";
  return nullptr;
}

// The extremity of `edge` at `p`.
inline KyrSubdBoundingVertex* EndAt(KyrSubdBoundingEdge* edge, const KyrMathPoint& p) {
  if (Near(PointOf(edge->GetStart()), p)) return edge->GetStart();
  if (Near(PointOf(edge->GetEnd()), p)) return edge->GetEnd();
  ADD_FAILURE() << "no such end";
  return nullptr;
}

// Where an intersection vertex is made: on the edge of the fixture's face `face` between `from`
// and `to`, at `distance` from `from` (inside the edge, or placed at `from` for distance 0).
struct Place {
  int face;
  KyrMathPoint from, to;
  double distance;
};

// Two boxes of one body, A = [0,1]^3 and B = [1,2] x [0,1]^2: the face x = 1 of A and the face
// x = 1 of B stand on the same four model edges and vertices; the corner C = (1,0,0) is a model
// vertex of both. The faces used: 0 A's x = 1, 1 B's x = 1, 2 B's y = 0, 3 A's z = 0.
class Fixture {
 protected:
  void SetUpBoxes() {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    const KyrTestBrep::Solid a = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
    const KyrTestBrep::Solid b = brep_.MakeClosedBox(KyrMathPoint(1, 0, 0), KyrMathPoint(2, 1, 1));
    faces_ = {a.faces[5], b.faces[4], b.faces[2], a.faces[0]};
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDownBoxes() {
    configuration_->Release();
    KyrSubdSettingsHooks::Reset();
  }

  template <typename F>
  void InSession(F f) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->SetConfiguration(configuration_);
      f();
    });
  }

  KyrSubdFace* Face(int index) { return faces_[index]->GetSubdFace(); }

  // An intersection vertex of a new model vertex on the edge of `place`.
  KyrSubdIntersectionVertex* Make(const Place& place) {
    KyrSubdBoundingEdge* edge = EdgeBetween(faces_[place.face], place.from, place.to);
    if (!edge) return nullptr;
    return MakeOn(edge, place.from, place.distance / place.from.DistanceTo(place.to));
  }
  // An intersection vertex of a new model vertex on `edge`, at `fraction` of its parameter range
  // from its end at `from`.
  KyrSubdIntersectionVertex* MakeOn(KyrSubdBoundingEdge* edge, const KyrMathPoint& from,
                                    double fraction) {
    KyrCrvLimits limits;
    KyrCurve* support = edge->GetCurveAndLimits(&limits);
    const double low = limits.GetLow().GetParam();
    const double high = limits.GetHigh().GetParam();
    // Whichever way the support runs.
    double param = low + (high - low) * fraction;
    if (!Near(support->EvalPoint(KyrCrvParam(low)), from)) param = high - (high - low) * fraction;
    KyrSubdIntersectionVertex* made = edge->CreateAndLinkIV(&factory_, nullptr, KyrCrvParam(param));
    KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex()->LinkOccurence(made);
    return made;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrVqFace*> faces_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};

/// The corner shared by the two boxes.
inline const KyrMathPoint kC(1, 0, 0);

}  // namespace KyrSubdTwoBoxes
