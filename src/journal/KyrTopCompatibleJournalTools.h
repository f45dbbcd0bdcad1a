#pragma once

#include "KyrListTypes.h"

class KyrOrxJournalList;

/// Journal services of a multi-operand compatible operation.

/// Merges `journals` into `target`: a deletion is kept (reported alone, without information)
/// only when every journal deletes the object; every active item that is no deletion is reported
/// with a copy of its information. The journals are read through flattened copies.
void ConcatenateWithoutNonCommonDelete(const KyrListPtrKyrOrxJournal& journals,
                                       KyrOrxJournalList* target);
/// Copies into `target` every item of `source` that is no deletion, active or not, the items of
/// each journal from its last child to its first. A null argument is a null report.
void SuppressDeleteInJournal(KyrOrxJournalList* source, KyrOrxJournalList* target);
/// Changes nothing: one null report on every call (offered under this name to other libraries).
void SuppressNonCommonDelete(const KyrListPtrKyrBody& first, const KyrListPtrKyrBody& second,
                             const KyrListPtrKyrOrxJournal& journals);
