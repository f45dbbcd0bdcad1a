#pragma once

class KyrOrxContainer;
class KyrOrxHashTable;
class KyrOrxObjectHashTable;
class KyrOrxStream;

// The model-level blocks written and read by the topology entry object (its virtual operations
// forward to these, and the stream reaches them without a registered implementation).

/// Writes the lying-on block of the registered `cells` (level 1013 and above).
void KyrOrxTopoVqMODELStreamLyingOnBlock(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                         KyrOrxStream& stream);
/// Reads the lying-on block of `nbCells` cells.
void KyrOrxTopoVqMODELUnStreamLyingOnBlock(KyrOrxContainer* root, KyrOrxStream& stream,
                                           unsigned int nbCells, unsigned char transaction);
/// Writes the sharpness block of the registered `cells` (level 1013 and above).
void KyrOrxTopoVqMODELStreamSharpnessBlock(KyrOrxContainer* root, KyrOrxObjectHashTable* cells,
                                           KyrOrxStream& stream);
/// Reads the sharpness block of `nbCells` cells; `positions` is the table of read positions.
void KyrOrxTopoVqMODELUnStreamSharpnessBlock(KyrOrxContainer* root, KyrOrxHashTable** positions,
                                             KyrOrxStream& stream, unsigned int nbCells,
                                             unsigned char transaction);
