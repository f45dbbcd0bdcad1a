#pragma once

#include <string>

#include "KyrListTypes.h"

class KyrAutoBaseThreadContext;
class KyrOrxOutput;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrPersistentExtTopOperator;
class KyrRawCollint;

// The persistent-cell trace of the face-editing layer: one line when a persistent cell is
// created or destroyed, when a journal item turns persistent cells into others, and when a
// persistent cell is given a cell of a body as representation; and readers of the trace file
// that tell which cell represented a persistent cell and what its parents and children were.
//
// Settings, read once at load as decimal integers of the environment (unset: 0):
// "KyrtfoPersistentTrace_Activation" (the trace is on), "KyrtfoPersistentTrace_AllDim"
// (representations of every dimension, not only faces), "KyrtfoPersistentTrace_FileMode" (the
// trace goes to the trace file, open from the start to the end of each outermost persistent
// operator, instead of the standard trace output). The trace file is tfoptrace.txt in the debug
// temporary folder. Process-wide and unguarded.

/// Whether the trace is on.
bool IsPCellTraceMode();
/// Called by every persistent operator at its start: when no operator is traced, opens the
/// output and traces `op` (by its numeric identifier).
void KyrtfoPTraceStart(KyrPersistentExtTopOperator* op);
/// Called by every persistent operator at its end: when `op` is the traced one, closes the
/// trace file in file mode and traces no operator any more.
void KyrtfoPTraceEnd(KyrPersistentExtTopOperator* op);
/// Writes "--tfoPersistentTrace--PCellCreation : " and the tag of `cell`.
void KyrtfoPCellConstr(const KyrPersistentCell* cell);
/// Writes "--tfoPersistentTrace--PCellDestruction : " and the tag of `cell`.
void KyrtfoPCellDestr(const KyrPersistentCell* cell);
/// Writes "--tfoPersistentTrace--PCellJournal -Before- a-b -After- c-d" when both lists hold
/// cells (null entries are passed over with their separators).
void KyrtfoPCellJournalItem(const KyrListPtrKyrPersistentCell& before,
                            const KyrListPtrKyrPersistentCell& after);
/// Writes "--tfoPersistentTrace--PCell <tag> Rep <cell> In <body>[ Type <t>]" for each face of
/// `cells` (each cell with AllDim) and records the pair on the cell's debug attribute.
void KyrtfoPCellSetRep(const KyrPersistentCell* cell, const KyrPersistentBody* body,
                       const KyrListPtrKyrCell& cells, const KyrAutoBaseThreadContext* context,
                       const KyrRawCollint* types);
/// The persistent tag of the first cell that the trace file gives as representation of the
/// persistent cell `tag`; 0 when the trace is off, for tag 0, without file or match.
int KyrtfoPCellTraceGetCell(int tag);
/// Writes on `out` the framed history of the persistent cell `tag` read from the trace file:
/// its representation lines, then its parents and children.
void KyrtfoPCellTraceDumpHistory(int tag, KyrOrxOutput& out);

namespace KyrtfoPersistentTraceHooks {
/// Reads the three settings again (tests).
void Reload();
/// The trace file used from now on (empty: the debug temporary folder's); closes an open one
/// and traces no operator.
void SetFilePath(const std::string& path);
/// The trace file's path.
std::string GetFilePath();
}  // namespace KyrtfoPersistentTraceHooks
