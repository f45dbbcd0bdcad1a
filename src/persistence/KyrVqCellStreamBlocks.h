#pragma once

// The parts that the stream records of model edges and vertices (KyrVqEdge_Stream.cpp,
// KyrVqVertex_Stream.cpp) share around their lying-on and sharpness blocks: the reading of a
// lying-on block of a known count, and the writing of the blocks that the flag byte announces.

#include <cstdint>

#include "KyrError.h"
#include "KyrOrxIncrementalStreamGlobalData.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrVqLyingOnBlocks.h"

/// Reads the lying-on block of `count` objects of `cell` that a reader found: each object takes
/// more than one byte, so a count above the bytes left is damaged data, reported as
/// kCountOutOfRange naming `className` at the reader's `file` and `line`.
template <class Cell>
void KyrVqReadLyingOnBlock(Cell& cell, KyrOrxStream& stream, KyrOrxStreamImpl& impl, uint32_t count,
                           const char* className, const char* file, int line) {
  if (count == 0) return;
  if (count > impl.GetNumberOfBytesToRead())
    ::KyrThrow(KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, className), file, line);
  cell.UnStreamLyingOn(count, stream, 0);
}

/// Writes what the flag byte of `cell` announces (`lyingOn`, `sharpness`): from level 1013 the
/// cell only registers for the model-level blocks; below, the lying-on count and then the block
/// by `writeLyingOn`, then the sharpness block.
template <class Cell, class WriteLyingOn>
void KyrVqWriteFlaggedCellBlocks(Cell& cell, KyrOrxStream& stream, KyrOrxStreamImpl& impl,
                                 bool lyingOn, bool sharpness, uint32_t lyingOnCount,
                                 WriteLyingOn writeLyingOn) {
  if (impl.GetLevel() >= kKyrOrxStreamLevelModelBlocks) {
    if (lyingOn) KyrVqCellRegisterLyingOnSession(cell, stream);
    if (sharpness) cell.RegisterSharpnessData(stream);
  } else {
    if (lyingOn) {
      impl.WriteULong(lyingOnCount, "");
      writeLyingOn();
    }
    if (sharpness) cell.StreamSharpnessData(stream);
  }
}

/// In an incremental save, records `cell` with the stream's global data as a cell written while
/// not frozen.
template <class Cell>
void KyrVqAppendUnfrozenCell(Cell& cell, KyrOrxStreamImpl& impl) {
  if (KyrOrxIncrementalStreamGlobalData* global = impl.GetIncrementalStreamGlobalData();
      impl.IsIncrementalSave() && global && !cell.HasStateBits(KyrOrxObject::kFrozen1))
    global->AppendTopoNoFrozen(&cell);
}
