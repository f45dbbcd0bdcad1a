// Callback nodes over the in-process kernel: a client node sends pools and texts, the callback
// answers through its exchange channel; failures stop the node.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrBaseUnknown.h"
#include "KyrGMCallbackNode.h"
#include "KyrGMDataPool.h"
#include "KyrUnicodeString.h"
#include "jur/NuxNode.h"

namespace {

// A client node that keeps the texts it is answered.
class KyrRecordingNode : public Nux::Node {
 public:
  KyrRecordingNode() : Nux::Node(KyrUnicodeString("Client")) {}
  long OnText(const Nux::StringView& text, Nux::Channel&) override {
    // The view is turned into a std::string of its own, so a test can still compare the text after
    // the call that delivered it has returned.
    texts.emplace_back(text);
    return 0;
  }
  using Nux::Node::OnText;
  std::vector<std::string> texts;
};

class KyrGMCallbackNodeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept as a raw pointer because the tests use the client as sender and read its `texts`; the
    // fixture itself has no delete for it.
    client_ = new KyrRecordingNode();
    ASSERT_TRUE(nodes_.Launch(client_));
  }
  // A pool whose data entry "message" holds `text`.
  Nux::Binary MessagePool(const char* text) {
    // The client is the pool's sender and there is no configuration. The text goes in through a
    // BinaryWriter as a data entry, not with WriteString, because an entry can only be read back
    // as the kind it was written as.
    KyrGMDataPool pool(client_, nullptr);
    Nux::BinaryWriter writer;
    writer.WriteString(std::string_view(text));
    pool.WriteData("message", writer);
    return pool.CreateBinary();
  }

  // The declaration order matters: `nodes_` is built from `context_` and `launcher_` from
  // `nodes_`, and destruction runs the other way round.
  Nux::Context context_;
  Nux::NodesLauncher nodes_{context_};
  KyrGMNodeLauncher launcher_{nodes_};
  KyrRecordingNode* client_ = nullptr;
};

TEST_F(KyrGMCallbackNodeFixture, SampleCallback_EchoesTheMessage) {
  KyrGMCallbackNode* node = launcher_.Launch(
      KyrUnicodeString("Echo"), KyrGMMultiProcCallbacks::OnPoolData(&MPTestAsynchroneFunction01));
  ASSERT_NE(node, nullptr);
  // The answer is compared straight after the send, without any wait, so the test relies on the
  // in-process kernel running the callback and delivering its answer before SendBinary returns.
  ASSERT_EQ(client_->SendBinary(node->GetNodeId(), MessagePool("abc")), 0);
  EXPECT_EQ(client_->texts, (std::vector<std::string>{R"({"reponse":"abc"})"}));
  EXPECT_FALSE(node->IsStopped());

  // A pool without the entry gets no answer, and the node stops.
  KyrGMDataPool other(client_, nullptr);
  other.WriteString("other", KyrUnicodeString("x"));
  // Send still returns 0 although the callback fails: the sender does not see the failure in this
  // code, only in the node being stopped.
  ASSERT_EQ(other.Send(node->GetNodeId()), 0);
  // The one text is the answer to "abc" from the first exchange.
  EXPECT_EQ(client_->texts.size(), 1u);
  EXPECT_TRUE(node->IsStopped());
  EXPECT_EQ(launcher_.WaitAll(), KYR_E_FAIL) << "the client still runs";
}

TEST_F(KyrGMCallbackNodeFixture, FunctionByName_LookedUpForEveryBinary) {
  // This node gets a function name and a library name instead of a callback pointer, and is
  // launched through `nodes_` directly rather than through `launcher_`.
  auto* byName = new KyrGMCallbackNode(KyrUnicodeString("ByName"), "MPTestAsynchroneFunction01",
                                       "KyrTopologicalObjects");
  ASSERT_TRUE(nodes_.Launch(byName));
  ASSERT_EQ(client_->SendBinary(byName->GetNodeId(), MessagePool("xyz")), 0);
  EXPECT_EQ(client_->texts, (std::vector<std::string>{R"({"reponse":"xyz"})"}));

  auto* missing =
      new KyrGMCallbackNode(KyrUnicodeString("Missing"), "NoSuchFunction", "KyrTopologicalObjects");
  ASSERT_TRUE(nodes_.Launch(missing));
  // OnBinary is called by hand with a channel that has no sender, so that its own return code can
  // be checked; a code returned by a send would not show the callback's failure.
  Nux::Channel channel(nullptr, missing, nullptr);
  EXPECT_EQ(missing->OnBinary(MessagePool("abc"), channel), KYR_E_FAIL);
  EXPECT_FALSE(missing->IsStopped()) << "an unknown function keeps the node running";
}

