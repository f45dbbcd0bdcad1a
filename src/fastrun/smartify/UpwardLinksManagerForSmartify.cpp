#include "UpwardLinksManagerForSmartify.h"

#include "HashTableAssocUpwardLinks.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrListBounds.h"
#include "KyrOrxFatal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"

namespace {

// Upward searches deeper than a body's levels of cells and domains mean a cycle in a table.
constexpr int kMaxTableDepth = 64;

// The point that `edge` uses at `vertex`: its start point when the vertex is its start vertex
// (tested first, so a closed edge gives its start), its end point when it is its end vertex.
KyrOrxObject* EndPointAt(KyrVqEdge* edge, KyrVqVertex* vertex) {
  KyrVqVertex* start = nullptr;
  KyrVqVertex* end = nullptr;
  edge->GetVerticesImpl(&start, &end);
  if (start == vertex) return edge->GetStartPointOnEdgeCurve();
  if (end == vertex) return edge->GetEndPointOnEdgeCurve();
  KyrOrxnull(__FILE__, __LINE__);
  return nullptr;
}

// The value of the link of `vertex` to `linked`: the edge's end point, or the domain's vertex;
// null for any other kind (skipped).
bool ValueOfLink(KyrVqVertex* vertex, KyrVqTopology* linked, KyrOrxObject*& value) {
  if (KyrVqEdge* edge = linked->CastToEdge()) {
    value = EndPointAt(edge, vertex);
    return true;
  }
  if (KyrVqVertexInFace* domain = linked->CastToVertexInFace()) {
    value = domain->GetVertex();
    return true;
  }
  return false;
}

}  // namespace

UpwardLinksManagerForSmartify::~UpwardLinksManagerForSmartify() {
  body_ = nullptr;
  table_ = nullptr;
}

bool UpwardLinksManagerForSmartify::UsesModelLinks() const {
  return body_ && body_->GetUpwardLinksBody() != nullptr;
}

