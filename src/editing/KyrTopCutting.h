#pragma once

#include "KyrListTypes.h"
#include "KyrTopology.h"

class KyrBody;
class KyrCell;
class KyrDomain;
class KyrGeometry;

/// Switching on, off and destroying the cuttings of one body's cells relative to another body,
/// and the queries of which cells of one body cut or lie on another. The work on each cell is the
/// model cell's own (ActivateCutting, DesactivateCutting, DestroyCutting of KyrVqCell); this
/// class is the frame around it: the walk over domains and cells, and for each cell a
/// subdivision session of its own with a garbage collector (the enclosing session's, or one made
/// and flushed for the call).
///
/// Errors: a null body or domain, and a null or unresolved cell, are null reports and change
/// nothing; a given other body that does not resolve is the engine's internal error 0x2000d. An
/// error of a cell's work closes its session and goes on to the caller from this class.
class KyrTopCutting {
 public:
  /// Turns the lying-on occurrences of the cells of `body` on `on` into cuttings (every
  /// container when `on` is null and `mode` is non-zero; null and 0 is the internal error).
  static void ActivateCutting(KyrBody* body, KyrBody* on, int mode);
  static void ActivateCutting(KyrCell* cell, KyrBody* on, int mode);
  static void ActivateCutting(KyrDomain* domain, KyrBody* on, int mode);
  /// Turns the cuttings of the cells back into lying-on occurrences.
  static void DesactivateCutting(KyrBody* body);
  static void DesactivateCutting(KyrCell* cell);
  static void DesactivateCutting(KyrDomain* domain);
  /// Removes the cuttings of the cells on `on` (may be null).
  static void DestroyCutting(KyrBody* body, KyrBody* on);
  static void DestroyCutting(KyrCell* cell, KyrBody* on);
  static void DestroyCutting(KyrDomain* domain, KyrBody* on);

  /// The geometry by which `cell` lies on `support`, or null.
  static KyrGeometry* GetCuttingOrLyingGeometryOn(KyrCell* cell, KyrCell* support);
  /// Appends to `cells` the cells `cell` cuts or lies on (in `body` only, when given).
  static void GetCuttingOrLyingOn(KyrCell* cell, KyrListPtrKyrCell& cells, KyrBody* body);
  /// Whether the cells of the first operand cut or lie on the second: none, part or all.
  static KyrTopLyingOnDiagnostic IsCuttingOrLyingOn(KyrBody* first, KyrBody* second);
  static KyrTopLyingOnDiagnostic IsCuttingOrLyingOn(KyrDomain* first, KyrDomain* second);
  /// 1 when `cell` cuts or lies on `support`, else 0.
  static unsigned char IsCuttingOrLyingOn(KyrCell* cell, KyrCell* support);
};
