#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "replay/KyrReplayTargetFixture.h"
#include "KyrBody.h"
#include "KyrOrxChain.h"
#include "KyrOrxStream.h"
#include "KyrOrxUnit.h"
#include "KyrOrxVersionLevels.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTopCheckJournalType.h"
#include "KyrVqBody.h"

/// A unit kind for the tests: its operator's copy declares the inputs the test gives, and its
/// run makes the output the test names (or fails with the code the test names).
class KyrChainTestUnit : public KyrOrxUnit {
 public:
  static constexpr KyrOrxUnitType kType = static_cast<KyrOrxUnitType>(7);
  using KyrOrxUnit::KyrOrxUnit;

  /// The output of the next run; the code that run answers.
  KyrBody* nextOutput = nullptr;
  long code = 0;
  /// The replacements of inputs asked, in order.
  std::vector<std::pair<KyrBody*, KyrBody*>> replaced;

  KyrOrxUnitType GetType() override { return kType; }
  /// Makes the operator's copy declare `inputs` (a copy is made by SetOperator first).
  void DeclareInputs(const std::vector<KyrBody*>& inputs) {
    auto* op = dynamic_cast<KyrTestOperator*>(GetOperator());
    ASSERT_NE(op, nullptr);
    for (KyrBody* body : inputs) op->declared.emplace_back(body, KyrTopCheckJournalType_NoCopyMode);
    // SetOperator has asked the copy for its inputs already: let it declare them again.
    op->SetFullyDefinedForInputAndOutputObjects(false);
  }

 protected:
  void UpdateOperatorWithNewEntry(KyrBody* input, KyrBody* newInput) override {
    replaced.emplace_back(input, newInput);
  }
  long RunOperator(unsigned char, KyrOrxChainLinkManager*) override {
    if (code == 0) SetOutputBody(nextOutput);
    return code;
  }
};

/// A chain that makes test units, as the operators library's chain makes its kinds.
class KyrChainTestChain : public KyrOrxChain {
 public:
  using KyrOrxChain::KyrOrxChain;
  KyrOrxUnit* CreateUnitFromName(const char*) override {
    return new KyrChainTestUnit(GetFactory(), nullptr, nullptr);
  }
  KyrOrxUnit* CreateUnitFromStream(KyrOrxStream& stream) override {
    KyrOrxUnitType type{};
    KyrString identifier;
    KyrOrxUnit::UnstreamHeader(stream, type, identifier);
    if (type != KyrChainTestUnit::kType) return nullptr;
    return new KyrChainTestUnit(GetFactory(), nullptr, nullptr);
  }
};

/// A factory with the recorded test operator's loaders, bodies made on demand, and units whose
/// operators are recorded test operators.
class KyrChainFixture : public KyrReplayTargetFixture {
 protected:
  void TearDown() override {
    KyrOrxChain::SetCurrentKyrOrxChain(nullptr);
    ResetAllActiveKyrOrxChain();
    chains_.clear();
    for (KyrTopOperator* op : operators_) op->Release();
    KyrReplayTargetFixture::TearDown();
  }

  /// A closed box body of its own fixture on the factory.
  KyrBody* Box(const KyrMathPoint& lo, const KyrMathPoint& hi) {
    breps_.push_back(std::make_unique<KyrTestBrep>(factory_));
    breps_.back()->MakeClosedBox(lo, hi);
    return breps_.back()->BodyItf();
  }
  KyrBody* UnitBox() { return Box({0, 0, 0}, {1, 1, 1}); }

  KyrChainTestChain* NewChain() {
    chains_.push_back(std::make_unique<KyrChainTestChain>(&factory_));
    return chains_.back().get();
  }
  /// A unit (owned by `chain`) on a recorded test operator, with `inputs` and `output`.
  KyrChainTestUnit* AddUnit(KyrOrxChain* chain, const std::vector<KyrBody*>& inputs,
                            KyrBody* output) {
    auto* unit = new KyrChainTestUnit(&factory_, nullptr, nullptr);
    auto* op = new KyrRecordedTestOperator(&factory_, KyrTopData(configuration_));
    operators_.push_back(op);
    unit->SetOperator(op);
    unit->DeclareInputs(inputs);
    if (output) unit->SetOutput(output, nullptr);
    chain->Append(unit);
    return unit;
  }

  /// The bytes of `chain`'s stream (in one header block, as a chain file holds it).
  static std::vector<uint8_t> Streamed(KyrOrxChain& chain) {
    KyrOrxStream out;
    out.BeginWrite(kKyrOrxCurrentVersionLevel, 0);
    out.OpenWriteStreamHeader(1);
    chain.Stream(out);
    out.CloseWriteStreamHeader();
    return out.EndWrite();
  }
  static void Unstreamed(KyrOrxChain& chain, const std::vector<uint8_t>& bytes) {
    KyrOrxStream in;
    in.BeginRead(bytes);
    const KyrStreamHeaderMark mark = in.OpenReadStreamHeader(1);
    chain.Unstream(in);
    in.CloseReadStreamHeader(mark);
  }

  std::vector<std::unique_ptr<KyrTestBrep>> breps_;
  std::vector<std::unique_ptr<KyrChainTestChain>> chains_;
  std::vector<KyrTopOperator*> operators_;
};
