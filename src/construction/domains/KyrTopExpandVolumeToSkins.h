#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopExpandVolumeToSkins;
class KyrGeoFactory;
class KyrOrxOutput;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrTopData;

/// The expansion of a volume to skins between two bodies, a volumic body and a surfacic body of
/// closed skins: the result is the volume grown up to the skins that lie outside it. Freeze mode
/// 1; the work is done by the extension (KyrExtTopExpandVolumeToSkins). Made by
/// KyrCreateExpandVolumeToSkins; recorded for replay and loaded by KyrLoadTopExpandVolumeToSkins
/// (also under the name KyrLoadTopSpreadVolume).
class KyrTopExpandVolumeToSkins : public KyrTopOperator {
 public:
  ~KyrTopExpandVolumeToSkins() override;

  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Whether the run's journal is checked.
  virtual void SetCheckJournal(bool check) = 0;

  /// The number of calls of GetResult without journal (0 at creation).
  int GetResultCalls() const { return resultCalls_; }

 protected:
  KyrTopExpandVolumeToSkins(KyrGeoFactory* factory, const KyrTopData& data,
                            KyrExtTopOperator* extension);

  int resultCalls_ = 0;
};

/// The expansion made by KyrCreateExpandVolumeToSkins.
class KyrTopExpandVolumeToSkinsImpl : public KyrTopExpandVolumeToSkins {
 public:
  /// The operator identifier.
  static constexpr const char* kOperatorId = "TopExpandVolumeToSkins";

  KyrTopExpandVolumeToSkinsImpl(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* volume,
                                KyrBody* skins);
  ~KyrTopExpandVolumeToSkinsImpl() override;

  const char* GetOperatorId() const override { return kOperatorId; }
  /// The base dump, then "ExpandVolumeToSkins between two bodies operator" and the tags of the
  /// two bodies ("NULL" for a missing one); without extension "Operator not fully defined !!".
  void Dump(KyrOrxOutput& out) override;
  /// The common section, then a header with the short "iVersion" 1 and the boolean
  /// "CheckJournal" (false without extension).
  void WriteInput(KyrOrxStream& stream) override;
  bool IsRecordable() const override { return true; }
  /// Counts the call and answers the result; the first call inserts a copy of the run's journal
  /// into the operator's journal.
  KyrBody* GetResult() override;
  /// Answers the result; with a result, an operator journal and `journal`, inserts a copy of the
  /// operator's journal into `journal`.
  KyrBody* GetResult(KyrOrxJournalList*& journal) override;
  /// The volumic body as the body to rework (33), the surfacic body as a tool (32), then the
  /// base declaration.
  void RequireDefinitionOfInputAndOutputObjects() override;
  void SetCheckJournal(bool check) override;

  /// The extension, null when the operator has none of its class.
  KyrExtTopExpandVolumeToSkins* GetExpandExtension() const;
};

/// An expansion of `volume` to `skins` on `factory` with `data`. The caller owns the operator
/// (Release).
KyrTopExpandVolumeToSkins* KyrCreateExpandVolumeToSkins(KyrGeoFactory* factory,
                                                        const KyrTopData& data, KyrBody* volume,
                                                        KyrBody* skins);

/// The replay loader of the expansion: the operator of the record, null on refusal (a version
/// other than 1, no factory).
KyrOrxOperator* KyrLoadTopExpandVolumeToSkins(KyrOrxStream& stream);
/// The same loader under its second name.
KyrOrxOperator* KyrLoadTopSpreadVolume(KyrOrxStream& stream);
