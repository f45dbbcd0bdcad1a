// The H-geometry of the variable pieces of advanced fillet recognition (older levels): an H-edge
// along each one-face variable piece, a ratio H-vertex at each inner radius sample and an
// H-vertex at each end, recorded with their radii in the H-geometry cache.

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletAdvancedRecognizer.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMassProperties1D.h"
#include "KyrMathPoint.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPLine.h"
#include "KyrRatioHVertex.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

// Walks the pieces and, for a variable one on a single face, turns its radius samples into
// H-vertices placed by ratio along an H-edge. The two end cells are first matched to the order of
// the samples, ComputeSurfaceRatios then turns the samples into shares of arc length, each end
// gets an intersection or a ratio H-vertex, and the inner ones follow. The order matters: the
// ratios count from the end matched to the first sample, and ratio H-vertices are made relative to
// a reference H-vertex at one end. The cache members are filled in step, one slot per finished
// piece.
constexpr long kFail = static_cast<long>(0x80004005L);

// The surface parameter at `along` in the direction `kind` (1 u, 2 v) and `across` in the other.
KyrSurParam At(int kind, double along, double across) {
  // At(1, 3, 7) is u = 3, v = 7, while At(2, 3, 7) is u = 7, v = 3. A kind other than 1 counts as
  // v.
  return kind == 1 ? KyrSurParam(along, across) : KyrSurParam(across, along);
}

double AlongOf(int kind, const KyrSurParam& param) {
  return kind == 1 ? param.GetU() : param.GetV();
}

// The box in the parameter plane of `pcurve` between `start` and `end`: exact for a p-line (its
// two ends), else from 17 samples.
KyrSurLimits BoxOf(const KyrPCurve& pcurve, const KyrCrvParam& start, const KyrCrvParam& end) {
  KyrSurLimits box;
  box.SetToEmpty();
  // With 16 steps, sample i = 4 falls a quarter of the way from `start` to `end`. Both ends are
  // included, so the box of a curved p-curve is an approximation through 17 points.
  const int samples = dynamic_cast<const KyrPLine*>(&pcurve) ? 1 : 16;
  for (int i = 0; i <= samples; ++i) {
    KyrCrvParam t;
    t.SetParam(static_cast<double>(i) / samples, start, end);
    box.AddInside(pcurve.EvalParam(t));
  }
  return box;
}

// Appends to `out` without clearing it, so calls can accumulate. Faces that share a manifold add
// it once, which matters because the number of manifolds decides later whether an end can have an
// intersection H-vertex.
void CellManifoldsOnce(KyrLiveBody& live, const KyrListPtrKyrFace& faces,
                       KyrListPtrKyrCellManifold& out) {
  for (KyrFace* face : faces) {
    KyrCellManifold* manifold = face ? live.GetCellManifoldFromCell(face) : nullptr;
    if (manifold != nullptr && out.Locate(manifold) == 0) out.Append(manifold);
  }
}

}  // namespace

