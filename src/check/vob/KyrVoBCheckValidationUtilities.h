#pragma once

#include "KyrSubdTypes.h"

class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrSoftwareConfiguration;
class KyrSubdArrayVqCellP;
class KyrSubdOccurence;

/// The acceptance of the intersection elements that the engine's geometric intersection check
/// finds between two faces of a body that the body checker checks after an operation: an element
/// answered TRUE is the expected contact after all, and the engine takes it out of its
/// intersection results; any other answer leaves it a collision. Each answers the engine's
/// three-valued flag and writes its trace words, each with a line end, to the platform's trace
/// output. Null arguments, failed casts, missing partners or links are the engine internal
/// error 0x2000d.
class KyrVoBCheckValidationUtilities {
 public:
  /// Whether `element`, found between the faces `first` and `second`, is an old collision: one
  /// that the faces they replaced already had. `table` is the body checker's faces to filter: a
  /// face that appeared is associated with itself, the new face of a one-to-one replacement with
  /// its old face. Unset when either face has no model face, when either appeared, or when
  /// neither is in the table (nothing is written then); otherwise "CheckOldCollision" is written
  /// and the answer is TRUE when the element meets every old face found.
  static KyrSubdBoolean CheckOldCollision(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrSubdOccurence* element, KyrSubdOccurence* first,
                                          KyrSubdOccurence* second,
                                          KyrOrxHashTableWithAssoc* table);
  /// TRUE when a bounding edge of the confused face's confused loop stands on a confused edge
  /// whose container's model cell is one of `common`; unset otherwise.
  static KyrSubdBoolean CheckConfusedFaceOnCommonEdge(KyrSubdOccurence* confusedFace,
                                                      KyrSubdArrayVqCellP* common);
  /// Whether `element`, found between `first` and `second`, is acceptable under the bits of the
  /// VoB option word `*word`: an intersection edge that does not cross (0x40), or one whose
  /// partner or itself lies on no container (0x10, "OneConfusedIEFound"); an intersection vertex
  /// (only with 0x20) by what its two containers are (0x1000: between two edge curves of one
  /// face); a confused face or edge (0x10; their trace is written whatever the answer), except
  /// a confused face between two faces that bound their volumes from one side of it, which is
  /// an overlap of the volumes: FALSE ("OverlappingConfusionFound"). TRUE accepts, FALSE keeps
  /// the element as a collision, unset leaves it to the engine.
  static KyrSubdBoolean ValidateCollision(KyrSubdOccurence* element, KyrSubdOccurence* first,
                                          KyrSubdOccurence* second, const unsigned int* word);
};
