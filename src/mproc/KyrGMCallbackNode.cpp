/*
 * Receives kernel messages on a node and hands them to user callbacks: a binary is opened as a
 * data pool, a text is parsed as JSON, and each goes to the callback together with an exchange
 * channel for the answer. Callbacks run through one guard that turns modeler errors into a failure
 * status, and a failed status stops the node. A launcher creates such nodes and passes them to the
 * kernel, and a sample callback is registered by name at load time.
 */
#include "KyrGMCallbackNode.h"

#include <new>
#include <string>

#include "KyrError.h"
#include "KyrGMDataPool.h"
#include "KyrGMMultiProcInterfaces.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrUnicodeString.h"
#include "jur/NuxMessage.h"

namespace {

// The ready-made callback is found by name like any pool-data function.
const bool kSampleRegistered = [] {
  // Runs during static initialization, so the name can be found without a setup call. The registry
  // takes the library first and the function second, while the node constructor takes them the
  // other way round.
  KyrOrxFunctionRegistry::Register("KyrTopologicalObjects", "MPTestAsynchroneFunction01",
                                   reinterpret_cast<void*>(&MPTestAsynchroneFunction01));
  return true;
}();

// Runs a callback: a modeler error is reported and gives KYR_E_FAIL; others go on.
template <class Call>
long Guarded(Call&& call) {
  try {
    return call();
  } catch (KyrError& error) {
    // Tested before Flush, so that the rethrown error reaches the caller unreported.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return KYR_E_FAIL;
  }
}

}  // namespace

KyrGMExchangeChannelImpl::KyrGMExchangeChannelImpl(Nux::Channel& channel,
                                                   KyrSoftwareConfiguration* configuration,
                                                   Nux::Node& node)
    : channel_(channel), configuration_(configuration), node_(node) {
  // This reference keeps the configuration alive for the whole callback, even if the callback
  // reopens the pool and the pool drops its own reference.
  if (configuration_) configuration_->AddRef();
}

KyrGMExchangeChannelImpl::~KyrGMExchangeChannelImpl() {
  if (configuration_) configuration_->Release();
}

long KyrGMExchangeChannelImpl::Answer(const Nux::JSON::JOStream& json) {
  return channel_.AnswerText(json.ToMessage());
}

long KyrGMExchangeChannelImpl::Answer(const KyrGMDataPool& pool) {
  return channel_.AnswerBinary(pool.CreateBinary());
}

// The pointers are stored as they are and read again at every binary, so both strings must stay
// valid as long as the node can receive one.
KyrGMCallbackNode::KyrGMCallbackNode(const KyrUnicodeString& identifier, const char* functionName,
                                     const char* libraryName)
    : Nux::Node(identifier), functionName_(functionName), libraryName_(libraryName) {}

KyrGMCallbackNode::KyrGMCallbackNode(const KyrUnicodeString& identifier,
                                     const KyrGMMultiProcCallbacks& callbacks)
    : Nux::Node(identifier), callbacks_(callbacks) {}

KyrGMCallbackNode::KyrGMCallbackNode(const KyrUnicodeString& identifier,
                                     const KyrGMMultiProcCallbacks::OnJson& onJson)
    : Nux::Node(identifier), callbacks_(onJson, {}) {}

KyrGMCallbackNode::KyrGMCallbackNode(const KyrUnicodeString& identifier,
                                     const KyrGMMultiProcCallbacks::OnPoolData& onPoolData)
    : Nux::Node(identifier), callbacks_({}, onPoolData) {}

KyrGMCallbackNode::~KyrGMCallbackNode() = default;

