#pragma once

#include "KyrCheckDiagnosis.h"
#include "KyrUnicodeString.h"

class KyrIOrxObject;
class KyrOrxObject;
class KyrVqTopology;

/// The record of a check diagnosis: its data, its record stream, its validation against a
/// reference, its equality and its dump. The interface-side classes hold one by value and
/// forward to it.
///
/// Record stream (WriteOutput, in one stream header): "iVersion" (short, 1),
/// "CheckedTopoDefined", "CheckedTopo", "MessageId" (short), "SpecificMessage" (a long byte count
/// followed by the bytes), "MustDump", "MustThrow", "AssociatedObjectDefined",
/// "AssociatedObject", "Type" (short, the record's own GetType), "IsInvalid" (the record's own),
/// "AssociatedCrvParamDefined", "AssociatedSurParamDefined", "AssociatedCrvParam" (a double),
/// "AssociatedSurParam" (two doubles, u then v). An object reference is written as a list of
/// one linked object of the stream's open factory block; an absent one is not written.
///
/// Errors: impossible states (mismatched data types, missing objects in a reference record) go to
/// the null report and the work goes on without them.
class KyrCheckDiagnosis_Embed {
 public:
  /// A record on the associated object `associated` (its public interface, may be null) with
  /// the two flags, the message identifier and the specific message (null: empty); no checked
  /// topology and data type 0.
  KyrCheckDiagnosis_Embed(KyrIOrxObject* associated, unsigned char mustThrow,
                          unsigned char mustDump, KyrCheckDiagnosis::MessageId id,
                          const char* specificMessage);
  virtual ~KyrCheckDiagnosis_Embed();
  KyrCheckDiagnosis_Embed(const KyrCheckDiagnosis_Embed&) = delete;
  KyrCheckDiagnosis_Embed& operator=(const KyrCheckDiagnosis_Embed&) = delete;

  /// The checked topology's public interface, null when none.
  KyrTopology* GetCheckedTopo() const;
  /// Stores the implementation of `topology` (null for null or a topology of another library).
  void SetCheckedTopo(KyrTopology* topology);
  /// The checked topology's implementation.
  KyrVqTopology* GetCheckedTopoImpl() const { return checkedTopo_; }
  KyrCheckDiagnosis::MessageId GetMessageId() const { return messageId_; }
  void SetMessageId(KyrCheckDiagnosis::MessageId id) { messageId_ = id; }
  /// The fixed text of the message identifier, null for -1 and outside the table.
  const char* GetMessage() const;
  const char* GetSpecificMessage() const { return specificMessage_.CastToCharPtr(); }
  void SetSpecificMessage(const char* text);
  unsigned char MustDump() const { return mustDump_; }
  void SetMustDump(unsigned char on) { mustDump_ = on; }
  unsigned char MustThrow() const { return mustThrow_; }
  void SetMustThrow(unsigned char on) { mustThrow_ = on; }
  void* GetAssociatedData() const { return associatedData_; }
  /// Frees the current data; then, for a non-null `data`, keeps a copy of the curve parameter
  /// (data type 11) or surface parameter (data type 12) it designates. A record type other than
  /// the data type, or another data type, goes to the null report (no data kept for the latter).
  void SetAssociatedData(void* data);
  unsigned GetDataType() const { return dataType_; }
  void UpdateCheckDiagnosisType(unsigned type) { dataType_ = type; }
  /// The stored modeler object of the associated object.
  KyrOrxObject* GetAssociatedObjectPtr() const { return associatedObject_; }

  /// Writes the record; the associated object only when `withAssociatedObject` is set.
  virtual void WriteOutput(KyrOrxStream& stream, unsigned char withAssociatedObject);
  /// The same with the associated object.
  virtual void WriteOutput(KyrOrxStream& stream);
  /// Reads a record written by WriteOutput; the version read is appended to `versions`. Answers
  /// 0 at once for a version other than 1, else 1.
  virtual unsigned char ReadReferenceOutput(KyrOrxStream& stream, KyrRawCollint& versions);
  /// Whether this record matches `reference`: same checked topology tag, message identifier,
  /// specific message, associated object (when `withGeometry`) and parameter. Never throws.
  virtual unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                                       KyrSoftwareConfiguration* configuration,
                                       unsigned char withGeometry, const KyrRawCollint& versions);
  /// The same with the geometry compared.
  virtual unsigned char ValidateOutput(const KyrCheckDiagnosis* reference,
                                       KyrSoftwareConfiguration* configuration,
                                       const KyrRawCollint& versions);
  /// The associated object's public interface, null when none.
  virtual KyrIOrxObject* GetAssociatedObject() const;
  /// Writes "<class>[<tag>] : " for the checked topology and for the associated object, the
  /// message text on its own line, then the specific message indented by the last prefix.
  virtual void Dump(KyrOrxOutput& out) const;
  virtual const char* ClassName() const;
  virtual unsigned GetType() const;
  virtual unsigned char IsATypeOf(unsigned type) const;
  virtual unsigned char IsInvalid() const;
  /// Same type, associated object, message identifier, checked topology, flags and IsInvalid.
  virtual unsigned char operator==(const KyrCheckDiagnosis& other) const;

  /// Maps an object read from a reference record into the scaled factory of the current test
  /// scenario (the object itself when nothing is scaled). A null object goes to the null report
  /// and gives null; an error of the scale manager is thrown.
  static KyrIOrxObject* ScaleGeometry(KyrIOrxObject* geometry);

  /// The tag by which a diagnosis's validation pairs `object` with a reference's: the
  /// persistent tag an object read from a record keeps, else the factory tag that a record
  /// writes it with (a live object has no persistent tag until it is read); 0 for null.
  static int StreamTagOf(const KyrOrxObject* object);

  /// The fixed texts of the message identifiers 0 to 33.
  static const char* const _ErrorMessages[34];

 protected:
  /// Whether the own associated object `own` matches the reference's `reference`.
  unsigned char ValidateAssociatedGeometry(KyrIOrxObject* own, KyrIOrxObject* reference,
                                           KyrSoftwareConfiguration* configuration) const;
  /// Frees the associated data.
  void iCleanupAssociatedData();
  /// Writes an object reference as a list of one linked object.
  static void WriteObjectReference(KyrOrxStream& stream, KyrIOrxObject* object, const char* label);
  /// Reads an object reference written by WriteObjectReference (null when none).
  static KyrIOrxObject* ReadObjectReference(KyrOrxStream& stream, const char* label);

 private:
  KyrVqTopology* checkedTopo_ = nullptr;
  KyrOrxObject* associatedObject_ = nullptr;
  KyrCheckDiagnosis::MessageId messageId_ = KyrCheckDiagnosis::kNoMessage;
  KyrUnicodeString specificMessage_;
  unsigned char mustDump_ = 0;
  unsigned char mustThrow_ = 0;
  void* associatedData_ = nullptr;
  unsigned dataType_ = 0;
};
