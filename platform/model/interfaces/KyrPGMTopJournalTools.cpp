/*
 * Defines the virtual destructor out of line, giving the interface one home translation unit.
 */
#include "KyrPGMTopJournalTools.h"

KyrPGMTopJournalTools::~KyrPGMTopJournalTools() = default;
