// Lying-on link records and the links of one cell (the hook's _GetLyingOnLinks).

#include "KyrOrxTopoVqMODEL_DbgPoseSur.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrGeometry.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxDbgPoseSurGet.h"
#include "KyrOrxDebugFacility.h"
#include "KyrOrxExitForNox.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopoVqMODEL_BoundingEdges.h"
#include "KyrOrxTopoVqMODEL_FatAble.h"
#include "KyrOrxTopoWeakLink.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrPointOnSurface.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdOccurence.h"
#include "KyrSurface.h"
#include "KyrTopTools.h"
#include "KyrTopology.h"
#include "KyrTrace.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"

namespace {
// A null interface gives a null implementation, which NameOf prints as "NULL" and InAFactory
// answers false for, so the constructor and Dump can pass their cells on unchecked.
KyrOrxObject* ImplOf(const KyrIOrxObject* itf) { return itf ? itf->GetImpl(0) : nullptr; }

// Take and Drop accept null because Set runs with null arguments in the destructor and may replace
// members that hold nothing.
void Take(KyrBaseUnknown* object) {
  if (object) object->AddRef();
}
void Drop(KyrBaseUnknown* object) {
  if (object) object->Release();
}

// The platform's name of an object: its class name and its tag.
std::string NameOf(const KyrOrxObject* object) {
  if (!object) return "NULL";
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

// False for null, for an object with no container and for one whose removal has started.
// IsExpectedAlive relies on this so that a link whose cell was deleted is not taken for a lost
// one.
bool InAFactory(const KyrIOrxObject* itf) {
  const KyrOrxObject* impl = ImplOf(itf);
  return impl && impl->GetContainer() && !impl->IsBeingRemoved();
}
}  // namespace

KyrOrxDbgPoseSur::KyrOrxDbgPoseSur(KyrCell* from, KyrCell* to, KyrTopology* context,
                                   KyrGeometry* with, void* privateData) {
  if (!from || !to || !context || !with) KyrOrxnull(__FILE__, __LINE__);
  Set(from, to, context, with, privateData);
  const KyrOrxObject* fromImpl = ImplOf(from);
  const KyrOrxObject* contextImpl = ImplOf(context);
  // Computed once, from the state of the two objects at construction: both the lying cell and the
  // context must be frozen. The support cell is not looked at. A later freeze does not change the
  // flag; copies and assignments carry it over as it is.
  noMoreModifiable_ =
      fromImpl && contextImpl && fromImpl->IsFrozen() && contextImpl->IsFrozen() ? 1 : 0;
}

KyrOrxDbgPoseSur::KyrOrxDbgPoseSur(const KyrOrxDbgPoseSur& other)
    : duplicates_(other.duplicates_), noMoreModifiable_(other.noMoreModifiable_) {
  // Set releases what the members hold before it overwrites them, so they must be null or valid
  // references by the time it runs, in a constructor too.
  Set(other.from_, other.to_, other.context_, other.with_, other.privateData_);
}

KyrOrxDbgPoseSur& KyrOrxDbgPoseSur::operator=(const KyrOrxDbgPoseSur& other) {
  if (this == &other) return *this;
  Set(other.from_, other.to_, other.context_, other.with_, other.privateData_);
  duplicates_ = other.duplicates_;
  noMoreModifiable_ = other.noMoreModifiable_;
  return *this;
}

// Setting everything to null releases the four references. The private data is a bare pointer that
// the record neither counts nor frees, so whoever supplies it must keep it valid while it is used.
KyrOrxDbgPoseSur::~KyrOrxDbgPoseSur() { Set(nullptr, nullptr, nullptr, nullptr, nullptr); }

void KyrOrxDbgPoseSur::Set(KyrCell* from, KyrCell* to, KyrTopology* context, KyrGeometry* with,
                           void* privateData) {
  // The new references first: an object may be both the old and the new one.
  Take(from);
  Take(to);
  Take(context);
  Take(with);
  Drop(from_);
  Drop(to_);
  Drop(context_);
  Drop(with_);
  from_ = from;
  to_ = to;
  context_ = context;
  with_ = with;
  privateData_ = privateData;
}

void KyrOrxDbgPoseSur::Dump(KyrOrxOutput& out) const {
  out << NameOf(ImplOf(from_)) << " --[ " << NameOf(with_) << " ]-->"
      << " " << NameOf(ImplOf(to_));
  // The context is printed only when it differs from the support cell. The cast brings both sides
  // to the same base type before the pointers are compared. A full line reads like "V 12 --[ P 30
  // ]--> E 7 ( B 3 ) #2 Frozen".
  if (context_ != static_cast<KyrTopology*>(to_)) out << " ( " << NameOf(ImplOf(context_)) << " )";
  if (privateData_) out << " with private data";
  if (duplicates_ != 0) out << " #" << std::to_string(duplicates_);
  if (noMoreModifiable_) out << " Frozen";
  out << "\n";
}

// Only a link that was frozen when recorded, and whose two cells still stand in a factory, has to
// survive. One that could still be modified, or whose cell has gone since, may disappear without
// being reported by ControlContainer.
bool KyrOrxDbgPoseSur::IsExpectedAlive() const {
  return noMoreModifiable_ && InAFactory(from_) && InAFactory(to_);
}

unsigned long HashKeyKyrOrxDbgPoseSur(const KyrOrxDbgPoseSur* record) {
  if (!record) {
    KyrOrxnull(__FILE__, __LINE__);
    return ~0ul;
  }
  // Only the lying cell enters the key, so all links of one cell share it and the comparison has
  // to tell them apart. The shift drops the two lowest address bits: 0x1000 gives 0x400. Records
  // that compare equal have the same cell and therefore the same key.
  return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(record->From()) >> 2);
}

