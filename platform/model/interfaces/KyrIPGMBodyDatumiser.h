#pragma once

#include "KyrIPGMTopOperator.h"

class KyrIOrxObject;
class KyrOrxOutput;

/// The interface of a body datumiser: a copy of bodies into datum bodies without history
/// (identifier "IID_KyrIPGMBodyDatumiser").
class KyrIPGMBodyDatumiser : public KyrIPGMTopOperator {
 public:
  /// Fills `bodies` with the result bodies.
  virtual void GetResults(KyrListPtrKyrBody& bodies) = 0;
  /// Sets the tolerance of the datumisation.
  virtual void SetTolerance(double tolerance) = 0;
  /// The tolerance.
  virtual double GetTolerance() = 0;
  /// Asks that the topology be kept.
  virtual void SetKeepTopology(unsigned char keep) = 0;
  /// Whether the topology is kept.
  virtual unsigned char GetKeepTopology() = 0;
  /// Sets the objects whose images are kept.
  virtual void SetObjectsToKeep(const KyrListPtrKyrIOrxObject* objects) = 0;
  /// The image of an input object.
  virtual KyrIOrxObject* GetImage(KyrIOrxObject* input) = 0;
  /// Dumps the operator into `out`.
  virtual void Dump(KyrOrxOutput& out) = 0;
};
