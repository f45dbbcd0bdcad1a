#pragma once

#include <cstdint>
#include <iosfwd>

#include "KyrListTypes.h"
#include "KyrString.h"
#include "KyrUnicodeString.h"

class KyrBody;
class KyrContextForFastRun;
class KyrExtOrxReplay;
class KyrGeoFactory;
class KyrOrxChainLinkManager;
class KyrOrxJournalList;
class KyrOrxOutput;
class KyrOrxStream;
class KyrSoftwareConfiguration;
class KyrTopData;
class KyrTopOperator;

/// The kind of a chain unit, streamed as a long. Type 0 is the unit of a dummy operator, whose
/// header also carries the operator identifier; the operators library numbers its other kinds.
enum KyrOrxUnitType : int32_t { KyrOrxUnitType_DummyOperator = 0 };

/// One recorded operator of an operator chain: a replayable copy of the operator, its
/// topological data and journal, its output body, a feature name, the objects it holds a use of
/// and the outcome and times of its last run. The concrete kinds (made by a chain
/// implementation) supply the type, the replacement of an input and the run of the operator.
///
/// Result codes: 0 success, kFailed (0x80004005) failure, kPending (0x8000000A) before any run,
/// kClosed (0x80070005) after destruction.
class KyrOrxUnit {
 public:
  static constexpr int kFailed = static_cast<int>(0x80004005u);
  static constexpr int kPending = static_cast<int>(0x8000000Au);
  static constexpr int kClosed = static_cast<int>(0x80070005u);
  /// The type code of a body among the linked objects and in a record.
  static constexpr unsigned kBodyTypeCode = 0x8000004;
  /// The version of the unit record written; a reader takes 1 and 2.
  static constexpr short kRecordVersion = 2;
  /// The longest feature name written or answered, in bytes.
  static constexpr int kMaxFeatureNameLength = 255;

  /// A unit on `factory` (not owned), with copies of `data` and `journal` (each may be null).
  KyrOrxUnit(KyrGeoFactory* factory, const KyrTopData* data, KyrOrxJournalList* journal);
  virtual ~KyrOrxUnit();
  KyrOrxUnit(const KyrOrxUnit&) = delete;
  KyrOrxUnit& operator=(const KyrOrxUnit&) = delete;

  // KyrOrxUnit.cpp: bookkeeping.
  int GetId() const { return id_; }
  /// Sets the identifier; a second setting is reported (null report) and done all the same.
  void SetId(int id);
  bool IsActive() const { return active_ == 1; }
  void SetActive() { active_ = 1; }
  void SetInactive() { active_ = 0; }
  KyrBody* GetOutput() const { return output_; }
  KyrGeoFactory* GetFactory() const { return factory_; }
  KyrOrxJournalList* GetJournal() const { return journal_; }
  KyrTopData* GetTopData() const { return topData_; }
  /// The first operator given to SetOperator (not owned).
  KyrTopOperator* GetRecordedOp() const { return operator_; }
  /// The replayable copy of the operator (owned; null when none).
  KyrExtOrxReplay* GetRecordedReplay() const { return recorded_; }
  int GetLastRunResult() const { return lastRunResult_; }
  int GetLastOutputCheckResult() const { return lastOutputCheckResult_; }
  unsigned GetCPU() const { return cpu_; }
  unsigned GetElapsed() const { return elapsed_; }
  void SetFeatureName(const char* name);
  /// The feature name cut to 255 bytes, in a shared static buffer of 256 bytes; `length` gets
  /// its byte length.
  const char* GetFeatureName(int& length) const;

  /// The topological operator of the recorded copy (null without copy or when not topological),
  /// moved to the unit's factory when it was made on another.
  KyrTopOperator* GetOperator() const;
  /// The input bodies of the recorded copy (asked to declare them first when it has not).
  void GetInputBodies(KyrListPtrKyrBody& bodies) const;
  /// Remembers `op` (the first time), and records a replayable copy of it.
  virtual void SetOperator(KyrTopOperator* op);
  /// Closes and releases the recorded copy.
  void CloseOperator();
  /// Replaces the copy of the topological data (null: none).
  void SetTopData(const KyrTopData* data);
  /// The output body of the operator's run and its journal (copied when the unit holds data).
  void SetOutput(KyrBody* body, KyrOrxJournalList* journal);

