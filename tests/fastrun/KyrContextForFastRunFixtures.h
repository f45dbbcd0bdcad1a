#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KyrBody.h"
#include "KyrContextForFastRunExt.h"
#include "KyrFastRunParameters.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopOperator.h"

/// Prints a text of the platform in test messages.
inline std::ostream& operator<<(std::ostream& os, const KyrString& text) {
  return os << '"' << text.CastToCharPtr() << '"';
}

/// A context of an imaginary operator that manages its parameter attribute: it writes `options`
/// into the buffer and hands the attribute to `result` after the run.
class KyrTestAttributeContext : public KyrContextForFastRunExt {
 public:
  KyrFastRunTestOptions options;
  /// The body that receives the attribute; null: the result of the operator.
  KyrBody* result = nullptr;
  /// Whether attribute management is on (the point of this class).
  unsigned char managed = 1;
  int fills = 0;
  int transfers = 0;

  KyrString GetType() override { return "TestAttributeContext"; }
  unsigned char IsAttributeManagementActive() override { return managed; }
  void FillFastRunBuffer(KyrOrxStream& stream) override {
    ++fills;
    KyrFastRunTestWriteOptions(stream, &options);
  }
  void TransferFastRunAttributeToResult() override {
    ++transfers;
    KyrTopOperator* op = GetOperator();
    TransferFastRunAttribute(result ? result : op ? op->GetResult() : nullptr);
  }

  using KyrContextForFastRunExt::SetSmartificationStatus;
};

/// A plain generic context with a type name of its own (the generic one warns at every call).
class KyrTestPlainContext : public KyrContextForFastRunExt {
 public:
  KyrString GetType() override { return "TestPlainContext"; }
  using KyrContextForFastRunExt::GenericDump;
  using KyrContextForFastRunExt::SetSmartificationStatus;
};

/// Releases a context at the end of a scope.
template <class Context>
struct KyrContextHolder {
  Context* context;
  explicit KyrContextHolder(Context* c) : context(c) {}
  ~KyrContextHolder() {
    if (context) context->Release();
  }
  KyrContextHolder(const KyrContextHolder&) = delete;
  KyrContextHolder& operator=(const KyrContextHolder&) = delete;
  Context* operator->() const { return context; }
};

/// Captures what the standard outputs receive while it lives.
class KyrCapturedOutput {
 public:
  KyrCapturedOutput() { KyrOrxOutput::RedirectStandardToStrings(true); }
  ~KyrCapturedOutput() { KyrOrxOutput::RedirectStandardToStrings(false); }
  KyrCapturedOutput(const KyrCapturedOutput&) = delete;
  KyrCapturedOutput& operator=(const KyrCapturedOutput&) = delete;
  std::string Text() const { return KyrOrxOutput::GetOut().GetText(); }
};

/// A factory with two closed cubes and a configuration.
class KyrFastRunContextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    configuration_ = new KyrSoftwareConfiguration();
    firstSolid_ = first_.MakeClosedCube();
    secondSolid_ = second_.MakeClosedCube();
  }
  void TearDown() override { configuration_->Release(); }

  KyrBody* First() const { return first_.BodyItf(); }
  KyrBody* Second() const { return second_.BodyItf(); }

  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep::Solid firstSolid_;
  KyrTestBrep::Solid secondSolid_;
  KyrSoftwareConfiguration* configuration_ = nullptr;
};
