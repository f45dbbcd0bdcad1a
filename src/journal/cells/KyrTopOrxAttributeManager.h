#pragma once

#include "KyrListPtrOf.h"
#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopOrxAttributeLabel.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrOrxAttribute;
class KyrOrxCellTrackerImp;
class KyrOrxOutput;
class KyrSoftwareConfiguration;
class KyrTopCellWithOrxAttribute;
class KyrTopHashTableOfCellWithOrxAttributesState;
class KyrTopOperator;

/// The list of records of one output cell: one per input body.
using KyrListPtrKyrTopCellWithOrxAttribute = KyrListPtrOf<KyrTopCellWithOrxAttribute>;

/// The static front of the attribute propagation: sends each label to its manager (1 to the
/// hidden-seam manager, 16 and 256 to the imprint cell manager) and keeps the process-wide
/// context of the current propagation (tracker, configuration, operator, force-tracking flag).
/// The context is unguarded: one propagation at a time.
class KyrTopOrxAttributeManager {
 public:
  /// Every body handled, the input bodies and the output bodies.
  static KyrListPtrKyrBody _ListOfAllBodies;
  static KyrListPtrKyrBody _ListOfInputBody;
  static KyrListPtrKyrBody _ListOfOutputBody;
  /// The journals handled.
  static KyrListPtrKyrOrxJournal _ListOfOrxJournal;
  /// The dimension of each body of _ListOfAllBodies.
  static KyrRawCollint _ListOfDimOfAllBodies;

  // The context of the current propagation.
  static void SetCellTracker(KyrOrxCellTrackerImp* tracker);
  static void SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration);
  static void SetTopOperator(KyrTopOperator* op);
  static KyrOrxCellTrackerImp* GetCellTracker();
  static KyrSoftwareConfiguration* GetSoftwareConfiguration();
  static KyrTopOperator* GetTopOperator();
  /// The flag that the hidden-seam manager reads: every input body must carry the attribute.
  static void SetMustHSAttributeOnEachInputBody(bool on);
  static bool GetMustHSAttributeOnEachInputBody();

  /// The attribute that marks `cell` for `label`, or null: label 1, the seam attribute of a
  /// vertex or an edge; labels 16 and 256, the cell's imprint attribute looked up by the older
  /// identifier (which finds both kinds). Null for a null cell or another label.
  static KyrOrxAttribute* IsOrxAttribute(KyrCell* cell, const int& label,
                                         KyrCellHashTable* storedCells);
  /// Whether `cell` may carry `label`: 1 a vertex or an edge; 16 the imprint rule with faces;
  /// 256 the imprint rule with faces only when `facesImprint`. Imprint rule: never a vertex, an
  /// edge unless `body` is given and the edge bounds exactly one cell of it, a volume always.
  static bool IsCellAdmissibleToCarryOrxAttribute(KyrCell* cell, KyrBody* body, const int& label,
                                                  unsigned char facesImprint);
  /// True for 1, 16 and 256.
  static bool IsTrackingOverAllInputBodies(const int& label);
  /// True for 256 only.
  static bool IsTrackingOverAllSrcCells(const int& label);
  /// Whether the cells bounding the ancestor `cell` must be searched for `label`; `foundMask`
  /// holds the labels found on `cell`, `edgesAllowed` the vertex-imprint option. `secondLevel`
  /// is set to 1 when the search reaches one level further (hidden seams).
  static bool CheckIfSearchRequiredForBoderedCells(KyrCell* cell, const int& label, int foundMask,
                                                   unsigned char edgesAllowed,
                                                   int& secondLevel);
  /// Propagates the labels of `mask` onto `cell` of `body` from `records`: 1 by the hidden-seam
  /// manager, then (the mask read again) 16 or 256 by the imprint cell manager, whose answer is
  /// returned; otherwise the hidden-seam answer. False for a null cell, body or table, a mask 0
  /// or a missing working table.
  static bool PropagateOrxAttribute(KyrTopOrxAttributePropagateOption option, KyrCell* cell,
                                    KyrBody* body, KyrCellHashTable* cells,
                                    KyrListPtrKyrTopCellWithOrxAttribute& records, int& mask,
                                    KyrTopHashTableOfCellWithOrxAttributesState* faces,
                                    KyrTopHashTableOfCellWithOrxAttributesState* edges,
                                    KyrTopHashTableOfCellWithOrxAttributesState* others);
  /// For each label of `labels`: 1 the hidden-seam manager's dump of `cell`, 16 the imprint
  /// manager's; 256 writes nothing. Nothing for a null cell.
  static void Dump(KyrOrxOutput& out, const KyrRawCollint& labels, KyrCell* cell, KyrBody* body);
};
