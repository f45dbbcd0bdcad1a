#pragma once

#include "KyrListTypes.h"
#include "KyrListValOf.h"
#include "KyrOrxPool.h"
#include "KyrTopData.h"

class CellHashTableAssocList;
class KyrBody;
class KyrCell;
class KyrCellManifold;
class KyrDRepNavigator;
class KyrOrxObjectHashTable;

/// The common base of the navigators of the declarative representation, and a plain neighbour
/// finder over the cells of one body: the inputs of one query (a cell, or one or two cell
/// manifolds), the outputs of the last query, and the table of the body's upward cell links,
/// built at the first neighbour query and kept.
///
/// The navigator owns the pseudo-vertices of its outputs until a caller steals them; clearing
/// the outputs deletes those it still owns.
///
/// Errors: the compute operations of the base and NeutralContextToDraftManifold raise the
/// invalid-internal-data error; the navigator is left as it was.
class KyrNavigatorBase {
 public:
  KyrNavigatorBase(const KyrTopData& data, KyrBody* body);
  KyrNavigatorBase(const KyrNavigatorBase&) = delete;
  KyrNavigatorBase& operator=(const KyrNavigatorBase&) = delete;
  virtual ~KyrNavigatorBase();
  KYR_DECLARE_POOL();

  /// Null here (the representation navigator answers itself).
  virtual KyrDRepNavigator* GetAsDRepNavigator() { return nullptr; }
  /// 0x80004005 here; the list is left alone.
  virtual long GetCells(KyrListPtrKyrCell& cells) const;
  virtual long ComputeAdjacentElements(unsigned char first, unsigned char second,
                                       unsigned char third);
  virtual long ComputeBorderPseudoVertices(unsigned char first, unsigned char second);
  virtual long ComputeCommonBorderEdges();
  virtual long NeutralContextToDraftManifold(KyrCellManifold* manifold,
                                             KyrOrxObjectHashTable& drafts) const;

  /// Clears inputs and outputs, then stores the cell.
  void SetCell(KyrCell* cell);
  /// Clears inputs and outputs, then stores the cell manifolds (the second may be null).
  void SetCellManifold(KyrCellManifold* first, KyrCellManifold* second);

  void GetFaces(KyrListPtrKyrFace& faces) const { faces = faces_; }
  void GetEdges(KyrListPtrKyrEdge& edges) const { edges = edges_; }
  void GetVertices(KyrListPtrKyrVertex& vertices) const { vertices = vertices_; }
  void GetCellManifolds(KyrListPtrKyrCellManifold& manifolds) const { manifolds = manifolds_; }
  /// Replaces the content of `points` by the output points.
  void GetMathPoints(KyrListValKyrMathPoint& points) const;
  /// Appends the owned pseudo-vertices to `pseudoVertices`, which then own them.
  void StealPseudovertices(KyrListPtrKyrNavigatorPseudoVertex& pseudoVertices);

  /// The neighbours of the non-null `cells` of dimension `dimension`: with 0, the cells of the
  /// same dimension sharing one of their boundary cells of the dimension below (the cell itself
  /// among them); with k > 0, the cells of dimension k that the cell bounds; none for a
  /// negative dimension. Duplicates removed, first occurrences kept. 0, or 0x80004005 (after a
  /// null report) without body or when the table cannot be built.
  long FindNeighbours(const KyrListPtrKyrCell& cells, KyrListPtrKyrCell& neighbours,
                      int dimension);
  long FindNeighbours(KyrCell* cell, KyrListPtrKyrCell& neighbours, int dimension);

 protected:
  void ClearInputs();
  void ClearOutputs();
  /// The navigator takes `pseudoVertex` over; the caller's pointer becomes null.
  void AddPseudovertex(KyrNavigatorPseudoVertex*& pseudoVertex);

  KyrTopData topData_;
  KyrBody* body_;
  KyrCell* cell_ = nullptr;
  KyrCellManifold* cellManifold_ = nullptr;
  KyrCellManifold* secondCellManifold_ = nullptr;
  KyrListPtrKyrFace faces_;
  KyrListPtrKyrEdge edges_;
  KyrListPtrKyrVertex vertices_;
  KyrListPtrKyrCellManifold manifolds_;
  KyrListValKyrMathPoint points_;
  KyrListPtrKyrNavigatorPseudoVertex pseudoVertices_;

 private:
  CellHashTableAssocList* table_ = nullptr;
};
