#pragma once

class KyrGeoFactory;

/// The factory services reserved to the libraries that make objects in a factory.
class KyrGeoFactoryProtected {
 public:
  /// Makes the implementation container of `factory` ready (KyrGeoFactory::GetImplContainer);
  /// nothing when it is ready already or for null.
  static void InitRootContainer(KyrGeoFactory* factory);
};
