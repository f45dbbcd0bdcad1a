// The parameters along a fillet face at its ends: the extreme iso-parameter values of the region
// an end occupies on the face.

#include <algorithm>
#include <cmath>
#include <utility>

#include "KyrCrvLimits.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurLimits.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqEdge.h"

namespace {

// Finds the iso-parameter values at the ends of a fillet face, reading V for isopar 1 and U for
// isopar 2. EdgesForm compares the box of the end edges with the box of the face to learn which
// side the end lies at, then narrows the result with the boxes of the corner vertices. VertexForm
// evaluates the p-curve of a border edge at the vertex. The two-end method uses an end's edges if
// it has some and its vertex otherwise, picks the status or the Old wrappers by a configuration
// level, and writes its two results only when neither end failed.
constexpr long kFailure = static_cast<long>(0x80004005);

// The box of the end edges on the face (those of its outer loop); false after a null report for
// a null edge or a missing p-curve.
bool EndBox(KyrFace* face, const KyrListPtrKyrEdge& endEdges, KyrSurLimits& box) {
  KyrListPtrKyrEdge loop;
  KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, loop);
  bool first = true;
  for (KyrEdge* edge : endEdges) {
    if (edge == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // End edges outside the outer loop are passed over; if that leaves none, the function returns
    // false without a report.
    if (loop.Locate(edge) == 0) continue;
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrCrvParam low, high;
    KyrPCurve* pcurve =
        vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &low, &high) : nullptr;
    if (pcurve == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // The limits on the p-curve may come in decreasing order, so they are put in order before the
    // curve limits are built.
    if (high.GetParam() < low.GetParam()) std::swap(low, high);
    KyrSurLimits covered;
    pcurve->GetSurLimits(KyrCrvLimits(low, high), covered);
    // The first box is copied instead of united, so whatever the caller's box held before has no
    // influence.
    if (first)
      box = covered;
    else
      box.SetToUnion(covered);
    first = false;
  }
  return !first;
}

// The edges form; `report` makes every failure a null report (the former form).
long EdgesForm(KyrFace* face, const KyrListPtrKyrEdge& endEdges,
               const KyrListPtrKyrEdge& otherEdges, int isopar, double& value, double* second,
               bool report) {
  // Cleared before the first check, so a failing call leaves 0 in value.
  value = 0.0;
  // Only failures that go through this lambda depend on `report`; the other failure branches below
  // report in either case.
  auto fail = [&]() {
    if (report) KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  };
  if (isopar != 1 && isopar != 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrSurLimits faceBox, endBox;
  KyrTopTools::Get2DExactBoundingBox(face, faceBox);
  const bool hasEnd = EndBox(face, endEdges, endBox);
  if (faceBox.IsEmpty() || !hasEnd || endBox.IsEmpty()) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrVertex ends;
  KyrGMTessformUtilities::GetExtremities(endEdges, ends, nullptr);
  // The end edges must leave exactly two extremity vertices, because the corners below are picked
  // from these two.
  if (ends.Size() != 2) return fail();
  // The boxes of the end vertices at corners of the face: where two of its borders meet.
  KyrListPtrKyrEdge loop;
  KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, loop);
  KyrListPtrKyrVertex corners;
  // The lists count from 1, and starting j after i visits each pair of border edges once.
  for (int i = 1; i <= loop.Size(); ++i) {
    for (int j = i + 1; j <= loop.Size(); ++j) {
      if (loop[i] == nullptr || loop[j] == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFailure;
      }
      // An edge that the loop lists twice would share both vertices with itself and turn them into
      // false corners.
      if (loop[i] == loop[j]) continue;
      KyrVertex *a0 = nullptr, *a1 = nullptr, *b0 = nullptr, *b1 = nullptr;
      loop[i]->GetVertices(&a0, &a1);
      loop[j]->GetVertices(&b0, &b1);
      // A vertex is kept once, and only if both borders meet at it and it is an extremity of the
      // end edges.
      for (KyrVertex* vertex : {a0, a1})
        if (vertex && (vertex == b0 || vertex == b1) && ends.Locate(vertex) != 0 &&
            corners.Locate(vertex) == 0)
          corners.Append(vertex);
    }
  }
  KyrSurLimits cornerBox;
  bool firstCorner = true;
  for (KyrVertex* vertex : corners) {
    KyrSurLimits box;
    KyrGMTessformUtilities::GetVertex2DBoundingBox(face, vertex, box);
    if (firstCorner)
      cornerBox = box;
    else
      cornerBox.SetToUnion(box);
    firstCorner = false;
  }
  double fLowU, fLowV, fHighU, fHighV, eLowU, eLowV, eHighU, eHighV;
  faceBox.GetExtremities(fLowU, fLowV, fHighU, fHighV);
  endBox.GetExtremities(eLowU, eLowV, eHighU, eHighV);
  // From here on the work is one-dimensional: only the V range counts for isopar 1, only the U
  // range for isopar 2.
  const bool alongV = isopar == 1;
  const double fLow = alongV ? fLowV : fLowU, fHigh = alongV ? fHighV : fHighU;
  const double eLow = alongV ? eLowV : eLowU, eHigh = alongV ? eHighV : eHighU;
  // Without a corner the end box alone bounds the end.
  double wLow = eLow, wHigh = eHigh;
  if (!cornerBox.IsEmpty() && !firstCorner) {
    double cLowU, cLowV, cHighU, cHighV;
    cornerBox.GetExtremities(cLowU, cLowV, cHighU, cHighV);
    wLow = alongV ? cLowV : cLowU;
    wHigh = alongV ? cHighV : cHighU;
  }
  // The smaller gap tells the side the end lies at. For a face from 0 to 10 and an end box from 0
  // to 1 the gaps are 0 and 9, so the end is at the low side. A corner box from 0 to 0.4 then
  // gives first = min(0.4, 1) = 0.4, the limit towards the inside of the face, and other = max(0,
  // 0) = 0, the outer one.
  const double gapLow = std::fabs(fLow - eLow), gapHigh = std::fabs(fHigh - eHigh);
  double first = 0.0, other = 0.0;
  if (gapHigh > gapLow) {
    first = std::min(wHigh, eHigh);
    other = std::max(wLow, eLow);
  } else if (gapLow > gapHigh) {
    // The mirrored case: an end box from 9 to 10 with corners from 9.5 to 10 gives first = 9.5 and
    // other = 10.
    first = std::max(wLow, eLow);
    other = std::min(wHigh, eHigh);
  } else {
    // Equal gaps, as when the end box spans the whole face, do not tell the side, so the other
    // edges are evaluated in place of these. The empty list passed on makes a second tie fail,
    // which limits the recursion to one step.
    if (otherEdges.Size() == 0) return fail();
    return EdgesForm(face, otherEdges, KyrListPtrKyrEdge(), isopar, value, second, report);
  }
  value = first;
  if (second) *second = other;
  return 0;
}

long VertexForm(KyrFace* face, KyrVertex* vertex, int isopar, double& value) {
  value = 0.0;
  if (isopar != 1 && isopar != 2) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetBorders(face, edges);
  for (KyrEdge* edge : edges) {
    // A null border ends the search and leads to the failure at the bottom, as does a missing
    // p-curve.
    if (edge == nullptr) break;
    KyrVertex *start = nullptr, *end = nullptr;
    edge->GetVertices(&start, &end);
    if (vertex == nullptr || (vertex != start && vertex != end)) continue;
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    KyrCrvParam atStart, atEnd;
    KyrPCurve* pcurve =
        vq ? vq->GetGeometryOnFace(face, vq->GetSideOnFace(face), nullptr, &atStart, &atEnd)
           : nullptr;
    if (pcurve == nullptr) break;
    // The first border touching the vertex decides. On a closed edge, whose start and end are the
    // same vertex, the start parameter is taken.
    const KyrSurParam parameter = pcurve->EvalParam(vertex == start ? atStart : atEnd);
    value = isopar == 1 ? parameter.GetV() : parameter.GetU();
    return 0;
  }
  // Also reached with a null vertex, or with one that lies on none of the borders.
  KyrOrxnull(__FILE__, __LINE__);
  return kFailure;
}

}  // namespace

