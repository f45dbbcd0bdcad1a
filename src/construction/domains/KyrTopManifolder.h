#pragma once

#include "KyrTopMultiResultStreamed.h"

class KyrBody;
class KyrExtTopMultiResult;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopCheckJournal;
class KyrTopData;
struct KyrTopCheckJournalData;

/// The public manifolder: takes one body that holds full domains and gives as many manifold
/// result bodies as the separation needs, each with its journal. The work is its extension's;
/// this class owns the extension, runs it, and records and replays it as a streamed
/// multi-result operator. Made by KyrCreateTopManifolder.
///
/// Record: the multi-result input section, then a header block with the short "iVersion" (3);
/// the output is the multi-result output section, then a header block with the short
/// "Manif_OutputVersion" (3). The output version held by the operator (1 to 3, 3 at
/// construction; the loader gives the record's) says how a recorded output is read: below 3,
/// the old form (the common output section; from version 2 a header block with the long
/// "NbRefBodies" and the bodies "ResultBodies"; then one journal per body).
///
/// Errors: those of the extension's run; at replay, an old-form output validates with the lines
/// "This OrxReplay was recorded with an old level of stream." and "For a MeaningFull :
/// ValidateOutput, it should be re-recorded at a more recent level." first.
class KyrTopManifolder : public KyrTopMultiResultStreamed {
 public:
  /// The operator identifier, "KyrTopManifolder".
  static constexpr const char* kOperatorId = "KyrTopManifolder";
  /// The version of the input section this class writes.
  static constexpr short kInputVersion = 3;
  /// The newest output version.
  static constexpr short kOutputVersion = 3;

  /// A manifolder of `body` on `factory` with `data`, running `extension` (taken over; null: a
  /// plain multi-result extension, which gives no result).
  KyrTopManifolder(KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body,
                   KyrExtTopMultiResult* extension);
  ~KyrTopManifolder() override;

  /// The class's meta-class, made on first use over that of KyrTopMultiResultStreamed.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The class's meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// The body given at construction (not owned).
  KyrBody* GetInputBody() const { return inputBody_; }
  /// Sets the output version (1 to 3); another value is a null report and changes nothing.
  void SetOutputVersion(short version);
  /// The output version.
  short GetOutputVersion() const { return outputVersion_; }
  /// Sets the stream version the caller asks the manifolder to work at (stored as given).
  void SetOrxStreamVersion(short version) { orxStreamVersion_ = version; }
  /// The stream version last set; -1 until one is set.
  short GetOrxStreamVersion() const { return orxStreamVersion_; }
  /// The volume journalling of the extension (not zero: volumes take part in the result
  /// journals); without a manifolder extension a null report (and 0 for the getter).
  void SetVolumeJournalling(int value);
  int GetVolumeJournalling() const;
  /// Sets the two all-cells-journal flags (the extension's SetAllCellsJournalExpected does).
  void SetAllCellsJournalFlags() { allCellsJournalExpected_ = allCellsReported_ = true; }
  /// Whether a journal of every cell is expected, and whether every cell is to be reported.
  bool IsAllCellsJournalExpected() const { return allCellsJournalExpected_; }
  bool AreAllCellsReported() const { return allCellsReported_; }

  // KyrTopManifolder_Record.cpp

  /// The manifolder is recorded.
  bool IsRecordable() const override { return true; }
  /// Declares the input body as the copied input, then the common outputs, and marks the
  /// operator fully defined. No extension: a null report.
  void RequireDefinitionOfInputAndOutputObjects() override;
  /// The multi-result input section, then the header block with "iVersion".
  void WriteInput(KyrOrxStream& stream) override;
  /// Declares the results, writes the multi-result output section, then the header block with
  /// "Manif_OutputVersion". No extension: a null report and nothing written.
  void WriteTopOutput(KyrOrxStream& stream) override;
  /// The old-level lines when the output version is below 3, then the multi-result validation.
  bool ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) override;

 protected:
  /// Reads what follows the common output section in the form of the output version into the
  /// reference results, bodies and journals found and made in `factory`; in the current form
  /// `checkData` (may be null) receives the bodies as its declared outputs. Answers false, with
  /// a null report, for an output version or a recorded version out of range. A damaged record
  /// raises KyrOrxStreamError or the engine's internal error (a recorded result that is not a
  /// body).
  bool ReadManifolderOutput(KyrOrxStream& stream, KyrGeoFactory* factory,
                            KyrTopCheckJournalData* checkData = nullptr);
  /// The recorded output after the common reference is read in the form of the output version.
  bool ReadOutputSection(KyrOrxStream& stream, KyrGeoFactory* factory,
                         KyrTopCheckJournalData* checkData) override {
    return ReadManifolderOutput(stream, factory, checkData);
  }

 private:
  KyrBody* inputBody_ = nullptr;
  short outputVersion_ = kOutputVersion;
  short orxStreamVersion_ = -1;
  bool allCellsJournalExpected_ = false;
  bool allCellsReported_ = false;
};

/// Makes the manifolder of `body` on `factory` with `data`: its extension, then the public
/// operator around it. Any argument null: a null report and null. Under the dump switch
/// "KyrCreateTopManifolder" the body is then saved to a model dump (KyrVq_NOrx). The caller owns
/// the operator (Release).
KyrTopManifolder* KyrCreateTopManifolder(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrBody* body);
