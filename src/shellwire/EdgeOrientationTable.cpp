// The orientation codes of the edges of the splitting wires of the split of a shell by wires.

#include "EdgeOrientationTable.h"

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrSubdArrayArrayVqEdgePP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

// A geometry orientation as a factor: 1 and -1 stay, 2 (unknown) counts as 0.
int FactorOf(short orientation) {
  if (orientation == 1 || orientation == -1) return orientation;
  if (orientation == 2) return 0;
  KyrSubdBlockThrowInternalError();
  return 0;
}

// Every bounding edge of `wire` once around, each checked live.
template <class Visit>
void WalkBoundingEdges(KyrVqWire* wire, Visit visit) {
  wire->ExpandDefinition();
  KyrSubdBoundingEdge* first = wire->GetFirstEdge();
  // The walk ends at a null next edge, as on an open wire, or on coming back to the first edge of
  // a closed one. A wire without edges gets no visit. The next edge is asked for after the visit,
  // so a visit must leave the chain of the wire intact.
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
    visit(edge);
    edge = wire->GetNextEdgeInDomain(edge);
    if (edge == first) break;
  }
}

}  // namespace

EdgeOrientationRecord::EdgeOrientationRecord(int nbWires, KyrEdgeCurve* curve, short orientation)
    : codes_(nbWires > 0 ? nbWires : 0, 0), curve_(curve), orientation_(orientation) {}

int EdgeOrientationRecord::GetCode(int wire) const {
  if (wire < 0 || wire >= GetCount()) KyrSubdBlockThrowInternalError();
  return codes_[wire];
}

void EdgeOrientationRecord::SetCode(int wire, int value) {
  if (wire < 0 || wire >= GetCount()) KyrSubdBlockThrowInternalError();
  int& code = codes_[wire];
  // Once a code is 2 it stays 2, whatever is set later. Setting 1 and then -1 gives 2, while
  // setting 1 twice leaves 1.
  if (code == 0)
    code = value;
  else if (code != value)
    code = 2;
}

void EdgeOrientationRecord::Merge(const EdgeOrientationRecord& other, int factor) {
  for (int k = 0; k < other.GetCount(); ++k) {
    const int o = other.codes_[k];
    // A 0 must not reach SetCode: it would differ from a 1 or -1 already held and turn it into 2,
    // though the other record says nothing about that wire.
    if (o == 0) continue;
    // With factor -1 a code of 1 is set as -1; if this record already holds 1 for the wire, the
    // result is 2. A 2 is kept out of the product, since 2 times -1 would give -2, which is no
    // code.
    SetCode(k, o == 2 || factor == 2 ? 2 : o * factor);
  }
}

int EdgeOrientationRecord::RelativeOrientationTo(KyrVqEdge* edge) const {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* curve = edge->GetCurve();
  // The same pointer is accepted first, so two null curves count as the same curve. As an example,
  // on a shared curve an edge of orientation -1 against a record of orientation 1 gives 1 * -1 * 1
  // = -1.
  const int sameCurve = curve == curve_ || (curve && curve->GetOrientation(curve_) == 1) ? 1 : -1;
  // An unknown geometry orientation (2) counts as 0, so the product tells nothing then.
  return sameCurve * FactorOf(edge->GetGeometryOrientation()) * FactorOf(orientation_);
}

EdgeOrientationTable::EdgeOrientationTable(int nbWires, int sizeHint) : nbWires_(nbWires) {
  // Reserves half as much again as the hint to limit rehashing while the table fills: a hint of 10
  // reserves room for 15 records.
  records_.reserve(sizeHint > 0 ? (sizeHint * 3) / 2 : 0);
}

EdgeOrientationTable::~EdgeOrientationTable() {
  // The map holds plain pointers and the table owns what they point to, so a record obtained from
  // it must not be used after the table is gone.
  for (auto& entry : records_) delete entry.second;
  records_.clear();
}

EdgeOrientationRecord* EdgeOrientationTable::FindRecord(KyrVqEdge* edge) const {
  const auto found = records_.find(edge);
  return found == records_.end() ? nullptr : found->second;
}

EdgeOrientationTable* EdgeOrientationTable::Build(KyrVqBody* body,
                                                  KyrSubdArrayArrayVqEdgePP* arrays) {
  if (!arrays) KyrSubdBlockThrowInternalError();
  if (!body) return nullptr;
  KyrListPtrKyrDomain domains;
  body->GetAllDomains(1, 3, domains);
  std::vector<KyrVqWire*> wires;
  // Counts bounding edges, not distinct Vq edges, so an edge met twice counts twice. The count
  // only sizes the table; the codes are set in a second walk over the same wires.
  int count = 0;
  for (int i = 1; i <= domains.Size(); ++i) {
    KyrVqWire* wire = domains[i] ? KyrOrxTopologyImpl::GetImplementVqWire(domains[i]) : nullptr;
    if (!wire) KyrSubdBlockThrowInternalError();
    wires.push_back(wire);
    WalkBoundingEdges(wire, [&count](KyrSubdBoundingEdge*) { ++count; });
  }
  // Each record gets one code per edge array, not per wire domain, because the index set below is
  // the position of the array that holds the edge.
  auto* table = new EdgeOrientationTable(arrays->GetCount(), count);
  try {
    for (KyrVqWire* wire : wires) {
      WalkBoundingEdges(wire, [table, arrays](KyrSubdBoundingEdge* bounding) {
        KyrVqEdge* edge = bounding->GetVqEdge();
        if (!edge) KyrSubdBlockThrowInternalError();
        KyrRawCollint indices;
        KyrTopSplitShellByWiresOrx::FindArraysContaining(edge, arrays, indices);
        // An edge held by no array or by several has no single wire to be coded for. The list
        // counts from 1, so its one entry is indices[1], while the wire index in it counts from 0.
        if (indices.Size() != 1) KyrSubdBlockThrowInternalError();
        table->SetCode(edge, indices[1],
                       KyrTopSplitShellByWiresOrx::ComputeEdgeOrientation(bounding));
      });
    }
  } catch (...) {
    // A failure midway gives up the partly filled table, and its destructor deletes the records
    // made so far.
    table->Release();
    throw;
  }
  return table;
}

