#pragma once

#include "KyrListTypes.h"
#include "KyrTopMultiResultStreamed.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// The library's compatible-fusion operator of bodies: its run cuts the bodies by each other
/// into pieces that lie in one body only or in both, and fuses them into one body without
/// merging their shells; it presents the fused bodies as its results, each with its journal.
/// The work is KyrTopCompatibleOrx's; the extension (KyrExtTopCompatible) hands the platform's
/// run driver to it.
class KyrTopCompatible : public KyrTopMultiResultStreamed {
 public:
  /// Sets the suppress mode (1: a body whose fusion fails is put aside instead of failing the
  /// operator). A value other than 0 or 1 is a null report and is stored all the same.
  virtual void SetSuppressMode(int mode) = 0;
  /// The suppress mode; a stored value of 2 or more is a null report and answered as it is.
  virtual int GetSuppressMode() = 0;
  /// Sets the imprint follow-up mode (new internal edges imprinted in the journals).
  virtual void SetImprintFollowUpMode(bool on) = 0;
  /// The imprint follow-up mode.
  virtual bool GetImprintFollowUpMode() = 0;
  /// Sets the volume journalling.
  virtual void SetVolumeJournalMode(bool on) = 0;
  /// The volume journalling.
  virtual bool GetVolumeJournalMode() = 0;
  /// Chooses the multi-result format of the replay's output record.
  virtual void SetMultiResultStreamed(bool on) = 0;

  /// The fusion's work, called by the extension inside the platform's run: 1 when done (or
  /// already done by an earlier run), 0 when it failed without an error (a null report).
  virtual int RunOperator() = 0;

 protected:
  /// The public part on `factory` with `data`: makes the KyrExtTopCompatible extension, in
  /// multi-result mode, with the body freeze mode On.
  KyrTopCompatible(KyrGeoFactory* factory, const KyrTopData* data);
};

/// The compatible fusion of `first` and `second` (KyrCreateCompatible_Kernel with the two
/// bodies, non-manifold 0, complete journal 0): the caller runs it, takes its result and
/// deletes it. Errors and null answers are the kernel's.
KyrTopCompatible* KyrCreateCompatibleForOrx(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* first, KyrBody* second);
/// The same on the list `bodies`.
KyrTopCompatible* KyrCreateCompatibleForOrx(KyrGeoFactory* factory, KyrTopData* data,
                                            const KyrListPtrKyrBody& bodies);
/// The compatible fusion of `first` and `second` with the non-manifold results authorised and
/// the complete journal asked from the level KyrOrxVersionLevel_Compatible_Journal (general
/// level) on. Null data: a null report and null.
KyrTopCompatible* KyrCreateCompatibleForWuz(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* first, KyrBody* second);
/// The same on the list `bodies`.
KyrTopCompatible* KyrCreateCompatibleForWuz(KyrGeoFactory* factory, KyrTopData* data,
                                            const KyrListPtrKyrBody& bodies);
/// The compatible fusion of `first` and `second` with the non-manifold results authorised.
KyrTopCompatible* KyrCreateCompatibleFull(KyrGeoFactory* factory, KyrTopData* data,
                                          KyrBody* first, KyrBody* second);
/// Makes a KyrTopCompatibleOrx of `bodies` on `factory` with `data`; `nonManifold` 1 authorises
/// non-manifold results, `completeJournal` 1 asks for complete journals. A null factory, data
/// or list, or an empty list: a null report and null. A null body, or a body of another
/// container than the factory: KyrTopOpInError "TopOpIntInvalidInput" ("KyrTopologicalOperators").
/// Under the dump switch "KyrCreateCompatible" every body is saved to a model dump.
KyrTopCompatible* KyrCreateCompatible_Kernel(KyrGeoFactory* factory, KyrTopData* data,
                                             const KyrListPtrKyrBody& bodies,
                                             unsigned char nonManifold,
                                             unsigned char completeJournal);
