/*
 * Stores the HTML flag as 0 or 1 and changes the line end with it.
 */
#include "KyrOrxJournalManagement.h"

unsigned char KyrOrxJournalManagement::_HTML_OUTPUT = 0;
const char* KyrOrxJournalManagement::_pHTML_endl = "";

void KyrOrxJournalManagement::SetHTMLOutput(unsigned char on) {
  _HTML_OUTPUT = on ? 1 : 0;
  _pHTML_endl = on ? "<BR>" : "";
}