// An equality test, not an ordering: 0 for equal, 1 for different, -1 when a record is null. It
// cannot serve as a sort function. The duplicate count and the frozen flag take no part, but the
// private data does, so records made with and without it differ.
int CompareKyrOrxDbgPoseSur(const KyrOrxDbgPoseSur* a, const KyrOrxDbgPoseSur* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  return a->From() == b->From() && a->To() == b->To() && a->Context() == b->Context() &&
                 a->With() == b->With() && a->GetPrivateData() == b->GetPrivateData()
             ? 0
             : 1;
}

namespace {
// The record of one engine occurrence lying on something: its container stands for the support
// cell, the container's leader is the context. A missing piece is an impossible null and gives
// no record.
KyrOrxDbgPoseSur* RecordOf(KyrCell* from, KyrSubdOccurence& occurrence, KyrGeometry* with) {
  // The caller owns the record returned. It carries no private data, unlike those of
  // CheckForListDbgPoseSurHashTable, which keep the engine occurrence.
  KyrSubdOccurence* container = occurrence.HasContainer();
  KyrVqCell* support = container ? container->GetClass() : nullptr;
  KyrVqTopology* context = container ? container->GetVqTopologyLeader() : nullptr;
  auto* to = support ? dynamic_cast<KyrCell*>(support->GetInterface()) : nullptr;
  auto* leader = context ? dynamic_cast<KyrTopology*>(context->GetInterface()) : nullptr;
  if (!to || !leader || !with) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrOrxDbgPoseSur(from, to, leader, with, nullptr);
}
}  // namespace

void KyrOrxTopoVqMODEL::_GetLyingOnLinks(KyrCell* cell, KyrListPtrKyrOrxDbgPoseSur& links) {
  KyrOrxCellLyingOnLinks(cell, links);
}

void KyrOrxCellLyingOnLinks(KyrCell* cell, KyrListPtrKyrOrxDbgPoseSur& links) {
  // The list is emptied first, so every early return below leaves it empty rather than holding the
  // links of a former cell. The records appended afterwards belong to the caller, who has to
  // delete them, as _DumpLyingOnLinks does.
  links.RemoveAll();
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Polyhedral cells give no links: the engine occurrences read below are reached through the
  // controlled vertex or edge of exact topology.
  if (KyrTopTools::IsAOrxPolyhedralTopology(cell)) return;
  if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetControlledVqVertex(cell)) {
    KyrSubdArrayIntersectionVertexP ivs;
    vertex->GetLyingOnIV(ivs, 0);
    // The engine arrays count from 0 while the record lists of this code count from 1; keep the
    // two loop forms apart when moving code between them.
    for (int i = 0; i < ivs.GetCount(); ++i) {
      KyrSubdIntersectionVertex* iv = ivs[i];
      if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
      if (KyrOrxDbgPoseSur* record = RecordOf(cell, *iv, iv->GetSupportPoint()))
        links.Append(record);
    }
  } else if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(cell)) {
    KyrSubdArrayMemEdgeP occurrences;
    edge->GetLyingOnIEandCE(occurrences, 0);
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoolean representation = KyrSubdBooleanUnset;
      // The answer has three values. An unset one is reported and then skipped like a false one,
      // since only a true answer makes a record. The representation is a required output argument
      // whose value is not used here.
      const KyrSubdBoolean belongs = occurrence->BelongsToLyingOn(representation);
      if (belongs == KyrSubdBooleanUnset) KyrOrxnull(__FILE__, __LINE__);
      if (belongs != KyrSubdBooleanTrue) continue;
      if (KyrOrxDbgPoseSur* record = RecordOf(cell, *occurrence, occurrence->GetSupportCurve()))
        links.Append(record);
    }
  }
}

