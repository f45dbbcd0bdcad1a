#pragma once

#include "KyrTopOperator.h"

class KyrBody;
class KyrExtTopOperator;
class KyrGeoFactory;
class KyrOrxVirtualMetaClass;
class KyrTopData;
class KyrTopRelimitByVolumeContextForFastRun;

/// The relimitation of a body by a volume: cuts a body to relimit (lumps, shells, wires and
/// vertex domains) by the boundary of a solid and keeps the pieces that lie inside the solid,
/// outside it or on its boundary, as the selection type says (bit 1 inside, bit 2 outside, bit 4
/// on the boundary, bit 8 the compatible mode and, with bit 4, the boundary cells). The cut is
/// made once, on the first run; every run builds a fresh result and journal from the kept pieces
/// for the current selection type. Made by KyrCreateRelimitByVolume; the work is the extension's
/// (KyrTopRelimitByVolumeOrx).
class KyrTopRelimitByVolume : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  /// The same meta-class as StaticMetaClass.
  static const KyrOrxVirtualMetaClass* KyrTopRelimitByVolume_MetaClass();
  /// The same meta-class.
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Whether every run checks its journal.
  virtual bool GetCheckJournal() = 0;
  /// The selection type.
  virtual int GetSelectionType() = 0;
  /// Sets whether every run checks its journal.
  virtual void SetCheckJournal(bool check) = 0;
  /// Sets the selection type: 0..7, or 0..15 with the computation of boundary on; another value
  /// raises the engine internal error 0x2000d.
  virtual void SetSelectionType(int type) = 0;
  /// With `current` true the operator's current fast-run context (null when none); with false
  /// the relimitation's own context, made on the first call. The caller receives one reference.
  virtual KyrTopRelimitByVolumeContextForFastRun* GetTopRelimitByVolumeContextForFastRun(
      bool current) = 0;

 protected:
  /// The operator on `factory` with `data`, running `extension`, with the freeze mode On.
  KyrTopRelimitByVolume(KyrGeoFactory* factory, const KyrTopData* data,
                        KyrExtTopOperator* extension);
};

/// A relimitation of `bodyToRelimit` by `solid` on `factory` with `data`. Both bodies are
/// required and every domain of the solid must be a lump (engine internal error 0x2000d
/// otherwise). Under the debug key "KyrCreateRelimitByVolume" the inputs are saved. The caller
/// runs the operator and deletes it.
KyrTopRelimitByVolume* KyrCreateRelimitByVolume(KyrGeoFactory* factory, const KyrTopData* data,
                                                KyrBody* bodyToRelimit, KyrBody* solid);
