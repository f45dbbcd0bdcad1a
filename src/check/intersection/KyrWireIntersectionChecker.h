#pragma once

#include "KyrIntersectionChecker.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrSurface;
class KyrTopData;
class KyrVqWireIntersectionChecker;
class KyrWire;

/// The checker of intersections of wires: each wire against itself and each pair of wires
/// against each other (on a surface when one is given), of one or two wires given or else of
/// every wire of the body, and the decomposition of the wires at their vertices. Its logical
/// result is 1 when wires cross or a vertex joins them wrongly; in diagnosis mode the engine's
/// checks give their diagnoses.
///
/// Made by KyrCreateWireIntersectionChecker. Everything forwards to its extension
/// (KyrVqWireIntersectionChecker), which says what the run can raise.
class KyrWireIntersectionChecker : public KyrIntersectionChecker {
 public:
  KyrWireIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                             KyrVqWireIntersectionChecker* extension);
  ~KyrWireIntersectionChecker() override;

  /// The class's meta-class, made on first use over that of KyrIntersectionChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrWireIntersectionChecker_MetaClass() {
    return StaticMetaClass();
  }
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The extension (the internal error 0x2000d when it is missing).
  KyrVqWireIntersectionChecker* GetWireIntersectionCheckerExtensible() const;

  /// The wires to check: `first` (required, else 0x2000d) and `second` (may be null).
  void SetWiresToCheck(KyrWire* first, KyrWire* second);
  /// The surface the wires are checked on (null for none).
  void SetSurface(KyrSurface* surface);
};

/// A wire intersection checker of `body` on `factory` with `data` (polyhedral bodies are not
/// refused). A platform error while making it is thrown on once what was made is released.
KyrWireIntersectionChecker* KyrCreateWireIntersectionChecker(KyrGeoFactory* factory,
                                                             KyrTopData* data, KyrBody* body);

/// The replay loader of the wire intersection checker ("Checker_WireIntersectionId"): reads the
/// recorded input, makes the checker on the recorded body and gives it back its modes, wires
/// (and, when the record says so, its state of wires given too often) and surface. Null without
/// body or when no checker can be made.
KyrWireIntersectionChecker* KyrLoadChecker_WireIntersectionId(KyrOrxStream& stream);
