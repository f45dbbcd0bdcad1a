/*
 * Joins a public diagnosis interface to a record that does the work: a call arriving through the
 * interface goes straight to the record held inside the object. The state belongs to the record,
 * so the wrapper adds none of its own and both live and die together. A concrete kind picks the
 * interface and the record as template arguments, passes its constructor arguments through, and
 * overrides just the queries that it answers differently.
 */
#pragma once

#include <utility>

#include "KyrCheckDiagnosis.h"

// The declaration is enough here because the class is handled by pointer alone.
class KyrOrxObject;

/// The interface side of a check diagnosis: presents the public interface `Itf` (a
/// KyrCheckDiagnosis or one of its intersection kinds) and forwards every operation of
/// KyrCheckDiagnosis to the record `Record` it holds by value. Kinds override the queries they
/// answer themselves.
template <class Itf, class Record>
class KyrCheckDiagnosisForward : public Itf {
 public:
  // The arguments reach the record's constructor in the order given and with their value category
  // kept, so a derived constructor must list them as the record expects.
  template <class... Args>
  explicit KyrCheckDiagnosisForward(Args&&... args) : record_(std::forward<Args>(args)...) {}

  KyrTopology* GetCheckedTopo() const override { return record_.GetCheckedTopo(); }
  void SetCheckedTopo(KyrTopology* topology) override { record_.SetCheckedTopo(topology); }
  KyrCheckDiagnosis::MessageId GetMessageId() const override { return record_.GetMessageId(); }
  void SetMessageId(KyrCheckDiagnosis::MessageId id) override { record_.SetMessageId(id); }
  const char* GetMessage() const override { return record_.GetMessage(); }
  const char* GetSpecificMessage() const override { return record_.GetSpecificMessage(); }
  void SetSpecificMessage(const char* text) override { record_.SetSpecificMessage(text); }
  unsigned char MustDump() const override { return record_.MustDump(); }
  void SetMustDump(unsigned char on) override { record_.SetMustDump(on); }
  unsigned char MustThrow() const override { return record_.MustThrow(); }
  void SetMustThrow(unsigned char on) override { record_.SetMustThrow(on); }
  void* GetAssociatedData() const override { return record_.GetAssociatedData(); }
  void SetAssociatedData(void* data) override { record_.SetAssociatedData(data); }
  // Changes the type held by the record; a kind that overrides the type queries itself does not
  // take its answer from there.
  void UpdateCheckDiagnosisType(KyrCheckDiagnosis::KyrCheckDiagnosisTypeId type) override {
    record_.UpdateCheckDiagnosisType(type);
  }
  void WriteOutput(KyrOrxStream& stream) override { record_.WriteOutput(stream); }
  unsigned char ReadReferenceOutput(KyrOrxStream& stream, KyrRawCollint& versions) override {
    return record_.ReadReferenceOutput(stream, versions);
  }
  // The reference is passed on as the public interface, not as a record, so the record has to
  // compare through interface calls or find the concrete kind itself.
  unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                               KyrSoftwareConfiguration* configuration,
                               const KyrRawCollint& versions) override {
    return record_.ValidateOutput(reference, configuration, versions);
  }
  KyrIOrxObject* GetAssociatedObject() const override { return record_.GetAssociatedObject(); }
  void Dump(KyrOrxOutput& out) const override { record_.Dump(out); }
  const char* ClassName() const override { return record_.ClassName(); }
  unsigned GetType() const override { return record_.GetType(); }
  unsigned char IsATypeOf(unsigned type) const override { return record_.IsATypeOf(type); }
  unsigned char IsInvalid() const override { return record_.IsInvalid(); }
  // The left side is the record and the right side stays an interface, so the record type must
  // offer a comparison with KyrCheckDiagnosis.
  unsigned char operator==(const KyrCheckDiagnosis& other) const override {
    return record_ == other;
  }

  /// The record's stored modeler object of the associated object.
  KyrOrxObject* GetAssociatedObjectPtr() const { return record_.GetAssociatedObjectPtr(); }
  /// The record.
  Record& GetRecord() { return record_; }
  // The reference points into this object and must not outlive the diagnosis.
  const Record& GetRecord() const { return record_; }

 protected:
  // Protected so that derived kinds can reach the record directly in their overrides.
  Record record_;
};
