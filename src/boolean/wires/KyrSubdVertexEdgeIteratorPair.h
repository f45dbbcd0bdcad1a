#pragma once

class KyrBody;
class KyrBoundedCellsIterator;
class KyrCell;

/// Two iterators over the cells that a cell bounds in a body, one for vertices and one for
/// edges, each made on its first use and set again for the next cells, and the current one. It
/// walks the neighbourhood of many vertices and edges without making an iterator per cell.
/// Errors: the engine internal error 0x2000d for a cell that is neither a vertex nor an edge,
/// and for a step before any Init.
class KyrSubdVertexEdgeIteratorPair {
 public:
  /// No iterator yet.
  KyrSubdVertexEdgeIteratorPair() = default;
  /// Deletes both iterators.
  virtual ~KyrSubdVertexEdgeIteratorPair();
  KyrSubdVertexEdgeIteratorPair(const KyrSubdVertexEdgeIteratorPair&) = delete;
  KyrSubdVertexEdgeIteratorPair& operator=(const KyrSubdVertexEdgeIteratorPair&) = delete;

  /// Makes the iterator of `cell`'s dimension the current one, set on `cell` in `body`: made by
  /// the cell on first use, set again afterwards. A null cell or body is a null report and
  /// changes nothing; a cell other than a vertex or an edge raises 0x2000d.
  void Init(KyrCell* cell, KyrBody* body);
  /// The next cell of the current iterator (of `dimension` when it is not -1, the others being
  /// stepped over), its side in the iterated cell into `orientation` when given; null at the
  /// end. Without current iterator raises 0x2000d.
  KyrCell* Next(int dimension, short* orientation);

  /// The iterator of the vertices, of the edges, and the current one (null until made).
  KyrBoundedCellsIterator* GetVertexIterator() const { return vertexIterator_; }
  KyrBoundedCellsIterator* GetEdgeIterator() const { return edgeIterator_; }
  KyrBoundedCellsIterator* GetCurrentIterator() const { return currentIterator_; }

 private:
  KyrBoundedCellsIterator* vertexIterator_ = nullptr;
  KyrBoundedCellsIterator* edgeIterator_ = nullptr;
  KyrBoundedCellsIterator* currentIterator_ = nullptr;
};
