// End cells of H-vertices: the edges or the single vertex that limit a fillet where an H-vertex
// stands, kept on the H-vertex as an 8-byte raw attribute that points to a list of ends the
// agent owns, and the registry of every H-vertex the agent gave an attribute.

#include <cstring>

#include "KyrEdge.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrOrxObject.h"
#include "KyrOrxRawAttribute.h"
#include "KyrVertex.h"
#include "live/KyrHVertex.h"

namespace {

// Raw attributes sit on the H-vertex's implementation object, not on the H-vertex itself. A null
// H-vertex gives null here.
KyrOrxObject* HolderOf(KyrHVertex* hvertex) {
  return hvertex ? hvertex->GetImplementation() : nullptr;
}

// The pointer stored on `hvertex` under `key`, null when there is none.
void* StoredPointer(KyrHVertex* hvertex, int key) {
  const unsigned char* bytes = KyrOrxGetRawAttribute(HolderOf(hvertex), key);
  if (bytes == nullptr) return nullptr;
  void* pointer = nullptr;
  // The attribute is a plain byte buffer with no promised alignment for a pointer, so its bytes
  // are copied out instead of being read through a cast.
  std::memcpy(&pointer, bytes, sizeof(pointer));
  return pointer;
}

}  // namespace

KyrListPtrListPOfKyrCell* KyrFilletManifoldCreatorBase::EndCellsOf(KyrHVertex* hvertex) const {
  // Key 0 means that no end-cell attribute is in use, which is also the state
  // CleanAllHVertexAttributes leaves behind.
  if (_EndCellAttributeKey == 0) return nullptr;
  return static_cast<KyrListPtrListPOfKyrCell*>(StoredPointer(hvertex, _EndCellAttributeKey));
}

// Stores one end as a flat cell list, edges first and the vertex last. The vertex is appended even
// when null; GetEndCellListFromHVertex skips null cells when it sorts them back into edges and
// vertex.
void KyrFilletManifoldCreatorBase::AddEndCellToHVertex(KyrHVertex* hvertex,
                                                       const KyrListPtrKyrEdge& edges,
                                                       KyrVertex* vertex) {
  if (hvertex == nullptr) return;
  auto* end = new KyrListPtrKyrCell;
  for (KyrEdge* edge : edges) end->Append(edge);
  end->Append(vertex);
  // The first end creates the outer list and registers the H-vertex. Later ends find that list
  // through the attribute and extend it, so the stored pointer stays the same.
  KyrListPtrListPOfKyrCell* ends = EndCellsOf(hvertex);
  if (ends == nullptr) {
    ends = new KyrListPtrListPOfKyrCell;
    AssignHVertexToCellListOfListAttribute(_EndCellAttributeKey, hvertex, ends);
  }
  ends->Append(end);
}

void KyrFilletManifoldCreatorBase::AddEndCellListToHVertex(KyrHVertex* hvertex,
                                                           const KyrListPtrListPOfKyrEdge& edges,
                                                           const KyrListPtrKyrVertex& vertices) {
  // The two lists are parallel, edges[i] with vertices[i]. If their sizes differ, nothing is added
  // at all.
  if (hvertex == nullptr || edges.Size() != vertices.Size() || edges.Size() == 0) return;
  for (int i = 1; i <= edges.Size(); ++i)
    if (edges[i] != nullptr) AddEndCellToHVertex(hvertex, *edges[i], vertices[i]);
}

void KyrFilletManifoldCreatorBase::AssignHVertexToCellListOfListAttribute(
    int key, KyrHVertex* hvertex, KyrListPtrListPOfKyrCell* ends) {
  if (hvertex == nullptr || ends == nullptr) return;
  int at = _HVertexAttributeKeys.Locate(key);
  if (at == 0) {
    // Keys and holder lists share positions, so both must grow and shrink together.
    _HVertexAttributeKeys.Append(key);
    _HVertexAttributeHolders.Append(new KyrListPtrKyrHVertex);
    at = _HVertexAttributeKeys.Size();
  }
  KyrListPtrKyrHVertex* holders = _HVertexAttributeHolders[at];
  if (holders == nullptr) return;
  holders->Append(hvertex);
  KyrOrxObject* holder = HolderOf(hvertex);
  // The 8 bytes written are those of the pointer `ends` itself, not the content of the list. An
  // attribute already present under the key is kept.
  if (holder != nullptr && KyrOrxGetRawAttribute(holder, key) == nullptr)
    KyrOrxPutRawAttribute(holder, key, &ends, 8);
}

