#pragma once

/// The platform's topology hook: the topology implementation registered for the modeler. A
/// library that supplies one registers its maker in the in-process function registry
/// (KyrOrxFunctionRegistry) as kMakerFunction of kImplementationLibrary, a function taking no
/// argument and answering a `KyrOrxTopo*` that lives until the process ends. The first look-up
/// calls it once; nothing is ever loaded from disk.
///
/// Callers take the implementation this way: when `_alreadyInitialised` is 0 they call
/// FindOrxImplement, then use `_KyrVq` (null: no implementation, the service gives its neutral
/// answer).
class KyrOrxTopo {
 public:
  /// Library and function names under which the implementation's maker is registered.
  static constexpr const char* kImplementationLibrary = "KyrTopologyImplementation";
  static constexpr const char* kMakerFunction = "KyrOrxTopoImplementationMaker";
  /// The maker's type.
  using Maker = KyrOrxTopo* (*)();

  virtual ~KyrOrxTopo();

  /// The registered topology implementation, null until found (or when none is registered).
  static KyrOrxTopo* _KyrVq;
  /// 1 once the implementation was looked up (found or not).
  static unsigned char _alreadyInitialised;
  /// Looks the implementation up: the registered maker is called when `_KyrVq` is still null;
  /// `_alreadyInitialised` becomes 1. Answers `_KyrVq` (null when no maker is registered or the
  /// maker answers null).
  static KyrOrxTopo* FindOrxImplement();

 protected:
  KyrOrxTopo() = default;
  KyrOrxTopo(const KyrOrxTopo&) = default;
  KyrOrxTopo& operator=(const KyrOrxTopo&) = default;
};