long KyrGMCallbackNode::OnBinary(const Nux::Binary& binary, Nux::Channel& channel) {
  // A node made from names starts with empty callbacks, so the lookup must come before the test
  // for a pool-data callback. It replaces the callback at each binary, so a later registration
  // takes effect with the next message.
  if (functionName_ && libraryName_) {
    auto function = reinterpret_cast<KyrGMPoolDataFunction>(
        KyrOrxFunctionRegistry::Find(libraryName_, functionName_));
    if (!function) return KYR_E_FAIL;
    callbacks_ = KyrGMMultiProcCallbacks({}, function);
  }
  if (!callbacks_.GetOnPoolData()) return KYR_E_FAIL;
  // Starts as a failure so that an empty binary, or one that does not open, takes the same path to
  // Stop as a failed callback.
  long status = KYR_E_FAIL;
  if (binary.GetSize() != 0) {
    // The pool gets this node so that the callback can send through it. Its configuration starts
    // null because Open sets it.
    KyrGMDataPool pool(this, nullptr);
    const long opened = pool.Open(binary);
    // Built after Open, because before it GetConfig would still give null instead of the
    // configuration carried by the binary.
    KyrGMExchangeChannelImpl exchange(channel, pool.GetConfig(), *this);
    if (!KyrMProcFailed(opened)) {
      status = Guarded([&] { return callbacks_.GetOnPoolData()(pool, exchange); });
    }
  }
  if (KyrMProcFailed(status)) return Stop();
  return status;
}

// Text messages carry no configuration, so the callback sees a null GetConfig. Without a JSON
// callback the status stays a failure and the node stops.
long KyrGMCallbackNode::OnText(const Nux::StringView& text, Nux::Channel& channel) {
  long status = KYR_E_FAIL;
  if (callbacks_.GetOnJson()) {
    Nux::JSON::JIStream json;
    json.Parse(text, true);
    KyrGMExchangeChannelImpl exchange(channel, nullptr, *this);
    status = Guarded([&] { return callbacks_.GetOnJson()(json, exchange); });
  }
  if (KyrMProcFailed(status)) return Stop();
  return status;
}

KyrGMNodeLauncher::KyrGMNodeLauncher(Nux::NodesLauncher& launcher)
    : impl_(std::make_unique<KyrGMNodeLauncherImpl>(launcher)) {}

KyrGMNodeLauncher::~KyrGMNodeLauncher() = default;

KyrGMCallbackNode* KyrGMNodeLauncher::Start(KyrGMCallbackNode* node) {
  // The Launch overloads allocate with nothrow new, so a failed allocation arrives here as null.
  if (!node) return nullptr;
  // A node the launcher refuses stays with its maker, which deletes it.
  if (!impl_->launcher->Launch(node)) {
    delete node;
    return nullptr;
  }
  return node;
}

KyrGMCallbackNode* KyrGMNodeLauncher::Launch(const KyrUnicodeString& identifier,
                                             const KyrGMMultiProcCallbacks& callbacks) {
  return Start(new (std::nothrow) KyrGMCallbackNode(identifier, callbacks));
}

KyrGMCallbackNode* KyrGMNodeLauncher::Launch(const KyrUnicodeString& identifier,
                                             const KyrGMMultiProcCallbacks::OnJson& onJson) {
  return Start(new (std::nothrow) KyrGMCallbackNode(identifier, onJson));
}

KyrGMCallbackNode* KyrGMNodeLauncher::Launch(
    const KyrUnicodeString& identifier, const KyrGMMultiProcCallbacks::OnPoolData& onPoolData) {
  return Start(new (std::nothrow) KyrGMCallbackNode(identifier, onPoolData));
}

long KyrGMNodeLauncher::Execute(Nux::Hypervisor& hypervisor, const char* first,
                                const char* second, const KyrUnicodeString& text) {
  // Checked first because appending a null char pointer to a std::string is undefined.
  if (!first || !second) return KYR_E_FAIL;
  const std::string command =
      std::string("OrxNodeProto ") + first + " " + second + " " + text.CastToCharPtr();
  return hypervisor.Execute(KyrUnicodeString(command.c_str()));
}

long KyrGMNodeLauncher::WaitAll() { return impl_->launcher->WaitAll(); }

long MPTestAsynchroneFunction01(KyrGMDataPool& pool, KyrGMExchangeChannel& channel) {
  std::unique_ptr<Nux::BinaryReader> reader;
  // The entry must have been stored with WriteData, from a writer holding a string. One stored
  // with WriteString has another kind and is not found here. A failure returned from this function
  // makes OnBinary stop the node.
  long status = pool.ReadData("message", reader);
  if (KyrMProcFailed(status)) return status;
  std::string text;
  status = reader->ReadString(text);
  if (Nux::Failed(status)) return status;
  Nux::JSON::JOStream json;
  json.Add("reponse", text.c_str());
  return channel.Answer(json);
}
