// The search of the face, among a list, on which the point of a vertex lies.

#include "KyrNewTopoSearchPointOnFaces.h"

#include <algorithm>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveIterator.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrInclusionPtSur.h"
#include "KyrMacroPoint.h"
#include "KyrMathBox.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

// A face whose box comes near the vertex. The index keeps its place in the caller's list, since
// sorting moves the candidates.
struct Candidate {
  int index;  // in the list, from 1
  KyrSurface* surface;
  KyrVqFace* face;
};

// A point on the surface of a candidate. The candidate field is a position from 0 in the sorted
// candidates, not the caller's index. The created flag marks the one hit that must remove the
// point from its container.
struct Hit {
  bool created;
  int candidate;
  KyrPointOnSurface* point;
};

// The parameter of `vertex` on `curve`, through the points on an edge curve its point holds.
bool ParamOfVertex(KyrVqVertex* vertex, const KyrCurve* curve, KyrCrvParam& param) {
  // The vector is a stack that unfolds nested macro points without recursion. A null vertex or
  // point passes both casts as null, so the answer is then false.
  std::vector<KyrPoint*> points{vertex ? vertex->GetPoint() : nullptr};
  while (!points.empty()) {
    KyrPoint* point = points.back();
    points.pop_back();
    if (auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point)) {
      // A point that has no parameter on this curve does not end the walk, as another component of
      // a macro point may have one.
      if (onCurve->GetParam(curve, param)) return true;
    } else if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) points.push_back(macro->GetPoint(i));
    }
  }
  return false;
}

// One search, run once: it filters the faces by box, then tries three stages from the cheapest to
// the most costly. The first stage leaves its hits for the second, and the third starts again from
// the candidates. The object also owns the surface points it creates until it is destroyed.
class Search {
 public:
  Search(KyrGeoFactory* factory, KyrTopData* data, const KyrListPtrKyrFace& faces,
         KyrVqVertex* vertex, double tolerance, int level)
      : factory_(factory), data_(data), faces_(faces), vertex_(vertex), tolerance_(tolerance),
        level_(level) {
    KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
    // Position works on this separate data, which shares only the caller's configuration; Project
    // hands over a copy of the caller's own data instead.
    local_ = KyrTopData(configuration, nullptr);
  }

  // Several hits can share one created point, but only the first carries the flag, so the point is
  // removed once.
  ~Search() {
    for (const Hit& hit : hits_)
      if (hit.created)
        if (KyrOrxContainer* container = hit.point->GetContainer()) container->Remove(hit.point);
  }

  void Run(KyrSurParam& surface, int& faceIndex, KyrCrvParam& curve, KyrEdge*& edge) {
    if (!Candidates()) return;
    // An edge found here settles the face and the curve parameter, and the run ends without
    // writing the surface parameter. Without an edge, the hits gathered on the way feed the next
    // stage.
    ThroughOwnGeometry(curve, edge, faceIndex);
    if (edge) return;
    if (Position(surface, faceIndex, curve, edge)) return;
    Project(surface, faceIndex, curve, edge);
  }