// Answers kFail when an input or a service is missing, and 0 otherwise, also when pieces are
// skipped or the ratios of one cannot be computed. A piece enters the cache only at the end of its
// own pass, so an early return keeps the entries of the pieces before it and none for the current
// one.
long KyrFilletAdvancedRecognizer::CreateHVertices(KyrBody& body,
                                                  const KyrListPtrKyrDRepSeed& pieces) {
  // 1. The level and the live body.
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  // Without a cell manifold manager both pointers stay null: the level is 0 and the default
  // tolerance is used, but ComputeSurfaceRatios then refuses its work for lack of a factory.
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  KyrLiveBody* live = KyrLiveBody::GetLiveBody(&body);
  if (!live) return kFail;
  if (pieces.Size() == 0) return 0;
  // Callers pass __LINE__ themselves, so that the log names the check that failed and not this
  // lambda.
  auto report = [](int line) {
    KyrOrxnull(__FILE__, line);
    return kFail;
  };

  // 2. A new cache (its H-vertex lists stay as they are).
  delete[] _HGeometryRadiusLists;
  delete[] _HGeometryDLists;
  // One slot per piece is the upper bound, since a piece adds at most one entry.
  // _NbHGeometryRadiusLists tells how many slots are really filled, as skipped pieces take none.
  _HGeometryRadiusLists = new KyrRawColldouble[static_cast<size_t>(pieces.Size())];
  _HGeometryDLists = new KyrRawColldouble[static_cast<size_t>(pieces.Size())];
  _NbHGeometryRadiusLists = 0;
  _HGeometryPieces.RemoveAll();

  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
  const double resolution = tolerance.GetResolution();
  const double margin = tolerance.GetEpsgForRelativeTest();
  const bool sheet = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;

  // 3. Each piece.
  for (KyrDRepSeed* seed : pieces) {
    if (!seed) return report(__LINE__);
    // 4. One-face variable pieces only.
    KyrGMLiveFilletRibbonPiece* piece = seed->GetAsFilletRibbonPiece();
    if (!piece || piece->IsConstant()) continue;
    if (piece->IsTriTangent() && level >= KyrOrxVersionLevel_FilletRecog_TritangentNoRadiusInfo)
      continue;
    KyrListPtrKyrFace rep;
    seed->GetRep(rep);
    KyrGMLiveFilletRadiusData radii;
    piece->GetRadiusData(radii);
    KyrListPtrKyrGMLiveFilletRadiusSample samples;
    radii.GetSamples(samples);
    if (rep.Size() != 1 || samples.Size() < 2) continue;
    // These lists count from 1, unlike the std::vector of points below.
    KyrFace* f = rep[1];
    if (!f) return kFail;

    // 5. The supports.
    KyrListPtrKyrFace sides[2];
    piece->GetSupportFaces(sides[0], sides[1]);
    sides[0].RemoveDuplicates();
    sides[1].RemoveDuplicates();
    // One empty side is accepted here, because a pseudo support can be derived for it from the
    // other side when the H-edge is made. With both empty there is nothing to derive from.
    if (sides[0].Size() == 0 && sides[1].Size() == 0) return report(__LINE__);
    KyrListPtrKyrCellManifold supportManifolds[2];
    CellManifoldsOnce(*live, sides[0], supportManifolds[0]);
    CellManifoldsOnce(*live, sides[1], supportManifolds[1]);

    // 6. The surface and the directions.
    KyrSurface* surface = f->GetSurface();
    if (!surface) return report(__LINE__);
    KyrIsoParameter isoKind = KyrIsoParameterNone;
    if (radii.GetKind(isoKind) != 0) return report(__LINE__);
    const int k = isoKind;
    // k is the direction along the fillet and c the one across it: samples in u (k = 1) give c =
    // 2, samples in v give c = 1.
    const int c = k == 1 ? 2 : 1;

    // 7. The samples.
    KyrRawColldouble sampleRadii, sampleD, parameters;
    std::vector<KyrMathPoint> points;
    for (KyrGMLiveFilletRadiusSample* sample : samples) {
      if (!sample) return report(__LINE__);
      sampleRadii.Append(sample->radius);
      sampleD.Append(sample->anchorValue);
      points.push_back(sample->point);
      parameters.Append(sample->parameter);
    }
    // Taken from the samples now, because steps 13 and 25 remove entries from sampleRadii and
    // sampleD, so their first and last entries need not be the extreme samples any more.
    const double pFirst = samples[1]->parameter;
    const double dFirst = samples[1]->anchorValue;
    const double dLast = samples[samples.Size()]->anchorValue;

    // 8. The cells that end the face.
    KyrListPtrKyrFace one;
    one.Append(f);
    KyrRawCollint kinds;
    kinds.Append(k);
    KyrListPtrKyrEdge ends[2];
    KyrVertex* endVertices[2] = {nullptr, nullptr};
    KyrGMLiveFilletUtilities utilities(configuration);
    if (utilities.GetEndCells(&body, one, kinds, sides[0], sides[1], ends[0], ends[1],
                              endVertices[0], endVertices[1], false) != 0)
      return report(__LINE__);

    // 9. The middle across the face.
    const KyrSurLimits* limits = f->Get2DBoundingBox();
    if (!limits) return report(__LINE__);
    double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
    limits->GetExtremities(lowU, lowV, highU, highV);
    const double m = c == 1 ? 0.5 * (lowU + highU) : 0.5 * (lowV + highV);
    // The point at the first sample's parameter, halfway across the face. It serves as the probe
    // that tells which end the samples start from.
    const KyrSurParam a = At(k, pFirst, m);

    // 10. and 11. The parameter box of each end, and the end at the first sample first.
    KyrSurLimits boxes[2];
    for (int j = 0; j < 2; ++j) {
      boxes[j].SetToEmpty();
      if (ends[j].Size() > 0) {
        for (KyrEdge* edge : ends[j]) {
          KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
          if (!vq) return report(__LINE__);
          KyrCrvParam start, end;
          KyrPCurve* pcurve = vq->GetGeometryOnFace(f, 2, nullptr, &start, &end);
          if (!pcurve) return report(__LINE__);
          boxes[j].SetToUnion(BoxOf(*pcurve, start, end));
        }
      } else if (endVertices[j]) {
        // An end without edges may still be a single vertex, whose box in the face's parameters
        // then stands for the end.
        KyrGMTessformUtilities::GetVertex2DBoundingBox(f, endVertices[j], boxes[j]);
      } else {
        return report(__LINE__);
      }
    }
    bool swap = false;
    if (!boxes[0].IsContaining(a)) {
      if (boxes[1].IsContaining(a)) {
        swap = true;
      } else {
        // Neither box holds the probe, so the nearer one along the fillet wins. With pFirst = 0.1,
        // a box from 9 to 10 and a box from 0.2 to 0.3, the distances are 8.9 and 0.1, and the
        // ends are swapped. A tie swaps too.
        double d[2];
        for (int j = 0; j < 2; ++j)
          d[j] = std::min(std::fabs(pFirst - AlongOf(k, boxes[j].GetLow())),
                          std::fabs(pFirst - AlongOf(k, boxes[j].GetHigh())));
        swap = d[1] <= d[0];
      }
    }
    // Edges and vertex of an end move together. From here on index 0 means the end of the first
    // sample, which the lengths in ComputeSurfaceRatios and the pairing with dFirst and dLast rely
    // on. The boxes are not used again and keep their old order.
    if (swap) {
      std::swap(ends[0], ends[1]);
      std::swap(endVertices[0], endVertices[1]);
    }

    // 12. The values of the two ends along the face.
    double s0 = 0.0, s1 = 0.0;
    // A failure here is only logged, and the work goes on with the values that s0 and s1 then
    // hold.
    if (KyrGMLiveFilletUtilities::GetExtremeIsoParameter(
            configuration, f, c, ends[0], ends[1], endVertices[0], endVertices[1], s0, s1) != 0)
      KyrOrxnull(__FILE__, __LINE__);

    // 13. The ratios of the samples; a failure ends the whole operation.
    KyrRawColldouble ratios;
    KyrRawCollint removed;
    if (ComputeSurfaceRatios(*surface, isoKind, s0, s1, m, parameters, resolution, ratios,
                             removed) != 0)
      return 0;
    // Going from the highest position down keeps the lower ones valid. Positions count from 1,
    // hence the at - 1 for the vector. Afterwards radii, anchor values and points match `ratios`
    // entry by entry.
    for (int i = removed.Size(); i >= 1; --i) {
      const int at = removed[i];
      sampleRadii.RemovePosition(at);
      sampleD.RemovePosition(at);
      points.erase(points.begin() + (at - 1));
    }

    // 14. The extreme samples.
    double endRadii[2] = {0.0, 0.0};
    KyrMathPoint endPoints[2];
    if (radii.GetEndRadii(endRadii[0], endRadii[1]) != 0 ||
        radii.GetEndPoints(endPoints[0], endPoints[1]) != 0)
      return report(__LINE__);

    // 15. to 19. The H-vertex of each end.
    KyrHVertex* intersection[2] = {nullptr, nullptr};
    KyrHVertex* ratio[2] = {nullptr, nullptr};
    bool ratioEnd[2] = {false, false};
    KyrListPtrKyrFace limiting[2];
    for (int j = 0; j < 2; ++j) {
      GetPseudoLimitingFaces(&body, one, sides[0], sides[1], ends[j], endVertices[j], limiting[j]);
      bool flags[2] = {false, false};
      for (KyrFace* face : limiting[j]) {
        if (!face) return report(__LINE__);
        // A limiting face may belong to another fillet piece. Its supports are compared with both
        // sides of this piece, in either order, since the neighbour may number its sides the other
        // way round.
        KyrDRepSeed* owner = KyrDRepSeed::Locate(face, pieces);
        KyrGMLiveFilletRibbonPiece* neighbour = owner ? owner->GetAsFilletRibbonPiece() : nullptr;
        if (!neighbour) continue;
        KyrListPtrKyrFace theirs[2];
        neighbour->GetSupportFaces(theirs[0], theirs[1]);
        bool set = false;
        for (int s = 0; s < 2; ++s)
          if (KyrGMTessformUtilities::HaveCommonElements(sides[s], theirs[0]) ||
              KyrGMTessformUtilities::HaveCommonElements(sides[s], theirs[1])) {
            flags[s] = true;
            set = true;
          }
        // The first neighbour that shares a support settles the flags, so both must come from the
        // same neighbour.
        if (set) break;
      }
      // A neighbour that shares supports on both sides continues the same fillet, so no further
      // face cuts the H-edge there and the end is placed by ratio. From the sheet body level on,
      // the same goes for an end without limiting faces.
      ratioEnd[j] = (flags[0] && flags[1]) || (sheet && limiting[j].Size() == 0);
      KyrListPtrKyrFace around = sides[0];
      around.Append(sides[1]);
      around.Append(limiting[j]);
      KyrListPtrKyrCellManifold manifolds;
      CellManifoldsOnce(*live, around, manifolds);
      // An end left here without manifolds gets no H-vertex of either sort, which the check in
      // step 25 turns into a failure.
      if (ratioEnd[j] || manifolds.Size() == 0) continue;
      // An intersection H-vertex needs more than two distinct manifolds, each passed as a list of
      // its own. With one or two, the end falls back to a ratio.
      if (manifolds.Size() > 2) {
        std::vector<KyrListPtrKyrCellManifold> lists(static_cast<size_t>(manifolds.Size()));
        for (int i = 1; i <= manifolds.Size(); ++i)
          lists[static_cast<size_t>(i - 1)].Append(manifolds[i]);
        intersection[j] = KyrGMLiveFilletUtilities::CreateIntersectionHVertex(
            live, manifolds.Size(), lists.data());
        if (intersection[j]) intersection[j]->SetPosition(endPoints[j]);
      } else {
        ratioEnd[j] = true;
      }
    }

    // 20. and 21. The limits of the H-edge and the reference H-vertex.
    KyrListPtrKyrFace bothLimits = limiting[0];
    bothLimits.Append(limiting[1]);
    KyrListPtrKyrCellManifold hedgeLimits;
    CellManifoldsOnce(*live, bothLimits, hedgeLimits);
    // Ratios are measured from the reference. If only the second end has an intersection H-vertex,
    // it becomes the reference and the ratios are turned round below.
    KyrHVertex* reference = intersection[0];
    bool reversed = false;
    if (!reference && intersection[1]) {
      reference = intersection[1];
      reversed = true;
    }

    // 22. The H-edge, made when first needed.
    KyrHEdge* hedge = nullptr;
    // A piece with intersection H-vertices at both ends and no inner samples never gets an H-edge.
    // Later calls reuse the one already made. An empty side is first filled with a pseudo support
    // taken from the opposite side.
    auto hedgeNeeded = [&]() -> bool {
      if (hedge) return true;
      for (int s = 0; s < 2; ++s)
        if (supportManifolds[s].Size() == 0 &&
            GetHEdgePseudoSupport(one, supportManifolds[1 - s], supportManifolds[s]) != 0)
          return false;
      hedge = KyrGMLiveFilletUtilities::CreateHEdge(live, supportManifolds, hedgeLimits, 1);
      return hedge != nullptr;
    };

    // 23. The ratio H-vertices of the ends.
    for (int j = 0; j < 2; ++j) {
      if (!ratioEnd[j]) continue;
      if (!hedgeNeeded()) return report(__LINE__);
      // Measured from end 0, the ends are at 0 and 1. When reversed, end 1 is the reference, so
      // end 0 lies at 1.
      const double t = reversed ? 1.0 - j : j;
      ratio[j] = KyrGMLiveFilletUtilities::CreateRatioHVertex(live, hedge, t, 1, reference);
      if (!ratio[j]) return report(__LINE__);
      ratio[j]->SetPosition(endPoints[j]);
      // With no intersection at either end, the ratio H-vertex at end 0 is made without a
      // reference and then serves as the reference for the others.
      if (j == 0 && !reference) reference = ratio[0];
    }

    // 24. The end cells of the ends' H-vertices.
    if (sheet && _EndCellAttributeKey != 0)
      for (int j = 0; j < 2; ++j) {
        KyrHVertex* own = intersection[j] ? intersection[j] : ratio[j];
        if (!own) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        AddEndCellToHVertex(own, ends[j], endVertices[j]);
      }

    // 25. The inner H-vertices, then the ends, and the cache entry.
    auto* list = new KyrListPtrKyrHVertex;
    for (int i = 1; i <= ratios.Size(); ++i) {
      // With the reference at the second end, a sample at ratio 0.25 is placed at 0.75.
      const double t = reversed ? 1.0 - ratios[i] : ratios[i];
      if (margin < t && t < 1.0 - margin) {
        if (!hedgeNeeded()) {
          delete list;
          return report(__LINE__);
        }
        KyrRatioHVertex* inner =
            KyrGMLiveFilletUtilities::CreateRatioHVertex(live, hedge, t, 1, reference);
        if (!inner) {
          delete list;
          return report(__LINE__);
        }
        inner->SetPosition(points[static_cast<size_t>(i - 1)]);
        list->Append(inner);
      } else {
        // A sample on an end is left to that end's own H-vertex. Kept samples fill the front of
        // the lists, so the current one sits right behind them: with two kept, position 3 goes.
        // `points` is not shortened and is still indexed by i.
        sampleRadii.RemovePosition(list->Size() + 1);
        sampleD.RemovePosition(list->Size() + 1);
      }
    }
    for (int j = 0; j < 2; ++j) {
      // Each end must have exactly one H-vertex, from step 19 or from step 23.
      if ((intersection[j] != nullptr) == (ratio[j] != nullptr)) {
        delete list;
        return report(__LINE__);
      }
      list->Append(intersection[j] ? intersection[j] : ratio[j]);
      // The ends come after the inner samples in all three lists, so the last two entries are the
      // first and the last end, in that order.
      sampleRadii.Append(endRadii[j]);
      sampleD.Append(j == 0 ? dFirst : dLast);
    }
    _HGeometryPieces.Append(seed);
    _HGeometryHVertexLists.Append(list);
    _HGeometryRadiusLists[_NbHGeometryRadiusLists] = sampleRadii;
    _HGeometryDLists[_NbHGeometryRadiusLists] = sampleD;
    ++_NbHGeometryRadiusLists;
  }
  return 0;
}

