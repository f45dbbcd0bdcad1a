#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"

class CellHashTableAssocList;
class KyrAdaptiveHashTable;
class KyrMathBox;
class KyrMathPoint;
class KyrSubdVertex;
class KyrVertex;

/// A regular grid of boxes (slots) over a set of points, sized so that a slot is never narrower
/// than twice the tolerance: the points within the tolerance of a query lie in the at most eight
/// slots around the grid node nearest to it.
///
/// Slots are numbered from 1 to nx·ny·nz; slot (i, j, k), each from 1, is
/// (i − 1)·ny·nz + (j − 1)·nz + k. Queries and insertions outside the bounds that built the grid
/// are not clamped (their slot coordinates may fall outside 1..n).
class KyrSpatialHashTableBase {
 public:
  KyrSpatialHashTableBase() = default;
  virtual ~KyrSpatialHashTableBase() = default;
  KyrSpatialHashTableBase(const KyrSpatialHashTableBase&) = delete;
  KyrSpatialHashTableBase& operator=(const KyrSpatialHashTableBase&) = delete;

  /// BuildGrid on the bounding box of `points`.
  void BuildGridBigEnough(const KyrListValKyrMathPoint& points, double tolerance,
                          int numberOfPoints);
  /// Sizes the grid for `numberOfPoints` points in `box` with `tolerance`, then Construct.
  void BuildGrid(const KyrMathBox& box, double tolerance, int numberOfPoints);
  /// Stores the counts and the bounds and derives ny·nz, nx·ny·nz and the scales.
  virtual void Construct(int nx, int ny, int nz, double xMin, double xMax, double yMin,
                         double yMax, double zMin, double zMax) = 0;
  /// Derives ny·nz, nx·ny·nz and the scales again from the stored counts and bounds.
  void InitOptimizationValues();

  /// The grid for `numberOfPoints` points in `box` (widened by `tolerance` on every side).
  static void ComputeConstructionValues(const KyrMathBox& box, double tolerance,
                                        int numberOfPoints, int& nx, int& ny, int& nz,
                                        double& xMin, double& xMax, double& yMin, double& yMax,
                                        double& zMin, double& zMax);

  /// The slot holding `point` (0 after a null report when the grid is not built).
  int ComputeSlotFromPoint(const KyrMathPoint& point) const;
  /// The number of slot (i, j, k).
  int ComputeSlotFromCoordinates(int i, int j, int k) const;
  /// The slot coordinates of `point`: ceil((x − x min)·scale x) and likewise.
  void ComputeCenterInterval(const KyrMathPoint& point, int& i, int& j, int& k) const;
  /// The grid node nearest to `point`: floor((x − x min)·scale x + 0.5) and likewise.
  void ComputeLeftInterval(const KyrMathPoint& point, int& i, int& j, int& k) const;
  /// Appends the at most eight slots around the grid node nearest to `point` (i outermost).
  void RetrieveNeighbourSlots(const KyrMathPoint& point, KyrRawCollint& slots) const;

  /// The bounding box of `points` (an empty list: null report, all zero).
  static void GetRange(const KyrListValKyrMathPoint& points, double& xMin, double& xMax,
                       double& yMin, double& yMax, double& zMin, double& zMax);
  static void GetRange(const KyrListValKyrMathPoint& points, KyrMathBox& box);
  /// `value` clamped to low..high.
  static int ReportToRange(int value, int low, int high);

  // Read access for the owners and the tests.
  double GetTolerance() const { return tolerance_; }
  int GetNx() const { return nx_; }
  int GetNy() const { return ny_; }
  int GetNz() const { return nz_; }
  int GetNumberOfSlots() const { return nxyz_; }
  bool IsBuilt() const { return built_ != 0; }

 protected:
  double tolerance_ = 0.0;
  double tolerance2_ = 0.0;
  double xMin_ = 0.0, xMax_ = 0.0, yMin_ = 0.0, yMax_ = 0.0, zMin_ = 0.0, zMax_ = 0.0;
  int nx_ = 0, ny_ = 0, nz_ = 0;
  int nyz_ = 0, nxyz_ = 0;
  double scaleX_ = 0.0, scaleY_ = 0.0, scaleZ_ = 0.0;
  unsigned char built_ = 0;
};

/// The grid with its contents: each slot holds its points and, in a parallel list, the object
/// carried by each point (not owned).
class KyrSpatialHashTable : public KyrSpatialHashTableBase {
 public:
  KyrSpatialHashTable() = default;
  ~KyrSpatialHashTable() override;

  /// The base construction, then one empty entry per slot.
  void Construct(int nx, int ny, int nz, double xMin, double xMax, double yMin, double yMax,
                 double zMin, double zMax) override;

  /// Appends `point` and `object` to the slot of the point.
  void AddPoint(const KyrMathPoint& point, void* object);
  /// Removes, in the slot of `point`, the first position holding `object` from both lists.
  void RemovePoint(const KyrMathPoint& point, void* object);
  /// Appends the stored points within the tolerance of `point` (squared distance at most the
  /// squared tolerance) to `outPoints` and their objects to `outObjects` (each when given), slot
  /// by slot in neighbour order and in insertion order inside a slot; with `firstOnly` it stops
  /// at the first.
  void RetrieveNeighbours(const KyrMathPoint& point, KyrListValKyrMathPoint* outPoints,
                          KyrRawCollPV* outObjects, unsigned char firstOnly) const;

 private:
  /// The lists of `slot`, null when it has none (a bad slot or inconsistent lists: null report).
  int Get(int slot, KyrListValKyrMathPoint*& points, KyrRawCollPV*& objects) const;
  /// The lists of `slot`, created when both are absent.
  int GetOrCreate(int slot, KyrListValKyrMathPoint*& points, KyrRawCollPV*& objects);

  KyrRawCollPV pointsBySlot_;   // KyrListValKyrMathPoint*, owned
  KyrRawCollPV objectsBySlot_;  // KyrRawCollPV*, owned
};

/// New tables over engine vertices, the key vertices of an association list, or a vertex list;
/// each point carries its vertex. The caller owns the table.
KyrSpatialHashTable* CreateAndFillSpatialTableFromSubdVertexHashTable(
    KyrAdaptiveHashTable& vertices, double tolerance);
KyrSpatialHashTable* CreateAndFillSpatialTableFromVertexCHTAL(CellHashTableAssocList& vertices,
                                                              double tolerance);
KyrSpatialHashTable* CreateAndFillSpatialTableFromVertexList(KyrListPtrKyrVertex& vertices,
                                                             double tolerance);
/// Removes `vertex` stored at its point.
void RemoveFromSpatialHashTable(KyrSpatialHashTable* table, KyrVertex* vertex);
/// The coordinates of the vertex's point (a vertex without point: null report, `point` kept).
void RetrieveMathPoint(KyrVertex* vertex, KyrMathPoint& point);
/// The point of an engine vertex; an evaluation failure raises the error it answered.
void RetrieveMathPoint(KyrSubdVertex* vertex, KyrMathPoint& point);
