#pragma once

/// The public interface of an operator chain (the chain of the topology library derives from
/// it). It only gives the chain a virtual destructor: callers that keep chains through the
/// platform delete them through it.
class KyrPGMChain {
 public:
  virtual ~KyrPGMChain() = default;
};

/// The chain recording mode of the platform: 0 when no chain records the operators that run,
/// 1 or more while the operator framework appends a unit for each run to the current chain.
/// Process-wide, 0 at load.
namespace KyrOrxChainRecordParams {
int GetMode();
void SetMode(int mode);
}  // namespace KyrOrxChainRecordParams
