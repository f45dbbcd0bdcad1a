#pragma once

class KyrIOrxObject;
class KyrOrxOutput;
class KyrOrxStream;
class KyrRawCollint;
class KyrSoftwareConfiguration;
class KyrTopology;

/// The public interface of a check diagnosis: the report of one defect found by a check (the
/// topology being checked, the object at fault, a message identifier with its fixed text, a free
/// specific message, whether it must be dumped or must stop the check, and an optional curve or
/// surface parameter that locates it). The library implements it; the operations are listed in
/// their slot order.
///
/// The associated object is the public interface of the modeler object at fault (a topology,
/// a point, a curve or a surface of the platform), null when none.
class KyrCheckDiagnosis {
 public:
  /// Message identifiers; -1 means no message.
  enum MessageId : int { kNoMessage = -1, kLastMessage = 33 };
  /// Type identifiers of the diagnosis kinds (1 plain, 2 to 4 intersections, 5 vertex
  /// decomposition, 6 invalid topological data, 8 inaccurate topology, 9 inaccurate geometry,
  /// 11 to 13 typed, 16 invalid data structure).
  enum KyrCheckDiagnosisTypeId : unsigned { kNoType = 0 };

  KyrCheckDiagnosis();
  virtual ~KyrCheckDiagnosis();
  KyrCheckDiagnosis(const KyrCheckDiagnosis&) = delete;
  KyrCheckDiagnosis& operator=(const KyrCheckDiagnosis&) = delete;

  /// The topology being checked when the defect was found, or null.
  virtual KyrTopology* GetCheckedTopo() const = 0;
  /// Sets the checked topology (null for none).
  virtual void SetCheckedTopo(KyrTopology* topology) = 0;
  /// The message identifier.
  virtual MessageId GetMessageId() const = 0;
  virtual void SetMessageId(MessageId id) = 0;
  /// The fixed text of the message identifier, null for -1 or an identifier without text.
  virtual const char* GetMessage() const = 0;
  /// The free text, never null (empty when none).
  virtual const char* GetSpecificMessage() const = 0;
  /// Replaces the free text by a copy of `text` (null: empty).
  virtual void SetSpecificMessage(const char* text) = 0;
  virtual unsigned char MustDump() const = 0;
  virtual void SetMustDump(unsigned char on) = 0;
  virtual unsigned char MustThrow() const = 0;
  virtual void SetMustThrow(unsigned char on) = 0;
  /// The associated parameter (a curve or surface parameter), or null.
  virtual void* GetAssociatedData() const = 0;
  /// Replaces the associated parameter by a copy of what `data` designates (see the library's
  /// record class for what is kept).
  virtual void SetAssociatedData(void* data) = 0;
  /// Sets the data type that says how the associated parameter is read.
  virtual void UpdateCheckDiagnosisType(KyrCheckDiagnosisTypeId type) = 0;
  /// Writes the diagnosis record with its associated object.
  virtual void WriteOutput(KyrOrxStream& stream) = 0;
  /// Reads a diagnosis record into this object; the versions read are appended to `versions`.
  /// Answers 1 when the record was read.
  virtual unsigned char ReadReferenceOutput(KyrOrxStream& stream, KyrRawCollint& versions) = 0;
  /// Whether this diagnosis matches the reference `reference` (never throws).
  virtual unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrRawCollint& versions) = 0;
  /// The object at fault (its public interface), or null.
  virtual KyrIOrxObject* GetAssociatedObject() const = 0;
  /// Writes the diagnosis to `out`.
  virtual void Dump(KyrOrxOutput& out) const = 0;
  virtual const char* ClassName() const = 0;
  /// The kind's type identifier.
  virtual unsigned GetType() const = 0;
  /// Whether the diagnosis is of the type `type` (always for 1).
  virtual unsigned char IsATypeOf(unsigned type) const = 0;
  /// Whether the defect makes the checked object invalid.
  virtual unsigned char IsInvalid() const = 0;
  virtual unsigned char operator==(const KyrCheckDiagnosis& other) const = 0;
};