int EdgeOrientationTable::GetCode(KyrVqEdge* edge, int wire) const {
  EdgeOrientationRecord* record = FindRecord(edge);
  if (!record) KyrSubdBlockThrowInternalError();
  return record->GetCode(wire);
}

EdgeOrientationRecord* EdgeOrientationTable::GetOrCreateRecord(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  if (EdgeOrientationRecord* record = FindRecord(edge)) return record;
  auto* record =
      new EdgeOrientationRecord(nbWires_, edge->GetCurve(), edge->GetGeometryOrientation());
  records_.emplace(edge, record);
  return record;
}

void EdgeOrientationTable::SetCode(KyrVqEdge* edge, int wire, int code) {
  GetOrCreateRecord(edge)->SetCode(wire, code);
}

void EdgeOrientationTable::MergeFromEdge(KyrVqEdge* edge, KyrVqEdge* from, int factor) {
  if (!edge || !from) KyrSubdBlockThrowInternalError();
  // The source pointer stays good even if GetOrCreateRecord below adds an entry and the map
  // rehashes, because the records are allocated on their own and the map holds only their
  // addresses.
  EdgeOrientationRecord* source = FindRecord(from);
  if (!source) KyrSubdBlockThrowInternalError();
  GetOrCreateRecord(edge)->Merge(*source, factor);
}

void EdgeOrientationTable::PropagateThroughWire(KyrVqWire* wire, KyrVqEdge* edge) {
  if (!wire || !edge) KyrSubdBlockThrowInternalError();
  KyrVqVertex* wireStart = wire->GetStartVertex();
  KyrVqVertex* wireEnd = wire->GetEndVertex();
  KyrVqVertex *start = nullptr, *end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (!wireStart || !wireEnd || !start || !end) KyrSubdBlockThrowInternalError();
  int sign = 0;
  // The end-to-start cases are tested first, so they win when both kinds hold, for example when a
  // closed wire touches the edge at its start: its end is the edge's start, and the sign is 1.
  if (wireEnd == start || wireStart == end)
    sign = 1;
  else if (wireEnd == end || wireStart == start)
    sign = -1;
  else
    KyrSubdBlockThrowInternalError();
  WalkBoundingEdges(wire, [this, edge, sign](KyrSubdBoundingEdge* bounding) {
    KyrVqEdge* walked = bounding->GetVqEdge();
    if (!walked) KyrSubdBlockThrowInternalError();
    const int orientation = KyrTopSplitShellByWiresOrx::ComputeEdgeOrientation(bounding);
    // An edge that the wire runs both ways gets factor 2, which makes each nonzero code of the
    // source 2. Otherwise the two signs multiply: orientation 1 on a wire attached with sign -1
    // gives -1, so a source code of 1 arrives as -1.
    const int factor = orientation == 2 ? 2 : orientation * sign;
    EdgeOrientationRecord* source = FindRecord(edge);
    if (!source) KyrSubdBlockThrowInternalError();
    GetOrCreateRecord(walked)->Merge(*source, factor);
  });
}

void EdgeOrientationTable::CompleteFromAssociations(KyrSubdArrayArrayVqEdgePP* first,
                                                    KyrSubdArrayArrayVqEdgePP* second,
                                                    CellHashTableAssocList& list) {
  KyrAdaptiveHashTable gathered(
      KyrTopSplitShellByWiresOrx::CountEdgesOfBothFamilies(first, second));
  KyrTopSplitShellByWiresOrx::InsertEdgesOfBothFamilies(gathered, first, second);
  for (int i = 0; i < gathered.Size(); ++i) {
    auto* edge = static_cast<KyrVqEdge*>(gathered.Get(i));
    // Edges already recorded keep their codes. Records made earlier in this loop are found too,
    // and can serve as sources for later edges.
    if (FindRecord(edge)) continue;
    EdgeOrientationRecord* record = GetOrCreateRecord(edge);
    KyrListPtrKyrCell associated;
    list.GetAllAssocCells(static_cast<KyrEdge*>(edge->GetInterface()), associated, -1);
    // Without an associated edge there is nothing to derive codes from, and the new record would
    // stay all 0 as if the edge lay on no wire.
    if (associated.Size() == 0) KyrSubdBlockThrowInternalError();
    for (int k = 1; k <= associated.Size(); ++k) {
      KyrVqEdge* other =
          associated[k] ? KyrOrxTopologyImpl::GetImplementVqEdge(associated[k]) : nullptr;
      EdgeOrientationRecord* source = other ? FindRecord(other) : nullptr;
      if (!source) KyrSubdBlockThrowInternalError();
      // Each source is turned onto this edge before it is merged. Two sources with code 1 for a
      // wire, one turned by 1 and the other by -1, give 1 and -1, so the code ends as 2.
      record->Merge(*source, source->RelativeOrientationTo(edge));
    }
  }
}
