/*
 * Sorts points, each paired with an untyped object pointer, into a regular grid of slots, so that
 * a search within a tolerance looks at no more than eight of them. The base class derives the grid
 * from the range of the points, the tolerance and the expected number of points, and turns
 * coordinates into slot numbers; the derived table keeps two parallel lists per slot. The grid
 * must be built before points are added or searched, since slot numbers depend on it. The creation
 * functions do both steps: they collect points and vertices, build the grid, then add each pair.
 */
#include "KyrSpatialHashTable.h"

#include <algorithm>
#include <cmath>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrSubdVertex.h"
#include "KyrVertex.h"

namespace {

// floor of a non-negative quotient as a count, saturated so that a huge or infinite value (a
// zero tolerance) stays a valid int.
int CountOf(double value) {
  // Written as a negated comparison so that a NaN, such as 0 / 0 from a flat box with zero
  // tolerance, also gives 0.
  if (!(value >= 0.0)) return 0;
  if (value >= 1.0e9) return 1000000000;
  return static_cast<int>(std::floor(value));
}

// Intervals per unit of length, the factor that turns a distance from the low end into an interval
// number. An axis without extent gets 0 instead of a division by zero.
double Scale(int count, double low, double high) {
  const double extent = high - low;
  return extent > 0.0 ? count / extent : 0.0;
}

}  // namespace

// ---- KyrSpatialHashTableBase --------------------------------------------------------------

void KyrSpatialHashTableBase::BuildGridBigEnough(const KyrListValKyrMathPoint& points,
                                                 double tolerance, int numberOfPoints) {
  KyrMathBox box;
  GetRange(points, box);
  BuildGrid(box, tolerance, numberOfPoints);
}

void KyrSpatialHashTableBase::BuildGrid(const KyrMathBox& box, double tolerance,
                                        int numberOfPoints) {
  int nx = 0, ny = 0, nz = 0;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
  ComputeConstructionValues(box, tolerance, numberOfPoints, nx, ny, nz, xMin, xMax, yMin, yMax,
                            zMin, zMax);
  tolerance_ = tolerance;
  // Kept squared so that the search can compare squared distances without a square root.
  tolerance2_ = tolerance * tolerance;
  Construct(nx, ny, nz, xMin, xMax, yMin, yMax, zMin, zMax);
  // Set last: until then ComputeSlotFromPoint and RetrieveNeighbourSlots report and give up.
  built_ = 1;
}

void KyrSpatialHashTableBase::Construct(int nx, int ny, int nz, double xMin, double xMax,
                                        double yMin, double yMax, double zMin, double zMax) {
  nx_ = nx;
  ny_ = ny;
  nz_ = nz;
  xMin_ = xMin;
  xMax_ = xMax;
  yMin_ = yMin;
  yMax_ = yMax;
  zMin_ = zMin;
  zMax_ = zMax;
  InitOptimizationValues();
}

void KyrSpatialHashTableBase::InitOptimizationValues() {
  // Must follow the assignment of the counts and limits, from which all these values are derived.
  nyz_ = ny_ * nz_;
  nxyz_ = nx_ * nyz_;
  scaleX_ = Scale(nx_, xMin_, xMax_);
  scaleY_ = Scale(ny_, yMin_, yMax_);
  scaleZ_ = Scale(nz_, zMin_, zMax_);
}

