#pragma once

#include <deque>
#include <vector>

#include "HashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrScanTopo.h"

class KyrVqBody;

/// A downward scan that records, for every object it reaches, the objects that bound it from
/// above (its parents in the scan) and the bodies it belongs to, so that one pass serves all the
/// bodies queued in it and cells shared by several bodies are visited once.
///
/// The visitor floor starts at 16 (bodies only); the located domains of a body lower it to what
/// the body needs: 9 for a lump (faces are reached), 5 for a shell (edges are reached), 1 for
/// anything else (vertices are reached). Derived scans choose the bodies that may lower it
/// (LowersFloorFor). Sides of edge uses are handed over as 2.
///
/// Tables: up links and owners are association lists (31 buckets) in insertion order; the cells
/// of each body are a set per body, the bodies in the order they were first met.
class KyrScanTopoLinks : public KyrScanTopo {
 public:
  /// A scan sized for about `estimatedSize` objects per level (499 by default).
  explicit KyrScanTopoLinks(int estimatedSize = 499);
  ~KyrScanTopoLinks() override;

  /// The parents recorded for `object` (null when none; owned by the scan).
  KyrListPtrOrxVoid* GetUpLinks(KyrVqTopology* object) const;
  /// The bodies recorded as owners of `object` (null when none; owned by the scan).
  KyrListPtrOrxVoid* GetOwners(KyrVqTopology* object) const;
  /// The objects reached from `body`, null when the body was never processed.
  const KyrAdaptiveHashTable* GetCellsOfBody(const KyrVqBody* body) const;
  /// Whether `cell` is a cell to report in `body`: a face always is; an edge or a vertex is
  /// when at most one of its parents in the body (a domain counting its own parents of
  /// dimension below 3 in the body, a cell counting 1 when its dimension is below 3) bounds it,
  /// so that border edges of a skin and end vertices of a wire are reportable and edges between
  /// two faces are not. A cell without parents is reportable.
  bool IsReportableIn(KyrVqTopology* cell, const KyrVqBody* body) const;

 protected:
  /// Whether the located domains of `body` lower the visitor floor; every body here.
  virtual bool LowersFloorFor(KyrVqBody* body) const;

  bool AcceptCell(KyrVqTopology* cell) override;
  bool AcceptVertexOfVertexInFace(KyrVqVertexInFace* domain, KyrVqVertex* vertex) override;
  bool AcceptVertexOfVertexInVolume(KyrVqVertexInVolume* domain, KyrVqVertex* vertex) override;
  bool AcceptEdgeOfWire(KyrVqWire* wire, KyrVqEdge* edge, short side) override;
  bool AcceptEdgeOfLoop(KyrVqLoop* loop, KyrVqEdge* edge, short side,
                        KyrGeometry* geometry) override;
  bool AcceptFaceOfShell(KyrVqShell* shell, KyrVqFace* face, short orientation) override;
  bool AcceptVolumeOfLump(KyrVqLump* lump, KyrVqVolume* volume) override;
  bool AcceptVertexOfEdge(KyrVqEdge* edge, KyrVqVertex* vertex, short end,
                          KyrOrxObject* endData) override;
  bool AcceptDomainOfCell(KyrVqTopology* cell, KyrVqDomain* domain, short location) override;

 private:
  // Records `parent` above `child` and makes every owner of the parent an owner of the child.
  void Record(KyrVqTopology* parent, KyrVqTopology* child);
  KyrAdaptiveHashTable& CellsOf(KyrVqBody* body);
  bool InBody(const KyrAdaptiveHashTable* cells, void* object) const;

  HashTableAssocList upLinks_;
  HashTableAssocList owners_;
  std::vector<KyrVqBody*> bodies_;
  std::deque<KyrAdaptiveHashTable> cellsOfBody_;
};
