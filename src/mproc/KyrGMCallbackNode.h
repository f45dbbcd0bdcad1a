#pragma once

#include <functional>
#include <memory>

#include "jur/NuxNode.h"

class KyrGMDataPool;
class KyrGMExchangeChannel;
class KyrSoftwareConfiguration;

/// The pair of callbacks of a callback node: the JSON callback (the parsed text and the
/// exchange channel) and the pool-data callback (the opened data pool and the exchange
/// channel); either may be empty.
class KyrGMMultiProcCallbacks {
 public:
  using OnJson = std::function<long(Nux::JSON::JIStream&, KyrGMExchangeChannel&)>;
  using OnPoolData = std::function<long(KyrGMDataPool&, KyrGMExchangeChannel&)>;
  KyrGMMultiProcCallbacks() = default;
  KyrGMMultiProcCallbacks(OnJson onJson, OnPoolData onPoolData)
      : onJson_(std::move(onJson)), onPoolData_(std::move(onPoolData)) {}
  const OnJson& GetOnJson() const { return onJson_; }
  const OnPoolData& GetOnPoolData() const { return onPoolData_; }

 private:
  OnJson onJson_;
  OnPoolData onPoolData_;
};

/// The signature of a pool-data callback loaded by name.
using KyrGMPoolDataFunction = long (*)(KyrGMDataPool&, KyrGMExchangeChannel&);

/// The channel through which a callback answers the message it handles.
class KyrGMExchangeChannel {
 public:
  virtual ~KyrGMExchangeChannel() = default;
  virtual KyrSoftwareConfiguration* GetConfig() const = 0;
  virtual Nux::Channel& GetChannel() const = 0;
  virtual Nux::Node& GetNode() const = 0;
  /// Answers `json` as a text message; the kernel's status.
  virtual long Answer(const Nux::JSON::JOStream& json) = 0;
  /// Answers the pool binary of `pool`; the kernel's status.
  virtual long Answer(const KyrGMDataPool& pool) = 0;
};

/// The exchange channel over a kernel channel, a configuration (a reference is held; may be
/// null) and the node handling the message.
class KyrGMExchangeChannelImpl : public KyrGMExchangeChannel {
 public:
  KyrGMExchangeChannelImpl(Nux::Channel& channel, KyrSoftwareConfiguration* configuration,
                           Nux::Node& node);
  ~KyrGMExchangeChannelImpl() override;
  KyrSoftwareConfiguration* GetConfig() const override { return configuration_; }
  Nux::Channel& GetChannel() const override { return channel_; }
  Nux::Node& GetNode() const override { return node_; }
  long Answer(const Nux::JSON::JOStream& json) override;
  long Answer(const KyrGMDataPool& pool) override;

 private:
  Nux::Channel& channel_;
  KyrSoftwareConfiguration* configuration_;
  Nux::Node& node_;
};

/// A kernel node that hands every binary it receives, opened as a data pool, to its pool-data
/// callback, and every text, parsed as JSON, to its JSON callback. A callback that fails (or a
/// message the node cannot hand over) stops the node; a pool-data function named by a library
/// and a function name that is not found answers KYR_E_FAIL and the node keeps running.
class KyrGMCallbackNode : public Nux::Node {
 public:
  /// A node whose pool-data callback is the function `functionName` registered by
  /// `libraryName` (looked up for every binary); the names are not owned.
  KyrGMCallbackNode(const KyrUnicodeString& identifier, const char* functionName,
                    const char* libraryName);
  KyrGMCallbackNode(const KyrUnicodeString& identifier, const KyrGMMultiProcCallbacks& callbacks);
  KyrGMCallbackNode(const KyrUnicodeString& identifier, const KyrGMMultiProcCallbacks::OnJson& onJson);
  KyrGMCallbackNode(const KyrUnicodeString& identifier,
                    const KyrGMMultiProcCallbacks::OnPoolData& onPoolData);
  ~KyrGMCallbackNode() override;

  long OnBinary(const Nux::Binary& binary, Nux::Channel& channel) override;
  long OnText(const Nux::StringView& text, Nux::Channel& channel) override;
  using Nux::Node::OnText;

 private:
  const char* functionName_ = nullptr;
  const char* libraryName_ = nullptr;
  KyrGMMultiProcCallbacks callbacks_;
};

class KyrGMNodeLauncherImpl {
 public:
  explicit KyrGMNodeLauncherImpl(Nux::NodesLauncher& launcher) : launcher(&launcher) {}
  Nux::NodesLauncher* launcher;
};

/// Creates callback nodes and starts them through the kernel, or has a hypervisor start a
/// prototype worker process ("OrxNodeProto").
class KyrGMNodeLauncher {
 public:
  explicit KyrGMNodeLauncher(Nux::NodesLauncher& launcher);
  virtual ~KyrGMNodeLauncher();
  /// The started node (kept by the nodes launcher), null when it cannot be made or started.
  virtual KyrGMCallbackNode* Launch(const KyrUnicodeString& identifier,
                                    const KyrGMMultiProcCallbacks& callbacks);
  virtual KyrGMCallbackNode* Launch(const KyrUnicodeString& identifier,
                                    const KyrGMMultiProcCallbacks::OnJson& onJson);
  virtual KyrGMCallbackNode* Launch(const KyrUnicodeString& identifier,
                                    const KyrGMMultiProcCallbacks::OnPoolData& onPoolData);
  /// Runs "OrxNodeProto <first> <second> <text>" on `hypervisor`; KYR_E_FAIL for a null text.
  long Execute(Nux::Hypervisor& hypervisor, const char* first, const char* second,
               const KyrUnicodeString& text);
  long WaitAll();

 protected:
  KyrGMNodeLauncherImpl* GetImpl() const { return impl_.get(); }

 private:
  KyrGMCallbackNode* Start(KyrGMCallbackNode* node);
  std::unique_ptr<KyrGMNodeLauncherImpl> impl_;
};

/// A ready-made pool-data callback: answers the string of the pool's data entry "message" as
/// the JSON text {"reponse":<the string>}.
long MPTestAsynchroneFunction01(KyrGMDataPool& pool, KyrGMExchangeChannel& channel);
