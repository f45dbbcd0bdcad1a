#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The clash operator: tells whether two bodies clash, or, with the test-only option off,
/// computes the body of their intersection with its journal. A thin recordable operator around
/// the boolean toolbox, with freeze mode 1; its work is done by its extension
/// (KyrTopClashOperatorExt). Made by KyrCreateTopClashOperator.
class KyrTopClashOperator : public KyrTopOperator {
 public:
  ~KyrTopClashOperator() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Only test whether the bodies clash (true by default), or compute their intersection.
  virtual void SetTestOnly(bool testOnly) = 0;
  /// The mode given to the toolbox's clash test (1 by default).
  virtual void SetClashMode(unsigned char mode) = 0;
  /// The answer of the last run: true for a clash, false for none; before any run a null
  /// report and false.
  virtual bool GetClashAnswer() = 0;

 protected:
  /// An operator on `factory` with `data`, freeze mode 1 and the extension `extension`.
  KyrTopClashOperator(KyrGeoFactory* factory, const KyrTopData& data, KyrExtTopOperator* extension);
};

/// A clash operator of `first` and `second` on `factory` with `data`. The caller owns the
/// operator (Release).
KyrTopClashOperator* KyrCreateTopClashOperator(KyrGeoFactory* factory, const KyrTopData& data,
                                               KyrBody* first, KyrBody* second);
