#pragma once

/// The output mode of journal reports, process-wide: plain text or HTML. The journal checks
/// switch it on for the length of a check whose report is HTML, and end every line they write
/// with `_pHTML_endl` followed by a newline. Not guarded: checks that use it must not overlap.
class KyrOrxJournalManagement {
 public:
  /// 1 while journal reports are written in HTML, 0 otherwise (the default).
  static unsigned char _HTML_OUTPUT;
  /// The text that ends a report line before its newline: "<BR>" in HTML mode, "" otherwise.
  static const char* _pHTML_endl;
  /// Switches HTML output on (non-zero) or off (0), with its line-end text.
  static void SetHTMLOutput(unsigned char on);
};
