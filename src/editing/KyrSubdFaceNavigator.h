#pragma once

#include <unordered_set>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrListTypes.h"

class HashTableAssocUpwardLinks;
class KyrCell;
class KyrOrxObject;
class KyrOrxHashTableWithAssoc;
class KyrOrxOutput;
class KyrPCurve;
class KyrTopology;
class KyrVqCell;
class KyrVqEdge;
class KyrVqShell;
class KyrVqTopology;
class KyrVqVertex;

/// A list of the model's edges, a list of the model's vertices.
using KyrListOfKyrVqEdges = KyrListPtrOf<KyrVqEdge>;
using KyrListOfKyrVqVertices = KyrListPtrOf<KyrVqVertex>;

/// Upward questions over a chosen set of faces, answered from a private table of upward links
/// rather than from the model's own upward-link cache: which faces lie above an edge or a
/// vertex, with which orientation and p-curve, between which shells, and which cells neighbour
/// a face along its boundary.
///
/// A navigator is filled (the constructors, AddCell, AddCells), built once (Build), then only
/// read; AddExcludedCell may be called at any time and changes the answers about kept cells. A
/// kept cell is a cell of the cells table that is not in the excluded table.
///
/// The links Build records (lower object -> upper object, code, other object): loop -> face
/// with the loop's location; edge -> loop with the edge's orientation in the loop and its
/// p-curve; vertex -> edge with 1 (start) or -1 (end); vertex -> vertex-in-face with 10; face
/// (of the cells table only) -> shell with the face's orientation in the shell.
///
/// Errors: KyrSubdInternalError 0x2000d (without source line) for misuse: a query before Build, a
/// second Build, a null cell to AddCell, outputs of GetShells that are not null, a count mode
/// out of range, a face above three shells, a link of the wrong kind. A link table found broken
/// (an upper object missing) ends the process through the platform's fatal error.
class KyrSubdFaceNavigator {
 public:
  /// An empty navigator without root; its tables have room for twice `estimatedSize` cells.
  explicit KyrSubdFaceNavigator(int estimatedSize);
  /// An empty navigator over the whole of `root` (may be null: none).
  KyrSubdFaceNavigator(KyrTopology* root, int estimatedSize);
  /// Frees the cached count, the upward links and both tables.
  virtual ~KyrSubdFaceNavigator();
  KyrSubdFaceNavigator(const KyrSubdFaceNavigator&) = delete;
  KyrSubdFaceNavigator& operator=(const KyrSubdFaceNavigator&) = delete;

  /// Enters the implementation of `cell` into the cells table; a null cell, or one of no model
  /// of this library, is the internal error.
  void AddCell(KyrCell* cell);
  /// Enters the implementation of every cell key of `cells` (public cells) into the cells table;
  /// keys of no model of this library are skipped.
  void AddCells(const KyrOrxHashTableWithAssoc& cells);
  /// Enters `cell` into the excluded table (nothing for null).
  void AddExcludedCell(KyrVqCell* cell);

  /// Builds the upward links by a downward scan of the root, or of every cell of the cells table
  /// when there is no root. A second call is the internal error.
  void Build();
  /// Writes the upward links (HashTableAssocUpwardLinks::Dump); nothing before Build.
  void DumpUpwardLinks(KyrOrxOutput& out) const;

  /// Whether the implementation of `cell` is a key of the upward links (false before Build and
  /// for a null cell).
  bool IsInside(KyrCell* cell) const;
  /// Whether `cell` is kept: in the cells table and not excluded.
  bool IsKept(KyrVqCell* cell) const;

