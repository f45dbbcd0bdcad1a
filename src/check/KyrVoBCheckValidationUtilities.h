#pragma once

#include "KyrSubdTypes.h"

class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrOrxVoBOptionControl;
class KyrSoftwareConfiguration;
class KyrSubdOccurence;

/// The acceptance of the intersection elements that the engine's geometric intersection check
/// finds between two faces of a body that the body checker checks after an operation: an element
/// answered TRUE is the expected contact after all, and the engine discards it. Each answers the
/// engine's three-valued flag and writes its trace words, each with a line end, to the platform's
/// trace output.
class KyrVoBCheckValidationUtilities {
 public:
  /// Whether `element`, found between the faces `first` and `second`, is an old collision: one
  /// that the faces they replaced already had. `table` is the body checker's faces to filter: a
  /// face that appeared is associated with itself, the new face of a one-to-one replacement with
  /// its old face. Unset when either face has no model face, when either appeared, or when
  /// neither is in the table (nothing is written then); otherwise "CheckOldCollision" is written
  /// and the answer is TRUE when the element meets every old face found. A null argument is the
  /// engine internal error 0x2000d.
  static KyrSubdBoolean CheckOldCollision(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrSubdOccurence* element, KyrSubdOccurence* first,
                                          KyrSubdOccurence* second,
                                          KyrOrxHashTableWithAssoc* table);
  /// Whether `element`, found between `first` and `second`, is acceptable under the bits of the
  /// VoB option word `options`: an intersection edge that does not cross (0x40), or one whose
  /// partner or itself lies on no container (0x10, "OneConfusedIEFound"); an intersection vertex
  /// (only with 0x20) by what its two containers are; a confused face or edge (0x10; their trace
  /// is written whatever the answer). TRUE accepts, FALSE keeps the element as a collision, unset
  /// leaves it to the engine. A null argument, a failed cast, a missing partner or inter link is
  /// the engine internal error 0x2000d.
  static KyrSubdBoolean ValidateCollision(KyrSubdOccurence* element, KyrSubdOccurence* first,
                                          KyrSubdOccurence* second, KyrOrxVoBOptionControl* options);
};
