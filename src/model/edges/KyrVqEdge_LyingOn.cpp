// The lying-on links of an edge: the intersection edges (on a face) and confused edges (on an
// edge domain) that stay attached to the edge between operations as hidden occurrences, their
// collection, which keeps only the valid ones, and the public queries built on it.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLyingOnQueries.h"
#include "KyrVqVertex.h"

namespace {
bool Removed(const KyrOrxObject* object) { return object->IsBeingRemoved(); }

KyrSubdEdge* ElementAt(const KyrSubdArrayMemEdgeP& list, int i) {
  KyrSubdEdge* element = list[i];
  if (!element) KyrSubdBlockThrowInternalError(0x2000d);
  return element;
}

// The corner rule of a confused edge's end: `orientation` against the edge domain, `side` the
// end vertex's side code, `corner` where it hangs on its intersection vertex.
bool CornerAllowed(int orientation, int side, int corner) {
  if (side < 0 || side > 3) return false;
  const bool leftSides = side <= 1;
  const bool leftCorners = corner == 0 || corner == 1;
  const bool rightCorners = corner == 2 || corner == 3;
  if (orientation == 1) return leftSides ? leftCorners : rightCorners;
  if (orientation == -1) return leftSides ? rightCorners : leftCorners;
  return false;
}

// A confused edge's end: a confusion-limit vertex, at an allowed corner when it hangs on an
// intersection vertex.
bool EndIsValid(KyrSubdConfusedEdge* edge, KyrSubdBoundingVertex* end) {
  if (!end || end->IsCLV() != KyrSubdBooleanTrue) return false;
  KyrSubdConfusionLimitVertex* limit = end->CastToCLV();
  if (!limit) return false;
  KyrSubdIntersectionVertex* owner = limit->GetLimit();
  if (!owner) return true;
  // The confused edge runs in its container's edge domain as its container does (1 without
  // container): the engine edge itself keeps no such orientation.
  KyrSubdOccurence* container = edge->HasContainer();
  KyrSubdEdge* carrier = container ? container->CastToEdge() : nullptr;
  const int orientation = carrier ? carrier->GetOriVsEdgeDomain() : 1;
  return CornerAllowed(orientation, limit->GetSide(), owner->FindConfusionLimitCorner(limit));
}

// The edge domain of `container` when it is an edge curve, else null.
KyrVqTopology* EdgeDomainOfEdgeCurve(KyrSubdOccurence* container) {
  if (!container || container->IsEC() != KyrSubdBooleanTrue) return nullptr;
  KyrSubdEdge* edge = container->CastToEdge();
  return edge ? edge->RetrieveEdgeDomain() : nullptr;
}

enum class Verdict { Keep, Defer, Aside, Reject };

}  // namespace

// The stream filter of the collection in stream mode: the topology lain on and the support
// geometry must both be written by the stream (the platform keeps no change records of
// incremental saves, so an incremental stream asks the same). Without a stream the platform
// gives objects no transaction mark of their own: every object passes.
bool KyrVqLyingOnPassesStreamFilter(KyrOrxStream* stream, const KyrOrxObject* topology,
                                    const KyrOrxObject* geometry) {
  KyrOrxStreamImpl* impl = stream ? stream->GetImpl() : nullptr;
  if (!impl) return true;
  return impl->IsOfCurrentStreamTransaction(topology) &&
         impl->IsOfCurrentStreamTransaction(geometry);
}

