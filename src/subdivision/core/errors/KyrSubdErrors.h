#pragma once

class KyrGeoFactory;
class KyrSubdImportGraphIntError;
class KyrSubdInternalError;
class KyrSubdPropagatePositionIntError;
class KyrTopOpInError;

/// Turns the engine internal errors that carry model bodies into user-visible operator
/// errors, with a diagnosis located on those bodies. The boolean operations that catch engine
/// errors use the message identifier "TopObInBoolIncompleteCut_ERR_4503", or
/// "TopObInBoolIncompleteSplit_ERR_4500" when a split was being made.
class KyrSubdErrors {
 public:
  /// A new operator error of `messageId` (catalogue "KyrTopologicalObjects") located on the
  /// cutting edges of `error` and on a new body of `factory` holding its face. Raises the
  /// engine internal error 0x2000d for a null error, or when a face is held and `factory` is
  /// null or makes no body.
  static KyrTopOpInError* CreateVisuError(KyrGeoFactory* factory, const char* messageId,
                                          KyrSubdImportGraphIntError* error);
  /// A new operator error of `messageId` located on the two bodies of `error` (each when
  /// held). Raises the engine internal error 0x2000d for a null error.
  static KyrTopOpInError* CreateVisuError(const char* messageId,
                                          KyrSubdPropagatePositionIntError* error);
  /// The visible error of an engine error when it is one that the partial sweep shows: an
  /// import-graph error of code 0x20004 ("Impasse") or a position-propagation error of code
  /// 0x20006 ("Incompatible"), each with "TopObInBoolIncompleteCut_ERR_4503"; null for a null
  /// error and for every other error (an import-graph error of another code included).
  static KyrTopOpInError* CreateVisuErrorWithPartialSweepFilter(KyrGeoFactory* factory,
                                                                KyrSubdInternalError* error);
};