void UpwardLinksManagerForSmartify::VisitUpwardLinksOfVertex(KyrTopology* vertex, void* a, void* b,
                                                             KyrSmartifyVertexLinkFunction visit,
                                                             void* context, void* arguments) {
  if (vertex == nullptr || a == nullptr || b == nullptr || visit == nullptr) return;
  KyrVqVertex* impl = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
  if (impl == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (UsesModelLinks()) {
    if (impl->GetUpwardLinksBody() != body_) return;
    if (impl->GetUpwardVertex() == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    const int count = impl->GetNumberOfUpwardLinks(0);
    for (int i = 0; i < count; ++i) {
      KyrVqTopology* linked = nullptr;
      KyrVqLinkType link;
      impl->GetUpwardLink(i, linked, link);
      KyrOrxObject* value = nullptr;
      if (linked == nullptr || !ValueOfLink(impl, linked, value)) continue;
      visit(context, impl, a, b, linked, value, arguments);
    }
    return;
  }
  if (table_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The table keeps each link's value as its other object (the edge's point at the vertex's
  // end, as the downward scan hands it over): the visit reads it as stored.
  const HashTableAssocUpwardLinks::LinkList* links = table_->GetLinks(impl);
  if (links == nullptr) return;
  for (const HashTableAssocUpwardLinks::Link& link : *links) {
    auto* linked = dynamic_cast<KyrVqTopology*>(link.upper);
    if (linked == nullptr) KyrOrxFatalError("AssertionFailed:VqEdgeOrVertexInFace");
    visit(context, impl, a, b, linked, link.other, arguments);
  }
}

int UpwardLinksManagerForSmartify::IsLinkedUpTo(KyrTopology* topology,
                                                KyrAdaptiveHashTable& reached) {
  if (topology == nullptr) return 0;
  if (reached.Locate(topology)) return 1;
  if (UsesModelLinks()) {
    KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
    if (impl == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    if (impl->GetUpwardLinksBody() != body_) return 0;
    return SearchUpward(impl, reached);
  }
  if (table_ == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  KyrVqTopology* impl = KyrOrxTopologyImpl::GetImplementVqTopology(topology);
  return impl ? SearchTable(impl, reached, 0) : 0;
}

// The table's links name implementation objects and the reached set holds public topologies:
// each object met is looked up in the set through its public interface, and a topology that
// leads to the set is inserted as its interface, so that later questions stop at once.
int UpwardLinksManagerForSmartify::SearchTable(KyrVqTopology* topology,
                                               KyrAdaptiveHashTable& reached, int depth) {
  void* itf = topology->GetInterface();
  if (itf && reached.Locate(itf)) return 1;
  if (depth > kMaxTableDepth) return 0;
  const HashTableAssocUpwardLinks::LinkList* links = table_->GetLinks(topology);
  if (links == nullptr) return 0;
  for (const HashTableAssocUpwardLinks::Link& link : *links) {
    auto* upper = dynamic_cast<KyrVqTopology*>(link.upper);
    if (upper == nullptr) KyrOrxFatalError("AssertionFailed:VqUpward");
    if (SearchTable(upper, reached, depth + 1)) {
      if (itf) reached.Insert(itf);
      return 1;
    }
  }
  return 0;
}

int UpwardLinksManagerForSmartify::SearchUpward(KyrVqTopology* topology,
                                                KyrAdaptiveHashTable& reached) {
  void* itf = topology->GetInterface();
  if (itf && reached.Locate(itf)) return 1;
  int answer = 0;
  if (KyrVqVertex* vertex = topology->CastToVertex()) {
    // A vertex goes on through its edges and vertex-in-face domains, as the visit reads them.
    if (vertex->GetUpwardVertex() == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    const int count = vertex->GetNumberOfUpwardLinks(0);
    for (int i = 0; i < count && !answer; ++i) {
      KyrVqTopology* upper = nullptr;
      KyrVqLinkType link;
      vertex->GetUpwardLink(i, upper, link);
      if (upper == nullptr || !(upper->CastToEdge() || upper->CastToVertexInFace())) continue;
      answer = SearchUpward(upper, reached);
    }
  } else if (KyrVqEdge* edge = topology->CastToEdge()) {
    // An edge goes on through its engine uses, in turn: a live edge-curve use leads to the loop
    // or wire it belongs to.
    KyrSubdArrayMemEdgeP& uses = edge->GetOccurences();
    for (int i = 0; i < uses.GetCount() && !answer; ++i) {
      KyrSubdEdge* use = uses[i];
      if (use == nullptr) KyrSubdBlockThrowInternalError(0x2000d);
      if (!KyrSubdOccurence::IsLive(use) || use->IsEC() != KyrSubdBooleanTrue) continue;
      KyrVqEdgeDomain* domain = use->RetrieveEdgeDomain();
      if (domain == nullptr) continue;
      answer = SearchUpward(domain, reached);
    }
  } else if (topology->CastToLoop() || topology->CastToVertexInFace()) {
    auto* domain = topology->CastToDomain();
    KyrVqTopology* face =
        domain && domain->GetNbOwnerEntries() > 0 ? domain->GetOwnerEntry(0) : nullptr;
    if (face && face->CastToFace() && !face->IsBeingRemoved()) answer = SearchUpward(face, reached);
  }
  if (answer && itf) reached.Insert(itf);
  return answer;
}

// ---- UpwardLinksManagerForSmartifyList -----------------------------------------------------

UpwardLinksManagerForSmartifyList::UpwardLinksManagerForSmartifyList(int initialCapacity)
    : storage_(inline_) {
  if (initialCapacity > kInlineCapacity) {
    capacity_ = initialCapacity;
    storage_ = new UpwardLinksManagerForSmartify*[capacity_]();
  }
}

UpwardLinksManagerForSmartifyList::~UpwardLinksManagerForSmartifyList() {
  if (storage_ != inline_) delete[] storage_;
}

void UpwardLinksManagerForSmartifyList::Append(UpwardLinksManagerForSmartify* manager) {
  if (count_ == capacity_) {
    const int capacity = capacity_ * 2;
    auto** grown = new UpwardLinksManagerForSmartify*[capacity]();
    for (int i = 0; i < count_; ++i) grown[i] = storage_[i];
    if (storage_ != inline_) delete[] storage_;
    storage_ = grown;
    capacity_ = capacity;
  }
  storage_[count_++] = manager;
}

void UpwardLinksManagerForSmartifyList::Fill(KyrListPtrKyrBody* bodies, KyrRawCollPV* tables) {
  if (bodies && tables && bodies->Size() != tables->Size()) KyrOrxnull(__FILE__, __LINE__);
  int count = bodies ? bodies->Size() : 0;
  if (tables && tables->Size() > count) count = tables->Size();
  for (int i = 1; i <= count; ++i) {
    KyrBody* body = bodies && i <= bodies->Size() ? (*bodies)[i] : nullptr;
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    auto* table =
        tables && i <= tables->Size() ? static_cast<HashTableAssocUpwardLinks*>((*tables)[i])
                                      : nullptr;
    Append(new UpwardLinksManagerForSmartify(impl, table));
  }
}

void UpwardLinksManagerForSmartifyList::DeleteAll() {
  for (int i = 0; i < count_; ++i) delete storage_[i];
  count_ = 0;
  if (storage_ != inline_) delete[] storage_;
  storage_ = inline_;
  capacity_ = kInlineCapacity;
}

UpwardLinksManagerForSmartify* UpwardLinksManagerForSmartifyList::operator[](int position) const {
  KyrListBounds::CheckPosition(position, count_);
  return storage_[position - 1];
}