// Appends to `edges` and `vertices` without clearing them, one entry to each per usable end, so
// they stay parallel. The new edge lists belong to the caller; an end made of a vertex has an
// empty edge list.
void KyrFilletManifoldCreatorBase::GetEndCellListFromHVertex(KyrHVertex* hvertex,
                                                             KyrListPtrListPOfKyrEdge& edges,
                                                             KyrListPtrKyrVertex& vertices) {
  KyrListPtrListPOfKyrCell* ends = EndCellsOf(hvertex);
  if (ends == nullptr) return;
  for (KyrListPtrKyrCell* end : *ends) {
    if (end == nullptr) continue;
    auto* endEdges = new KyrListPtrKyrEdge;
    KyrListPtrKyrVertex endVertices;
    for (KyrCell* cell : *end) {
      if (cell == nullptr) continue;
      if (auto* edge = dynamic_cast<KyrEdge*>(cell)) {
        if (endEdges->Locate(edge) == 0) endEdges->Append(edge);
      } else if (auto* vertex = dynamic_cast<KyrVertex*>(cell)) {
        if (endVertices.Locate(vertex) == 0) endVertices.Append(vertex);
      }
    }
    // An end is a run of edges without vertex or one vertex without edges.
    const bool usable =
        (endEdges->Size() > 0) != (endVertices.Size() > 0) && endVertices.Size() <= 1;
    // Two edges and no vertex pass, as does one vertex alone. One edge with one vertex fails
    // because both sides of the comparison are true, and an empty end fails because both are
    // false.
    if (!usable) {
      delete endEdges;
      continue;
    }
    edges.Append(endEdges);
    vertices.Append(endVertices.Size() == 1 ? endVertices[1] : nullptr);
  }
}

// Key 0 selects every registered key and a null filter every H-vertex. This removes attributes and
// registry entries but not the lists the attributes point to, so a caller that must free those has
// to fetch the pointer first.
void KyrFilletManifoldCreatorBase::CleanHVertexAttributes(int key,
                                                          const KyrListPtrKyrHVertex* filter) {
  for (int at = _HVertexAttributeKeys.Size(); at >= 1; --at) {
    const int registered = _HVertexAttributeKeys[at];
    if (registered == 0 || (key != 0 && registered != key)) continue;
    KyrListPtrKyrHVertex* holders = _HVertexAttributeHolders[at];
    if (holders == nullptr) {
      _HVertexAttributeKeys.RemovePosition(at);
      _HVertexAttributeHolders.RemovePosition(at);
      continue;
    }
    for (int i = holders->Size(); i >= 1; --i) {
      KyrHVertex* hvertex = (*holders)[i];
      if (hvertex == nullptr) continue;
      if (filter != nullptr && filter->Locate(hvertex) == 0) continue;
      if (KyrOrxObject* holder = HolderOf(hvertex))
        if (KyrOrxGetRawAttribute(holder, registered) != nullptr)
          KyrOrxRemoveRawAttribute(holder, registered);
      (*holders)[i] = nullptr;
    }
    // The loop only set entries to null, which kept positions stable; they are compacted once
    // here.
    holders->RemoveNulls();
    if (holders->Size() == 0) {
      delete holders;
      _HVertexAttributeKeys.RemovePosition(at);
      _HVertexAttributeHolders.RemovePosition(at);
    }
  }
}

void KyrFilletManifoldCreatorBase::CleanEndCellListFromHVertex(KyrHVertex* hvertex) {
  KyrListPtrListPOfKyrCell* ends = EndCellsOf(hvertex);
  if (ends == nullptr) return;
  KyrListPtrKyrHVertex filter;
  filter.Append(hvertex);
  // The attribute goes only after its pointer was read into `ends`, since the list can't be
  // reached through the H-vertex afterwards. The cells in the lists are not deleted.
  CleanHVertexAttributes(_EndCellAttributeKey, &filter);
  for (int i = ends->Size(); i >= 1; --i) delete (*ends)[i];
  ends->RemoveAll();
  delete ends;
}

void KyrFilletManifoldCreatorBase::CleanEndCellListFromHVertex(
    const KyrListPtrKyrHVertex& hvertices) {
  for (int i = hvertices.Size(); i >= 1; --i)
    if (hvertices[i] != nullptr) CleanEndCellListFromHVertex(hvertices[i]);
}

void KyrFilletManifoldCreatorBase::CleanAllHVertexAttributes() {
  const int at = _HVertexAttributeKeys.Locate(_EndCellAttributeKey);
  if (_EndCellAttributeKey != 0 && at != 0 && _HVertexAttributeHolders[at] != nullptr) {
    // A copy is needed because the cleaning below shrinks the registered list and deletes it once
    // it is empty.
    KyrListPtrKyrHVertex registered = *_HVertexAttributeHolders[at];
    registered.RemoveDuplicates();
    CleanEndCellListFromHVertex(registered);
  }
  // The key is reset only after the end lists are freed, because EndCellsOf finds nothing under
  // key 0. The last call then clears what remains under other keys.
  _EndCellAttributeKey = 0;
  CleanHVertexAttributes(0, nullptr);
}
