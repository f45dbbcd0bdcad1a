/*
 * Gathers the edges and faces that meet at one vertex of a shell and ties their objects together.
 * Complete collects the raw cells, gets their objects from the container and calls LinkEdges,
 * which sets the end vertices and faces of each edge. LinkEdges also registers an edge with the
 * vertex object at its far end through AddEdge, so a vertex can hold some edges before its own
 * Complete has run. GetEdgesOfFace needs a completed vertex.
 */
#include "KyrTopRecVtx.h"

#include "KyrBoundedCellsIterator.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopRecContainer.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"

KYR_DEFINE_POOL(KyrTopRecVtx, kyrorxPoolTEMP, 16)

namespace {
// Yields 0 when the object or its implementation is null, so the constructor can call it before
// the vertex has been checked.
unsigned TagOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<unsigned>(impl->GetPersistentTag()) : 0u;
}
}  // namespace

// A missing vertex or point is reported here, but the object is still built; for a null vertex,
// Complete then reaches RaiseBadTopology because it has no cell to iterate from.
KyrTopRecVtx::KyrTopRecVtx(KyrVertex* vertex, KyrTopRecContainer* container)
    : KyrTopRecObj(container, 1), vertexTag_(TagOf(vertex)), vertex_(vertex) {
  point_ = vertex ? vertex->GetPoint() : nullptr;
  if (!point_) KyrOrxnull(__FILE__, __LINE__);
}

// The iterator belongs to this object: Complete creates it on first need and keeps it for reuse.
KyrTopRecVtx::~KyrTopRecVtx() { delete iterator_; }

// The edges around the vertex are the cells its bounded-cells iterator yields that bound a face
// of the container's shell; the faces are those faces. Both lists are built once.
void KyrTopRecVtx::Complete() {
  if (complete_) return;
  // Drops edges that neighbouring vertices registered through AddEdge; the full list is rebuilt
  // below, and keeping them would enter them twice.
  edges_.RemoveAll();
  faces_.RemoveAll();
  if (!iterator_) {
    KyrVqCell* cell = vertex_ ? KyrOrxTopologyImpl::GetImplementVqCell(vertex_) : nullptr;
    iterator_ = cell ? cell->CreateBoundedCellsIterator(GetBody()) : nullptr;
    if (!iterator_) RaiseBadTopology();
  }
  iterator_->Reset();
  KyrShell* shell = GetShell();
  KyrListPtrOf<KyrEdge> localEdges;
  KyrListPtrKyrFace localFaces;
  while (KyrCell* cell = iterator_->Next(nullptr, nullptr)) {
    KyrEdge* edge = dynamic_cast<KyrEdge*>(cell);
    if (!edge) {
      // Faces from the iterator are skipped because the wanted ones are found through their edges,
      // which limits them to this shell.
      if (dynamic_cast<KyrFace*>(cell)) continue;
      RaiseBadTopology();
    }
    KyrFace* faces[2] = {nullptr, nullptr};
    const int count = KyrTopTools::GetBnddFacesOnShell(edge, shell, GetBody(), faces, 2);
    if (count == 0) continue;
    // Locate returns 0 for an absent item, so an edge yielded twice is kept once.
    if (localEdges.Locate(edge) == 0) localEdges.Append(edge);
    for (int k = 0; k < 2 && k < count; ++k)
      if (faces[k] && localFaces.Locate(faces[k]) == 0) localFaces.Append(faces[k]);
  }
  // Duplicates are already gone, so a vertex touched by a single closed edge counts 1 and is
  // refused.
  if (localEdges.Size() < 2 || localFaces.Size() == 0) RaiseBadTopology();
  KyrListPtrOf<KyrTopRecFac> faceObjects;
  for (KyrFace* face : localFaces)
    if (KyrTopRecFac* object = container_->GetOrCreateRecFac(face)) faceObjects.Append(object);
  if (faceObjects.Size() < localFaces.Size()) RaiseBadTopology();
  KyrListPtrOf<KyrTopRecEdg> edgeObjects;
  LinkEdges(localEdges, edgeObjects);
  if (edgeObjects.Size() < localEdges.Size()) RaiseBadTopology();
  // The members are filled only after all the checks, so edges_ and faces_ hold no partial result
  // while complete_ is false.
  edges_.Append(edgeObjects);
  faces_.Append(faceObjects);
  complete_ = ready_ = true;
}