void KyrSpatialHashTableBase::ComputeConstructionValues(const KyrMathBox& box, double tolerance,
                                                        int numberOfPoints, int& nx, int& ny,
                                                        int& nz, double& xMin, double& xMax,
                                                        double& yMin, double& yMax, double& zMin,
                                                        double& zMax) {
  if (box.IsEmpty()) KyrOrxnull(__FILE__, __LINE__);
  const KyrMathPoint& low = box.GetLow();
  const KyrMathPoint& high = box.GetHigh();
  // Widening the box by the tolerance puts points on its low faces strictly inside the first
  // interval when the tolerance is positive; ComputeCenterInterval would otherwise number them 0.
  xMin = low.GetX() - tolerance;
  xMax = high.GetX() + tolerance;
  yMin = low.GetY() - tolerance;
  yMax = high.GetY() + tolerance;
  zMin = low.GetZ() - tolerance;
  zMax = high.GetZ() + tolerance;
  const double extent[3] = {xMax - xMin, yMax - yMin, zMax - zMin};
  // A slot is never narrower than twice the tolerance.
  int maxCount[3];
  for (int axis = 0; axis < 3; ++axis) maxCount[axis] = CountOf(extent[axis] / (2.0 * tolerance));

  // Axes ranked smallest, middle, largest (0 x, 1 y, 2 z).
  const double dx = extent[0], dy = extent[1], dz = extent[2];
  // The order matters because the shortest axis is divided first: slots it cannot take under the
  // tolerance limit are left to the longer axes.
  int smallest, middle, largest;
  if (dx > dy) {
    if (dz >= dx) {
      smallest = 1, middle = 0, largest = 2;
    } else if (dz >= dy) {
      smallest = 1, middle = 2, largest = 0;
    } else {
      smallest = 2, middle = 1, largest = 0;
    }
  } else {
    if (dz < dx) {
      smallest = 2, middle = 0, largest = 1;
    } else if (dz >= dy) {
      smallest = 0, middle = 1, largest = 2;
    } else {
      smallest = 0, middle = 2, largest = 1;
    }
  }

  // About eight slots per point, at least 27 in all.
  const int total = std::max(8 * std::max(numberOfPoints, 0), 27);
  int count[3];
  // The small addend keeps a root that should be whole, such as the cube root of 27, from being
  // floored to the number below when it is computed slightly short.
  count[smallest] =
      std::max(1, std::min(maxCount[smallest], CountOf(std::cbrt(total) + 1.0e-9)));
  const int total2 = total / count[smallest];
  count[middle] =
      std::max(1, std::min(CountOf(std::sqrt(static_cast<double>(total2)) + 1.0e-9),
                           maxCount[middle]));
  count[largest] = std::max(1, std::min(maxCount[largest], total2 / count[middle]));
  nx = count[0];
  ny = count[1];
  nz = count[2];
}

int KyrSpatialHashTableBase::ComputeSlotFromPoint(const KyrMathPoint& point) const {
  if (!built_) {
    KyrOrxnull(__FILE__, __LINE__);
    // Slots are numbered from 1, so 0 is a number that Get refuses.
    return 0;
  }
  int i = 0, j = 0, k = 0;
  ComputeCenterInterval(point, i, j, k);
  return ComputeSlotFromCoordinates(i, j, k);
}

int KyrSpatialHashTableBase::ComputeSlotFromCoordinates(int i, int j, int k) const {
  // Interval numbers and slots start at 1, and z varies fastest. In a grid of 11 x 12 x 6 the
  // intervals (2, 3, 4) give 72 + 12 + 4 = 88, and the last ones give 720 + 66 + 6 = 792.
  return (i - 1) * nyz_ + (j - 1) * nz_ + k;
}

void KyrSpatialHashTableBase::ComputeCenterInterval(const KyrMathPoint& point, int& i, int& j,
                                                    int& k) const {
  // Interval i runs from just above its low boundary up to and including its high one. With low
  // end -0.5 and scale 1, x = 0 gives ceil(0.5) = 1 and x = 10 gives ceil(10.5) = 11. Nothing is
  // clamped, so the point has to lie in the range of the grid.
  i = static_cast<int>(std::ceil((point.GetX() - xMin_) * scaleX_));
  j = static_cast<int>(std::ceil((point.GetY() - yMin_) * scaleY_));
  k = static_cast<int>(std::ceil((point.GetZ() - zMin_) * scaleZ_));
}

void KyrSpatialHashTableBase::ComputeLeftInterval(const KyrMathPoint& point, int& i, int& j,
                                                  int& k) const {
  // Rounds to the nearest interval boundary; the answer is the interval to the left of it, from 0
  // at the low end of the grid. A scaled position of 2.3 gives 2, for intervals 2 and 3; 2.7 gives
  // 3, for intervals 3 and 4.
  i = static_cast<int>(std::floor((point.GetX() - xMin_) * scaleX_ + 0.5));
  j = static_cast<int>(std::floor((point.GetY() - yMin_) * scaleY_ + 0.5));
  k = static_cast<int>(std::floor((point.GetZ() - zMin_) * scaleZ_ + 0.5));
}