namespace {
using Types = KyrGeometricTypes;

bool IsOfType(const KyrOrxObject* object, unsigned type) {
  return object && object->IsATypeOf(type) != 0;
}

// "Class tag" of an object; "NULL" for none.
std::string Named(const KyrOrxObject* object) { return NameOf(object); }

// The support cell's geometry between parentheses, as the dump shows it.
std::string SupportText(KyrVqCell* support, bool dumpedIsEdge) {
  std::string text;
  if (auto* face = dynamic_cast<KyrVqFace*>(support)) {
    text = " (" + Named(face->GetSurface()) + ")";
  } else if (auto* edge = dynamic_cast<KyrVqEdge*>(support)) {
    KyrEdgeCurve* curve = edge->GetCurve();
    text = " (";
    // For a dumped edge the component curves are listed, because DefinitionCheck looks for the
    // link among them: curves with tags 4 and 9 give " (C 4 C 9 )". For a dumped vertex the edge
    // curve itself is named, as that is what its point is compared with.
    if (dumpedIsEdge && curve) {
      for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) text += Named(curve->GetCurve(i)) + " ";
    } else {
      text += Named(curve);
    }
    text += ")";
  } else if (auto* vertex = dynamic_cast<KyrVqVertex*>(support)) {
    KyrPoint* point = vertex->GetPoint();
    text = " (";
    // A macro point is shown as the points it gathers, for the same reason: the link of a vertex
    // lying on a vertex may match any one of them.
    if (auto* macro = dynamic_cast<KyrMacroPoint*>(point)) {
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
        KyrPoint* p = macro->GetPoint(i);
        text += (IsOfType(p, Types::kPointOnEdgeCurve) ? std::string("POEC")
                                                       : std::string(p ? p->IsA() : "NULL")) +
                " " + std::to_string(p ? p->GetTag() : 0) + " ";
      }
    } else {
      text += Named(point);
    }
    text += ")";
  }
  return text;
}

// The geometry of the link and what it lies on.
std::string ThroughText(KyrGeometry* with) {
  std::string text = " through " + Named(with);
  // The surface or edge curve shown here is what DefinitionCheck compares with the support's
  // geometry, so a mismatch can be read from the dumped line. Other kinds of geometry get their
  // name alone.
  if (auto* pcurve = dynamic_cast<KyrPCurve*>(with)) {
    text += " (" + Named(pcurve->GetSurface()) + ")";
  } else if (auto* poec = dynamic_cast<KyrPointOnEdgeCurve*>(with)) {
    text += " (" + Named(poec->GetEdgeCurve()) + ")";
  } else if (auto* pos = dynamic_cast<KyrPointOnSurface*>(with)) {
    text += " (" + Named(pos->GetSurface()) + ")";
  }
  return text;
}

// 0 when the link is well typed and its geometry matches its support, 1 when it is not well
// typed, 2 when typed but not matching.
int DefinitionCheck(KyrVqCell* from, KyrVqCell* to, KyrGeometry* with) {
  // The accepted combinations are edge on face or edge through a curve on surface, vertex on face
  // through a point on surface, and vertex on edge or vertex through a point on edge curve.
  // Anything else falls through to 1, for example an edge lying on a vertex.
  const bool fromEdge = dynamic_cast<KyrVqEdge*>(from) != nullptr;
  const bool fromVertex = dynamic_cast<KyrVqVertex*>(from) != nullptr;
  auto* face = dynamic_cast<KyrVqFace*>(to);
  auto* edge = dynamic_cast<KyrVqEdge*>(to);
  auto* vertex = dynamic_cast<KyrVqVertex*>(to);
  auto* pcurve = dynamic_cast<KyrPCurve*>(with);
  auto* poec = dynamic_cast<KyrPointOnEdgeCurve*>(with);
  auto* pos = dynamic_cast<KyrPointOnSurface*>(with);
  // Objects are matched by tag, not by address. A missing object on either side counts as
  // different, so it leads to answer 2 and not to a null access.
  const auto sameTag = [](const KyrOrxObject* a, const KyrOrxObject* b) {
    return a && b && a->GetTag() == b->GetTag();
  };
  if (fromEdge && face && pcurve) return sameTag(face->GetSurface(), pcurve->GetSurface()) ? 0 : 2;
  if (fromEdge && edge && pcurve) {
    // The link must be one of the curves that make up the support's edge curve. With components 4
    // and 9, a link tagged 9 matches on the second pass and gives 0, while one tagged 12 runs
    // through the loop and gives 2.
    KyrEdgeCurve* curve = edge->GetCurve();
    for (int i = 1; curve && i <= curve->GetNumberOfCurves(); ++i)
      if (sameTag(curve->GetCurve(i), pcurve)) return 0;
    return 2;
  }
  if (fromVertex && face && pos) return sameTag(face->GetSurface(), pos->GetSurface()) ? 0 : 2;
  if (fromVertex && edge && poec) return sameTag(edge->GetCurve(), poec->GetEdgeCurve()) ? 0 : 2;
  if (fromVertex && vertex && poec) {
    KyrPoint* point = vertex->GetPoint();
    // The vertex point may be the link itself or a macro point that contains it; both are valid,
    // so the members are searched only after the direct comparison fails.
    if (sameTag(point, poec)) return 0;
    if (auto* macro = dynamic_cast<KyrMacroPoint*>(point))
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i)
        if (sameTag(macro->GetPoint(i), poec)) return 0;
    return 2;
  }
  return 1;
}

