#pragma once

#include <vector>

#include "KyrAdaptiveHashTable.h"

class KyrGeometry;
class KyrOrxObject;
class KyrTopology;
class KyrVqCell;
class KyrVqDomain;
class KyrVqEdge;
class KyrVqEdgeDomain;
class KyrVqFace;
class KyrVqLoop;
class KyrVqLump;
class KyrVqShell;
class KyrVqTopology;
class KyrVqVertex;
class KyrVqVertexInFace;
class KyrVqVertexInVolume;
class KyrVqVolume;
class KyrVqWire;

/// A downward scan of the topology under a set of starting objects (bodies, cells, domains),
/// level by level down to a floor.
///
/// Every implementation object goes into the table of its scan level, 4 x dimension + high
/// dimension: 0 vertices, 2 vertex-in-face and 3 vertex-in-volume domains, 4 edges, 6 loops,
/// 7 wires, 8 faces, 11 shells, 12 volumes, 15 lumps, 16 bodies (levels 1, 5, 9, 10, 13 and 14
/// stay empty). Each table is a set in insertion order, so an object reached several times is
/// queued once.
///
/// Run lowers the current level one by one while it is above the floor and processes every
/// object of that level's table in table order; each step down asks a virtual acceptance
/// operation, so that derived scans choose what is followed and record what they need. The base
/// class accepts everything. The floor is the larger of a requested floor and a visitor floor;
/// acceptance operations may change either while the scan runs (the floor is read again before
/// each level). Levels below the floor keep what was queued there without being processed.
///
/// Errors: the engine internal error (KyrSubdInternalError 0x2000d) for a structural anomaly
/// (a missing vertex, face, volume, edge or domain, an undetermined orientation, a dimension-0
/// domain of an unknown kind) and for queuing at a level not below the current one; the fatal
/// error "AssertionFailed:ScanLevel >= 0 && ScanLevel < 17" for a table asked outside 0..16.
class KyrScanTopo {
 public:
  /// Number of scan levels.
  static constexpr short kNbLevels = 17;

  /// A scan with nothing queued: current level 17, floors 0, sides taken from the loops. Every
  /// table is sized for about `estimatedSize` objects.
  explicit KyrScanTopo(int estimatedSize);
  /// Destroys the tables (the objects are not owned).
  virtual ~KyrScanTopo();
  KyrScanTopo(const KyrScanTopo&) = delete;
  KyrScanTopo& operator=(const KyrScanTopo&) = delete;

  /// Queues the implementation object of `topology` at its level; nothing for null or for an
  /// object without implementation. Throws the internal error when its level is not below the
  /// current level.
  void AddTopology(KyrTopology* topology);
  /// Queues the implementation object `object` at its level (nothing for null); throws as
  /// AddTopology.
  void AddVqCell(KyrVqTopology* object);

  /// Sets the requested floor to `level`; the floor becomes the larger of the two floors.
  void SetLowestLevel(short level);
  /// SetLowestLevel(4 x `dimension` + `highDimension`).
  void SetLowestKind(short dimension, short highDimension);
  /// Sets the visitor floor to `level`; the floor becomes the larger of the two floors.
  void SetVisitorFloor(short level);
  /// SetVisitorFloor(`level`) when `level` is below the visitor floor; nothing otherwise.
  void LowerVisitorFloor(short level);
  /// The level being processed (17 before Run, the floor after it).
  short GetCurrentLevel() const { return currentLevel_; }
  /// The visitor floor.
  short GetVisitorFloor() const { return visitorFloor_; }
  /// The floor: the larger of the requested floor and the visitor floor.
  short GetFloor() const { return floor_; }
  /// When `on`, the edges of loops and wires are handed over with side 2 instead of their side
  /// in the domain.
  void SetUseUndeterminedSides(bool on) { useUndeterminedSides_ = on; }
  /// Whether sides are handed over as 2.
  bool GetUseUndeterminedSides() const { return useUndeterminedSides_; }

  /// The table of level 4 x `dimension`. Fatal error outside the levels 0..16.
  KyrAdaptiveHashTable& GetTableOfDimension(short dimension);
  /// The table of level 4 x `dimension` + `highDimension`. Fatal error outside the levels 0..16.
  KyrAdaptiveHashTable& GetTable(short dimension, short highDimension);
  /// The table of scan level `level`. Fatal error outside 0..16.
  KyrAdaptiveHashTable& GetTableOfLevel(short level);

