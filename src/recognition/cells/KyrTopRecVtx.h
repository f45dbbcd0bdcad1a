#pragma once

#include "KyrListPtrOf.h"
#include "KyrTopRecObj.h"

class KyrBoundedCellsIterator;
class KyrEdge;
class KyrPoint;
class KyrVertex;

/// The recognition object of a vertex (kind 1): the edge and face objects around it on the
/// container's shell, built once by Complete.
///
/// Errors: "TopOpIntBadTopology" for a closed edge at the vertex (after the trace "\nError - pb
/// near Vertex " tag), for fewer than two edges or no face around it, for an edge added twice or
/// that does not end at the vertex.
class KyrTopRecVtx : public KyrTopRecObj {
 public:
  /// The object of `vertex` in `container` (a vertex without point is a null report).
  KyrTopRecVtx(KyrVertex* vertex, KyrTopRecContainer* container);
  ~KyrTopRecVtx() override;
  KYR_DECLARE_POOL();

  KyrTopRecVtx* GetAsRecVtx() override { return this; }
  /// Prints the vertex object when the dump level is not 0.
  virtual void Dump();
  /// Builds the edge and face lists (nothing when already complete).
  virtual void Complete();

  /// Appends `edge`, which must end at this vertex and not be in the list yet.
  void AddEdge(KyrTopRecEdg* edge);
  /// Appends to `edges` (which must be empty; the vertex complete) the edges of the vertex that
  /// bound `face`.
  void GetEdgesOfFace(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecEdg>& edges);
  bool IsComplete() const { return complete_; }
  bool HasFace(KyrTopRecFac* face) const { return faces_.Locate(face) > 0; }
  KyrVertex* GetVertex() const { return vertex_; }
  const KyrListPtrOf<KyrTopRecEdg>& GetEdges() const { return edges_; }
  const KyrListPtrOf<KyrTopRecFac>& GetFaces() const { return faces_; }
  /// The one-line print "\n Vertex[" tag "]" when the dump flag is set.
  void DumpTag() const;

 private:
  /// The edge objects of `edges`, linked to this vertex and to their faces on the shell.
  void LinkEdges(const KyrListPtrOf<KyrEdge>& edges, KyrListPtrOf<KyrTopRecEdg>& objects);

  unsigned vertexTag_ = 0;
  KyrVertex* vertex_ = nullptr;
  KyrPoint* point_ = nullptr;
  KyrListPtrOf<KyrTopRecEdg> edges_;
  KyrListPtrOf<KyrTopRecFac> faces_;
  int freeLink_ = -1;
  bool complete_ = false;
  bool ordered_ = false;
  bool ready_ = false;
  KyrBoundedCellsIterator* iterator_ = nullptr;
  int dumpFlag_ = 0;
};
