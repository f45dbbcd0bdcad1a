#pragma once

// Private helpers of the making of output persistent bodies: cells among journal objects,
// journal copies to read, and the orientation of a face in its shell.

#include <functional>

#include "KyrListTypes.h"

class KyrBody;
class KyrCell;
class KyrCellHashTable;
class KyrIOrxObject;
class KyrOrxJournalList;
class KyrSoftwareConfiguration;

/// Raises the face-editing layer's invalid-internal-data error at the calling line.
#define KYR_INVALID_DATA() KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__))

namespace KyrPersistentOutputBodyMakerTools {

/// The registry kind of the output persistent bodies an infrastructure makes.
constexpr int kCreatedKind = 3;
/// The failure answer of the operations in the manner of result handles.
constexpr int kFailure = static_cast<int>(0x80004005);

/// The cells among `objects`, in order (other objects left out).
KyrListPtrKyrCell CellsOf(const KyrListPtrKyrIOrxObject& objects);
/// `cells` as journal objects.
KyrListPtrKyrIOrxObject ObjectsOf(const KyrListPtrKyrCell& cells);
/// The cells of `table` in table order.
KyrListPtrKyrCell ToList(const KyrCellHashTable& table);
/// A new journal (the caller's) on `configuration` to read: a copy of `journal` (an empty one
/// for null) with its informations, or without those of its modification items.
KyrOrxJournalList* CopyToRead(KyrOrxJournalList* journal, bool keepInfos,
                              KyrSoftwareConfiguration* configuration);
/// Composes the chains of `journal` in place, so that its items go from the operator's input
/// cells to the cells it made: an operator may report an input cell modified into a working
/// cell, then that working cell subdivided, absorbed or modified into result cells. Each first
/// object of a creation, modification, subdivision or absorption that another such item
/// produces, and that `isInput` does not accept, is replaced by that item's first objects (their
/// own producers followed in turn). The composed item's kind is the strongest met along its
/// chain: a creation makes it a creation, else an absorption or subdivision turns a modification
/// into one; a modification or subdivision left with several first objects becomes an
/// absorption of each of its results (a new absorption item for each result past the first).
/// Items whose objects are not replaced are left as they are; `journal` is compacted first.
void ComposeJournalChains(KyrOrxJournalList* journal,
                          const std::function<bool(KyrIOrxObject*)>& isInput);
/// The orientation of the face `face` in its shell of `body`; 1 when the shell query fails or
/// gives none.
int OrientationInShell(KyrBody* body, KyrCell* face);
/// Whether the highest dimension of `body`'s cells is 3 with every domain of that dimension.
bool AllDomainsVolumic(KyrBody* body);

}  // namespace KyrPersistentOutputBodyMakerTools
