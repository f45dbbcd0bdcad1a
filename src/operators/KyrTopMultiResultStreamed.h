#pragma once

#include <vector>

#include "KyrBodyFreezeMode.h"
#include "KyrListTypes.h"
#include "KyrTopMultiResult.h"

class KyrBody;
class KyrExtTopMultiResult;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopCheckJournal;
class KyrTopData;
struct KyrTopCheckJournalData;

/// The base of the operators with several results that are recorded and replayed. Its output
/// record adds to the common one the result bodies (as references) and one journal per result;
/// at replay it keeps them as the reference results, maps the new result bodies onto them (in
/// the recorded order, or in any order when allowed) and each new journal onto the recorded
/// journal of its partner.
///
/// Output record, after the common output section: a header block of version 1 holding the
/// short "MultiRes_Output_Version" (2), the boolean "Authorise_DifferentOrder_Output", the long
/// "NbRefBodies" n and, when n >= 1, the n bodies as one list of linked objects "RefBodies";
/// then, after the block, n journals, each as the journal part of a topological-data block
/// (KyrTopData::Stream). The reader accepts versions 1 and 2.
///
/// Environment switches, read once per process and only when the platform's debugging is
/// available: "MultiResult_RenameStreamedInputBodies" and "MultiResult_RenameStreamedOutputBodies"
/// (1: the recorded bodies get names by position), "MultiResult_DebugMapping" (1: the bodies are
/// mapped in the strict mode even when another order is allowed).
///
/// Messages go to the output that the caller gives and to the status output (SetStatusOutput;
/// the standard output of the platform when none was set).
class KyrTopMultiResultStreamed : public KyrTopMultiResult {
 public:
  /// Deletes the reference journals; the reference bodies belong to their factory.
  ~KyrTopMultiResultStreamed() override;

  /// The class's meta-class, made on first use over that of KyrTopMultiResult.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  // Flags of the replay (true, false and true at construction).

  /// Allows or forbids results in another order than the recorded one (recorded with the
  /// output).
  void AuthoriseResultsInADifferentOrder(bool on) { differentOrderValid_ = on; }
  /// Whether results in another order than the recorded one are valid.
  bool ResultsInADifferentOrderWouldBeValid() const { return differentOrderValid_; }
  /// Tolerates or not result bodies that the body checker finds invalid.
  void AuthoriseInvalidResults(bool on) { invalidTolerated_ = on; }
  /// Whether invalid result bodies are tolerated.
  bool InvalidResultsAreTolerated() const { return invalidTolerated_; }
  /// Asks or not for the body checker on every result body at the output check.
  void DoCheckValidityOfResultBodies(bool on) { checkValidity_ = on; }
  /// Whether the output check runs the body checker on the result bodies.
  bool IsCheckingValidityOfResultBodies() const { return checkValidity_; }

  /// Where the one-line verdicts go (not owned; null: the platform's standard output).
  void SetStatusOutput(KyrOrxOutput* out) { statusOutput_ = out; }

  // The reference results read from a record (KyrTopMultiResultStreamed_Record.cpp).

  /// The number of reference results read (0 before any reading).
  int GetReferenceCount() const { return static_cast<int>(referenceBodies_.size()); }
  /// Reference body `i` (0-based; null outside 0..count-1).
  KyrBody* GetReferenceBody(int i) const;
  /// Reference journal `i` (0-based; null outside 0..count-1), owned by the operator.
  KyrOrxJournalList* GetReferenceJournal(int i) const;

  // KyrTopMultiResultStreamed_Record.cpp

  /// Writes the input record: under the switch "MultiResult_RenameStreamedInputBodies" the
  /// declared input bodies are named by position first ("InputCopy", "InputNoCopy"), then the
  /// common input record (KyrTopOperator::WriteInput).
  void WriteInput(KyrOrxStream& stream) override;
  /// Writes the output record: the common output section, then the multi-result section above
  /// with the results of the run (WriteMultiResultOutput). Under the switch
  /// "MultiResult_RenameStreamedOutputBodies" the declared result bodies are named first. A
  /// missing extension, factory or journal is a null report.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// Reads the output record: the common reference (KyrTopOperator::ReadTopOutput), then the
  /// operator's own section (ReadOutputSection: the multi-result section, the bodies declared
  /// as the reference's outputs). Answers the reference (owned by the caller), or null (with a null report, the
  /// reference released) when the common reading gives none or the section's version is not 1
  /// or 2.
  KyrTopCheckJournal* ReadTopOutput(KyrOrxStream& stream) override;

  /// Names the bodies of `bodies` by position: body i (from 0) of n receives
  /// " <base> [i of n-1] "; null entries are skipped, an empty list changes nothing.
  static void RenameBodiesByPositionInList(const KyrListPtrKyrBody& bodies, const char* base);

  // KyrTopMultiResultStreamed_Validate.cpp

