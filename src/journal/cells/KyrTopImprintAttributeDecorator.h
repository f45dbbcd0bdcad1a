#pragma once

class KyrBody;
class KyrGeoFactory;

/// Decorates wire bodies with imprints and pairs a wire with the body it is imprinted on.
class KyrTopImprintAttributeDecorator {
 public:
  /// Forwarded to the platform's imprint attribute services.
  static bool IsActive(KyrGeoFactory* factory);
  static void SetActive(KyrGeoFactory* factory);
  /// With both bodies given, `wire` and `body` are first set null; then the body of dimension 1
  /// becomes `wire` and the other, of dimension 2 or more, `body`.
  static void ExtractWireAndBodyToImprint(KyrBody* bodyA, KyrBody* bodyB, KyrBody*& wire,
                                          KyrBody*& body);
  /// Imprints the edges of a wire body along their hidden-seam expansions: mode 1 with the
  /// imprint cell attribute; mode 0 with one older attribute per expansion. False for a null
  /// body or a body whose dimension is not 1.
  static bool DecorateWireBody(KyrBody* body, int mode);
};