 private:
  bool Candidates() {
    const bool boxes = level_ >= KyrOrxVersionLevel_LayDownVxOnShell_New;
    KyrMathPoint coordinates(0, 0, 0);
    KyrMathBox vertexBox;
    // Only the value that the chosen box test needs is read; the other keeps its initial state.
    if (boxes)
      vertex_->GetBoundingBox(vertexBox);
    else if (KyrPoint* point = vertex_->GetPoint())
      coordinates = point->GetMathPoint();
    for (int i = 1; i <= faces_.Size(); ++i) {
      KyrVqFace* face = faces_[i] ? KyrOrxTopologyImpl::GetImplementVqFace(faces_[i]) : nullptr;
      if (!face) continue;
      KyrMathBox box;
      face->GetBoundingBox(box);
      bool candidate = false;
      if (level_ < KyrOrxVersionLevel_Projection_DegeneratedProjected) {
        KyrMathBox pointBox;
        pointBox.AddInside(coordinates);
        candidate = box.Intersects(pointBox, tolerance_);
      }
      // At this level the box of the vertex decides, replacing any result of the point test above.
      if (boxes) candidate = box.Intersects(vertexBox, tolerance_);
      if (candidate) candidates_.push_back(Candidate{i, face->GetSurface(), face});
    }
    // AddHits does a binary search by tag, so this order is required, and it must not change once
    // hits store positions in it. Equal tags keep the list order: faces 1, 2 and 3 with tags 7, 3
    // and 7 become 2, 1, 3.
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Candidate& a, const Candidate& b) {
                       const unsigned ta = TagOf(a.surface), tb = TagOf(b.surface);
                       return ta != tb ? ta < tb : a.index < b.index;
                     });
    return !candidates_.empty();
  }

  // A null surface counts as tag 0, so it sorts to the front instead of failing.
  static unsigned TagOf(KyrSurface* surface) {
    return surface ? static_cast<unsigned>(surface->GetPersistentTag()) : 0u;
  }

  // The hits of `point`: the candidates on its surface whose parameter box holds it.
  void AddHits(KyrPointOnSurface* point) {
    const unsigned tag = TagOf(point->GetSurface());
    auto first = std::lower_bound(
        candidates_.begin(), candidates_.end(), tag,
        [](const Candidate& c, unsigned value) { return TagOf(c.surface) < value; });
    for (auto it = first; it != candidates_.end() && TagOf(it->surface) == tag; ++it) {
      // The tag only narrows the range; the surface must be the very same object, because the
      // parameters of the point have a meaning on that surface alone.
      if (it->surface != point->GetSurface()) continue;
      const KyrSurLimits* box = it->face->Get2DBoundingBox();
      // A face without a parameter box yields no hit here, though Project can still try it.
      if (box && box->IsContaining(point->GetSurParam(), tolerance_))
        hits_.push_back(Hit{false, static_cast<int>(it - candidates_.begin()), point});
    }
  }

  void ThroughOwnGeometry(KyrCrvParam& curve, KyrEdge*& edge, int& faceIndex) {
    // Components come off the end of the stack, so the last point of a macro point is examined
    // first. The walk stops as soon as an edge is known.
    std::vector<KyrPoint*> points{vertex_->GetPoint()};
    while (!points.empty() && !edge) {
      KyrPoint* point = points.back();
      points.pop_back();
      if (!point) {
        KyrOrxnull(__FILE__, __LINE__);
      } else if (auto* onSurface = dynamic_cast<KyrPointOnSurface*>(point)) {
        AddHits(onSurface);
      } else if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
        for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) points.push_back(macro->GetPoint(i));
      } else if (auto* onCurve = dynamic_cast<KyrPointOnEdgeCurve*>(point)) {
        ThroughCurves(onCurve, curve, edge, faceIndex);
      }
    }
  }

  void ThroughCurves(KyrPointOnEdgeCurve* point, KyrCrvParam& curve, KyrEdge*& edge,
                     int& faceIndex) {
    // Edge curves are unfolded through the same kind of stack until p-curves appear; only a
    // p-curve leads to a surface and so to a candidate face.
    std::vector<KyrCurve*> curves{point->GetEdgeCurve()};
    while (!curves.empty() && !edge) {
      KyrCurve* c = curves.back();
      curves.pop_back();
      if (!c) {
        KyrOrxnull(__FILE__, __LINE__);
      } else if (auto* pcurve = dynamic_cast<KyrPCurve*>(c)) {
        KyrCrvParam param;
        if (!point->GetParam(pcurve, param)) continue;
        KyrSurface* surface = pcurve->GetSurface();
        // The parameter on the p-curve, evaluated, gives the surface parameter of the new point.
        // The factory holds that point, so each way out of this branch must either remove it or
        // leave it to a flagged hit.
        KyrPointOnSurface* made =
            surface ? factory_->CreatePointOnSurface(surface, pcurve->EvalParam(param)) : nullptr;
        if (!made) continue;
        const size_t before = hits_.size();
        AddHits(made);
        if (hits_.size() == before) {
          // No face takes it: it goes at once, as no hit will remove it.
          if (KyrOrxContainer* container = made->GetContainer()) container->Remove(made);
          continue;
        }
        // If AddHits added hits 4 and 5 for this point, only hit 4 is flagged; flagging both would
        // remove the point twice.
        hits_[before].created = true;
        // EdgeOf takes a reference into the vector, so it must not add hits, which could move the
        // elements.
        for (size_t h = before; h < hits_.size() && !edge; ++h)
          EdgeOf(hits_[h], pcurve, param, curve, edge, faceIndex);
      } else if (auto* edgeCurve = dynamic_cast<KyrEdgeCurve*>(c)) {
        for (int i = 1; i <= edgeCurve->GetNumberOfCurves(); ++i)
          curves.push_back(edgeCurve->GetCurve(i));
      }
    }
  }

  // The edge of the hit's face along which `pcurve` runs and that holds `param` between its
  // vertices.
  void EdgeOf(const Hit& hit, KyrPCurve* pcurve, const KyrCrvParam& param, KyrCrvParam& curve,
              KyrEdge*& edge, int& faceIndex) {
    const Candidate& candidate = candidates_[hit.candidate];
    const KyrVqLocatedDomains* domains = candidate.face->GetDomains();
    // Domains are counted from 0, but the cell uses of a loop from 1.
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      for (int e = 1; e <= loop->GetNbCellUses(); ++e) {
        auto* vqEdge = dynamic_cast<KyrVqEdge*>(loop->GetCellImpl(e));
        KyrEdgeCurve* edgeCurve = vqEdge ? vqEdge->GetCurve() : nullptr;
        if (!edgeCurve) continue;
        // The p-curves of the edge's curve on the surface of `pcurve` (the older walk over the
        // p-curves on that surface answers the same curves).
        KyrEdgeCurveIterator walk(edgeCurve);
        walk.SetTargetType(KyrGeometricTypes::kPCurve);
        walk.SetRequiredSurface(pcurve->GetSurface());
        while (KyrCurve* c = walk.Next()) {
          // The edge matches only if its curve holds this same p-curve object; another p-curve on
          // the same surface is not enough.
          if (c != pcurve) continue;
          KyrVqVertex* start = nullptr;
          KyrVqVertex* end = nullptr;
          vqEdge->GetVerticesImpl(&start, &end);
          KyrCrvParam onStart, onEnd;
          // Both ends must be known on the edge's curve, or the portion between the vertices
          // cannot be tested.
          if (!ParamOfVertex(start, edgeCurve, onStart) || !ParamOfVertex(end, edgeCurve, onEnd))
            continue;
          KyrCrvParam onEdge;
          bool found = false;
          // The newer level compares parameters on the edge's curve, the older one on the p-curve.
          // The tolerance is therefore applied in a different parameter space, and results near a
          // vertex can differ.
          if (level_ >= KyrOrxVersionLevel_LayDownVxOnShell_FindGoodEdge) {
            if (!edgeCurve->ConvertParam(pcurve, param, edgeCurve, onEdge)) continue;
            // Both orders are tried because an edge may run against its curve: with the start at 5
            // and the end at 2, a parameter of 3 lies within 2 to 5.
            found = KyrCrvLimits(onStart, onEnd).IsContaining(onEdge, tolerance_) ||
                    KyrCrvLimits(onEnd, onStart).IsContaining(onEdge, tolerance_);
          } else {
            KyrCrvParam startOnC, endOnC;
            if (!edgeCurve->ConvertParam(edgeCurve, onStart, pcurve, startOnC) ||
                !edgeCurve->ConvertParam(edgeCurve, onEnd, pcurve, endOnC))
              continue;
            found = KyrCrvLimits(startOnC, endOnC).IsContaining(param, tolerance_) ||
                    KyrCrvLimits(endOnC, startOnC).IsContaining(param, tolerance_);
            // The caller receives a parameter on the edge's curve, so a match that cannot be
            // converted is dropped.
            if (found && !edgeCurve->ConvertParam(pcurve, param, edgeCurve, onEdge)) found = false;
          }
          if (!found) continue;
          // The three outputs are written together and only on a match, so a failed attempt leaves
          // them untouched.
          curve = onEdge;
          edge = static_cast<KyrEdge*>(vqEdge->GetInterface());
          faceIndex = candidate.index;
          return;
        }
      }
    }
  }

  // Whether the position of `param` on `face` puts it on the face.
  bool OnFace(KyrTopData* data, KyrVqFace* face, const KyrSurParam& param, KyrCrvParam& curve,
              KyrEdge*& edge) {
    KyrTopologicalOperator op(factory_, data, nullptr, nullptr);
    auto* itf = static_cast<KyrFace*>(face->GetInterface());
    // The operator gets a pointer, so a local copy keeps each test starting from the same
    // tolerance.
    double tolerance = tolerance_;
    short position = 0;
    if (level_ < KyrOrxVersionLevel_LayDownVxOnShell_New) {
      // This form receives neither edge nor curve parameter, so below the new level a face found
      // by position comes without an edge.
      position = op.CalculatePosition(itf, param, &tolerance);
    } else {
      position = op.CalculatePosition(itf, param, edge, curve, &tolerance);
    }
    // Codes -1 and 2 are accepted at every level, code 0 only from the new level on.
    const bool accepted = position == -1 || position == 2 ||
                          (level_ >= KyrOrxVersionLevel_LayDownVxOnShell_New && position == 0);
    // The operator may have named an edge of a face that is now refused; it must not stay paired
    // with a later face.
    if (!accepted) edge = nullptr;
    return accepted;
  }

  // Takes the first accepted hit, in the order the points were found. The surface parameter is
  // overwritten for each trial, so after a false answer only the face index, still 0, tells that
  // nothing was found.
  bool Position(KyrSurParam& surface, int& faceIndex, KyrCrvParam& curve, KyrEdge*& edge) {
    for (const Hit& hit : hits_) {
      const Candidate& candidate = candidates_[hit.candidate];
      surface = hit.point->GetSurParam();
      if (OnFace(&local_, candidate.face, surface, curve, edge)) {
        faceIndex = candidate.index;
        surface = hit.point->GetSurParam();
        return true;
      }
    }
    return false;
  }

  // The candidates are tried in tag order, so when several faces would accept the point, the one
  // with the lowest surface tag wins, not the first in the list.
  void Project(KyrSurParam& surface, int& faceIndex, KyrCrvParam& curve, KyrEdge*& edge) {
    KyrSoftwareConfiguration* configuration = local_.GetSoftwareConfiguration();
    for (const Candidate& candidate : candidates_) {
      if (!candidate.face || !candidate.surface) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      KyrInclusionPtSur* inclusion = KyrCreateInclusion(
          factory_, configuration, vertex_->GetPoint(), candidate.surface, tolerance_, 1, 1);
      if (!inclusion) continue;
      bool accepted = false;
      // The inclusion operator is released by an explicit Remove, so a throw has to be caught,
      // cleaned up after and passed on.
      try {
        if (const KyrSurLimits* box = candidate.face->Get2DBoundingBox())
          inclusion->SetLimits(*box);
        inclusion->Run();
        // Only the first solution is tried on the face; any further ones are ignored.
        if (inclusion->GetNumberOfPoints() > 0) {
          inclusion->Beginning();
          inclusion->Next();
          surface = inclusion->GetSurParam();
          KyrTopData caller = data_ ? *data_ : KyrTopData();
          accepted = OnFace(&caller, candidate.face, surface, curve, edge);
        }
      } catch (...) {
        inclusion->Remove();
        throw;
      }
      // The parameter already sits in the caller's variable, so the operator can go before the
      // result is used.
      inclusion->Remove();
      if (accepted) {
        faceIndex = candidate.index;
        return;
      }
    }
  }

  KyrGeoFactory* factory_;
  KyrTopData* data_;
  // This refers to the caller's list, which must outlive the search.
  const KyrListPtrKyrFace& faces_;
  KyrVqVertex* vertex_;
  double tolerance_;
  int level_;
  KyrTopData local_;
  std::vector<Candidate> candidates_;
  std::vector<Hit> hits_;
};

}  // namespace

