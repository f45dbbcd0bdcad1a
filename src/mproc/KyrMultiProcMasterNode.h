#pragma once

#include "jur/NuxNode.h"

class KyrGeoFactory;
class KyrMultiProcRunnerImpl;
class KyrUnicodeString;

/// The master's kernel node ("MasterNode") of a multi-process run: it receives the workers'
/// result messages and their JSON fail and monitoring messages and stores every outcome as a
/// result operation in the runner's results, under the runner's mutex.
class KyrMultiProcMasterNode : public Nux::Node {
 public:
  KyrMultiProcMasterNode(const KyrUnicodeString& name, KyrGeoFactory* factory,
                         KyrMultiProcRunnerImpl& runner);
  ~KyrMultiProcMasterNode() override;

  /// A result message: the result operation of its "ID", read and stored (status 0, or 5 when
  /// it cannot be read). KYR_E_FAIL when nothing was stored or the read failed.
  long OnBinary(const Nux::Binary& binary, Nux::Channel& channel) override;
  /// Not handled: KYR_E_FAIL.
  long OnText(const KyrUnicodeString& text, Nux::Channel& channel) override;
  /// A fail message (the status of its operation's result) or a monitoring message (printed).
  long OnText(const Nux::StringView& text, Nux::Channel& channel) override;

 private:
  KyrGeoFactory* factory_;
  KyrMultiProcRunnerImpl& runner_;
};
