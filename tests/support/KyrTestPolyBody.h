#pragma once

#include "KyrListTypes.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrTestPolyTopology.h"

class KyrBody;
class KyrOrxContainer;

/// A polyhedral body of another library: a polyhedral topology (not a topology of this library)
/// presented as a public body, every operation of which answers nothing (null, 0, false or an
/// empty result) except GetCellsHighestDimension, which answers `highestDimension` with every
/// domain of that dimension, GroupCells (the form with group sizes), which answers
/// `groupedCells` and `groupSizes` and records the list it was asked about in `groupAsked`,
/// CellNeighbours, which answers `neighbourCells` and `neighbourRuns`, and SelectEdgesFromFaces,
/// which answers `selectedEdges`, GetAllDomains, which answers `shells` when asked for the domains
/// of dimension 2 in 3D, and CommonEdges, which answers `commonEdges`, `commonOrientations` and
/// `commonSizes` and records the two lists it was asked about. It lives in the container given (the factory deletes it).
class KyrTestPolyBody : public KyrGMPolyTopology {
 public:
  explicit KyrTestPolyBody(KyrOrxContainer* container);
  /// The public interface.
  KyrBody* Body() const;

  /// The highest dimension of the body's cells (-1: no cell).
  int highestDimension = -1;
  /// The answer of GroupCells: the cells, group after group, and the size of each group.
  KyrListPtrKyrCell groupedCells;
  KyrRawCollKyrLONG32 groupSizes;
  /// The cell list GroupCells was last asked about (null: never asked).
  const KyrListPtrKyrCell* groupAsked = nullptr;
  /// The answer of CellNeighbours: the neighbours, in runs of the sizes given.
  KyrListPtrKyrCell neighbourCells;
  KyrRawCollKyrLONG32 neighbourRuns;
  /// The answer of SelectEdgesFromFaces.
  KyrListPtrKyrCell selectedEdges;
  /// The answer of GetAllDomains for dimension 2 in 3D.
  KyrListPtrKyrDomain shells;
  /// The answer of CommonEdges, and the lists it was last asked about (null: never asked).
  KyrListPtrKyrCell commonEdges;
  KyrRawCollKyrLONG32 commonOrientations;
  KyrRawCollKyrLONG32 commonSizes;
  const KyrListPtrKyrCell* commonAskedFirst = nullptr;
  const KyrListPtrKyrCell* commonAskedSecond = nullptr;
};
