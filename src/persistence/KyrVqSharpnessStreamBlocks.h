#pragma once

// The frame of the sharpness blocks of model edges and vertices, shared by their writers and
// readers (KyrVqEdge_Stream.cpp, KyrVqVertex_Stream.cpp): the count "NbData", then, below
// level 1013, the records within a stream header. What a record holds is the cell's own.

#include <cstdint>
#include <functional>

class KyrOrxHashTable;
class KyrOrxObject;
class KyrOrxStream;
class KyrOrxStreamImpl;
struct KyrOrxSharpnessData;

/// Registers `cell` with the stream as a cell with sharpness data: the model-level block writes
/// its records once every record of the factory block is written.
void KyrVqRegisterSharpnessCell(KyrOrxStream& stream, KyrOrxObject* cell);

/// Writes the block of the main list `head`: the count of the records the stream keeps, then
/// each of them by `writeRecord` (given the stream level). Answers 0.
int KyrVqStreamSharpnessBlock(
    KyrOrxStream& stream, const KyrOrxSharpnessData* head,
    const std::function<void(KyrOrxStreamImpl&, const KyrOrxSharpnessData&, int)>& writeRecord);

/// What a cell gives the reader of its sharpness block.
struct KyrVqSharpnessBlockReading {
  const char* className = "";  // named by the damaged-count error
  const char* sourceFile = "";  // where the damaged-count error says it is raised: the cell's
  int sourceLine = 0;           // reader
  const char* tag1Name = "";   // the names of the two tags that open a record
  const char* tag2Name = "";
  unsigned boundedType = 0;    // the type the bounded objects of a record must have
  bool hasFactory = false;     // without a factory nothing is read past the count
  std::function<void()> registerCell;
  // Reads the fields of a record that follow its two tags (given the stream level).
  std::function<void(KyrOrxStreamImpl&, int)> readFields;
  // Makes the record of the objects read (null when the tag was 0 or the object not of the
  // type; the maker may put one for the other); null skips it, and with `stop` set the reading
  // stops.
  std::function<KyrOrxSharpnessData*(KyrOrxObject*&, KyrOrxObject*&, uint32_t, uint32_t, bool&)>
      makeRecord;
  // Links a record appended to the main list to its bounded objects (as the maker left them).
  std::function<void(KyrOrxSharpnessData*, KyrOrxObject*, KyrOrxObject*)> linkBounded;
};

/// Reads the block into the main list `head` (records appended in the stream's order). In a
/// transaction a record whose objects are not found yet is left unresolved; the cell registers
/// once none is. Answers the count of unresolved records.
int KyrVqUnStreamSharpnessBlock(KyrOrxStream& stream, KyrOrxSharpnessData*& head,
                                KyrOrxHashTable** table, unsigned char transaction,
                                const KyrVqSharpnessBlockReading& reading);
