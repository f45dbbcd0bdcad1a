#pragma once

#include "KyrIPGMTopOperator.h"
#include "KyrRawColl.h"

class KyrCell;

/// The interface of the multiple trim of wires (identifier "IID_KyrIPGMTopWireMultiTrim").
class KyrIPGMTopWireMultiTrim : public KyrIPGMTopOperator {
 public:
  /// Selects a piece of a wire body.
  virtual void SelectPiece(int piece, KyrBody* wireBody) = 0;
  /// The body of all wires.
  virtual KyrBody* GetAllWiresBody() = 0;
  /// The number of contact vertices of two bodies.
  virtual int GetNbContactVertices(KyrBody* a, KyrBody* b) = 0;
  /// The number of the piece of a cell.
  virtual int GetPieceNumber(KyrCell* cell, KyrBody* wireBody) = 0;
  /// Fills the pieces of a wire body.
  virtual void GetPieces(KyrBody* wireBody, KyrListPtrKyrBody& pieces) = 0;
  /// Reports the journal of an input onto an output.
  virtual void ReportJournal(KyrBody* input, KyrBody* output, KyrOrxJournalList& journal) = 0;
  /// Sets the cutting bodies.
  virtual void SetCuttingBodies(KyrListPtrKyrBody* bodies) = 0;
  /// The number of cutting points of a wire.
  virtual int GetNbCuttingPoints(int wire) = 0;
  /// Adds cutting points to a wire.
  virtual void AddCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) = 0;
  /// Reads the cutting points of a wire.
  virtual void GetCuttingPoints(int wire, KyrRawCollint* numbers, KyrListPtrKyrBody* points) = 0;
  /// The first result flag.
  virtual bool IsResultFlagA() = 0;
  /// The second result flag.
  virtual bool IsResultFlagB() = 0;
};
