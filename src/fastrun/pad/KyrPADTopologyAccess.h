#pragma once

class KyrSurface;
class KyrTopology;

/// The walks of the persistent/appeared/disappeared analysis through public interfaces: the
/// kind of an object, its domains, the cells of a domain and the end vertices of an edge, all
/// answered as public interfaces. Objects that are not topologies of this library have no kind
/// of their own (they go with the bodies) and nothing under them.
class KyrPADTopologyAccess {
 public:
  KyrPADTopologyAccess() = delete;

  /// Whether `object` is a domain (false for null and for foreign objects).
  static bool IsDomain(const KyrTopology* object);
  /// Whether `object` is a cell (a vertex, edge, face or volume of this library).
  static bool IsCell(const KyrTopology* object);
  /// The dimension of a cell, the low dimension of a domain, 4 for a body; -1 for null or a
  /// foreign object.
  static int Dimension(const KyrTopology* object);
  /// The high dimension of a domain, 0 for anything else.
  static int HighDimension(const KyrTopology* object);
  /// The analysis kind of `object`: a cell by its dimension (0 vertex, 1 edge, 2 face,
  /// 3 volume, anything else the body kind), a domain by its dimensions (12 when they are not
  /// recognised), the body kind for anything else.
  static int KindOf(const KyrTopology* object);
  /// The kind of the cells a domain uses: by its low dimension, 0 vertex, 1 edge, 2 face,
  /// 3 volume, 4 body, anything else 12.
  static int KindOfCellsOfDomain(const KyrTopology* domain);

  /// Number of domains of a cell or body (0 for a domain, null or foreign object).
  static int NbDomains(const KyrTopology* object);
  /// The domain at 1-based `index` of a cell or body.
  static KyrTopology* Domain(const KyrTopology* object, int index);
  /// Number of cell uses of a domain (0 for anything else).
  static int NbCellUses(const KyrTopology* domain);
  /// The cell of the use at 1-based `index` of a domain and, in `orientation` (may be null),
  /// its orientation (2 when undetermined).
  static KyrTopology* CellUse(const KyrTopology* domain, int index, short* orientation);
  /// The end vertices of an edge (both null for anything else; an absent vertex is null).
  static void EdgeVertices(const KyrTopology* edge, KyrTopology*& start, KyrTopology*& end);
  /// The surface of a face, null for anything else.
  static KyrSurface* FaceSurface(const KyrTopology* face);
};