// The gap check of an edge lying on an edge through a curve on a surface: the end points of
// both edges, matched by their senses along the link curve, must lie within the factory
// resolution. Answers false when a point is missing (the dump ends).
bool ResolutionCheck(KyrVqEdge& dumped, KyrVqEdge& support, KyrCurve* link, KyrOrxOutput& out) {
  KyrPointOnEdgeCurve* start1 = dumped.GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end1 = dumped.GetEndPointOnEdgeCurve();
  KyrPointOnEdgeCurve* start2 = support.GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* end2 = support.GetEndPointOnEdgeCurve();
  if (!start1 || !end1 || !start2 || !end2) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  short o1 = 1;
  short o2 = 1;
  KyrEdgeCurve* curve1 = dumped.GetCurve(&o1);
  KyrEdgeCurve* curve2 = support.GetCurve(&o2);
  // Each sense is the edge's orientation on its curve times that curve's orientation against the
  // link, which makes the two edges comparable. With 1 * 1 = 1 and -1 * 1 = -1 they run in
  // opposite directions, so the start of one is compared with the end of the other. Without the
  // swap, properly matched edges would be reported with a gap as long as the edge.
  const int sense1 = o1 * (curve1 ? curve1->GetOrientation(link) : 0);
  const int sense2 = o2 * (curve2 ? curve2->GetOrientation(link) : 0);
  if (sense1 != sense2) std::swap(start2, end2);
  KyrGeoFactory* factory = start1->GetFactory();
  // Without a factory the resolution is 0, so any positive gap is reported. A gap exactly equal to
  // the resolution is accepted.
  const double resolution = factory ? factory->GetResolution() : 0.0;
  const auto warn = [&](KyrPointOnEdgeCurve* a, KyrPointOnEdgeCurve* b) {
    const double gap = a->GetMathPoint().DistanceTo(b->GetMathPoint());
    if (gap <= resolution) return;
    char text[64];
    out << "            * * * Resolution WARNING * * * : "
        << "POEC " << std::to_string(a->GetTag()) << " (Edge " << std::to_string(dumped.GetTag())
        << ")"
        << " and "
        << "POEC " << std::to_string(b->GetTag()) << " (Edge " << std::to_string(support.GetTag())
        << ")"
        << " have a gap of ";
    std::snprintf(text, sizeof text, "%g", gap);
    out << text << " > ";
    std::snprintf(text, sizeof text, "%g", resolution);
    out << text << " (the factory resolution)."
        << "\n";
  };
  // A gap is a warning only: it does not touch the error counter of the dump, and the answer stays
  // true so that the definition check still follows.
  warn(start1, start2);
  warn(end1, end2);
  return true;
}
}  // namespace

