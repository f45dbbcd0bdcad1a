#pragma once

#include "KyrChecker.h"

class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrVqIntersectionChecker;

/// The public operator shared by the intersection checkers: the choice of what is checked and
/// the tolerance-restricted and topological-result modes, forwarded to its extension
/// (KyrVqIntersectionChecker). No creation function makes a plain one.
///
/// The single-byte modes are 1 (TRUE) and 0 (FALSE): reading a mode that is neither and setting
/// any other value are the engine's internal error 0x2000d.
class KyrIntersectionChecker : public KyrChecker {
 public:
  KyrIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                         KyrVqIntersectionChecker* extension);
  ~KyrIntersectionChecker() override;

  /// The class's meta-class, made on first use over that of KyrChecker and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  static const KyrOrxVirtualMetaClass* KyrIntersectionChecker_MetaClass() {
    return StaticMetaClass();
  }
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The extension (the internal error 0x2000d when it is missing or not an intersection
  /// checker's).
  KyrVqIntersectionChecker* GetIntersectionCheckerExtensible() const;

  unsigned char GetToleranceRestrictedMode() const;
  unsigned char GetTopologicalResultMode() const;
  /// 1 when the domains check is off.
  unsigned char GetCheckOnlySelfIntersection() const;
  /// 1 when the self-intersection check is off.
  unsigned char GetCheckOnlyDomainsIntersection() const;
  void SetToleranceRestrictedMode(unsigned char mode);
  void SetTopologicalResultMode(unsigned char mode);
  void SetCheckOnlySelfIntersection();
  void SetCheckOnlyDomainsIntersection();
};