// The ratios along the face's middle line from `s0` to `s1` of the samples at `parameters`;
// samples closer than `resolution` to the last one kept are listed in `removed`.
long KyrFilletAdvancedRecognizer::ComputeSurfaceRatios(KyrSurface& surface, KyrIsoParameter kind,
                                                       double s0, double s1, double m,
                                                       const KyrRawColldouble& parameters,
                                                       double resolution, KyrRawColldouble& ratios,
                                                       KyrRawCollint& removed) {
  ratios.RemoveAll();
  removed.RemoveAll();
  KyrGeoFactory* factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  // A temporary curve along the middle of the face, on which parameter 0 is s0 and parameter 1 is
  // s1.
  KyrPLine* line = factory->CreatePLine(&surface, At(kind, s0, m), At(kind, s1, m));
  if (!line) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  const KyrMassProperties1D lengths(configuration, line);
  const double total = std::fabs(lengths.GetLengthFromParams(KyrCrvParam(0), KyrCrvParam(1)));
  // The samples lie on the line's iso-parametric path: each one's foot is at its own share of
  // the way from s0 to s1.
  std::vector<double> kept;
  for (int i = 1; i <= parameters.Size(); ++i) {
    // With s0 = 2 and s1 = 10, a sample at 4 gives 0.25; with the ends the other way round it
    // gives 0.75. Equal ends put each sample at 0, which avoids a division by zero.
    const double at = s1 != s0 ? (parameters[i] - s0) / (s1 - s0) : 0.0;
    const double length = std::fabs(lengths.GetLengthFromParams(KyrCrvParam(0), KyrCrvParam(at)));
    // The difference is signed, so samples must advance from s0 towards s1, and one that falls
    // back is dropped too. With a resolution of 0.001, lengths 0, 0.0005 and 5 keep the first and
    // the third.
    if (i == 1 || length - kept.back() > resolution)
      kept.push_back(length);
    else
      removed.Append(i);
  }
  // The lengths are already copied into `kept`, so the curve can go before the failure exit below.
  factory->Remove(line);
  for (double length : kept) {
    double ratio = 0.0;
    // Lengths within the resolution of an end snap to exactly 0 or 1. With a total of 10, a length
    // of 2.5 gives 0.25.
    if (std::fabs(length) < resolution)
      ratio = 0.0;
    else if (std::fabs(total - length) < resolution)
      ratio = 1.0;
    else
      ratio = length / total;
    // A sample beyond s1 gives a ratio above 1 and fails the whole call.
    if (ratio < 0.0 || ratio > 1.0) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    ratios.Append(ratio);
  }
  return 0;
}

// The iso-parametric curve of `surface` in `direction` through the middle of `limits`.
KyrCurve* KyrFilletAdvancedRecognizer::CreateIsoparametricCurve(KyrGeoFactory* factory,
                                                                KyrSurface* surface,
                                                                const KyrSurLimits& limits,
                                                                KyrIsoParameter direction) {
  if (!factory || !surface || limits.IsEmpty() || direction == KyrIsoParameterNone) return nullptr;
  double lowU = 0.0, lowV = 0.0, highU = 0.0, highV = 0.0;
  limits.GetExtremities(lowU, lowV, highU, highV);
  // For limits u 0 to 4 and v 0 to 10, direction u keeps u = 2 and runs v from 0 to 10; direction
  // v keeps v = 5 and runs u from 0 to 4. The new curve stays in the factory, and removing it is
  // left to the caller.
  const KyrSurParam middle = limits.GetParamAt(0.5, 0.5);
  if (direction == KyrIsoParameterU)
    return factory->CreatePLine(surface, KyrSurParam(middle.GetU(), lowV),
                                KyrSurParam(middle.GetU(), highV));
  return factory->CreatePLine(surface, KyrSurParam(lowU, middle.GetV()),
                              KyrSurParam(highU, middle.GetV()));
}
