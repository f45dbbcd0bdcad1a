#pragma once

// An agent held by a recognition test, released when the pointer goes.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "KyrDeclarativeManifoldAgent.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"

struct KyrTestAgentReleaser {
  void operator()(KyrDeclarativeManifoldAgent* agent) const {
    if (agent) agent->Release();
  }
};
using KyrTestAgentPtr = std::unique_ptr<KyrDeclarativeManifoldAgent, KyrTestAgentReleaser>;

/// `agent` streamed at version 1 and read back into a new agent whose unstreaming reads the
/// whole record; null when the record makes no agent.
inline KyrTestAgentPtr KyrTestStreamedBack(KyrDeclarativeManifoldAgent* agent) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  KyrDeclarativeManifoldAgent::StreamAgent(1, agent, out);
  std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  KyrTestAgentPtr read(KyrDeclarativeManifoldAgent::CreateAgentFromStream(1, in));
  if (!read) return read;
  read->UnStream(in, nullptr, nullptr);
  EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size()) << "nothing beyond the agent's record";
  return read;
}
