#pragma once

// The messaging kernel's nodes. This kernel runs every node inside the calling process and
// delivers messages synchronously: a send calls the receiving node's handler on the sender's
// thread before it returns, and the answers the handler gives reach the sender's handlers in the
// same way. A node handles one message at a time (its handlers are serialised by a lock of its
// own); the nodes of one context find each other by name or identifier.
//
// Processes: the hypervisor "executes" a command by running the program registered under the
// command's first word (RegisterProgram), which makes the node of that process; the context
// keeps such nodes. A node dies when an exception leaves one of its handlers (a crash of its
// process): it is stopped, the message it was handling keeps the answers given before, and no
// further message reaches it. While a node started by the hypervisor handles a message,
// Context::HasHypervisor is true on that thread (the code runs "in a process that the
// hypervisor started").

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "jur/NuxBinary.h"
#include "jur/NuxMessage.h"

class KyrUnicodeString;

namespace Nux {

class Context;
class MessageBalancer;
class Node;
class NodePool;

/// The identifier of a node in its context.
struct NodeId {
  std::string id;
};

/// Settings of a node: its identifier (generated from the name when not set).
class NodeSettings {
 public:
  void SetIdentifier(const KyrUnicodeString& identifier);
  void SetIdentifier(const char* identifier) { identifier_ = identifier ? identifier : ""; }
  const std::string& GetIdentifier() const { return identifier_; }

 private:
  std::string identifier_;
};

/// The channel of the message being handled: answers go back to its sender (a message sent by
/// no node, or whose sender has stopped, cannot be answered: kNuxFail).
class Channel {
 public:
  Channel(Node* sender, Node* receiver, std::vector<Message>* answers)
      : sender_(sender), receiver_(receiver), answers_(answers) {}
  long AnswerBinary(const Binary& binary);
  long AnswerText(const Message& text);
  long AnswerText(const std::string& text) { return AnswerText(Message(text)); }
  Node* GetSender() const { return sender_; }

 private:
  long Answer(const Message& message);
  Node* sender_;
  Node* receiver_;
  std::vector<Message>* answers_;
};

/// A node: the kernel calls its handlers with each message it receives. The default handlers
/// do nothing and answer 0.
class Node {
 public:
  explicit Node(const KyrUnicodeString& name);
  Node(const KyrUnicodeString& name, const NodeSettings& settings);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  virtual long OnBinary(const Binary& binary, Channel& channel);
  virtual long OnText(const KyrUnicodeString& text, Channel& channel);
  virtual long OnText(const StringView& text, Channel& channel);
  virtual long OnHypervisorConnect();
  virtual long OnHypervisorDisconnect();
  virtual long OnNodeConnect();
  virtual long OnNodeDisconnect();
  virtual long OnSubscribe();

  /// Stops the node: no message reaches it any more. Answers 0.
  long Stop();
  bool IsStopped() const { return stopped_; }
  /// Whether the node died (an exception left one of its handlers).
  bool IsDead() const { return dead_; }
  const std::string& GetName() const { return name_; }
  /// The node's identifier (its settings' identifier, else its name, "#" and a serial number).
  const std::string& GetIdentifier() const { return identifier_; }
  NodeId GetNodeId() const { return NodeId{identifier_}; }
  /// The context the node was launched in (null before its launch).
  Context* GetContext() const { return context_; }

  /// Puts every running node named `name` of this node's context into `pool`, whose messages
  /// this node sends. kNuxFail when this node was not launched or no such node runs.
  long Connect(const char* name, NodePool& pool);
  /// Sends to the node `target` (its answers reach this node's handlers). kNuxFail when this node
  /// was not launched or the target does not run; otherwise 0 (also when the target died on it).
  long SendBinary(const NodeId& target, const Binary& binary);
  /// The same; this kernel delivers before it returns, so the wait is the send.
  long SendBinaryAndWait(const NodeId& target, const Binary& binary);
  long SendBinaryAndWaitWithTimeout(const NodeId& target, const Binary& binary,
                                    unsigned milliseconds);
  long SendText(const NodeId& target, const Message& text);

  // Kernel side.
  /// Hands `message` to this node's handlers on behalf of `sender` (may be null), collecting its
  /// answers into `answers` (may be null). kNuxFail when the node does not run; a handler that
  /// raises kills the node (the status is then kNuxFail). Otherwise 0.
  long Deliver(const Message& message, Node* sender, std::vector<Message>* answers);
  void SetContext(Context* context, bool startedByHypervisor);

