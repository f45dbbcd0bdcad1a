#pragma once

#include "KyrAgentIdentity.h"
#include "KyrDeclarativeManifoldAgent.h"
#include "KyrRawColl.h"

/// The data of an offset creator (the offset values of an offset operation), shaped as an agent;
/// the recognition work is done by a subclass in a higher library. As such it creates nothing:
/// its run fails, its priority is 0 and it clones to null. The offset values are not streamed.
class KyrCellManifoldOffsetCreatorData : public KyrDeclarativeManifoldAgent {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  /// No value; zeros.
  KyrCellManifoldOffsetCreatorData();
  /// The values of `offsets`, in order; their number is the collection's size.
  explicit KyrCellManifoldOffsetCreatorData(const KyrRawColldouble& offsets);
  /// Copies the four fields (the agent's run state is never copied).
  KyrCellManifoldOffsetCreatorData(const KyrCellManifoldOffsetCreatorData& other);
  KyrCellManifoldOffsetCreatorData& operator=(const KyrCellManifoldOffsetCreatorData& other);
  /// Clears the reference live body (not owned).
  ~KyrCellManifoldOffsetCreatorData() override;

  /// Fails (0x80004005) and does nothing.
  long CreateImageManifolds() override;
  int GetPriority() override { return 0; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return nullptr; }
  /// Do nothing here; the offset creator of the higher library records them.
  virtual void SetNullOffsetInstance(int instance);
  virtual void SetReferenceLiveBody(KyrLiveBody* liveBody);

  // The data.
  short GetNumberOfOffsets() const { return count_; }
  const KyrRawColldouble& GetOffsetValues() const { return offsets_; }
  int GetNullOffsetInstance() const { return nullOffsetInstance_; }
  KyrLiveBody* GetReferenceLiveBody() const { return referenceLiveBody_; }

 private:
  short count_ = 0;
  KyrRawColldouble offsets_;
  int nullOffsetInstance_ = 0;
  KyrLiveBody* referenceLiveBody_ = nullptr;
};
