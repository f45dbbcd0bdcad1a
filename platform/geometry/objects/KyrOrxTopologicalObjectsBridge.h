#pragma once

class KyrGeoFactory;
class KyrOrxOperatorRunTransaction;
class KyrTopology;

/// Through this bridge the geometry library reaches four services of the topological-objects
/// library, which installs its implementation in the static pointer.
class KyrOrxTopologicalObjectsBridge {
 public:
  virtual ~KyrOrxTopologicalObjectsBridge();
  /// Interrupt function handed to a run transaction.
  using InterruptFunction = unsigned char (*)(int, int);
  /// A run transaction on the factory, with an interrupt function.
  virtual KyrOrxOperatorRunTransaction* CreateOperatorRunTransaction(KyrGeoFactory* factory,
                                                                     InterruptFunction interrupt) = 0;
  /// A run transaction on the factory.
  virtual KyrOrxOperatorRunTransaction* CreateOperatorRunTransaction(KyrGeoFactory* factory) = 0;
  /// Whether the topology is a body with infinite geometry.
  virtual bool IsBodyWithInfiniteGeometry(KyrTopology* topology) = 0;
  /// Whether the factory holds the imprint attribute.
  virtual bool FactoryHasImprintAttribute(KyrGeoFactory* factory) = 0;

  /// The installed bridge, null until the topological-objects library installs one.
  static KyrOrxTopologicalObjectsBridge* _pTopologicalObjectsBridge;
};
