#pragma once

class KyrGeoFactory;

/// The platform's services of imprint attributes in a geometry factory. The state lives in the
/// factory's attribute container (made on SetActive); a factory without container is neither
/// active nor holds older imprint attributes.
class KyrTopImprintAttributeServices {
 public:
  /// Whether the imprint attribute services were activated in `factory` (false for null).
  static bool IsActive(KyrGeoFactory* factory);
  /// Activates them (the factory's attribute container is made when missing).
  static void SetActive(KyrGeoFactory* factory);
  /// Whether `factory` was told that it holds older imprint attributes (false for null).
  static bool HasOldImprintAttribute(KyrGeoFactory* factory);
  /// Tells `factory` that it holds older imprint attributes: the creator of an older imprint
  /// attribute calls it.
  static void SetHasOldImprintAttribute(KyrGeoFactory* factory);
};