long KyrGMLiveFilletUtilities::GetExtremeIsoParameter(KyrSoftwareConfiguration*, KyrFace* face,
                                                      const KyrListPtrKyrEdge& endEdges,
                                                      const KyrListPtrKyrEdge& otherEdges,
                                                      int isopar, double& value, double* second) {
  return EdgesForm(face, endEdges, otherEdges, isopar, value, second, false);
}

long KyrGMLiveFilletUtilities::GetExtremeIsoParameter(KyrSoftwareConfiguration*, KyrFace* face,
                                                      KyrVertex* vertex, int isopar,
                                                      double& value) {
  return VertexForm(face, vertex, isopar, value);
}

double KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(KyrFace* face,
                                                           const KyrListPtrKyrEdge& endEdges,
                                                           const KyrListPtrKyrEdge& otherEdges,
                                                           int isopar) {
  double value = 0.0;
  // A failure becomes 0.0 here, so the caller gets no status and cannot tell it from a parameter
  // that is 0.
  return EdgesForm(face, endEdges, otherEdges, isopar, value, nullptr, true) == 0 ? value : 0.0;
}

double KyrGMLiveFilletUtilities::GetExtremeIsoParameterOld(KyrFace* face, KyrVertex* vertex,
                                                           int isopar) {
  double value = 0.0;
  return VertexForm(face, vertex, isopar, value) == 0 ? value : 0.0;
}

