#pragma once

#include "KyrListTypes.h"

class KyrAutoBaseThreadContext;
class KyrPersistentBody;
class KyrPersistentCell;
class KyrRawCollint;

// The face-editing persistent trace: lines about the life of persistent cells, written on the
// trace output while the trace is on. It is on when the environment variable
// "KyrtfoPersistentTrace" reads as a non-zero integer at its first use.

/// Writes "--tfoPersistentTrace--PCellCreation : ", the tag of `cell` and a line end.
void KyrtfoPCellConstr(const KyrPersistentCell* cell);
/// Writes "--tfoPersistentTrace--PCellDestruction : ", the tag of `cell` and a line end.
void KyrtfoPCellDestr(const KyrPersistentCell* cell);
/// Records a representation being set: "--tfoPersistentTrace--PCellSetRep : ", the tags of
/// the persistent cell and the persistent body, and the number of cells.
void KyrtfoPCellSetRep(const KyrPersistentCell* cell, const KyrPersistentBody* body,
                       const KyrListPtrKyrCell& cells, const KyrAutoBaseThreadContext* context,
                       const KyrRawCollint* types);

/// The trace hook of every new journal item: "--tfoPersistentTrace--PCellJournalItem : " and
/// the numbers of parents and children.
void KyrtfoPCellJournalItem(const KyrListPtrKyrPersistentCell& parents,
                            const KyrListPtrKyrPersistentCell& children);

namespace KyrtfoPersistentTraceHooks {
/// Forces the trace on (1) or off (0); -1 goes back to the environment variable.
void Force(int on);
}  // namespace KyrtfoPersistentTraceHooks
