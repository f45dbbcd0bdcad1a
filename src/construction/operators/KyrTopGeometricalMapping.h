#pragma once

#include "KyrListTypes.h"
#include "KyrString.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The geometrical mapping operator: it maps the geometry of its inputs (vertices or edges, as
/// its filter says) by a strategy. The operator holds its options and its inputs, with a
/// reference on each; the mapping itself is made by the registered topology implementation
/// (KyrCreateTopGeometricalMapping). Runs with freeze mode 1.
class KyrTopGeometricalMapping : public KyrTopOperator {
 public:
  /// An operator on `factory` for copies of `inputs` (a reference is taken on each, from the
  /// last to the first; a null entry is a null report) with `data`, the options and the
  /// extension `extension` (null: a new KyrExtTopGeometricalMapping).
  KyrTopGeometricalMapping(KyrGeoFactory* factory, const KyrListPtrKyrIOrxUnknown& inputs,
                           const KyrTopData& data, unsigned int strategy, unsigned int option,
                           unsigned int filter, KyrExtTopOperator* extension = nullptr);
  /// Releases the inputs' references (from the last to the first).
  ~KyrTopGeometricalMapping() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;
  /// The operator identifier, "TopGeometricalMapping".
  static const KyrString _OperatorId;
  const char* GetOperatorId() const override;

  unsigned int GetStrategy() const { return strategy_; }
  unsigned int GetOption() const { return option_; }
  unsigned int GetFilter() const { return filter_; }
  /// Copies the inputs into `inputs`.
  void GetInputs(KyrListPtrKyrIOrxUnknown& inputs) const { inputs = inputs_; }

  /// Declares every non-null input as an input object of kind 32, then the base declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;

  /// Whether the options ask for a mapping that can be made: a filter of vertices or edges
  /// (0x8010005, 0x8011005), a strategy whose low byte is not 0 and an odd second option.
  static bool AcceptsOptions(unsigned int strategy, unsigned int option, unsigned int filter);

 private:
  unsigned int strategy_;
  unsigned int option_;
  unsigned int filter_;
  KyrListPtrKyrIOrxUnknown inputs_;
  bool holdsReferences_ = false;
};

/// A mapping of `objects` made by the registered topology implementation; options refused
/// (AcceptsOptions) are a null report and null; no implementation gives null.
KyrTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data,
                                                         const KyrListPtrKyrIOrxUnknown& objects,
                                                         unsigned int strategy, unsigned int option,
                                                         unsigned int filter);
/// The same for the geometry of `body`.
KyrTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data, KyrBody* body,
                                                         unsigned int strategy, unsigned int option,
                                                         unsigned int filter);
/// The same for the geometry of `factory`.
KyrTopGeometricalMapping* KyrCreateTopGeometricalMapping(const KyrTopData& data,
                                                         KyrGeoFactory* factory,
                                                         unsigned int strategy, unsigned int option,
                                                         unsigned int filter);
