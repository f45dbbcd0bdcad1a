#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrOrxHashTable;
class KyrOrxJournal;
class KyrRawCollint;
class KyrRawCollKyrLONG32;

/// The platform's cell tracker: after an operator run, the images in an output body of a cell
/// of an input body and the sources in an input body of a cell of an output body. Output bodies
/// are registered with the journal of the run. Implementations are made by the topology library;
/// the code that made one (or asked an operator for one) deletes it.
class KyrOrxCellTracker {
 public:
  KyrOrxCellTracker(const KyrOrxCellTracker&) = delete;
  KyrOrxCellTracker& operator=(const KyrOrxCellTracker&) = delete;

  /// Registers `body` as an output body with the journal of the run (may be null).
  virtual void AddOutputBody(KyrBody* body, KyrOrxJournal* journal) = 0;
  virtual ~KyrOrxCellTracker() = default;
  /// The images in `outputBody` of `cell`, a cell of `inputBody`, into `result`; the two
  /// optional collections receive, parallel to the result, whether the journal gave an
  /// information (1/0) and its number (-1 for none). 0 or 0x80004005.
  virtual int GetImage(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody,
                       KyrListPtrKyrCell& result, KyrRawCollint* infoFlags = nullptr,
                       KyrRawCollKyrLONG32* infoNumbers = nullptr) = 0;
  /// The sources in `inputBody` of `cell`, a cell of `outputBody`; as GetImage otherwise.
  virtual int GetSource(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody,
                        KyrListPtrKyrCell& result, KyrRawCollint* infoFlags = nullptr,
                        KyrRawCollKyrLONG32* infoNumbers = nullptr) = 0;
  /// Whether results may have another dimension than the tracked cell (non-zero: yes).
  virtual void SetMultiDimensionTrack(unsigned char on) = 0;
  /// Inserts into the given tables (each may be null) the cells that the registered journals
  /// name on their input side and on their output side.
  virtual void GetReferencedCellsInJournal(KyrOrxHashTable* inputSide,
                                           KyrOrxHashTable* outputSide) = 0;

 protected:
  KyrOrxCellTracker() = default;
};