void KyrTopRecVtx::LinkEdges(const KyrListPtrOf<KyrEdge>& edges,
                             KyrListPtrOf<KyrTopRecEdg>& objects) {
  for (KyrEdge* edge : edges) {
    KyrTopRecEdg* object = container_->GetOrCreateRecEdg(edge);
    if (!object) continue;
    objects.Append(object);
    KyrVertex* v1 = nullptr;
    KyrVertex* v2 = nullptr;
    edge->GetVertices(&v1, &v2);
    if (v1 == v2 && v1 != vertex_) {
      KyrOrxOutput::GetOut() << "\nError - pb near Vertex " << static_cast<int>(vertexTag_)
                             << "\n";
      RaiseBadTopology();
    }
    if (v1 == v2) {
      // A closed edge, a rim round a closed surface: it starts and ends at this vertex.
      object->SetStartVertex(this);
      object->SetEndVertex(this);
    } else if (v1 == vertex_) {
      object->SetStartVertex(this);
      // The far end is filled only if still unset. For an edge from A to B, completing A sets both
      // ends and adds the edge to B; completing B later finds the start set and leaves A alone.
      if (!object->HasEndVertex()) {
        KyrTopRecVtx* other = container_->GetOrCreateRecVtx(v2);
        object->SetEndVertex(other);
        // The Locate test must come first, since AddEdge treats an edge already in the list as bad
        // topology.
        if (other && other->edges_.Locate(object) == 0) other->AddEdge(object);
      }
    } else if (v2 == vertex_) {
      object->SetEndVertex(this);
      if (!object->HasStartVertex()) {
        KyrTopRecVtx* other = container_->GetOrCreateRecVtx(v1);
        object->SetStartVertex(other);
        if (other && other->edges_.Locate(object) == 0) other->AddEdge(object);
      }
    } else {
      RaiseBadTopology();
    }
    KyrFace* faces[2] = {nullptr, nullptr};
    const int count = KyrTopTools::GetBnddFacesOnShell(edge, GetShell(), GetBody(), faces, 2);
    // Complete passes only edges for which this same query found a face, so this guards against a
    // differing answer; the edge stays in the list without its faces being set here.
    if (count == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrTopRecFac* f1 = faces[0] ? container_->GetOrCreateRecFac(faces[0]) : nullptr;
    KyrTopRecFac* f2 = faces[1] ? container_->GetOrCreateRecFac(faces[1]) : nullptr;
    object->SetFaces(f1, f2);
  }
}

void KyrTopRecVtx::AddEdge(KyrTopRecEdg* edge) {
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (edges_.Locate(edge) > 0) RaiseBadTopology();
  KyrVertex* v1 = nullptr;
  KyrVertex* v2 = nullptr;
  if (edge->GetEdge()) edge->GetEdge()->GetVertices(&v1, &v2);
  // An edge object without an underlying edge leaves both ends null, so it fails here too unless
  // vertex_ is null.
  if (v1 != vertex_ && v2 != vertex_) RaiseBadTopology();
  edges_.Append(edge);
}

// The caller must pass an empty list; otherwise it is left untouched and a null report is made.
void KyrTopRecVtx::GetEdgesOfFace(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecEdg>& edges) {
  if (!face || edges.Size() != 0 || !complete_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (KyrTopRecEdg* edge : edges_) {
    if (!edge) continue;
    for (int i = 1; i <= edge->GetNbFaces(); ++i)
      if (edge->GetFace(i) == face) {
        edges.Append(edge);
        // Stops at the first match, so an edge with the same face on both sides is listed once.
        break;
      }
  }
}

void KyrTopRecVtx::DumpTag() const {
  // Relies on the stored dumpFlag_, which Dump refreshes from GetDumpLevel and this method does
  // not.
  if (dumpFlag_) KyrOrxOutput::GetOut() << "\n Vertex[" << static_cast<int>(vertexTag_) << "]";
}

void KyrTopRecVtx::Dump() {
  dumpFlag_ = GetDumpLevel();
  if (!dumpFlag_) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n" << "\n---------------------- Dump KyrTopRecVtx --------------------"
      << "\n  tag objet   : " << static_cast<int>(GetTag())
      << "\n  tag Vertex  : " << static_cast<int>(vertexTag_);
  // List positions run from 1 to Size(), which leaves 0 free as the not-found result of Locate.
  for (int i = 1; i <= edges_.Size(); ++i) {
    if (edges_[i])
      edges_[i]->DumpTag();
    else
      out << "\n  ************* Fatal : _Edges[" << i << "] = NULL";
  }
  for (int i = 1; i <= faces_.Size(); ++i) {
    if (faces_[i])
      faces_[i]->DumpTag();
    else
      out << "\n  ************* Fatal : _Faces[" << i << "] = NULL";
  }
  out << "\n  _IsFreeLinked            : " << freeLink_
      << "\n  _IsComplete              : " << (complete_ ? "TRUE" : "FALSE")
      << "\n  _IsOrdered               : " << (ordered_ ? "TRUE" : "FALSE")
      << "\n  _IsReady                 : " << (ready_ ? "TRUE" : "FALSE");
}
