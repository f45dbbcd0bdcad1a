#pragma once

#include "KyrListTypes.h"

class KyrOrxJournalList;
class KyrSoftwareConfiguration;
class KyrVqBody;

/// The rewriting of the journals of a trimmed build (KyrSubdTrimmedBuildJournal.cpp), run in
/// this order once the trimmed and intermediate bodies exist. `configuration` is that of the
/// journals they create.
/// Makes inactive the creation and keep items of `journal` about faces that `body` does not hold.
void InactivateOrdersEnTrop(KyrVqBody* body, KyrOrxJournalList* journal,
                            KyrSoftwareConfiguration* configuration);
/// Reports as kept the faces of `body` that `journal` says nothing about.
void TreatBitonioCaseKeeps(KyrVqBody* body, KyrOrxJournalList* journal,
                           KyrSoftwareConfiguration* configuration);
/// Rewrites `journal` as face reports from the faces of `inputs` to those of `result`.
void BuilBooleanReport(const KyrListPtrKyrBody& inputs, KyrBody* result, KyrOrxJournalList* journal,
                       KyrSoftwareConfiguration* configuration);
/// Takes out of `journal` the modifications of the faces of `body`.
void EliminateModificationsInBody(KyrVqBody* body, KyrOrxJournalList* journal,
                                  KyrSoftwareConfiguration* configuration);