void KyrNewTopoSearchPointOnFaces(KyrGeoFactory* factory, KyrTopData* data,
                                  const KyrListPtrKyrFace& faces, KyrVertex* vertex,
                                  KyrSurParam& surface, int& faceIndex, KyrCrvParam& curve,
                                  KyrEdge*& edge, double* tolerance) {
  // These are reset before any early return, so 0 and null reliably mean nothing found. The
  // surface and curve parameters are not reset.
  faceIndex = 0;
  edge = nullptr;
  if (!factory) return;
  KyrSoftwareConfiguration* configuration = data ? data->GetSoftwareConfiguration() : nullptr;
  // Without a configuration the level is 0.
  const int level =
      configuration ? configuration->GetOrxLevel("SearchPointOnFace_EdgeCurveIterator") : 0;
  double reach = factory->GetResolution();
  // Below this level the caller's tolerance is ignored in favour of the factory's resolution.
  if (tolerance && level >= KyrOrxVersionLevel_LayDownVxOnShell_New) reach = *tolerance;
  // An empty list returns before the vertex is looked at, so a null vertex is not reported then.
  if (faces.Size() == 0) return;
  KyrVqVertex* vq = vertex ? KyrOrxTopologyImpl::GetImplementVqVertex(vertex) : nullptr;
  if (!vq) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  try {
    // The search lives inside the try block, so its created points are removed before the handler
    // runs.
    Search search(factory, data, faces, vq, reach, level);
    search.Run(surface, faceIndex, curve, edge);
  } catch (KyrError& error) {
    error.SetSource("KyrNewTopoSearchPointOnFaces", __LINE__);
    throw;
  }
}