TEST_F(KyrGMCallbackNodeFixture, EmptyBinaryOrTextWithoutCallback_StopsTheNode) {
  KyrGMCallbackNode* pools = launcher_.Launch(
      KyrUnicodeString("Pools"), KyrGMMultiProcCallbacks::OnPoolData(&MPTestAsynchroneFunction01));
  ASSERT_NE(pools, nullptr);
  Nux::Channel channel(client_, pools, nullptr);
  // The return value is left unchecked; what counts here is that an empty binary stops the node.
  pools->OnBinary(Nux::Binary(), channel);
  EXPECT_TRUE(pools->IsStopped());

  // A second node is needed because the first is already stopped. It too has a pool callback only,
  // so a text finds nothing to handle it, yet the send itself returns 0.
  KyrGMCallbackNode* texts = launcher_.Launch(
      KyrUnicodeString("Texts"), KyrGMMultiProcCallbacks::OnPoolData(&MPTestAsynchroneFunction01));
  ASSERT_NE(texts, nullptr);
  ASSERT_EQ(client_->SendText(texts->GetNodeId(), Nux::Message(std::string("{}"))), 0);
  EXPECT_TRUE(texts->IsStopped()) << "no JSON callback";
}

TEST_F(KyrGMCallbackNodeFixture, JsonCallback_AnswersThroughTheExchangeChannel) {
  KyrGMCallbackNode* node = launcher_.Launch(
      KyrUnicodeString("Json"),
      KyrGMMultiProcCallbacks::OnJson([](Nux::JSON::JIStream& json, KyrGMExchangeChannel& channel) {
        std::string question;
        // The final send of "{}" takes this branch: without "q" the callback fails before it
        // answers, and that failure stops the node.
        if (!json.ReadString("q", question)) return KYR_E_FAIL;
        Nux::JSON::JOStream answer;
        answer.Add("a", (question + "!").c_str());
        return channel.Answer(answer);
      }));
  ASSERT_NE(node, nullptr);
  Nux::JSON::JOStream question;
  question.Add("q", "why");
  ASSERT_EQ(KyrGMDataPool::SendMessageW(*client_, question, node->GetNodeId()), 0);
  // The question {"q":"why"} gives "why" + "!", sent back under the key "a".
  EXPECT_EQ(client_->texts, (std::vector<std::string>{R"({"a":"why!"})"}));
  ASSERT_EQ(client_->SendText(node->GetNodeId(), Nux::Message(std::string("{}"))), 0);
  EXPECT_TRUE(node->IsStopped()) << "a failing callback stops the node";
}

TEST_F(KyrGMCallbackNodeFixture, ExecutePrototype_NeedsBothTexts) {
  Nux::Hypervisor hypervisor(context_);
  hypervisor.Start();
  // Each refused call leaves out one of the two texts. Both must leave the executed count alone,
  // since it is expected to be 1 after the one valid call below.
  EXPECT_EQ(launcher_.Execute(hypervisor, nullptr, "b", KyrUnicodeString("c")), KYR_E_FAIL);
  EXPECT_EQ(launcher_.Execute(hypervisor, "a", nullptr, KyrUnicodeString("c")), KYR_E_FAIL);
  std::vector<std::string> seen;
  // The program stores its arguments in the local `seen`, captured by reference, so the
  // registration must not outlive this test.
  Nux::Hypervisor::RegisterProgram("OrxNodeProto", [&](const std::vector<std::string>& args) {
    seen = args;
    return new Nux::Node(KyrUnicodeString("Proto"));
  });
  EXPECT_EQ(launcher_.Execute(hypervisor, "a", "b", KyrUnicodeString("c")), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(hypervisor.GetExecutedCount(), 1);
  // Registration is static and not tied to `hypervisor`; replacing the program with null drops the
  // lambda before `seen` goes out of scope.
  Nux::Hypervisor::RegisterProgram("OrxNodeProto", nullptr);
}

}  // namespace
