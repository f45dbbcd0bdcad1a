// The text dump of an intersection edge: what a developer reads in traces, so every label and
// every value text is fixed.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "KyrCrvLimits.h"
#include "KyrDistanceMinPtCrv.h"
#include "KyrEdgeCurve.h"
#include "KyrEdgeCurveComputationCx2.h"
#include "KyrGeoOperatorsError.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPCurve.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdEdgeCurveComputation.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdProjectionData.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrVqEdge.h"

namespace {

// Three blanks, `dashes` dashes, then `tail`.
void WriteRule(KyrOrxOutput& out, int dashes, const char* tail) {
  out << "   ";
  for (int i = 0; i < dashes; ++i) out << '-';
  out << tail;
}

// The short dump of `occurrence`, or "(NULL)".
void WriteShort(KyrOrxOutput& out, KyrSubdOccurence* occurrence) {
  if (occurrence)
    occurrence->SubdDumpDebug(KyrSubdBooleanTrue);
  else
    out << "(NULL)";
}

}  // namespace

// The base edge's dump, then (long form only) every field of the intersection edge in a fixed
// order: links, limits table, positions table, status, flags, projection sources.
void KyrSubdIntersectionEdge::SubdDumpDebug(KyrSubdBoolean inLine) {
  KyrSubdEdge::SubdDumpDebug(inLine);
  if (inLine != KyrSubdBooleanFalse) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();

  out << "  _Container            :  ";
  if (_Container) {
    _Container->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " - _ContainerDimension=" << static_cast<int>(_ContainerDimension);
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;

  out << "  _Inter                :  ";
  if (_Inter) {
    _Inter->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " (_InitialOrder=";
    KyrSubdDumpOrder(_InitialOrder);
    out << ")";
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;

  out << "  _Left                 :  ";
  WriteShort(out, _Left);
  out << KyrOrxEndl;
  out << "  _Right                :  ";
  WriteShort(out, _Right);
  out << KyrOrxEndl;

  out << "  _FlattenedCE          :  ";
  if (_FlattenedCE) {
    _FlattenedCE->SubdDumpDebug(KyrSubdBooleanTrue);
    out << " (_IsDegeneratedCF=";
    KyrSubdDumpBoolean(_IsDegeneratedCF);
    out << ")";
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;

  WriteRule(out, 59, "  \n");
  out << "  |      LL      |      LR      |      RL      |      RR      | \n";
  for (const KyrSubdConfusionLimitEdge* limit : {LL, LR, RL, RR})
    out << "  |  " << static_cast<const void*>(limit);
  out << "  | \n";
  WriteRule(out, 59, " \n");

  WriteRule(out, 83, "  \n");
  out << "  |    BeforVsBefor    |    BeforVsAfter    |    AfterVsBefor    |    AfterVsAfter    | "
         "\n";
  out << "  | ";
  for (int32_t position : {BeforVsBefor, BeforVsAfter, AfterVsBefor, AfterVsAfter}) {
    KyrSubdDumpRelativeOrientation(position);
    out << " | ";
  }
  out << KyrOrxEndl;
  WriteRule(out, 83, "  \n");

  out << "  _TopoStatus           =  ";
  KyrSubdDumpTopoStatus(_TopoStatus);
  out << KyrOrxEndl;

  const struct {
    const char* label;
    KyrSubdBoolean value;
  } flags[] = {{"  _IsLyingOn            =  ", _IsLyingOn},
               {"  _Homogenize           =  ", _Homogenize},
               {"  _NonManifold          =  ", _NonManifold},
               {"  _IsCouplingMergedCrv  =  ", _IsCouplingMergedCrv}};
  for (const auto& flag : flags) {
    out << flag.label;
    KyrSubdDumpBoolean(flag.value);
    out << KyrOrxEndl;
  }

  out << "  _ProjectionSources    :  ";
  if (_ProjectionSources) {
    for (int i = 0; i < _ProjectionSources->GetCount(); ++i) {
      const KyrSubdProjectionData* record = (*_ProjectionSources)[i];
      if (!record) KyrSubdBlockThrowInternalError();
      // The source of a record is the projected confused edge, in its short form.
      if (KyrSubdOccurence* source = record->GetConfusedEdge())
        source->SubdDumpDebug(KyrSubdBooleanTrue);
    }
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;
}

// ---- Self-checks --------------------------------------------------------------------------------

namespace {

// The configuration of the validation, settled at its first edge cell: the session's when its
// general level reaches the deployed-configuration level, none below it; outside a session, one
// of this build's level (owned by the caller) when that level reaches it.
KyrSoftwareConfiguration* SettleConfiguration(bool& owned) {
  owned = false;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (parameters) {
    KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
    return configuration && configuration->GetOrxLevel("") >=
                                KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12
               ? configuration
               : nullptr;
  }
  if (KyrSoftwareConfiguration::GetCurrentLevel() <
      KyrOrxVersionLevel_Sweep_DeploySoftwareConfigurationV12)
    return nullptr;
  owned = true;
  return new KyrSoftwareConfiguration();
}

// Whether the curves `a` and `b` come within `gap` of each other: a computation is made, run
// and released; none made, or no distance, fails.
bool CurvesMeet(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrCurve* a,
                KyrCurve* b, double gap, bool& made) {
  KyrEdgeCurveComputationCx2* computation =
      KyrCreateEdgeCurveComputation(factory, configuration, a, b);
  made = computation != nullptr;
  if (!computation) return false;
  bool meets = false;
  try {
    computation->SetTolerance(gap);
    computation->Prepare();
    computation->Run();
    double distance = 0.0;
    meets = computation->GetDistance(distance) && distance < gap;
  } catch (...) {
    computation->Remove();
    throw;
  }
  computation->Remove();
  return meets;
}

// Whether the stretch of the engine edge `along` stays within `tolerance` of the stretch of
// `edge`: the largest distance from the points of `along` at the ends, the quarters and the
// middle of its stretch to the stretch of `edge`'s curve. False when either has no curve or no
// stretch, or when a distance cannot be measured on `edge`'s curve.
bool StretchStaysAlong(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                       KyrSubdEdge* along, KyrSubdEdge* edge, double tolerance) {
  KyrCrvLimits alongLimits, edgeLimits;
  KyrCurve* alongCurve = along->GetCurveAndLimits(&alongLimits);
  KyrCurve* edgeCurve = edge->GetCurveAndLimits(&edgeLimits);
  if (!alongCurve || !edgeCurve) return false;
  KyrDistanceMinPtCrv* distance = nullptr;
  try {
    double largest = 0.0;
    for (int k = 0; k <= 4; ++k) {
      const KyrMathPoint point = alongCurve->EvalPoint(alongLimits.GetParamAt(0.25 * k));
      if (!distance) {
        distance =
            KyrCreateDistanceMin(factory, configuration, point, edgeCurve, kKyrGeoSkillBasic);
        if (!distance) return false;
        distance->SetLimits(edgeLimits);
      } else {
        distance->SetPoint(point);
      }
      distance->Run();
      largest = std::max(largest, distance->GetDistance());
    }
    distance->Remove();
    return largest < tolerance;
  } catch (const KyrGeoOperatorsError&) {
    if (distance) distance->Remove();
    return false;
  } catch (...) {
    if (distance) distance->Remove();
    throw;
  }
}

}  // namespace

// The edge and its linked edge are valid against `cells` when the list holds their model edge,
// or an edge cell every engine edge of which both of their curves come within the cell's gap of,
// or both of their stretches stay within that gap (at least the resolution) of its stretch.
KyrSubdBoolean KyrSubdIntersectionEdge::GeometricValidationForAutocheck(
    KyrSubdArrayVqCellP* cells) {
  if (!cells) return KyrSubdBooleanFalse;
  KyrVqCell* model = GetClass();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdIntersectionEdge* linked = _Inter;
  if (!linked || linked->GetClass() != model) return KyrSubdBooleanFalse;
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrSoftwareConfiguration* configuration = nullptr;
  bool settled = false;
  bool owned = false;
  try {
    for (int i = 0; i < cells->GetCount() && answer != KyrSubdBooleanTrue; ++i) {
      KyrVqCell* cell = (*cells)[i];
      if (!cell) KyrSubdBlockThrowInternalError();
      if (cell == model) {
        answer = KyrSubdBooleanTrue;
        break;
      }
      if (cell->GetDimension() != 1) continue;
      KyrVqEdge* edge = cell->CastToEdge();
      if (!edge) continue;
      const double gap = edge->ComputeGap(0);
      if (!settled) {
        configuration = SettleConfiguration(owned);
        settled = true;
      }
      KyrGeoFactory* factory = GetFactory();
      bool allPass = true;
      KyrSubdArrayMemEdgeP& engineEdges = edge->GetSubdEdges();
      for (int k = 0; k < engineEdges.GetCount() && allPass; ++k) {
        KyrSubdEdge* e = engineEdges[k];
        if (!e) KyrSubdBlockThrowInternalError();
        bool made = false;
        bool pass =
            CurvesMeet(factory, configuration, RetrieveCurve(), e->RetrieveCurve(), gap, made);
        if (pass && !CurvesMeet(factory, configuration, linked->RetrieveCurve(), e->RetrieveCurve(),
                                gap, made) &&
            made)
          pass = false;
        // The comparison of whole curves measures nothing between curves that are not both
        // straight, and an exact edge's gap is nought: the edge and its linked edge also pass
        // when their stretches stay within the gap, raised to the resolution, of e's stretch.
        if (!pass) {
          const double tolerance = std::max(gap, GetFactoryResolution());
          pass = StretchStaysAlong(factory, configuration, this, e, tolerance) &&
                 StretchStaysAlong(factory, configuration, linked, e, tolerance);
        }
        if (!pass) allPass = false;
      }
      if (allPass) answer = KyrSubdBooleanTrue;
    }
  } catch (...) {
    if (owned) configuration->Release();
    throw;
  }
  if (owned) configuration->Release();
  return answer;
}

namespace {

// The limits of `edge`'s confused edge at its start and end, both live (else 0x2000d).
void ConfusedLimits(KyrSubdEdge* edge, KyrSubdIntersectionVertex*& start,
                    KyrSubdIntersectionVertex*& end) {
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  KyrSubdConfusedEdge* zone = confused ? confused->CastToConfusedEdge() : nullptr;
  if (!zone) KyrSubdBlockThrowInternalError();
  start = zone->GetExtremityLimit(1);
  end = zone->GetExtremityLimit(-1);
  if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
    KyrSubdBlockThrowInternalError();
}

// The point on edge curve of `v` on `carrier`: the carrier's end standing at v's bounding vertex
// (the start tried first, or the end with `endFirst`), else v's own.
KyrPointOnEdgeCurve* PointOn(KyrSubdIntersectionVertex* v, KyrSubdEdge* carrier, bool endFirst) {
  KyrSubdOccurence* container = v->GetContainer();
  KyrSubdBoundingVertex* at = container ? container->CastToBoundingVertex() : nullptr;
  if (!at) return v->RetrievePOEC();
  KyrSubdBoundingVertex* ends[2] = {carrier->GetStart(), carrier->GetEnd()};
  if (endFirst) std::swap(ends[0], ends[1]);
  for (KyrSubdBoundingVertex* end : ends)
    if (end && end->GetVqVertex() == at->GetVqVertex()) return end->GetPOEC();
  return nullptr;
}

// The engine edge that carries `edge`: its container, reached for an edge without container of
// its own through its confused edge.
KyrSubdEdge* CarrierOf(KyrSubdEdge* edge) {
  KyrSubdOccurence* container = edge->RetrieveContainer();
  return container ? container->CastToEdge() : nullptr;
}

double Distance(KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b) {
  if (!a || !b) KyrSubdBlockThrowInternalError();
  const KyrMathPoint pa = a->GetMathPoint();
  const KyrMathPoint pb = b->GetMathPoint();
  const double dx = pa.GetX() - pb.GetX(), dy = pa.GetY() - pb.GetY(), dz = pa.GetZ() - pb.GetZ();
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// The edge and its linked edge, lying apart on their own containers, are coincident when their
// containers' curves share an edge curve within `tolerance` between their ends; TRUE means they
// are not.
KyrSubdBoolean KyrSubdIntersectionEdge::CheckLinkedCoincidence(double tolerance) {
  KyrSubdIntersectionEdge* linked = _Inter;
  if (!IsLive(linked) || linked->GetContainer()) return KyrSubdBooleanFalse;
  KyrSubdEdge* ea = CarrierOf(this);
  KyrSubdEdge* eb = CarrierOf(linked);
  if (!ea || !eb) return KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex *s1 = nullptr, *s2 = nullptr, *t1 = nullptr, *t2 = nullptr;
  ConfusedLimits(this, s1, s2);
  ConfusedLimits(linked, t1, t2);
  KyrPointOnEdgeCurve* ps1 = PointOn(s1, ea, false);
  KyrPointOnEdgeCurve* ps2 = PointOn(s2, ea, false);
  KyrPointOnEdgeCurve* pt1 = PointOn(t1, eb, false);
  KyrPointOnEdgeCurve* pt2 = PointOn(t2, eb, true);
  const KyrSubdBoolean orientation =
      s1->GetVqVertex() == t1->GetVqVertex() ? KyrSubdBooleanTrue : KyrSubdBooleanFalse;
  if (orientation == KyrSubdBooleanFalse) std::swap(pt1, pt2);
  if (Distance(ps1, pt1) <= tolerance || Distance(ps2, pt2) <= tolerance)
    return KyrSubdBooleanFalse;
  KyrEdgeCurve* shared = KyrSubdComputeEdgeCurve(
      1, ea->RetrieveEdgeCurve(nullptr), eb->RetrieveEdgeCurve(nullptr), ea->RetrieveCurve(),
      eb->RetrieveCurve(), ps1, ps2, pt1, pt2, tolerance, orientation, ea->GetOriVsClass(),
      eb->GetOriVsClass(), 0, nullptr, nullptr, nullptr, nullptr);
  return shared ? KyrSubdBooleanFalse : KyrSubdBooleanTrue;
}

// ---- Display ------------------------------------------------------------------------------------

// The end vertices show themselves, a point at the middle of the edge goes to the display
// holder of slot 1, and the edge's own display curve is made once.
void KyrSubdIntersectionEdge::VisuEdge(int red, int green, int blue) {
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  start->VisuVertex(red, green, blue);
  end->VisuVertex(red, green, blue);
  GetVisuGarbage(1)->Append(VisuPointOnEdge(0.5, red, green, blue));
  if (!_VisuCurve) {
    KyrOrxObject* made = VisuEdgeGeometry(0, 0, 0);
    _VisuCurve = dynamic_cast<KyrCurve*>(made);
    if (_VisuCurve) _VisuCurve->AddRef();
  }
}

// The parameter boxes of this edge's support and of `face`'s, each drawn when there is one.
KyrSubdBoolean KyrSubdIntersectionEdge::VisuEdgeBoxUV(KyrSubdOccurence* face, int red, int, int) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(this), face}) {
    KyrSubdBoundingBox* box = occurrence->CalculateBoxOnSupport();
    if (KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr) uv->Visu(2, 1, red);
  }
  return KyrSubdBooleanTrue;
}
