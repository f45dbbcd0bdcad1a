#pragma once

#include "KyrOrxContainer.h"
#include "KyrTolerance.h"

/// The geometry factory: the container that owns every body, cell and geometric object of a
/// model, with the model's tolerances.
class KyrGeoFactory : public KyrOrxContainer {
 public:
  /// A factory with the default tolerances of KyrTolerance.
  KyrGeoFactory();
  /// A factory with the given tolerances.
  explicit KyrGeoFactory(const KyrTolerance& tolerance);
  ~KyrGeoFactory() override;

  KyrGeoFactory* GetFactory() override { return this; }

  /// The smallest length that the model tells apart.
  double GetResolution() const { return tolerance_.GetResolution(); }
  /// The size of the model's box of interest.
  double GetModelSize() const { return tolerance_.GetModelSize(); }
  /// The tolerance object of the model.
  const KyrTolerance& GetTolerance() const { return tolerance_; }

 private:
  KyrTolerance tolerance_;
};