  /// The scan level of `object`: 4 x dimension + high dimension.
  static short LevelOf(const KyrVqTopology* object);

  /// Processes the levels from the one below the current level down to the floor (see the
  /// class comment). Throws the internal error on a structural anomaly.
  void Run();

 protected:
  // Acceptance operations. The base class visits nothing and accepts everything.

  /// A vertex is processed.
  virtual void VisitVertex(KyrVqVertex* vertex);
  /// Whether the vertex of `domain` is followed.
  virtual bool AcceptVertexInFace(KyrVqVertexInFace* domain);
  /// Whether the vertex of `domain` is followed.
  virtual bool AcceptVertexInVolume(KyrVqVertexInVolume* domain);
  /// Whether the end vertices of `edge` are followed.
  virtual bool AcceptEdge(KyrVqEdge* edge);
  /// Whether the edges of the loop or wire `domain` are followed.
  virtual bool AcceptEdgeDomain(KyrVqEdgeDomain* domain);
  /// Whether the faces of `shell` are followed.
  virtual bool AcceptShell(KyrVqShell* shell);
  /// Whether the volumes of `lump` are followed.
  virtual bool AcceptLump(KyrVqLump* lump);
  /// Whether the located domains of `cell` (a face, a volume or a body) are followed.
  virtual bool AcceptCell(KyrVqTopology* cell);
  /// Whether `vertex`, the vertex of `domain`, is queued.
  virtual bool AcceptVertexOfVertexInFace(KyrVqVertexInFace* domain, KyrVqVertex* vertex);
  /// Whether `vertex`, the vertex of `domain`, is queued.
  virtual bool AcceptVertexOfVertexInVolume(KyrVqVertexInVolume* domain, KyrVqVertex* vertex);
  /// Whether `edge`, used in `wire` with `side` (2 with undetermined sides), is queued.
  virtual bool AcceptEdgeOfWire(KyrVqWire* wire, KyrVqEdge* edge, short side);
  /// Whether `edge`, used in `loop` with `side` (2 with undetermined sides) and the curve on
  /// surface `geometry` of the use (may be null), is queued.
  virtual bool AcceptEdgeOfLoop(KyrVqLoop* loop, KyrVqEdge* edge, short side,
                                KyrGeometry* geometry);
  /// Whether `face`, used in `shell` with `orientation` (1 or -1), is queued.
  virtual bool AcceptFaceOfShell(KyrVqShell* shell, KyrVqFace* face, short orientation);
  /// Whether `volume` of `lump` is queued.
  virtual bool AcceptVolumeOfLump(KyrVqLump* lump, KyrVqVolume* volume);
  /// Whether `vertex`, at the end `end` of `edge` (1 start, -1 end), is queued; `endData` is
  /// the edge's data for that end (its point on edge curve there, null when it has none).
  virtual bool AcceptVertexOfEdge(KyrVqEdge* edge, KyrVqVertex* vertex, short end,
                                  KyrOrxObject* endData);
  /// Whether `domain`, held by `cell` (a face, a volume or a body) with `location`, is queued.
  virtual bool AcceptDomainOfCell(KyrVqTopology* cell, KyrVqDomain* domain, short location);

 private:
  void Queue(KyrVqTopology* object);
  void UpdateFloor();
  void Process(KyrVqTopology* object);
  void ProcessEdge(KyrVqEdge* edge);
  void ProcessLocatedDomains(KyrVqTopology* cell);
  void ProcessVertexDomain(KyrVqTopology* domain);
  void ProcessLump(KyrVqLump* lump);
  void ProcessShell(KyrVqShell* shell);
  void ProcessEdgeDomain(KyrVqEdgeDomain* domain);
  bool AcceptEdgeUse(KyrVqEdgeDomain* domain, KyrVqEdge* edge, short side, KyrGeometry* geometry);

  std::vector<KyrAdaptiveHashTable> tables_;
  bool useUndeterminedSides_ = false;
  short currentLevel_ = kNbLevels;
  short floor_ = 0;
  short requestedFloor_ = 0;
  short visitorFloor_ = 0;
};