namespace {

// One occurrence of the edge's list against the validity rules of a lying-on link.
Verdict Examine(KyrVqEdge& owner, KyrSubdEdge* o, int mode, KyrOrxStream* stream) {
  KyrSubdArrayMemEdgeP& list = owner.GetOccurences();
  if (o->IsLyingOn() != KyrSubdBooleanTrue) {
    if (mode == 2 && o->IsEC() != KyrSubdBooleanTrue) return Verdict::Reject;
    KyrSubdOccurence* container = o->HasContainer();
    if (!container) return Verdict::Aside;
    KyrVqCell* cls = container->GetClass();
    return cls && !Removed(cls) ? Verdict::Aside : Verdict::Reject;
  }
  KyrVqTopology* t = o->RetrieveVqLyingOn();
  KyrSubdEdge* partner = o->GetConfusedEdge();
  if (!t && o->IsIE() == KyrSubdBooleanTrue && partner && partner->IsCE() == KyrSubdBooleanTrue)
    t = partner->RetrieveVqLyingOn();
  if (!t || Removed(t)) return Verdict::Reject;
  if (mode == 2 && o->GetContainerDimension() == -1) return Verdict::Reject;
  KyrCurve* curve = o->GetSupportCurve();
  if (!curve || Removed(curve)) return Verdict::Reject;

  KyrVqTopology* expected = nullptr;
  bool defer = false;
  if (o->IsIE() == KyrSubdBooleanTrue) {
    if (KyrSubdOccurence* container = o->HasContainer()) {
      if (container->GetDimension() == 2) expected = container->GetClass();
    } else if (partner && list.Find(partner) >= 0 && partner->IsCE() == KyrSubdBooleanTrue &&
               partner->RetrieveVqLyingOn() == t) {
      if (KyrVqTopology* domain = EdgeDomainOfEdgeCurve(partner->HasContainer())) {
        expected = domain;
        defer = true;
      }
    }
  } else if (o->IsCE() == KyrSubdBooleanTrue) {
    if (partner) {
      if (list.Find(partner) < 0 || partner->IsLyingOn() != KyrSubdBooleanTrue)
        return Verdict::Reject;
      if (partner->IsIE() == KyrSubdBooleanTrue)
        defer = true;
      else if (partner->IsCE() != KyrSubdBooleanTrue)
        return Verdict::Reject;
    }
    auto* confused = o->CastToConfusedEdge();
    if (!confused || !EndIsValid(confused, o->GetStart()) || !EndIsValid(confused, o->GetEnd()))
      return Verdict::Reject;
    expected = EdgeDomainOfEdgeCurve(o->HasContainer());
  } else {
    return Verdict::Reject;
  }
  if (!expected || expected != t || Removed(expected)) return Verdict::Reject;
  if (mode == 1 && !KyrVqLyingOnPassesStreamFilter(stream, t, curve)) return Verdict::Aside;
  return defer ? Verdict::Defer : Verdict::Keep;
}
}  // namespace

void KyrVqEdge::GetLyingOnIEandCE(KyrSubdArrayMemEdgeP& result, int mode, KyrSubdArrayMemEdgeP* bad,
                                  KyrOrxStream* stream) {
  if (!HasHiddenOccurrenceFlag()) return;
  if (subdEdges_.GetCount() == 0) {
    ClearHiddenOccurrenceFlag();
    return;
  }
  KyrSubdArrayMemEdgeP rejected(subdEdges_.GetCount());
  KyrSubdArrayMemEdgeP deferred(subdEdges_.GetCount());
  for (int i = 0; i < subdEdges_.GetCount(); ++i) {
    KyrSubdEdge* o = ElementAt(subdEdges_, i);
    Verdict verdict = Verdict::Reject;
    try {
      verdict = Examine(*this, o, mode, stream);
    } catch (KyrError& error) {
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      verdict = Verdict::Reject;
    }
    switch (verdict) {
      case Verdict::Keep: result.Add(o); break;
      case Verdict::Defer: deferred.Add(o); break;
      case Verdict::Reject: rejected.Add(o); break;
      case Verdict::Aside: break;
    }
  }
  // A link valid only with its partner is kept once the partner is known to be kept.
  for (int i = 0; i < deferred.GetCount(); ++i) {
    KyrSubdEdge* o = ElementAt(deferred, i);
    KyrSubdEdge* partner = o->GetConfusedEdge();
    if (!partner) {
      rejected.Add(o);
    } else if (result.Find(partner) >= 0) {
      result.Add(o);
    } else if (deferred.Find(partner) >= 0) {
      if (partner->GetConfusedEdge() == o)
        result.Add(o);
      else
        rejected.Add(o);
    } else if (mode != 1) {
      rejected.Add(o);
    }
  }
  for (int i = 0; i < rejected.GetCount(); ++i) {
    KyrSubdEdge* o = ElementAt(rejected, i);
    if (mode == 0 || mode == 2) {
      if (bad) bad->Add(o);
    } else {
      KyrOrxOutput::GetOut() << " Bad LyingOn link on Edge_" << static_cast<unsigned>(GetTag())
                             << '\n';
    }
  }
}

namespace {
// The used objects of an edge's collection: an intersection edge confused with a confused edge
// is represented by it. A broken invariant is a null report and stops the walk.
template <typename Visit>
void WalkUsed(KyrVqEdge& edge, Visit visit) {
  KyrSubdArrayMemEdgeP collected;
  edge.GetLyingOnIEandCE(collected, 0);
  for (int i = 0; i < collected.GetCount(); ++i) {
    KyrSubdEdge* o = ElementAt(collected, i);
    KyrSubdBoolean self = KyrSubdBooleanUnset;
    if (o->BelongsToLyingOn(self) != KyrSubdBooleanTrue) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    if (self != KyrSubdBooleanTrue) continue;
    KyrLyingOnUse use;
    if (!KyrLyingOnUse::Fill(o, o->GetSupportCurve(), use)) return;
    if (!visit(use)) return;
  }
}
}  // namespace

