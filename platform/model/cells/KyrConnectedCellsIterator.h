#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrDomain;

/// Public interface of an ordered set of connected cells of one dimension of one body, each with
/// an orientation (+1, -1, or 2 when not known). The generic-naming queries of a body (grouping,
/// common edges, neighbours) answer such sets; the caller that receives one owns it and deletes
/// it through this interface. Positions run from 1.
class KyrConnectedCellsIterator {
 public:
  virtual ~KyrConnectedCellsIterator() = default;

  /// The number of cells.
  virtual int Size() const = 0;
  /// The cell at `index` (from 1); out of range throws the model internal error 0x20010.
  virtual KyrCell* operator[](int index) const = 0;
  /// The orientation of the cell at `index`; out of range throws 0x20010.
  virtual int Orientation(int index) const = 0;
  /// Puts the iteration back before the first cell.
  virtual void BeginningCell() = 0;
  /// The next cell, null past the end; its orientation into `orientation` when given.
  virtual KyrCell* Next(int* orientation = nullptr) = 0;
  /// The position (from 1) of the first occurrence of `cell`, 0 when absent; its orientation
  /// into `orientation` when found and given.
  virtual int Locate(const KyrCell* cell, int* orientation = nullptr) const = 0;
  /// Appends every cell, in set order, to `cells`.
  virtual void AppendIntoList(KyrListPtrKyrCell& cells) const = 0;
  /// The dimension of the cells (-1 before the set is defined).
  virtual short GetDimension() const = 0;
  /// The body in which the cells are connected.
  virtual KyrBody* GetBody() const = 0;
  /// Whether `other` holds the same cells, of the same dimension, in any order.
  virtual bool IsSimilarTo(KyrConnectedCellsIterator* other) = 0;
  /// Whether `other` is the same cyclic sequence of cells (a rotation of this one).
  virtual bool HasTheSameOrder(KyrConnectedCellsIterator* other) = 0;
  /// Whether the orientations of a set of edges chain every edge; throws 0x20010 on a set that
  /// is not defined.
  virtual bool IsManifold() const = 0;
  /// Negates the known orientations and, for edges, reverses the sequence; throws 0x20010 on a
  /// set that is not defined.
  virtual void InvertGlobalOrientation_1Manifold() = 0;
  /// The domain holding every cell of the set, null when none is known.
  virtual KyrDomain* GetReferenceDomain() const = 0;
};
