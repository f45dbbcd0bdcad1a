#pragma once

#include "KyrSubdTypes.h"

class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrSoftwareConfiguration;
class KyrSubdArrayVqCellP;
class KyrSubdOccurence;

/// Decisions of the volume-of-body check on the intersection elements that the engine's check
/// of two occurrences finds: an element answered TRUE is accepted (taken out of the engine's
/// intersection results), any other answer leaves it a collision. Trace words go to the
/// platform trace output, each ended by a line end. Null arguments, missing casts, partners or
/// links are the engine internal error.
class KyrVoBCheckValidationUtilities {
 public:
  /// TRUE when `element` also meets the faces that the faces of `a` and `b` replaced (found in
  /// `filtered`, the body checker's faces-to-filter table); unset otherwise.
  static KyrSubdBoolean CheckOldCollision(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrSubdOccurence* element, KyrSubdOccurence* a,
                                          KyrSubdOccurence* b, KyrOrxHashTableWithAssoc* filtered);
  /// TRUE when a bounding edge of the confused face's confused loop stands on a confused edge
  /// whose container's model cell is one of `common`; unset otherwise.
  static KyrSubdBoolean CheckConfusedFaceOnCommonEdge(KyrSubdOccurence* confusedFace,
                                                      KyrSubdArrayVqCellP* common);
  /// Whether `element` of the operands `first` and `second` is acceptable under the option
  /// bits of `*word` (0x10 confusions and one-sided intersection edges, 0x20 intersection
  /// vertices examined, 0x40 intersection edges that do not cross, 0x1000 intersection vertices
  /// between two edge curves of one face): TRUE accepted, FALSE refused, unset undecided.
  static KyrSubdBoolean ValidateCollision(KyrSubdOccurence* element, KyrSubdOccurence* first,
                                          KyrSubdOccurence* second, const unsigned int* word);
};
