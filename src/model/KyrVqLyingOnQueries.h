#pragma once

#include <functional>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrGeometry;
class KyrSubdOccurence;
class KyrTopology;
class KyrVqCell;
class KyrVqTopology;

// The walk shared by the lying-on queries of edges and vertices: each cell supplies the used
// objects of its collection; the queries filter and gather what they need.

/// One used lying-on object: the object, the class and leader of its container and its support
/// curve or point.
struct KyrLyingOnUse {
  KyrSubdOccurence* object = nullptr;
  KyrVqCell* cell = nullptr;
  KyrVqTopology* leader = nullptr;
  KyrGeometry* support = nullptr;
  /// Fills `use` for `object`; a missing or destroyed container, class or leader is a null
  /// report and answers false (the object must not be used).
  static bool Fill(KyrSubdOccurence* object, KyrGeometry* support, KyrLyingOnUse& use);
};

/// Whether `object` is a live hidden occurrence, which the conversions between cuttings and
/// lying-on data take; anything else is impossible there: a null report and false.
bool KyrLyingOnIsHiddenLive(KyrSubdOccurence* object);

/// A visitor answers false to stop the walk.
using KyrLyingOnVisit = std::function<bool(const KyrLyingOnUse&)>;
/// Runs the visitor on each used object, in the collection's order.
using KyrLyingOnWalk = std::function<void(const KyrLyingOnVisit&)>;

/// The cells lain on (in `body`'s upward links when given), without duplicates.
void KyrLyingOnCollectCells(KyrListPtrKyrCell& cells, KyrBody* body, const KyrLyingOnWalk& walk);
/// The leaders of the cells lain on, without duplicates.
void KyrLyingOnCollectFederators(KyrListPtrKyrTopology& federators, KyrBody* body,
                                 const KyrLyingOnWalk& walk);
/// The supports on `cell` (on every cell when null), without duplicates.
void KyrLyingOnCollectGeometries(KyrListPtrKyrGeometry& geometries, KyrCell* cell,
                                 const KyrLyingOnWalk& walk);
/// The first support on `cell`, null when none.
KyrGeometry* KyrLyingOnFirstGeometry(KyrCell* cell, const KyrLyingOnWalk& walk);
/// 1 when a used object lies on `topology` or on a cell inside it.
unsigned char KyrLyingOnIsLyingOn(KyrTopology* topology, KyrListPtrKyrCell* cells,
                                  KyrListPtrKyrGeometry* geometries, const KyrLyingOnWalk& walk);

class KyrOrxObject;
class KyrOrxStream;
/// The stream filter of the lying-on collections in stream mode: true when `stream` writes both
/// the topology lain on and the support geometry (true without a stream).
bool KyrVqLyingOnPassesStreamFilter(KyrOrxStream* stream, const KyrOrxObject* topology,
                                    const KyrOrxObject* geometry);
