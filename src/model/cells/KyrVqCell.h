#pragma once

#include "KyrSubdTypes.h"
#include "KyrVqTopObject.h"

class KyrOrxVisuDataStored;
class KyrBody;
class KyrVqBody;
class KyrBoundaryIterator;
class KyrBoundedCellsIterator;
class KyrCell;
class KyrRawCollKyrLONG32;
class KyrDomain;
class KyrGeometry;
class KyrMathPoint;
class KyrMathTransformation;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrSubdArrayOccurenceP;
class KyrSubdArrayVqCellP;
class KyrSubdOccurence;
class KyrTopology;
class KyrVqDomain;

/// A cell of the model: a vertex (0), an edge (1), a face (2) or a volume (3). Cells have kind
/// (high dimension) 0; the dimension is fixed at construction.
///
/// Errors are the model's internal errors (KyrTopObjInternalError through
/// KyrVqThrowModelError): 0x20001 operation not available for the class, 0x20002 a dimension
/// the operation does not accept, 0x20009 invalid upward model or geometry off its support,
/// 0x2000b a missing occurrence or an orientation that is not 1 or -1, 0x2000d a domain
/// location the operation refuses, 0x20010 a cell not on the border of another. A change of a
/// frozen cell first raises the platform's freeze error naming the operation (CheckFreeze).
///
/// Members that a class must give itself answer, in this base, the "not yet built" error until
/// every cell class has them.
class KyrVqCell : public KyrVqTopObject {
  KYR_VQ_DECLARE_META();

 public:
  // Display data (KyrVqCell_VisuData.cpp). A cell keeps at most one record, for one body.
  /// Deletes the stored record.
  void DeleteAllVisuData() override;
  /// Deletes the previous record and keeps `record` (a null record is a null report, and kept).
  virtual void StoreOrxVisuData(KyrOrxVisuDataStored* record);
  /// The stored record when it was made for `body` (its persistent tag), else null; a null body
  /// is a null report.
  virtual KyrOrxVisuDataStored* GetOrxVisuDataForBody(KyrVqBody* body);

  ~KyrVqCell() override;

  /// Set-up of a cell made by `body` (KyrVqCell_Set.cpp): when the body has an upward context,
  /// the cell's inverse cache is ensured in that context's body, so that the new cell is active
  /// where the body is. A null body is a null report.
  void Set(KyrVqBody* body);

  /// Adds `cell` as a bounding cell of this cell, in `domain`, with `orientation` and its
  /// `geometry` on this cell. A null cell is a null report. Without domain, for a cell of
  /// dimension 2 or more, writes "KyrVqCell::AddBoundingCell : NULL DOMAIN POINTER : ABORT" to
  /// the trace output and adds nothing. An edge with orientation 0 is added twice, with 1 then
  /// -1 (a seam). Otherwise AddBoundingCellImpl with the arguments as given.
  void AddBoundingCell(KyrCell* cell, short orientation, KyrDomain* domain, KyrGeometry* geometry);
  /// Removes `cell` from the bounding cells (RemoveBoundingCellImpl with orientation 0 and
  /// `flag`). A null cell is a null report.
  void RemoveBoundingCell(KyrCell* cell, unsigned char flag);

