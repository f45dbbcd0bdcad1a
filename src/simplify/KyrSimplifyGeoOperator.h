#pragma once

#include "KyrListTypes.h"

class KyrCell;
class KyrCellTagHashTable;
class KyrGeoFactory;
class KyrSurface;

/// The geometric simplifier of the simplification: it chooses one support per group of cells to
/// merge. Only its closed-surface period test is declared so far.
class KyrSimplifyGeoOperator {
 public:
  // Owed by another step, stubbed here
  /// 1 when the faces of `faces` on `surface` cover a whole period of it in a closed direction
  /// (`closedU`, `closedV`); fills `seamFaces` with the faces to set aside and `lastFace` with
  /// the face of the largest lower bound. `level` is the simplification's general level.
  static int FacesCoverPeriod(KyrGeoFactory* factory, short level, bool closedU, bool closedV,
                              KyrSurface* surface, KyrCellTagHashTable* faces,
                              KyrListPtrKyrCell& seamFaces, KyrCell*& lastFace);
};
