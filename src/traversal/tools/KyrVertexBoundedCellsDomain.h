#pragma once

#include <vector>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrVqDomain;

/// The cells around one vertex inside one domain of a body (a shell or a wire), put in their
/// order around the vertex. The caller gives the domain, the vertex, the faces and edges of the
/// domain at the vertex and, for a fan that does not close, the two edges that end it (the
/// bounding cells); Compute then orders them:
/// - in a wire, the two edges at the vertex in the direction of the wire (the edge the wire
///   arrives by first);
/// - in a shell, the faces in the order the shell turns round the vertex, walked across the
///   edges from the start coedge to the end coedge, between the bounding edges when there are.
/// The record keeps pointers only; it owns no cell.
class KyrVertexBoundedCellsDomain {
 public:
  /// An empty record about cells of `body`.
  explicit KyrVertexBoundedCellsDomain(KyrBody* body);
  KyrVertexBoundedCellsDomain(const KyrVertexBoundedCellsDomain&) = delete;
  KyrVertexBoundedCellsDomain& operator=(const KyrVertexBoundedCellsDomain&) = delete;

  /// The domain, whose low dimension becomes the record's dimension (-1 for a null domain).
  void SetDomain(KyrDomain* domain);
  void SetVertex(KyrCell* vertex) { vertex_ = vertex; }
  /// An edge joins the edge list, any other cell the face list, each once.
  void AddCell(KyrCell* cell);
  /// Appends an edge that ends the fan, once.
  void AddBoundingCell(KyrCell* cell);

  /// Orders the cells into the result (emptied first). Answers the ok flag when the order was
  /// found, 0 otherwise; a dimension other than 1 and 2 answers 0 with an empty result. The ok
  /// flag is cleared when the domain holds more uses at the vertex than an order allows.
  unsigned char Compute();
  const KyrListPtrKyrCell& GetResult() const { return result_; }
  /// Whether the order found is stable: the ok flag (1 until a computation clears it).
  short GetStableOrder() const { return ok_; }

  KyrDomain* GetDomain() const { return domain_; }
  KyrCell* GetVertex() const { return vertex_; }
  short GetDimension() const { return dimension_; }
  const KyrListPtrKyrCell& GetFaces() const { return faces_; }
  const KyrListPtrKyrCell& GetEdges() const { return edges_; }
  const KyrListPtrKyrCell& GetBoundingCells() const { return boundingCells_; }

 private:
  /// One use of an edge by a face: the face and the edge's side in it.
  struct Coedge {
    KyrCell* edge = nullptr;
    KyrCell* face = nullptr;
    short side = 0;
    bool operator==(const Coedge& other) const {
      return edge == other.edge && face == other.face && side == other.side;
    }
  };

  unsigned char ComputeWire();
  unsigned char ComputeShell();
  /// The uses of `edge` by the faces the shell holds, in the order the edge gives them.
  std::vector<Coedge> CoedgesInShell(KyrCell* edge);
  /// Of two coedges of the vertex, the one that leaves the vertex in the shell's sense becomes
  /// `start`, the other `end`. False, with a line on the output, when neither leaves it.
  bool IdentifyStartAndEndSubdEdge(const Coedge& first, const Coedge& second, Coedge& start,
                                   Coedge& end);
  /// The side (1 start, -1 end, 0 neither) of the vertex on `edge`.
  short VertexSideOn(KyrCell* edge) const;

  KyrBody* body_ = nullptr;
  KyrDomain* domain_ = nullptr;
  KyrVqDomain* vqDomain_ = nullptr;
  KyrCell* vertex_ = nullptr;
  KyrListPtrKyrCell faces_;
  KyrListPtrKyrCell edges_;
  KyrListPtrKyrCell boundingCells_;
  KyrListPtrKyrCell result_;
  short dimension_ = -1;
  unsigned char ok_ = 1;
};
