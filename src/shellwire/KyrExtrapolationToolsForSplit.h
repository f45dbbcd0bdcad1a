#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// How the split engine asks for its splitter to be prolonged: 0 not at all; 1 and 2 by the
/// tool (their difference is the tool's); other values are refused.
enum KyrDynExtrapolationMode : int {
  KyrDynExtrapolationMode_None = 0,
  KyrDynExtrapolationMode_First = 1,
  KyrDynExtrapolationMode_Second = 2,
};
/// The limit of the prolongation, handed to the tool unchanged.
using KyrDynExtrapolationLimit = int;

/// The tool that prolongs the splitter of the split engine (KyrSplitTools::SplitEngine). Its
/// implementations come from the engine's callers, which give a creation function of theirs;
/// the engine runs the tool as an operator and takes its result as the new splitter.
class KyrExtrapolationToolsForSplit : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// An operation of the implementations that this library never calls.
  virtual void ReservedOperation() = 0;
  /// The extrapolation service the tool uses (the engine passes null: the tool's default).
  virtual void SetExtrapolationService(void* service) = 0;
  /// Whether the prolonged splitter is oriented against the given one.
  virtual unsigned char IsReversed() = 0;

 protected:
  /// The tool on `factory` with `data` and `extension`: the operator base with freeze mode On.
  KyrExtrapolationToolsForSplit(KyrGeoFactory* factory, const KyrTopData* data,
                                KyrExtTopOperator* extension);
};

/// The callers' creation function of extrapolation tools: (factory, topological data, splitter,
/// body to split, extrapolation mode, limit) gives a new tool owned by the caller.
using KyrCreateExtrapolationToolsForSplit =
    KyrExtrapolationToolsForSplit* (*)(KyrGeoFactory* factory, KyrTopData* data, KyrBody* splitter,
                                       KyrBody* body, KyrDynExtrapolationMode mode,
                                       KyrDynExtrapolationLimit limit);