unsigned int KyrOrxTopoVqMODEL::_DumpLyingOnLinks(KyrCell* cell, KyrOrxOutput& out,
                                                  KyrListPtrKyrOrxDbgPoseSur* links,
                                                  unsigned int* errors, unsigned int* cells) {
  // Prints the links of one vertex or edge and returns their number, 0 for other cells. Records
  // are deleted here even when the caller supplied the list, so that list comes back empty and its
  // pointers must not be kept. The error counter grows by one for each badly defined link, the
  // cell counter by one for each cell that has links; both may be null.
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrVqCell* dumped = KyrOrxTopologyImpl::GetImplementVqCell(cell);
  auto* dumpedEdge = dynamic_cast<KyrVqEdge*>(dumped);
  if (!dumpedEdge && !dynamic_cast<KyrVqVertex*>(dumped)) return 0;
  KyrListPtrKyrOrxDbgPoseSur own;
  KyrListPtrKyrOrxDbgPoseSur& list = links ? *links : own;
  // The registered implementation's links, when there is one of this class.
  KyrOrxTopo* topo =
      KyrOrxTopo::_alreadyInitialised ? KyrOrxTopo::_KyrVq : KyrOrxTopo::FindOrxImplement();
  // The cast gives null when no implementation is registered or when it is of another class; the
  // links are then obtained from this object's own method.
  auto* model = dynamic_cast<KyrOrxTopoVqMODEL*>(topo);
  if (model) {
    model->_GetLyingOnLinks(cell, list);
  } else {
    _GetLyingOnLinks(cell, list);
  }
  const auto count = static_cast<unsigned int>(list.Size());
  if (count == 0) return 0;
  out << "\n"
      << "   ";
  if (cells) out << std::to_string(++*cells) << ") ";
  out << Named(dumped) << " has " << std::to_string(count) << " lying on link(s) :"
      << "\n";
  // After a broken record nothing more is printed, but the loop goes on to the end because it is
  // also what deletes the records. Leaving it early would leak the rest.
  bool ended = false;
  for (int i = 1; i <= list.Size(); ++i) {
    KyrOrxDbgPoseSur* record = list[i];
    if (!ended) {
      KyrVqCell* to = record ? KyrOrxTopologyImpl::GetImplementVqCell(record->To()) : nullptr;
      KyrOrxObject* context = record && record->Context() ? record->Context()->GetImpl(0) : nullptr;
      if (!record || record->From() != cell || !to || !context || !record->With()) {
        KyrOrxnull(__FILE__, __LINE__);
        ended = true;
      } else {
        out << "         " << std::to_string(i) << ")"
            << " On " << Named(to) << SupportText(to, dumpedEdge != nullptr)
            << ThroughText(record->With()) << " in " << Named(context) << "\n";
        auto* supportEdge = dynamic_cast<KyrVqEdge*>(to);
        auto* link = dynamic_cast<KyrPCurve*>(record->With());
        if (dumpedEdge && supportEdge && link &&
            !ResolutionCheck(*dumpedEdge, *supportEdge, link, out))
          ended = true;
        // When the resolution check ended the dump, the definition check is skipped, so this link
        // adds nothing to the error counter.
        const int check = ended ? 0 : DefinitionCheck(dumped, to, record->With());
        if (check != 0) {
          if (errors) ++*errors;
          out << "            * * * ERROR IN LINK DEFINITION * * * :"
              << (check == 1 ? " the link geometric support is of BAD type."
                             : " the geometric support tags DO NOT match.")
              << "\n";
        }
      }
    }
    delete record;
  }
  list.RemoveAll();
  return count;
}

// The table by support geometry ------------------------------------------------------------------

KYR_DEFINE_POOL(KyrListDbgPoseSurHashTable, kyrorxPoolTEMP, 3)

KyrListDbgPoseSurHashTable* KyrOrxTopoVqMODEL::CreateListDbgPoseSurHashTable(
    KyrListPtrKyrIOrxObject* objects, KyrGeoFactoryOrx* factory, unsigned int objectType,
    unsigned int geometryType) {
  // Groups the lying-on records of vertices by the geometry they lie through. The table and
  // everything in it goes to the caller, who gives it back to DeleteListDbgPoseSurHashTable.
  auto* table = new KyrListDbgPoseSurHashTable;
  if (!table) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // A given object list, even an empty one, takes precedence and the factory is then not used.
  // Only without a list is the factory's whole container walked. With neither, the null is
  // reported and an empty table is returned.
  if (objects) {
    for (int i = 1; i <= objects->Size(); ++i) {
      KyrOrxObject* object = ImplOf((*objects)[i]);
      if (object && object->CastToKyrVqTopology())
        CheckForListDbgPoseSurHashTable(object, table, objectType, geometryType);
    }
    return table;
  }
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return table;
  }
  for (KyrOrxObject* o = container->First(); o; o = container->Next(o))
    if (o->CastToKyrVqTopology())
      CheckForListDbgPoseSurHashTable(o, table, objectType, geometryType);
  return table;
}