  virtual void Dump(KyrOrxOutput& out, int position, int mode);
  // KyrOrxUnit_Run.cpp
  virtual long Run(KyrOrxChainLinkManager* links, unsigned char flag);
  /// The unit kind; the base reports an impossible call and answers 0.
  virtual KyrOrxUnitType GetType();
  /// Appends the objects that the recorded copy refers to, then the output.
  virtual void GetLinkedGeometry(KyrListPtrKyrIOrxObject& objects);

  // KyrOrxUnit_Stream.cpp
  virtual void Stream(KyrOrxStream& stream);
  virtual void Unstream(KyrOrxStream& stream);
  /// Reads the unit header: the type and, for type 0, the dummy operator identifier.
  static void UnstreamHeader(KyrOrxStream& stream, KyrOrxUnitType& type, KyrString& identifier);

 protected:
  virtual void StreamHeader(KyrOrxStream& stream);
  /// Replaces `input` by `newInput` in the operator; the base reports an impossible call.
  virtual void UpdateOperatorWithNewEntry(KyrBody* input, KyrBody* newInput);
  /// Runs the operator; the base reports an impossible call and answers 0.
  virtual long RunOperator(unsigned char flag, KyrOrxChainLinkManager* links);

 public:
  /// Whether `newBody` maps onto `oldBody` at the factory resolution. True when either body is
  /// null or the unit has no factory: with nothing to compare against, the output stands.
  virtual bool ValidateOutput(KyrBody* oldBody, KyrBody* newBody);
  /// The platform output check of `replay` (the recorded copy when null); true for a warning or
  /// worse, false without replay object.
  virtual bool CheckOutput(KyrExtOrxReplay* replay);

 protected:
  // Linked geometry (use counts held by the unit).
  void AddLinkedGeometry(const KyrListPtrKyrIOrxObject& objects);
  void RemoveLinkedGeometry(const KyrListPtrKyrIOrxObject& objects);
  void SetLinkedGeometry(const KyrListPtrKyrIOrxObject& objects);
  void AddReferenceByUnit(KyrBody* body);
  void ReleaseReferenceByUnit(KyrBody* body);
  const KyrListPtrKyrIOrxObject& HeldLinkedGeometry() const { return linked_; }

  // KyrOrxUnit_Run.cpp: helpers of the unit kinds.
  KyrTopOperator* DuplicateMyOperator(KyrTopOperator* op, KyrExtOrxReplay*& duplicate);
  bool GetFastRunOperator(KyrTopOperator* op, KyrOrxChainLinkManager* links);
  void GetEdgesFromNewBody(KyrBody* oldBody, KyrBody* newBody, const KyrListPtrKyrEdge& edges,
                           KyrListPtrKyrEdge& newEdges);
  long InitializeFastRunContext(KyrContextForFastRun* context, KyrOrxChainLinkManager* links);

  /// The output body as it stands (the unit kinds set it during their run).
  void SetOutputBody(KyrBody* body) { output_ = body; }

 private:
  void SetJournal(KyrOrxJournalList* journal, KyrSoftwareConfiguration* configuration);
  void CleanLinkedGeometry();
  static bool IsBodyObject(KyrIOrxObject* object);

  int active_ = 1;
  KyrGeoFactory* factory_ = nullptr;
  KyrListPtrKyrIOrxObject linked_;
  KyrBody* output_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
  KyrTopData* topData_ = nullptr;
  KyrExtOrxReplay* recorded_ = nullptr;
  int id_ = 0;
  KyrUnicodeString featureName_;
  KyrTopOperator* operator_ = nullptr;
  int lastRunResult_ = kPending;
  int lastOutputCheckResult_ = kPending;
  unsigned cpu_ = 0;
  unsigned elapsed_ = 0;
};
