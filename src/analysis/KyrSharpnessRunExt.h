#pragma once

#include "KyrExtTopOperator.h"

class KyrTopOperator;

/// The work of an operator of the sharpness and propagation family, called by its extension's
/// RunOperator.
class KyrSharpnessRunnable {
 public:
  virtual ~KyrSharpnessRunnable() = default;
  /// The operator's run; answers the run's result.
  virtual int RunSharpnessOperator() = 0;
};

/// The extension of these operators: the run driver's RunOperator hands over to the operator's
/// own run. With `anyInput` it also puts no restriction on the inputs (polyhedral and mixed
/// inputs allowed).
class KyrSharpnessRunExt : public KyrExtTopOperator {
 public:
  KyrSharpnessRunExt(KyrTopOperator* op, KyrSharpnessRunnable* runnable, bool anyInput)
      : KyrExtTopOperator(op), runnable_(runnable), anyInput_(anyInput) {}
  /// The operator whose run RunOperator calls.
  void SetRunnable(KyrSharpnessRunnable* runnable) { runnable_ = runnable; }
  int RunOperator() override { return runnable_ ? runnable_->RunSharpnessOperator() : 0; }
  /// Makes the extension of `op`, when it is one of these, run `op`'s own run: an operator of
  /// the family calls it from its constructor, once its extension is attached.
  template <class Op>
  static void BindTo(Op* op) {
    if (auto* ext = dynamic_cast<KyrSharpnessRunExt*>(op->GetTopExtensible(false))) {
      ext->SetOperator(op);
      ext->SetRunnable(op);
    }
  }
  bool Is_PolyInputs_Allowed() override { return anyInput_; }
  bool Is_MixedPolyExactInputs_Allowed() override { return anyInput_; }

 private:
  KyrSharpnessRunnable* runnable_;
  bool anyInput_;
};
