#pragma once

#include "KyrExtTopGenericServiceManager.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"

/// The extension of the cell-neighbours service: the cells whose neighbours are asked with
/// their orientations and the version of generic naming of the request, and the neighbours
/// found with their companion values.
class KyrExtTopCellNeighboursManager : public KyrExtTopGenericServiceManager {
 public:
  /// An extension with no request.
  KyrExtTopCellNeighboursManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier);
  /// An extension asked for the neighbours of copies of `cells` with `orientations`, under the
  /// generic-naming version `version`.
  KyrExtTopCellNeighboursManager(KyrGeoFactory* factory, const KyrTopData* data,
                                 const char* identifier, const KyrListPtrKyrCell& cells,
                                 const KyrRawCollint& orientations, short version);

  short GetVersionGN() const { return versionGN_; }
  const KyrListPtrKyrCell& GetInputCells() const { return inputCells_; }
  const KyrRawCollint& GetInputOrientations() const { return inputOrientations_; }
  KyrListPtrKyrCell& GetNeighbourCells() { return neighbourCells_; }
  KyrRawCollint& GetResultCollection() { return resultCollection_; }
  int GetState() const { return state_; }
  void SetState(int state) { state_ = state; }

 private:
  short versionGN_ = 0;
  KyrListPtrKyrCell inputCells_;
  KyrRawCollint inputOrientations_;
  KyrListPtrKyrCell neighbourCells_;
  KyrRawCollint resultCollection_;
  int state_ = 0;
};