void KyrVqEdge::GetLyingOn(KyrListPtrKyrCell& cells, KyrBody* body) {
  if (!HasHiddenOccurrenceFlag()) return;
  KyrLyingOnCollectCells(cells, body, [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

void KyrVqEdge::GetFederatorsLyingOn(KyrBody* body, KyrListPtrKyrTopology& federators) {
  if (!HasHiddenOccurrenceFlag()) return;
  KyrLyingOnCollectFederators(federators, body, [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

void KyrVqEdge::GetLyingGeometriesOn(KyrCell* cell, KyrListPtrKyrGeometry& geometries) {
  geometries.RemoveAll();
  if (!HasHiddenOccurrenceFlag()) return;
  KyrLyingOnCollectGeometries(geometries, cell, [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

KyrGeometry* KyrVqEdge::GetLyingGeometryOn(KyrCell* cell) {
  if (!HasHiddenOccurrenceFlag()) return nullptr;
  return KyrLyingOnFirstGeometry(cell, [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

void KyrVqEdge::GetSubdLyingOns(KyrListPtrKyrSubdOccurence& occurrences) {
  if (!HasHiddenOccurrenceFlag()) return;
  WalkUsed(*this, [&](const KyrLyingOnUse& use) {
    occurrences.Append(use.object);
    return true;
  });
}

unsigned char KyrVqEdge::IsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                                   KyrListPtrKyrGeometry* geometries) {
  if (!HasHiddenOccurrenceFlag()) return 0;
  return KyrLyingOnIsLyingOn(topology, cells, geometries,
                             [&](const KyrLyingOnVisit& v) { WalkUsed(*this, v); });
}

namespace {
// The intersection edge `o` stands for, through a confused edge that represents it; null when
// `o` represents itself.
KyrSubdIntersectionEdge* RepresentedIE(KyrSubdEdge* o, KyrSubdBoolean self) {
  if (self == KyrSubdBooleanTrue) return nullptr;
  return o->CastToIntersectionEdge();
}

}  // namespace

void KyrVqEdge::FromCuttingToLyingOn(KyrSubdEdge* o) {
  if (!KyrLyingOnIsHiddenLive(o)) return;
  KyrSubdBoolean self = KyrSubdBooleanUnset;
  if (o->BelongsToLyingOn(self) == KyrSubdBooleanTrue) return;
  if (self != KyrSubdBooleanTrue) {
    // An intersection edge represented by its confused edge follows that edge's state.
    KyrSubdIntersectionEdge* ie = RepresentedIE(o, self);
    KyrSubdEdge* partner = o->GetConfusedEdge();
    KyrSubdBoolean partnerSelf = KyrSubdBooleanUnset;
    if (ie && partner && partner->BelongsToLyingOn(partnerSelf) == KyrSubdBooleanTrue) {
      ie->SetLyingOnFlag(partner->IsLyingOn());
      ie->DesactivateCutting(this);
    }
    return;
  }
  if (KyrSubdOccurence* container = o->HasContainer()) {
    switch (o->GetContainerDimension()) {
      case 0: container->UnlinkIsoDimContent(o, 1); break;
      case 1: container->UnlinkLowerDimContent(o, 1); break;
      default: KyrOrxnull(__FILE__, __LINE__); return;
    }
  }
  if (o->IsIE() == KyrSubdBooleanTrue) o->DesactivateCutting(this);
  KyrSubdEdge* partner = o->GetConfusedEdge();
  if (KyrSubdIntersectionEdge* ie = partner ? partner->CastToIntersectionEdge() : nullptr) {
    ie->SetLyingOnFlag(o->IsLyingOn());
    ie->SetContainerDimension(0);
    ie->DesactivateCutting(this);
  }
}

void KyrVqEdge::FromLyingOnToCutting(KyrVqBody* body, KyrSubdEdge* o, int flag) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (!KyrLyingOnIsHiddenLive(o)) return;
  KyrSubdBoolean self = KyrSubdBooleanUnset;
  if (o->BelongsToLyingOn(self) != KyrSubdBooleanTrue) return;
  if (self != KyrSubdBooleanTrue) {
    KyrSubdIntersectionEdge* ie = RepresentedIE(o, self);
    KyrSubdEdge* partner = o->GetConfusedEdge();
    KyrSubdBoolean partnerSelf = KyrSubdBooleanUnset;
    if (ie && partner && partner->BelongsToLyingOn(partnerSelf) == KyrSubdBooleanTrue) {
      ie->SetLyingOnFlag(partner->IsLyingOn());
      ie->ActivateCutting(body, flag);
    }
    return;
  }
  if (KyrSubdOccurence* container = o->HasContainer()) {
    KyrVqCell* touched = container->RetrieveClass();
    if (!touched) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    switch (o->GetContainerDimension()) {
      case 0: container->LinkIsoDimContent(o, 1); break;
      case 1: container->LinkLowerDimContent(o, 1); break;
      default: KyrOrxnull(__FILE__, __LINE__); return;
    }
    touched->Touch(dynamic_cast<KyrBody*>(body->GetInterface()));
  }
  if (o->IsIE() == KyrSubdBooleanTrue) o->ActivateCutting(body, flag);
  KyrSubdEdge* partner = o->GetConfusedEdge();
  if (KyrSubdIntersectionEdge* ie = partner ? partner->CastToIntersectionEdge() : nullptr) {
    ie->SetLyingOnFlag(o->IsLyingOn());
    ie->SetContainerDimension(0);
    ie->ActivateCutting(body, flag);
  }
}

namespace {
const char* SideName(int code) {
  static const char* const names[] = {"LeftLeft", "LeftRight", "RightLeft",
                                      "RightRight", "Unset",     "None"};
  return code >= 0 && code <= 5 ? names[code] : "***";
}

const char* OrientationName(int value) {
  switch (value) {
    case -1: return "False";
    case 0: return "Unknown";
    case 1: return "True";
    case 2: return "Unset";
    default: return "***";
  }
}

// One end of a confused edge: its owning intersection vertex (model vertex and number there),
// its side and, when it hangs on that vertex, the corner.
void DumpEnd(KyrSubdBoundingVertex* end, KyrOrxOutput& out) {
  KyrSubdConfusionLimitVertex* limit = end ? end->CastToCLV() : nullptr;
  KyrSubdIntersectionVertex* owner = limit ? limit->GetLimit() : nullptr;
  KyrVqVertex* vertex = owner ? owner->GetVqVertex() : nullptr;
  out << "Vertex_" << static_cast<unsigned>(vertex ? vertex->GetTag() : 0) << "/IV="
      << (vertex ? vertex->GetIVNumber(owner) : -1) << " GeometricType="
      << SideName(limit ? limit->GetSide() : -1);
  if (!owner) return;
  try {
    out << " Limit=" << SideName(owner->FindConfusionLimitCorner(limit));
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    out << "NotComputable (exception thrown) ";
  }
}
}  // namespace

void KyrVqEdge::DumpLyingOn(const KyrSubdArrayMemEdgeP& list, KyrOrxOutput& out) {
  if (list.GetCount() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  int links = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    KyrSubdEdge* o = ElementAt(list, i);
    if (KyrSubdIntersectionEdge* ie = o->CastToIntersectionEdge()) {
      ie->Dump(out);
      KyrSubdEdge* inter = ie->GetInter();
      KyrSubdEdge* confused = ie->GetConfusedEdge();
      const int j1 = inter ? list.Find(inter) : -1;
      const int j2 = confused ? list.Find(confused) : -1;
      if (j2 == -1 && j1 < i) continue;
      out << " InterLink(IE,IE,CE) [" << links++ << "] between LyingOns " << " [" << i << "=IE]"
          << " [" << j1 << "=IE]" << " [" << j2 << "=CE]" << '\n';
      continue;
    }
    KyrSubdOccurence* container = o->HasContainer();
    if (!container || container->GetDimension() != 1) continue;
    KyrSubdEdge* holder = container->CastToEdge();
    KyrVqEdgeDomain* domain = holder ? holder->RetrieveEdgeDomain() : nullptr;
    KyrSubdBoundingEdge* bounding = container->CastToBoundingEdge();
    const int position = domain && bounding ? domain->GetPosition(bounding) : -1;
    if (position == -1) continue;
    KyrCurve* curve = o->GetSupportCurve();
    out << " LyingOn [" << i << "] CE on EdgeDomain_" << static_cast<unsigned>(domain->GetTag())
        << "[" << position << "]" << " Curve_" << static_cast<unsigned>(curve ? curve->GetTag() : 0)
        << " OriVsClass=" << OrientationName(o->GetOriVsClass()) << " CLV [ ";
    DumpEnd(o->GetStart(), out);
    out << " ; ";
    DumpEnd(o->GetEnd(), out);
    out << " ]" << '\n';
  }
}
