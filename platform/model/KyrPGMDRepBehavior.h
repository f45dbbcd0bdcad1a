#pragma once

class KyrOrxOutput;

/// The representation behaviour of an operation, as callers hold it: the settings under which
/// the operation builds or reads a declarative representation. Its implementation
/// (KyrDRepBehavior, a class of the topological library) adds the industry of its declarative
/// context; callers reach it by a cast.
class KyrPGMDRepBehavior {
 public:
  virtual ~KyrPGMDRepBehavior() = default;
  /// The identifier of the declarative application.
  virtual int GetDeclarativeApplication() const = 0;
  /// The identifier of the modeler the representation originates from.
  virtual int GetDeclarativeOriginModeler() const = 0;
  /// Writes the behaviour's settings into `out`.
  virtual void Dump(KyrOrxOutput& out) const = 0;
};
