// The comparison of a missing intersection vertex with a candidate vertex: whether the two
// stand for one point of the cut, and the closing of the scar between them.

#include <algorithm>

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSurParam.h"
#include "KyrVqCell.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

constexpr unsigned int kAbort = 0x2000d;

KyrVqVertex* ModelVertexOf(KyrSubdOccurence* occurrence) {
  KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return cell ? cell->CastToVertex() : nullptr;
}

void PointOf(KyrSubdIntersectionVertex* vertex, KyrMathPoint& point) {
  if (KyrError* error = vertex->ComputePoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
}

// The one bounding link of `vertex` when exactly one of its two is set, else null.
KyrSubdVertex* SingleBoundingLink(KyrSubdIntersectionVertex* vertex) {
  KyrSubdVertex* start = vertex->GetBoundingLink(1);
  KyrSubdVertex* end = vertex->GetBoundingLink(-1);
  if (start && !end) return start;
  if (end && !start) return end;
  return nullptr;
}

}  // namespace

KyrSubdBoolean KyrSubdIntersectionVertex::CompareMissing(
    KyrSubdIntersectionVertex* candidate, KyrVqCell* cell, KyrSubdArrayMissingDataP* own,
    KyrSubdArrayMissingDataP* others, int reportMode, int couplingMode, double /*distance*/,
    KyrSubdEdge*& closingEdge, int& status, int checkMode) {
  if (!KyrSubdOccurence::IsLive(candidate) || !cell || !own || !others)
    KyrSubdBlockThrowInternalError(kAbort);
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError(kAbort);
  closingEdge = nullptr;
  status = 1;
  KyrSubdBoolean result = KyrSubdBooleanFalse;

  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrVqShell* shell = parameters ? parameters->_CurrentShell : nullptr;
  if (!shell) KyrSubdBlockThrowInternalError(kAbort);
  const double resolution = GetFactoryResolution();

  KyrSubdEdgeCurveComputation* coupling = nullptr;
  KyrSubdEdge* carrying = nullptr;
  KyrSubdEdge* adjacent = nullptr;
  KyrSubdOccurence* receiving = nullptr;
  try {
    for (int i = 0; i < own->GetCount() && result != KyrSubdBooleanTrue; ++i) {
      KyrSubdCuttingData* first = (*own)[i];
      if (!first) KyrSubdBlockThrowInternalError(kAbort);
      KyrSubdOccurence* x1 = first->GetFace();
      if (!KyrSubdOccurence::IsLive(x1)) continue;
      for (int j = 0; j < others->GetCount() && result != KyrSubdBooleanTrue; ++j) {
        KyrSubdCuttingData* second = (*others)[j];
        if (!second) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdOccurence* x2 = second->GetFace();
        if (!KyrSubdOccurence::IsLive(x2) || x1 != x2) continue;

        // Closeness: within the largest of the gaps around the two and twice the resolution.
        KyrMathPoint pointA, pointB;
        PointOf(this, pointA);
        PointOf(candidate, pointB);
        KyrVqVertex* candidateModel = candidate->GetVqVertex();
        double largest = std::max(model->ComputeGap(), 2.0 * resolution);
        if (candidateModel) largest = std::max(largest, candidateModel->ComputeGap());
        largest = std::max({largest, ComputeGap(), candidate->ComputeGap()});
        const double tolerance = 1.05 * largest;
        bool close = tolerance * tolerance > pointA.SquareDistanceTo(pointB);
        if (checkMode == 1 && !close) {
          // A missing vertex at the end of one bounding edge may stand for the candidate
          // through the edge's other extremity.
          KyrSubdVertex* link = SingleBoundingLink(this);
          KyrSubdBoundingVertex* bounding = link ? link->CastToBoundingVertex() : nullptr;
          KyrSubdBoundingVertex* opposite = bounding ? bounding->GetOppositeVertex() : nullptr;
          if (opposite && candidateModel && ModelVertexOf(opposite) == candidateModel) {
            KyrMathPoint oppositePoint;
            if (KyrError* error = opposite->ComputeMathPoint(oppositePoint))
              KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
            close = tolerance * tolerance > pointA.SquareDistanceTo(oppositePoint);
          }
        }

        KyrSubdOccurence* onCell = candidate->FindOccurrenceOfCell(cell);
        if (!KyrSubdOccurence::IsLive(onCell)) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdEdge* f = onCell->CastToEdge();
        if (!f) KyrSubdBlockThrowInternalError(kAbort);
        KyrSubdEdge* g = f->GetAdjacentEdge(shell, 1);

        if (!g) {
          // A free edge: only a close pair can be closed, by a new edge along the carrying edge.
          if (!close) continue;
          KYR_NOT_YET_BUILT("KyrSubdIntersectionVertex::CompareMissing (closing edge on a free edge)");
        }

        if (close) {
          result = KyrSubdBooleanTrue;
        } else {
          KyrSurface* surface = first->GetFace()->GetSupportSurface();
          if (!surface || !first->GetParameter() || !second->GetParameter())
            KyrSubdBlockThrowInternalError(kAbort);
          KyrSubdEdgeCurveComputation* record = nullptr;
          const int coupled = CoupleEdgeCurveWithSurface(
              this, candidate, surface, *first->GetParameter(), *second->GetParameter(), f, g,
              reportMode, couplingMode, record);
          if (coupled == 1) {
            if (!record) KyrSubdBlockThrowInternalError(kAbort);
            record->SetReceivingOccurrence(x1);
            result = KyrSubdBooleanTrue;
          }
          if (record && coupled != 1) delete record;
          else coupling = record;
        }
        if (result == KyrSubdBooleanTrue) {
          carrying = f;
          adjacent = g;
          receiving = x1;
        }
      }
    }

    if (result == KyrSubdBooleanTrue) {
      if (reportMode == 1) {
        KyrMathPoint pointA, pointB;
        PointOf(this, pointA);
        PointOf(candidate, pointB);
        if (FindCommonCarrier(candidate) &&
            resolution * resolution > pointA.SquareDistanceTo(pointB)) {
          // One point on one carrier: left to the merge of the two model vertices.
          status = 2;
        } else {
          closingEdge =
              ComputeReport(this, candidate, carrying, adjacent, coupling, 1, 1, nullptr);
          if (receiving)
            KYR_NOT_YET_BUILT(
                "KyrSubdIntersectionVertex::CompareMissing (the occurrence recording the "
                "missing vertex's model vertex)");
          status = 1;
        }
      } else if (reportMode == -1) {
        status = 1;
        if (coupling && coupling->GetComputedEdgeCurve())
          closingEdge =
              ComputeReport(this, candidate, carrying, adjacent, coupling, 1, -1, nullptr);
      } else {
        KyrSubdBlockThrowInternalError(kAbort);
      }
    }
  } catch (...) {
    delete coupling;
    throw;
  }
  delete coupling;
  return result;
}
