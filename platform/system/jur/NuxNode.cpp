/*
 * Runs nodes inside the calling process and passes messages between them as nested calls. Sends,
 * answers and balancers all end in Node::Deliver, which takes the receiver's lock, runs its
 * handler and turns an escaping exception into the node's death. A context holds plain pointers to
 * its nodes, while ownership lies with the launcher that launched them or, for nodes made by
 * Hypervisor::Execute, with the context itself. Nodes unregister when destroyed, and a context
 * that goes first clears their pointers to it. Registered programs are shared by all hypervisors
 * under one lock.
 */
#include "jur/NuxNode.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <sstream>

#include "KyrUnicodeString.h"

namespace Nux {

namespace {

// A depth rather than a flag, because deliveries nest: when an inner one ends, the outer handler
// must still count as running in a hypervisor's process.
thread_local int tHypervisorProcessDepth = 0;

std::atomic<unsigned> gNodeSerial{0};

std::mutex& ProgramsLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, Hypervisor::Program>& Programs() {
  // Built on first use, so a program can be registered from a static initialiser of another source
  // file.
  static std::map<std::string, Hypervisor::Program> programs;
  return programs;
}

// The serial is shared by all contexts and grows only when an identifier is generated: the first
// unnamed "worker" may be worker#1 and the next node "sink#2". A given identifier is not checked
// for uniqueness.
std::string MakeIdentifier(const std::string& name, const std::string& given) {
  if (!given.empty()) return given;
  return name + "#" + std::to_string(++gNodeSerial);
}

}  // namespace

void NodeSettings::SetIdentifier(const KyrUnicodeString& identifier) {
  identifier_ = identifier.CastToCharPtr();
}

// The answer is recorded before it is delivered, so a balancer's callback sees it even when there
// is no sender or the sender has stopped. Delivery passes null for the answers, so replies to an
// answer are not collected.
long Channel::Answer(const Message& message) {
  if (answers_) answers_->push_back(message);
  if (!sender_) return kNuxFail;
  return sender_->Deliver(message, receiver_, nullptr);
}

long Channel::AnswerBinary(const Binary& binary) { return Answer(Message(binary)); }
long Channel::AnswerText(const Message& text) {
  if (text.IsBinary()) return kNuxFail;
  return Answer(text);
}

Node::Node(const KyrUnicodeString& name)
    : name_(name.CastToCharPtr()), identifier_(MakeIdentifier(name_, {})) {}

Node::Node(const KyrUnicodeString& name, const NodeSettings& settings)
    : name_(name.CastToCharPtr()), identifier_(MakeIdentifier(name_, settings.GetIdentifier())) {}

Node::~Node() {
  if (context_) context_->Unregister(this);
}

long Node::OnBinary(const Binary&, Channel&) { return 0; }
long Node::OnText(const KyrUnicodeString&, Channel&) { return 0; }
long Node::OnText(const StringView&, Channel&) { return 0; }
long Node::OnHypervisorConnect() { return 0; }
long Node::OnHypervisorDisconnect() { return 0; }
long Node::OnNodeConnect() { return 0; }
long Node::OnNodeDisconnect() { return 0; }
long Node::OnSubscribe() { return 0; }

long Node::Stop() {
  stopped_ = true;
  return 0;
}

void Node::SetContext(Context* context, bool startedByHypervisor) {
  context_ = context;
  startedByHypervisor_ = startedByHypervisor;
}

long Node::Deliver(const Message& message, Node* sender, std::vector<Message>* answers) {
  // The lock is recursive because an answer can come back to a node whose handler is still sending
  // on the same thread. Other threads wait here, and the test below then sees whether the node
  // stopped in the meantime.
  std::lock_guard<std::recursive_mutex> guard(handling_);
  if (stopped_ || !context_) return kNuxFail;
  Channel channel(sender, this, answers);
  if (startedByHypervisor_) Context::EnterHypervisorProcess(true);
  try {
    if (message.IsBinary()) {
      // The handler's own status is dropped; only an exception changes the result of the delivery.
      OnBinary(message.AsBinary(), channel);
    } else {
      OnText(StringView(message.AsText()), channel);
    }
  } catch (...) {
    // An exception that leaves a handler ends the node's process.
    dead_ = true;
    stopped_ = true;
  }
  // Reached after an exception as well, so the depth is always brought back down.
  if (startedByHypervisor_) Context::EnterHypervisorProcess(false);
  return dead_ ? kNuxFail : 0;
}

long Node::Connect(const char* name, NodePool& pool) {
  if (!context_ || !name) return kNuxFail;
  std::vector<Node*> found = context_->FindByName(name);
  // The node itself is left out, so a pool of nodes sharing its name never sends back to it. The
  // pool is filled only on success and otherwise keeps its former nodes.
  found.erase(std::remove_if(found.begin(), found.end(),
                             [this](Node* n) { return n == this || n->IsStopped(); }),
              found.end());
  if (found.empty()) return kNuxFail;
  pool.Fill(this, std::move(found));
  return 0;
}

long Node::SendBinary(const NodeId& target, const Binary& binary) {
  if (!context_) return kNuxFail;
  Node* node = context_->Find(target.id);
  if (!node || node->IsStopped()) return kNuxFail;
  // The delivery status is ignored: a target that dies on this message still counts as sent to.
  node->Deliver(Message(binary), this, nullptr);
  return 0;
}

long Node::SendBinaryAndWait(const NodeId& target, const Binary& binary) {
  return SendBinary(target, binary);
}

long Node::SendBinaryAndWaitWithTimeout(const NodeId& target, const Binary& binary, unsigned) {
  return SendBinary(target, binary);
}

long Node::SendText(const NodeId& target, const Message& text) {
  if (!context_ || text.IsBinary()) return kNuxFail;
  Node* node = context_->Find(target.id);
  if (!node || node->IsStopped()) return kNuxFail;
  node->Deliver(text, this, nullptr);
  return 0;
}

NodePool::NodePool() = default;
NodePool::~NodePool() = default;

long NodePool::CreateMessageBalancer(MessageBalancer*& balancer, BalancerCallback callback) {
  balancer = nullptr;
  if (nodes_.empty()) return kNuxFail;
  balancers_.push_back(std::make_unique<MessageBalancer>(*this, std::move(callback)));
  balancer = balancers_.back().get();
  return 0;
}

long MessageBalancer::SendBinary(const Binary& binary) {
  ++sent_;
  const Message sent(binary);
  std::vector<Message> answers;
  const std::vector<Node*>& nodes = pool_.GetNodes();
  // Tries each node at most once, starting where the last send left off. With three nodes and
  // next_ at 4, node 1 is tried; if it has stopped, next_ is 5 and node 2 follows.
  for (std::size_t tried = 0; tried < nodes.size(); ++tried) {
    Node* node = nodes[next_ % nodes.size()];
    ++next_;
    if (node->IsStopped()) continue;
    node->Deliver(sent, pool_.GetOwner(), &answers);
    // One delivery ends the search even if the node died on it, so a message is not sent twice.
    // The callback then gets the answers given before the death.
    break;
  }
  if (callback_) callback_(*this, sent, answers);
  return 0;
}

Context::Context() = default;

Context::~Context() {
  // Adopted nodes are destroyed while nodes_ still exists, since their destructors unregister from
  // it. The nodes left belong to others and lose their context pointer, so their later destruction
  // does not touch this context.
  processes_.clear();
  for (Node* node : nodes_) node->SetContext(nullptr, false);
}

bool Context::HasHypervisor() { return tHypervisorProcessDepth > 0; }

void Context::EnterHypervisorProcess(bool on) { tHypervisorProcessDepth += on ? 1 : -1; }

void Context::Register(Node* node) {
  if (std::find(nodes_.begin(), nodes_.end(), node) == nodes_.end()) nodes_.push_back(node);
}

void Context::Unregister(Node* node) {
  nodes_.erase(std::remove(nodes_.begin(), nodes_.end(), node), nodes_.end());
}

// With equal identifiers the node registered first is found.
Node* Context::Find(const std::string& identifier) const {
  for (Node* node : nodes_) {
    if (node->GetIdentifier() == identifier) return node;
  }
  return nullptr;
}

// Nodes come in registration order, which becomes the turn order of a balancer.
std::vector<Node*> Context::FindByName(const std::string& name) const {
  std::vector<Node*> found;
  for (Node* node : nodes_) {
    if (node->GetName() == name) found.push_back(node);
  }
  return found;
}

void Context::Adopt(Node* node) {
  node->SetContext(this, true);
  Register(node);
  processes_.emplace_back(node);
}

void Hypervisor::RegisterProgram(const char* command, Program program) {
  if (!command) return;
  std::lock_guard<std::mutex> guard(ProgramsLock());
  if (program) {
    // Registering a command again replaces its program.
    Programs()[command] = std::move(program);
  } else {
    Programs().erase(command);
  }
}

long Hypervisor::Start() {
  started_ = true;
  return 0;
}

long Hypervisor::ListenOnWebSocket() { return started_ ? 0 : kNuxFail; }

long Hypervisor::Link(const KyrUnicodeString&, int) { return kNuxFail; }

long Hypervisor::Execute(const KyrUnicodeString& command) {
  if (!started_) return kNuxFail;
  std::istringstream words(command.CastToCharPtr());
  std::string name;
  if (!(words >> name)) return kNuxFail;
  std::vector<std::string> arguments;
  // Words split at white space only, and quotes have no meaning: "run a b" calls the program run
  // with a and b.
  for (std::string word; words >> word;) arguments.push_back(word);
  Program program;
  {
    std::lock_guard<std::mutex> guard(ProgramsLock());
    auto it = Programs().find(name);
    if (it == Programs().end()) return kNuxFail;
    // The program is copied under the lock and called after its release, so it may itself register
    // programs or execute commands without deadlock.
    program = it->second;
  }
  Node* node = program(arguments);
  if (!node) return kNuxFail;
  context_.Adopt(node);
  ++executed_;
  return 0;
}

NodesLauncher::~NodesLauncher() { nodes_.clear(); }

bool NodesLauncher::Launch(Node* node) {
  if (!node) return false;
  // The context is set before the node is registered, so a node that others can find already
  // accepts messages.
  node->SetContext(&context_, false);
  context_.Register(node);
  nodes_.emplace_back(node);
  return true;
}

long NodesLauncher::WaitAll() {
  for (const auto& node : nodes_) {
    if (!node->IsStopped()) return kNuxFail;
  }
  return 0;
}

}  // namespace Nux