  /// The cell's geometry (the vertex its point, the edge its edge curve, the face its surface,
  /// the volume none) and, when `orientation` is given, its orientation against it.
  virtual KyrGeometry* GetGeometry(short* orientation = nullptr) = 0;
  /// Sets the cell's geometry with `orientation`.
  virtual void SetGeometry(KyrGeometry* geometry, short orientation) = 0;
  /// The orientation of the cell against its geometry. Throws 0x20002 in this base.
  virtual short GetGeometryOrientation();
  /// Sets the orientation of the cell against its geometry. Throws 0x20002 in this base.
  virtual void SetGeometryOrientation(short orientation);
  /// An estimate of the cell's centre into `center`; each kind of cell has its own.
  virtual void EstimateCenter(KyrMathPoint& center) = 0;
  /// The cell's self-check inventory line ("<class> <tag> dim <dimension>"), `level` steps deep
  /// after `text`, through the dump service (KyrVqCell_Inventory.cpp).
  virtual void Inventory(int level, const char* text);
  /// Moves the cell by `transformation`: no cell class offers it (0x20001).
  virtual void ApplyTransformation(const KyrMathTransformation& transformation) = 0;
  /// Adds `domain` to the cell (faces and volumes); the location argument is not used, the
  /// domain's own location decides.
  virtual void AddDomain(KyrDomain* domain, short location) = 0;
  /// Number of the cell's located domains whose own location is -1 (inner); 0 without located
  /// domains.
  virtual int GetNbInternalDomains();
  /// The class's way of adding `cell` into `domain` with `orientation` and `geometry`.
  virtual void AddBoundingCellImpl(KyrVqCell* cell, short orientation, KyrVqDomain* domain,
                                   KyrGeometry* geometry) = 0;
  /// The class's way of removing `cell` (`side` 1, -1, or 0 for any), `flag` passed to the
  /// domain's cell removal.
  virtual void RemoveBoundingCellImpl(KyrVqCell* cell, short side, unsigned char flag) = 0;
  /// A new iterator over the cells bounding this one, owned by the caller.
  KyrBoundaryIterator* CreateBoundaryIterator() override = 0;
  /// A new iterator, set on this cell and `body`, over the cells this one bounds in `body`;
  /// owned by the caller.
  KyrBoundedCellsIterator* CreateBoundedCellsIterator(KyrBody* body) override = 0;
  /// Appends to `occurrences`, in order, the engine occurrences the cell keeps (an edge's
  /// subdivision edges, a vertex's subdivision vertices) and answers true; a cell that keeps no
  /// list (a face or a volume, whose engine objects are their subdivision face or volume)
  /// appends nothing and answers false (KyrVqCell_Containers.cpp).
  virtual bool GetOccurences(KyrSubdArrayOccurenceP& occurrences) = 0;
  /// Makes this cell the class of `occurrence` and keeps it.
  virtual void LinkOccurence(KyrSubdOccurence* occurrence) = 0;
  /// Takes `occurrence` off the cell and drops its class; `check` non-zero requires it to be
  /// there. Answers the engine's status.
  virtual KyrSubdStatus RemoveOccurence(KyrSubdOccurence* occurrence, int check) = 0;
  /// Takes `occurrence` off the cell's list of occurrences only, leaving its class as it is;
  /// nothing in this base (the face and the volume keep no list).
  virtual void RemoveUpwardLink(KyrSubdOccurence* occurrence);
  using KyrVqTopObject::RemoveUpwardLink;
  /// Makes this cell (the kept cell) absorb `absorbed`, a cell of its class
  /// (KyrVqCell_Merge.cpp): BasicMerge with mode 0, then, inside a TRUE subdivision session
  /// with a journal, the reports of the session (an absorbed edge as modified into this edge;
  /// an absorbed vertex as modified into this one in the interior healing of shells and as
  /// deleted when it was not frozen). A null `absorbed` does nothing. Without `configuration`
  /// the session's is used; none at all is a null report.
  void Merge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration);
  /// The class's merge of `absorbed` into this cell; `mode` 1 is the confusion-limit merging of
  /// the engine, 0 any other. Only edges and vertices merge: 0x20002 in this base.
  virtual void BasicMerge(KyrVqCell* absorbed, KyrSoftwareConfiguration* configuration,
                          uint16_t mode);

  // Containers of the cell's occurrences (KyrVqCell_Containers.cpp).
  /// The engine object that contains the cell's occurrences, restricted to containers that
  /// concern `cell` when given; `exclusions` are cells already on the caller's way (this one
  /// among them is an engine internal error). With `count`, the number of containers found
  /// there and null when more than one; without, a second container is an engine internal
  /// error. Edges and vertices only: 0x20002 for faces and volumes.
  virtual KyrSubdOccurence* RetrieveContainer(KyrVqCell* cell, int* count,
                                              KyrSubdArrayVqCellP* exclusions) = 0;
  /// Appends once each the containers of the cell's occurrences; the occurrences whose lying-on
  /// data has gone are collected. Edges and vertices only: the engine internal error 0x20002
  /// in this base.
  virtual void RetrieveContainers(KyrSubdArrayOccurenceP* containers, int flag);
  /// TRUE when an occurrence of the cell lies in a container whose class is `cell`: FALSE in
  /// this base (faces and volumes lie in nothing).
  virtual KyrSubdBoolean HasContainer(KyrVqCell* cell);

  /// Whether the cell's geometry is infinite: true for a face flagged infinite (a face of an
  /// unlimited plane, or one read from an old record), whatever its box; otherwise whether its
  /// bounding box reaches the infinite limits of its factory. Only faces keep the flag. Errors
  /// of the cell's bounding box are passed on.
  unsigned char HasInfiniteGeometry() override;

  // Bounded cells and border (KyrVqCell_Bounded.cpp). Each query that takes a body first makes
  // the body's inverse cache current and tests that the cell belongs to it.
  /// Number of distinct cells of dimension one higher that this cell bounds in `body`; `mode` 1
  /// counts twice a cell bounded on both sides. 0 for a volume, after a null report for a body
  /// that is not of this model, and, with a line on the error output, for a cell that does not
  /// belong to the body.
  unsigned int GetNbBoundedCells(KyrBody* body, unsigned char mode);
  /// The distinct upper objects of the cell's upward links in `body` (the edges and isolated
  /// vertex domains of a vertex, the loops and wires of an edge, the shells of a face: cells or
  /// domains, hence topologies), from the last link to the first, in `cells` (allocated with new[]
  /// when `wantCells`, the caller frees it) and their side bytes in `sides` (likewise). Answers
  /// their number; 0 with both arrays null for none, a volume, a null body, or (with a line on the
  /// error output) a cell that does not belong to the body.
  unsigned int GetBoundedCellsAndSides(KyrBody* body, bool wantCells, KyrTopology**& cells,
                                       bool wantSides, unsigned char*& sides);
  /// Whether this cell lies on the border of `cell`; `side` (may be null) receives its
  /// orientation there (2 when it cannot be told), `domain` (may be null) the domain of `cell`
  /// that holds it, `body` (may be null) the body whose context is used. A null `cell` answers
  /// false.
  bool IsOnBorder(KyrTopology* cell, short* side = nullptr, KyrDomain** domain = nullptr,
                  KyrBody* body = nullptr);
  /// The side of this cell in `boundedCell`, a cell of dimension one higher (else 0x20002) on
  /// whose border it lies (else 0x20010): 1, -1 or 2. A null argument is a null report and 2.
  short GetMatterSide(KyrTopology* boundedCell);
  /// Whether the cell has one unambiguous owner in `body`: exactly one upward link, to a domain
  /// that itself has exactly one upward link, to an owner. Then `owner` receives the owner's
  /// public object, `domain` the domain's and `side` the cell's orientation in the domain (that
  /// of a face in a shell, 2 for the other links). Otherwise false, with `owner` and `domain`
  /// null and `side` 2; a null or non-domain upper object, or a domain without owner, is a null
  /// report. A volume answers false; so does a null body or one of another model (null report).
  /// While the model dump switch "HasAmbiguousBorderingOwner" is on, an ambiguous cell saves the
  /// body with the cell as the dump's federator.
  bool HasNonAmbiguousBorderingOwner(KyrBody* body, KyrTopology*& owner, KyrDomain*& domain,
                                     short& side);

  /// Appends to `cells` the cells of dimension one higher that this cell bounds in `body` on
  /// `side` (2: every side), from the side decoded at each (KyrVqCell_Sides.cpp); a seam's cell
  /// comes twice. Nothing for a volume; a null body is a null report; a cell that does not
  /// belong to the body raises 0x20007.
  void SensitiveGetBoundedCellsOnSide(short side, KyrBody* body, KyrListPtrKyrCell& cells);

  // Candidacy for journal reporting (KyrVqCell_Reporting.cpp).
  /// Whether a journal of `body` reports this cell: IsCandidateForReporting_Helper without
  /// configuration.
  bool IsCandidateForReporting(KyrBody* body, int mode);
  /// While the generic services are recorded (KyrTopGenericServiceManager::IsRecordModeON), the
  /// question runs as a recordable service through the service manager (a configuration is
  /// made when none is given); otherwise IsCandidateForReporting_Kernel answers.
  virtual bool IsCandidateForReporting_Helper(KyrBody* body, int mode,
                                              KyrSoftwareConfiguration* configuration = nullptr);
  /// A face always, a volume never; a vertex or an edge always under `mode` 1, an edge under
  /// `mode` 2, an edge carrying an imprint attribute under `mode` 3, else when it bounds at
  /// most one cell (a free edge or an isolated vertex). False for a body of another model (a
  /// null report unless it is a topology of another implementation) and for a cell that does
  /// not belong to the body.
  virtual bool IsCandidateForReporting_Kernel(KyrBody* body, int mode,
                                              KyrSoftwareConfiguration* configuration = nullptr);

  // Neighbours and common border (KyrVqCell_Neighbours.cpp).
  /// The cells of this dimension that share a boundary cell with this one in `body`, into
  /// `cells` (emptied first). Answers 0 on success, 0x80004005 on failure.
  virtual long CellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells);
  /// The generic neighbour search behind CellNeighbours (KyrVqCell_Sides.cpp): the cells of this
  /// dimension found upwards from the cells one dimension below this one, in scan order, each
  /// once, this cell left out. Answers 0 (a vertex, or a cell with nothing below, with no cell);
  /// 0x80004005 for a null body (a null report) or a cell that does not belong to the body.
  virtual long CellNeighbours_Private(KyrBody* body, KyrListPtrKyrCell& cells);
  /// The other cells of this dimension that `common` (a cell one dimension down) bounds in
  /// `body`, in scan order, into `cells` (emptied first); with `orientations`, each neighbour's
  /// orientation against this cell: 1 where this cell holds `common` on both sides, else -1 when
  /// the neighbour uses `common` in the same sense as this cell and 1 when in the opposite one.
  /// A null body or `common` is a null report with no neighbour; `common` of another dimension,
  /// a volume, or a cell not of `body` answer 0x80004005 (model errors met are flushed).
  virtual long GetNeighborCells(KyrCell* common, KyrBody* body, KyrListPtrKyrCell& cells,
                                KyrRawCollKyrLONG32* orientations = nullptr);
  /// The one neighbour across `common`, null when none, with its orientation (1 when not single)
  /// in `orientation`; a failed search raises 0x20010, two or more neighbours 0x20006.
  virtual KyrCell* GetNeighborCell(KyrCell* common, KyrBody* body, short* orientation = nullptr);
  /// Appends to `cells` the cells of dimension `dimension` (-1: any) that bound both this cell
  /// and `other` (a cell of this class), searching `depth` dimension steps down.
  virtual void GetCommonBorderCellsImpl(KyrVqCell* other, short depth, KyrListPtrKyrCell& cells,
                                        short dimension) = 0;
  /// The cells bounding both this cell and `other` (same dimension, else 0x20002), without
  /// duplicates, into `cells` (emptied first). A null `other` is a null report.
  void GetCommonBorderCells(KyrCell* other, short depth, KyrListPtrKyrCell& cells, short dimension);

  // Cutting hooks (KyrVqCell_Neighbours.cpp).
  /// Turns the cell's lying-on data back into cuttings for `body`: in this base, on each of its
  /// boundary cells.
  virtual void ActivateCutting(KyrVqBody* body, int flag);
  /// The reverse of ActivateCutting: in this base, on each boundary cell.
  virtual void DesactivateCutting();
  /// Drops the cuttings for `body`: in this base, on each boundary cell.
  virtual void DestroyCutting(KyrVqBody* body);

  // Lying-on queries (KyrVqCell_LyingOn.cpp). Faces and volumes hold no lying-on objects: these
  // base forms answer nothing; edges and vertices override them.
  /// Declares that the cell lies on `cell` along `geometry` (a curve on a surface for an edge):
  /// nothing in this base.
  virtual void SetLyingOn(KyrCell* cell, KyrGeometry* geometry);
  /// Withdraws the declaration that the cell lies on `cell`: nothing in this base; edges and
  /// vertices do not offer it (0x20001).
  virtual void UnsetLyingOn(KyrCell* cell);
  /// Appends the cells the cell lies on (in `body` when given).
  virtual void GetLyingOn(KyrListPtrKyrCell& cells, KyrBody* body);
  /// The curve or point the cell has on `cell`, null when none.
  virtual KyrGeometry* GetLyingGeometryOn(KyrCell* cell);
  /// 1 when the cell lies on `topology` or on a cell inside it; `cells` and `geometries`, when
  /// given, receive what matched.
  virtual unsigned char IsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                                  KyrListPtrKyrGeometry* geometries);
  /// Fills `geometries` with the curves or points the cell has on `cell` (on every cell when
  /// null).
  virtual void GetLyingGeometriesOn(KyrCell* cell, KyrListPtrKyrGeometry& geometries);
  /// Appends the leaders of the cells the cell lies on (in `body` when given).
  virtual void GetFederatorsLyingOn(KyrBody* body, KyrListPtrKyrTopology& federators);
  /// Appends the lying-on objects of the cell themselves.
  virtual void GetSubdLyingOns(KyrListPtrKyrSubdOccurence& occurrences);

  /// The word that dumps print for a domain location: " Inner" (-1), " Neutral" (0), " Outer"
  /// (1), " Full" (2), " In 3D" (3), " In 2D" (4), " Unknown" for any other value.
  static const char* LocationWord(short location);

  /// Writes the located domains (count, then " [i] " with the location word and the domain's
  /// name, one a line) and then the topology's dump.
  void Dump(KyrOrxOutput& out) const override;

 protected:
  /// The display data kept for one body, owned.
  KyrOrxVisuDataStored* visuData_ = nullptr;

  /// A cell of `dimension` in `container`, in `body`'s context when given.
  KyrVqCell(KyrOrxContainer* container, short dimension, KyrVqBody* body);

  /// When the cell is frozen, raises the platform's freeze error naming `operation` (as
  /// "VolumeAddDomain") before anything changes. Nothing otherwise.
  void CheckFreeze(const char* operation) const;
};
