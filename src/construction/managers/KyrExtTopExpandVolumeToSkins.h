#pragma once

#include "KyrExtTopOperator.h"

class KyrBody;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrSubdArrayIntersectionSkinP;
class KyrSubdArrayVolumeP;
class KyrSubdMultiVolume;
class KyrTopData;
class KyrVqBody;

/// The extension of the expansion of a volume to skins (KyrTopExpandVolumeToSkins): the volume
/// body to expand, the body of closed skins, the check-journal flag and the journal of the last
/// run (owned). Its run builds the result body in which the volume reaches the skins that lie
/// outside it.
class KyrExtTopExpandVolumeToSkins : public KyrExtTopOperator {
 public:
  /// An extension on `factory` and `data` for `volume` and `skins` (neither owned); the factory
  /// becomes the engine's current factory. The bodies may be null here (a record read back
  /// without inputs); the run requires both.
  KyrExtTopExpandVolumeToSkins(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* volume,
                               KyrBody* skins);
  /// Deletes the journal of the last run.
  ~KyrExtTopExpandVolumeToSkins() override;
  KyrExtTopExpandVolumeToSkins(const KyrExtTopExpandVolumeToSkins&) = delete;
  KyrExtTopExpandVolumeToSkins& operator=(const KyrExtTopExpandVolumeToSkins&) = delete;

  /// The expansion. Both bodies and the owning operator are required (the engine's internal
  /// error 0x2000d otherwise).
  int RunOperator() override;

  KyrBody* GetVolumicBody() const { return volume_; }
  KyrBody* GetSurfacicBody() const { return skins_; }
  /// True for the stored 1, false for -1; another value raises 0x2000d.
  bool GetCheckJournal() const;
  /// Stores 1 for true, -1 for false.
  void SetCheckJournal(bool check) { checkJournal_ = check ? 1 : -1; }
  /// The journal of the last run, null before one.
  KyrOrxJournalList* GetRunJournal() const { return runJournal_; }
  /// Inserts a copy of the journal of the last run into `journal` when both exist.
  void DuplicateJournalInto(KyrOrxJournalList* journal) const;

  /// The disconnection step of the run: the expand-volume operator of the 3D disconnection on
  /// `volumes` (operand 1) and `skins` (operand 2) fills `result` with the expanded volumes,
  /// `resultVolumes` (emptied first) with their engine volumes, and reports in `journal` each
  /// face it removed as deleted and each face it kept as kept. The operator takes
  /// `removedSkins` (the intersection skins to remove; may be null) and the pointer is cleared.
  /// A failure of the disconnect engine (KyrTopOpIntError) is flushed, two lines are written to
  /// the output, the volumes made are handed to the garbage collector and the array emptied,
  /// and "TopObInBoolIncompleteCut_ERR_4503" is thrown instead; another error goes on after the
  /// operator is deleted.
  /// The skin intersection of the run: intersects `volumes` and `skins`, duplicates the skins
  /// into the result body and positions them against the volumes; the skins that do not lie
  /// outside, or lie outside with a free boundary, join `kept`. Answers whether some skin lies
  /// outside the volumes.
  bool IntersectSkins(KyrSubdMultiVolume* volumes, KyrSubdMultiVolume* skins,
                      KyrSubdArrayIntersectionSkinP& kept, KyrOrxJournalList* journal);
  void Disconnect(KyrSubdMultiVolume* volumes, KyrSubdMultiVolume* skins, KyrVqBody* result,
                  KyrSubdArrayIntersectionSkinP*& removedSkins, KyrOrxJournalList* journal,
                  KyrSubdArrayVolumeP& resultVolumes);

 private:
  int checkJournal_ = -1;
  KyrBody* volume_ = nullptr;
  KyrBody* skins_ = nullptr;
  KyrOrxJournalList* runJournal_ = nullptr;
};
