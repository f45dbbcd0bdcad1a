#pragma once

#include "KyrDRepAdvancedStampCreatorBase.h"

class KyrGMLocalAdvancedStampRecognizerBridge;

/// The base of the stamp recognitions: the stamp recognition bridge (made on the first input
/// cell manifold through the live-operator library) runs from each input cell manifold not yet
/// taken into a stamp, and each stamp found becomes a group. Owns its bridge.
class KyrDRepAdvancedStampRecognitionBase : public KyrDRepAdvancedStampCreatorBase {
 public:
  KYR_DECLARE_POOL();

  ~KyrDRepAdvancedStampRecognitionBase() override;

  /// The recognition over the input cell manifolds; 0.
  long CreateImageManifolds() override;
  /// The cell manifolds the recognition starts from.
  virtual void GetInputCellManifoldList(KyrListPtrKyrCellManifold& manifolds) = 0;

 protected:
  explicit KyrDRepAdvancedStampRecognitionBase(const char* name);

 private:
  long ComputeAdvancedStampRecognition(KyrListPtrKyrCellManifold& manifolds);
  long CallAdvancedStampRecognizer(KyrCellManifold* manifold, KyrListPtrKyrCellManifold& taken);

  KyrGMLocalAdvancedStampRecognizerBridge* bridge_ = nullptr;
};