void KyrOrxTopoVqMODEL::CheckForListDbgPoseSurHashTable(KyrOrxObject* object,
                                                        KyrListDbgPoseSurHashTable* table,
                                                        unsigned int objectType,
                                                        unsigned int geometryType) {
  if (!object || !table) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The type filter comes first, then the vertex cast. An object type that only edges satisfy
  // therefore leaves the table empty, since only links of vertices are collected.
  if (!object->IsATypeOf(objectType)) return;
  auto* vertex = dynamic_cast<KyrVqVertex*>(object);
  if (!vertex) return;
  KyrSubdArrayIntersectionVertexP ivs;
  vertex->GetLyingOnIV(ivs, 0);
  for (int i = 0; i < ivs.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = ivs[i];
    if (!iv) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdOccurence* container = iv->HasContainer();
    KyrVqCell* support = container ? container->GetClass() : nullptr;
    KyrVqTopology* context = container ? container->GetVqTopologyLeader() : nullptr;
    KyrPoint* geometry = iv->GetSupportPoint();
    auto* from = dynamic_cast<KyrCell*>(vertex->GetInterface());
    auto* to = support ? dynamic_cast<KyrCell*>(support->GetInterface()) : nullptr;
    auto* leader = context ? dynamic_cast<KyrTopology*>(context->GetInterface()) : nullptr;
    if (!geometry || !from || !to || !leader) {
      KyrOrxnull(__FILE__, __LINE__);
      // An incomplete occurrence is reported and passed over, so the other links of the same
      // vertex are still collected.
      continue;
    }
    if (!geometry->IsATypeOf(geometryType)) continue;
    // One list per support geometry, made when the first record needs it. Two vertices lying
    // through the same point give one table entry with two records.
    auto* list = static_cast<KyrListPtrKyrOrxDbgPoseSur*>(table->LocateAssoc(geometry));
    if (!list) {
      list = new KyrListPtrKyrOrxDbgPoseSur;
      table->Insert(geometry, list);
    }
    // The engine occurrence travels as private data so that UpdateEdgeSimplifiedSupport can change
    // its support point directly. The record does not keep it alive, so the table must not outlive
    // the occurrences it is used to reach.
    list->Append(new KyrOrxDbgPoseSur(from, to, leader, geometry, iv));
  }
}

// Frees from the inside out: the records of a list, the list, then the table, whose own deletion
// is not relied on to free the lists. Null is accepted.
void KyrOrxTopoVqMODEL::DeleteListDbgPoseSurHashTable(KyrListDbgPoseSurHashTable* table) {
  if (!table) return;
  for (int i = 0; i < table->Size(); ++i) {
    auto* list = static_cast<KyrListPtrKyrOrxDbgPoseSur*>(table->GetAssoc(i));
    if (!list) continue;
    for (KyrOrxDbgPoseSur* record : *list) delete record;
    delete list;
  }
  delete table;
}

// Moving the supports onto a simplified edge curve -----------------------------------------------