long KyrGMLiveFilletUtilities::GetExtremeIsoParameter(KyrSoftwareConfiguration* configuration,
                                                      KyrFace* face, int isopar,
                                                      const KyrListPtrKyrEdge& endEdges1,
                                                      const KyrListPtrKyrEdge& endEdges2,
                                                      KyrVertex* endVertex1, KyrVertex* endVertex2,
                                                      double& value1, double& value2) {
  // A null configuration counts as level 0.
  const int level = configuration ? configuration->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;
  const bool statusForms = level >= KyrOrxVersionLevel_AdvancedFilletRecognizerFix;
  double values[2] = {0.0, 0.0};
  bool failed = false;
  try {
    const KyrListPtrKyrEdge* edges[2] = {&endEdges1, &endEdges2};
    KyrVertex* vertices[2] = {endVertex1, endVertex2};
    // Each end passes the opposite end's edges as the fallback for a tie, and a failure at the
    // first end skips the second.
    for (int k = 0; k < 2 && !failed; ++k) {
      const KyrListPtrKyrEdge& own = *edges[k];
      const KyrListPtrKyrEdge& other = *edges[1 - k];
      if (own.Size() > 0) {
        if (statusForms)
          failed = GetExtremeIsoParameter(configuration, face, own, other, isopar, values[k],
                                          nullptr) != 0;
        else
          values[k] = GetExtremeIsoParameterOld(face, own, other, isopar);
      } else if (vertices[k] == nullptr) {
        // An end with neither edges nor a vertex makes the whole call fail.
        failed = true;
      } else if (statusForms) {
        failed = GetExtremeIsoParameter(configuration, face, vertices[k], isopar, values[k]) != 0;
      } else {
        values[k] = GetExtremeIsoParameterOld(face, vertices[k], isopar);
      }
    }
  } catch (KyrError& error) {
    // A not-yet-built error is left to the caller; any other KyrError is flushed and turned into
    // the failure status.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    failed = true;
  }
  if (failed) return kFailure;
  // Written together at the very end, so a failure at the second end does not leave the caller
  // with only the first value changed.
  value1 = values[0];
  value2 = values[1];
  return 0;
}
