#pragma once

#include <memory>
#include <unordered_map>

#include "KyrBodyDatumiser.h"
#include "KyrListTypes.h"
#include "KyrMathTransformation.h"

class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// This library's body datumiser: each datum body is a copy of an input body made in the
/// datumiser's factory through a transformation manager, cell for cell and geometry for
/// geometry, moved by the transformation given (the identity by default), and frozen. The
/// result journal reports every cell of the inputs modified into its copy. Only similitudes
/// move a body (the transformation manager refuses any other transformation when the run
/// starts, with its input error). The datumiser never merges cells, whatever the keep-topology
/// option asks, and the tolerance is only recorded: the copies are exact to rounding.
class KyrVqBodyDatumiser : public KyrBodyDatumiser {
 public:
  /// A datumiser of `bodies` (null entries skipped) in `factory` with `data`; `objects` (may be
  /// null) are the objects whose images the run also keeps (SetObjectsToKeep).
  KyrVqBodyDatumiser(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies,
                     const KyrTopData& data, const KyrListPtrKyrIOrxObject* objects);
  /// Releases the references on the configuration.
  ~KyrVqBodyDatumiser() override;

  /// Status 1 when no input holds a domain (an empty body makes no datum body), 0 otherwise;
  /// the results of a former run are forgotten.
  void SetUp() override;
  void SetTransformation(const KyrMathTransformation& transformation) override;
  /// -1 before SetUp, then its status.
  int GetStatus() const override { return status_; }
  /// Sets up again first (the status is that of the inputs now). Answers 1 with status 1 (no
  /// body made), 2 when a copy fails (no body kept), 0 when every input has its datum body. The
  /// transformation manager's input error for a transformation that is not a similitude goes on to
  /// the caller.
  int Run() override;
  KyrBody* GetResult() override;
  /// The first datum body, and in `journal` a copy of the run's journal, which the caller
  /// deletes (null without result).
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  void GetResults(KyrListPtrKyrBody& bodies) override;
  void SetTolerance(double tolerance) override { tolerance_ = tolerance; }
  double GetTolerance() const override { return tolerance_; }
  void SetKeepTopology(unsigned char keep) override { keepTopology_ = keep; }
  unsigned char GetKeepTopology() const override { return keepTopology_; }
  /// The list is copied; null keeps none.
  void SetObjectsToKeep(const KyrListPtrKyrIOrxObject* objects) override;
  /// The image of an input body, of one of their cells or of an object to keep; null for
  /// another object or before a run.
  KyrIOrxObject* GetImage(KyrIOrxObject* input) override;
  /// The number of inputs, the options, the status and the datum bodies.
  void Dump(KyrOrxOutput& out) const override;

 private:
  KyrListPtrKyrBody inputs_;
  KyrListPtrKyrBody results_;
  KyrListPtrKyrIOrxObject objectsToKeep_;
  KyrMathTransformation transformation_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::unordered_map<const KyrIOrxObject*, KyrIOrxObject*> images_;
  std::unique_ptr<KyrOrxJournalList> journal_;
  double tolerance_ = 0.0;
  unsigned char keepTopology_ = 1;
  int status_ = -1;
};
