// Removal from the vertex's macro point of a point that no longer serves: the engine moves
// vertices from point to point while it cuts, and the points it leaves behind go out of the
// macro point once no engine vertex, edge end or isolated-vertex domain refers to them.

#include "KyrError.h"
#include "KyrMacroPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInVolume.h"

namespace {

// Whether an upper topology of the vertex holds `point`: an edge through its point on the
// edge curve at the vertex's end, a vertex-in-volume through its vertex's point.
bool UpperUses(KyrVqTopology* upper, unsigned tag, const KyrPoint* point) {
  if (!upper) return false;
  if (KyrVqEdge* edge = upper->CastToEdge()) {
    if (tag == KyrVqVertex::kTagStart) return edge->GetStartPointOnEdgeCurve() == point;
    if (tag == KyrVqVertex::kTagEnd) return edge->GetEndPointOnEdgeCurve() == point;
    KyrVqTopology::InvalidUpwardModelisation();
  }
  if (KyrVqVertexInVolume* domain = upper->CastToVertexInVolume()) {
    KyrVqVertex* vertex = domain->GetVertex();
    return vertex && vertex->GetPoint() == point;
  }
  return false;
}

}  // namespace

KyrSubdBoolean KyrVqVertex::RemovePointIfUnused(KyrPoint* point) {
  if (IsFrozen()) return KyrSubdBooleanFalse;
  if (!point) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSubdBooleanUnset;
  }
  // Some object other than the upper topologies refers to the vertex: it may still read the
  // point through it. The references that the vertex's own engine vertices hold on their class
  // are the engine's bookkeeping, not uses by other objects, and are left out of the count.
  KyrSubdArrayMemVertexP& occurrences = GetSubdVertices();
  unsigned long engineHeld = 0;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (occurrence->GetVqVertex() == this) ++engineHeld;
  }
  const unsigned uses = GetUseCount();
  const unsigned long count =
      uses == kUseCountSaturation ? GetTrueUseCount() : static_cast<unsigned long>(uses);
  const uint32_t links = LinkCount();
  if (count < engineHeld || count - engineHeld != links) return KyrSubdBooleanFalse;

  bool used = false;
  for (int i = 0; i < occurrences.GetCount() && !used; ++i)
    used = occurrences[i]->GetSupportPoint() == point;
  if (!used && links > 0) {
    const LinkEntry* entries = GetUpwardVertex();
    if (!entries) {
      KyrOrxnull(__FILE__, __LINE__);
      return KyrSubdBooleanUnset;
    }
    for (uint32_t i = 0; i < links && !used; ++i)
      used = UpperUses(TargetOf(entries[i]), TagOf(entries[i]), point);
  }
  if (used) {
    // A point in use that no topology links to is a broken model.
    if (point->GetCountOfAllTopoLinks() == 0) {
      KyrOrxOutput& nox = KyrOrxOutput::GetNox();
      nox << "<* KyrVqVertex::RemovePointIfUnused() NULL GetLinkCount() with topological Usage"
          << "\n";
      nox.Flush();
      KyrSubdBlockThrowInternalError();
    }
    return KyrSubdBooleanFalse;
  }

  auto* macro = dynamic_cast<KyrMacroPoint*>(GetPoint());
  if (!macro) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSubdBooleanUnset;
  }
  if (macro->GetNumberOfPoints() == 1 && macro->Locate(point) == 1) return KyrSubdBooleanFalse;
  if (macro->IsRemovalAllowed(point) != 1) return KyrSubdBooleanFalse;
  if (KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue) {
    const KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    if (parameters && parameters->_BestPointMode == 1) {
      const KyrPoint* best = macro->GetBestPoint();
      if (!best) KyrSubdBlockThrowInternalError();
      if (best == point) return KyrSubdBooleanFalse;
    }
  }
  macro->RemovePoint(point);
  return KyrSubdBooleanTrue;
}

// The release-reference mode is process-wide: it is put back on every way out, so that an
// error raised by the removal never leaves the next removal of the process in the wrong mode.
KyrSubdBoolean KyrVqVertex::RemovePointIfUnused(KyrPoint* point,
                                                KyrOrxObject::KyrOrxWhenRemoved mode) {
  struct Restore {
    KyrOrxObject::KyrOrxWhenRemoved former;
    ~Restore() { KyrOrxObject::SetReleaseReference(former); }
  } restore{KyrOrxObject::SetReleaseReference(mode)};
  return RemovePointIfUnused(point);
}