void KyrSpatialHashTableBase::RetrieveNeighbourSlots(const KyrMathPoint& point,
                                                     KyrRawCollint& slots) const {
  if (!built_) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  int a = 0, b = 0, c = 0;
  ComputeLeftInterval(point, a, b, c);
  // A slot is at least twice the tolerance wide, so the search reaches at most half a slot to
  // either side; that lets two intervals per axis serve instead of three. The limits drop the
  // missing neighbour at the border: a = 0 leaves interval 1, and a = nx_ leaves nx_.
  for (int i = std::max(a, 1); i <= std::min(a + 1, nx_); ++i) {
    for (int j = std::max(b, 1); j <= std::min(b + 1, ny_); ++j) {
      for (int k = std::max(c, 1); k <= std::min(c + 1, nz_); ++k) {
        slots.Append(ComputeSlotFromCoordinates(i, j, k));
      }
    }
  }
}

void KyrSpatialHashTableBase::GetRange(const KyrListValKyrMathPoint& points, double& xMin,
                                       double& xMax, double& yMin, double& yMax, double& zMin,
                                       double& zMax) {
  xMin = xMax = yMin = yMax = zMin = zMax = 0.0;
  if (points.Size() < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The lists count from 1, so the first point seeds all six limits and the loop starts at 2.
  xMin = xMax = points[1].GetX();
  yMin = yMax = points[1].GetY();
  zMin = zMax = points[1].GetZ();
  for (int p = 2; p <= points.Size(); ++p) {
    const KyrMathPoint& point = points[p];
    xMin = std::min(xMin, point.GetX());
    xMax = std::max(xMax, point.GetX());
    yMin = std::min(yMin, point.GetY());
    yMax = std::max(yMax, point.GetY());
    zMin = std::min(zMin, point.GetZ());
    zMax = std::max(zMax, point.GetZ());
  }
}

void KyrSpatialHashTableBase::GetRange(const KyrListValKyrMathPoint& points, KyrMathBox& box) {
  box.SetToEmpty();
  if (points.Size() < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int p = 1; p <= points.Size(); ++p) box.AddInside(points[p]);
}

int KyrSpatialHashTableBase::ReportToRange(int value, int low, int high) {
  // The lower limit is applied last and wins if the limits cross. With limits 1 and 5, 7 gives 5
  // and -2 gives 1.
  return std::max(std::min(value, high), low);
}

// ---- KyrSpatialHashTable ------------------------------------------------------------------

KyrSpatialHashTable::~KyrSpatialHashTable() {
  // The table owns the lists of its slots but not the objects they point to. The slots hold
  // untyped pointers, so each must be cast back to its list type before the delete; unused slots
  // are null, which delete ignores.
  for (int slot = 1; slot <= pointsBySlot_.Size(); ++slot) {
    delete static_cast<KyrListValKyrMathPoint*>(pointsBySlot_[slot]);
  }
  for (int slot = 1; slot <= objectsBySlot_.Size(); ++slot) {
    delete static_cast<KyrRawCollPV*>(objectsBySlot_[slot]);
  }
}

void KyrSpatialHashTable::Construct(int nx, int ny, int nz, double xMin, double xMax,
                                    double yMin, double yMax, double zMin, double zMax) {
  // The base goes first because it computes `nxyz_`, which sets the number of slots made below.
  KyrSpatialHashTableBase::Construct(nx, ny, nz, xMin, xMax, yMin, yMax, zMin, zMax);
  // Building again discards the points stored so far: their old slot numbers mean nothing in the
  // new grid.
  for (int slot = 1; slot <= pointsBySlot_.Size(); ++slot) {
    delete static_cast<KyrListValKyrMathPoint*>(pointsBySlot_[slot]);
  }
  for (int slot = 1; slot <= objectsBySlot_.Size(); ++slot) {
    delete static_cast<KyrRawCollPV*>(objectsBySlot_[slot]);
  }
  pointsBySlot_.RemoveAll();
  objectsBySlot_.RemoveAll();
  for (int slot = 1; slot <= nxyz_; ++slot) {
    pointsBySlot_.Append(nullptr);
    objectsBySlot_.Append(nullptr);
  }
}

// Answers 1 with both pointers null for a valid slot that was not used yet, so callers have to
// test the pointers as well as the answer. A 0 means a bad slot number or a slot with just one of
// its two lists.
int KyrSpatialHashTable::Get(int slot, KyrListValKyrMathPoint*& points,
                             KyrRawCollPV*& objects) const {
  points = nullptr;
  objects = nullptr;
  if (pointsBySlot_.Size() != objectsBySlot_.Size() || slot < 1 ||
      slot > pointsBySlot_.Size()) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  points = static_cast<KyrListValKyrMathPoint*>(pointsBySlot_[slot]);
  objects = static_cast<KyrRawCollPV*>(objectsBySlot_[slot]);
  if ((points == nullptr) != (objects == nullptr)) {
    KyrOrxnull(__FILE__, __LINE__);
    points = nullptr;
    objects = nullptr;
    return 0;
  }
  return 1;
}

int KyrSpatialHashTable::GetOrCreate(int slot, KyrListValKyrMathPoint*& points,
                                     KyrRawCollPV*& objects) {
  if (!Get(slot, points, objects)) return 0;
  if (points == nullptr) {
    points = new KyrListValKyrMathPoint;
    objects = new KyrRawCollPV;
    // Both lists are stored together, since Get rejects a slot that has one without the other.
    pointsBySlot_[slot] = points;
    objectsBySlot_[slot] = objects;
  }
  return 1;
}

void KyrSpatialHashTable::AddPoint(const KyrMathPoint& point, void* object) {
  KyrListValKyrMathPoint* points = nullptr;
  KyrRawCollPV* objects = nullptr;
  if (!GetOrCreate(ComputeSlotFromPoint(point), points, objects)) return;
  // The two lists run in parallel: entry p of one belongs to entry p of the other, so they must be
  // changed together. The same pair added twice is stored twice.
  points->Append(point);
  objects->Append(object);
}

void KyrSpatialHashTable::RemovePoint(const KyrMathPoint& point, void* object) {
  KyrListValKyrMathPoint* points = nullptr;
  KyrRawCollPV* objects = nullptr;
  if (!Get(ComputeSlotFromPoint(point), points, objects)) return;
  if (points == nullptr) {
    // Nothing was ever stored in that slot: the object cannot be there.
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // The coordinates serve just to find the slot; within it the object pointer alone decides. The
  // first match is removed, and lists that become empty stay in place for later points.
  const int position = objects->Locate(object);
  if (position == 0) return;
  objects->RemovePosition(position);
  points->RemovePosition(position);
}

void KyrSpatialHashTable::RetrieveNeighbours(const KyrMathPoint& point,
                                             KyrListValKyrMathPoint* outPoints,
                                             KyrRawCollPV* outObjects,
                                             unsigned char firstOnly) const {
  KyrRawCollint slots;
  RetrieveNeighbourSlots(point, slots);
  for (int s = 1; s <= slots.Size(); ++s) {
    KyrListValKyrMathPoint* points = nullptr;
    KyrRawCollPV* objects = nullptr;
    if (!Get(slots[s], points, objects) || points == nullptr) continue;
    for (int p = 1; p <= points->Size(); ++p) {
      const KyrMathPoint& stored = (*points)[p];
      const double ex = stored.GetX() - point.GetX();
      const double ey = stored.GetY() - point.GetY();
      const double ez = stored.GetZ() - point.GetZ();
      // The slots give candidates, and this exact test decides. The limit is inclusive: with
      // tolerance 0.5, a point 0.5 away along one axis gives 0.25 and is kept.
      if (ex * ex + ey * ey + ez * ez > tolerance2_) continue;
      // Results are appended to what the lists already hold, and either list may be null.
      if (outPoints) outPoints->Append(stored);
      if (outObjects) outObjects->Append((*objects)[p]);
      // Stops at the first point found in slot order, which need not be the nearest.
      if (firstOnly) return;
    }
  }
}

// ---- Creation functions -------------------------------------------------------------------

namespace {

// Builds the table over the collected points. A container element that gave no point is left
// out (after a report), so that every stored point keeps its own object.
KyrSpatialHashTable* MakeTable(const KyrListValKyrMathPoint& points, const KyrRawCollPV& objects,
                               int containerSize, double tolerance) {
  if (points.Size() != containerSize) KyrOrxnull(__FILE__, __LINE__);
  auto* table = new KyrSpatialHashTable;
  table->BuildGridBigEnough(points, tolerance, containerSize);
  if (points.Size() < 1) return table;
  // Relies on the callers appending a point and its object together. The new table belongs to the
  // caller.
  for (int p = 1; p <= points.Size(); ++p) table->AddPoint(points[p], objects[p]);
  return table;
}

// On failure `point` keeps its former value, so callers that need a position must test the answer.
bool PointOf(KyrVertex* vertex, KyrMathPoint& point) {
  KyrPoint* geometric = vertex ? vertex->GetPoint() : nullptr;
  if (geometric == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  point = geometric->GetMathPoint();
  return true;
}

}  // namespace

KyrSpatialHashTable* CreateAndFillSpatialTableFromSubdVertexHashTable(
    KyrAdaptiveHashTable& vertices, double tolerance) {
  KyrListValKyrMathPoint points;
  KyrRawCollPV objects;
  // This table counts its positions from 0, unlike the point and object lists.
  for (int index = 0; index < vertices.Size(); ++index) {
    auto* vertex = static_cast<KyrSubdVertex*>(vertices.Get(index));
    if (vertex == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrMathPoint point;
    RetrieveMathPoint(vertex, point);
    points.Append(point);
    // Stored as the address of a KyrSubdVertex, so an untyped result of a search must be cast back
    // to that type.
    objects.Append(vertex);
  }
  return MakeTable(points, objects, vertices.Size(), tolerance);
}

KyrSpatialHashTable* CreateAndFillSpatialTableFromVertexCHTAL(CellHashTableAssocList& vertices,
                                                              double tolerance) {
  KyrListValKyrMathPoint points;
  KyrRawCollPV objects;
  for (int index = 0; index < vertices.Size(); ++index) {
    // The cast gives null for a cell that is not a vertex, which PointOf reports and the loop
    // skips. The KyrVertex address, not that of the cell, is stored; RemoveFromSpatialHashTable
    // looks for the same one.
    auto* vertex = dynamic_cast<KyrVertex*>(vertices.GetItem(index));
    KyrMathPoint point;
    if (!PointOf(vertex, point)) continue;
    points.Append(point);
    objects.Append(vertex);
  }
  return MakeTable(points, objects, vertices.Size(), tolerance);
}

KyrSpatialHashTable* CreateAndFillSpatialTableFromVertexList(KyrListPtrKyrVertex& vertices,
                                                             double tolerance) {
  KyrListValKyrMathPoint points;
  KyrRawCollPV objects;
  for (int p = 1; p <= vertices.Size(); ++p) {
    KyrMathPoint point;
    // Skipping before either Append keeps points and objects in step.
    if (!PointOf(vertices[p], point)) continue;
    points.Append(point);
    objects.Append(vertices[p]);
  }
  return MakeTable(points, objects, vertices.Size(), tolerance);
}

void RemoveFromSpatialHashTable(KyrSpatialHashTable* table, KyrVertex* vertex) {
  if (table == nullptr || vertex == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrMathPoint point;
  if (!PointOf(vertex, point)) return;
  // The slot comes from the present point of the vertex, so the vertex is found only while that
  // point still falls in the slot where it was added.
  table->RemovePoint(point, vertex);
}

void RetrieveMathPoint(KyrVertex* vertex, KyrMathPoint& point) { PointOf(vertex, point); }

void RetrieveMathPoint(KyrSubdVertex* vertex, KyrMathPoint& point) {
  if (vertex == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A null answer means success; an error is passed on to be thrown, with this place as its
  // origin.
  if (KyrError* error = vertex->ComputeMathPoint(point)) {
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  }
}
