#pragma once

#include "KyrListTypes.h"
#include "KyrTopOperator.h"

class KyrBody;
class KyrCell;
class KyrGeoFactory;
class KyrOrxJournalList;
class KyrOrxOperator;
class KyrOrxStream;
class KyrOrxVirtualMetaClass;
class KyrRawCollint;
class KyrTopData;

/// The multi-trim of wires: every wire of a set of wire bodies is cut where it meets the other
/// wires and the cutting bodies (shells or isolated points), then split into pieces; the caller
/// chooses the pieces to keep (SelectPiece) and takes the result, the kept pieces joined into
/// wires of the input body. Freeze mode 1. Made by KyrCreateWireMultiTrim; the work is
/// KyrTopWireMultiTrimOrx's. Wires are numbered from 1 in the order of the wire bodies.
class KyrTopWireMultiTrim : public KyrTopOperator {
 public:
  /// The class's meta-class, made on first use over that of KyrTopOperator and kept.
  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  /// Chooses the piece `piece` (from 1) of the wire of `wireBody`: both its extremities are
  /// marked kept.
  virtual void SelectPiece(int piece, KyrBody* wireBody) = 0;
  /// A new body holding every wire.
  virtual KyrBody* GetAllWiresBody() = 0;
  /// The number of cut points of the wire of `a` that lie on the wire of `b`.
  virtual int GetNbContactVertices(KyrBody* a, KyrBody* b) = 0;
  /// The number (from 1) of the piece of the wire of `wireBody` that holds `cell`, 0 when none.
  virtual int GetPieceNumber(KyrCell* cell, KyrBody* wireBody) = 0;
  /// Appends to `pieces` one body per piece of the wire of `wireBody`.
  virtual void GetPieces(KyrBody* wireBody, KyrListPtrKyrBody& pieces) = 0;
  /// Transfers the operator's journal about `output` into `journal` (empty).
  virtual void ReportJournal(KyrBody* input, KyrBody* output, KyrOrxJournalList& journal) = 0;
  /// The bodies that cut the wires besides the wires themselves.
  virtual void SetCuttingBodies(KyrListPtrKyrBody* bodies) = 0;
  /// The number of cutting-point records of wire `wire`.
  virtual int GetNbCuttingPoints(int wire) = 0;
  /// Adds, for wire `wire`, one record per position of the lists: the number of the cutting
  /// body and the body made for the point.
  virtual void AddCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) = 0;
  /// Lists the records of wire `wire` that have a number above 0 and a body.
  virtual void GetCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) = 0;
  /// First result flag: false when a result wire came back with status 0.
  virtual bool IsResultFlagA() = 0;
  /// Second result flag: false when a result wire came back with status 1.
  virtual bool IsResultFlagB() = 0;

 protected:
  KyrTopWireMultiTrim(KyrGeoFactory* factory, const KyrTopData* data, KyrExtTopOperator* extension);
};

/// A multi-trim of the wires of `wireBodies` on `factory` with `data`; the result is built in
/// `input` (may be null: the run makes a body). The factory, the data and a non-empty list of
/// bodies of this library holding only wires are required (engine internal error 0x2000d); a
/// body of more than one wire raises "TopObInBoolImpossibleMultiTrim_ERR_4517". Each wire is
/// marked done. The caller runs the operator and deletes it.
KyrTopWireMultiTrim* KyrCreateWireMultiTrim(KyrGeoFactory* factory, KyrTopData* data,
                                            KyrBody* input, KyrListPtrKyrBody* wireBodies);

/// The replay loader of the multi-trim: the operator rebuilt from its record, null on refusal.
KyrOrxOperator* KyrLoadTopWireMultiTrim(KyrOrxStream& stream);
