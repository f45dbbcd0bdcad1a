// The comparison of a missing intersection vertex with a candidate vertex: whether the two
// stand for one point of the cut, and the closing of the scar between them.

#include <algorithm>
#include <cstdio>

#include "KyrBody.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRawColl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionEdgeP.h"
#include "KyrSubdArrayMissingDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBooleanLevels.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCuttingData.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPointSolutionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOperator.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrWithinResolution.h"

namespace {

constexpr unsigned int kAbort = 0x2000d;

// Warnings are written for an operator that runs in warning mode 701.
bool GapWarningsWanted(KyrSubdParameters* parameters) {
  return parameters->_CallingOperator &&
         parameters->_CallingOperator->GetWarningMode() == kKyrOrxWarningOn;
}

// A kept closing edge whose curves lie farther apart than the resolution is no error: the
// operator is warned with the gap ("%5.3f"), located on a body that holds the closing edge's
// model edge. Without a body the warning goes without location.
void WarnGapInMissing(KyrSubdParameters* parameters, KyrVqEdge* model, double gap) {
  char text[32];
  std::snprintf(text, sizeof text, "%5.3f", gap);
  auto* diagnosis =
      new KyrOrxDiagnosis("TopObInBoolWarningGapInMissing_ERR_4706", "KyrTopologicalObjects");
  diagnosis->SetParameter(1, text);
  KyrGeoFactory* factory = ::GetFactory();
  KyrBody* body = factory ? factory->CreateBody(1, "", __FILE__, __LINE__) : nullptr;
  if (body) {
    KyrListPtrKyrCell cells;
    cells.Append(static_cast<KyrCell*>(model->GetInterface()));
    KyrRawCollint orientations;
    KyrListPtrKyrDomain domains;
    const KyrTopData data(parameters->_SoftwareConfiguration, nullptr);
    if (KyrTopToolsCreateDomains* tool =
            KyrCreateTopCreateDomains(body, cells, orientations, &domains, data)) {
      try {
        tool->Run();
      } catch (...) {
        tool->Release();
        diagnosis->Release();
        throw;
      }
      tool->Release();
    }
    diagnosis->AddLocation(body);
  }
  parameters->_CallingOperator->AppendWarning(diagnosis);
  diagnosis->Release();
}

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


int ThresholdOf(KyrReadOnce<int>& cache, const char* name) {
  return cache.Get([name] { return KyrSubdBooleanThresholdLevel(name); });
}

// Whether the closing edge must pass the smoothness check: below the context analysis always;
// from it on, when no intersection edge at the two model vertices lies on a vertex, or when
// the edges they lie along belong to the shell and are not all one edge.
bool SmoothnessRequired(KyrVqVertex* first, KyrVqVertex* second, KyrVqShell* shell, int level) {
  static KyrReadOnce<int> analyse;
  static KyrReadOnce<int> compatible;
  if (level < ThresholdOf(analyse, "CloseScarOnFreeEdge_AnalyseContext")) return true;
  KyrSubdArrayIntersectionEdgeP incident;
  first->RetrieveIncidentIE(&incident);
  if (second) second->RetrieveIncidentIE(&incident);
  bool anyOnVertex = false;
  bool allInShell = true;
  KyrSubdEdge* common = nullptr;
  bool allSame = true;
  for (int i = 0; i < incident.GetCount(); ++i) {
    KyrSubdIntersectionEdge* edge = incident[i];
    if (!edge) KyrSubdBlockThrowInternalError(kAbort);
    if (edge->GetIsoDimContainer() != KyrSubdBooleanTrue) continue;
    anyOnVertex = true;
    KyrSubdOccurence* container = edge->GetContainer();
    if (!KyrSubdOccurence::IsLive(container)) KyrSubdBlockThrowInternalError(kAbort);
    KyrSubdOccurence* along = container;
    if (container->IsEC() != KyrSubdBooleanTrue ||
        level < ThresholdOf(compatible, "Sweep_CloseScarForCompatible")) {
      along = container->GetContainer();
      if (!KyrSubdOccurence::IsLive(along)) KyrSubdBlockThrowInternalError(kAbort);
    }
    KyrSubdEdge* alongEdge = along->CastToEdge();
    if (!alongEdge) KyrSubdBlockThrowInternalError(kAbort);
    if (alongEdge->BelongsToShell(shell) != KyrSubdBooleanTrue) allInShell = false;
    if (!common) common = alongEdge;
    else if (common != alongEdge) allSame = false;
  }
  return !anyOnVertex || (allInShell && !allSame);
}

// Whether one end of the closing edge continues a neighbouring cutting smoothly: a sharpness
// code 2 within half a degree between the reported edge's model edge and a cutting edge at the
// model vertex of that end.
bool ContinuedAt(KyrVqVertex* vertex, KyrVqEdge* reported) {
  KyrSubdArrayVqEdgeP cuttings;
  vertex->RetrieveIncidentCuttingEdges(&cuttings);
  for (int i = 0; i < cuttings.GetCount(); ++i) {
    KyrVqEdge* cutting = cuttings[i];
    if (!cutting || cutting == reported) continue;
    short continuity = 0;
    double angle = 0.0;
    vertex->EvalSharpness(static_cast<KyrEdge*>(reported->GetInterface()),
                          static_cast<KyrEdge*>(cutting->GetInterface()), continuity, &angle,
                          nullptr, nullptr, 0.0087266463, 0);
    if (continuity == 2) return true;
  }
  return false;
}

// The 3D point at the middle of `edge`, on the support of the face that carries it.
KyrMathPoint MiddleOf(KyrSubdEdge* edge, KyrSubdFace* face) {
  KyrSurface* surface = face ? face->GetSupportSurface() : nullptr;
  if (!surface) KyrSubdBlockThrowInternalError(kAbort);
  KyrSurParam middle;
  edge->EvaluateGeometricalMiddle(0.5, middle);
  return surface->EvalPoint(middle);
}

// Takes a closing edge that is not kept out of the engine, with its confused edge and its
// report, without journal items.
void DiscardClosing(KyrSubdIntersectionEdge* closing, KyrSubdParameters* parameters) {
  const int mode = parameters->_JournalMode;
  parameters->_JournalMode = -1;
  try {
    KyrSubdEdge* confused = closing->GetConfusedEdge();
    KyrSubdOccurence* gone = closing;
    if (KyrSubdOccurence::IsLive(confused)) {
      confused->Destroy(nullptr);
      gone = confused;
    } else {
      closing->Destroy(nullptr);
    }
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
  } catch (...) {
    parameters->_JournalMode = mode;
    throw;
  }
  parameters->_JournalMode = mode;
}

// The closing edge of a missing vertex and a close candidate on the free edge `carrying`: the
// part of the carrying edge curve between them, kept when its middle lies in `face` (the face
// of the other operand that cuts both), it reports onto that face and, when the context asks
// for it, one of its ends continues a neighbouring cutting smoothly. Null when not kept.
KyrSubdIntersectionEdge* CloseOnFreeEdge(KyrSubdIntersectionVertex* missing,
                                         KyrSubdIntersectionVertex* candidate,
                                         KyrSubdEdge* carrying, KyrSubdFace* receiving,
                                         KyrVqShell* shell, int level) {
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdEdgeCurve* curve = carrying->CastToEdgeCurve();
  if (!curve || !receiving) KyrSubdBlockThrowInternalError(kAbort);
  const bool smoothness = SmoothnessRequired(missing->GetVqVertex(), candidate->GetVqVertex(),
                                             shell, level);

  // The two ends in the order of the carrying edge.
  KyrCrvParam onMissing;
  KyrCrvParam onCandidate;
  missing->GetParameterOnEdge(carrying, onMissing, 0);
  candidate->GetParameterOnEdge(carrying, onCandidate, 0);
  const bool missingFirst = onMissing.GetParam() < onCandidate.GetParam();
  KyrSubdIntersectionEdge* closing = curve->RestrictedDuplicate(
      missingFirst ? missing : candidate, missingFirst ? candidate : missing);
  if (!KyrSubdOccurence::IsLive(closing)) KyrSubdBlockThrowInternalError(kAbort);

  try {
    KyrSubdOccurence* report = nullptr;
    if (receiving->PositionPointByInclusion(MiddleOf(closing, carrying->RetrieveFace()),
                                            KyrSubdBooleanFalse) == KyrSubdBooleanTrue)
      report = receiving->KyrSubdOccurence::Report(closing, KyrSubdBooleanFalse,
                                                   KyrSubdBooleanFalse, nullptr,
                                                   KyrSubdBooleanFalse);
    KyrSubdIntersectionEdge* reported =
        KyrSubdOccurence::IsLive(report) ? report->CastToIntersectionEdge() : nullptr;
    if (!reported) {
      DiscardClosing(closing, parameters);
      return nullptr;
    }
    const int own = closing->GetOriVsClass();
    const int theirs = reported->GetOriVsClass();
    const int orientation = own == 2 || theirs == 2 ? 2 : own * theirs;
    closing->LinkInter(reported, static_cast<KyrSubdBoolean>(orientation));
    KyrVqVertex* startModel = ModelVertexOf(closing->GetStart());
    KyrVqVertex* endModel = ModelVertexOf(closing->GetEnd());
    if (!startModel || !endModel) KyrSubdBlockThrowInternalError(kAbort);

    if (smoothness) {
      KyrVqEdge* reportedModel = reported->GetVqEdge();
      if (!reportedModel) KyrSubdBlockThrowInternalError(kAbort);
      if (!ContinuedAt(startModel, reportedModel) && !ContinuedAt(endModel, reportedModel)) {
        DiscardClosing(closing, parameters);
        return nullptr;
      }
    }

    // Kept: the report's ends stand on the closing edge's model vertices.
    KyrSubdBoundingVertex* reportStart = reported->GetStart();
    KyrSubdBoundingVertex* reportEnd = reported->GetEnd();
    if (!KyrSubdOccurence::IsLive(reportStart) || !KyrSubdOccurence::IsLive(reportEnd))
      KyrSubdBlockThrowInternalError(kAbort);
    if (orientation == 1) {
      startModel->LinkOccurence(reportStart);
      endModel->LinkOccurence(reportEnd);
    } else if (orientation == -1) {
      startModel->LinkOccurence(reportEnd);
      endModel->LinkOccurence(reportStart);
    } else {
      KyrSubdBlockThrowInternalError(kAbort);
    }
    if (parameters->_CurrentOccurences) parameters->_CurrentOccurences->Add(reported);
    if (level >= KyrOrxVersionLevel_Intersect_CloseScar_ConnectOnBorder &&
        parameters->_Journal && parameters->_JournalMode == 1) {
      KyrVqCell* carried = carrying->GetClass();
      KyrVqCell* faceCell = receiving->GetClass();
      KyrVqCell* made = closing->GetClass();
      if (!carried || !faceCell || !made) KyrSubdBlockThrowInternalError(kAbort);
      KyrListPtrKyrIOrxObject inputs;
      KyrListPtrKyrIOrxObject outputs;
      inputs.Append(carried->GetInterface());
      inputs.Append(faceCell->GetInterface());
      outputs.Append(made->GetInterface());
      parameters->_Journal->Report(21, inputs, outputs);
    }
    KyrVqEdge* madeModel = closing->GetVqEdge();
    if (!madeModel) KyrSubdBlockThrowInternalError(kAbort);
    if (GapWarningsWanted(parameters)) {
      const double gap = madeModel->ComputeGap(0);
      if (gap > GetFactoryResolution()) WarnGapInMissing(parameters, madeModel, gap);
    }
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    DiscardClosing(closing, parameters);
    throw;
  }
  return closing;
}

// The missing vertex stands in the face of the other operand that the comparison paired it
// on: without a partner or a face of its own, it takes a point-on-face record there.
void RecordFaceOfPair(KyrSubdIntersectionVertex* missing, KyrSubdOccurence* face,
                      const KyrSurParam* parameter) {
  if (!face || !parameter) return;
  if (missing->GetInterLink() || missing->GetPointOnFace()) return;
  missing->SetPointOnFace(new KyrSubdPointSolutionData(face, *parameter, -1));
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
  const KyrSurParam* receivingParameter = nullptr;
  bool closedOnFreeEdge = false;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError(kAbort);
  const int level =
      configuration->GetOrxLevel("Orx_Versionning_Intersect_CloseScar_ConnectOnBorder");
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
          KyrSubdIntersectionEdge* made =
              CloseOnFreeEdge(this, candidate, f, first->GetFace(), shell, level);
          if (!made) continue;
          closingEdge = made;
          result = KyrSubdBooleanTrue;
          carrying = f;
          receiving = x1;
          closedOnFreeEdge = true;
          continue;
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
          receivingParameter = first->GetParameter();
        }
      }
    }

    if (result == KyrSubdBooleanTrue && !closedOnFreeEdge) {
      if (reportMode == 1) {
        KyrMathPoint pointA, pointB;
        PointOf(this, pointA);
        PointOf(candidate, pointB);
        if (FindCommonCarrier(candidate) &&
            KyrWithinResolution::IsSquareWithin(pointA.SquareDistanceTo(pointB), resolution)) {
          // One point on one carrier: left to the merge of the two model vertices.
          status = 2;
        } else {
          closingEdge =
              ComputeReport(this, candidate, carrying, adjacent, coupling, 1, 1, nullptr);
          RecordFaceOfPair(this, receiving, receivingParameter);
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