  /// The output check at replay: the common check, then, when asked, the body checker on every
  /// result body ("BodyChecker on result body[i] = B_<tag> : OK" or "KO ..."). Answers 0 (OK),
  /// 1 (invalid results tolerated) or 2 (KO). Without the check asked, "No BodyChecker call
  /// required." and the common answer. A platform error of a check is flushed and the answer
  /// so far is given; the error of a member not built yet goes on.
  int CheckOutput(KyrOrxOutput& out) override;
  /// Validates the results of the run against the reference results read: the common
  /// validation when there are no reference results; "Wrong number of results bodies : ..."
  /// and false when the counts differ; the common validation for a single reference result
  /// unless invalid results are tolerated; otherwise the body mapping, then, when it succeeds,
  /// the journal mapping. Answers the verdict. `reference` is what ReadTopOutput answered.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

 protected:
  /// An operator in multi-result mode `multiResult` on `factory` reporting into `journal`
  /// (old form), with `extension` (null: a plain multi-result extension).
  KyrTopMultiResultStreamed(bool multiResult, KyrGeoFactory* factory, KyrOrxJournalList* journal,
                            KyrBodyFreezeMode mode, KyrExtTopMultiResult* extension = nullptr,
                            const char* identifier = nullptr);
  /// The same on the topological data `data`.
  KyrTopMultiResultStreamed(bool multiResult, KyrGeoFactory* factory, const KyrTopData* data,
                            KyrBodyFreezeMode mode, KyrExtTopMultiResult* extension = nullptr,
                            const char* identifier = nullptr);

  /// Writes the multi-result section (header block and journals) with the results of the
  /// extension's GetAllResults; journals are written compacted duplicates.
  void WriteMultiResultOutput(KyrOrxStream& stream);
  /// Reads a multi-result section into the reference results (the former ones freed first);
  /// bodies are looked up and journals made in `factory`. `checkData` (may be null) receives
  /// the bodies as its single result (n = 1) or its result list. Answers false, with a null
  /// report, for a version other than 1 or 2. A damaged section raises KyrOrxStreamError (a
  /// count beyond the bytes left, a body list of another length) or the engine's internal
  /// error (an object that is not a body); the reference results are then empty.
  bool ReadMultiResultOutput(KyrOrxStream& stream, KyrGeoFactory* factory,
                             KyrTopCheckJournalData* checkData);
  /// What ReadTopOutput reads after the common reference: the multi-result section here; an
  /// operator whose output record holds more reads it all in its override. Same answers and
  /// errors as ReadMultiResultOutput.
  virtual bool ReadOutputSection(KyrOrxStream& stream, KyrGeoFactory* factory,
                                 KyrTopCheckJournalData* checkData) {
    return ReadMultiResultOutput(stream, factory, checkData);
  }
  /// Takes `bodies` and `journals` (owned from now on) as the reference results, freeing the
  /// former ones.
  void SetReferenceResults(std::vector<KyrBody*> bodies, std::vector<KyrOrxJournalList*> journals);
  /// Deletes the reference journals and empties the reference results.
  void FreeReferenceResults();

  /// Whether `result` maps onto `reference` in `mode` (0 strict, 1 any order allowed): a bodies
  /// mapping of the two answering status 0. Null bodies are a null report and do not map.
  virtual bool AreBodiesMapped(KyrBody* reference, KyrBody* result, int mode);
  /// Maps `resultJournal` of `result` onto `referenceJournal` of `reference`, with the input
  /// bodies `inputs` declared, writing the mapping's details to `out`. Answers 0 when mapped,
  /// 1 when not, -1 when no journals mapping could be made (a journal is missing).
  virtual int MapJournals(KyrBody* reference, KyrOrxJournalList* referenceJournal, KyrBody* result,
                          KyrOrxJournalList* resultJournal, const KyrListPtrKyrBody& inputs,
                          KyrOrxOutput& out);

  /// The status output.
  KyrOrxOutput& StatusOutput() const;

 private:
  /// Maps every result body in order onto the first reference body not mapped yet that maps,
  /// appending its index to `mapping`; writes the lines of each mapping and of a different or
  /// wrong order. A KyrError is turned into false with "** Exception thrown under
  /// BodiesMapping".
  bool DoBodyMapping(KyrBody* const* results, int count, std::vector<int>& mapping,
                     KyrOrxOutput& out, bool trace);
  /// Maps result journal k onto reference journal mapping[k], for every k.
  bool DoJournalMapping(KyrBody* const* results, KyrOrxJournalList* const* journals, int count,
                        const std::vector<int>& mapping, KyrOrxOutput& out);
  /// The bodies mapping of the two bodies (CreateBodiesMapping) run: whether it answers 0; null
  /// bodies are a null report and false.
  static bool BodiesAreMapped(KyrBody* reference, KyrBody* result, int mode);

  std::vector<KyrBody*> referenceBodies_;
  std::vector<KyrOrxJournalList*> referenceJournals_;
  bool differentOrderValid_ = true;
  bool invalidTolerated_ = false;
  bool checkValidity_ = true;
  KyrOrxOutput* statusOutput_ = nullptr;
};