  /// Appends to `faces`, in breadth-first order of the upward walk from `cell` (a vertex or an
  /// edge), every face reached, each once. Answers 1 when `cell` itself has links, 0 otherwise
  /// and for a null cell or a cell of dimension above 1 (nothing appended). Internal error
  /// before Build.
  int CollectFaces(KyrVqCell* cell, KyrListPtrKyrVqCell& faces);
  /// Appends to `cells` every cell of the upward walk from `start` (itself included, domains
  /// left out), in breadth-first order and each once; with `keptOnly` only kept cells, and with
  /// a `dimension` other than 65535 (any) only cells of that dimension. Internal error before
  /// Build.
  void CollectUpperCells(KyrVqCell* start, KyrListPtrKyrVqCell& cells, unsigned char keptOnly,
                         unsigned short dimension);
  /// The orientation of `edge` in the loop of `face` that holds it (the last loop found when
  /// the edge bounds the face twice); 2 when no link of the edge leads to the face.
  short GetOrientationInFace(KyrVqEdge* edge, KyrVqCell* face);
  /// The code of the only link of `cell`; 2 when it has none. Internal error when it has more.
  short GetSingleOrientation(KyrVqCell* cell);
  /// The p-curve of `edge` in the loop of `face` that holds it (the last one found), null when
  /// no link of the edge leads to the face. Internal error when that object is no p-curve.
  KyrPCurve* GetPCurveOnFace(KyrVqEdge* edge, KyrVqCell* face);
  /// The shells above `face`: the first into `first`, the second into `second`; both must be
  /// null on entry. Internal error for a third shell.
  void GetShells(KyrVqCell* face, KyrVqShell*& first, KyrVqShell*& second);
  /// Over the faces of the cells table: mode 1 counts each face once, mode 2 adds one for each
  /// edge use of their loops, mode 3 adds two. Internal error for another mode.
  int CountCells(int mode) const;
  /// CountCells(2), computed once and kept.
  int GetNbFacesAndEdges();

  /// The boundary of `cell`: for a face, each loop walked once around, each edge use's edge into
  /// `edges` with the vertex where it starts in the loop's direction into `vertices`; for an
  /// edge, itself and its start and end vertices (both required: internal error otherwise); for
  /// a vertex, itself. Nothing for anything else or for null.
  static void GetBoundaryCells(KyrVqCell* cell, KyrListOfKyrVqEdges& edges,
                               KyrListOfKyrVqVertices& vertices);
  /// The neighbours of `cell` along its boundary: with `keptOnly` set, 0 for a cell that is not
  /// kept. Otherwise, when some boundary element has neighbours (cells above it other than
  /// `cell`; for a vertex, also none that already neighbours one of the boundary edges), one new
  /// list is appended to each output, and for every boundary element in walking order and each
  /// of its neighbours, the element goes to the boundary list and the neighbour to the
  /// neighbours list at the same position. The walk: for a face each loop from its first edge
  /// use, each edge followed by the vertex that ends it in the loop's direction; for an edge,
  /// its start vertex, itself, its end vertex; for a vertex, itself. The caller owns the lists
  /// appended. Answers 1.
  int GetNeighbours(KyrVqCell* cell, KyrListPtrKyrListPtrKyrVqCell& neighbours,
                    KyrListPtrKyrListPtrKyrVqCell& boundaries, unsigned char keptOnly);
  /// Inserts into `vertices` the vertices of the boundary elements met by GetNeighbours (kept
  /// cells only) of every cell of the cells table: both ends of an edge, the vertex itself.
  /// Internal error for an element of another kind.
  void CollectNeighbourVertices(KyrAdaptiveHashTable& vertices);

 private:
  class Scan;
  const HashTableAssocUpwardLinks& Links() const;
  template <class Reached>
  void Walk(KyrVqCell* start, bool stopAtFaces, Reached& reached, unsigned char keptOnly,
            unsigned short dimension);

  KyrAdaptiveHashTable cells_;
  KyrAdaptiveHashTable excluded_;
  KyrVqTopology* root_ = nullptr;
  int* countCache_ = nullptr;
  HashTableAssocUpwardLinks* upward_ = nullptr;
  // The queue and the set of objects met of the last walk, kept so that the many small walks of
  // one navigator reuse their storage.
  std::vector<KyrOrxObject*> walkQueue_;
  std::unordered_set<const KyrOrxObject*> walkSeen_;
};
