#pragma once

class KyrOrxAttribute;

/// The reported mark of attributes: an attribute that was carried over to a copy by the
/// attribute cloning of a duplication is marked reported, and the objects that carry a marked
/// attribute answer the reported test of the geometric services. The attribute has no flag
/// word of its own on this platform, so the marks are kept beside the attributes: marking takes
/// one reference on the attribute, kept until the mark is cleared, so that a marked attribute
/// is never destroyed while its mark stands. Not guarded for threads.
bool KyrOrxAttributeIsReported(const KyrOrxAttribute* attribute);
/// Marks `attribute` reported (nothing for null or an attribute already marked).
void KyrOrxAttributeSetReported(KyrOrxAttribute* attribute);
/// Clears the mark of `attribute` and releases the reference the mark held.
void KyrOrxAttributeClearReported(KyrOrxAttribute* attribute);

/// The platform's report-done call, made after an attribute was reported to a copy: this
/// platform only counts the calls.
void kyrorxreportdone();
/// Number of report-done calls since the last reset (test hook), and its reset.
int KyrOrxReportDoneCount();
void KyrOrxResetReportDoneCount();