void KyrOrxTopoVqMODEL::UpdateEdgeSimplifiedSupport(KyrOrxGeometryOfFatAble* fatEdge, KyrEdge* edge,
                                                    KyrEdgeCurve* newCurve, short orientation,
                                                    KyrPointOnEdgeCurve* newStart,
                                                    KyrPointOnEdgeCurve* newEnd,
                                                    KyrArrayBoundingEdgeHashTable* boundingEdges,
                                                    KyrListDbgPoseSurHashTable* lyingOn) {
  KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr;
  if (!fatEdge || !vq || !newCurve || !newStart || !newEnd || !boundingEdges || !lyingOn) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The old curve, end points and vertex points are read before the edge is updated. Everything
  // below finds what has to move by comparing with them, and after the update the edge would no
  // longer give them.
  KyrEdgeCurve* oldCurve = vq->GetCurve();
  KyrPointOnEdgeCurve* oldStart = vq->GetStartPointOnEdgeCurve();
  KyrPointOnEdgeCurve* oldEnd = vq->GetEndPointOnEdgeCurve();
  KyrVqVertex* vertices[2] = {nullptr, nullptr};
  vq->GetVerticesImpl(&vertices[0], &vertices[1]);
  KyrMacroPoint* macros[2] = {nullptr, nullptr};
  for (int side = 0; side < 2; ++side)
    if (vertices[side]) macros[side] = dynamic_cast<KyrMacroPoint*>(vertices[side]->GetPoint());

  vq->UpdateSimplifiedCurve(newCurve, orientation, newStart, newEnd, 1, nullptr, nullptr);

  // Index 0 is the start and 1 the end in all these arrays, so each old point is replaced by the
  // new one of the same side.
  KyrPointOnEdgeCurve* const olds[2] = {oldStart, oldEnd};
  KyrPointOnEdgeCurve* const news[2] = {newStart, newEnd};
  for (int side = 0; side < 2; ++side)
    if (macros[side] && macros[side]->Locate(news[side]) == 0) macros[side]->AddPoint(news[side]);

  // The vertices lying on an end vertex through an old end point move to the new one.
  for (int side = 0; side < 2; ++side) {
    auto* records = olds[side]
                        ? static_cast<KyrListPtrKyrOrxDbgPoseSur*>(lyingOn->LocateAssoc(olds[side]))
                        : nullptr;
    if (!records || !vertices[side]) continue;
    for (KyrOrxDbgPoseSur* record : *records) {
      // Other links may go through the same old point, so only those whose support is this end
      // vertex are moved. The record and its table key keep the old point: the table describes the
      // links as they were when it was built.
      if (!record || record->To() != vertices[side]->GetInterface()) continue;
      if (auto* iv = static_cast<KyrSubdIntersectionVertex*>(record->GetPrivateData()))
        iv->SetSupportPoint(news[side]);
    }
  }

  // The engine's bounding edges of the edge follow the new curve and points.
  if (auto* array =
          static_cast<KyrSubdArrayBoundingEdgeP*>(boundingEdges->LocateAssoc(vq->GetInterface()))) {
    // The array was keyed by the edge's interface when the table was built; an edge without an
    // entry has no bounding edges to update here.
    for (int i = 0; i < array->GetCount(); ++i) {
      KyrSubdBoundingEdge* bounding = (*array)[i];
      if (!bounding) continue;
      // Curve and limits are changed only where they still refer to the old objects, so a bounding
      // edge that already follows the new curve, or uses another one, is left alone.
      if (bounding->GetSupportCurve() == oldCurve) bounding->SetSupportCurve(newCurve);
      KyrSubdBoundingVertex* limits[2] = {nullptr, nullptr};
      bounding->RetrieveLimitsVsEdgeDomain(limits[0], limits[1]);
      for (KyrSubdBoundingVertex* limit : limits) {
        if (!limit) {
          KyrOrxnull(__FILE__, __LINE__);
          continue;
        }
        KyrPointOnEdgeCurve* point = limit->RetrievePOEC();
        if (point && point == oldStart) {
          limit->SetSupportPoint(newStart);
        } else if (point && point == oldEnd) {
          limit->SetSupportPoint(newEnd);
        }
      }
      // The domain's bounding box was tied to the former geometry, so it is reset once the curve
      // and limits have been replaced.
      if (KyrVqEdgeDomain* domain = bounding->ReturnEdgeDomain()) domain->ResetBoundingBox();
    }
  }

  // Both new end points must carry at least as many weak links as the fat edge noted for that end.
  // With 3 noted at the start and 2 counted, the flag is raised; 3 or more leaves it untouched. It
  // is never cleared here, so an earlier loss stays recorded.
  if (static_cast<uint32_t>(KyrOrxWeakTopologicalLinks::Count(newStart)) <
          fatEdge->startWeakLinks ||
      static_cast<uint32_t>(KyrOrxWeakTopologicalLinks::Count(newEnd)) < fatEdge->endWeakLinks)
    fatEdge->lostLinks = 1;
}

// Life-cycle control of lying-on links --------------------------------------------------------

namespace {

// The trace "CtrlPoseSur" of the life-cycle control, made by the first global control.
KyrTrace* gCtrlPoseSur = nullptr;

// The control of one container: `mode` 0 takes a new snapshot of its links and ends the run when
// a link of the former one that had to survive is lost; any other mode drops the snapshot.
void ControlContainer(KyrOrxContainer* container, short mode) {
  // A container without weak-link data has no place to keep a snapshot, so it is not controlled.
  KyrOrxTopoWeakLink* data = KyrOrxTopoWeakLink::Find(container);
  if (!data) return;
  if (mode != 0) {
    data->DeleteDbgPoseSurSnapshot();
    return;
  }
  // The new snapshot is stored before the former one is examined, so each control compares with
  // the state at the previous one. The first call finds no former snapshot and only stores.
  KyrHashTabKyrOrxDbgPoseSur* fresh = KyrOrxDbgPoseSurGet(container->GetFactory());
  std::unique_ptr<KyrHashTabKyrOrxDbgPoseSur> former(data->ExchangeDbgPoseSurSnapshot(fresh));
  if (!former) return;
  KyrOrxOutput& out = KyrOrxOutput::GetNox();
  int lost = 0;
  for (const KyrOrxDbgPoseSur* record : former->GetRecords()) {
    // Links that were allowed to disappear are filtered out before the search, so only a missing
    // link that had to survive counts as lost.
    if (!record->IsExpectedAlive()) continue;
    // Equality covers both cells, context, geometry and private data. A link that was rebuilt with
    // another geometry between the same cells therefore counts as lost.
    const bool kept = fresh && std::any_of(fresh->GetRecords().begin(), fresh->GetRecords().end(),
                                           [record](const KyrOrxDbgPoseSur* other) {
                                             return CompareKyrOrxDbgPoseSur(record, other) == 0;
                                           });
    if (kept) continue;
    out << "<** LostPoseSur ";
    record->Dump(out);
    ++lost;
  }
  // All lost links are printed before the run is ended, so the output names every one of them and
  // not just the first.
  if (lost > 0) {
    out << "<** Exit(66) due to very bad LyingOn links management" << KyrOrxEndl;
    KyrOrxExitForNox(66, 1);
  }
  // The smart pointer frees the former table, while its records are deleted one by one here. Those
  // of the new snapshot stay, as they are what the next control compares with.
  for (KyrOrxDbgPoseSur* record : former->GetRecords()) delete record;
}

}  // namespace

