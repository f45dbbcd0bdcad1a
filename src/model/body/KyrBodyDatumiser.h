#pragma once

#include "KyrListTypes.h"
#include "KyrOrxPool.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrMathTransformation;
class KyrOrxJournalList;
class KyrOrxVirtualMetaClass;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrTopData;

/// The body datumiser: the operator that turns bodies into datum bodies, that is copies that
/// keep their topology and geometry but none of the history or live data of their inputs, moved
/// by a transformation. The datumisers are made by the registered topology implementation
/// (KyrOrxTopoVqMODEL::CreateDatumiser, CreateFactoryDatumiser), or by this library's own
/// (KyrVqBodyDatumiser) when none is registered; each supplies the operations below.
///
/// The order of a caller: SetUp, SetTransformation, GetStatus (1: nothing to do, stop there),
/// Run, then GetResult with the result journal; the caller then releases the datumiser.
///
/// Pooled under "KyrBodyDatumiser" in the TEMP family: deleting a datumiser gives its memory
/// back to that pool.
class KyrBodyDatumiser : public KyrTopOperator {
 public:
  KYR_DECLARE_POOL();

  /// Restores and destroys the operator base.
  ~KyrBodyDatumiser() override;

  /// The operator identifier of every datumiser: "BodyDatumiser".
  static constexpr const char* kOperatorId = "BodyDatumiser";
  /// The class's meta-class, made on first use over that of KyrTopOperator.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// StaticMetaClass().
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The factory the datumiser works in.
  KyrGeoFactory* GetFactory() const { return factory_; }

  /// Prepares the run from the inputs given at creation: fixes the status (GetStatus).
  virtual void SetUp() = 0;
  /// The transformation the datum bodies are moved by (the identity until set).
  virtual void SetTransformation(const KyrMathTransformation& transformation) = 0;
  /// After SetUp: 1 when there is nothing to do (the run makes no body), 0 when the run has
  /// bodies to make.
  virtual int GetStatus() const = 0;
  /// Runs the datumisation; answers 0 on success, another value on failure.
  virtual int Run() = 0;
  /// The first datum body made by the run, null before a run or when none was made.
  virtual KyrBody* GetResult() = 0;
  /// The first datum body, with in `journal` a new journal of the run that the caller owns
  /// (null when there is no result).
  KyrBody* GetResult(KyrOrxJournalList*& journal) override = 0;
  /// Appends every datum body made by the run to `bodies`, in the order of the inputs.
  virtual void GetResults(KyrListPtrKyrBody& bodies) = 0;
  /// The tolerance within which the datum geometry may differ from the input's (a length).
  virtual void SetTolerance(double tolerance) = 0;
  virtual double GetTolerance() const = 0;
  /// With `keep` 1 the datum bodies keep the cells of their inputs one for one; with 0 the
  /// datumiser may merge cells.
  virtual void SetKeepTopology(unsigned char keep) = 0;
  virtual unsigned char GetKeepTopology() const = 0;
  /// The objects of the inputs whose images the run must keep (null: none).
  virtual void SetObjectsToKeep(const KyrListPtrKyrIOrxObject* objects) = 0;
  /// The image of an input object in the datum bodies, null when it has none.
  virtual KyrIOrxObject* GetImage(KyrIOrxObject* input) = 0;
  /// Writes the datumiser's inputs, options and results.
  virtual void Dump(KyrOrxOutput& out) const = 0;

 protected:
  /// A datumiser working in `factory` with the topological data `data` (identifier
  /// kOperatorId).
  KyrBodyDatumiser(KyrGeoFactory* factory, const KyrTopData& data);

 private:
  KyrGeoFactory* factory_;
};