 private:
  std::string name_;
  std::string identifier_;
  Context* context_ = nullptr;
  bool startedByHypervisor_ = false;
  bool stopped_ = false;
  bool dead_ = false;
  std::recursive_mutex handling_;
};

/// The nodes a node sends to (filled by Node::Connect), and the balancers over them.
class NodePool {
 public:
  /// Called for each message a balancer sent, with the answers it got (none when its node died
  /// before answering, or when no node could take it); the answer is not used.
  using BalancerCallback =
      std::function<bool(MessageBalancer&, const Message& sent, const std::vector<Message>& answers)>;
  NodePool();
  ~NodePool();
  /// Makes a balancer over the pool's nodes (the pool keeps it). 0; kNuxFail for an empty pool.
  long CreateMessageBalancer(MessageBalancer*& balancer, BalancerCallback callback);
  const std::vector<Node*>& GetNodes() const { return nodes_; }
  Node* GetOwner() const { return owner_; }

  // Kernel side (Node::Connect).
  void Fill(Node* owner, std::vector<Node*> nodes) {
    owner_ = owner;
    nodes_ = std::move(nodes);
  }

 private:
  Node* owner_ = nullptr;
  std::vector<Node*> nodes_;
  std::vector<std::unique_ptr<MessageBalancer>> balancers_;
};

/// Spreads messages over the nodes of a pool: each message goes to the next running node in
/// turn, on behalf of the pool's owner; its callback then learns of the answers.
class MessageBalancer {
 public:
  MessageBalancer(NodePool& pool, NodePool::BalancerCallback callback)
      : pool_(pool), callback_(std::move(callback)) {}
  /// Sends `binary` to the next running node (given up, with no answer, when none runs);
  /// answers 0.
  long SendBinary(const Binary& binary);
  /// Every message sent was answered or given up when the send returned: answers 0.
  long WaitAll() { return 0; }
  /// Number of messages sent so far.
  int GetSentCount() const { return sent_; }

 private:
  NodePool& pool_;
  NodePool::BalancerCallback callback_;
  std::size_t next_ = 0;
  int sent_ = 0;
};

/// The kernel's context: the nodes that run in it (launched or started by the hypervisor).
class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  /// Whether the calling code runs in a process that a hypervisor started (a handler of a node
  /// started through Hypervisor::Execute).
  static bool HasHypervisor();

  // Kernel side.
  void Register(Node* node);
  void Unregister(Node* node);
  Node* Find(const std::string& identifier) const;
  std::vector<Node*> FindByName(const std::string& name) const;
  /// Keeps `node`, started by the hypervisor, until the context goes.
  void Adopt(Node* node);
  static void EnterHypervisorProcess(bool on);

 private:
  std::vector<Node*> nodes_;
  std::vector<std::unique_ptr<Node>> processes_;
};

/// Starts the nodes of "processes". A program is registered under a command name; executing a
/// command runs the program of its first word with the rest of the words.
class Hypervisor {
 public:
  /// A program: makes the node of a new process from the command's arguments (null: the start
  /// failed).
  using Program = std::function<Node*(const std::vector<std::string>& arguments)>;
  explicit Hypervisor(Context& context) : context_(context) {}
  /// Registers `program` under `command` for every hypervisor (null removes it).
  static void RegisterProgram(const char* command, Program program);
  long Start();
  /// Listens for remote hypervisors: 0 once started, kNuxFail before.
  long ListenOnWebSocket();
  /// Links to a remote hypervisor: this kernel has no network, kNuxFail always.
  long Link(const KyrUnicodeString& address, int port);
  /// Runs the command's program and keeps the node it makes in the context. kNuxFail before
  /// Start, for an empty command, a command without program, or a program that makes no node.
  long Execute(const KyrUnicodeString& command);
  int GetExecutedCount() const { return executed_; }

 private:
  Context& context_;
  bool started_ = false;
  int executed_ = 0;
};

/// Launches nodes in a context and owns them.
class NodesLauncher {
 public:
  explicit NodesLauncher(Context& context) : context_(context) {}
  ~NodesLauncher();
  /// Takes `node` over and makes it run; false for a null node.
  bool Launch(Node* node);
  /// 0 when every launched node has stopped; kNuxFail otherwise, as nodes of this kernel run
  /// only when messages reach them and a wait for a running one would never end.
  long WaitAll();
  const std::vector<std::unique_ptr<Node>>& GetNodes() const { return nodes_; }

 private:
  Context& context_;
  std::vector<std::unique_ptr<Node>> nodes_;
};

/// A trace of the kernel's timing tools: a named step in a category, with child steps. This
/// kernel records the steps' names and end statuses for a test to read.
class Trace {
 public:
  Trace(std::string category, std::string name)
      : category_(std::move(category)), name_(std::move(name)) {}
  Trace Child(const char* name) const { return Trace(category_, name ? name : ""); }
  void End(long status = 0) {
    ended_ = true;
    status_ = status;
  }
  const std::string& GetCategory() const { return category_; }
  const std::string& GetName() const { return name_; }
  bool IsEnded() const { return ended_; }
  long GetStatus() const { return status_; }

 private:
  std::string category_;
  std::string name_;
  bool ended_ = false;
  long status_ = 0;
};

}  // namespace Nux
