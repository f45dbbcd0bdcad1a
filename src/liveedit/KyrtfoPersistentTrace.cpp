/*
 * Writes one line on the trace output for each persistent-cell or journal event reported to it.
 * Every hook first asks the same switch, where a forced value wins over the environment.
 */
#include "KyrtfoPersistentTrace.h"

#include <cstdlib>

#include "KyrEnvironment.h"
#include "KyrListPtrOf.h"
#include "KyrOrxOutput.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCell.h"

namespace {
// Any negative value leaves the choice to the environment, and any positive one, not just 1, turns
// the trace on.
int gForced = -1;

bool IsOn() {
  if (gForced >= 0) return gForced != 0;
  // Initialised once, at the first call that finds nothing forced; later changes of the variable
  // have no effect. Text that does not begin with a number, such as "yes", reads as 0 and leaves
  // the trace off.
  static const bool fromEnvironment = [] {
    const char* text = KyrGetEnv("KyrtfoPersistentTrace");
    return text && std::atoi(text) != 0;
  }();
  return fromEnvironment;
}

void Line(const char* what, const KyrPersistentCell* cell) {
  if (!IsOn() || !cell) return;
  KyrOrxOutput::GetOut() << "--tfoPersistentTrace--" << what << " : " << cell->GetTag() << "\n";
}
}  // namespace

void KyrtfoPCellConstr(const KyrPersistentCell* cell) { Line("PCellCreation", cell); }

void KyrtfoPCellDestr(const KyrPersistentCell* cell) { Line("PCellDestruction", cell); }

void KyrtfoPCellSetRep(const KyrPersistentCell* cell, const KyrPersistentBody* body,
                       const KyrListPtrKyrCell& cells, const KyrAutoBaseThreadContext*,
                       const KyrRawCollint*) {
  // A null cell drops the line, whereas a null body is still traced, with tag 0.
  if (!IsOn() || !cell) return;
  KyrOrxOutput::GetOut() << "--tfoPersistentTrace--PCellSetRep : " << cell->GetTag() << " "
                         << (body ? body->GetTag() : 0u) << " " << cells.Size() << "\n";
}

void KyrtfoPCellJournalItem(const KyrListPtrKyrPersistentCell& parents,
                            const KyrListPtrKyrPersistentCell& children) {
  if (!IsOn()) return;
  KyrOrxOutput::GetOut() << "--tfoPersistentTrace--PCellJournalItem : " << parents.Size() << " "
                         << children.Size() << "\n";
}

namespace KyrtfoPersistentTraceHooks {
void Force(int on) { gForced = on; }
}  // namespace KyrtfoPersistentTraceHooks
