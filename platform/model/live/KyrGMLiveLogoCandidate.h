#pragma once

#include "KyrDRepSeed.h"
#include "KyrListTypes.h"
#include "KyrMathLine.h"

class KyrOrxHashTableWithAssoc;

/// A logo candidate: its logo faces (the seed's representation) and the support faces it stands
/// on, with, once given by SetData, its border edges, the table from each border edge to a list
/// of its two faces, and its axis. The candidate owns the table and its lists from SetData on
/// and deletes them with itself.
class KyrGMLiveLogoCandidate : public KyrDRepSeed {
 public:
  KyrGMLiveLogoCandidate(const KyrListPtrKyrFace& logoFaces, const KyrListPtrKyrFace& supports);
  ~KyrGMLiveLogoCandidate() override;
  KyrGMLiveLogoCandidate(const KyrGMLiveLogoCandidate&) = delete;
  KyrGMLiveLogoCandidate& operator=(const KyrGMLiveLogoCandidate&) = delete;

  KyrGMLiveLogoCandidate* GetAsLogoCandidate() override { return this; }
  /// Appends the support faces.
  void GetSupport(KyrListPtrKyrFace& faces) const;
  /// Takes the border edges, the edge table (owned from now on; a previous one is deleted) and
  /// the axis.
  void SetData(const KyrListPtrKyrEdge& borderEdges, KyrOrxHashTableWithAssoc* edgeTable,
               const KyrMathLine& axis);
  void GetBorderEdges(KyrListPtrKyrEdge& edges) const { edges = borderEdges_; }
  const KyrOrxHashTableWithAssoc* GetEdgeTable() const { return edgeTable_; }
  const KyrMathLine& GetAxis() const { return axis_; }

  /// Deletes every face list held as a value of `table`, then the table; nothing for null.
  static void DeleteEdgeTable(KyrOrxHashTableWithAssoc*& table);

 private:
  KyrListPtrKyrFace supports_;
  KyrListPtrKyrEdge borderEdges_;
  KyrOrxHashTableWithAssoc* edgeTable_ = nullptr;
  KyrMathLine axis_;
};