void KyrOrxTopoVqMODEL::_DbgPoseSur(KyrOrxContainer* container, short mode) {
  KyrOrxDbgPoseSurControl(container, mode);
}

void KyrOrxTopoVqMODEL::_DumpDbgPoseSur(KyrOrxOutput& out, KyrOrxContainer* container) {
  KyrOrxDbgPoseSurDump(out, container);
}

void KyrOrxDbgPoseSurControl(KyrOrxContainer* container, short mode) {
  // With a container only that one is controlled and the trace is not touched. Without one, the
  // call applies to every container that has weak-link data.
  if (container) {
    ControlContainer(container, mode);
    return;
  }
  if (mode == 0) {
    // The trace is made once and reused by later global controls. Without a debug facility it
    // stays null and the control runs all the same.
    if (!gCtrlPoseSur) {
      if (KyrOrxDebugFacility* facility = KyrOrxDebugFacility::Get())
        gCtrlPoseSur = facility->CreateTrace(
            "CtrlPoseSur", "Control Life Cycle of LyingOn Links (unexpected lost)", 0, "STDOUT",
            1024);
    }
    if (gCtrlPoseSur && !gCtrlPoseSur->IsActive()) gCtrlPoseSur->SetActive(1);
  }
  for (KyrOrxTopoWeakLink* data : KyrOrxTopoWeakLink::GetTables()) {
    KyrOrxContainer* walked = data->GetContainer();
    // A container that is removing all its objects is skipped, as its links are vanishing as a
    // matter of course.
    if (walked && !walked->IsRemovingAll()) ControlContainer(walked, mode);
  }
  // The trace lives from the first global control with mode 0 to the next global one with another
  // mode. Resetting the pointer lets a later control make it again.
  if (mode != 0 && gCtrlPoseSur) {
    gCtrlPoseSur->SetActive(0);
    delete gCtrlPoseSur;
    gCtrlPoseSur = nullptr;
  }
}

void KyrOrxDbgPoseSurDump(KyrOrxOutput& out, KyrOrxContainer* container) {
  // Prints the stored snapshot and takes no new one, so the links shown are those of the last
  // control. Nothing is printed without a container, data or snapshot, or when the snapshot is
  // empty.
  KyrOrxTopoWeakLink* data = container ? KyrOrxTopoWeakLink::Find(container) : nullptr;
  KyrHashTabKyrOrxDbgPoseSur* snapshot = data ? data->GetDbgPoseSurSnapshot() : nullptr;
  if (!snapshot || snapshot->Size() == 0) return;
  // The list only borrows the records for sorting: the snapshot still owns them and keeps its own
  // order, so they must not be deleted here.
  KyrListPtrKyrOrxDbgPoseSur records;
  for (KyrOrxDbgPoseSur* record : snapshot->GetRecords()) records.Append(record);
  records.QuickSort(SortKyrOrxDbgPoseSur);
  out << "Factory # " << data->GetFactoryNumber() << " Contains " << records.Size()
      << " lyingOn Links." << KyrOrxEndl;
  for (int i = 1; i <= records.Size(); ++i) {
    char index[16];
    // The width of 4 keeps the lines aligned: record 7 is shown as "[   7]" and record 1234 as
    // "[1234]".
    std::snprintf(index, sizeof index, "%4d", i);
    out << " [" << index << "] ";
    records[i]->Dump(out);
  }
}
