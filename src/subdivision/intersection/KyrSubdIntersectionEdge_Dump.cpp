// The text dump of an intersection edge: what a developer reads in traces, so every label and
// every value text is fixed.

#include <cstddef>

#include "KyrPCurve.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdPrinters.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVisuGarbage.h"
#include "KyrSubdProjectionData.h"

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

// A projection record names its source by the p-curve it came from.
void WriteSource(KyrOrxOutput& out, KyrCurve* source) {
  if (source) out << source->IsA() << "[" << source->GetTag() << "] ";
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
  out << "  |    BeforVsBefor    |    BeforVsAfter    |    AfterVsBefor    |    AfterVsAfter    | \n";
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
      WriteSource(out, record->GetSource());
    }
  } else {
    out << "(NULL)";
  }
  out << KyrOrxEndl;
}

KyrSubdBoolean KyrSubdIntersectionEdge::CheckLinkedCoincidence(double) {
  KYR_NOT_YET_BUILT("KyrSubdIntersectionEdge::CheckLinkedCoincidence");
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
KyrSubdBoolean KyrSubdIntersectionEdge::VisuEdgeBoxUV(KyrSubdOccurence* face, int red, int,
                                                      int) {
  if (!IsLive(face)) KyrSubdBlockThrowInternalError();
  for (KyrSubdOccurence* occurrence : {static_cast<KyrSubdOccurence*>(this), face}) {
    KyrSubdBoundingBox* box = occurrence->CalculateBoxOnSupport();
    if (KyrSubdBoundingBoxUV* uv = box ? box->GetBoxUV() : nullptr) uv->Visu(2, 1, red);
  }
  return KyrSubdBooleanTrue;
}
